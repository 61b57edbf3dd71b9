/*
 * Places a tool bar's controls in lines, derives the bar's own size from the result and maps dock
 * edge and text options to fixed settings. LayoutToolbar runs first, because ToolbarAutoSize reads
 * the line count, the widest wrapped line and the wrapped flag it produces. The functions keep no
 * state and change nothing they are given; applying the results is up to the caller.
 */
#include "controls/logic/ToolbarLayout.h"

#include <algorithm>
#include <cstring>

namespace corvale {

TToolbarLayout LayoutToolbar(const TToolbarLayoutInput &in, const std::vector<TToolbarItem> &items)
{
    TToolbarLayout out;
    out.Positions.resize(items.size());
    const bool vertical = in.Orientation == orVertical;
    const int extent = vertical ? in.Height : in.Width;
    int pos = in.Margin;
    bool first = true;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TToolbarItem &item = items[i];
        // A skipped control keeps its default entry in Positions, so indexes still match items.
        if (!item.Visible && !in.Designing)
            continue;
        const int length = vertical ? item.Height : item.Width;
        // The first control laid out never wraps, so no line is ever empty.
        if (in.WrapControls && !first && extent - in.Margin < pos + length) {
            // Widest takes in a line only when that line wraps, and ToolbarAutoSize reads it only
            // if Wrapped is set. With width 100, margin 2 and 40 wide controls, the third would
            // end at 122, past 98, so it wraps and Widest becomes 82.
            out.Widest = std::max(out.Widest, pos);
            pos = in.Margin;
            ++out.Lines;
            out.Wrapped = true;
        }
        first = false;
        // The middle of the current line: with rows of 30, the second line gives 30 + 15 = 45, and
        // each control is centred on it.
        const int across = (out.Lines - 1) * in.RowHeight + in.RowHeight / 2;
        TPoint p;
        if (vertical) {
            p.X = across + in.Margin - item.Width / 2;
            p.Y = pos;
        } else {
            // Right-to-left mirrors the position: in a 200 wide bar a 25 wide control at 2 lands
            // at 173.
            p.X = in.RightToLeft ? in.Width - item.Width - pos : pos;
            p.Y = across + in.TopMargin - item.Height / 2;
        }
        out.Positions[i] = p;
        pos += length;
    }
    return out;
}

std::optional<TSize> ToolbarAutoSize(const TToolbarLayoutInput &in, const TToolbarLayout &layout,
                                     TBarEdge edge)
{
    const bool alongEdge = in.Orientation == orHorizontal
                               ? (edge == TBarEdge::Top || edge == TBarEdge::Bottom)
                               : (edge == TBarEdge::Left || edge == TBarEdge::Right);
    const bool acrossEdge = in.Orientation == orHorizontal
                                ? (edge == TBarEdge::Left || edge == TBarEdge::Right)
                                : (edge == TBarEdge::Top || edge == TBarEdge::Bottom);
    // Starting from the present size means that only one dimension changes.
    TSize s{in.Width, in.Height};
    if (in.Orientation == orHorizontal) {
        if (alongEdge)
            s.cy = layout.Lines * in.RowHeight + 2 * in.TopMargin;
        else if (acrossEdge && layout.Wrapped)
            s.cx = in.Margin + layout.Widest;
        else
            return std::nullopt;
    } else {
        if (alongEdge)
            s.cx = layout.Lines * in.RowHeight + 2 + in.TopMargin;
        else if (acrossEdge && layout.Wrapped)
            s.cy = in.Margin + layout.Widest;
        else
            return std::nullopt;
    }
    return s;
}

TToolbarAutoStyle ToolbarAutoStyle(TBarEdge edge, bool showDivider)
{
    TToolbarAutoStyle s;
    s.Groove = showDivider;
    switch (edge) {
    case TBarEdge::Bottom:
        s.Sides = 8;
        break;
    case TBarEdge::Left:
        s.Sides = 1;
        break;
    case TBarEdge::Right:
        s.Sides = 4;
        break;
    // Top and every edge not named above share this value.
    default:
        s.Sides = 2;
        break;
    }
    return s;
}

std::optional<TToolbarTextPreset> ToolbarTextPreset(TFcToolbarTextOptions options)
{
    switch (options) {
    case ttoNoTextLabels:
        return TToolbarTextPreset{blGlyphLeft, 25, 25, false};
    case ttoShowTextLabels:
        return TToolbarTextPreset{blGlyphTop, 60, 40, true};
    case ttoSelectiveTextOnRight:
        return TToolbarTextPreset{blGlyphLeft, 60, 25, true};
    case ttoCustom:
        break;
    }
    // Custom options have no preset, and the empty result tells the caller so.
    return std::nullopt;
}

bool ToolbarMayAutoResize(const char *parentClassName)
{
    if (parentClassName == nullptr)
        return true;
    // The comparison is exact and case-sensitive, so a parent class with any other name, even a
    // derived one, allows resizing.
    return std::strcmp(parentClassName, "TPageScroller") != 0 &&
           std::strcmp(parentClassName, "TToolbar") != 0;
}

} // namespace corvale
