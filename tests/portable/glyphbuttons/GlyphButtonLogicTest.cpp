// Check-box and radio-button rules: state cycle, glyph cells and placement,
// focus rectangle, the key-colour maps of the library's glyphs and what shows
// through their key colour; the border's client rectangle.
#include "controls/logic/BorderLogic.h"
#include "controls/logic/ColorMath.h"
#include "controls/logic/GlyphButtonLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Pins the system colours to the classic scheme while a colour test runs, so the expected values
// do not depend on the machine. The state, cell, placement and border tests work on plain numbers
// and need no fixture. The colour tests fill a TGlyphColorInputs, ask for the radio or check map
// and look up one key colour at a time; GlyphFinalKeys then covers the keys that are settled by
// the pixel in the corner. Many expected colours come from the same shading and mixing helpers, so
// the tables check which blend is chosen rather than its arithmetic.
class ClassicColors : public ::testing::Test {
protected:
    // Setting a resolver returns the previous one, which must be kept for TearDown; otherwise the
    // classic colours would leak into later tests.
    void SetUp() override { old = SetSysColorResolver([](int i) { return ClassicSysColor(i); }); }
    void TearDown() override { SetSysColorResolver(old); }
    TSysColorResolver old;
};

} // namespace

TEST(CheckState, ThreeClicksWithGrayedAllowedComeBackToUnchecked)
{
    TCheckBoxState s = cbUnchecked;
    std::vector<TCheckBoxState> seen;
    // Each result is fed back as the next state, so the list shows the whole cycle: grayed,
    // checked, unchecked.
    for (int i = 0; i < 3; ++i)
        seen.push_back(s = NextCheckState(s, true));
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    // Without grayed allowed, both unchecked and grayed go to checked, so a click always leaves
    // the grayed state.
    EXPECT_EQ(NextCheckState(cbUnchecked, false), cbChecked);
    EXPECT_EQ(NextCheckState(cbGrayed, false), cbChecked) << "grayed set by code still clicks to checked";
}

TEST(GlyphCells, DisabledWinsOverPressed)
{
    struct Case { bool checked, pressed, enabled; int radio; TCheckBoxState state; int check; };
    // Radio cells come in pairs: 0 and 1 normal, 2 and 3 pressed, 4 and 5 disabled, the odd one
    // checked. Check cells come in threes in the order unchecked, checked, grayed: pressed adds 3
    // and disabled adds 6, so disabled grayed is 2 + 6 = 8. The row that is both pressed and
    // disabled expects the disabled cells.
    const Case cases[] = {
        {false, false, true, 0, cbUnchecked, 0}, {true, false, true, 1, cbChecked, 1},
        {false, true, true, 2, cbGrayed, 5},     {true, true, true, 3, cbChecked, 4},
        {false, true, false, 4, cbGrayed, 8},    {true, false, false, 5, cbUnchecked, 6},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RadioGlyphCell(c.checked, c.pressed, c.enabled), c.radio);
        EXPECT_EQ(CheckGlyphCell(c.state, c.pressed, c.enabled), c.check);
    }
}

TEST(GlyphPlacement, OriginCaptionAndFocusRectangles)
{
    struct Case { bool right; TAlignmentVertical v; TPoint origin; };
    // On the right the glyph starts at 100 - 13 = 87. Top and bottom keep 2 pixels free (20 - 13 -
    // 2 = 5), and the centre rounds (20 - 13) / 2 down to 3.
    const Case cases[] = {
        {false, avTop, {0, 2}}, {false, avCenter, {0, 3}}, {false, avBottom, {0, 5}},
        {true, avTop, {87, 2}}, {true, avCenter, {87, 3}}, {true, avBottom, {87, 5}},
    };
    for (const Case &c : cases) {
        TPoint p = GlyphOrigin(100, 20, 13, 13, c.right, c.v);
        EXPECT_EQ(p.X, c.origin.X);
        EXPECT_EQ(p.Y, c.origin.Y) << c.v;
    }
    const TRect client = Bounds(0, 0, 100, 20);
    // The caption starts 5 pixels after the glyph, at 13 + 5 = 18, and stays 1 pixel inside the
    // other edges. With the glyph on the right it is mirrored, ending at 100 - 18 = 82.
    EXPECT_EQ(GlyphCaptionRect(client, 13, false), Rect(18, 1, 99, 19));
    EXPECT_EQ(GlyphCaptionRect(client, 13, true), Rect(1, 1, 82, 19));
    // The focus frame hugs a short caption at its reading edge...
    EXPECT_EQ(GlyphFocusRect(Rect(18, 1, 99, 19), 30, false), Rect(17, 0, 50, 20));
    // The last argument selects the right edge as the reading edge: the frame ends at 99 + 1 = 100
    // and starts at 99 - 30 - 2 = 67, as wide as its mirror image from 17 to 50.
    EXPECT_EQ(GlyphFocusRect(Rect(18, 1, 99, 19), 30, true), Rect(67, 0, 100, 20));
    // ...and never grows past the caption rectangle for a long one.
    EXPECT_EQ(GlyphFocusRect(Rect(18, 1, 99, 19), 500, false), Rect(17, 0, 100, 20));
}

