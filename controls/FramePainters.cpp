/*
 * Draws the frames and bevels of controls, the dotted focus rectangle and the drop-down arrows.
 * PaintEdges is the base step: one ring, one pixel wide, on the chosen sides. DrawBevel repeats it
 * inwards, and the bevel, style and colour painters pick colours and pass them down to these two
 * or to PaintGroove. The rectangle one step returns is the input of the next, so layers are drawn
 * from the outside in. The pen is shared state: DrawBevel sets its width to 1, while PaintEdges,
 * PaintGroove and PaintRoundedFrame use whatever width they find.
 */
#include "controls/FramePainters.h"

#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

namespace corvale {

// LineTo leaves out its end point, so each line starts one pixel after a corner and ends one
// before the next. For 0,0,10,10 the left line covers y 1 to 8 at x 0, and the right one the same
// rows at x 9. The pen width is the caller's to set.
void PaintCutCornerRing(TCanvas &canvas, const TRect &r, TColor color)
{
    canvas.Pen().SetColor(color);
    canvas.MoveTo(r.Left, r.Top + 1);
    canvas.LineTo(r.Left, r.Bottom - 1);
    canvas.MoveTo(r.Left + 1, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.MoveTo(r.Right - 1, r.Top + 1);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.MoveTo(r.Left + 1, r.Bottom - 1);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
}

// A colour of clNone skips its two lines, but the result still shrinks on the chosen sides, so the
// layout does not depend on the colours.
TRect PaintEdges(TCanvas &canvas, const TRect &b, TColor ul, TColor lr, TSides sides)
{
    TPen &pen = canvas.Pen();
    if (ul != clNone) {
        pen.SetColor(ul);
        if (sides.Contains(sdLeft)) {
            canvas.MoveTo(b.Left, b.Top);
            canvas.LineTo(b.Left, b.Bottom);
        }
        if (sides.Contains(sdTop)) {
            canvas.MoveTo(b.Left, b.Top);
            canvas.LineTo(b.Right, b.Top);
        }
    }
    // Drawn after the upper left pair, so that with all sides chosen lr owns the top right and
    // bottom left corner pixels, which both pairs cover.
    if (lr != clNone) {
        pen.SetColor(lr);
        if (sides.Contains(sdRight)) {
            canvas.MoveTo(b.Right - 1, b.Top);
            canvas.LineTo(b.Right - 1, b.Bottom);
        }
        if (sides.Contains(sdBottom)) {
            canvas.MoveTo(b.Left, b.Bottom - 1);
            canvas.LineTo(b.Right, b.Bottom - 1);
        }
    }
    return ShrinkSides(b, sides, 1);
}

// Each pass draws one ring and hands the smaller rectangle to the next. With all sides, 0,0,10,10
// and a width of 2 give rings at 0 and 1 and return 2,2,8,8. A width of zero or less draws nothing
// and returns bounds.
TRect DrawBevel(TCanvas &canvas, const TRect &bounds, TColor ul, TColor lr, int width, TSides sides)
{
    canvas.Pen().SetWidth(1);
    TRect r = bounds;
    for (int i = 0; i < width; ++i)
        r = PaintEdges(canvas, r, ul, lr, sides);
    return r;
}

namespace {

// The outer ring goes first because the inner one is drawn in the rectangle it leaves. The result
// is two pixels in on each chosen side.
TRect DrawBevelPairs(TCanvas &canvas, const TRect &bounds, const TBevelColors &c, TSides sides)
{
    TRect r = DrawBevel(canvas, bounds, c.OuterUL, c.OuterLR, 1, sides);
    return DrawBevel(canvas, r, c.InnerUL, c.InnerLR, 1, sides);
}

// Draws two outlines of the same size, the one in a lying one pixel up and left of the one in
// inner, so each chosen side becomes a two-pixel etched line. The single pixels set first are the
// line ends that neither outline reaches.
TRect PaintGroove(TCanvas &canvas, const TRect &b, TColor a, TColor inner, TSides sides)
{
    bool l = sides.Contains(sdLeft), t = sides.Contains(sdTop), r = sides.Contains(sdRight),
         bo = sides.Contains(sdBottom);
    // Corner pixels so that partial side sets look etched.
    if (r)
        canvas.SetPixels(b.Right - 1, b.Top, inner);
    if (t && !r)
        canvas.SetPixels(b.Right - 1, b.Top, a);
    if (bo)
        canvas.SetPixels(b.Left, b.Bottom - 1, inner);
    if (l && !bo)
        canvas.SetPixels(b.Left, b.Bottom - 1, a);
    if (t && !l)
        canvas.SetPixels(b.Left, b.Top + 1, inner);
    if (l && !t)
        canvas.SetPixels(b.Left + 1, b.Top, inner);
    if (bo && !r)
        canvas.SetPixels(b.Right - 1, b.Bottom - 2, a);
    if (r && !bo)
        canvas.SetPixels(b.Right - 2, b.Bottom - 1, a);
    // For 0,0,10,10 the inner outline runs along 1 and 9 and the one in a along 0 and 8. They
    // cross, for example at 8,1, and a must come second to stay unbroken there.
    TRect in = Rect(b.Left + 1, b.Top + 1, b.Right, b.Bottom);
    PaintEdges(canvas, in, inner, inner, sides);
    PaintEdges(canvas, OffsetRect(in, -1, -1), a, a, sides);
    return ShrinkSides(b, sides, 2);
}

} // namespace

TRect Draw3DBevel(TCanvas &canvas, const TRect &bounds, bool lowered, TSides sides)
{
    return DrawBevelPairs(canvas, bounds, Bevel3DColors(lowered), sides);
}

TRect DrawButtonBevel(TCanvas &canvas, const TRect &bounds, bool down, TSides sides)
{
    return DrawBevelPairs(canvas, bounds, ButtonBevelColors(down), sides);
}

TRect DrawButtonBevel(TCanvas &canvas, const TRect &bounds, bool down)
{
    return DrawButtonBevel(canvas, bounds, down, AllSides());
}

TRect DrawColorButtonBevel(TCanvas &canvas, const TRect &bounds, TColor base, bool down, TSides sides)
{
    return DrawBevelPairs(canvas, bounds, ColorButtonBevelColors(base, down), sides);
}

TRect DrawColorButtonBevel(TCanvas &canvas, const TRect &bounds, TColor base, bool down)
{
    return DrawColorButtonBevel(canvas, bounds, base, down, AllSides());
}

// Styles without a case here, fsFlatRounded among them, return the full bounds. PaintBorderStyle
// draws that style itself.
TRect PaintFrameStyle(TCanvas &canvas, const TRect &bounds, TFrameStyleEx style, TSides sides)
{
    switch (style) {
    case fsFlat:
    case fsStatus:
    case fsPopup:
        return PaintEdges(canvas, bounds, ULFrameColor(style), LRFrameColor(style), sides);
    case fsFlatBold:
        return DrawBevel(canvas, bounds, ULFrameColor(style), LRFrameColor(style), 2, sides);
    case fsLowered:
    case fsRaised:
        return Draw3DBevel(canvas, bounds, style == fsLowered, sides);
    case fsButtonDown:
    case fsButtonUp:
        return DrawButtonBevel(canvas, bounds, style == fsButtonDown, sides);
    case fsGroove:
    case fsBump:
        return PaintGroove(canvas, bounds, ULFrameColor(style), LRFrameColor(style), sides);
    default:
        // fsNone, and anything outside the tables, draws nothing.
        return bounds;
    }
}

TRect PaintFrameStyle(TCanvas &canvas, const TRect &bounds, TFrameStyleEx style)
{
    return PaintFrameStyle(canvas, bounds, style, AllSides());
}

// Like PaintFrameStyle, but with shades worked out from base instead of the fixed colours.
TRect PaintColorFrame(TCanvas &canvas, const TRect &bounds, TColor base, TFrameStyleEx style, TSides sides)
{
    switch (style) {
    case fsButtonDown:
    case fsButtonUp:
        return DrawColorButtonBevel(canvas, bounds, base, style == fsButtonDown, sides);
    case fsGroove:
    case fsBump: {
        TColorFrameRings rings = ColorFrameRings(base, style);
        // PaintGroove lays both of its lines itself, so it needs just the first colour pair.
        return PaintGroove(canvas, bounds, rings.UL[0], rings.LR[0], sides);
    }
    default: {
        TColorFrameRings rings = ColorFrameRings(base, style);
        TRect r = bounds;
        // With no rings the pen width stays as it was and bounds comes back unchanged.
        if (rings.Count > 0)
            canvas.Pen().SetWidth(1);
        for (int i = 0; i < rings.Count; ++i)
            r = PaintEdges(canvas, r, rings.UL[i], rings.LR[i], sides);
        return r;
    }
    }
}

TRect PaintColorFrame(TCanvas &canvas, const TRect &bounds, TColor base, TFrameStyleEx style)
{
    return PaintColorFrame(canvas, bounds, base, style, AllSides());
}

// A line stops two pixels short where it meets another chosen side, and one diagonal pixel joins
// the two. For 0,0,10,10 with all sides the top line covers x 2 to 7 and the joining pixels
// include 1,1. The pixels 0,0, 1,0 and 0,1 are not painted, so whatever the caller drew there
// shows through.
TRect PaintRoundedFrame(TCanvas &canvas, const TRect &b, TColor color, TSides sides)
{
    canvas.Pen().SetColor(color);
    int a = sides.Contains(sdTop) ? 2 : 0, bo = sides.Contains(sdBottom) ? 2 : 0;
    int c = sides.Contains(sdLeft) ? 2 : 0, d = sides.Contains(sdRight) ? 2 : 0;
    if (sides.Contains(sdLeft)) {
        canvas.MoveTo(b.Left, b.Top + a);
        canvas.LineTo(b.Left, b.Bottom - bo);
    }
    if (sides.Contains(sdTop)) {
        canvas.MoveTo(b.Left + c, b.Top);
        canvas.LineTo(b.Right - d, b.Top);
    }
    if (sides.Contains(sdRight)) {
        canvas.MoveTo(b.Right - 1, b.Top + a);
        canvas.LineTo(b.Right - 1, b.Bottom - bo);
    }
    if (sides.Contains(sdBottom)) {
        canvas.MoveTo(b.Left + c, b.Bottom - 1);
        canvas.LineTo(b.Right - d, b.Bottom - 1);
    }
    bool l = sides.Contains(sdLeft), t = sides.Contains(sdTop), r = sides.Contains(sdRight),
         btm = sides.Contains(sdBottom);
    if (l && t)
        canvas.SetPixels(b.Left + 1, b.Top + 1, color);
    if (r && t)
        canvas.SetPixels(b.Right - 2, b.Top + 1, color);
    if (r && btm)
        canvas.SetPixels(b.Right - 2, b.Bottom - 2, color);
    if (l && btm)
        canvas.SetPixels(b.Left + 1, b.Bottom - 2, color);
    return ShrinkSides(b, sides, 2);
}

namespace {

TRect PaintBorderStyle(TCanvas &canvas, const TRect &r, TFrameStyleEx style, const TInnerOuterBorders &b,
                       TColor flat, bool inner)
{
    // True when something lies between the outer border and the fill: a border band or an inner
    // border. It decides which colour shows inside the rounded outer corners.
    bool ring = b.BorderWidth > 0 || (!inner && b.BorderInner != fsNone);
    switch (style) {
    case fsNone:
        return r;
    case fsFlat:
        if (inner && b.SoftInnerCorners) {
            // All four sides whatever was chosen, the corner pixels left out.
            canvas.Pen().SetWidth(1);
            PaintCutCornerRing(canvas, r, flat);
            return InflateRect(r, -1, -1);
        }
        return DrawBevel(canvas, r, flat, flat, 1, b.BorderSides);
    case fsFlatBold:
        return DrawBevel(canvas, r, flat, flat, 2, b.BorderSides);
    // The rings go down before the rounded frame because its cut corners leave them visible. For
    // an outer border the outermost pixels take the parent's colour and the next ring the band's
    // or the fill's; for an inner border they take the band's and then the fill's. When
    // Transparent is set, the parent and fill colours are not painted.
    case fsFlatRounded:
        if (!inner) {
            if (!b.Transparent) {
                TRect in = DrawBevel(canvas, r, b.ParentColor, b.ParentColor, 1, b.BorderSides);
                TColor c = ring ? b.BorderColor : b.FillColor;
                DrawBevel(canvas, in, c, c, 1, b.BorderSides);
            } else if (ring) {
                DrawBevel(canvas, InflateRect(r, -1, -1), b.BorderColor, b.BorderColor, 1, b.BorderSides);
            }
        } else {
            TRect in = DrawBevel(canvas, r, b.BorderColor, b.BorderColor, 1, b.BorderSides);
            if (!b.Transparent)
                DrawBevel(canvas, in, b.FillColor, b.FillColor, 1, b.BorderSides);
        }
        return PaintRoundedFrame(canvas, r, flat, b.BorderSides);
    case fsPopup:
        return DrawBevel(canvas, r, b.BorderHighlight, b.BorderShadow, b.BevelWidth, b.BorderSides);
    // The same bevel as fsPopup with highlight and shadow swapped, so it looks sunken instead of
    // raised.
    case fsStatus:
        return DrawBevel(canvas, r, b.BorderShadow, b.BorderHighlight, b.BevelWidth, b.BorderSides);
    default:
        return PaintFrameStyle(canvas, r, style, b.BorderSides);
    }
}

} // namespace

// Works inwards: outer border, band, inner border. With fsFlat for both borders, a BorderWidth of
// 3 and all sides, 0,0,20,20 shrinks to 1,1,19,19, then 4,4,16,16, then 5,5,15,15.
TRect DrawInnerOuterBorders(TCanvas &canvas, const TRect &bounds, const TInnerOuterBorders &b)
{
    TColor flat = AdjustColor(b.FlatColor, b.FlatColorAdjustment);
    TRect r = PaintBorderStyle(canvas, bounds, b.BorderOuter, b, flat, false);
    if (b.BorderWidth > 0)
        r = DrawBevel(canvas, r, b.BorderColor, b.BorderColor, b.BorderWidth, b.BorderSides);
    return PaintBorderStyle(canvas, r, b.BorderInner, b, flat, true);
}

void PaintControlFrame(TCanvas &canvas, int width, int height, TFrameStyleEx style, TColor controlColor,
                       TColor frameColor, TSides sides)
{
    TRect r = Rect(0, 0, width, height);
    // Clears the two-pixel frame on all four sides, so that sides not chosen show the control's
    // colour and not old pixels. It also sets the pen width to 1, which the direct PaintEdges call
    // below relies on.
    DrawBevel(canvas, r, controlColor, controlColor, 2, AllSides());
    switch (style) {
    case fsNone:
        break;
    case fsFlat:
        PaintEdges(canvas, r, frameColor, frameColor, sides);
        break;
    case fsFlatBold:
        DrawBevel(canvas, r, frameColor, frameColor, 2, sides);
        break;
    default:
        // Exactly clWindow frames in system colours; anything else, even the
        // same RGB value, in shades of the control's colour.
        if (controlColor == clWindow)
            PaintFrameStyle(canvas, r, style, sides);
        else
            PaintColorFrame(canvas, r, controlColor, style, sides);
        break;
    }
}

TRect DrawDottedFocusRect(TCanvas &canvas, const TRect &bounds)
{
    for (TPoint p : DottedFocusPixels(bounds))
        canvas.SetPixels(p.X, p.Y, clBlack);
    return InflateRect(bounds, -1, -1);
}

namespace {

// Being disabled wins over the theme. A themed arrow takes its colour from the middle of a combo
// box button drawn on a scratch bitmap, and stays black if the theme cannot draw it.
TColor ArrowColor(bool themed, bool enabled)
{
    if (!enabled)
        return clBtnShadow;
    if (!themed)
        return clBlack;
    TBitmap scratch(17, 21);
    TColor color = clBlack;
    if (ThemeServices().DrawElement(scratch.Canvas().Handle(), L"COMBOBOX", CP_DROPDOWNBUTTON, CBXS_NORMAL,
                                    Rect(0, 0, 16, 20)))
        color = scratch.PixelColor(8, 10);
    // A sample close to the window colour would hardly show as an arrow on such a background, so a
    // dark system colour replaces it.
    if (ColorsSimilar(color, clWindow))
        color = cl3DDkShadow;
    return color;
}

// The clear pen keeps an outline from being added to the filled shape. Brush colour and pen style
// are put back because the canvas belongs to the caller.
void FillArrow(TCanvas &canvas, const std::vector<TPoint> &points, TColor color)
{
    TColor oldBrush = canvas.Brush().Color();
    TPenStyle oldPen = canvas.Pen().Style();
    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(color);
    canvas.Polygon(points);
    canvas.Brush().SetColor(oldBrush);
    canvas.Pen().SetStyle(oldPen);
}

} // namespace

void DrawDropDownArrow(TCanvas &canvas, const TRect &bounds, bool themed, bool down, bool enabled)
{
    FillArrow(canvas, DropDownArrowPoints(bounds, themed, down), ArrowColor(themed, enabled));
}

// Here enabled affects the shape's points as well as the colour, unlike in DrawDropDownArrow.
void DrawArrow(TCanvas &canvas, const TRect &bounds, bool themed, bool enabled, bool down,
               TArrowDirection direction)
{
    FillArrow(canvas, ArrowPoints(bounds, themed, enabled, down, direction), ArrowColor(themed, enabled));
}

} // namespace corvale
