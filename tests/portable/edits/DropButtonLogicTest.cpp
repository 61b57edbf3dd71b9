// Where the drop buttons sit: the edit's in its non-client area, the picker's
// flat one over the platform's own, with its arrow.
#include "controls/logic/DropButtonLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(DropButtonLogic, EditButtonBesideTheClient)
{
    struct Case {
        const char *name;
        bool themes, atLeft;
        int cut;
        TRect button, hotStrip;
    };
    // A 120 x 22 edit, scroll bars 17 wide; its client 99 x 18 (classic) at
    // (2, 2) of the window, the button taking the rest of the inner row.
    const TRect client{0, 0, 99, 18};
    const Case cases[] = {
        {"classic, right", false, false, 17, {101, 2, 118, 20}, {99, -2, 118, 20}},
        {"classic, left", false, true, 17, {2, 2, 19, 20}, {-19, -2, 0, 20}},
        {"styled, right", true, false, 16, {102, 1, 119, 21}, {99, -2, 118, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditDropButtonClientCut(17, c.themes), c.cut);
        EXPECT_EQ(EditDropButtonRect(120, 22, c.themes ? 1 : 2, 17, c.atLeft), c.button);
        EXPECT_EQ(EditDropButtonHotStrip(client, 17, c.atLeft), c.hotStrip);
    }
    // The hit test: the button's strip of the window, not the border beside it.
    const TRect b = EditDropButtonRect(120, 22, 2, 17, false);
    EXPECT_TRUE(b.Contains({110, 11}));
    EXPECT_FALSE(b.Contains({119, 11}));
    EXPECT_FALSE(b.Contains({50, 11}));
}

TEST(DropButtonLogic, PickerFlatButtonAndArrow)
{
    EXPECT_EQ(FlatDropButtonRect(186, 21, 17, false), (TRect{165, 0, 184, 19}));
    EXPECT_EQ(FlatDropButtonRect(186, 21, 17, true), (TRect{165, 0, 182, 17})) << "painting into a copy";
    const TRect b{165, 0, 184, 19};
    struct Case {
        TDropArrowShift shift;
        TPoint tip;
    };
    const Case cases[] = {{dasHot, {173, 10}}, {dasCold, {172, 10}}, {dasPressed, {174, 11}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shift));
        auto a = FlatDropArrow(b, 17, 21, c.shift);
        EXPECT_EQ(a[0], c.tip);
        EXPECT_EQ(a[1], (TPoint{c.tip.X - 5, c.tip.Y - 5}));
        EXPECT_EQ(a[2], (TPoint{c.tip.X + 5, c.tip.Y - 5}));
    }
    EXPECT_EQ(DropButtonStrip({0, 0, 100, 20}, 17, false), (TRect{81, 0, 100, 20}));
    EXPECT_EQ(DropButtonStrip({0, 0, 100, 20}, 17, true), (TRect{0, 0, 19, 20}));
}

