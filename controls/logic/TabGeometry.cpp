/*
 * Turns the tab rectangles that layout stored into client positions, polygons and card areas.
 * Shapes and offsets are worked out in virtual coordinates, with x running along the strip, and
 * VirtualToClient turns and flips them for the orientation. That mapping rests on the strip
 * rectangle and on ScrollOffset, so Width, Height, Rows, FixedDimension and FirstTab must be
 * current before a point is mapped.
 */
#include "controls/logic/TabGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace corvale {

int TTabGeometry::FirstVisible() const
{
    for (int i = 0; i < Count(); ++i)
        if (Tabs.Items(i).Visible)
            return i;
    return -1;
}

int TTabGeometry::LastVisible() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Tabs.Items(i).Visible)
            return i;
    return -1;
}

// How far neighbours overlap along the strip: the next tab starts at the previous end minus this
// plus 1. A single slant 20 deep gives 10, so after a tab from 0 to 50 the next starts at 41; a
// TabOverlap of -1 in the cut or round styles puts it at 52.
int TTabGeometry::TabOverlapFor(int depth) const
{
    switch (S.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        return depth / 2;
    case tsDoubleSlant:
        return depth;
    default:
        return S.TabOverlap;
    }
}

int TTabGeometry::TabStripDepth() const
{
    const bool round = S.TabStyle == tsRoundCorners;
    // Each further row adds only the part that the row in front leaves uncovered: three rows of 20
    // with an overlap of 5 take 20 + 2 * 15 = 50.
    if (S.CardVisible)
        return FixedDimension + (Rows - 1) * (FixedDimension - S.RowOverlap) + (round ? 3 : 0);
    const int w = Width - 1, h = Height - 1;
    int depth = Vertical() ? w : h;
    if (round && (S.TabOrientation == toBottom || S.TabOrientation == toRight))
        --depth;
    return depth;
}

TRect TTabGeometry::TabStripRect() const
{
    const int w = Width - 1, h = Height - 1, d = TabStripDepth();
    switch (S.TabOrientation) {
    case toTop:
        return {0, 0, w - (S.ShowShadow && !Reverse() ? 2 : 0), d};
    case toBottom:
        return {0, h - d, w, h};
    case toLeft:
        return {0, 0, d, h};
    case toRight:
        return {w - d, 0, w, h};
    }
    return {};
}

int TTabGeometry::TabStripLength() const
{
    const TRect s = TabStripRect();
    return Vertical() ? s.Bottom - s.Top : s.Right - s.Left;
}

int TTabGeometry::ScrollOffset() const
{
    const int m = S.Margin + (S.TabStyle == tsRoundCorners ? 2 : 0);
    // A first tab that a shrunken list no longer holds falls back to the first
    // visible one, so the offset never reads a record that is not there.
    int first = ValidIndex(FirstTab) ? FirstTab : FirstVisible();
    if (first < 0)
        return Reverse() ? m : -m;
    // The offset puts the first tab's leading edge m pixels from the strip's start: its left edge,
    // or its right edge in reverse sequence.
    const TRect &f = Tabs.Items(first).Rect;
    return Reverse() ? f.Right + m : f.Left - m;
}

TPoint TTabGeometry::VirtualToClient(TPoint p) const
{
    const int o = ScrollOffset();
    const TRect s = TabStripRect();
    const bool rev = Reverse();
    switch (S.TabOrientation) {
    case toTop:
        return {(rev ? s.Right : s.Left) + p.X - o, s.Top + p.Y};
    case toBottom:
        return {(rev ? s.Right : s.Left) + p.X - o, s.Bottom - p.Y};
    case toLeft:
        // Left tabs run upward, so x is subtracted from the bottom: with the bottom at 99 and an
        // offset of 0, x = 10 lands at y = 89.
        return rev ? TPoint{s.Left + p.Y, s.Top + (o - p.X)} : TPoint{s.Left + p.Y, s.Bottom - (p.X - o)};
    case toRight:
        return rev ? TPoint{s.Right - p.Y, s.Bottom - (o - p.X)} : TPoint{s.Right - p.Y, s.Top + (p.X - o)};
    }
    return p;
}

