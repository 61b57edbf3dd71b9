// Bit-button and menu-button rules: kinds, glyph cells, glyph and caption
// rectangles, the drop position and the repeat guard.
#include "controls/logic/BitBtnLogic.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvale;

// Checks pure functions with plain numbers, so no button or menu has to exist. The kind test
// compares each table entry with its caption and modal result, then changes one property at a time
// to see the match break. The glyph tests go from the shape of the strip to the rectangles of
// glyph and caption, which share one set of geometry inputs. The menu test covers both screen
// placement and the tick arithmetic that recognises a press soon after a menu closed.
TEST(BitBtnKind, TableAndMatching)
{
    struct Case { TBitBtnKind kind; std::string caption; TModalResult mr; bool def, cancel; };
    const Case cases[] = {
        {bkOK, "OK", mrOk, true, false},          {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},  {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},         {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
    };
    for (const Case &c : cases) {
        const TBitBtnKindInfo &info = BitBtnKindInfo(c.kind);
        EXPECT_EQ(info.Caption, c.caption);
        EXPECT_EQ(info.ModalResult, c.mr) << c.caption;
        EXPECT_TRUE(BitBtnMatchesKind(c.kind, c.def, c.cancel, c.mr, false)) << c.caption;
        // From here one property at a time differs from the kind's own, so a comparison dropped
        // from BitBtnMatchesKind shows up by itself.
        EXPECT_FALSE(BitBtnMatchesKind(c.kind, !c.def, c.cancel, c.mr, false)) << c.caption;
        EXPECT_FALSE(BitBtnMatchesKind(c.kind, c.def, !c.cancel, c.mr, false)) << c.caption;
        EXPECT_FALSE(BitBtnMatchesKind(c.kind, c.def, c.cancel, c.mr + 20, false)) << "modal result changed";
        EXPECT_FALSE(BitBtnMatchesKind(c.kind, c.def, c.cancel, c.mr, true)) << "glyph replaced";
    }
    // bkCustom has no fixed look to lose: it matches with both flags set, an arbitrary modal
    // result and a replaced glyph.
    EXPECT_TRUE(BitBtnMatchesKind(bkCustom, true, true, 42, true));
}

TEST(BitBtnGlyph, NumGlyphsFromTheStripsShape)
{
    EXPECT_EQ(NumGlyphsForGlyph(64, 16, 1), 4);
    // 80 / 16 gives 5, over the limit of 4, so the result is 1 and not the 2 passed in as the
    // current count.
    EXPECT_EQ(NumGlyphsForGlyph(80, 16, 2), 1) << "5 cells exceed 4";
    EXPECT_EQ(NumGlyphsForGlyph(30, 16, 3), 3) << "not a whole multiple: unchanged";
    EXPECT_EQ(NumGlyphsForGlyph(32, 16, 1), 2);
    // The zero height is caught before any division; the current count comes back.
    EXPECT_EQ(NumGlyphsForGlyph(0, 0, 2), 2) << "an empty glyph leaves it";
    EXPECT_EQ(NumGlyphsForGlyph(0, 16, 2), 1) << "zero width divides evenly into no cells";
}

TEST(BitBtnGlyph, GlyphAndCaptionRectanglesAcrossLayoutMarginAndPress)
{
    // A 75 x 40 button whose content rectangle is (4, 4, 71, 36), a 16 x 16
    // glyph and a caption 14 high.
    struct Case {
        TButtonLayout layout; int margin; bool pressed, themed; TRect glyph, caption;
    };
    // With margin 2 on the left the glyph starts at 4 + 2 = 6, ends at 22, and the caption follows
    // after the spacing at 26. With margin -1 on top, glyph, spacing and caption (16 + 4 + 14 =
    // 34) are centred in the height of 40: glyph from 3, caption from 23 to 37.
    const Case cases[] = {
        {blGlyphLeft, 2, false, false, Rect(6, 12, 22, 28), Rect(26, 4, 71, 36)},
        {blGlyphRight, 2, false, false, Rect(53, 12, 69, 28), Rect(4, 4, 49, 36)},
        {blGlyphTop, 2, false, false, Rect(30, 6, 46, 22), Rect(4, 26, 71, 36)},
        {blGlyphBottom, 2, false, false, Rect(30, 18, 46, 34), Rect(4, 4, 71, 14)},
        {blGlyphLeft, -1, false, false, Rect(4, 12, 20, 28), Rect(23, 4, 71, 36)},
        {blGlyphRight, -1, false, false, Rect(55, 12, 71, 28), Rect(4, 4, 52, 36)},
        {blGlyphTop, -1, false, false, Rect(30, 3, 46, 19), Rect(4, 23, 71, 37)},
        {blGlyphBottom, -1, false, false, Rect(30, 21, 46, 37), Rect(4, 7, 71, 21)},
        // Pressed: the content rectangle arrives shifted; the glyph is shifted back, then by the press.
        {blGlyphLeft, 2, true, false, Rect(6, 12, 22, 28), Rect(26, 4, 71, 36)},
        {blGlyphLeft, 2, true, true, Rect(7, 12, 23, 28), Rect(26, 4, 71, 36)},
    };
    for (const Case &c : cases) {
        TBitBtnGeometry g;
        g.Content = Rect(4, 4, 71, 36);
        // Content stays the same for pressed rows, so the two shifts cancel out without
        // ThemedShift (left stays 6); with it the glyph ends one pixel to the right, at 7.
        g.ShowPressed = c.pressed;
        g.ThemedShift = c.themed;
        g.Layout = c.layout;
        g.Margin = c.margin;
        g.Spacing = 4;
        g.GlyphWidth = g.GlyphHeight = 16;
        g.CaptionHeight = 14;
        // The centred layouts use the height of the whole control, which is why their rectangles
        // may reach outside Content, up to 3 and down to 37.
        g.ControlHeight = 40;
        EXPECT_EQ(BitBtnGlyphRect(g), c.glyph) << c.layout << " margin " << c.margin << " pressed " << c.pressed;
        EXPECT_EQ(BitBtnCaptionRect(g), c.caption) << c.layout << " margin " << c.margin;
    }
}

TEST(MenuButton, DropPositionAndRepeatGuard)
{
    EXPECT_EQ(MenuDropLeft(100, 110, 150, 1024), 100);
    // 900 + 150 passes 1024, so the menu's right edge goes to the button's: 900 + 110 - 150 = 860.
    EXPECT_EQ(MenuDropLeft(900, 110, 150, 1024), 860) << "right edges line up";
    EXPECT_EQ(MenuDropLeft(874, 110, 150, 1024), 874) << "exactly at the edge still fits";
    EXPECT_EQ(MenuDropLeft(875, 110, 150, 1024), 835);

    // A start tick of 0 means nothing is pending; by time alone, 50 would fall within the limit.
    EXPECT_FALSE(PressClosedMenu(0, 50)) << "no drop pending";
    EXPECT_TRUE(PressClosedMenu(1000, 1099));
    // The limit is exclusive: 99 ticks still count, 100 do not.
    EXPECT_FALSE(PressClosedMenu(1000, 1100));
    // Across the wrap of the tick counter after 49.7 days.
    EXPECT_TRUE(PressClosedMenu(0xFFFFFFF0u, 0x00000020u));
    // Unsigned subtraction carries across the wrap: 0x60 - 0xFFFFFFF0 is 0x70, or 112 ticks, past
    // the limit of 100. Comparing the two ticks directly would go wrong here.
    EXPECT_FALSE(PressClosedMenu(0xFFFFFFF0u, 0x00000060u));
    EXPECT_FALSE(PressClosedMenu(0xFFFFFFC0u, 0xFFFFFFF0u + 0x50u));
}
