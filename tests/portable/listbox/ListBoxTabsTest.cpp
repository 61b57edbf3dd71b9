// Tab stops of the tabbed list box: computed from cell widths, passed to the
// window in dialog units, read from header sections; and single cells.
#include "controls/logic/ListBoxTabs.h"

#include "ListItems.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

// Ten pixels a character; a heading's font is twice as wide.
int Measure(const std::string &cell, bool group) { return static_cast<int>(cell.size()) * (group ? 20 : 10); }

} // namespace

TEST(ComputeTabStops, FromTheWidestCellOfEachColumn)
{
    struct Case {
        const char *name;
        Items items;
        int unit, extra;
        std::vector<std::int32_t> stops;
    };
    // Each stop is the widest cell div the unit, plus 4, added to the stop before; the last cell
    // of a row gets none. Three columns: 20 div 10 + 4 = 6, then 6 + 40 div 10 + 4 = 14. The
    // heading measures "Head" at 20 a character: 80 div 10 + 4 = 12. The glyph: (20 + 13) div 10 +
    // 4 = 7. A unit of 0 counts as 1: 20 + 4 = 24.
    const Case cases[] = {
        // Two items of two cells, unit 6: the wider first cell (50 px) div 6, plus 4.
        {"two columns", {"abc\tx", "abcde\ty"}, 6, 0, {12}},
        {"no tabs, no stops", {"abc", "d"}, 6, 0, {}},
        {"three columns add up", {"ab\tcdef\tz", "a\tb"}, 10, 0, {6, 14}},
        {"a heading is measured without its prefix, in its font", {"//Head\tx", "a\tb"}, 10, 0, {12}},
        {"the glyph widens ordinary first cells", {"ab\tx"}, 10, 13, {7}},
        {"a unit of 0 does not divide by zero", {"ab\tx"}, 0, 0, {24}},
        {"ragged rows", {"a", "abcdefghij\tb\tc"}, 10, 0, {14, 19}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeTabStops(c.items, TListGroups(), Measure, c.unit, c.extra), c.stops);
    }
}

TEST(TabStops, DialogAndPixelUnitsSaturate)
{
    TFcTabStopList stops;
    stops.Add(10);
    stops.Add(-3);
    stops.Add(INT_MAX);
    // Dialog units are the stops times 4, pixels the stops times the unit. The sign survives, and
    // a product too large for an int stays at INT_MAX instead of wrapping.
    EXPECT_EQ(DialogTabStops(stops), (std::vector<int>{40, -12, INT_MAX}));
    EXPECT_EQ(PixelTabStops(stops, 6), (std::vector<int>{60, -18, INT_MAX}));
    TFcTabStopList many;
    for (int i = 1; i <= 1005; ++i)
        many.Add(i);
    // The list is cut at 1000 stops; the last five of the 1005 are dropped.
    EXPECT_EQ(DialogTabStops(many).size(), 1000u);
}

TEST(TabStops, FromHeaderSections)
{
    TFcTabStopList stops;
    // Builds the stops 1, -1, 3.
    for (int v : {1, -1, 1})
        stops.Add(v == -1 ? -1 : stops.Count() + 1);
    // Sections 60, 40 and 30 pixels wide, unit 10, list 200 wide.
    EXPECT_EQ(HeaderTabStops({60, 40, 30}, stops, 10, 200), (std::vector<std::int32_t>{7, 1 - 13, 14}));
    // A positive stop lies one unit past the right edge of its own section: 60 div 10 + 1 = 7. A
    // negative one counts to the right edge of the section after it, 60 + 40 + 30 = 130, and gives
    // 1 - 13 = -12. Here no section follows, so the list's width of 200 takes its place.
    TFcTabStopList right;
    right.Add(-1);
    EXPECT_EQ(HeaderTabStops({60}, right, 10, 200), (std::vector<std::int32_t>{1 - 20}));
}

TEST(TabCells, ReadAndWrite)
{
    const std::string item = "x\ty\tz";
    EXPECT_EQ(ReadCell(item, 0), "x");
    EXPECT_EQ(ReadCell(item, 1), "y");
    EXPECT_EQ(ReadCell(item, 2), "z");
    EXPECT_EQ(ReadCell("a\t\tb", 1), "");
    // The two columns just outside the valid range of 0 to 2.
    for (int col : {3, -1}) {
        try {
            ReadCell(item, col);
            // Reached only when ReadCell did not throw. The try block is there because
            // EXPECT_THROW checks the type of the exception but not its message.
            ADD_FAILURE() << col;
        } catch (const EListError &e) {
            EXPECT_STREQ(e.what(), "Column parameter out of range");
        }
        EXPECT_THROW(WriteCell(item, col, "q"), EListError);
    }
    EXPECT_EQ(WriteCell(item, 1, "why"), "x\twhy\tz");
    // Emptying the last cell keeps the tab before it, so the item still has three cells.
    EXPECT_EQ(WriteCell(item, 2, ""), "x\ty\t");
    EXPECT_EQ(WriteCell("solo", 0, "duo"), "duo");
    EXPECT_NO_THROW(CheckCellRow(0, 1));
    // With one row only index 0 is valid, so these are its neighbours on both sides.
    for (int row : {-1, 1}) {
        try {
            CheckCellRow(row, 1);
            ADD_FAILURE() << row;
        } catch (const EListError &e) {
            EXPECT_STREQ(e.what(), "Row parameter out of range");
        }
    }
}
