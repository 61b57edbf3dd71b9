// The framed-control state machine: background colour by state, FocusColor
// following Color, the frame painted by state and policy, what property
// writes ask of the window, the stored-value rules and the obsolete properties.
#include "controls/logic/FramedControlLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

// Being disabled wins over being focused: the last row, disabled yet focused, still expects
// clSilver, so focus may pick the colour of an enabled control only.
TEST(FramedControlState, StateColourByEnabledAndFocus)
{
    struct Case {
        bool enabled, focused;
        TColor expected;
    };
    TFramedControlState s;
    s.ColorChanged(clInfoBk);
    // The two setters take opposite flags: here it tells whether the control is focused, in
    // SetDisabledColor whether it is enabled. Both values passed mean that the colour is not on
    // show now.
    s.SetFocusColor(clYellow, false);
    s.SetDisabledColor(clSilver, true);
    const Case cases[] = {
        {true, false, clInfoBk},
        {true, true, clYellow},
        {false, false, clSilver},
        {false, true, clSilver},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " focused " << c.focused);
        EXPECT_EQ(s.StateColor(c.enabled, c.focused), c.expected);
    }
}

TEST(FramedControlState, FocusColourFollowsColourUntilSetItself)
{
    // Two changes in a row, because a FocusColor that copied just the first one would pass with a
    // single change.
    TFramedControlState follows;
    follows.ColorChanged(clInfoBk);
    EXPECT_EQ(follows.Props.FocusColor, clInfoBk);
    follows.ColorChanged(clAqua);
    EXPECT_EQ(follows.Props.FocusColor, clAqua);

    TFramedControlState own;
    own.SetFocusColor(clYellow, false);
    // After SetFocusColor a change of Color must still reach NormalColor; it is only FocusColor
    // that has stopped following.
    own.ColorChanged(clInfoBk);
    EXPECT_EQ(own.Props.FocusColor, clYellow);
    EXPECT_EQ(own.NormalColor, clInfoBk);

    // The state colour being applied is not a change from outside.
    TFramedControlState applying;
    // With this flag up ColorChanged must keep nothing. Otherwise clBtnFace, put on for a moment,
    // would become the normal colour and the control could not return to clWindow.
    applying.ColorUpdating = true;
    applying.ColorChanged(clBtnFace);
    EXPECT_EQ(applying.NormalColor, clWindow);
    EXPECT_EQ(applying.Props.FocusColor, clWindow);
}

// SetDisabledColor asks for frApplyColor when its flag says not enabled, SetFocusColor when its
// flag says focused. In the other state the colour is kept for later and frNone leaves the window
// alone.
TEST(FramedControlState, WritesOfTheStateColoursApplyOnlyWhileShown)
{
    TFramedControlState s;
    EXPECT_EQ(s.SetDisabledColor(clRed, true), frNone);
    EXPECT_EQ(s.SetDisabledColor(clRed, false), frApplyColor); // stored even when unchanged
    EXPECT_EQ(s.SetFocusColor(clRed, false), frNone);
    EXPECT_EQ(s.SetFocusColor(clRed, true), frApplyColor);
}

