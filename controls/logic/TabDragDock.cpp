/*
 * Gives a tab drag its feedback and a docked control its caption. The drop mark is built in
 * virtual coordinates, as if the tabs stood on top, and only then mapped to the client, so the
 * same offsets serve each orientation, with one correction for right tabs. DropMarkTriangles then
 * splits that rectangle along the strip's direction.
 */
#include "controls/logic/TabDragDock.h"

namespace corvale {

TRect DropMarkRect(const TTabGeometry &g, int target)
{
    const TRect v = g.VirtualTabRect(target);
    const int half = g.FixedDimension / 2;
    const TFcTabStyle style = g.S.TabStyle;
    int start, shift = 0;
    if ((target < g.TabIndex) != g.Reverse()) {
        // With v.Left at 100 the mark runs from 92 to 107; a left slant 20 deep moves it by 10, to
        // the middle of the slanted edge.
        start = v.Left - 8;
        if (style == tsDoubleSlant || style == tsBackSlant)
            shift = half;
    } else {
        start = v.Right - 7;
        if (style == tsSingleSlant || style == tsDoubleSlant)
            shift = -half;
        else if (style == tsCutCorner || style == tsRoundCorners)
            shift = 1;
    }
    // Along the strip in virtual coordinates; across it from 2 pixels beyond
    // the tab's far edge to 6 within.
    TRect mark = g.VirtualToClient(Rect(start + shift, v.Top - 2, start + shift + 15, v.Top + 6));
    // On right tabs the mark stands one pixel further out: R - 5 to R + 3.
    if (g.S.TabOrientation == toRight)
        mark = OffsetRect(mark, 1, 0);
    return mark;
}

std::vector<std::vector<TPoint>> DropMarkTriangles(const TTabGeometry &g, const TRect &m)
{
    const int cx = m.Left + m.Width() / 2, cy = m.Top + m.Height() / 2;
    if (g.Vertical())
        return {{{m.Left, m.Top}, {m.Right, m.Top}, {cx, cy}},
                {{m.Left, m.Bottom}, {m.Right, m.Bottom}, {cx, cy}}};
    return {{{m.Left, m.Top}, {m.Left, m.Bottom}, {cx, cy}},
            {{m.Right, m.Top}, {m.Right, m.Bottom}, {cx, cy}}};
}

int DragScrollDirection(const TTabSettings &s, TPoint p, int width, int height)
{
    int direction = 0;
    switch (s.TabOrientation) {
    case toTop:
    case toBottom:
        direction = p.X < 0 ? -1 : p.X > width ? 1 : 0;
        break;
    case toLeft:
        // Left tabs read upward, so leaving past the top goes forward.
        direction = p.Y < 0 ? 1 : p.Y > height ? -1 : 0;
        break;
    case toRight:
        direction = p.Y < 0 ? -1 : p.Y > height ? 1 : 0;
        break;
    }
    return s.TabSequence == tsReverse ? -direction : direction;
}

std::string DockedSheetCaption(const std::string &caption)
{
    // Without a break the search gives npos and substr keeps the whole caption.
    return caption.substr(0, caption.find_first_of("\r\n"));
}

} // namespace corvale
