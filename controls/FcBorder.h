#pragma once
// TFcBorder: a window-less control that paints only a frame in the border
// model (outer style, border width, inner style) on chosen sides; the program
// uses it for rules and boxes. It never paints a fill: what lies behind shows.
#include "controls/logic/FrameStyles.h"
#include "framework/GraphicControl.h"

namespace corvale {

class TFcBorder : public TGraphicControl {
public:
    explicit TFcBorder(TComponent *AOwner);

    TRect GetClientRect() const override;

    int BevelWidth() const { return FBevelWidth; }
    virtual void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    virtual void SetBorderWidth(int value);
    TColor BorderColor() const { return FBorderColor; }
    virtual void SetBorderColor(TColor value);
    TColor BorderHighlight() const { return FBorderHighlight; }
    virtual void SetBorderHighlight(TColor value);
    TColor BorderShadow() const { return FBorderShadow; }
    virtual void SetBorderShadow(TColor value);
    TFrameStyleEx BorderInner() const { return FBorderInner; }
    virtual void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return FBorderOuter; }
    virtual void SetBorderOuter(TFrameStyleEx value);
    TSides BorderSides() const { return FBorderSides; }
    virtual void SetBorderSides(TSides value);
    TColor FlatColor() const { return FFlatColor; }
    virtual void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    virtual void SetFlatColorAdjustment(int value);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    virtual TRect AdjustBorderRect(const TRect &rect) const;
    // Not used by the border's own painting; descendants may fill with it.
    virtual TColor GetFillColor() const { return 0xFFFF; }

private:
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TColor FBorderColor = clBtnFace;
    TColor FBorderHighlight = clBtnHighlight;
    TColor FBorderShadow = clBtnShadow;
    TFrameStyleEx FBorderInner = fsNone;
    TFrameStyleEx FBorderOuter = fsGroove;
    TSides FBorderSides = AllSides();
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
};

} // namespace corvale
