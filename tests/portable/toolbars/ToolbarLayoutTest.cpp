// Tool-bar rows as tables of widths, margins and wraps, and the bar's size
// after them.
#include "controls/logic/ToolbarLayout.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// The bar most of the tests lay out on: 27-pixel rows, the struct's defaults for the rest. Some
// tests expect wraps without setting WrapControls, so they rely on its default being on.
TToolbarLayoutInput Bar(int width, int height, TOrientation o = orHorizontal)
{
    TToolbarLayoutInput in;
    in.Width = width;
    in.Height = height;
    in.RowHeight = 27;
    in.Orientation = o;
    return in;
}

std::vector<TToolbarItem> Items(std::initializer_list<int> widths)
{
    std::vector<TToolbarItem> v;
    for (int w : widths)
        v.push_back({w, w < 0 ? 0 : 25, true});
    return v;
}

} // namespace

TEST(ToolbarLayout, HorizontalRowsTable)
{
    // positions has one entry per item, in item order, with nullopt for a control that is not
    // placed. Controls start at x 4 and follow without a gap; one wraps when its right edge would
    // pass Width - 4. At width 60 the third would end at 79, past 56, so it starts row two at y 27
    // + 3 = 30.
    struct Case {
        const char *name;
        int barWidth;
        bool wrap;
        std::vector<TToolbarItem> items;
        std::vector<std::optional<TPoint>> positions;
        int rows;
    };
    // y of a 25-high control in row r: (r-1) x 27 + 2 + 13 - 12.
    const Case cases[] = {
        {"one row, no gaps", 200, true, Items({25, 25, 39}), {TPoint{4, 3}, TPoint{29, 3}, TPoint{54, 3}}, 1},
        {"wraps when crossing Width - Margin",
         60,
         true,
         Items({25, 25, 25}),
         {TPoint{4, 3}, TPoint{29, 3}, TPoint{4, 30}},
         2},
        {"exactly fits at Width - Margin", 58, true, Items({25, 25}), {TPoint{4, 3}, TPoint{29, 3}}, 1},
        {"first control never wraps", 20, true, Items({25, 25}), {TPoint{4, 3}, TPoint{4, 30}}, 2},
        {"no wrap when WrapControls is off",
         60,
         false,
         Items({25, 25, 25}),
         {TPoint{4, 3}, TPoint{29, 3}, TPoint{54, 3}},
         1},
        {"a hidden control leaves no gap",
         200,
         true,
         {{25, 25, true}, {25, 25, false}, {25, 25, true}},
         {TPoint{4, 3}, std::nullopt, TPoint{29, 3}},
         1},
        {"centred across the row", 200, true, {{184, 21, true}}, {TPoint{4, 5}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TToolbarLayoutInput in = Bar(c.barWidth, 31);
        in.WrapControls = c.wrap;
        TToolbarLayout out = LayoutToolbar(in, c.items);
        // A 21-high control sits lower than a 25-high one: 2 + 13 - 10 = 5, its half height
        // rounded down.
        EXPECT_EQ(out.Positions, c.positions);
        EXPECT_EQ(out.Lines, c.rows);
    }
}

TEST(ToolbarLayout, RightToLeftAndDesigning)
{
    // Right to left mirrors each place: x becomes Width - control width - x. The second control,
    // at 29 from the left otherwise, goes to 200 - 30 - 29 = 141, left of the first at 171.
    TToolbarLayoutInput in = Bar(200, 31);
    in.RightToLeft = true;
    auto out = LayoutToolbar(in, Items({25, 30}));
    EXPECT_EQ(out.Positions[0], (TPoint{200 - 25 - 4, 3}));
    EXPECT_EQ(out.Positions[1], (TPoint{200 - 30 - 29, 3}));

    // Item 0 is hidden but still takes its 25 pixels here, so item 1 stands at 4 + 25 = 29 instead
    // of closing up to 4.
    TToolbarLayoutInput d = Bar(200, 31);
    d.Designing = true;
    auto shown = LayoutToolbar(d, {{25, 25, false}, {25, 25, true}});
    EXPECT_EQ(shown.Positions[1], (TPoint{29, 3})) << "hidden controls keep their place while designing";
}

TEST(ToolbarLayout, VerticalColumns)
{
    // Controls now stack downwards from y 4, and the bar's height decides the wrap. The third
    // would end at 54 + 25 = 79, past 60 - 4 = 56, so it opens column two at x 27 + 5 = 32.
    TToolbarLayoutInput in = Bar(31, 60, orVertical);
    std::vector<TToolbarItem> items = {{25, 25, true}, {25, 25, true}, {25, 25, true}};
    auto out = LayoutToolbar(in, items);
    // x of column c: (c-1) x 27 + 4 + 13 - 12
    EXPECT_EQ(out.Positions[0], (TPoint{5, 4}));
    EXPECT_EQ(out.Positions[1], (TPoint{5, 29}));
    EXPECT_EQ(out.Positions[2], (TPoint{32, 4}));
    EXPECT_EQ(out.Lines, 2);
    EXPECT_TRUE(out.Wrapped);
    // Measured along the line with the leading margin included: 4 + 25 + 25 = 54, the end of the
    // first column.
    EXPECT_EQ(out.Widest, 54);
}

TEST(ToolbarLayout, AutoSizeTable)
{
    // size is nullopt when the bar is to be left as it is. A bar lying along its edge is sized by
    // its lines, 27 each plus 4: 31 for one row, 58 for two. One standing across its edge is sized
    // by Widest + 4 = 58, and here only when its controls wrapped.
    struct Case {
        const char *name;
        TOrientation orientation;
        int width, height;
        int count;
        TBarEdge edge;
        std::optional<TSize> size;
    };
    const Case cases[] = {
        {"top bar, one row", orHorizontal, 400, 32, 3, TBarEdge::Top, TSize{400, 31}},
        {"top bar, two rows", orHorizontal, 60, 32, 3, TBarEdge::Top, TSize{60, 58}},
        {"bottom bar", orHorizontal, 400, 32, 1, TBarEdge::Bottom, TSize{400, 31}},
        {"left horizontal bar without wrap keeps its width", orHorizontal, 400, 32, 3, TBarEdge::Left,
         std::nullopt},
        {"left horizontal bar with wrap", orHorizontal, 60, 80, 3, TBarEdge::Left, TSize{4 + 54, 80}},
        {"vertical left bar", orVertical, 32, 400, 3, TBarEdge::Left, TSize{27 + 2 + 2, 400}},
        {"vertical top bar with wrap", orVertical, 200, 60, 3, TBarEdge::Top, TSize{200, 4 + 54}},
        {"client-aligned bar is not resized", orHorizontal, 400, 32, 3, TBarEdge::None, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TToolbarLayoutInput in = Bar(c.width, c.height, c.orientation);
        std::vector<TToolbarItem> items(c.count, TToolbarItem{25, 25, true});
        EXPECT_EQ(ToolbarAutoSize(in, LayoutToolbar(in, items), c.edge), c.size);
    }
}

TEST(ToolbarLayout, SizeIsAFixedPoint)
{
    // Laying out again at the size the bar gave itself changes nothing, so the
    // parent's realignment cannot start a resize loop.
    for (int width : {20, 60, 100, 400}) {
        // At width 60 the five controls go two to a row, so three rows give 3 x 27 + 4 = 85. Only
        // the height is fed back, as a top bar keeps its width.
        TToolbarLayoutInput in = Bar(width, 32);
        std::vector<TToolbarItem> items(5, TToolbarItem{25, 25, true});
        auto size = ToolbarAutoSize(in, LayoutToolbar(in, items), TBarEdge::Top);
        ASSERT_TRUE(size);
        in.Height = size->cy;
        EXPECT_EQ(ToolbarAutoSize(in, LayoutToolbar(in, items), TBarEdge::Top), size) << width;
    }
}

TEST(ToolbarLayout, AutoStyleAndPresets)
{
    EXPECT_EQ(ToolbarAutoStyle(TBarEdge::Top, true).Sides, 2);
    EXPECT_EQ(ToolbarAutoStyle(TBarEdge::None, true).Sides, 2);
    EXPECT_EQ(ToolbarAutoStyle(TBarEdge::Bottom, true).Sides, 8);
    EXPECT_EQ(ToolbarAutoStyle(TBarEdge::Left, true).Sides, 1);
    EXPECT_EQ(ToolbarAutoStyle(TBarEdge::Right, false).Sides, 4);
    EXPECT_FALSE(ToolbarAutoStyle(TBarEdge::Right, false).Groove);

    // The result is optional because ttoCustom has no preset, so it is checked before its fields
    // are read.
    auto show = ToolbarTextPreset(ttoShowTextLabels);
    ASSERT_TRUE(show);
    EXPECT_EQ(show->Layout, blGlyphTop);
    EXPECT_EQ(show->ButtonWidth, 60);
    EXPECT_EQ(show->ButtonHeight, 40);
    EXPECT_TRUE(show->ShowCaptions);
    EXPECT_EQ(ToolbarTextPreset(ttoSelectiveTextOnRight)->ButtonHeight, 25);
    EXPECT_FALSE(ToolbarTextPreset(ttoNoTextLabels)->ShowCaptions);
    EXPECT_FALSE(ToolbarTextPreset(ttoCustom));

    EXPECT_FALSE(ToolbarMayAutoResize("TToolbar"));
    EXPECT_FALSE(ToolbarMayAutoResize("TPageScroller"));
    EXPECT_TRUE(ToolbarMayAutoResize("TFcPanel"));
}
