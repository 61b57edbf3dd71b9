/*
 * Turns tab geometry and state into plain data for painting: draw steps, colours, rectangles, text
 * origins and pen commands. The functions keep no state between calls and draw nothing, so results
 * depend on their arguments alone. TabDrawOrder gives the sequence of cards and tabs; CardFrame
 * and TabOutline then describe their lines, while TabContentRect narrows a tab to the space from
 * which caption lines can be placed. Rows, FirstTab, TabIndex and the tab rectangles are read as
 * they stand, so layout and scroll state must be up to date before these calls.
 */
#include "controls/logic/TabPainting.h"

#include "controls/logic/ColorMath.h"

#include <algorithm>
#include <stdexcept>

namespace corvale {

// Walks the tabs backwards and cyclically, starting just before the first visible tab of row 0, so
// the back row comes first and row 0 last. With tabs 0 and 1 in row 1, tabs 2 to 4 in row 0 and
// tab 3 current, the steps are tab 1, tab 0, card 1, tab 4, tab 2, tab 3, card 0.
std::vector<TTabDrawStep> TabDrawOrder(const TTabGeometry &g)
{
    std::vector<TTabDrawStep> steps;
    const int n = g.Count();
    if (n == 0)
        return steps;
    int s = 0;
    for (int i = 0; i < n; ++i) {
        if (g.Tabs.Items(i).Visible && g.Tabs.Items(i).Row == 0) {
            s = i;
            break;
        }
    }
    // When row 0 starts at tab 0, or has no visible tab, the walk wraps and starts at the last
    // tab.
    const int start = s == 0 ? n - 1 : s - 1;
    int row = g.Rows - 1;
    int i = start;
    do {
        const TFcTabData &t = g.Tabs.Items(i);
        if (t.Visible && g.IsTabShown(i) && i >= g.FirstTab && i != g.TabIndex) {
            // A row's card follows its tabs and so covers their base; it is emitted when the first
            // tab of a lower row turns up.
            if (row > t.Row && row > 0) {
                steps.push_back({true, row});
                row = t.Row;
            }
            steps.push_back({false, i});
        }
        i = i == 0 ? n - 1 : i - 1;
    } while (i != start);
    // If the current tab is the sole one drawn in row 0, the loop skipped it and never saw the row
    // change, so card 1 is still owed here.
    if (row == 1)
        steps.push_back({true, 1});
    if (g.TabIndex >= 0 && g.TabIndex >= g.FirstTab && g.IsTabShown(g.TabIndex))
        steps.push_back({false, g.TabIndex});
    steps.push_back({true, 0});
    return steps;
}

// The current tab is flat in every mode, so it blends with a card of the same colour. Other tabs
// get a gradient when both UseGradients and HighColor are set, and the flat unselected colour
// otherwise.
TTabBackground TabBackground(const TTabColorInput &in, TFcTabOrientation orientation)
{
    TColor current = in.ControlColor, unselected = in.Unselected, shadow = in.Shadow;
    if (in.UseColoredTabs) {
        current = unselected = in.TabColor;
        // ColorToRGB resolves system colours first, so a system colour that happens to be white
        // also takes the clBtnFace shadow.
        shadow = ColorToRGB(in.TabColor) == clWhite ? clBtnFace : ShadeColorDown(in.TabColor, 30);
    }
    TTabBackground b;
    if (in.Current) {
        b.Fill = current;
        return b;
    }
    if (!in.UseGradients || !in.HighColor) {
        b.Fill = unselected;
        return b;
    }
    b.Gradient = true;
    // The shadow end always lies at the card.
    const bool shadowFirst = orientation == toBottom || orientation == toRight;
    // The gradient starts at the top or left. For bottom and right tabs that is the card's side,
    // so the two colours swap places.
    b.Fill = shadowFirst ? shadow : unselected;
    b.Stop = shadowFirst ? unselected : shadow;
    b.Direction = orientation == toTop || orientation == toBottom ? gdHorizontalEnd : gdVerticalEnd;
    return b;
}

// The order of the tests is the priority: disabled beats hot, and hot beats current. A hot current
// tab therefore gets the Hot bar instead of Highlight, and a disabled one gets no bar.
TTabCaptionLook TabCaptionLook(const TTabStateInput &in)
{
    TTabCaptionLook look;
    if (!in.Enabled) {
        look.Styles = {tsDisabledHighlight, tsDisabledShadow};
    } else if (in.HotTrack && in.Hot) {
        look.Styles = {tsHotTrack};
        if (in.HotTrackStyle == htsTab)
            look.Bar = TTabBar::Hot;
    } else if (!in.Current) {
        look.Styles = {tsUnselected};
    } else {
        look.Styles = {tsSelected};
        if (in.HotTrack && in.HotTrackStyle == htsTab)
            look.Bar = TTabBar::Highlight;
    }
    return look;
}

TColor DefaultTextColor(TFcTextStyle style, const TTabTextColors &colors, TColor hotTrackColor,
                        TFcHotTrackStyle hotStyle)
{
    switch (style) {
    case tsDisabledHighlight:
        return colors.DisabledHighlight;
    case tsDisabledShadow:
        return colors.DisabledShadow;
    case tsHotTrack:
        // With htsText the caption itself carries the hot colour; with the other styles it keeps
        // the selected colour.
        return hotStyle == htsText ? hotTrackColor : colors.Selected;
    case tsUnselected:
        return colors.Unselected;
    case tsSelected:
        return colors.Selected;
    }
    return colors.Selected;
}

TColor HotBarColor(TColor hotTrackColor, TFcHotTrackColorType type)
{
    return type == htctActual ? hotTrackColor : ComplementaryColor(hotTrackColor, 140);
}

// The bar reaches one pixel past the tab at both ends and at the far edge. A top tab {10, 20, 60,
// 40} gives {9, 19, 61, 25}.
TRect TabBarRect(TFcTabOrientation orientation, const TRect &t)
{
    switch (orientation) {
    case toTop:
        return {t.Left - 1, t.Top - 1, t.Right + 1, t.Top + 5};
    case toLeft:
        return {t.Left - 1, t.Top - 1, t.Left + 5, t.Bottom + 1};
    case toBottom:
        return {t.Left - 1, t.Bottom - 3, t.Right + 1, t.Bottom + 1};
    case toRight:
        return {t.Right - 3, t.Top - 1, t.Right + 1, t.Bottom + 1};
    }
    return t;
}

// Starts from the client rectangle and takes off slants, cut corners and borders per style, then
// one more pixel all round at the end. The steps build on each other, so a changed inset also
// shifts what later moves produce. A very small tab can yield an inverted rectangle, as nothing is
// clamped.
TRect TabContentRect(const TTabGeometry &g, int index)
{
    TRect r = g.TabRect(index);
    const TRect v = g.VirtualTabRect(index);
    // The overlap depends on the tab's depth, which is the height of the virtual rectangle
    // whatever side the tabs are on; the client height would be wrong for left and right tabs.
    const int k = g.TabOverlapFor(v.Bottom - v.Top);
    const int c = g.S.CutCornerSize;
    const TFcTabOrientation o = g.S.TabOrientation;
    const bool top = o == toTop, bottom = o == toBottom, left = o == toLeft, right = o == toRight;
    const bool vertText = g.VerticalText();
    auto shrink = [&](int a, int b) { r = InflateRect(r, -a, -b); };
    auto move = [&](int a, int b) { r = OffsetRect(r, a, b); };
    // Top and bottom tabs step off their far edge the same way.
    auto farEdge = [&](int n) {
        if (top)
            r.Top += n;
        if (bottom) {
            r.Bottom -= n;
            move(0, 1);
        }
    };
    auto sideEdge = [&](int n) {
        if (right) {
            r.Right -= n;
            move(1, 0);
        }
        if (left)
            r.Left += n;
    };
    switch (g.S.TabStyle) {
    // One end slants, so the room comes off that end. A top tab {0, 0, 100, 20} with k = 5 becomes
    // {1, 1, 99, 19}, then {4, 1, 90, 19}, then Top 3, and {5, 4, 89, 18} after the final shrink.
    case tsSingleSlant:
        shrink(1, 1);
        if (top || bottom) {
            r.Right -= 2 * k + 2;
            move(3, 0);
            farEdge(2);
        } else {
            if (right) {
                r.Bottom -= 2 * k + 2;
                move(0, 2);
            } else {
                r.Top += 2 * k + 2;
                move(0, -2);
            }
            move(0, 1);
            sideEdge(2);
        }
        break;
    case tsDoubleSlant:
        // Both ends slant: the net inset is k - 1 at each end before the one-pixel move. With k =
        // 5, a top tab {0, 0, 100, 20} ends as {6, 4, 96, 18}.
        if (top || bottom) {
            shrink(-1, 1);
            shrink(k, 0);
            move(1, 0);
            farEdge(2);
        } else {
            shrink(1, -1);
            shrink(0, k);
            r.Bottom += 2;
            move(0, 1);
            sideEdge(2);
        }
        break;
    case tsCutCorner:
        // Text can clear the cut corners in two ways: text running along the strip stays between
        // them, while text running across it keeps nearly the full width and starts beyond the cut
        // instead.
        if (top || bottom) {
            shrink(vertText ? 4 : c + 3, 1);
            farEdge(vertText ? c + 3 : 3);
        } else {
            shrink(1, vertText ? c + 3 : 4);
            sideEdge(vertText ? 5 : c + 5);
        }
        break;
    case tsRoundCorners:
        if (vertText)
            shrink(2, 4);
        else
            shrink(4, 2);
        break;
    case tsBackSlant:
        shrink(1, 1);
        if (top || bottom) {
            r.Left += 2 * k + 2;
            move(-3, 0);
            if (top)
                r.Top += 2;
            if (bottom) {
                r.Bottom -= 2;
                move(0, -1);
            }
        } else {
            if (right) {
                r.Top += 2 * k + 2;
                move(0, -2);
            } else {
                r.Bottom -= 2 * k + 2;
                move(0, 2);
            }
            move(0, -1);
            sideEdge(2);
        }
        break;
    }
    shrink(1, 1);
    return r;
}

// Widens the text area by one pixel at both ends along the strip; round corners then pull the far
// edge in so the rectangle stays off the curve.
TRect TabFocusRect(const TTabGeometry &g, const TRect &area)
{
    TRect r = area;
    if (g.Vertical()) {
        r.Top -= 1;
        r.Bottom += 1;
    } else {
        r.Left -= 1;
        r.Right += 1;
    }
    if (g.S.TabStyle == tsRoundCorners) {
        switch (g.S.TabOrientation) {
        case toTop:
            r.Top += 1;
            break;
        case toBottom:
            r.Bottom -= 1;
            break;
        case toLeft:
            r.Left += 2;
            break;
        case toRight:
            r.Right -= 2;
            break;
        }
    }
    return r;
}

// Returns one origin per line, in order, and an empty list for no lines. The block of lines is
// aligned across the line direction as a whole, while each line is aligned on its own along it.
std::vector<TPoint> PlaceCaptionLines(const TTabGeometry &g, TRect a, const std::vector<TSize> &lines,
                                      TCaptionAlignment align)
{
    std::vector<TPoint> origins;
    const bool rightTabs = g.S.TabOrientation == toRight;
    if (!g.VerticalText()) {
        int textHeight = 0;
        for (const TSize &l : lines)
            textHeight += l.cy;
        if (align.Vertical == vaCenter) {
            // Two lines of 13 in a height of 30 give d = 2, so they start 2 and 15 below the top.
            // Text taller than the area makes d negative and sticks out on both sides.
            const int d = (a.Height() - textHeight) / 2;
            a.Top += d;
            a.Bottom -= d;
        } else if (align.Vertical == vaBottom) {
            a.Top = a.Bottom - textHeight;
        }
        int y = a.Top;
        for (const TSize &l : lines) {
            int x = a.Left;
            if (align.Horizontal == haCenter)
                x += (a.Width() - l.cx) / 2;
            else if (align.Horizontal == haRight)
                x += a.Width() - l.cx;
            origins.push_back({x, y});
            y += l.cy;
        }
        return origins;
    }
    // Vertical text: lines stand side by side, each as wide as the font is high.
    int textWidth = 0;
    for (const TSize &l : lines)
        textWidth += l.cy;
    // Right tabs stack lines leftwards from a.Right and the others rightwards from a.Left, so an
    // alignment to the side where stacking starts needs no adjustment.
    if (align.Horizontal == haCenter) {
        const int d = (a.Width() - textWidth) / 2;
        a.Left += d;
        a.Right -= d;
    } else if (align.Horizontal == haRight && !rightTabs) {
        a.Left = a.Right - textWidth;
    } else if (align.Horizontal == haLeft && rightTabs) {
        a.Right = a.Left + textWidth;
    }
    int before = 0;
    for (const TSize &l : lines) {
        // Text on right tabs reads downwards from its origin, elsewhere upwards, so the offsets
        // for top and bottom are reversed. With a height of 100 and a line of 40, upward text
        // aligned to the top starts 60 above a.Bottom and ends at a.Top.
        const int room = a.Height() - l.cx;
        if (rightTabs) {
            const int offset = align.Vertical == vaTop ? 0 : align.Vertical == vaCenter ? room / 2 : room;
            origins.push_back({a.Right - before, a.Top + offset});
        } else {
            const int offset = align.Vertical == vaTop ? room : align.Vertical == vaCenter ? room / 2 : 0;
            origins.push_back({a.Left + before, a.Bottom - offset});
        }
        before += l.cy;
    }
    return origins;
}

// Follows the reading direction: rightwards for horizontal text, down for vertical text on right
// tabs, up for other vertical text.
TPoint NextPieceOffset(const TTabGeometry &g, TSize e)
{
    if (!g.VerticalText())
        return {e.cx, 0};
    return g.S.TabOrientation == toRight ? TPoint{0, e.cx} : TPoint{0, -e.cx};
}

namespace {

void Add(TOutlineCommands &c, TOutlineCode code, TPoint p)
{
    c.push_back(code);
    c.push_back(p.X);
    c.push_back(p.Y);
}

// Clears the list, so it must come before any Walk or Add. Kind and index are plain numbers and
// ocFrameColor takes no point, so a reader must step by code and not in threes.
void Header(TOutlineCommands &c, int kind, int index)
{
    c.clear();
    c.push_back(ocHeader);
    c.push_back(kind);
    c.push_back(index);
    c.push_back(ocFrameColor);
}

// MoveTo the first point, LineTo each following one.
void Walk(TOutlineCommands &c, std::initializer_list<TPoint> points)
{
    bool first = true;
    for (TPoint p : points) {
        Add(c, first ? ocMoveTo : ocLineTo, p);
        first = false;
    }
}

} // namespace

TOutlineCommands TabOutline(const TTabGeometry &g, int index)
{
    const std::vector<TPoint> p = g.ClientTabShape(index);
    // Must precede the fixed indexes below, which would read past the end of a shorter shape.
    if (static_cast<int>(p.size()) != g.ShapePointCount())
        throw std::runtime_error("Incorrect number of points in tab shape");
    TOutlineCommands c;
    Header(c, 0, index);
    // Two strokes, both running from a far corner towards the card. A line leaves out its last
    // pixel, so both sides stop one pixel short of their base points, which the corner pixels in
    // CardFrame rely on.
    if (g.S.TabStyle == tsRoundCorners) {
        if (g.S.TabOrientation == toLeft) {
            Walk(c, {p[1], p[0]});
            Walk(c, {p[1], p[2], p[3], p[4], p[5]});
        } else {
            Walk(c, {p[4], p[5]});
            Walk(c, {p[4], p[3], p[2], p[1], p[0]});
        }
        return c;
    }
    for (std::size_t i = 0; i < p.size(); ++i)
        Add(c, i == 0 ? ocMoveTo : ocLineTo, p[i]);
    return c;
}

// With ShowFullFrame the whole rectangle is drawn, otherwise just the side facing the tabs. The
// line is split into two strokes where the current tab opens into the card.
TOutlineCommands CardFrame(const TTabGeometry &g, int row, bool withShadow)
{
    TOutlineCommands c;
    Header(c, 1, row);
    const TRect r = g.CardRect(row);
    TPoint c0{r.Left, r.Top}, c1{r.Right, r.Top}, c2{r.Right, r.Bottom}, c3{r.Left, r.Bottom};
    const int cur = g.TabIndex;
    // Back cards stay closed, and so does the front card when the current tab is absent or
    // scrolled out of view.
    const bool gap = row == 0 && cur >= 0 && cur >= g.FirstTab && g.IsTabShown(cur);
    const TFcTabOrientation o = g.S.TabOrientation;
    TPoint g1, g2;
    // Round corners: the pixels that round the two corners where the current
    // tab's sides meet the card line.
    std::vector<TPoint> joins;
    if (gap) {
        const std::vector<TPoint> shape = g.TabShape(cur);
        // Gap ends are worked out in virtual coordinates, where the base is horizontal, and mapped
        // afterwards, so one formula serves all four sides.
        g1 = g.VirtualToClient(TPoint{shape.front().X + 1, shape.front().Y});
        g2 = g.VirtualToClient(shape.back());
        if (g.S.TabStyle == tsRoundCorners) {
            // The gap is one pixel narrower at each end, so the card line runs
            // one pixel on under each side. Each line beside the gap is nudged
            // by one pixel toward the tabs just outside the side: the side
            // (which stops one pixel short of its base point) and the line then
            // meet in a rounded corner, as the tab's far corners are rounded.
            // The tab-side line of left, bottom and right tabs drawn alone lies
            // one pixel outside the card, so its corners are one pixel further.
            g1 = g.VirtualToClient(TPoint{shape.front().X + 2, shape.front().Y});
            g2 = g.VirtualToClient(TPoint{shape.back().X - 1, shape.back().Y});
            const int line = shape.front().Y - (!g.S.ShowFullFrame && o != toTop ? 1 : 0);
            // With base points (10, 25) and (60, 25) and a full frame, the gap ends are at x = 12
            // and 59 and the corner pixels at (9, 24) and (61, 24), before mapping.
            joins = {g.VirtualToClient(TPoint{shape.front().X - 1, line - 1}),
                     g.VirtualToClient(TPoint{shape.back().X + 1, line - 1})};
        }
    }
    // One pixel each: a line of length one draws its first point.
    const auto addJoins = [&] {
        for (TPoint p : joins)
            Walk(c, {p, {p.X + 1, p.Y}});
    };
    const bool shadow = withShadow && o == toTop && !g.Reverse() && g.S.ShowShadow;
    if (g.S.ShowFullFrame) {
        if (shadow) {
            // The frame gives up two pixels at the right and bottom, which the two shadow lines
            // below then occupy.
            c1.X -= 2;
            c2 = {c2.X - 2, c2.Y - 2};
            c3.Y -= 2;
        }
        if (!gap) {
            Walk(c, {c0, c1, c2, c3, c0});
        } else {
            switch (o) {
            case toTop:
                Walk(c, {c0, g1});
                Walk(c, {g2, c1, c2, c3, c0});
                break;
            case toLeft:
                Walk(c, {c0, c1, c2, c3, g1});
                Walk(c, {g2, c0});
                break;
            case toBottom:
                // This edge runs right to left. As the end pixel is not painted, stopping at g2.X
                // - 1 still paints g2.X, and restarting at g1.X - 1 leaves g1.X open, matching the
                // gap of top tabs.
                Walk(c, {c0, c1, c2, {g2.X - 1, g2.Y}});
                Walk(c, {{g1.X - 1, g2.Y}, c3, c0});
                break;
            case toRight:
                Walk(c, {c0, c1, g1});
                Walk(c, {g2, c2, c3, c0});
                break;
            }
            addJoins();
        }
        if (shadow) {
            const TPoint o1{r.Right, r.Top}, o2{r.Right, r.Bottom}, o3{r.Left, r.Bottom};
            // The inner, 30 line runs down the right side and back along the bottom; the outer, 15
            // line then wraps it. Soft lines continue from the current position, so the order of
            // these commands matters.
            Add(c, ocMoveTo, {o1.X - 1, o1.Y + 1});
            Add(c, ocSoftLine30, {o2.X - 1, o2.Y - 1});
            Add(c, ocSoftLine30, {o3.X, o3.Y - 1});
            Add(c, ocMoveTo, {o1.X - 1, o1.Y});
            Add(c, ocSoftLine15, o1);
            Add(c, ocSoftLine15, o2);
            Add(c, ocSoftLine15, o3);
            Add(c, ocSoftLine15, {o3.X, o3.Y - 1});
        }
        return c;
    }
    // Without the full frame, the line for left, bottom and right tabs lies one pixel outside the
    // card; the corner pixels above allow for this and must change with it.
    switch (o) {
    case toTop:
        if (gap) {
            Walk(c, {c0, g1});
            Walk(c, {g2, {c1.X + 1, c1.Y}});
        } else {
            Walk(c, {c0, c1});
        }
        break;
    case toLeft:
        if (gap) {
            Walk(c, {{c3.X - 1, c3.Y}, {g1.X - 1, g1.Y}});
            Walk(c, {{g2.X - 1, g2.Y}, {c0.X - 1, c0.Y}});
        } else {
            Walk(c, {{c3.X - 1, c3.Y}, {c0.X - 1, c0.Y}});
        }
        break;
    case toBottom:
        if (gap) {
            Walk(c, {{c2.X, c2.Y + 1}, {g2.X - 1, g2.Y + 1}});
            Walk(c, {{g1.X - 1, g2.Y + 1}, {c3.X, c3.Y + 1}});
        } else {
            Walk(c, {{c2.X, c2.Y + 1}, {c3.X, c3.Y + 1}});
        }
        break;
    case toRight:
        if (gap) {
            Walk(c, {{c1.X + 1, c1.Y}, {g1.X + 1, g1.Y + 1}});
            Walk(c, {{g2.X + 1, g2.Y}, {c2.X + 1, c2.Y + 1}});
        } else {
            Walk(c, {{c1.X + 1, c1.Y}, {c2.X + 1, c2.Y + 1}});
        }
        break;
    }
    addJoins();
    return c;
}

namespace {

// A box of width x height at the far end of the strip, k pixels from it and
// two pixels off the card's edge.
TRect AtStripEnd(const TTabGeometry &g, int width, int height, int k)
{
    const TRect s = g.TabStripRect();
    const bool rev = g.Reverse();
    int left = 0, top = 0;
    switch (g.S.TabOrientation) {
    case toTop:
        // With a strip {0, 0, 200, 24}, a box of 31 x 16, k = 4 and no shadow, left is 166 and top
        // is 6. A shadow shifts the box two pixels further in.
        left = rev ? s.Left + k : s.Right - width + (g.S.ShowShadow ? -1 : 1) - k;
        top = s.Bottom - height - 2;
        break;
    case toBottom:
        left = rev ? s.Left + k : s.Right - width + 1 - k;
        top = s.Top + 2;
        break;
    case toLeft:
        left = s.Right - width - 2;
        // Left tabs run upwards, so their far end is the top of the strip unless reversed.
        top = rev ? s.Bottom - height + 1 - k : s.Top + k;
        break;
    case toRight:
        left = s.Left + 2;
        top = rev ? s.Top + k : s.Bottom - height + 1 - k;
        break;
    }
    return Bounds(left, top, width, height);
}

} // namespace

TRect ScrollerBounds(const TTabGeometry &g)
{
    const int s = g.ScrollerButtonSize;
    // The two square halves share a one-pixel border: a button size of 16 gives 31 x 16, or 16 x
    // 31 for side tabs.
    const int width = g.Vertical() ? s : 2 * s - 1;
    const int height = g.Vertical() ? 2 * s - 1 : s;
    if (!g.NeedScroller)
        return Bounds(-width - 1, -height - 1, width, height);
    // The close button holds the outermost place, so the scroller moves in by its side plus a gap
    // of two.
    const int k = g.S.Margin + (g.S.ShowCloseButton ? g.CloseButtonSide() + 2 : 0);
    return AtStripEnd(g, width, height, k);
}

// Gives the place whether or not ShowCloseButton is set, so callers check that themselves.
TRect CloseButtonBounds(const TTabGeometry &g)
{
    const int c = g.CloseButtonSide();
    return AtStripEnd(g, c, c, g.S.Margin);
}

// Half 1 scrolls forward by default. Right tabs and Reverse each flip this, so together they
// cancel out.
bool ScrollerHalfForward(const TTabGeometry &g, int half)
{
    bool forward = half == 1;
    if (g.S.TabOrientation == toRight)
        forward = !forward;
    return g.Reverse() ? !forward : forward;
}

bool ScrollerHalfEnabled(const TTabGeometry &g, int half)
{
    // Forward stays enabled until the last visible tab is shown; the >= 0 test covers a control
    // with no visible tab. Backward depends on FirstTab alone.
    if (ScrollerHalfForward(g, half))
        return g.LastVisible() >= 0 && !g.IsTabShown(g.LastVisible());
    return g.FirstTab != 0;
}

} // namespace corvale
