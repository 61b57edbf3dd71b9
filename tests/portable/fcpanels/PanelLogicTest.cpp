// Panel, group box and spacer rules.
#include "controls/logic/PanelLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

// Checks the geometry and small state rules behind panels, group boxes, docking zones and spacers,
// using plain rectangles and no windows. Border clearance comes first, since the strips repainted
// on a resize depend on the same frame widths. In the docking tests a client area is split into
// zones, each zone yields a grabber and a close glyph, and the hit test maps a point back to one
// of them. Right and bottom edges are exclusive throughout, which many expected values depend on.
TEST(PanelBorders, ClearanceOfEachStyleOnTheChosenSides)
{
    struct Case {
        TFrameStyleEx style;
        int width;
    } cases[] = {{fsNone, 0},    {fsFlat, 1},       {fsGroove, 2},   {fsBump, 2},
                 {fsLowered, 2}, {fsButtonDown, 2}, {fsRaised, 2},   {fsButtonUp, 2},
                 {fsStatus, 3},  {fsPopup, 3},      {fsFlatBold, 2}, {fsFlatRounded, 2}};
    for (const Case &c : cases) {
        TPanelBorders one;
        one.Outer = c.style;
        // A bevel width of 3 tells the styles apart: those expected at 0, 1 or 2 do not take it
        // up, while fsStatus and fsPopup come to 3.
        one.BevelWidth = 3;
        one.Sides = {sdLeft};
        EXPECT_EQ(AdjustRectForBorders(Rect(0, 0, 50, 50), one, false).Left, c.width) << c.style;
    }

    TPanelBorders b;
    b.Outer = fsFlatRounded;
    b.Sides = {sdBottom};
    b.BorderWidth = 4;
    TRect r = Rect(0, 0, 100, 40);
    EXPECT_EQ(AdjustRectForBorders(r, b, false), Rect(0, 0, 100, 38)) << "children sit above a 2-pixel band";
    // With the last argument true, BorderWidth comes off all four sides although the frame is only
    // on the bottom one: the bottom is 40 - 2 - 4 = 34, and the others move in by 4.
    EXPECT_EQ(AdjustRectForBorders(r, b, true), Rect(4, 4, 96, 34));
    b.Outer = fsRaised;
    b.Inner = fsLowered;
    b.Sides = AllSides();
    b.BorderWidth = 0;
    // Outer and inner frames add up, 2 + 2 = 4 on each side.
    EXPECT_EQ(AdjustRectForBorders(r, b, true), Rect(4, 4, 96, 36));
}

TEST(PanelBorders, AlignedEdgeStaysPut)
{
    TRect current = Bounds(0, 200, 300, 40);
    // The bottom edge at 200 + 40 = 240 is the one that must not move, so a height of 60 puts the
    // top at 240 - 60 = 180.
    EXPECT_EQ(KeepAlignedEdge(alBottom, current, Bounds(0, 200, 300, 60)), Bounds(0, 180, 300, 60));
    EXPECT_EQ(KeepAlignedEdge(alBottom, current, Bounds(0, 200, 300, 30)), Bounds(0, 210, 300, 30));
    EXPECT_EQ(KeepAlignedEdge(alTop, current, Bounds(0, 200, 300, 60)), Bounds(0, 200, 300, 60));
    TRect side = Bounds(250, 0, 50, 100);
    EXPECT_EQ(KeepAlignedEdge(alRight, side, Bounds(250, 0, 70, 100)), Bounds(230, 0, 70, 100));
    // Only the height differs here, and a right-aligned panel keeps its place unless its width
    // changes.
    EXPECT_EQ(KeepAlignedEdge(alRight, side, Bounds(250, 0, 50, 120)), Bounds(250, 0, 50, 120));
}

