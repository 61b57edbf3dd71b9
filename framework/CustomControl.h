#pragma once
// TCustomControl: a windowed control that paints itself on a canvas; its
// windowless children are painted after it.
#include "framework/GraphicControl.h"
#include "framework/WinControl.h"

namespace corvale {

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent *AOwner);
    ~TCustomControl() override;

    TCanvas &Canvas() { return FCanvas; }

protected:
    void PaintWindow(HDC dc) override;
    virtual void Paint() {}

private:
    TControlCanvas FCanvas;
};

} // namespace corvale
