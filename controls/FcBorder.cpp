/*
 * Paints a frame around an area it leaves untouched and reports the space inside that frame as the
 * client rectangle. The width setters bring a value into range, drop it when nothing changes, and
 * otherwise store it and repaint. Painting takes its settings through BordersOf while the client
 * rectangle is computed from the fields, so a new frame setting has to reach both.
 */
#include "controls/FcBorder.h"

#include "controls/PropertySetter.h"
#include "controls/FramePainters.h"
#include "controls/logic/BorderLogic.h"
#include "framework/WinControl.h"

#include <algorithm>

namespace corvale {

TFcBorder::TFcBorder(TComponent *AOwner) : TGraphicControl(AOwner)
{
    FControlStyle.Exclude(csOpaque);
    SetCaption("");
    FWidth = 50;
    FHeight = 50;
}

FC_PROPERTY_SETTER(TFcBorder, BorderColor, TColor, FBorderColor, Repaint)
FC_PROPERTY_SETTER(TFcBorder, BorderHighlight, TColor, FBorderHighlight, Repaint)
FC_PROPERTY_SETTER(TFcBorder, BorderShadow, TColor, FBorderShadow, Repaint)
FC_PROPERTY_SETTER(TFcBorder, BorderInner, TFrameStyleEx, FBorderInner, Repaint)
FC_PROPERTY_SETTER(TFcBorder, BorderOuter, TFrameStyleEx, FBorderOuter, Repaint)
FC_PROPERTY_SETTER(TFcBorder, BorderSides, TSides, FBorderSides, Repaint)
FC_PROPERTY_SETTER(TFcBorder, FlatColor, TColor, FFlatColor, Invalidate)
FC_PROPERTY_SETTER(TFcBorder, FlatColorAdjustment, int, FFlatColorAdjustment, Invalidate)


void TFcBorder::SetBevelWidth(int value)
{
    // Clamping comes before the comparison: with a width of 1, a call with -5 becomes 1 and
    // returns without repainting.
    value = std::max(value, 1);
    if (value == FBevelWidth)
        return;
    FBevelWidth = value;
    Repaint();
}

void TFcBorder::SetBorderWidth(int value)
{
    value = std::max(value, 0);
    if (value == FBorderWidth)
        return;
    FBorderWidth = value;
    Repaint();
}

TRect TFcBorder::AdjustBorderRect(const TRect &rect) const
{
    return BorderClientRect(rect, FBorderWidth, FBorderOuter, FBorderInner, FBorderSides, FBevelWidth);
}

TRect TFcBorder::GetClientRect() const { return AdjustBorderRect(TGraphicControl::GetClientRect()); }

void TFcBorder::Paint()
{
    TInnerOuterBorders b = BordersOf(*this);
    b.FillColor = GetFillColor();
    b.ParentColor = Parent() ? Parent()->Color() : clBtnFace;
    b.Transparent = true;
    b.SoftInnerCorners = false;
    // Uses the full width and height, because GetClientRect already has the frame taken off and
    // would put the frame inside itself.
    DrawInnerOuterBorders(Canvas(), Bounds(0, 0, Width(), Height()), b);
}

void TFcBorder::WndProc(TMessage &m)
{
    TGraphicControl::WndProc(m);
    if (IsDesigning())
        return;
    if (m.Msg == CM_MOUSEENTER)
        Fire(OnMouseEnter, this);
    else if (m.Msg == CM_MOUSELEAVE)
        Fire(OnMouseLeave, this);
}

} // namespace corvale