TEST(PanelBorders, ResizeRepaintsOnlyTheMovingStrips)
{
    TPanelBorders b; // fsRaised: 2 pixels
    TResizeRepaint whole = ResizeRepaint({100, 50}, {120, 50}, b, true, false);
    EXPECT_TRUE(whole.Whole);
    EXPECT_TRUE(ResizeRepaint({100, 50}, {120, 50}, b, false, true).Whole) << "a caption moves";
    TResizeRepaint wider = ResizeRepaint({100, 50}, {120, 50}, b, false, false);
    EXPECT_FALSE(wider.Whole);
    // The strip sits at the old right edge, where the old frame has to be painted over. It is 3
    // wide, the 2 frame pixels and one more, so it starts at 100 - 3 = 97.
    EXPECT_EQ(wider.Strips, (std::vector<TRect>{Rect(97, 0, 100, 50)}));
    // One side shrinks and the other grows, yet both strips are measured from the old size, 97
    // from 100 and 47 from 50.
    TResizeRepaint both = ResizeRepaint({100, 50}, {90, 60}, b, false, false);
    EXPECT_EQ(both.Strips, (std::vector<TRect>{Rect(97, 0, 100, 50), Rect(0, 47, 100, 50)}));
}

TEST(PanelChildren, PreDisabledChildStaysDisabledAfterReEnabling)
{
    // Only the addresses of these variables are used, as keys, so they need no values.
    int a, b, c, unknown;
    TChildEnabledStates states;
    states.Record(&a, true);
    states.Record(&b, false);
    states.Record(&c, true);
    EXPECT_TRUE(states.ShouldEnable(&a));
    EXPECT_FALSE(states.ShouldEnable(&b));
    EXPECT_TRUE(states.ShouldEnable(&c));
    EXPECT_TRUE(states.ShouldEnable(&unknown)) << "no record: enabled";
    states.Forget(&b);
    EXPECT_TRUE(states.ShouldEnable(&b));
    // The query for the unknown child must not have added a record: three were recorded and one
    // forgotten.
    EXPECT_EQ(states.Count(), 2);
}

TEST(PanelGrid, PositionsAndZeroSpacing)
{
    TRect r = Rect(2, 2, 30, 20);
    // A line falls on the last pixel of each cell, so the first is at 2 + 8 - 1 = 9; the next
    // after 25 would be 33, beyond the right edge at 30.
    EXPECT_EQ(GridColumns(r, 8), (std::vector<int>{9, 17, 25}));
    EXPECT_EQ(GridRows(r, 8), (std::vector<int>{9, 17}));
    // With a spacing of 0 the position would never advance.
    EXPECT_TRUE(GridColumns(r, 0).empty()) << "spacing 0 draws nothing";
    EXPECT_TRUE(GridRows(Rect(0, 0, 10, 5), 8).empty());
    EXPECT_TRUE(GridColumns(Rect(10, 0, 0, 5), 2).empty()) << "an inverted rectangle";
}

TEST(PanelCaption, VerticalPlacementInsideTheMargin)
{
    TRect r = Rect(0, 0, 100, 50);
    EXPECT_EQ(PlacePanelCaption(r, 0, 13, avTop), Rect(0, 0, 100, 13));
    EXPECT_EQ(PlacePanelCaption(r, 0, 13, avCenter), Rect(0, 18, 100, 31));
    // Bottom placement leaves the rectangle one pixel taller than the text: 50 - 13 - 1 = 36.
    EXPECT_EQ(PlacePanelCaption(r, 0, 13, avBottom), Rect(0, 36, 100, 50));
    EXPECT_EQ(PlacePanelCaption(r, 5, 13, avTop), Rect(5, 5, 95, 18));
    EXPECT_EQ(PlacePanelCaption(r, 0, 60, avBottom), r) << "too tall: stays at the top";
    // Centring gives a top of (50 - 60) / 2 = -5. The bottom would then be 55 and is cut to 50,
    // while the top may stay above the rectangle.
    EXPECT_EQ(PlacePanelCaption(r, 0, 60, avCenter), Rect(0, -5, 100, 50)) << "never below the rectangle";
}

