// The report list view's rules: the sort arrow's box and triangle, where each
// header display mode puts the caption and the arrow, the header item
// format bits, the comparison of cell texts and the column-click cycle, the
// widening of the last column, the wheel distance and the context menu's choice.
#include "controls/logic/ListViewLogic.h"

#include <gtest/gtest.h>

#include <climits>

using namespace corvale;

namespace corvale {
// GoogleTest finds this operator through the argument's namespace, so it has to be in corvale.
// Without it a failed comparison would print raw bytes, and the traces below that stream a
// rectangle would not compile.
static std::ostream &operator<<(std::ostream &os, const TRect &r)
{
    return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
static std::ostream &operator<<(std::ostream &os, const TPoint &p) { return os << "(" << p.X << "," << p.Y << ")"; }
} // namespace corvale

TEST(SortArrow, BoxFromTextRectangle)
{
    struct Case {
        TRect text, box;
    };
    // The box starts at the text's left edge, is one pixel wider than high and grows with the
    // text's height: 13 gives 8 x 7, 15 gives 9 x 8 and 18 gives 11 x 10.
    const Case cases[] = {
        // A 17-pixel classic header: text rectangle 2..15 gives 8 x 7 at y 4..11.
        {{6, 2, 94, 15}, {6, 4, 14, 11}},
        // Measured caption extent 15 high from y 2.
        {{41, 2, 71, 17}, {41, 4, 50, 12}},
        // A taller header.
        {{0, 2, 50, 20}, {0, 5, 11, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text);
        EXPECT_EQ(SortArrowRect(c.text), c.box);
    }
}

TEST(SortArrow, TriangleUpForAscendingDownForDescending)
{
    const TRect box{0, 4, 8, 11};
    // The first point is the tip, at the middle of the box (x 4); the other two are the ends of
    // the base, as wide as the box. Up and down use the same two rows, 6 and 10, swapped, so the
    // mark keeps its place when the order turns.
    const auto up = SortArrowTriangle(box, false);
    EXPECT_EQ(up[0], (TPoint{4, 6}));
    EXPECT_EQ(up[1], (TPoint{0, 10}));
    EXPECT_EQ(up[2], (TPoint{8, 10}));
    const auto down = SortArrowTriangle(box, true);
    EXPECT_EQ(down[0], (TPoint{4, 10}));
    EXPECT_EQ(down[1], (TPoint{0, 6}));
    EXPECT_EQ(down[2], (TPoint{8, 6}));
}

TEST(SortArrow, FitsOnlyColumnsWiderThanTwiceTheBox)
{
    // The box is 8 wide, so a column of exactly 16 is still too narrow and 17 is the first that
    // fits.
    const TRect box{0, 4, 8, 11};
    EXPECT_FALSE(SortArrowFits(16, box));
    EXPECT_TRUE(SortArrowFits(17, box));
}

TEST(HeaderItemLayout, EachDisplayMode)
{
    // A 100-pixel item of a 17-pixel header: rectangle (2,2,98,15) inside the
    // edges, text rectangle 4 pixels further in; the caption measures 30 x 15.
    const TRect t{6, 2, 94, 15};
    // width is the column's width and goes in apart from the text rectangle, which is the same in
    // each case; that is how the narrow cases come about. An empty box means that the case does
    // not check it.
    struct Case {
        const char *name;
        TFcLVHeaderSortDisplayMode mode;
        TLVColumnAlign align;
        bool sortColumn;
        int width;
        TRect text;
        bool arrow;
        TRect box;
    };
    // Gaps are 5 pixels. Left: the box ends at 14, so the text starts at 19. Right of text: 6 + 30
    // + 5 = 41, with a 9 x 8 box from the caption's height of 15; a right caption ends at 75,
    // leaving 5 + 9 + 5 before 94; a centred one keeps its middle at 50. Right align: the box
    // starts at 94 - 5 - 8 = 81 and the text ends at 76. The text is still shifted at width 16,
    // where the arrow is already gone.
    const Case cases[] = {
        {"none", hsdmNone, lcaLeft, true, 100, t, false, {}},
        {"left", hsdmLeftAlign, lcaLeft, true, 100, {19, 2, 94, 15}, true, {6, 4, 14, 11}},
        {"left, other column", hsdmLeftAlign, lcaLeft, false, 100, t, false, {}},
        {"left, 16 wide: shifted, no arrow", hsdmLeftAlign, lcaLeft, true, 16, {19, 2, 94, 15}, false, {6, 4, 14, 11}},
        {"left, 15 wide: neither", hsdmLeftAlign, lcaLeft, true, 15, t, false, {}},
        {"right of text, left caption", hsdmRightOfText, lcaLeft, true, 100, t, true, {41, 4, 50, 12}},
        {"right of text, right caption", hsdmRightOfText, lcaRight, true, 100, {6, 2, 75, 17}, true, {80, 4, 89, 12}},
        {"right of text, centred caption", hsdmRightOfText, lcaCenter, true, 100, {20, 2, 80, 17}, true, {80, 4, 89, 12}},
        {"right of text, right caption, other column", hsdmRightOfText, lcaRight, false, 100, t, false, {}},
        {"right align", hsdmRightAlign, lcaLeft, true, 100, {6, 2, 76, 15}, true, {81, 4, 89, 11}},
        {"right align, other column", hsdmRightAlign, lcaLeft, false, 100, t, false, {81, 4, 89, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        THeaderItemInput in;
        in.Mode = c.mode;
        in.TextRect = t;
        in.Align = c.align;
        in.SortColumn = c.sortColumn;
        in.ColumnWidth = c.width;
        in.CaptionExtent = {30, 15};
        const THeaderItemLayout out = LayoutHeaderItem(in);
        EXPECT_EQ(out.Text, c.text);
        EXPECT_EQ(out.Arrow, c.arrow);
        // Some layouts set a box without showing an arrow, such as the left mode at width 16, so
        // the check depends on the table's box and not on Arrow.
        if (c.box != TRect{}) {
            EXPECT_EQ(out.ArrowBox, c.box);
        }
        // ImageWidth was left at its default, which must mean no image.
        EXPECT_FALSE(out.Image);
    }
}

TEST(HeaderItemLayout, ImageBeforeCaptionAndArrowAfterWhatShows)
{
    THeaderItemInput in;
    in.Mode = hsdmRightOfText;
    in.TextRect = {6, 2, 94, 15};
    in.SortColumn = true;
    in.ColumnWidth = 100;
    in.ImageWidth = 16;
    in.CaptionExtent = {30, 15};
    THeaderItemLayout out = LayoutHeaderItem(in);
    EXPECT_TRUE(out.Image);
    EXPECT_EQ(out.ImageAt, (TPoint{6, 2}));
    // The image starts at 6 and is 16 wide, and 4 pixels separate it from the caption: 6 + 16 + 4
    // = 26. The arrow then counts from the caption's new start.
    EXPECT_EQ(out.Text.Left, 26);
    EXPECT_EQ(out.ArrowBox.Left, 26 + 30 + 5);

    // A caption wider than its room ends in an ellipsis at the right edge.
    in.ImageWidth = -1;
    // The caption now runs far past the right edge, so the arrow is placed from 94 and not from
    // the measured width.
    in.CaptionExtent = {200, 15};
    out = LayoutHeaderItem(in);
    EXPECT_EQ(out.ArrowBox.Left, 94 + 5);
}

TEST(HeaderItemFormat, KeepsJustificationAndChoosesOwnerDrawing)
{
    struct Case {
        int old;
        TFcLVHeaderSortDisplayMode mode;
        bool image;
        int expected;
    };
    // The low bits 1 and 2 of the old value survive and the rest is built anew. Mode hsdmNone sets
    // 0x4000, and 0x0800 when there is an image: 2 becomes 0x4802. Each other mode sets 0x8000
    // alone, dropping 0x4000 and the image bit even when image is true.
    const Case cases[] = {
        {0x0001 | 0x8000, hsdmNone, false, 0x4001},
        {0x0002 | 0x0400 | 0x0200, hsdmNone, true, 0x4802}, // the header's own sort flags go
        {0x4000 | 0x0800, hsdmRightOfText, true, 0x8000},
        {0x4001, hsdmLeftAlign, false, 0x8001},
        {0x4002, hsdmRightAlign, false, 0x8002},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.old << " mode " << c.mode);
        EXPECT_EQ(HeaderItemFormat(c.old, c.mode, c.image), c.expected);
    }
}

TEST(ComCtlVersionRules, OwnerDrawnHeaderAndFormatRefresh)
{
    // The limit lies between two neighbouring values: 0x00040045 falls back to hsdmNone, whatever
    // mode was asked for, and 0x00040046 keeps the mode.
    EXPECT_EQ(SortDisplayModeFor(hsdmRightAlign, 0x00040045u), hsdmNone);
    EXPECT_EQ(SortDisplayModeFor(hsdmRightAlign, 0x00040046u), hsdmRightAlign);
    EXPECT_EQ(SortDisplayModeFor(hsdmLeftAlign, 0x00050051u), hsdmLeftAlign);
    EXPECT_FALSE(SortMarkRefreshesFormats(0x00050051u));
    EXPECT_TRUE(SortMarkRefreshesFormats(0x00060000u));
}

TEST(CompareItemTexts, CaseFoldedWithEmptyTextsLast)
{
    struct Case {
        const char *a, *b;
        int sign;
    };
    // An empty text sorts after any other from either side, and two empty ones are equal, so the
    // order stays consistent for a sort. Folding goes to upper case: '_' lies between 'A' and 'a'
    // in ASCII, so folding to lower case would turn that result round.
    const Case cases[] = {
        {"abc", "ABD", -1}, {"b", "A", 1},     {"Same", "sAME", 0}, {"ab", "abc", -1},
        {"", "a", 1},       {"a", "", -1},     {"", "", 0},
        {"_", "a", 1},      // '_' sorts after the folded 'A'
        {"\xE9", "z", 1},   // bytes beyond ASCII by value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        const int r = CompareItemTexts(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because only its sign is promised.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(CompareItemTexts, ColumnTextIsCaptionOrSubItem)
{
    // Column 0 is the caption and column n is sub item n - 1. A column past the last sub item or
    // below 0 gives an empty text instead of reading out of range.
    const std::vector<std::string> sub{"one", "two"};
    EXPECT_EQ(ItemColumnText("cap", sub, 0), "cap");
    EXPECT_EQ(ItemColumnText("cap", sub, 1), "one");
    EXPECT_EQ(ItemColumnText("cap", sub, 2), "two");
    EXPECT_EQ(ItemColumnText("cap", sub, 3), "");
    EXPECT_EQ(ItemColumnText("cap", sub, -1), "");
}

TEST(AlphaSortCycle, AscendingDescendingAscending)
{
    TAlphaSortCycle cycle;
    struct Step {
        int click;
        bool descending;
        int last;
    };
    // A second click on the remembered column sorts descending and forgets the column (-1), which
    // is why the third click is ascending again. Clicking column 1 in between replaces the memory,
    // so the return to column 2 starts ascending too.
    const Step steps[] = {{2, false, 2}, {2, true, -1}, {2, false, 2}, {1, false, 1}, {2, false, 2}};
    for (const Step &s : steps) {
        const auto step = cycle.Click(s.click);
        EXPECT_EQ(step.Column, s.click);
        EXPECT_EQ(step.Descending, s.descending);
        EXPECT_EQ(cycle.LastColumn(), s.last);
    }
}

TEST(StretchLastColumn, FillsTheClientWidth)
{
    struct Case {
        const char *name;
        std::vector<int> widths;
        int client;
        bool reserve;
        std::optional<int> expected;
    };
    // The last column gets the client width less the other columns; its own old width does not
    // count: 300 - 100 = 200, or 183 with the 17 of the scroll bar reserved. With nothing left
    // over there is no new width (nullopt). A remainder of 3 is raised to 5.
    const Case cases[] = {
        {"empty list leaves room for the scroll bar", {100, 50}, 300, true, 183},
        {"with items the whole width", {100, 50}, 300, false, 200},
        {"others fill the width already", {100, 250}, 100, false, std::nullopt},
        {"exactly full", {100, 50}, 100, false, std::nullopt},
        {"never narrower than 5", {100, 50}, 103, false, 5},
        {"one column", {40}, 300, false, 300},
        {"no columns", {}, 300, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StretchedLastColumnWidth(c.widths, c.client, 17, c.reserve), c.expected);
    }
}

TEST(WheelScroll, LinesTimesLineHeightOrAPage)
{
    EXPECT_EQ(WheelScrollPixels(3, 16, 200), 48);
    EXPECT_EQ(WheelScrollPixels(3, 32, 200), 96);
    // "A page per notch" would overflow the product.
    EXPECT_EQ(WheelScrollPixels(0xFFFFFFFFu, 16, 200), 200);
    // The product would not fit in an int, so it stops at INT_MAX. Only the all-ones value above
    // means a page, which is the third argument.
    EXPECT_EQ(WheelScrollPixels(0x7FFFFFFFu, 16, 200), INT_MAX);
}

TEST(ItemMenuAction, FromFocusSelectionAndClick)
{
    struct Case {
        bool focused, focusedSelected, anySelected, click;
        TItemMenuAction expected;
    };
    // A click outranks the rest, even with a focused and selected item. Without one, the focused
    // item counts only while it is selected; if others are selected instead, the first of them is
    // taken. With no focus the plain popup comes, whatever is selected.
    const Case cases[] = {
        {false, false, false, false, imaPlainPopup},       {true, true, true, false, imaFocusedItem},
        {true, false, true, false, imaFirstSelectedItem},  {true, false, false, false, imaPlainPopup},
        {false, false, true, false, imaPlainPopup},        {true, true, true, true, imaItemAtPoint},
    };
    for (const Case &c : cases) {
        // Prints the four flags as digits in the table's order, such as 1010.
        SCOPED_TRACE(testing::Message() << c.focused << c.focusedSelected << c.anySelected << c.click);
        EXPECT_EQ(ItemMenuAction(c.focused, c.focusedSelected, c.anySelected, c.click), c.expected);
    }
}
