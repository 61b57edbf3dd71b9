// Dragging tabs and docking into a page control, without windows: the drop
// mark for every tab position and shape, the direction a drag past the ends
// of the strip scrolls, and the caption of a docked control's sheet.
#include "controls/logic/TabDragDock.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvale;

namespace {

// A 200 x 100 control (last pixel 199, 99) with three tabs 20 deep at
// virtual (0, 0, 50, 20), (40, 0, 90, 20) and (80, 0, 130, 20); the middle
// one is current.
TTabGeometry ThreeTabs(TFcTabOrientation orientation, TFcTabSequence sequence, TFcTabStyle style)
{
    TTabGeometry g;
    g.Width = 200;
    g.Height = 100;
    g.S.TabOrientation = orientation;
    g.S.TabSequence = sequence;
    g.S.TabStyle = style;
    g.S.ShowShadow = false;
    g.FixedDimension = 20;
    for (int left : {0, 40, 80})
        g.Tabs.Add().Rect = {left, 0, left + 50, 20};
    g.TabIndex = 1;
    return g;
}

} // namespace

TEST(TabDragging, DropMarkForEveryPositionAndShape)
{
    const struct {
        TFcTabOrientation orientation;
        TFcTabSequence sequence;
        TFcTabStyle style;
        TRect before; // on tab 0, which lies before the current tab
        TRect after;  // on tab 2, after it
    } cases[] = {
        // Top tabs: across from Top - 2 to Top + 6; before the current tab
        // at L - 8 .. L + 7, after it at R - 7 .. R + 8, moved to where the
        // shape's edge stands (half the depth, 10, for slants).
        {toTop, tsStandard, tsSingleSlant, {-8, -2, 7, 6}, {113, -2, 128, 6}},
        {toTop, tsStandard, tsDoubleSlant, {2, -2, 17, 6}, {113, -2, 128, 6}},
        {toTop, tsStandard, tsCutCorner, {-8, -2, 7, 6}, {124, -2, 139, 6}},
        // Round tabs stand two pixels in from the strip's start (the scroll
        // offset is -2) and their strip is three pixels deeper.
        {toTop, tsStandard, tsRoundCorners, {-6, -2, 9, 6}, {126, -2, 141, 6}},
        {toTop, tsStandard, tsBackSlant, {2, -2, 17, 6}, {123, -2, 138, 6}},
        // Left tabs read upward: across L - 2 .. L + 6, the tab's start at its bottom.
        {toLeft, tsStandard, tsSingleSlant, {-2, 92, 6, 107}, {-2, -29, 6, -14}},
        {toLeft, tsStandard, tsDoubleSlant, {-2, 82, 6, 97}, {-2, -29, 6, -14}},
        // Bottom tabs: across B - 6 .. B + 2.
        {toBottom, tsStandard, tsSingleSlant, {-8, 93, 7, 101}, {113, 93, 128, 101}},
        {toBottom, tsStandard, tsBackSlant, {2, 93, 17, 101}, {123, 93, 138, 101}},
        // Right tabs: across R - 5 .. R + 3.
        {toRight, tsStandard, tsSingleSlant, {194, -8, 202, 7}, {194, 113, 202, 128}},
        {toRight, tsStandard, tsCutCorner, {194, -8, 202, 7}, {194, 124, 202, 139}},
        // Reverse sequence: a tab before the current one takes the mark at
        // its end, one after it at its start (the strip is mapped from its
        // right end: client x = 199 + x - 50).
        {toTop, tsReverse, tsSingleSlant, {182, -2, 197, 6}, {221, -2, 236, 6}},
        {toTop, tsReverse, tsDoubleSlant, {182, -2, 197, 6}, {231, -2, 246, 6}},
        {toTop, tsReverse, tsCutCorner, {193, -2, 208, 6}, {221, -2, 236, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " sequence " << c.sequence
                                        << " style " << c.style);
        const TTabGeometry g = ThreeTabs(c.orientation, c.sequence, c.style);
        EXPECT_EQ(DropMarkRect(g, 0), c.before);
        EXPECT_EQ(DropMarkRect(g, 2), c.after);
    }
}

TEST(TabDragging, TheMarksTrianglesPointAtItsMiddle)
{
    const TRect across = {0, 0, 15, 8}, along = {0, 0, 8, 15};
    EXPECT_EQ(DropMarkTriangles(ThreeTabs(toTop, tsStandard, tsSingleSlant), across),
              (std::vector<std::vector<TPoint>>{{{0, 0}, {0, 8}, {7, 4}}, {{15, 0}, {15, 8}, {7, 4}}}));
    EXPECT_EQ(DropMarkTriangles(ThreeTabs(toLeft, tsStandard, tsSingleSlant), along),
              (std::vector<std::vector<TPoint>>{{{0, 0}, {8, 0}, {4, 7}}, {{0, 15}, {8, 15}, {4, 7}}}));
}

TEST(TabDragging, ScrollDirectionPastTheEndsOfTheStrip)
{
    // A 200 x 100 control; -1 scrolls back, 1 forward.
    const TPoint left{-1, 50}, right{201, 50}, above{100, -1}, below{100, 101}, inside{200, 100};
    const struct {
        TFcTabOrientation orientation;
        TFcTabSequence sequence;
        int left, right, above, below;
    } cases[] = {
        {toTop, tsStandard, -1, 1, 0, 0},  {toBottom, tsStandard, -1, 1, 0, 0},
        {toLeft, tsStandard, 0, 0, 1, -1}, {toRight, tsStandard, 0, 0, -1, 1},
        {toTop, tsReverse, 1, -1, 0, 0},   {toBottom, tsReverse, 1, -1, 0, 0},
        {toLeft, tsReverse, 0, 0, -1, 1},  {toRight, tsReverse, 0, 0, 1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " sequence " << c.sequence);
        TTabSettings s;
        s.TabOrientation = c.orientation;
        s.TabSequence = c.sequence;
        EXPECT_EQ(DragScrollDirection(s, left, 200, 100), c.left);
        EXPECT_EQ(DragScrollDirection(s, right, 200, 100), c.right);
        EXPECT_EQ(DragScrollDirection(s, above, 200, 100), c.above);
        EXPECT_EQ(DragScrollDirection(s, below, 200, 100), c.below);
        EXPECT_EQ(DragScrollDirection(s, inside, 200, 100), 0) << "the far edges themselves are inside";
    }
}

TEST(PageDocking, ASheetShowsItsControlsCaptionUpToTheFirstLineBreak)
{
    const struct {
        const char *caption;
        const char *shown;
    } cases[] = {
        {"Notes", "Notes"},
        {"Notes\r\nsecond line", "Notes"},
        {"Notes\nsecond", "Notes"},
        {"Notes\rsecond", "Notes"},
        {"\r\nNotes", ""},
        {"", ""},
        {"&Find && replace", "&Find && replace"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DockedSheetCaption(c.caption), c.shown) << c.caption;
}