TEST(GroupBox, ClientAreaForEachStyle)
{
    TRect r = Rect(0, 0, 200, 105);
    // Text 16 high: half = 7.
    EXPECT_EQ(GroupBoxClientRect(r, gsFlat, 16, 0), Rect(1, 17, 199, 104));
    EXPECT_EQ(GroupBoxClientRect(r, gsTopLine, 16, 0), Rect(1, 17, 199, 104));
    EXPECT_EQ(GroupBoxClientRect(r, gsStandard, 16, 0), Rect(2, 18, 198, 103));
    EXPECT_EQ(GroupBoxClientRect(r, gsCustom, 16, 0), Rect(2, 18, 198, 103));
    // The border width is taken out of the room kept for the caption, so the top is 1 + 16 - 5 =
    // 12.
    EXPECT_EQ(GroupBoxClientRect(r, gsFlat, 16, 5), Rect(1, 12, 199, 104)) << "h - BorderWidth";
    // Here 16 - 9 equals the half of 7, so the top is 1 + 7 = 8 by either route.
    EXPECT_EQ(GroupBoxClientRect(r, gsFlat, 16, 9), Rect(1, 8, 199, 104)) << "half < BorderWidth";
}

TEST(GroupBox, CaptionGapAndFrame)
{
    TSize caption{40, 16};
    EXPECT_EQ(GroupBoxCaptionRect(caption, gsFlat, 200, false), Bounds(8, 0, 40, 16));
    EXPECT_EQ(GroupBoxCaptionRect(caption, gsStandard, 200, false), Bounds(8, 0, 40, 16));
    EXPECT_EQ(GroupBoxCaptionRect(caption, gsTopLine, 200, false), Bounds(0, 0, 40, 16));
    // Mirrored for right-to-left, the same gap of 8 is kept at the other end: 200 - 8 - 40 = 152.
    EXPECT_EQ(GroupBoxCaptionRect(caption, gsFlat, 200, true), Bounds(152, 0, 40, 16));
    // The frame starts at 7, half way down the caption, so its top line runs level with the middle
    // of the text.
    EXPECT_EQ(GroupBoxFrameRect(200, 105, 16), Rect(0, 7, 200, 105));
    EXPECT_FALSE(GroupStyleKeepsThemes(gsTopLine));
    EXPECT_FALSE(GroupStyleKeepsThemes(gsCustom));
    EXPECT_TRUE(GroupStyleKeepsThemes(gsFlat));
}

TEST(PanelDocking, GrabberPlacementAndCaptionColours)
{
    TRect r = Rect(10, 20, 110, 220);
    // The grabber takes 14 pixels. Top and bottom docking put it at the left, 10 + 14 = 24, and
    // the other alignments tested put it at the top, 20 + 14 = 34.
    EXPECT_EQ(DockClientRect(r, alTop), Rect(24, 20, 110, 220));
    EXPECT_EQ(DockClientRect(r, alBottom), Rect(24, 20, 110, 220));
    EXPECT_EQ(DockClientRect(r, alLeft), Rect(10, 34, 110, 220));
    EXPECT_EQ(DockClientRect(r, alNone), Rect(10, 34, 110, 220));
    EXPECT_TRUE(DockCaptionActive(false, false)) << "a windowless client";
    EXPECT_TRUE(DockCaptionActive(true, true));
    EXPECT_FALSE(DockCaptionActive(true, false));
}

TEST(PanelDocking, ZonesShareTheFreeAreaAlongTheGrabbers)
{
    // The origin is not zero, so a zone that forgets to add it shows up. Three columns give 100 /
    // 3 = 33 each, with edges at 35 and 68, and the last one is 34 wide.
    const TRect area = Rect(2, 3, 102, 63); // 100 x 60
    struct Case {
        TAlign align;
        int count;
        std::vector<TRect> zones;
    } cases[] = {
        {alNone, 0, {}},
        {alNone, 1, {area}},
        // Rows: one below the other; the last takes what division leaves.
        {alNone, 2, {Rect(2, 3, 102, 33), Rect(2, 33, 102, 63)}},
        {alLeft, 3, {Rect(2, 3, 102, 23), Rect(2, 23, 102, 43), Rect(2, 43, 102, 63)}},
        {alClient, 7, {}},
        // Columns: side by side.
        {alTop, 2, {Rect(2, 3, 52, 63), Rect(52, 3, 102, 63)}},
        {alBottom, 3, {Rect(2, 3, 35, 63), Rect(35, 3, 68, 63), Rect(68, 3, 102, 63)}},
    };
    for (const Case &c : cases) {
        std::vector<TRect> zones = DockZones(area, c.align, c.count);
        ASSERT_EQ(static_cast<int>(zones.size()), c.count) << c.align;
        // The case with seven rows lists no zones and relies on the count and the edge checks
        // below.
        if (!c.zones.empty()) {
            EXPECT_EQ(zones, c.zones) << c.align << " x" << c.count;
        }
        for (std::size_t i = 1; i < zones.size(); ++i)
            EXPECT_EQ(DockGrabberAtLeft(c.align) ? zones[i].Left : zones[i].Top,
                      DockGrabberAtLeft(c.align) ? zones[i - 1].Right : zones[i - 1].Bottom)
                << "no gap, no overlap";
        // The last zone must end at the edge of the area: seven rows of 60 / 7 = 8 would stop at 3
        // + 56 = 59 instead of 63.
        if (!zones.empty()) {
            EXPECT_EQ(DockGrabberAtLeft(c.align) ? zones.back().Right : zones.back().Bottom,
                      DockGrabberAtLeft(c.align) ? area.Right : area.Bottom);
        }
    }
}