TEST_F(ClassicColors, AdjustGlyphColorStepsOffEveryKeyWithoutOverflow)
{
    struct Case { TColor in, out; };
    // Red is the low byte of a TColor, so adding 1 changes red by one step, which the eye does not
    // notice but an exact comparison with the key does. The gray key is not passed in; it is
    // avoided whatever the two arguments are.
    const Case cases[] = {
        {clOlive, 0x008081},       // transparent key
        {clLime, 0x00FF01},        // window-mask key
        {0x808080, 0x808081},      // the gray key
        {0x123456, 0x123456},      // anything else is kept
        {clHighlight, clHighlight} // a system colour not on a key stays unresolved
    };
    for (const Case &c : cases)
        EXPECT_EQ(AdjustGlyphColor(c.in, clOlive, clLime), c.out) << std::hex << c.in;
    // A white key: +1 would carry into green; it steps down instead.
    EXPECT_EQ(AdjustGlyphColor(0xFFFFFF, 0xFFFFFF, clLime), 0xFFFFFE);
    // clWindow is an index, not a colour, and equals no key as it stands. Only after resolving to
    // white does it hit the key and step down.
    EXPECT_EQ(AdjustGlyphColor(clWindow, 0xFFFFFF, clLime), 0xFFFFFE) << "resolved first";
}

TEST_F(ClassicColors, KeyMapReplacesInOnePassFromTheOriginalColours)
{
    // Window colour white: the white key maps to white and the red key to the
    // window colour; a chained in-place replacement would then turn those
    // pixels into whatever white maps to later.
    TGlyphColorInputs in;
    // In the disabled state the red key takes DisabledColor, which here is itself a key colour.
    in.Enabled = false;
    in.DisabledColor = 0x00FF00; // equal to the lime key
    TKeyColorMap m = CheckGlyphColors(in);
    EXPECT_EQ(m.Map(0x0000FF), 0x00FF00);
    EXPECT_EQ(m.Map(0x00FF00), 0x00FF00) << "an unmapped key stays; no second hop";
    // A colour that is not a key passes through Map unchanged.
    EXPECT_EQ(m.Map(0x123456), 0x123456);
}

