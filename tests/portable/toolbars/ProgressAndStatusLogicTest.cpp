// Progress-bar arithmetic (parts, solid fill, LED segments) and status-bar
// rules (pane width and interior, scaling, grip, version strings).
#include "base/Versions.h"
#include "controls/logic/ProgressBarLogic.h"
#include "controls/logic/StatusBarLogic.h"

#include <gtest/gtest.h>

#include <climits>

using namespace corvale;

// Each test feeds plain numbers or rectangles to the rules and compares exact results, so no
// window is needed. TProgressParts and TPaneScaler remember values between calls, and the order of
// the calls in their tests is therefore part of what is checked. The LED tests work in two steps:
// LedLayout turns length, segment count and percent into a layout, and LedSegment then places
// single segments from it. The remaining functions depend on their arguments alone.
TEST(ProgressParts, PercentFollowsParts)
{
    TProgressParts p;
    int percent = -1;
    EXPECT_FALSE(p.SetPartsComplete(30, false, &percent)) << "held at 0 while TotalParts is 0";
    EXPECT_EQ(p.PartsComplete(), 0u);
    EXPECT_TRUE(p.SetTotalParts(60, false, &percent));
    EXPECT_EQ(percent, 0);
    EXPECT_TRUE(p.SetPartsComplete(30, false, &percent));
    EXPECT_EQ(percent, 50);
    EXPECT_TRUE(p.SetPartsComplete(90, false, &percent));
    EXPECT_EQ(p.PartsComplete(), 60u) << "clamped to TotalParts";
    EXPECT_EQ(percent, 100);
    // A new total starts the count again at 0 instead of clamping the old 60 down to 10. Setting
    // the same total again returns false.
    EXPECT_TRUE(p.SetTotalParts(10, false, &percent));
    EXPECT_EQ(p.PartsComplete(), 0u);
    EXPECT_FALSE(p.SetTotalParts(10, false, &percent));
    // The 5 is stored while loading; the false result just means there is no percent to pass on.
    EXPECT_FALSE(p.SetPartsComplete(5, true, &percent)) << "no percent while loading";
    EXPECT_EQ(p.PartsComplete(), 5u);

    EXPECT_EQ(PercentOfParts(1, 8), 12); // 12.5 to even
    EXPECT_EQ(PercentOfParts(3, 8), 38); // 37.5 to even
    // 2147483647 times 100 does not fit in 32 bits, so the percent needs a wider intermediate
    // value.
    EXPECT_EQ(PercentOfParts(2147483647u, 2147483647u), 100);
}

TEST(ProgressBar, SolidFillAndText)
{
    // The bar is 100 pixels long and starts at 2, so the right edge of the fill is 2 plus the
    // percent.
    const TRect r = Rect(2, 2, 102, 22);
    EXPECT_EQ(PercentBarFill(r, false, 0), Rect(2, 2, 2, 22));
    EXPECT_EQ(PercentBarFill(r, false, 50), Rect(2, 2, 52, 22));
    EXPECT_EQ(PercentBarFill(r, false, 100), r);
    EXPECT_EQ(PercentBarFill(r, false, 65535), r) << "never past the bar";
    // A vertical bar fills upward: 25 % of 100 pixels moves the top edge to 100 - 25 = 75.
    EXPECT_EQ(PercentBarFill(Rect(0, 0, 20, 100), true, 25), Rect(0, 75, 20, 100));
    EXPECT_EQ(PercentText(42), "42%");
    EXPECT_EQ(PercentText(100), "100%");
}

TEST(ProgressBar, ThemedLedChunkRoundsAsTheSolidBar)
{
    // Interiors whose chunk area (one pixel in on every side) is 10 pixels
    // along the bar; ties round to even, as the solid bar's fill does.
    const TRect wide = Rect(0, 0, 12, 8), tall = Rect(0, 0, 8, 12);
    struct Case {
        const char *name;
        TRect r;
        bool vertical;
        int percent;
        TRect chunk;
    };
    // 1.5 and 2.5 both round to 2 pixels, so 15 % and 25 % end at 1 + 2 = 3, while 3.5 rounds to 4
    // and ends at 5. The vertical rows subtract the same lengths from the bottom edge 11, giving 9
    // and 7.
    const Case cases[] = {
        {"25 % of 10: 2.5 to even", wide, false, 25, Rect(1, 1, 3, 7)},
        {"15 % of 10: 1.5 to even", wide, false, 15, Rect(1, 1, 3, 7)},
        {"35 % of 10: 3.5 to even", wide, false, 35, Rect(1, 1, 5, 7)},
        {"nothing at 0 %", wide, false, 0, Rect(1, 1, 1, 7)},
        {"all of it from 100 %", wide, false, 150, Rect(1, 1, 11, 7)},
        {"vertical 25 %: at the bottom", tall, true, 25, Rect(1, 9, 7, 11)},
        {"vertical 35 %", tall, true, 35, Rect(1, 7, 7, 11)},
        {"vertical 100 %", tall, true, 100, Rect(1, 1, 7, 11)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThemedLedChunk(c.r, c.vertical, c.percent), c.chunk);
    }
}

