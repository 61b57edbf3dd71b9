/*
 * Splits Tab-separated item text into cells and works out the stops that line the columns up.
 * Stops come either from measured cell text or from header section widths, in tab units, and are
 * scaled separately to dialog units or pixels. Stop arithmetic runs in long long and passes
 * through Saturate before it is stored. Nothing is kept between calls, and a bad cell coordinate
 * throws EListError, the row being checked apart from the column.
 */
#include "controls/logic/ListBoxTabs.h"

#include <algorithm>
#include <climits>

namespace corvale {

namespace {
int Saturate(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// The offset of the first character of cell col, or npos when the item has
// fewer than col Tabs.
std::size_t CellStart(const std::string &item, int col)
{
    std::size_t at = 0;
    // Each pass moves just past the next Tab: for "a\tb\tc" and col 2 the offset goes 0, 2, 4.
    // After a trailing Tab it equals the item's length, which is a valid empty cell.
    for (int c = 0; c < col; ++c) {
        at = item.find('\t', at);
        if (at == std::string::npos)
            return at;
        ++at;
    }
    return at;
}
} // namespace

std::vector<int> DialogTabStops(const TFcIntegerList &stops)
{
    std::vector<int> out;
    const int n = std::min(stops.Count(), MaxTabStops);
    // The product is formed in long long, because a large stop times 4 would overflow int before
    // Saturate saw it.
    for (int k = 0; k < n; ++k)
        out.push_back(Saturate(static_cast<long long>(stops.Items(k)) * 4));
    return out;
}

std::vector<int> PixelTabStops(const TFcIntegerList &stops, int tabUnit)
{
    std::vector<int> out;
    const int n = std::min(stops.Count(), MaxTabStops);
    for (int k = 0; k < n; ++k)
        out.push_back(Saturate(static_cast<long long>(stops.Items(k)) * tabUnit));
    return out;
}

std::vector<std::int32_t> ComputeTabStops(const IListItems &items, const TListGroups &groups,
                                          const TCellMeasure &measure, int tabUnit, int firstColumnExtra)
{
    const int unit = SafeTabUnit(tabUnit);
    std::vector<std::string> lines;
    std::size_t columns = 0;
    // Copies are kept because the column loop cuts leading cells off them. The most Tabs in one
    // item decides the number of stops, so items without Tabs give none.
    for (int i = 0; i < items.ItemCount(); ++i) {
        lines.push_back(items.ItemText(i));
        columns = std::max<std::size_t>(columns, std::count(lines.back().begin(), lines.back().end(), '\t'));
    }
    std::vector<std::int32_t> stops;
    long long previous = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        int widest = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string &line = lines[i];
            const std::size_t tab = line.find('\t');
            std::string cell = line.substr(0, tab);
            line = tab == std::string::npos ? line : line.substr(tab + 1);
            // The items are asked, not the shortened line, whose prefix is cut off together with
            // its first cell.
            const bool group = groups.IsGroupItem(items, static_cast<int>(i));
            if (group && c == 0)
                cell = groups.StripPrefix(cell);
            int w = measure(cell, group);
            if (!group && c == 0)
                w += firstColumnExtra;
            widest = std::max(widest, w);
        }
        // With a unit of 6, widest cells of 50 and 30 pixels give 50 / 6 + 0 + 4 = 12, then 30 / 6
        // + 12 + 4 = 21.
        previous = Saturate(widest / unit + previous + 4);
        stops.push_back(static_cast<std::int32_t>(previous));
    }
    return stops;
}

std::vector<std::int32_t> HeaderTabStops(const std::vector<int> &sectionWidths, const TFcIntegerList &stops,
                                         int tabUnit, int listWidth)
{
    const int unit = SafeTabUnit(tabUnit);
    std::vector<std::int32_t> out(stops.Values());
    // Stops without a matching section keep their old values; with no sections last is -1 and the
    // loop does not run.
    const int last = std::min(static_cast<int>(sectionWidths.size()) - 1, stops.Count() - 1);
    long long sum = 0;
    for (int i = 0; i <= last; ++i) {
        sum += sectionWidths[static_cast<std::size_t>(i)];
        if (out[static_cast<std::size_t>(i)] >= 0) {
            out[static_cast<std::size_t>(i)] = Saturate(sum / unit + 1);
        } else {
            // A right-aligned column is measured to the end of the next section. Widths 60 and 90
            // with a unit of 6 make the first stop 60 / 6 + 1 = 11, or 1 - 150 / 6 = -24 when it
            // was negative.
            const long long right = i + 1 < static_cast<int>(sectionWidths.size())
                                        ? sum + sectionWidths[static_cast<std::size_t>(i + 1)]
                                        : listWidth;
            out[static_cast<std::size_t>(i)] = Saturate(1 - right / unit);
        }
    }
    return out;
}

void CheckCellRow(int row, int count)
{
    if (row < 0 || row >= count)
        throw EListError("Row parameter out of range");
}

std::string ReadCell(const std::string &item, int col)
{
    // A negative col must be caught here: CellStart would make no pass and return 0, the first
    // cell.
    const std::size_t start = col < 0 ? std::string::npos : CellStart(item, col);
    if (start == std::string::npos)
        throw EListError("Column parameter out of range");
    const std::size_t end = item.find('\t', start);
    return item.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string WriteCell(const std::string &item, int col, const std::string &value)
{
    const std::size_t start = col < 0 ? std::string::npos : CellStart(item, col);
    if (start == std::string::npos)
        throw EListError("Column parameter out of range");
    const std::size_t end = item.find('\t', start);
    // The tail begins at the Tab itself, so later cells keep their separators: "X" in col 1 of
    // "a\tb\tc" gives "a\tX\tc".
    return item.substr(0, start) + value + (end == std::string::npos ? std::string() : item.substr(end));
}

} // namespace corvale
