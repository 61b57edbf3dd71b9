/*
 * Computes the rectangles and positions that panels, group boxes, dock grabbers and spacers are
 * drawn and hit-tested with, and remembers which children were disabled. Apart from that memory
 * the functions are stateless: they take rectangles by value or const reference and return new
 * ones. The docking functions all ask DockGrabberAtLeft whether grabbers are columns or rows, so
 * layout, drawing and hit testing agree. DockZones yields the rectangles that DockHitTest
 * searches, and both need the same panelAlign.
 */
#include "controls/logic/PanelLogic.h"

#include <algorithm>

namespace corvale {

TRect AdjustRectForBorders(TRect r, const TPanelBorders &b, bool withBorderWidth)
{
    // The BorderWidth band comes off all four sides, while the two bevels below are taken only
    // from the sides in b.Sides.
    if (withBorderWidth)
        r = InflateRect(r, -b.BorderWidth, -b.BorderWidth);
    r = ShrinkSides(r, b.Sides, BorderStyleClearance(b.Outer, b.BevelWidth));
    r = ShrinkSides(r, b.Sides, BorderStyleClearance(b.Inner, b.BevelWidth));
    return r;
}

TRect KeepAlignedEdge(TAlign align, const TRect &current, TRect requested)
{
    // Growing a bottom-aligned panel from 100 to 120 moves the requested rectangle up by 20, which
    // holds the bottom edge when the requested Top is the current one.
    if (align == alBottom && requested.Height() != current.Height())
        requested = OffsetRect(requested, 0, -(requested.Height() - current.Height()));
    else if (align == alRight && requested.Width() != current.Width())
        requested = OffsetRect(requested, -(requested.Width() - current.Width()), 0);
    return requested;
}

TResizeRepaint ResizeRepaint(TSize oldSize, TSize newSize, const TPanelBorders &b, bool fullRepaint,
                             bool hasCaption)
{
    TResizeRepaint result;
    if (fullRepaint || hasCaption) {
        result.Whole = true;
        return result;
    }
    TRect o = Rect(0, 0, oldSize.cx, oldSize.cy);
    TRect i = AdjustRectForBorders(o, b, true);
    // Strips are in the old size's coordinates and start one pixel inside the inner edge: with a
    // width of 100 and an inner right edge at 98, the strip spans 97 to 100.
    if (newSize.cx != oldSize.cx)
        result.Strips.push_back(Rect(i.Right - 1, 0, o.Right, o.Bottom));
    if (newSize.cy != oldSize.cy)
        result.Strips.push_back(Rect(0, i.Bottom - 1, o.Right, o.Bottom));
    return result;
}

bool TChildEnabledStates::ShouldEnable(const void *child) const
{
    // The first entry for a child decides, and Record appends without looking for an earlier one,
    // so Clear belongs before a new round of recording. A child that was not recorded is enabled.
    for (const auto &[state, object] : FStates)
        if (object == child)
            return state == "1";
    return true;
}

void TChildEnabledStates::Forget(const void *child)
{
    // Children are compared by address and not dereferenced. A destroyed child should be
    // forgotten, since a later object could get the same address and inherit its state.
    std::erase_if(FStates, [child](const auto &entry) { return entry.second == child; });
}

namespace {

std::vector<int> GridPositions(int start, int extent, int size)
{
    std::vector<int> out;
    if (size <= 0 || extent <= 0)
        return out;
    int n = extent / size;
    // Each line falls on the last pixel of its cell: start 0, extent 25 and size 10 give 9 and 19,
    // and the incomplete cell gets none.
    for (int i = 1; i <= n; ++i)
        out.push_back(start - 1 + i * size);
    return out;
}

} // namespace

std::vector<int> GridColumns(const TRect &r, int xSize) { return GridPositions(r.Left, r.Width(), xSize); }
std::vector<int> GridRows(const TRect &r, int ySize) { return GridPositions(r.Top, r.Height(), ySize); }

TRect GroupBoxClientRect(TRect r, TFcGroupBoxStyle style, int h, int borderWidth)
{
    if (style == gsCustom) {
        r.Top += h;
        return InflateRect(r, -2, -2);
    }
    // With h = 16, half is 7: a borderWidth of 2 lowers the top by 14, while a borderWidth of 8
    // lowers it by only 7.
    int half = h / 2 - 1;
    r.Top += half >= borderWidth ? h - borderWidth : half;
    int inset = style == gsStandard ? 2 : 1;
    return InflateRect(r, -inset, -inset);
}

TRect GroupBoxCaptionRect(TSize caption, TFcGroupBoxStyle style, int width, bool rightToLeft)
{
    int x = style == gsTopLine ? 0 : 8;
    TRect r = Bounds(x, 0, caption.cx, caption.cy);
    // Mirrors the offset from the right edge: width 200, a caption of 50 and x = 8 put the left at
    // 142, so it ends 8 pixels before the edge.
    if (rightToLeft)
        r = Bounds(width - x - caption.cx, 0, caption.cx, caption.cy);
    return r;
}

TRect DockClientRect(TRect r, TAlign panelAlign)
{
    if (DockGrabberAtLeft(panelAlign))
        r.Left += DockGrabberSize;
    else
        r.Top += DockGrabberSize;
    return r;
}

TRect DockGrabberRect(const TRect &r, TAlign panelAlign)
{
    if (DockGrabberAtLeft(panelAlign))
        return Rect(r.Left, r.Top, r.Left + DockGrabberSize, r.Bottom);
    return Rect(r.Left, r.Top, r.Right, r.Top + DockGrabberSize);
}

TRect DockCloseRect(const TRect &r, TAlign panelAlign)
{
    // The box must stay inside the DockGrabberSize strip, because DockHitTest looks for the close
    // glyph only once the strip itself is hit.
    if (DockGrabberAtLeft(panelAlign))
        return Rect(r.Left + 1, r.Top + 1, r.Left + 12, r.Top + 12);
    return Rect(r.Right - 15, r.Top + 1, r.Right - 2, r.Top + 12);
}

TPoint DockCaptionOrigin(const TRect &r, TAlign panelAlign)
{
    if (DockGrabberAtLeft(panelAlign))
        return {r.Left + 12, r.Bottom - 3};
    return {r.Left + 2, r.Top};
}

std::vector<TRect> DockZones(const TRect &area, TAlign panelAlign, int count)
{
    std::vector<TRect> zones;
    if (count <= 0)
        return zones;
    const bool across = DockGrabberAtLeft(panelAlign);
    const int length = across ? area.Width() : area.Height();
    const int share = length / count;
    for (int i = 0; i < count; ++i) {
        // The last zone ends at the full length: 100 pixels for 3 clients give 0..33, 33..66 and
        // 66..100.
        const int from = i * share, to = i + 1 == count ? length : from + share;
        zones.push_back(across ? Rect(area.Left + from, area.Top, area.Left + to, area.Bottom)
                               : Rect(area.Left, area.Top + from, area.Right, area.Top + to));
    }
    return zones;
}

TDockHit DockHitTest(const std::vector<TRect> &zones, TAlign panelAlign, TPoint p)
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (DockGrabberRect(zones[i], panelAlign).Contains(p))
            return {static_cast<int>(i), DockCloseRect(zones[i], panelAlign).Contains(p)};
    return {};
}

std::vector<TGrooveLine> SpacerGroove(const TRect &c)
{
    // A square counts as upright. Width 10 puts the dark line at 4 and the highlight at 5, either
    // side of the middle.
    if (c.Width() <= c.Height()) {
        int x = c.Left + c.Width() / 2 - 1;
        return {{{x, c.Top + 1}, {x, c.Bottom}, false}, {{x + 1, c.Top + 1}, {x + 1, c.Bottom}, true}};
    }
    int y = c.Top + c.Height() / 2 - 1;
    return {{{c.Left + 1, y}, {c.Right, y}, false}, {{c.Left + 1, y + 1}, {c.Right, y + 1}, true}};
}

} // namespace corvale