TEST_F(ClassicColors, RadioColourMapByStateAndDepth)
{
    // The classic button shadow is $808080, the gray key itself: the frame
    // colour steps off it so that it is not taken for a key.
    const TColor window = 0xFFFFFF, frame = 0x808081, hl = ColorToRGB(clHighlight);
    // The fill of a pressed glyph: the window colour, made darker.
    const TColor p = ShadeColorDown(clWindow, 20);
    // The radio inputs below leave the hot-track colour and type at their defaults, so the hot
    // rows hold only while those defaults give this same pair.
    auto [h1, h2] = GlyphHotPair(clHighlight, htctComplement);
    auto [a1, a2] = GlyphHotPair(clHighlight, htctActual);
    EXPECT_EQ(a1, ShadeColorUp(clHighlight, 30));
    EXPECT_EQ(a2, ShadeColorDown(clHighlight, 30));
    // In both types the second colour is the darker one; the complement type derives it from its
    // own first colour, not from the highlight.
    EXPECT_EQ(h2, ShadeColorDown(h1, 30));

    struct Case {
        const char *name; bool many, enabled, pressed, hot; TColor key, expected;
    };
    // Rows with several flags set fix the precedence: "disabled navy" is also pressed and hot,
    // "pressed red" is also hot, so disabled beats pressed and pressed beats hot. With 256 colours
    // pressed and hot change nothing, but disabled still gives the button face. The aqua row
    // expects 0x008000, another key, which GlyphFinalKeys later turns into a blend of frame and
    // corner pixel.
    const Case cases[] = {
        {"normal white", true, true, false, false, 0xFFFFFF, window},
        {"normal black is the frame", true, true, false, false, 0x000000, frame},
        {"normal green", true, true, false, false, 0x008000, ShadeColorUp(clBtnShadow, 10)},
        {"normal maroon", true, true, false, false, 0x000080, MixColors(clBtnShadow, window, 80)},
        {"normal navy", true, true, false, false, 0x800000, hl},
        {"normal blue", true, true, false, false, 0xFF0000, MixColors(clHighlight, window, 153)},
        {"aqua keyed for the blend", true, true, false, false, 0xFFFF00, 0x008000},
        {"disabled white", true, false, false, false, 0xFFFFFF, ColorToRGB(clBtnFace)},
        {"disabled navy", true, false, true, true, 0x800000, ColorToRGB(clBtnShadow)},
        {"disabled blue", true, false, false, false, 0xFF0000, MixColors(clHighlight, clBtnFace, 128)},
        {"pressed red", true, true, true, true, 0x0000FF, p},
        {"pressed purple", true, true, true, false, 0x800080, MixColors(clBtnShadow, p, 128)},
        {"hot red", true, true, false, true, 0x0000FF, h2},
        {"hot fuchsia", true, true, false, true, 0xFF00FF, h1},
        {"hot yellow", true, true, false, true, 0x00FFFF, MixColors(h1, window, 128)},
        {"hot lime", true, true, false, true, 0x00FF00, MixColors(clBtnShadow, h1, 80)},
        {"256 colours: green is the frame", false, true, false, false, 0x008000, frame},
        {"256 colours: aqua is the frame", false, true, false, false, 0xFFFF00, frame},
        {"256 colours: blue is the highlight", false, true, false, false, 0xFF0000, hl},
        {"256 colours: no hot shading", false, true, false, true, 0x0000FF, window},
        {"256 colours: no pressed shading", false, true, true, false, 0xFF00FF, window},
        {"256 colours disabled", false, false, false, false, 0xFFFFFF, ColorToRGB(clBtnFace)},
    };
    for (const Case &c : cases) {
        // Built anew for each case, so no flag carries over from the row before.
        TGlyphColorInputs in;
        in.ManyColors = c.many;
        in.Enabled = c.enabled;
        in.Pressed = c.pressed;
        in.MouseOver = c.hot;
        EXPECT_EQ(RadioGlyphColors(in).Map(c.key), c.expected) << c.name;
    }
}

TEST_F(ClassicColors, CheckColourMapByStateDepthAndHotTrackType)
{
    const TColor window = 0xFFFFFF;
    const TColor p = ShadeColorDown(clWindow, 20);
    auto [h1, h2] = GlyphHotPair(clHighlight, htctComplement);
    // A hot colour of its own, other than the highlight, proves that HotTrackColor is really used
    // and not just its default.
    auto [a1, a2] = GlyphHotPair(0x2080C0, htctActual);
    struct Case {
        const char *name; bool many, enabled, pressed, hot; TFcHotTrackColorType type; TColor hotColor, key,
            expected;
    };
    // Unlike the radio map, this one gives the plain button shadow as the frame, with no step off
    // the gray key; in the classic scheme gray therefore maps to itself. A disabled box ignores
    // hot here too, and with 256 colours both hot and pressed fall back to the window colour.
    const Case cases[] = {
        {"gray is the frame", true, true, false, false, htctComplement, clHighlight, 0x808080,
         ColorToRGB(clBtnShadow)},
        {"blue is the highlight", true, true, false, false, htctComplement, clHighlight, 0xFF0000,
         ColorToRGB(clHighlight)},
        {"disabled fuchsia", true, false, false, true, htctComplement, clHighlight, 0xFF00FF,
         ColorToRGB(clBtnFace)},
        {"disabled blue", true, false, false, false, htctComplement, clHighlight, 0xFF0000,
         ColorToRGB(clBtnShadow)},
        {"pressed white", true, true, true, false, htctComplement, clHighlight, 0xFFFFFF, p},
        {"hot red complement", true, true, false, true, htctComplement, clHighlight, 0x0000FF, h2},
        {"hot fuchsia complement", true, true, false, true, htctComplement, clHighlight, 0xFF00FF, h1},
        {"hot red actual", true, true, false, true, htctActual, 0x2080C0, 0x0000FF, a2},
        {"hot fuchsia actual", true, true, false, true, htctActual, 0x2080C0, 0xFF00FF, a1},
        {"256 colours hot", false, true, false, true, htctComplement, clHighlight, 0x0000FF, window},
        {"256 colours pressed", false, true, true, false, htctComplement, clHighlight, 0xFFFFFF, window},
    };
    for (const Case &c : cases) {
        TGlyphColorInputs in;
        in.ManyColors = c.many;
        in.Enabled = c.enabled;
        in.Pressed = c.pressed;
        in.MouseOver = c.hot;
        in.HotTrackColorType = c.type;
        // For htctActual the two shades come straight from this colour: red gets the darker,
        // fuchsia the lighter.
        in.HotTrackColor = c.hotColor;
        EXPECT_EQ(CheckGlyphColors(in).Map(c.key), c.expected) << c.name;
    }
}