TEST(FramedControlState, HotFrameByFocusMouseAndPolicy)
{
    struct Case {
        const char *name;
        bool recordsFocus, hotTrack;
        bool viaMouse, inFrame;
        bool focusedNow;
        bool hot;
    };
    // With recorded focus the last notification decides: "focus left" is not hot although
    // focusedNow is true. Without it a focus notification is ignored and focusedNow decides, so
    // "focus asked at paint" is hot with inFrame false. The mouse makes either kind hot, and
    // without hot tracking nothing does.
    const Case cases[] = {
        {"no hot tracking", true, false, true, true, true, false},
        {"edit: mouse over", true, true, true, true, false, true},
        {"edit: focus recorded", true, true, false, true, false, true},
        {"edit: focus left", true, true, false, false, true, false},
        {"memo: focus asked at paint", false, true, false, false, true, true},
        {"memo: focus change records nothing", false, true, false, true, false, false},
        {"memo: mouse over", false, true, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first policy flag is the recording of focus. The second stays true here; the memo of
        // the property test clears it and gets a frame redraw where the edit gets a recreated
        // window.
        TFramedControlState s({c.recordsFocus, true});
        s.Props.FrameHotTrack = c.hotTrack;
        unsigned request = s.FrameStateChanged(c.viaMouse, c.inFrame);
        // A frame redraw is requested only under hot tracking, while the colour request on the
        // next line comes in every case, since the focus colour does not depend on tracking.
        EXPECT_EQ(request & frRedrawFrame, c.hotTrack ? frRedrawFrame : 0u);
        EXPECT_TRUE(request & frApplyColor);
        EXPECT_EQ(s.Hot(c.focusedNow), c.hot);
        EXPECT_EQ(s.PaintStyle(c.focusedNow), c.hot ? fsFlatBold : fsFlat);
    }
}

TEST(FramedControlState, OwnFrameOnlyWithoutThemedFraming)
{
    TFramedControlState s;
    // FrameVisible starts off, so there is no own frame even where no theme draws one. Once it is
    // on, themed framing still takes precedence until the preference is fpCustomFraming.
    EXPECT_FALSE(s.OwnFrame(false));
    s.SetFrameVisible(true);
    EXPECT_TRUE(s.OwnFrame(false));
    EXPECT_FALSE(s.OwnFrame(true));
    EXPECT_EQ(s.SetFramingPreference(fpCustomFraming), frRedrawFrame);
    EXPECT_TRUE(s.OwnFrame(true));
    EXPECT_EQ(s.SetFramingPreference(fpXPThemes), frNone);
}

TEST(FramedControlState, PropertyWritesAskForTheRightRepaint)
{
    TFramedControlState edit;
    EXPECT_EQ(edit.SetFrameColor(clRed), frRedrawFrame);
    // An unchanged frame colour asks for nothing, unlike SetDisabledColor, which asks again for an
    // equal value.
    EXPECT_EQ(edit.SetFrameColor(clRed), frNone);
    EXPECT_EQ(edit.SetFrameVisible(true), frRecreate | frSetCtl3D);
    EXPECT_EQ(edit.SetFrameVisible(false), frRecreate);

    TFramedControlState memo({false, false});
    // For this policy showing the frame needs only a redraw. The frSetCtl3D request still comes
    // with it, as it does for the edit; hiding the frame does not raise it.
    EXPECT_EQ(memo.SetFrameVisible(true), frRedrawFrame | frSetCtl3D);

    // Hot tracking turns the frame on, on all four sides, except while loading.
    for (bool loading : {false, true}) {
        TFramedControlState s;
        // One side to start with, so that the reset to all four can be seen. While loading the
        // single side has to survive, or a stored FrameSides read before FrameHotTrack would be
        // lost.
        s.Props.FrameSides = TSides{sdLeft};
        unsigned r = s.SetFrameHotTrack(true, loading);
        EXPECT_TRUE(s.Props.FrameVisible);
        EXPECT_TRUE(r & frRecreate);
        EXPECT_TRUE(r & frInvalidate);
        EXPECT_EQ(s.Props.FrameSides, loading ? TSides{sdLeft} : AllSides());
    }
}

// The loops walk TFrameSettingIndex by number from fiColor, so they rely on fiFramingPreference
// coming after the other settings they check.
TEST(FramedControlState, StoredValues)
{
    TFramedControlState s;
    // Defaults: nothing, Color at clWindow included.
    for (int i = fiColor; i <= fiFramingPreference; ++i)
        EXPECT_FALSE(s.IsStored(static_cast<TFrameSettingIndex>(i), true)) << i;

    // Color: only while enabled, and only away from its default.
    struct ColorCase {
        TColor color;
        bool enabled, stored;
    };
    // Color is compared as it stands, not by RGB: clWindow is the default, but
    // ColorToRGB(clWindow) counts as a change and is stored. FocusColor further down follows the
    // opposite rule.
    const ColorCase colors[] = {
        {clWindow, true, false},
        {clYellow, true, true},
        {clYellow, false, false},
        {clWindow, false, false},
        {ColorToRGB(clWindow), true, true},
    };
    for (const ColorCase &c : colors) {
        TFramedControlState state;
        state.ColorChanged(c.color);
        EXPECT_EQ(state.IsStored(fiColor, c.enabled), c.stored)
            << std::hex << c.color << " enabled " << c.enabled;
    }

    s.SetFrameVisible(true);
    s.SetFrameStyle(fsLowered);
    s.SetFocusColor(clYellow, false);
    s.Props.FlatButtons = true;
    s.SetFramingPreference(fpCustomFraming);
    for (auto index : {fiFrameVisible, fiFrameStyle, fiFocusColor, fiFlatButtons, fiFramingPreference})
        EXPECT_TRUE(s.IsStored(index, true)) << index;

    // FocusColor compares by RGB: the system colour's own value is no change.
    TFramedControlState rgb;
    rgb.SetFocusColor(ColorToRGB(clWindow), false);
    EXPECT_FALSE(rgb.IsStored(fiFocusColor, true));

    // With a controller, none of the frame properties nor the colours.
    s.HasController = true;
    // This state still holds the five changes made above, so the false results come from
    // HasController and not from default values. The loop stops short of fiFramingPreference,
    // which a controller does not take over.
    for (int i = fiColor; i < fiFramingPreference; ++i)
        EXPECT_FALSE(s.IsStored(static_cast<TFrameSettingIndex>(i), true)) << i;
    EXPECT_TRUE(s.IsStored(fiFramingPreference, true));
}

TEST(FramedControlState, ObsoleteProperties)
{
    struct Case {
        const char *name;
        std::vector<TStoredToken> tokens;
        bool hotTrack;
        TFrameStyle style, hotStyle;
    };
    TStoredToken yes{TStoredToken::tkBoolean, true, 0, ""};
    TStoredToken no{TStoredToken::tkBoolean, false, 0, ""};
    // FrameFlat true sets three properties at once, while false leaves the defaults.
    // FrameFocusStyle lands in FrameHotStyle. FrameFlatStyle is accepted and its value dropped, so
    // old data with it can still be read.
    const Case cases[] = {
        {"FrameFlat", {yes}, true, fsStatus, fsLowered},
        {"FrameFlat", {no}, false, fsFlat, fsFlatBold},
        {"FrameFocusStyle", {{TStoredToken::tkIdent, false, 0, "fsRaised"}}, false, fsFlat, fsRaised},
        {"FrameFlatStyle", {{TStoredToken::tkIdent, false, 0, "fsBump"}}, false, fsFlat, fsFlatBold},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFramedControlState s;
        TFiler filer;
        s.DefineProperties(filer);
        TReader reader(c.tokens);
        // An assertion, because the second and fourth rows expect plain defaults and would pass
        // even if the name had not been handled.
        ASSERT_TRUE(filer.ReadProperty(c.name, reader));
        EXPECT_EQ(s.Props.FrameHotTrack, c.hotTrack);
        EXPECT_EQ(s.Props.FrameStyle, c.style);
        EXPECT_EQ(s.Props.FrameHotStyle, c.hotStyle);
    }
    TFramedControlState s;
    TFiler filer;
    s.DefineProperties(filer);
    // An identifier that names no frame style must raise EReadError instead of leaving the old
    // style in place unnoticed.
    TReader bad({{TStoredToken::tkIdent, false, 0, "fsFlatRounded"}});
    EXPECT_THROW(filer.ReadProperty("FrameFocusStyle", bad), EReadError);
}
