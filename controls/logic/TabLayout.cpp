/*
 * Measures the tabs, places them in rows, and then answers which are in view, which one a point
 * hits and which way a key moves. CalcTabRects comes first, because it sets FixedDimension,
 * ScrollerButtonSize and Rows, on which the strip and the scroll state rest. A single line scrolls
 * by changing FirstTab; a multi-line strip instead rotates its rows to bring the current tab's row
 * to the front.
 */
#include "controls/logic/TabLayout.h"

#include <algorithm>
#include <cstdlib>

namespace corvale {

// Only the pair CR LF breaks a line. An empty caption has no lines, while a caption ending in a
// break gets an empty last line.
std::vector<std::string> SplitTabCaption(const std::string &caption)
{
    std::vector<std::string> lines;
    if (caption.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = caption.find("\r\n", start);
        if (at == std::string::npos) {
            lines.push_back(caption.substr(start));
            return lines;
        }
        lines.push_back(caption.substr(start, at - start));
        start = at + 2;
    }
}

// Vertical text stacks its lines as columns: lines of 40 by 12 and 30 by 12 give 24 by 40, against
// 40 by 24 for horizontal text.
TSize TTabLayout::TextExtent(ITabMeasurer &m, const std::string &text, bool bold) const
{
    TSize total;
    for (const std::string &line : SplitTabCaption(text)) {
        TSize e = m.LineExtent(StripAccelerators(line), bold);
        if (VerticalText()) {
            total.cx += e.cy;
            total.cy = std::max(total.cy, e.cx);
        } else {
            total.cx = std::max(total.cx, e.cx);
            total.cy += e.cy;
        }
    }
    return total;
}

TSize TTabLayout::TabContentSize(ITabMeasurer &m, int index) const
{
    const TFcTabData &t = Tabs.Items(index);
    const TSize image = t.ImageIndex != -1 ? m.ImageSize() : TSize{};
    const TSize text = TextExtent(m, t.Caption, S.BoldCurrentTab);
    TSize c;
    switch (S.ImagePosition) {
    case ipLeft:
    case ipRight:
        c = {S.ImageMargin + image.cx + text.cx, std::max(image.cy, text.cy)};
        break;
    case ipTop:
    case ipBottom:
        c = {std::max(image.cx, text.cx), S.ImageMargin + image.cy + text.cy};
        break;
    case ipBack:
        c = {std::max(image.cx, text.cx), std::max(image.cy, text.cy)};
        break;
    case ipStretch:
        c = text;
        break;
    }
    const TSize a = m.LineExtent(S.TabStyle == tsRoundCorners ? "AAA" : "A", S.BoldCurrentTab);
    const int fh = std::abs(m.FontHeight());
    const TSize minimum = VerticalText() ? TSize{fh, a.cx} : TSize{a.cx, fh};
    // The minimum keeps a tab with an empty caption from collapsing; a fixed width or height needs
    // none, since TabSize puts it in place of the computed size.
    if (S.TabWidth == 0)
        c.cx = std::max(c.cx, minimum.cx);
    if (S.TabHeight == 0)
        c.cy = std::max(c.cy, minimum.cy);
    return c;
}

// Tabs share one depth, so the content's size across the strip is first raised to the largest. A
// horizontal single slant with content 50 by 14 has an overlap of 20 / 2 = 10 and becomes 2 * 10 +
// 50 + 6 = 76 by 20, if no fixed size is set.
TSize TTabLayout::TabSize(TSize content, TSize maxContent) const
{
    int cw = content.cx, ch = content.cy;
    if (Vertical())
        cw = std::max(cw, maxContent.cx);
    else
        ch = std::max(ch, maxContent.cy);
    const int th = S.TabHeight, c = S.CutCornerSize;
    TSize size;
    switch (S.TabStyle) {
    case tsSingleSlant:
    case tsBackSlant:
        size = Vertical() ? TSize{cw + 6, 2 * TabOverlapFor(cw + 6) + ch + 6 + th / 2}
                          : TSize{2 * TabOverlapFor(ch + 6) + cw + 6 + th / 2, ch + 6};
        break;
    case tsDoubleSlant:
        size = Vertical() ? TSize{cw + 6, 2 * TabOverlapFor(cw + 2) + ch + 6 + th}
                          : TSize{2 * TabOverlapFor(ch + 2) + cw + 6 + th, ch + 6};
        break;
    case tsCutCorner:
        if (VerticalText())
            size = Vertical() ? TSize{cw + 7, 2 * c + ch + 8} : TSize{cw + 10, ch + 2 + c + 5};
        else
            size = Vertical() ? TSize{cw + 2 + c + 5, ch + 10} : TSize{2 * c + cw + 8, ch + 7};
        break;
    case tsRoundCorners:
        size = VerticalText() ? TSize{cw + 6, ch + 16} : TSize{cw + 16, ch + 6};
        break;
    }
    if (S.TabWidth > 0)
        size.cx = S.TabWidth;
    if (S.TabHeight > 0)
        size.cy = S.TabHeight;
    return size;
}

int TTabLayout::StripLengthFor(int a) const { return S.TabStyle == tsRoundCorners ? a - 4 : a; }

// Lays out the visible tabs; hidden ones keep their old Rect and Row. Contents are measured in one
// pass and sized in a second, because TabSize needs the largest content of them all.
void TTabLayout::CalcTabRects(ITabMeasurer &m)
{
    std::vector<int> visible;
    for (int i = 0; i < Count(); ++i)
        if (Tabs.Items(i).Visible)
            visible.push_back(i);

    std::vector<TSize> contents;
    TSize maxContent;
    for (int i : visible) {
        contents.push_back(TabContentSize(m, i));
        maxContent.cx = std::max(maxContent.cx, contents.back().cx);
        maxContent.cy = std::max(maxContent.cy, contents.back().cy);
    }
    std::vector<TSize> sizes;
    TSize maxSize;
    for (const TSize &c : contents) {
        sizes.push_back(TabSize(c, maxContent));
        maxSize.cx = std::max(maxSize.cx, sizes.back().cx);
        maxSize.cy = std::max(maxSize.cy, sizes.back().cy);
    }
    if (S.TabWidth > 0)
        maxSize.cx = S.TabWidth;
    if (S.TabHeight > 0)
        maxSize.cy = S.TabHeight;
    // Must be set before CountRows and PlaceTabs, which take the overlap and the row pitch from
    // it.
    FixedDimension = visible.empty() ? 0 : (Vertical() ? maxSize.cx : maxSize.cy);

    // The scroller's side: "A" in the tab font, kept within a row's depth.
    const int a = m.LineExtent("A", false).cy + (VerticalText() ? 2 : 4);
    ScrollerButtonSize = std::min(a, FixedDimension - 2);
    // A fixed depth lets the buttons fill the row: text 13 high asks for 17, but a TabHeight of 30
    // gives 28.
    if ((S.TabHeight >= 1 && !VerticalText() && !Vertical()) ||
        (S.TabWidth >= 1 && VerticalText() && Vertical()))
        ScrollerButtonSize = std::max(ScrollerButtonSize, FixedDimension - 2);

    std::vector<int> lengths;
    for (const TSize &s : sizes)
        lengths.push_back(Vertical() ? s.cy : s.cx);
    Rows = S.MultiLine ? CountRows(lengths, visible) : 1;
    PlaceTabs(lengths, visible);
    if (S.MultiLine && S.AlignTabs && (Vertical() ? S.TabHeight == 0 : S.TabWidth == 0))
        JustifyRows(visible);
}

// Finds the number of rows by trial. Each assumed row beyond the first shortens all rows by
// RowIndent, so when the tabs overflow the assumption it is raised by one and counting starts
// over. Take three tabs of 45, an overlap of -1, no margin, a strip of 100 and an indent of 5: one
// row fails at the third tab, then two rows of 95 hold two tabs and one, giving 2.
int TTabLayout::CountRows(const std::vector<int> &lengths, const std::vector<int> &visible) const
{
    const int M = S.Margin, d = TabOverlapFor(FixedDimension);
    int assumed = 1, rows = 1, x = M;
    int avail = TabStripLength() - 2 * M;
    const int n = static_cast<int>(visible.size());
    // Each restart adds a row; more rows than tabs cannot help any further.
    for (int k = 0; k < n;) {
        const int len = std::min(lengths[static_cast<std::size_t>(k)], StripLengthFor(avail));
        if (len + x < avail) {
            x += len - d + 1;
            ++k;
            continue;
        }
        if (rows >= assumed) {
            // Another row cannot help when the last tab stands alone on its row or the count
            // already exceeds the tabs, so the tab is passed over and the loop can end.
            if (x < M || (x == M && k == n - 1) || assumed > n) {
                x = M;
                ++k;
            } else {
                ++assumed;
                avail -= S.RowIndent;
                rows = 1;
                x = M;
                k = 0;
            }
        } else {
            ++rows;
            const bool wasEmpty = x == M;
            x = M;
            // A tab that fails the test even on an empty row takes that row alone; otherwise it is
            // tried again on the new one.
            if (wasEmpty)
                ++k;
        }
    }
    return rows;
}

// Writes Row and Rect, starting with the row nearest the card. Two rows of 20 with an overlap of 5
// are 35 deep, so y is 15 for row 0 and 0 for row 1. The fitting test has to match the one in
// CountRows, or the rows placed would differ from those reserved.
void TTabLayout::PlaceTabs(const std::vector<int> &lengths, const std::vector<int> &visible)
{
    const int M = S.Margin, FD = FixedDimension, d = TabOverlapFor(FD);
    int avail = TabStripLength() - 2 * M;
    if (S.MultiLine)
        avail -= (Rows - 1) * S.RowIndent;
    else
        avail -= (S.ShowCloseButton ? ScrollerButtonSize + 2 : 0) + 2 * ScrollerButtonSize + 2;
    int y = TabStripDepth() - FD;
    int row = 0;
    const bool rev = Reverse();
    int x = rev ? -M : M;
    const int n = static_cast<int>(visible.size());
    for (int k = 0; k < n;) {
        TFcTabData &t = Tabs.Items(visible[static_cast<std::size_t>(k)]);
        const int len = std::min(lengths[static_cast<std::size_t>(k)], StripLengthFor(avail));
        const bool rowEmpty = x == (rev ? -M : M);
        const bool fits = !S.MultiLine || (rev ? x - len > -avail : x + len < avail);
        if (fits || rowEmpty) {
            t.Row = row;
            t.Rect = rev ? TRect{x - len, y, x, y + FD} : TRect{x, y, x + len, y + FD};
            x = rev ? x - len + d - 1 : x + len - d + 1;
            ++k;
        }
        if (!fits) {
            x = rev ? -M : M;
            y += S.RowOverlap - FD;
            ++row;
        }
    }
    // Reverse tabs were placed leftward from -Margin into negative x. A single line is shifted by
    // the distance it used, which makes the first tab's right edge the end that UpdateScrollState
    // compares.
    if (rev) {
        const int shift = S.MultiLine ? Width : std::abs(x);
        for (int i : visible) {
            TRect &r = Tabs.Items(i).Rect;
            r = OffsetRect(r, shift, 0);
        }
    }
}

// Stretches the tabs of each row over its spare length. The remainder goes to the first tabs, one
// pixel each: 11 spare pixels over three tabs give 4, 4 and 3, and each tab also moves by the
// shares before it.
void TTabLayout::JustifyRows(const std::vector<int> &visible)
{
    const int avail = TabStripLength() - 2 * S.Margin - (Rows - 1) * S.RowIndent;
    const bool rev = Reverse();
    for (std::size_t start = 0; start < visible.size();) {
        std::size_t end = start;
        const int row = Tabs.Items(visible[start]).Row;
        while (end < visible.size() && Tabs.Items(visible[end]).Row == row)
            ++end;
        const TRect &first = Tabs.Items(visible[start]).Rect;
        const TRect &last = Tabs.Items(visible[end - 1]).Rect;
        const int used = (rev ? first.Right - last.Left : last.Right - first.Left) +
                         (S.TabStyle == tsRoundCorners ? 4 : 0);
        const int extra = avail - used;
        const int n = static_cast<int>(end - start);
        if (extra >= 1) {
            int moved = 0;
            for (int k = 0; k < n; ++k) {
                const int share = extra / n + (k < extra % n ? 1 : 0);
                TRect &r = Tabs.Items(visible[start + static_cast<std::size_t>(k)]).Rect;
                if (rev) {
                    r.Right -= moved;
                    r.Left -= moved + share;
                } else {
                    r.Left += moved;
                    r.Right += moved + share;
                }
                moved += share;
            }
        }
        start = end;
    }
}

// Rotates the rows so that the current tab's row becomes row 0 and their cyclic order is kept.
// With three rows and the current tab in row 2, row 2 goes to 0, 0 to 1 and 1 to 2. Left and Right
// stay as they are.
void TTabLayout::BringRowForward(int current)
{
    if (!S.MultiLine || !ValidIndex(current))
        return;
    int maxRow = 0;
    for (int i = 0; i < Count(); ++i)
        if (Tabs.Items(i).Visible)
            maxRow = std::max(maxRow, Tabs.Items(i).Row);
    const int R = maxRow + 1, s = Tabs.Items(current).Row;
    if (s == 0)
        return;
    // The row positions are copied first, since the second loop overwrites the rectangles they
    // come from.
    std::vector<TRect> rowRect(static_cast<std::size_t>(R));
    std::vector<bool> seen(static_cast<std::size_t>(R));
    for (int i = 0; i < Count(); ++i) {
        const TFcTabData &t = Tabs.Items(i);
        if (t.Visible && !seen[static_cast<std::size_t>(t.Row)]) {
            seen[static_cast<std::size_t>(t.Row)] = true;
            rowRect[static_cast<std::size_t>(t.Row)] = t.Rect;
        }
    }
    for (int i = 0; i < Count(); ++i) {
        TFcTabData &t = Tabs.Items(i);
        if (!t.Visible)
            continue;
        t.Row = (t.Row + R - s) % R;
        t.Rect.Top = rowRect[static_cast<std::size_t>(t.Row)].Top;
        t.Rect.Bottom = rowRect[static_cast<std::size_t>(t.Row)].Bottom;
    }
}

// Decides whether a single line needs its scroller and picks a tab that can stand first: the old
// one if possible, then a later one, then an earlier one.
void TTabLayout::UpdateScrollState()
{
    const int old = FirstTab;
    const int f = FirstVisible();
    NeedScroller = false;
    if (!S.MultiLine && f >= 0) {
        const int l = TabStripLength() - 2 * S.Margin - (S.ShowCloseButton ? ScrollerButtonSize : 0);
        const int end = Tabs.Items(Reverse() ? f : LastVisible()).Rect.Right;
        NeedScroller = l < end;
    }
    if (!NeedScroller) {
        FirstTab = f;
        return;
    }
    // NeedScroller is already true here, so IsTabShown really measures; ScrollOffset follows
    // FirstTab, so each step tests that tab at the start of the strip.
    FirstTab = std::max(old, 0);
    while (ValidIndex(FirstTab) && !IsTabShown(FirstTab))
        ++FirstTab;
    if (!ValidIndex(FirstTab)) {
        FirstTab = std::min(old, Count()) - 1;
        while (FirstTab >= 0 && !IsTabShown(FirstTab))
            --FirstTab;
    }
    if (FirstTab < 0)
        FirstTab = f;
}

bool TTabLayout::ScrollTabs(bool forward)
{
    const int old = FirstTab;
    if (forward) {
        // Scrolling ends when the last visible tab is in view. Hidden tabs are stepped over, and
        // FirstTab is restored when no later tab can stand first.
        if (FirstTab >= Count() - 1 || IsTabShown(LastVisible()))
            return false;
        do
            ++FirstTab;
        while (FirstTab < Count() && !IsTabShown(FirstTab));
        if (FirstTab >= Count()) {
            FirstTab = old;
            return false;
        }
        return true;
    }
    if (FirstTab < 1 || IsTabShown(FirstVisible()))
        return false;
    do
        --FirstTab;
    while (FirstTab >= 0 && !IsTabShown(FirstTab));
    if (FirstTab < 0) {
        FirstTab = old;
        return false;
    }
    return true;
}

bool TTabLayout::KeepInView(int index)
{
    if (!ValidIndex(index))
        return false;
    const int old = FirstTab;
    if (!NeedScroller) {
        BringRowForward(index);
        return false;
    }
    if (index >= FirstTab) {
        // Stops as soon as the tab is wholly in view, at the latest when it stands first itself.
        while (FirstTab < index && !IsTabShown(index))
            ++FirstTab;
    } else {
        FirstTab = index;
    }
    return FirstTab != old;
}

// Tabs overlap, so the current tab is tried first and wins over its neighbours; the others follow
// from FirstTab on, wrapping at the end. Tabs not wholly in view are never hit.
int TTabLayout::TabAtPos(TPoint p, const std::function<bool(int, TPoint)> &inRegion) const
{
    if (Count() == 0 || !ValidIndex(FirstTab))
        return -1;
    auto hit = [&](int i) { return IsTabShown(i) && TabRect(i).Contains(p) && inRegion(i, p); };
    if (ValidIndex(TabIndex) && hit(TabIndex))
        return TabIndex;
    int i = FirstTab;
    do {
        if (i != TabIndex && hit(i))
            return i;
        i = i + 1 < Count() ? i + 1 : 0;
    } while (i != FirstTab);
    return -1;
}

bool TTabLayout::KeyGoesForward(TTabKey key) const
{
    const bool leftUp = key == tkLeft || key == tkUp;
    // Left tabs read upward, so Left and Up run with the index there.
    if (S.TabOrientation == toLeft)
        return Reverse() ? !leftUp : leftUp;
    return Reverse() ? leftUp : !leftUp;
}

bool TTabLayout::HomeStartsAtLast() const { return S.TabOrientation == toLeft ? !Reverse() : Reverse(); }

// Counts the edges crossed by a ray to the right; an odd count means inside. The test on Y takes
// in only one end of an edge, so a corner shared by two edges is not counted twice along a side.
// An empty polygon contains nothing.
bool PointInPolygon(const std::vector<TPoint> &polygon, TPoint p)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint a = polygon[i], b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y)) {
            // Compares products instead of dividing, so nothing is rounded, and the sign of b.Y -
            // a.Y turns the comparison. For a (10,0), b (0,10) and p (3,5), -70 < -50 holds: the
            // edge passes at x = 5, to the right of p.
            const long long lhs = static_cast<long long>(p.X - a.X) * (b.Y - a.Y);
            const long long rhs = static_cast<long long>(b.X - a.X) * (p.Y - a.Y);
            if ((b.Y - a.Y > 0) ? lhs < rhs : lhs > rhs)
                inside = !inside;
        }
    }
    return inside;
}

} // namespace corvale
