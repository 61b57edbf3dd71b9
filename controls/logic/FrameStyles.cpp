/*
 * Turns a frame style into colours and pixel widths, and a rectangle into a smaller rectangle or a
 * list of points. Colours come from two tables of system colours, from fixed two-ring bevels, or
 * from shades of a base colour. BorderInnerRect sums both styles and the width between them
 * through BorderClearance, then hands the total to ShrinkSides. Both arrow builders start from
 * ArrowCentre. No function keeps state, so calls may come in any order.
 */
#include "controls/logic/FrameStyles.h"

#include "controls/logic/ColorMath.h"

#include <array>

namespace corvale {

namespace {

// Both tables are indexed by the style's number, so their order must follow the enum from fsNone
// to fsFlatBold. The clNone entries at 5 and 7 are fsButtonDown and fsButtonUp, whose colours come
// from the bevel functions.
constexpr std::array<TColor, kFrameStyleCount> kULFrameColors = {
    clWindow,     cl3DDkShadow, clBtnShadow, clBtnHighlight, clBtnShadow, clNone,
    cl3DDkShadow, clNone,       clBtnShadow, clBtnHighlight, clBtnShadow};
constexpr std::array<TColor, kFrameStyleCount> kLRFrameColors = {
    clWindow,  cl3DDkShadow, clBtnHighlight, clBtnShadow, clBtnHighlight, clNone,
    clBtnFace, clNone,       clBtnHighlight, clBtnShadow, clBtnShadow};

// Keeps negative values and fsFlatRounded, which is 11 and so equals kFrameStyleCount, from
// indexing outside the arrays.
bool InTable(TFrameStyleEx style) { return style >= fsNone && style < kFrameStyleCount; }

} // namespace

TColor ULFrameColor(TFrameStyleEx style)
{
    return InTable(style) ? kULFrameColors[static_cast<std::size_t>(style)] : clNone;
}

TColor LRFrameColor(TFrameStyleEx style)
{
    return InTable(style) ? kLRFrameColors[static_cast<std::size_t>(style)] : clNone;
}

TBevelColors Bevel3DColors(bool lowered)
{
    if (lowered)
        return {clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight};
    return {cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow};
}

// The raised button swaps the two light colours of Bevel3DColors(false): highlight outside,
// cl3DLight inside. The pressed one has equal sides in each ring, so it shows no relief.
TBevelColors ButtonBevelColors(bool down)
{
    if (down)
        return {clBtnText, clBtnText, clBtnShadow, clBtnShadow};
    return {clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow};
}

TBevelColors ColorButtonBevelColors(TColor base, bool down)
{
    if (down) {
        TColor d100 = ShadeColorDown(base, 100), d50 = ShadeColorDown(base, 50);
        return {d100, d100, d50, d50};
    }
    return {ShadeColorUp(base, 100), ShadeColorDown(base, 100), ShadeColorUp(base, 40),
            ShadeColorDown(base, 50)};
}

TColorFrameRings ColorFrameRings(TColor base, TFrameStyleEx style)
{
    TColorFrameRings r;
    // Appends at Count. UL and LR hold two entries each, so a style may add at most two rings;
    // styles that reach the default case add none and leave Count at 0.
    auto ring = [&](TColor ul, TColor lr) {
        r.UL[r.Count] = ul;
        r.LR[r.Count] = lr;
        ++r.Count;
    };
    switch (style) {
    case fsFlat:
        ring(ShadeColorDown(base, 50), ShadeColorDown(base, 50));
        break;
    case fsStatus:
        ring(ShadeColorDown(base, 50), ShadeColorUp(base, 100));
        break;
    case fsPopup:
        ring(ShadeColorUp(base, 100), ShadeColorDown(base, 50));
        break;
    case fsFlatBold:
        ring(ShadeColorDown(base, 50), ShadeColorDown(base, 50));
        ring(ShadeColorDown(base, 50), ShadeColorDown(base, 50));
        break;
    case fsLowered:
        ring(ShadeColorDown(base, 50), ShadeColorUp(base, 100));
        ring(ShadeColorDown(base, 100), ShadeColorUp(base, 50));
        break;
    case fsRaised:
        ring(ShadeColorUp(base, 50), ShadeColorDown(base, 100));
        ring(ShadeColorUp(base, 100), ShadeColorDown(base, 50));
        break;
    case fsGroove:
        ring(ShadeColorDown(base, 50), ShadeColorUp(base, 100));
        break;
    case fsBump:
        ring(ShadeColorUp(base, 100), ShadeColorDown(base, 50));
        break;
    default:
        break;
    }
    return r;
}

// Nothing is clamped: from Left 0 and Right 3, a width of 2 on both sides gives Left 2 and Right
// 1, so the caller must allow for the room.
TRect ShrinkSides(const TRect &r, TSides sides, int width)
{
    TRect out = r;
    if (sides.Contains(sdLeft))
        out.Left += width;
    if (sides.Contains(sdTop))
        out.Top += width;
    if (sides.Contains(sdRight))
        out.Right -= width;
    if (sides.Contains(sdBottom))
        out.Bottom -= width;
    return out;
}

int BorderStyleClearance(TFrameStyleEx style, int bevelWidth)
{
    switch (style) {
    case fsNone:
        return 0;
    case fsFlat:
        return 1;
    case fsStatus:
    case fsPopup:
        return bevelWidth;
    default:
        return 2;
    }
}

// fsFlat outside, fsLowered inside and a borderWidth of 3 give 1 + 3 + 2 = 6 per side. A negative
// borderWidth counts as 0, while bevelWidth is taken as given and matters only for fsStatus and
// fsPopup.
int BorderClearance(TFrameStyleEx outer, TFrameStyleEx inner, int borderWidth, int bevelWidth)
{
    return BorderStyleClearance(outer, bevelWidth) + (borderWidth > 0 ? borderWidth : 0) +
           BorderStyleClearance(inner, bevelWidth);
}

TRect BorderInnerRect(const TRect &bounds, TFrameStyleEx outer, TFrameStyleEx inner, int borderWidth,
                      TSides sides, int bevelWidth)
{
    return ShrinkSides(bounds, sides, BorderClearance(outer, inner, borderWidth, bevelWidth));
}

namespace {

TPoint ArrowCentre(const TRect &b)
{
    int h = b.Bottom - b.Top;
    TPoint c{b.Left + (b.Right - b.Left) / 2, b.Top + h / 2};
    // An even height has two middle rows and the upper one is taken: height 20 gives Top + 9,
    // height 21 gives Top + 10.
    if (h % 2 == 0)
        c.Y -= 1;
    return c;
}

} // namespace

std::vector<TPoint> DropDownArrowPoints(const TRect &bounds, bool themed, bool down)
{
    TPoint c = ArrowCentre(bounds);
    int cx = c.X, cy = c.Y + (themed ? 4 : 2);
    if (down)
        ++cx, ++cy;
    if (!themed)
        return {{cx, cy}, {cx - 3, cy - 4}, {cx + 4, cy - 4}};
    return {{cx, cy}, {cx - 4, cy - 5}, {cx - 3, cy - 7}, {cx, cy - 3}, {cx + 3, cy - 7}, {cx + 5, cy - 5}};
}

std::vector<TPoint> ArrowPoints(const TRect &bounds, bool themed, bool enabled, bool down,
                                TArrowDirection direction)
{
    TPoint c = ArrowCentre(bounds);
    int cx = c.X, cy = c.Y;
    // These shifts and the outlines below belong together. The classic up arrow, for one, moves
    // down 2 and then reaches from cy - 5 to cy, which is 3 above the centre to 2 below it.
    if (!themed) {
        if (direction == adUp || direction == adDown)
            cy += 2;
        else
            cx -= 2;
    } else {
        switch (direction) {
        case adUp:
            cy += 4;
            break;
        case adDown:
            cy += 2;
            break;
        case adLeft:
            cx -= 1;
            break;
        case adRight:
            cx -= 3;
            break;
        }
    }
    if (down && enabled)
        ++cx, ++cy;
    if (!themed) {
        switch (direction) {
        case adUp:
            return {{cx, cy - 5}, {cx + 4, cy}, {cx - 4, cy}};
        case adDown:
            return {{cx, cy + 1}, {cx - 3, cy - 3}, {cx + 4, cy - 3}};
        case adLeft:
            return {{cx, cy}, {cx + 4, cy - 4}, {cx + 4, cy + 4}};
        case adRight:
            return {{cx + 4, cy}, {cx, cy + 4}, {cx, cy - 4}};
        }
    }
    switch (direction) {
    case adUp:
        return {{cx, cy - 5}, {cx + 4, cy}, {cx + 1, cy}, {cx, cy - 2}, {cx - 1, cy}, {cx - 4, cy}};
    case adDown:
        return {{cx, cy}, {cx - 3, cy - 4}, {cx, cy - 4}, {cx, cy - 3}, {cx + 1, cy - 4}, {cx + 4, cy - 4}};
    case adLeft:
        return {{cx, cy},     {cx + 4, cy - 4}, {cx + 4, cy - 1},
                {cx + 3, cy}, {cx + 4, cy + 1}, {cx + 4, cy + 4}};
    case adRight:
        return {{cx + 4, cy}, {cx, cy + 4}, {cx, cy + 1}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy - 4}};
    }
    return {};
}

// Both loops start one pixel in, so the top-left corner is never listed. With an even width and
// height both reach the bottom-right corner: a 4 by 4 rectangle at 0, 0 lists (3, 3) twice, so
// inverting pixels differs from setting them there.
std::vector<TPoint> DottedFocusPixels(const TRect &b)
{
    std::vector<TPoint> out;
    for (int y = b.Top + 1; y < b.Bottom; y += 2) {
        out.push_back({b.Left, y});
        out.push_back({b.Right - 1, y});
    }
    for (int x = b.Left + 1; x < b.Right; x += 2) {
        out.push_back({x, b.Top});
        out.push_back({x, b.Bottom - 1});
    }
    return out;
}

} // namespace corvale
