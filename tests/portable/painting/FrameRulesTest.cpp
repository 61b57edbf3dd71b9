// Frame tables, rectangle rules, clearance and the frame controller's pushes
// and obsolete-property readers, without a window.
#include "controls/logic/ColorMath.h"
#include "controls/logic/FrameSettings.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Builds the single token a TReader returns for a stored boolean, so the readers can be tested
// without a real stream.
TStoredToken Bool(bool b)
{
    TStoredToken t;
    t.Kind = TStoredToken::tkBoolean;
    t.Boolean = b;
    return t;
}
// Builds an identifier token. An empty text matters as well: it marks the end of a stored set.
TStoredToken Ident(const std::string &s)
{
    TStoredToken t;
    t.Kind = TStoredToken::tkIdent;
    t.Text = s;
    return t;
}

// Reduces the pushes to their names in the order given, so one comparison covers both selection
// and order.
std::vector<std::string> Names(const std::vector<TPropertyAssignment> &pushes)
{
    std::vector<std::string> out;
    for (const auto &p : pushes)
        out.push_back(p.Name);
    return out;
}

} // namespace

// The colour lookups take any integer cast to a style and must return clNone outside the table,
// both below zero and past its end, rather than read beyond it.
TEST(FrameRules, TablesAreReadOnlyWithinBounds)
{
    EXPECT_EQ(ULFrameColor(fsFlat), cl3DDkShadow);
    EXPECT_EQ(LRFrameColor(fsRaised), clBtnFace);
    EXPECT_EQ(ULFrameColor(fsButtonUp), clNone);
    EXPECT_EQ(LRFrameColor(fsFlatBold), clBtnShadow);
    EXPECT_EQ(ULFrameColor(fsFlatRounded), clNone) << "one past the table";
    EXPECT_EQ(LRFrameColor(static_cast<TFrameStyleEx>(-1)), clNone);
    EXPECT_EQ(ULFrameColor(static_cast<TFrameStyleEx>(1000)), clNone);

    // True puts the shadow at the upper left and false at the lower right, which turns the bevel
    // from sunken to raised.
    EXPECT_EQ(Bevel3DColors(true).OuterUL, clBtnShadow);
    EXPECT_EQ(Bevel3DColors(false).InnerLR, clBtnShadow);
    EXPECT_EQ(ButtonBevelColors(true).OuterLR, clBtnText);
    EXPECT_EQ(ButtonBevelColors(false).InnerUL, cl3DLight);
    // The four edges are derived from the given base colour instead of system colours: lighter by
    // 100 and 40 at the upper left, darker by 50 on the inner lower right.
    auto up = ColorButtonBevelColors(clGray, false);
    EXPECT_EQ(up.OuterUL, ShadeColorUp(clGray, 100));
    EXPECT_EQ(up.InnerUL, ShadeColorUp(clGray, 40));
    EXPECT_EQ(up.InnerLR, ShadeColorDown(clGray, 50));
}

