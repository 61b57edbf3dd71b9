#pragma once
// The frame painters every framed control draws with. Each takes a canvas
// and a rectangle, draws one-pixel lines with the canvas's current pen (whose
// colour it leaves as last set) and returns the rectangle left inside.
#include "controls/logic/FrameStyles.h"
#include "framework/Canvas.h"

namespace corvale {

TRect PaintEdges(TCanvas &canvas, const TRect &bounds, TColor ul, TColor lr, TSides sides);
TRect DrawBevel(TCanvas &canvas, const TRect &bounds, TColor ul, TColor lr, int width, TSides sides);
TRect Draw3DBevel(TCanvas &canvas, const TRect &bounds, bool lowered, TSides sides);
TRect DrawButtonBevel(TCanvas &canvas, const TRect &bounds, bool down, TSides sides);
TRect DrawButtonBevel(TCanvas &canvas, const TRect &bounds, bool down);
TRect DrawColorButtonBevel(TCanvas &canvas, const TRect &bounds, TColor base, bool down, TSides sides);
TRect DrawColorButtonBevel(TCanvas &canvas, const TRect &bounds, TColor base, bool down);
TRect PaintFrameStyle(TCanvas &canvas, const TRect &bounds, TFrameStyleEx style, TSides sides);
TRect PaintFrameStyle(TCanvas &canvas, const TRect &bounds, TFrameStyleEx style);
TRect PaintColorFrame(TCanvas &canvas, const TRect &bounds, TColor base, TFrameStyleEx style, TSides sides);
TRect PaintColorFrame(TCanvas &canvas, const TRect &bounds, TColor base, TFrameStyleEx style);
TRect PaintRoundedFrame(TCanvas &canvas, const TRect &bounds, TColor color, TSides sides);
// A one-pixel ring in color just inside bounds, its four corner pixels left
// out so that the ring looks softly rounded.
void PaintCutCornerRing(TCanvas &canvas, const TRect &bounds, TColor color);

// The border model of labels, borders, panels and progress bars.
struct TInnerOuterBorders {
    TFrameStyleEx BorderOuter = fsNone;
    TFrameStyleEx BorderInner = fsNone;
    int BorderWidth = 0;
    TSides BorderSides = AllSides();
    int BevelWidth = 1;
    TColor BorderColor = clBtnFace;
    TColor BorderHighlight = clBtnHighlight;
    TColor BorderShadow = clBtnShadow;
    TColor FlatColor = clBtnShadow;
    int FlatColorAdjustment = 0;
    TColor FillColor = clBtnFace;
    TColor ParentColor = clBtnFace;
    bool Transparent = false;
    bool SoftInnerCorners = false;
};
TRect DrawInnerOuterBorders(TCanvas &canvas, const TRect &bounds, const TInnerOuterBorders &b);
// The border model a control publishes (a label's or a border's properties);
// the fill, the parent's colour and transparency are the caller's.
template <class TBordered> TInnerOuterBorders BordersOf(const TBordered &c)
{
    TInnerOuterBorders b;
    b.BorderOuter = c.BorderOuter();
    b.BorderInner = c.BorderInner();
    b.BorderWidth = c.BorderWidth();
    b.BorderSides = c.BorderSides();
    b.BevelWidth = c.BevelWidth();
    b.BorderColor = c.BorderColor();
    b.BorderHighlight = c.BorderHighlight();
    b.BorderShadow = c.BorderShadow();
    b.FlatColor = c.FlatColor();
    b.FlatColorAdjustment = c.FlatColorAdjustment();
    return b;
}

// The non-client frame of an edit-like control, in a window DC of that size.
void PaintControlFrame(TCanvas &canvas, int width, int height, TFrameStyleEx style, TColor controlColor,
                       TColor frameColor, TSides sides);

TRect DrawDottedFocusRect(TCanvas &canvas, const TRect &bounds);
void DrawDropDownArrow(TCanvas &canvas, const TRect &bounds, bool themed, bool down, bool enabled);
void DrawArrow(TCanvas &canvas, const TRect &bounds, bool themed, bool enabled, bool down,
               TArrowDirection direction);

} // namespace corvale