TRect TTabGeometry::VirtualToClient(const TRect &r) const
{
    // Bottom, left and right tabs flip or swap the axes, so the mapped corners may come out in
    // either order.
    const TPoint a = VirtualToClient(TPoint{r.Left, r.Top});
    const TPoint b = VirtualToClient(TPoint{r.Right, r.Bottom});
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TRect TTabGeometry::VirtualTabRect(int index) const
{
    const TFcTabData &t = Tabs.Items(index);
    TRect r = t.Rect;
    // The stored Rect has no indent; adding it here lets BringRowForward change rows without
    // touching Left and Right.
    if (t.Row > 0)
        r = OffsetRect(r, (Reverse() ? -1 : 1) * t.Row * S.RowIndent, 0);
    // The current round tab grows over its neighbours; the extra 2 in ScrollOffset leaves room for
    // this at the start of the strip.
    if (S.TabStyle == tsRoundCorners && index == TabIndex) {
        r.Left -= 2;
        r.Right += 2;
        r.Top -= 2;
    }
    return r;
}

int TTabGeometry::ShapePointCount() const
{
    switch (S.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        return S.SoftCorners ? 6 : 5;
    case tsDoubleSlant:
        return S.SoftCorners ? 6 : 4;
    case tsCutCorner:
        return 5;
    case tsRoundCorners:
        return 6;
    }
    return 0;
}

std::vector<TPoint> TTabGeometry::TabShape(int index) const
{
    const TRect v = VirtualTabRect(index);
    const int L = v.Left, T = v.Top, R = v.Right, B = v.Bottom, h = B - T;
    const bool soft = S.SoftCorners;
    // Points run from the left base over the top to the right base. A single slant 60 by 20 at the
    // origin gives, without soft corners, (0,20), (0,2), (2,0), (40,0), (60,20).
    switch (S.TabStyle) {
    case tsSingleSlant:
        if (soft)
            return {{L, B}, {L, T + 2}, {L + 2, T}, {R - h - 4, T}, {R - h + 2, T + 2}, {R, B}};
        return {{L, B}, {L, T + 2}, {L + 2, T}, {R - h, T}, {R, B}};
    case tsDoubleSlant:
        if (soft)
            return {{L, B}, {L + h - 2, T + 2}, {L + h + 4, T}, {R - h - 4, T}, {R - h + 2, T + 2}, {R, B}};
        return {{L, B}, {L + h, T}, {R - h, T}, {R, B}};
    case tsCutCorner: {
        const int c = S.CutCornerSize;
        return {{L, B}, {L, T}, {R - c, T}, {R, T + c}, {R, B}};
    }
    case tsRoundCorners:
        return {{L, B}, {L, T + 2}, {L + 2, T}, {R - 2, T}, {R, T + 2}, {R, B}};
    case tsBackSlant:
        if (soft)
            return {{L, B}, {L + h - 2, T + 2}, {L + h + 4, T}, {R - 2, T}, {R, T + 2}, {R, B}};
        return {{L, B}, {L + h, T}, {R - 2, T}, {R, T + 2}, {R, B}};
    }
    return {};
}

std::vector<TPoint> TTabGeometry::ClientTabShape(int index) const
{
    std::vector<TPoint> points = TabShape(index);
    for (TPoint &p : points)
        p = VirtualToClient(p);
    return points;
}

TRect TTabGeometry::CardRect(int row) const
{
    TRect r{0, 0, Width - 1, Height - 1};
    if (Count() == 0 && S.CardVisible)
        return r;
    const int d = TabStripDepth();
    // Row 0 is the front card. With two rows of 20 and an overlap of 5, row 1 lies 15 further
    // back: for top tabs its top is at 20 instead of 35.
    const int s = (FixedDimension - S.RowOverlap) * row;
    const int n = S.RowIndent * row;
    const int f = S.RowIndent * (Rows - row - 1);
    // Along the strip the indent of the row lies at its start, the indent of
    // the rows behind it at its end; reverse sequence swaps the ends.
    const int nearStart = Reverse() ? f : n, farEnd = Reverse() ? n : f;
    switch (S.TabOrientation) {
    case toTop:
        r.Top += d - s;
        r.Bottom -= s;
        r.Left += nearStart;
        r.Right -= farEnd;
        break;
    case toBottom:
        r.Top += s;
        r.Bottom += s - d;
        r.Left += nearStart;
        r.Right -= farEnd;
        break;
    case toLeft:
        // Left tabs read upward, so the start of the strip is its bottom.
        r.Left += d - s;
        r.Right -= s;
        r.Top += farEnd;
        r.Bottom -= nearStart;
        break;
    case toRight:
        r.Left += s;
        r.Right += s - d;
        r.Top += nearStart;
        r.Bottom -= farEnd;
        break;
    }
    // A control too small for its strip yields a default rectangle rather than an inverted one.
    if (r.Left > r.Right || r.Top > r.Bottom)
        return {};
    if (!S.CardVisible) {
        // Without a card the rectangle grows by 3 on each side except the one that touches the
        // tabs.
        switch (S.TabOrientation) {
        case toTop:
            r.Left -= 3, r.Right += 3, r.Bottom += 3;
            break;
        case toBottom:
            r.Left -= 3, r.Right += 3, r.Top -= 3;
            break;
        case toLeft:
            r.Top -= 3, r.Bottom += 3, r.Right += 3;
            break;
        case toRight:
            r.Left -= 3, r.Top -= 3, r.Bottom += 3;
            break;
        }
    }
    return r;
}

TRect TTabGeometry::DisplayRect() const
{
    if (!S.CardVisible)
        return {-2, -2, -1, -1};
    TRect r = CardRect(0);
    if (!S.ShowCardFrame) {
        r.Right += 1;
        r.Bottom += 1;
    } else if (S.ShowFullFrame) {
        r.Left += 1;
        r.Top += 1;
        // Only top tabs in standard sequence give the shadow its 2 pixels at the right and below;
        // TabStripRect gives up the same 2 at the right.
        if (S.TabOrientation == toTop && !Reverse() && S.ShowShadow) {
            r.Right -= 2;
            r.Bottom -= 2;
        }
    } else {
        if (S.TabOrientation != toRight)
            r.Top += 1;
        r.Right += 1;
        r.Bottom += 1;
    }
    return r;
}

bool TTabGeometry::IsTabShown(int index) const
{
    if (!ValidIndex(index) || !Tabs.Items(index).Visible)
        return false;
    if (!NeedScroller)
        return true;
    const int l = TabStripLength() - 2 * ScrollerButtonSize - 2 * S.Margin -
                  (S.ShowCloseButton && Count() > 0 ? ScrollerButtonSize : 0);
    const int o = ScrollOffset();
    const TRect &r = Tabs.Items(index).Rect;
    if (Reverse())
        return o >= r.Right && o - r.Left <= l;
    // With 168 usable and an offset of 20, a tab from 150 to 180 ends at 160 and is in view; one
    // ending at 190 is not.
    return o <= r.Left && r.Right - o <= l;
}

} // namespace corvale
