// Tab geometry: the polygon of each style, the mapping of virtual points into
// the four orientations and two sequences, the strip, card and display
// rectangles, and the region cache's ownership rules.
#include "controls/logic/TabGeometry.h"
#include "controls/logic/TabRegionCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace corvale;

namespace {

// One tab at (0, 0, 60, 22) of a 300 x 100 top control, as the main window has it.
TTabGeometry OneTab(TFcTabStyle style, bool soft)
{
    // Width and Height keep their defaults, which give the 300 x 100 control, and TabIndex is left
    // alone, so the tab is not current until a test makes it so.
    TTabGeometry g;
    g.S.TabStyle = style;
    g.S.SoftCorners = soft;
    g.FixedDimension = 22;
    g.FirstTab = 0;
    TFcTabData &t = g.Tabs.Add();
    t.Rect = {0, 0, 60, 22};
    return g;
}

} // namespace

TEST(TabGeometry, ShapeOfEachStyle)
{
    // Points are compared in order: from the foot of the leading edge, over the top, to the foot
    // of the trailing edge, with no closing point. For top tabs in standard sequence client points
    // equal virtual ones, so the table can be read straight against the tab's Rect.
    struct Case {
        TFcTabStyle style;
        bool soft;
        std::vector<TPoint> points;
    };
    // A slant takes as much length as depth: on the 60 x 22 tab the flat top ends at 60 - 22 = 38.
    // Softening replaces (38, 0) with (34, 0) and (40, 2), the second lying on the slant two
    // pixels down. A cut corner takes 6 pixels, 60 - 6 = 54, and is the same soft or not.
    const Case cases[] = {
        {tsSingleSlant, false, {{0, 22}, {0, 2}, {2, 0}, {38, 0}, {60, 22}}},
        {tsSingleSlant, true, {{0, 22}, {0, 2}, {2, 0}, {34, 0}, {40, 2}, {60, 22}}},
        {tsDoubleSlant, false, {{0, 22}, {22, 0}, {38, 0}, {60, 22}}},
        {tsDoubleSlant, true, {{0, 22}, {20, 2}, {26, 0}, {34, 0}, {40, 2}, {60, 22}}},
        {tsCutCorner, false, {{0, 22}, {0, 0}, {54, 0}, {60, 6}, {60, 22}}},
        {tsCutCorner, true, {{0, 22}, {0, 0}, {54, 0}, {60, 6}, {60, 22}}},
        // Round tabs keep two pixels clear of the strip's start.
        {tsRoundCorners, false, {{2, 22}, {2, 2}, {4, 0}, {60, 0}, {62, 2}, {62, 22}}},
        {tsBackSlant, false, {{0, 22}, {22, 0}, {58, 0}, {60, 2}, {60, 22}}},
        {tsBackSlant, true, {{0, 22}, {20, 2}, {26, 0}, {58, 0}, {60, 2}, {60, 22}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " soft " << c.soft);
        TTabGeometry g = OneTab(c.style, c.soft);
        g.S.ShowShadow = false;
        EXPECT_EQ(g.ClientTabShape(0), c.points);
        // ShapePointCount takes no tab index, so its answer must follow from the settings and
        // still match the polygon built: 4 points for a plain double slant, up to 6 for the soft
        // slants and the round tab.
        EXPECT_EQ(static_cast<int>(g.TabShape(0).size()), g.ShapePointCount());
    }
}

// The current tab grows two pixels to the left, top and right while its bottom stays at 25, where
// it meets the card. The same Rect is read before and after TabIndex is set, so the growth comes
// from being current and is not stored in the Rect.
TEST(TabGeometry, CurrentRoundTabStandsOut)
{
    TTabGeometry g = OneTab(tsRoundCorners, false);
    g.Tabs.Items(0).Rect = {0, 3, 60, 25};
    EXPECT_EQ(g.VirtualTabRect(0), (TRect{0, 3, 60, 25}));
    g.TabIndex = 0;
    EXPECT_EQ(g.VirtualTabRect(0), (TRect{-2, 1, 62, 25}));
}

TEST(TabGeometry, MappingOverOrientationsAndSequences)
{
    // A 200 x 100 control, depth 20, no margin; the first tab's Rect is
    // (0, 0, 50, 20) in standard sequence and (150, 0, 200, 20) in reverse
    // (reverse layout shifts its tabs so the first ends at the shift).
    struct Case {
        TFcTabOrientation orientation;
        TFcTabSequence sequence;
        TRect strip;
        TPoint corner; // virtual (Left, Top) of the first tab
        TRect tabRect; // its client rectangle
    };
    // Virtual y counts inward from the control's outer edge, so for bottom tabs Top 0 lands on the
    // last row, 99, and Bottom 20 on 79. Left tabs in standard sequence run upward: virtual x 0 is
    // y 99 and x 50 is y 49.
    const Case cases[] = {
        {toTop, tsStandard, {0, 0, 199, 20}, {0, 0}, {0, 0, 50, 20}},
        {toTop, tsReverse, {0, 0, 199, 20}, {149, 0}, {149, 0, 199, 20}},
        {toBottom, tsStandard, {0, 79, 199, 99}, {0, 99}, {0, 79, 50, 99}},
        {toBottom, tsReverse, {0, 79, 199, 99}, {149, 99}, {149, 79, 199, 99}},
        {toLeft, tsStandard, {0, 0, 20, 99}, {0, 99}, {0, 49, 20, 99}},
        {toLeft, tsReverse, {0, 0, 20, 99}, {0, 50}, {0, 0, 20, 50}},
        {toRight, tsStandard, {179, 0, 199, 99}, {199, 0}, {179, 0, 199, 50}},
        {toRight, tsReverse, {179, 0, 199, 99}, {199, 49}, {179, 49, 199, 99}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " sequence " << c.sequence);
        TTabGeometry g;
        g.Width = 200;
        g.Height = 100;
        g.S.ShowShadow = false;
        g.S.TabOrientation = c.orientation;
        g.S.TabSequence = c.sequence;
        g.FixedDimension = 20;
        g.FirstTab = 0;
        // In reverse sequence the first tab's right end, not its left, is pinned to the strip's
        // end: with top tabs 200 maps to 199, and so 150 maps to 149.
        g.Tabs.Add().Rect = c.sequence == tsReverse ? TRect{150, 0, 200, 20} : TRect{0, 0, 50, 20};
        EXPECT_EQ(g.TabStripRect(), c.strip);
        const TRect &v = g.Tabs.Items(0).Rect;
        EXPECT_EQ(g.VirtualToClient(TPoint{v.Left, v.Top}), c.corner);
        // Mapping can swap a rectangle's corners, as with bottom tabs, where Top becomes 99 and
        // Bottom 79. TabRect still returns them in order, 79 before 99.
        EXPECT_EQ(g.TabRect(0), c.tabRect);
    }
}

TEST(TabGeometry, StripDepthAndShadow)
{
    TTabGeometry g = OneTab(tsSingleSlant, false);
    EXPECT_EQ(g.TabStripDepth(), 22);
    EXPECT_EQ(g.TabStripRect(), (TRect{0, 0, 297, 22})); // the shadow takes two pixels
    // A further row adds its depth less the overlap, 22 - 5 = 17, so three rows take 56; round
    // tabs then add three pixels once, not per row, making 59.
    g.Rows = 3;
    g.S.RowOverlap = 5;
    EXPECT_EQ(g.TabStripDepth(), 22 + 2 * 17);
    g.S.TabStyle = tsRoundCorners;
    EXPECT_EQ(g.TabStripDepth(), 22 + 2 * 17 + 3);
    // Without a card the strip fills the control across, and the rows no longer count. For right
    // tabs that is measured along the width, hence 299 and not 99.
    g.S.CardVisible = false;
    g.S.TabOrientation = toRight;
    EXPECT_EQ(g.TabStripDepth(), 299 - 1);
}

TEST(TabGeometry, CardAndDisplayRectangles)
{
    struct Case {
        const char *name;
        bool noTabs;
        TFcTabOrientation orientation;
        bool cardFrame, fullFrame, shadow, cardVisible;
        TRect card, display;
    };
    // Card edges are the last pixels drawn, while the display's right and bottom are exclusive, so
    // the bare control gives 299, 99 and 300, 100. With a full frame the display starts one pixel
    // inside, at 22 + 1 = 23, and ends before the frame's pixel at 299; a shadow takes two more,
    // 297. A hidden card is put at the last row, 99, with its other edges outside the control, and
    // its display lies wholly off the client area.
    const Case cases[] = {
        {"no tabs: the whole client",
         true,
         toTop,
         false,
         true,
         false,
         true,
         {0, 0, 299, 99},
         {0, 0, 300, 100}},
        {"main window", false, toTop, true, true, false, true, {0, 22, 299, 99}, {1, 23, 299, 99}},
        {"top with shadow", false, toTop, true, true, true, true, {0, 22, 299, 99}, {1, 23, 297, 97}},
        {"bottom", false, toBottom, true, true, false, true, {0, 0, 299, 77}, {1, 1, 299, 77}},
        {"left", false, toLeft, true, true, false, true, {22, 0, 299, 99}, {23, 1, 299, 99}},
        {"right, tab side only", false, toRight, true, false, false, true, {0, 0, 277, 99}, {0, 0, 278, 100}},
        {"top, tab side only", false, toTop, true, false, false, true, {0, 22, 299, 99}, {0, 23, 300, 100}},
        {"hidden card", false, toTop, true, true, false, false, {-3, 99, 302, 102}, {-2, -2, -1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTabGeometry g;
        g.S.TabOrientation = c.orientation;
        g.S.ShowCardFrame = c.cardFrame;
        g.S.ShowFullFrame = c.fullFrame;
        g.S.ShowShadow = c.shadow;
        g.S.CardVisible = c.cardVisible;
        g.FixedDimension = 22;
        if (!c.noTabs)
            g.Tabs.Add().Rect = {0, 0, 60, 22};
        EXPECT_EQ(g.CardRect(0), c.card);
        EXPECT_EQ(g.DisplayRect(), c.display);
    }
}

// Row 1 is the back row. Its card moves up by the row step, 20 - 5 = 15, so 35 and 99 become 20
// and 84, and sideways by the indent of 5. The width stays 294, because the front card already
// gives up 5 pixels for the indent. In reverse sequence the back card sits at the left end
// instead.
TEST(TabGeometry, BackRowCardsShiftAndIndent)
{
    TTabGeometry g;
    g.S.ShowShadow = false;
    g.FixedDimension = 20;
    g.Rows = 2;
    g.S.RowOverlap = 5;
    g.S.RowIndent = 5;
    g.Tabs.Add().Rect = {0, 15, 50, 35};
    EXPECT_EQ(g.TabStripDepth(), 35);
    EXPECT_EQ(g.CardRect(0), (TRect{0, 35, 294, 99}));
    EXPECT_EQ(g.CardRect(1), (TRect{5, 20, 299, 84}));
    g.S.TabSequence = tsReverse;
    EXPECT_EQ(g.CardRect(1), (TRect{0, 20, 294, 84}));
}

namespace {

// The deleter captures this log by address, so a log must be declared before its cache and outlive
// it: the cache still calls the deleter while it is being destroyed.
struct RegionLog {
    std::vector<std::uintptr_t> deleted;
    std::function<void(TRegionHandle)> Deleter()
    {
        return [this](TRegionHandle h) { deleted.push_back(reinterpret_cast<std::uintptr_t>(h)); };
    }
};

// Makes a handle from a plain number; it is compared and logged, never used as a region. Numbers
// must not be zero, since a null handle is how Find reports a miss.
TRegionHandle H(std::uintptr_t v) { return reinterpret_cast<TRegionHandle>(v); }

} // namespace

TEST(TabRegionCache, MostRecentFirstAndEviction)
{
    RegionLog log;
    {
        // The inner block ends the cache's life before the last check, so deletions made by its
        // destructor are counted: 11, 2, 1 and 3 from the steps below, then the five regions still
        // held.
        TFcTabRegionCache cache(log.Deleter(), 2);
        const TRect a{0, 0, 10, 10}, b{10, 0, 20, 10}, c{20, 0, 30, 10};
        cache.Add(a, H(1));
        cache.Add(b, H(2));
        EXPECT_EQ(cache.Find(a), H(1));
        EXPECT_EQ(cache.Find(c), nullptr);

        // Re-adding a cached rectangle moves it to the front; the count stays
        // and the region offered in its place is deleted, not leaked.
        cache.Add(a, H(11));
        EXPECT_EQ(cache.Count(), 2);
        EXPECT_EQ(cache.Find(a), H(1));
        EXPECT_EQ(log.deleted, (std::vector<std::uintptr_t>{11}));

        // b is now the oldest and leaves first, deleting its region.
        cache.Add(c, H(3));
        EXPECT_EQ(cache.Find(b), nullptr);
        EXPECT_EQ(log.deleted, (std::vector<std::uintptr_t>{11, 2}));

        // Lowering the capacity evicts at once, without waiting for the next Add. c was added
        // last, so a, holding region 1, is the one to go.
        cache.SetCapacity(1);
        EXPECT_EQ(cache.Count(), 1);
        EXPECT_EQ(cache.Find(c), H(3));
        EXPECT_EQ(log.deleted.back(), 1u);

        cache.Clear();
        EXPECT_EQ(cache.Count(), 0);
        EXPECT_EQ(log.deleted.back(), 3u);

        // -1 lifts the limit, so five additions stay cached and delete nothing until the cache is
        // destroyed.
        cache.SetCapacity(-1);
        for (int i = 0; i < 5; ++i)
            cache.Add(TRect{i, 0, i + 1, 1}, H(100 + static_cast<std::uintptr_t>(i)));
        EXPECT_EQ(cache.Count(), 5);
    }
    // Destroying the cache deletes what it still held.
    EXPECT_EQ(log.deleted.size(), 4u + 5u);
}

TEST(TabRegionCache, InvalidCapacityIsRefused)
{
    RegionLog log;
    TFcTabRegionCache cache(log.Deleter());
    EXPECT_EQ(cache.Capacity(), 1);
    // Zero and the negatives other than -1 are refused by an exception whose text is checked too.
    for (int bad : {0, -2, -100}) {
        try {
            cache.SetCapacity(bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "Capacity must be -1 (to cache all regions) or > 0");
        }
    }
    // A refused value must leave the earlier capacity in force.
    EXPECT_EQ(cache.Capacity(), 1);
}