TEST(ProgressBar, LedSegmentsTable)
{
    struct Case {
        const char *name;
        int length, segments, percent;
        // The margin is what is left at each end, halved and rounded down: 198 pixels hold 10
        // segments of 19, and the remaining 8 give 4.
        int count, size, margin, lit;
    };
    const Case cases[] = {
        {"80 long, 20 segments: 10 of 8", 80, 20, 0, 10, 8, 0, 0},
        {"100 long, 20 segments: 20 of 5", 100, 20, 50, 20, 5, 0, 10},
        {"remainder becomes segments", 103, 20, 100, 20, 5, 1, 20},
        {"short bar with few segments", 50, 10, 30, 10, 5, 0, 3},
        {"wide segments take the rest", 198, 10, 100, 10, 19, 4, 10},
        {"over 100 % lights every segment, no more", 100, 20, 250, 20, 5, 0, 20},
        {"largest percent", 100, 20, 65535, 20, 5, 0, 20},
        {"segment count 0 is taken as 1", 100, 0, 100, 1, 100, 0, 1},
        {"negative segment count too", 100, -5, 100, 1, 100, 0, 1},
        {"over 100 segments is taken as 100", 300, 500, 100, 100, 3, 0, 100},
        {"bar shorter than its segments", 5, 100, 100, 10, 0, 2, 10},
        {"empty bar", 0, 20, 100, 10, 0, 0, 10},
        {"negative length", -4, 20, 50, 10, 0, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLedLayout led = LedLayout(c.length, c.segments, c.percent);
        EXPECT_EQ(led.Count, c.count);
        EXPECT_EQ(led.Size, c.size);
        EXPECT_EQ(led.Margin, c.margin);
        EXPECT_EQ(led.Lit, c.lit);
        // The limit is taken as 0 for a negative length, which must give segments of size 0.
        EXPECT_LE(led.Margin * 2 + led.Count * led.Size, std::max(c.length, 0)) << "segments stay inside";
    }
    EXPECT_EQ(ClampSegments(0), 1);
    EXPECT_EQ(ClampSegments(101), 100);
}

TEST(ProgressBar, LedSegmentPlaces)
{
    // Segments are numbered from 1. The first starts at 1 plus the margin of 1, and the twentieth
    // at 2 + 19 * 5 = 97.
    const TRect r = Rect(1, 1, 104, 21);
    TLedLayout led = LedLayout(103, 20, 0);
    EXPECT_EQ(LedSegment(r, false, led, 1), Rect(2, 1, 7, 21));
    EXPECT_EQ(LedSegment(r, false, led, 20), Rect(97, 1, 102, 21));
    const TRect v = Rect(0, 0, 20, 100);
    TLedLayout vl = LedLayout(100, 20, 0);
    EXPECT_EQ(LedSegment(v, true, vl, 1), Rect(0, 95, 20, 100)) << "lit from the bottom";
    EXPECT_EQ(LedSegment(v, true, vl, 20), Rect(0, 0, 20, 5));
}

TEST(StatusPane, WidthAndInterior)
{
    EXPECT_EQ(PaneAutoWidth(false, 1, 0, 2, 40), 40) << "empty caption takes DefaultWidth";
    EXPECT_EQ(PaneAutoWidth(true, 1, 50, 2, 40), 2 + 50 + 2 + 6);

    struct Case {
        int style, border;
        bool clock;
        TRect interior;
    };
    const TRect client = Rect(0, 0, 100, 20);
    // Without the clock all four sides move in by the same 1, 2 or 3 pixels. The clock row takes
    // 12 more from the right, 98 to 86.
    const Case cases[] = {
        {0, 1, false, Rect(1, 1, 99, 19)},  {1, 1, false, Rect(2, 2, 98, 18)},
        {2, 1, false, Rect(3, 3, 97, 17)},  {7, 0, false, Rect(2, 2, 98, 18)},
        {8, 0, false, Rect(1, 1, 99, 19)},  {9, 2, false, Rect(3, 3, 97, 17)},
        {10, 1, false, Rect(3, 3, 97, 17)}, {1, 1, true, Rect(2, 2, 86, 18)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaneInteriorRect(client, c.style, c.border, c.clock), c.interior) << c.style;

    const TRect r = Rect(2, 2, 98, 18);
    // No caption width is passed, so x is an anchor: 3 pixels in from the left or right edge, or
    // the middle. The height of 14 is centred in 16, which puts y at 2 + 1.
    EXPECT_EQ(PaneCaptionOrigin(r, TPaneAlignment::Left, 2, 14), (TPoint{5, 3}));
    EXPECT_EQ(PaneCaptionOrigin(r, TPaneAlignment::Right, 2, 14), (TPoint{95, 3}));
    EXPECT_EQ(PaneCaptionOrigin(r, TPaneAlignment::Center, 2, 14), (TPoint{50, 3}));
}

TEST(StatusBar, PaneScaling)
{
    TPaneScaler s;
    EXPECT_EQ(s.Resize(400, {100, 50}, true), (std::vector<int>{100, 50})) << "first resize only records";
    EXPECT_EQ(s.LastWidth, 400);
    // Widths grow by 500 / 400: 100 becomes 125, and 50 becomes 62 from 62.5.
    EXPECT_EQ(s.Resize(500, {100, 50}, true), (std::vector<int>{125, 62}));
    EXPECT_EQ(s.WidthChange, 100);
    EXPECT_EQ(s.Resize(500, {125, 62}, true), (std::vector<int>{125, 62})) << "no change, no scaling";
    EXPECT_EQ(s.Resize(400, {125, 62}, false), (std::vector<int>{125, 62})) << "AutoScalePanes off";
    // The width is recorded even with scaling off, so a later resize is measured from 400.
    EXPECT_EQ(s.LastWidth, 400);

    TPaneScaler zero;
    zero.Resize(0, {}, true);
    EXPECT_EQ(zero.Resize(300, {100}, true), (std::vector<int>{100})) << "previous width 0 scales nothing";
    EXPECT_EQ(zero.LastWidth, 300);
    EXPECT_EQ(zero.Resize(150, {}, true), (std::vector<int>{}));
}

TEST(StatusBar, GripAndChildArea)
{
    EXPECT_EQ(GripRect(300, 19), Rect(287, 0, 300, 19));
    TGripPasses g = ClassicGrip(Rect(0, 0, 300, 18));
    EXPECT_EQ(g.Highlight[0], Rect(295, 6, 297, 8));
    EXPECT_EQ(g.Highlight[5], Rect(287, 14, 289, 16));
    EXPECT_EQ(g.Shadow[2], Rect(294, 13, 296, 15));

    const TRect client = Rect(0, 0, 300, 19);
    // With the first flag clear the area reaches one pixel below the client's bottom, 20 against
    // 19.
    EXPECT_EQ(StatusBarChildArea(client, false, false), Rect(-1, 1, 301, 20));
    EXPECT_EQ(StatusBarChildArea(client, false, true), Rect(0, 2, 300, 20));
    EXPECT_EQ(StatusBarChildArea(client, true, false), client);
    EXPECT_EQ(StatusBarChildArea(client, true, true), Rect(1, 1, 299, 19));
}

TEST(VersionStrings, IndexesAndQueryPath)
{
    std::vector<std::string> values;
    for (int i = 0; i < 10; ++i)
        values.push_back("v" + std::to_string(i));
    EXPECT_EQ(VersionString(values, 2), "v2");
    EXPECT_EQ(VersionString(values, 9), "v9");
    // An index outside 0 to 9 gives an empty string, including the two ends of the int range.
    for (int bad : {-1, 10, 11, INT_MIN, INT_MAX})
        EXPECT_EQ(VersionString(values, bad), "") << bad;
    EXPECT_EQ(VersionString({}, 0), "");
    EXPECT_EQ(std::string(VersionKeys[2]), "FileVersion");
    // Language and code page become four hexadecimal digits each, with the leading zero kept and
    // letters in lower case.
    EXPECT_EQ(VersionQueryPath(0x0409, 0x04E4, "FileVersion"), "\\StringFileInfo\\040904e4\\FileVersion");
}
