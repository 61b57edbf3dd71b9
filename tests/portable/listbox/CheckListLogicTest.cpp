// The check list's rules: packed lines, glyph places, the toggle cycle and
// when a press or the space bar leads to a toggle.
#include "controls/logic/CheckListLogic.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvale;

TEST(PackedLines, RoundTripAndRefusedLines)
{
    EXPECT_EQ(PackLine("Alpha", {cbChecked, true}), "&1 1 Alpha");
    EXPECT_EQ(PackLine("Beta", {cbUnchecked, false}), "&0 0 Beta");
    struct Case {
        std::string line;
        bool packed;
        std::string text;
        TPacket packet;
    };
    const Case cases[] = {
        {"&1 1 Alpha", true, "Alpha", {cbChecked, true}},
        {"&0 0 Beta", true, "Beta", {cbUnchecked, false}},
        {"&1 2 ", true, "", {cbGrayed, true}},
        {"&x 2 Odd", true, "Odd", {cbGrayed, false}}, // anything but 1 is disabled
        {"&1 1", false, "", {}},                       // too short to hold a state and its space
        {"&1 3 Gamma", false, "", {}},                 // no such state
        {"&1 - Gamma", false, "", {}},
        {"Plain", false, "", {}},
        {"", false, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        std::string text;
        TPacket p;
        EXPECT_EQ(UnpackLine(c.line, text, p), c.packed);
        if (c.packed) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(p, c.packet);
        }
    }
}

TEST(CheckListToggleCycle, WithAndWithoutGrayed)
{
    TCheckBoxState s = cbUnchecked;
    std::string seen;
    for (int i = 0; i < 3; ++i)
        seen += std::to_string(s = NextCheckState(s, true));
    EXPECT_EQ(seen, "210");
    seen.clear();
    for (int i = 0; i < 2; ++i)
        seen += std::to_string(s = NextCheckState(s, false));
    EXPECT_EQ(seen, "10");
    EXPECT_FALSE(CanToggleItem(-1, true, false));
    EXPECT_FALSE(CanToggleItem(0, false, false));
    EXPECT_FALSE(CanToggleItem(0, true, true));
    EXPECT_TRUE(CanToggleItem(0, true, false));
}

TEST(CheckListGlyph, StripPlaceHeightAndCells)
{
    const TRect item{0, 19, 120, 38};
    EXPECT_EQ(GlyphStrip(item, 13, false), (TRect{0, 19, 17, 38}));
    EXPECT_EQ(GlyphStrip(item, 13, true), (TRect{103, 19, 120, 38}));
    EXPECT_EQ(GlyphStripPaintRect(item, 13, 13, 19, false), (TRect{0, 22, 17, 35}));
    // The text rectangle arrives indented by glyph width + 8.
    EXPECT_EQ(GlyphPosition({21, 19, 120, 38}, 13, 13, 19, false), (TPoint{4, 22}));
    EXPECT_EQ(GlyphPosition({0, 19, 99, 38}, 13, 13, 19, true), (TPoint{103, 22}));
    EXPECT_EQ(CheckListItemHeight(13, 16), 17);
    EXPECT_EQ(CheckListItemHeight(13, 20), 20);
    EXPECT_EQ(CheckListGlyphCell(cbGrayed, true), 2);
    EXPECT_EQ(CheckListGlyphCell(cbChecked, false), 4);
}

TEST(CheckListToggleRule, PressesReleasesAndTheSpaceBar)
{
    TCheckListToggle t;
    t.MouseDown(2, false, false); // on the text
    EXPECT_FALSE(t.MouseUp(2, true));
    t.MouseDown(2, true, false); // on the glyph
    EXPECT_FALSE(t.MouseUp(2, false)); // released outside
    EXPECT_FALSE(t.MouseUp(3, true));  // another item became current
    EXPECT_TRUE(t.MouseUp(2, true));
    t.Done();
    t.MouseDown(4, false, true); // anywhere on the item
    EXPECT_TRUE(t.MouseUp(4, true));
    t.Done();
    t.KeyDown('A', 1);
    EXPECT_FALSE(t.KeyUp(0x20));
    t.KeyDown(0x20, 1);
    EXPECT_TRUE(t.KeyUp(0x20));
    EXPECT_EQ(t.Item(), 1);
}
