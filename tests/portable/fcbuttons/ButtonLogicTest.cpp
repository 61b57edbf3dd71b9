// Push-button rules: press tracking, groups, dialog keys, looks and rectangles.
#include "base/Text.h"
#include "controls/logic/ButtonLogic.h"
#include "controls/logic/CaptionLayout.h"

#include <gtest/gtest.h>

using namespace corvale;

// The push-button rules are tested here as plain values and functions, with no window involved.
// Press tracking and groups are small state objects driven through sequences of calls, whose
// results say whether to click, redraw or broadcast. Dialog keys, looks, rectangles and caption
// passes are functions of their arguments, checked mostly with rows of flags and exact pixel
// numbers. In the press tests order matters, since each call starts from the state the one before
// it left.
TEST(ButtonPress, MouseShowsPressedOnlyInsideAndClicksOnlyOnARelease_inside)
{
    TButtonPress p;
    EXPECT_TRUE(p.Press());
    EXPECT_TRUE(p.ShowPressed);
    EXPECT_FALSE(p.Move(true)) << "no change: no redraw";
    EXPECT_TRUE(p.Move(false));
    EXPECT_FALSE(p.ShowPressed);
    EXPECT_TRUE(p.Move(true));
    EXPECT_TRUE(p.ShowPressed);
    // Release answers two questions: its result says whether this is a click, and this output says
    // whether the look changed.
    bool redraw = false;
    EXPECT_TRUE(p.Release(true, redraw));
    EXPECT_TRUE(redraw);
    EXPECT_FALSE(p.MouseCaptured);
    EXPECT_FALSE(p.ShowPressed);

    p.Press();
    p.Move(false);
    // The drag outside has already drawn the button up, so letting go there changes nothing. Here
    // redraw still holds true from the first click, so the check for false below also shows that a
    // release overwrites it.
    EXPECT_FALSE(p.Release(false, redraw)) << "released outside";
    EXPECT_FALSE(p.Release(true, redraw)) << "a second release without a press";
    EXPECT_FALSE(redraw);
    EXPECT_FALSE(p.Move(true)) << "moves without capture change nothing";
    EXPECT_FALSE(p.ShowPressed);
}

TEST(ButtonPress, SpaceClicksOnlyWhenItWentDownOnTheButton)
{
    TButtonPress p;
    // Space can go down on another control and come up here after the focus moved. Only a
    // SpaceDown that this button accepted arms the click, and one SpaceUp uses it up, so the
    // repeat at the end returns false.
    EXPECT_FALSE(p.SpaceUp()) << "key-up of a Space pressed elsewhere";
    EXPECT_FALSE(p.SpaceDown(true)) << "Alt+Space";
    EXPECT_FALSE(p.ShowPressed);
    EXPECT_TRUE(p.SpaceDown(false));
    EXPECT_TRUE(p.ShowPressed);
    EXPECT_TRUE(p.SpaceUp());
    EXPECT_FALSE(p.ShowPressed);
    EXPECT_FALSE(p.SpaceUp());
}

TEST(ButtonGroup, DownRules)
{
    // A TButtonGroup is written as group number, Down and AllowAllUp. Ignored means nothing was
    // stored. Going down is broadcast so that the others in the group can come up; coming up is
    // only stored, as it affects no other button.
    struct Case {
        const char *name;
        TButtonGroup before;
        bool value;
        TButtonGroup::TChange change;
        bool downAfter;
    } cases[] = {
        {"group 0 never goes down", {0, false, false}, true, TButtonGroup::TChange::Ignored, false},
        {"grouped goes down and broadcasts",
         {1, false, false},
         true,
         TButtonGroup::TChange::StoredAndBroadcast,
         true},
        {"down, all-up not allowed: stays", {1, true, false}, false, TButtonGroup::TChange::Ignored, true},
        {"down, all-up allowed: comes up", {1, true, true}, false, TButtonGroup::TChange::Stored, false},
        {"unchanged", {2, true, true}, true, TButtonGroup::TChange::Ignored, true},
    };
    for (const Case &c : cases) {
        // SetDown changes the object, so each case works on a copy.
        TButtonGroup g = c.before;
        EXPECT_EQ(g.SetDown(c.value), c.change) << c.name;
        EXPECT_EQ(g.Down, c.downAfter) << c.name;
    }
}

TEST(ButtonGroup, AnotherButtonGoingDownReleasesThisOneAndSharesAllowAllUp)
{
    // The result tells whether this button came up. The last call returns false because it is
    // already up, yet it still copies AllowAllUp, which keeps the setting equal across the group.
    TButtonGroup g{3, true, false};
    EXPECT_FALSE(g.OtherPressed(4, true, true)) << "other group";
    EXPECT_FALSE(g.AllowAllUp);
    EXPECT_TRUE(g.OtherPressed(3, true, true));
    EXPECT_FALSE(g.Down);
    EXPECT_TRUE(g.AllowAllUp) << "copied in every case";
    EXPECT_FALSE(g.OtherPressed(3, true, false));
    EXPECT_FALSE(g.AllowAllUp);
}

