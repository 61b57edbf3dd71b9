#pragma once
// TShape: a window-less rectangle outlined in its pen colour and filled in its
// brush colour; windows use it for plain margins and separators.
#include "framework/GraphicControl.h"

namespace corvale {

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent *AOwner);

    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value);
    TColor PenColor() const { return FPenColor; }
    void SetPenColor(TColor value);

protected:
    void Paint() override;

private:
    TColor FBrushColor = clWhite;
    TColor FPenColor = clBlack;
};

} // namespace corvale