TEST(PanelDocking, GrabberCloseGlyphAndWhatAPointHits)
{
    const TRect zone = Rect(10, 20, 110, 220);
    // A row at the top: the glyph at its right end; a column at the left: at its top.
    EXPECT_EQ(DockGrabberRect(zone, alNone), Rect(10, 20, 110, 34));
    // In a row the glyph is 13 x 11 and ends 2 pixels short of the right edge; in a column it is
    // 11 x 11, one pixel in from the left and top.
    EXPECT_EQ(DockCloseRect(zone, alNone), Rect(95, 21, 108, 32));
    EXPECT_EQ(DockGrabberRect(zone, alTop), Rect(10, 20, 24, 220));
    EXPECT_EQ(DockCloseRect(zone, alBottom), Rect(11, 21, 22, 32));
    EXPECT_EQ(DockCaptionOrigin(zone, alNone), (TPoint{12, 20})) << "beside the left edge";
    EXPECT_EQ(DockCaptionOrigin(zone, alTop), (TPoint{22, 217})) << "baseline near the bottom, running up";

    // Each half is 50 pixels, so the second zone starts at 50, and its glyph is the first one's
    // moved by 50.
    const std::vector<TRect> rows = DockZones(Rect(0, 0, 100, 100), alNone, 2);
    const std::vector<TRect> columns = DockZones(Rect(0, 0, 100, 100), alTop, 2);
    struct Case {
        const char *what;
        // The table holds references, so both zone lists must outlive it.
        const std::vector<TRect> &zones;
        TAlign align;
        TPoint p;
        // A default hit means no grabber was met, which covers both a point in a client and one
        // outside. The glyph of the first row spans 85 to 98, so x = 98 is already plain grabber.
        TDockHit hit;
    } cases[] = {
        {"first row's grabber", rows, alNone, {5, 5}, {0, false}},
        {"first row's glyph", rows, alNone, {90, 6}, {0, true}},
        {"right of the glyph", rows, alNone, {98, 6}, {0, false}},
        {"first row's client", rows, alNone, {5, 20}, {}},
        {"second row's grabber", rows, alNone, {5, 50}, {1, false}},
        {"second row's glyph", rows, alNone, {97, 61}, {1, true}},
        {"second column's glyph", columns, alTop, {51, 1}, {1, true}},
        {"second column's grabber, low", columns, alTop, {55, 90}, {1, false}},
        {"first column's client", columns, alTop, {20, 50}, {}},
        {"outside", columns, alTop, {100, 50}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DockHitTest(c.zones, c.align, c.p), c.hit) << c.what;
}

TEST(Spacer, GrooveAndOrientation)
{
    // The groove runs along the longer side, as two lines next to each other at the middle of the
    // shorter one: 8 / 2 = 4, and 3 beside it.
    EXPECT_EQ(SpacerGroove(Rect(0, 0, 8, 25)),
              (std::vector<TGrooveLine>{{{3, 1}, {3, 25}, false}, {{4, 1}, {4, 25}, true}}));
    EXPECT_EQ(SpacerGroove(Rect(0, 0, 25, 8)),
              (std::vector<TGrooveLine>{{{1, 3}, {25, 3}, false}, {{1, 4}, {25, 4}, true}}));
    EXPECT_EQ(SwapSize({8, 25}), (TSize{25, 8}));
}
