// Placement rules of aligned, anchored and constrained controls.
#include "framework/logic/Layout.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Checks how AlignItems carves a client rectangle into strips, how ConstrainSize clamps a size,
// and how AnchorBounds moves a control when its parent is resized. The alignment tests build their
// lists with this helper, call AlignItems once, then read the results back from the same items,
// since both the items and the client rectangle are changed in place. Items stay at their list
// index, so expectations name them by that index and not by placement order.
TAlignItem Item(TAlign align, TRect bounds, TSizeConstraints c = {})
{
    TAlignItem item;
    item.Align = align;
    item.Bounds = bounds;
    item.Constraints = c;
    return item;
}

} // namespace

TEST(Layout, AlignedItemsShareTheClientAreaInKindOrder)
{
    // Listed in an order unlike the placement order: kinds go top, bottom,
    // left, right, client whatever the list says.
    std::vector<TAlignItem> items = {
        Item(alClient, Bounds(0, 0, 10, 10)), Item(alRight, Bounds(0, 0, 30, 10)),
        Item(alBottom, Bounds(0, 0, 10, 20)), Item(alLeft, Bounds(0, 0, 40, 10)),
        Item(alTop, Bounds(0, 0, 10, 25)),    Item(alNone, Bounds(5, 6, 7, 8)),
    };
    // Top takes 25 and bottom 20 at full width, leaving a height of 55 for left and right; these
    // take 40 and 30 from the width.
    TRect client = Rect(0, 0, 200, 100);
    AlignItems(client, items);
    EXPECT_EQ(items[4].Bounds, Bounds(0, 0, 200, 25)) << "top";
    EXPECT_EQ(items[2].Bounds, Bounds(0, 80, 200, 20)) << "bottom";
    EXPECT_EQ(items[3].Bounds, Bounds(0, 25, 40, 55)) << "left";
    EXPECT_EQ(items[1].Bounds, Bounds(170, 25, 30, 55)) << "right";
    EXPECT_EQ(items[0].Bounds, Rect(40, 25, 170, 80)) << "client";
    EXPECT_EQ(items[5].Bounds, Bounds(5, 6, 7, 8)) << "alNone untouched";
    // The rectangle passed in comes back as the space left over. The alClient item fills that
    // space without using it up.
    EXPECT_EQ(client, Rect(40, 25, 170, 80));
}

TEST(Layout, ItemsOfOneKindKeepTheirPositionOrderAndListOrderOnTies)
{
    // Bottom and right items are compared by their far edge, not their origin: in the tied
    // bottoms, 10 + 10 and 0 + 20 both end at 20, so list order decides.
    struct Case {
        const char *name;
        TAlign align;
        TRect first, second;
        TRect expectFirst, expectSecond;
    } cases[] = {
        {"tops tied: list order", alTop, Bounds(0, 0, 1, 10), Bounds(0, 0, 1, 20), Bounds(0, 0, 100, 10),
         Bounds(0, 10, 100, 20)},
        {"tops by position", alTop, Bounds(0, 50, 1, 10), Bounds(0, 5, 1, 20), Bounds(0, 20, 100, 10),
         Bounds(0, 0, 100, 20)},
        {"bottoms tied: first is lowest", alBottom, Bounds(0, 10, 1, 10), Bounds(0, 0, 1, 20),
         Bounds(0, 90, 100, 10), Bounds(0, 70, 100, 20)},
        {"lefts by position", alLeft, Bounds(30, 0, 10, 1), Bounds(0, 0, 20, 1), Bounds(20, 0, 10, 100),
         Bounds(0, 0, 20, 100)},
        {"rights tied: first is rightmost", alRight, Bounds(10, 0, 10, 1), Bounds(0, 0, 20, 1),
         Bounds(90, 0, 10, 100), Bounds(70, 0, 20, 100)},
    };
    for (const Case &c : cases) {
        std::vector<TAlignItem> items = {Item(c.align, c.first), Item(c.align, c.second)};
        TRect client = Rect(0, 0, 100, 100);
        AlignItems(client, items);
        EXPECT_EQ(items[0].Bounds, c.expectFirst) << c.name;
        EXPECT_EQ(items[1].Bounds, c.expectSecond) << c.name;
    }
}

TEST(Layout, HiddenItemsTakeNoSpaceAndTooLittleRoomNeverGoesNegative)
{
    std::vector<TAlignItem> items = {Item(alTop, Bounds(0, 0, 1, 30)), Item(alTop, Bounds(0, 0, 1, 50)),
                                     Item(alClient, Bounds(0, 0, 1, 1))};
    // Were the hidden item counted, its 30 would leave only 10 of the 40 for the second one.
    items[0].Visible = false;
    TRect client = Rect(0, 0, 80, 40);
    AlignItems(client, items);
    EXPECT_EQ(items[0].Bounds, Bounds(0, 0, 1, 30)) << "hidden: unchanged";
    EXPECT_EQ(items[1].Bounds, Bounds(0, 0, 80, 40)) << "cut to the room there is";
    EXPECT_EQ(items[2].Bounds, Bounds(0, 40, 80, 0));
}

TEST(Layout, ConstraintsClampRequestedAndAlignedSizes)
{
    TSizeConstraints c{20, 10, 50, 0};
    EXPECT_EQ(ConstrainSize({5, 5}, c), (TSize{20, 10}));
    EXPECT_EQ(ConstrainSize({80, 900}, c), (TSize{50, 900})) << "MaxHeight 0: no limit";
    std::vector<TAlignItem> items = {Item(alClient, Bounds(0, 0, 1, 1), c)};
    TRect client = Rect(0, 0, 200, 5);
    AlignItems(client, items);
    // The width is cut from 200 to 50, while the minimum height of 10 wins over the 5 available,
    // so an aligned item may reach past the client area.
    EXPECT_EQ(items[0].Bounds, Bounds(0, 0, 50, 10));
}

TEST(Layout, AnchorsFollowTheParentFromTheOriginalPlacement)
{
    TRect origin = Bounds(10, 20, 30, 40); // in a 100 x 100 parent
    // The parent grows by 50 and 20. A far anchor alone shifts the control (10 + 50 = 60), while
    // both anchors of an axis widen it (30 + 50 = 80).
    TSize from{100, 100}, to{150, 120};
    struct Case {
        const char *name;
        TAnchors anchors;
        TRect expect;
    } cases[] = {
        {"left top", {akLeft, akTop}, origin},
        {"right bottom", {akRight, akBottom}, Bounds(60, 40, 30, 40)},
        {"all four stretch", {akLeft, akTop, akRight, akBottom}, Bounds(10, 20, 80, 60)},
        {"left right", {akLeft, akRight, akTop}, Bounds(10, 20, 80, 40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AnchorBounds(origin, c.anchors, from, to), c.expect) << c.name;
    // Shrinking far below the origin never gives a negative size.
    TRect shrunk = AnchorBounds(origin, {akLeft, akTop, akRight, akBottom}, from, {20, 20});
    // The parent loses 80 each way, so plain arithmetic would give 30 - 80 = -50 here.
    EXPECT_GE(shrunk.Width(), 0);
    EXPECT_GE(shrunk.Height(), 0);
}
