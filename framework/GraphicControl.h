#pragma once
// TGraphicControl: a control without a window of its own, painted by its
// parent (into whatever device context the parent paints, a screen one or
// one passed with WM_PAINT) and fed mouse messages by its parent.
#include "framework/Canvas.h"
#include "framework/Control.h"

namespace corvale {

// A canvas that paints on a control: the device context of the current
// WM_PAINT while one runs, else one of the control's window (or its parent's,
// for a windowless control) acquired on demand and released after use.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl &control) : FControl(control) {}
    ~TControlCanvas() override;
    // Releases a device context acquired on demand.
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TControl &FControl;
    HWND FWindow = nullptr;
    HDC FOwnDC = nullptr;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent *AOwner);
    ~TGraphicControl() override;

    TCanvas &Canvas() { return FCanvas; }

protected:
    void WndProc(TMessage &message) override;
    virtual void Paint() {}

private:
    TControlCanvas FCanvas;
};

} // namespace corvale