TEST(ButtonKeys, EnterForTheActiveButtonEscapeForTheCancelButton)
{
    // Enter needs the active flag and Escape the cancel flag; neither key accepts the other's.
    // Shift, Ctrl or Alt blocks the key, as does a button that can't take the focus. The 'A' row
    // has every other condition met and is refused for the key alone.
    struct Case {
        unsigned key;
        bool shift, ctrl, alt, active, cancel, canFocus, takes;
    } cases[] = {
        {KeyReturn, false, false, false, true, false, true, true},
        {KeyReturn, false, false, false, false, true, true, false},
        {KeyEscape, false, false, false, false, true, true, true},
        {KeyEscape, false, false, false, true, false, true, false},
        {KeyReturn, true, false, false, true, false, true, false},
        {KeyReturn, false, true, false, true, false, true, false},
        {KeyEscape, false, false, true, false, true, true, false},
        {KeyReturn, false, false, false, true, false, false, false},
        {'A', false, false, false, true, true, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TakesDialogKey(c.key, c.shift, c.ctrl, c.alt, c.active, c.cancel, c.canFocus), c.takes)
            << "key " << c.key << " active " << c.active << " cancel " << c.cancel;
    // The flags are whether a button has the focus, whether it is this one, and whether this one
    // is the default. The default flag counts only while no button has the focus.
    EXPECT_TRUE(ActiveAfterFocusChange(true, true, false));
    EXPECT_FALSE(ActiveAfterFocusChange(true, false, true)) << "another button has the focus";
    EXPECT_TRUE(ActiveAfterFocusChange(false, false, true)) << "a non-button has it: the default takes Enter";
}

TEST(ButtonLook, LooksAndStates)
{
    // The third call shows that the first flag alone is not enough for the themed look; it falls
    // back to Classic.
    EXPECT_EQ(ChooseButtonLook(true, true, false), TButtonLook::Themed);
    EXPECT_EQ(ChooseButtonLook(false, true, true), TButtonLook::HotTrack);
    EXPECT_EQ(ChooseButtonLook(true, false, false), TButtonLook::Classic);
    // Several flags are set at once to fix the precedence: disabled, pressed, hot, default,
    // normal. A grouped button skips the default state and shows normal instead.
    EXPECT_EQ(ThemedButtonState(false, true, true, false, true, false), tbsDisabled);
    EXPECT_EQ(ThemedButtonState(true, true, true, false, true, true), tbsPressed);
    EXPECT_EQ(ThemedButtonState(true, false, true, false, true, false), tbsHot);
    EXPECT_EQ(ThemedButtonState(true, false, false, false, true, false), tbsDefaulted);
    EXPECT_EQ(ThemedButtonState(true, false, false, true, true, false), tbsNormal) << "grouped";
    EXPECT_EQ(ChooseHotTrackLook(false, true, true, false, true), THotTrackLook::Disabled);
    EXPECT_EQ(ChooseHotTrackLook(true, true, true, false, true), THotTrackLook::Pressed);
    EXPECT_EQ(ChooseHotTrackLook(true, false, true, false, true), THotTrackLook::Hot);
    EXPECT_EQ(ChooseHotTrackLook(true, false, false, false, true), THotTrackLook::Default);
    EXPECT_EQ(ChooseHotTrackLook(true, false, false, true, true), THotTrackLook::Normal);
}

TEST(ButtonLook, ContentAndFocusRectangles)
{
    TRect c = Rect(0, 0, 75, 25);
    // Classic content sits 5 pixels inside the edge: 75 - 5 = 70 and 25 - 5 = 20. A press, or
    // being down within a group, moves it one pixel right and down, without changing its size.
    EXPECT_EQ(ButtonContentRect(c, TButtonLook::Classic, false, false, false), Rect(5, 5, 70, 20));
    EXPECT_EQ(ButtonContentRect(c, TButtonLook::Classic, true, false, false), Rect(6, 6, 71, 21));
    EXPECT_EQ(ButtonContentRect(c, TButtonLook::Classic, false, true, true), Rect(6, 6, 71, 21));
    EXPECT_EQ(ButtonContentRect(c, TButtonLook::Classic, false, false, true), Rect(5, 5, 70, 20))
        << "Down without a group does not count";
    // The hot-track content stays in place even when pressed and down.
    EXPECT_EQ(ButtonContentRect(c, TButtonLook::HotTrack, true, true, true), Rect(5, 5, 70, 20));
    EXPECT_EQ(ButtonFocusRect(c, TButtonLook::Classic, false, true, false), Rect(4, 4, 71, 21));
    EXPECT_EQ(ButtonFocusRect(c, TButtonLook::HotTrack, false, false, false), Rect(3, 3, 72, 22));
    // Unlike its content, the hot-track focus rectangle does move: the 3-pixel inset (3, 3, 72,
    // 22) becomes (4, 4, 73, 23).
    EXPECT_EQ(ButtonFocusRect(c, TButtonLook::HotTrack, true, false, true), Rect(4, 4, 73, 23));
}

TEST(ButtonLook, DownPatternIsACheckerOfGreys)
{
    // Pixels whose x + y is even get the contrasting grey and the others keep the face colour. On
    // a 0xC0C0C0 face the contrast must be the darker 0x808080, or the pattern would vanish into
    // the face.
    EXPECT_EQ(DownPatternPixel(0, 0, 0xC0C0C0), 0x808080);
    EXPECT_EQ(DownPatternPixel(1, 1, 0xC0C0C0), 0x808080);
    EXPECT_EQ(DownPatternPixel(1, 0, 0xC0C0C0), 0xC0C0C0);
    EXPECT_EQ(DownPatternPixel(0, 0, 0xF0EDEC), 0xC0C0C0);
    EXPECT_EQ(DownPatternPixel(0, 1, 0xF0EDEC), 0xF0EDEC);
}

TEST(ButtonCaption, VerticalPlacementAndSignedCentring)
{
    TRect r = Rect(5, 5, 70, 20);
    // The rectangle is 15 high and the text 13, so centring leaves (15 - 13) / 2 = 1 pixel above:
    // top 6, bottom 6 + 13 = 19.
    EXPECT_EQ(PlaceButtonCaption(r, 13, avCenter), Rect(5, 6, 70, 19));
    EXPECT_EQ(PlaceButtonCaption(r, 13, avBottom), Rect(5, 6, 70, 20));
    EXPECT_EQ(PlaceButtonCaption(r, 13, avTop), r);
    // A wrapped caption taller than the button starts above it, not far below.
    TRect tall = PlaceButtonCaption(Rect(0, 0, 50, 10), 40, avCenter);
    // (10 - 40) / 2 = -15, and 40 more gives 25, so the overhang is equal above and below. The
    // difference must stay signed for this to work.
    EXPECT_EQ(tall.Top, -15);
    EXPECT_EQ(tall.Bottom, 25);
    // (10 - 41) / 2 is -15.5 and has to give -16, whereas plain C++ integer division would cut it
    // to -15.
    EXPECT_EQ(PlaceButtonCaption(Rect(0, 0, 50, 10), 41, avCenter).Top, -16) << "halves downward";
}

TEST(ButtonCaption, PassesOfEachTextStyle)
{
    TRect r = Rect(10, 10, 60, 20);
    TCaptionStyle s;
    s.Highlight = clWhite;
    s.Shadow = clGray;
    s.Font = clBlack;
    // Passes are painted in list order with the text last, so it covers its own shadows. Light
    // drops the dark pass of the raised style. Right alignment moves every pass 2 pixels left,
    // turning the shadow's (2, 2) into (0, 2). Disabled overrides the style and uses the system
    // button colours instead of the three set above.
    struct Case {
        const char *name;
        TTextStyle style;
        bool light, enabled, right;
        std::vector<TCaptionPass> passes;
    } cases[] = {
        {"normal", tsNormal, false, true, false, {{r, clBlack}}},
        {"raised",
         tsRaised,
         false,
         true,
         false,
         {{OffsetRect(r, 1, 1), clGray}, {OffsetRect(r, -1, -1), clWhite}, {r, clBlack}}},
        {"raised light", tsRaised, true, true, false, {{OffsetRect(r, -1, -1), clWhite}, {r, clBlack}}},
        {"recessed",
         tsRecessed,
         false,
         true,
         false,
         {{OffsetRect(r, 1, 1), clWhite}, {OffsetRect(r, -1, -1), clGray}, {r, clBlack}}},
        {"shadow", tsShadow, false, true, false, {{OffsetRect(r, 2, 2), clGray}, {r, clBlack}}},
        {"shadow right",
         tsShadow,
         false,
         true,
         true,
         {{OffsetRect(r, 0, 2), clGray}, {OffsetRect(r, -2, 0), clBlack}}},
        {"normal right sits further left", tsNormal, false, true, true, {{OffsetRect(r, -2, 0), clBlack}}},
        {"disabled",
         tsRaised,
         false,
         false,
         false,
         {{OffsetRect(r, 1, 1), clBtnHighlight}, {r, clBtnShadow}}},
    };
    for (const Case &c : cases) {
        // The style object is reused between cases, so every field that varies is assigned each
        // time round.
        s.Style = c.style;
        s.LightTextStyle = c.light;
        s.Enabled = c.enabled;
        s.RightAligned = c.right;
        EXPECT_EQ(CaptionPasses(r, s), c.passes) << c.name;
    }
}

TEST(ButtonCaption, Accelerators)
{
    // A doubled ampersand stands for one literal character and must be consumed as a pair;
    // otherwise "Fish && &Chips" would not reach the C. With no marked letter the result is 0, and
    // a lone ampersand at the end marks nothing and is dropped from the text.
    EXPECT_EQ(StripAccelerators("&Save && close"), "Save & close");
    EXPECT_EQ(AcceleratorChar("&Save && close"), 'S');
    EXPECT_EQ(AcceleratorChar("Fish && &Chips"), 'C');
    EXPECT_EQ(AcceleratorChar("No && mark"), 0);
    EXPECT_EQ(AcceleratorChar("Trailing &"), 0);
    EXPECT_EQ(StripAccelerators("Trailing &"), "Trailing ");
}