// Checks the steps from frame styles to the inner rectangle: side masks, shrinking of chosen
// sides, and the clearance that a pair of styles needs.
TEST(FrameRules, ShrinkAndClearance)
{
    TRect r = Rect(0, 0, 100, 50);
    // Just the named sides move; right and bottom stay at 100 and 50.
    EXPECT_EQ(ShrinkSides(r, TSides{sdLeft, sdTop}, 2), Rect(2, 2, 100, 50));
    EXPECT_EQ(ShrinkSides(r, AllSides(), 1), Rect(1, 1, 99, 49));
    EXPECT_EQ(ShrinkSides(r, TSides{}, 5), r);
    EXPECT_EQ(AllSides().Mask(), 15u);
    // Sides are bits in the order left, top, right, bottom, so right is 1 shl 2 = 4 and all four
    // together are 15.
    EXPECT_EQ((TSides{sdRight}.Mask()), 4u);

    // The clearance adds up the outer style, the inner style and the border width. fsStatus
    // follows the bevel, giving 3 at bevel 3, while fsGroove keeps its 2 at bevel 0. A border
    // width of -4 must not eat into the frame: fsFlatBold still gives 2.
    struct Case {
        TFrameStyleEx outer, inner;
        int width, bevel, expected;
    } cases[] = {
        {fsNone, fsNone, 0, 1, 0},     {fsFlat, fsNone, 0, 1, 1},      {fsStatus, fsNone, 0, 3, 3},
        {fsPopup, fsFlat, 2, 2, 5},    {fsLowered, fsRaised, 0, 1, 4}, {fsFlatRounded, fsNone, 1, 1, 3},
        {fsGroove, fsStatus, 0, 0, 2}, {fsFlatBold, fsNone, -4, 1, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BorderClearance(c.outer, c.inner, c.width, c.bevel), c.expected)
            << c.outer << "/" << c.inner << " width " << c.width;
    // fsLowered takes 2, fsFlat 1 and the border width 1, so the bottom moves from 50 to 46. The
    // other sides are not in the set and stay.
    EXPECT_EQ(BorderInnerRect(r, fsLowered, fsFlat, 1, TSides{sdBottom}, 1), Rect(0, 0, 100, 46));
}

// Compares outline points for the plain arrow of three points and the other form of six, then does
// the same for the drop-down arrow.
TEST(FrameRules, ArrowOutlines)
{
    // Odd height: the centre row is the middle one; even height: one up.
    auto down = ArrowPoints(Rect(0, 0, 16, 15), false, true, false, adDown);
    // An ASSERT, because the next line reads down[0] and must not run on an empty list.
    ASSERT_EQ(down.size(), 3u);
    EXPECT_EQ(down[0], Point(8, 7 + 2 + 1));
    auto evenDown = ArrowPoints(Rect(0, 0, 16, 16), false, true, false, adDown);
    EXPECT_EQ(evenDown[0], Point(8, 7 + 2 + 1));
    auto pressed = ArrowPoints(Rect(0, 0, 16, 15), false, true, true, adDown);
    EXPECT_EQ(pressed[0], Point(9, 11)) << "down and enabled moves by one";
    auto disabledPressed = ArrowPoints(Rect(0, 0, 16, 15), false, false, true, adDown);
    EXPECT_EQ(disabledPressed[0], Point(8, 10)) << "a disabled arrow does not move";
    EXPECT_EQ(ArrowPoints(Rect(0, 0, 16, 15), true, true, false, adLeft).size(), 6u);
    // The first point lies on the centre row: y = 15 / 2 = 7, and x = 8 - 3 + 4 = 9.
    EXPECT_EQ(ArrowPoints(Rect(0, 0, 16, 15), true, true, false, adRight)[0], Point(8 - 3 + 4, 7));

    auto classic = DropDownArrowPoints(Rect(0, 0, 17, 21), false, false);
    // The tip comes first, at x = 17 / 2 = 8, followed by the two ends of the base 4 rows above
    // it.
    EXPECT_EQ(classic, (std::vector<TPoint>{{8, 12}, {5, 8}, {12, 8}}));
    auto themed = DropDownArrowPoints(Rect(0, 0, 17, 21), true, true);
    EXPECT_EQ(themed.front(), Point(9, 15));
    EXPECT_EQ(themed.size(), 6u);
}

// The dots start one pixel in and take every second one. Right and bottom edges are exclusive, so
// a 5 x 4 rectangle has its last column at x 4 and its last row at y 3. The comparison also fixes
// the order: vertical sides first, in pairs.
TEST(FrameRules, DottedFocusPixels)
{
    auto px = DottedFocusPixels(Rect(0, 0, 5, 4));
    // Vertical sides at y 1, 3; horizontal sides at x 1, 3.
    std::vector<TPoint> expected = {{0, 1}, {4, 1}, {0, 3}, {4, 3}, {1, 0}, {1, 3}, {3, 0}, {3, 3}};
    EXPECT_EQ(px, expected);
    EXPECT_TRUE(DottedFocusPixels(Rect(0, 0, 0, 0)).empty());
}

// FramePropertyPushes turns the settings into name and value pairs, either the full list or the
// one property an index selects.
TEST(FrameSettingsPushes, OrderAndSelection)
{
    TFcFrameSettings s;
    auto all = FramePropertyPushes(s, fiAll);
    EXPECT_EQ(Names(all), (std::vector<std::string>{
                              "ParentColor", "Color", "DisabledColor", "FocusColor", "FlatButtonColor",
                              "FlatButtons", "FrameColor", "FrameHotColor", "FrameHotTrack", "FrameHotStyle",
                              "FrameSides", "FrameStyle", "FrameVisible", "FramingPreference"}));
    // Positions 10 and 9 are FrameSides and FrameHotStyle in the list just compared; a property
    // inserted before them shifts both. Sides travel as text, styles as integers.
    EXPECT_EQ(all[10].Value, TPropertyValue(std::string("[sdLeft,sdTop,sdRight,sdBottom]")));
    EXPECT_EQ(all[9].Value, TPropertyValue(static_cast<int>(fsFlatBold)));

    // Stays set for the rest of the test, which the single fiColor request below relies on.
    s.ParentColor = true;
    auto names = Names(FramePropertyPushes(s, fiAll));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Color"), 0) << "Color is not pushed under ParentColor";

    auto color = FramePropertyPushes(s, fiColor);
    ASSERT_EQ(color.size(), 1u);
    EXPECT_EQ(color[0].Name, "Color") << "index 1 ignores ParentColor";
    EXPECT_EQ(color[0].Value, TPropertyValue(static_cast<int>(clWindow)));
    // An index outside the known properties gives an empty list, not an error.
    EXPECT_TRUE(FramePropertyPushes(s, 15).empty());
    EXPECT_TRUE(FramePropertyPushes(s, -1).empty());

    EXPECT_EQ(SidesToText(TSides{}), "[]");
    // The text follows the fixed side order, not the order in which the set was written.
    EXPECT_EQ(SidesToText(TSides{sdBottom, sdLeft}), "[sdLeft,sdBottom]");
}

// These readers translate an old stored value into today's settings instead of dropping it.
TEST(ObsoleteProperties, FrameControllerReadersConvert)
{
    TFcFrameSettings s;
    TReader flat({Bool(true)});
    // A single true sets three fields together: hot tracking on, fsStatus as the style and
    // fsLowered as the hot style.
    ReadObsoleteFrameFlat(flat, s);
    EXPECT_TRUE(s.FrameHotTrack);
    EXPECT_EQ(s.FrameStyle, fsStatus);
    EXPECT_EQ(s.FrameHotStyle, fsLowered);

    TFcFrameSettings t;
    TReader notFlat({Bool(false)});
    ReadObsoleteFrameFlat(notFlat, t);
    EXPECT_EQ(t, TFcFrameSettings{}) << "false changes nothing";

    TReader focus({Ident("fsGroove")});
    // Reuses t, which the check above has just shown to be still at its defaults.
    ReadObsoleteFrameFocusStyle(focus, t);
    EXPECT_EQ(t.FrameHotStyle, fsGroove);

    // fsFlatRounded is a real style and yet is refused here, just like an unknown or an empty
    // name.
    for (const char *bad : {"fsFlatRounded", "fsSomething", ""}) {
        TReader r({Ident(bad)});
        EXPECT_THROW(ReadObsoleteFrameFocusStyle(r, t), EReadError) << bad;
    }
}

// Registers handlers by property name and lets them consume old values without storing them
// anywhere.
TEST(ObsoleteProperties, ReadersDropValuesAndRejectMalformedOnes)
{
    TFiler filer;
    filer.DefineProperty("OldFlag", TFcOldPropReader::ReadOldBooleanProp);
    filer.DefineProperty("OldStyle", TFcOldPropReader::ReadOldIdentProp);
    filer.DefineProperty("OldSides", TFcOldPropReader::ReadOldSetProp);

    // One reader serves three properties in turn, so each handler must take exactly its own
    // tokens: one boolean, one identifier, then the set up to and including the empty identifier.
    // One token too many or too few would upset the next property and the end check.
    TReader r({Bool(true), Ident("fsLowered"), Ident("sdLeft"), Ident("sdTop"), Ident("")});
    EXPECT_TRUE(filer.ReadProperty("OldFlag", r));
    EXPECT_TRUE(filer.ReadProperty("OldStyle", r));
    EXPECT_TRUE(filer.ReadProperty("OldSides", r));
    EXPECT_TRUE(r.EndOfValues());
    // An unregistered name is reported by false and does not throw.
    EXPECT_FALSE(filer.ReadProperty("Unknown", r));

    // The word True as an identifier is not a boolean token, so the kind of the token decides and
    // not its text.
    TReader wrongKind({Ident("True")});
    EXPECT_THROW(filer.ReadProperty("OldFlag", wrongKind), EReadError);
    TReader unterminated({Ident("sdLeft")});
    EXPECT_THROW(filer.ReadProperty("OldSides", unterminated), EReadError) << "never reads past the end";
    TReader empty({});
    EXPECT_THROW(empty.ReadBoolean(), EReadError);
}