TEST_F(ClassicColors, FinalKeysBlendTheFrameWithTheCornerPixel)
{
    // The arguments are the key, the frame colour and the corner pixel. The key turns into the
    // corner pixel itself, while dark green becomes a mix of frame and corner that softens the
    // edge.
    TKeyColorMap m = GlyphFinalKeys(clLime, 0x000000, 0xFFFFFF);
    EXPECT_EQ(m.Map(0x00FF00), 0xFFFFFF);
    EXPECT_EQ(m.Map(0x008000), MixColors(0x000000, 0xFFFFFF, 128));
}

TEST_F(ClassicColors, WhatAGlyphStandsOnAndWhatShowsThroughItsKey)
{
    const TColor face = ColorToRGB(clBtnFace), olive = ColorToRGB(clOlive);
    // Short names for the two kinds keep the table readable; constexpr lets them stand in its
    // constant rows.
    constexpr auto check = TGlyphKind::CheckBox, radio = TGlyphKind::RadioButton;
    struct Case {
        const char *name;
        TGlyphKind kind;
        bool transparent, styles;
        // True only for a check box with styles active, whether transparent or not.
        bool partOverParent;
        // The key is the button face only when the control is transparent and styles are active.
        // In the other rows it remains the TransparentColor passed in, here olive.
        TColor key;
        // Follows the transparent flag in each row, whatever the kind or style.
        bool showsUnder;
    };
    const Case cases[] = {
        {"check, transparent, style active: the face the part stands on shows through", check, true, true,
         true, face, true},
        {"check, opaque, style active: the part is drawn over the parent's background", check, false, true,
         true, olive, false},
        {"check, transparent, classic", check, true, false, false, olive, true},
        {"check, opaque, classic", check, false, false, false, olive, false},
        {"radio, transparent, style active: the part stands on Color", radio, true, true, false, face, true},
        {"radio, opaque, style active: TransparentColor replaced by Color", radio, false, true, false, olive,
         false},
        {"radio, transparent, classic", radio, true, false, false, olive, true},
        {"radio, opaque, classic", radio, false, false, false, olive, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // clOlive goes in as the control's TransparentColor, so an olive result means that it was
        // left alone.
        const TGlyphUnderlay u = GlyphUnderlay(c.kind, c.transparent, c.styles, clOlive);
        EXPECT_EQ(u.PartOverParent, c.partOverParent);
        EXPECT_EQ(u.Key, c.key);
        EXPECT_EQ(u.KeyShowsUnder, c.showsUnder);
    }
}

TEST(BorderClient, RectangleInsideTheFrames)
{
    struct Case { const char *name; int width; TFrameStyleEx outer, inner; unsigned sides; int bevel; TRect r; };
    // The sides are bits: 1 is left, 2 top, 8 bottom, and 15 all four. The width applies to every
    // side but the frames only to chosen ones: in the fifth row the left edge is 3 + 3 = 6 and the
    // others stay 3 pixels in. Width 24 with a groove puts left at 26 and right at 24, and such a
    // crossed rectangle becomes all zeros, while edges that just meet, 25 and 25, are kept as they
    // are.
    const Case cases[] = {
        {"groove all sides", 0, fsGroove, fsNone, 15, 1, Rect(2, 2, 48, 48)},
        {"top rule", 0, fsPopup, fsNone, 2, 1, Rect(0, 1, 50, 50)},
        {"flat top and bottom", 0, fsFlat, fsNone, 2 | 8, 1, Rect(0, 1, 50, 49)},
        {"rounded left", 0, fsFlatRounded, fsNone, 1, 1, Rect(2, 0, 50, 50)},
        {"width on every side, styles only on chosen", 3, fsStatus, fsFlat, 1, 2, Rect(6, 3, 47, 47)},
        {"inside out is empty", 24, fsGroove, fsGroove, 15, 1, Rect(0, 0, 0, 0)},
        {"exactly closed stays", 23, fsFlat, fsNone, 15, 1, Rect(24, 24, 26, 26)},
        {"zero width, zero height", 25, fsNone, fsNone, 15, 1, Rect(25, 25, 25, 25)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BorderClientRect(Bounds(0, 0, 50, 50), c.width, c.outer, c.inner, TSides::FromMask(c.sides),
                                   c.bevel),
                  c.r)
            << c.name;
}
