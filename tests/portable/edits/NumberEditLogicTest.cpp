// Numbers in the numeric and spin edits: the FormatFloat patterns, parsing,
// the strict conversion, rounding to IntValue, the key filters, the range
// checks and where the caret goes after a rewrite.
#include "controls/logic/SpinEditLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvale;

TEST(FormatFloat, Patterns)
{
    struct Case {
        const char *pattern;
        Extended value;
        const char *expected;
    };
    // The section is chosen after rounding: -0.4 under "0;(0)" rounds to zero and gives "0", not
    // "(0)". Rounding may also carry into a new digit, as 999.5 becomes "1000". The ties used, 2.5
    // and 0.125, are exact in binary, so they really test the rule for halves.
    const Case cases[] = {
        {",0;(,0)", 1234, "1,234"},
        {",0;(,0)", -1234, "(1,234)"},
        {",0;(,0)", 0, "0"},
        {",0;-,0", -1234, "-1,234"},
        {",0;-,0", 1234567, "1,234,567"},
        {",0;-,0", 123, "123"},
        {"0", 2.5, "3"},   // halves away from zero
        {"0", -2.5, "-3"}, // no negative section: a leading minus
        {"0.00", 1.5, "1.50"},
        {"0.00", 0.125, "0.13"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2, "2"},
        {"#", 0, ""},
        {"0;(0);zero", 0, "zero"},
        {"0;(0)", -0.4, "0"}, // rounds to zero: the zero section's rule
        {"\"$\"0", 7, "$7"},
        {"00", 7, "07"},
        {"0", 999.5, "1000"},
        {"0.0", 0.06, "0.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << static_cast<double>(c.value));
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected);
    }
    // The separators are given as decimal first, thousands second. The pattern itself keeps ','
    // and '.' whatever the locale; only the output changes.
    EXPECT_EQ(FormatFloat(",0.0", 1234.5, {',', '.'}), "1.234,5") << "the locale's separators";
    EXPECT_EQ(FormatFloat(",0", std::numeric_limits<Extended>::infinity()), "INF");
    EXPECT_EQ(FormatFloat(",0", -std::numeric_limits<Extended>::infinity()), "-INF");
    EXPECT_EQ(FormatFloat(",0", std::numeric_limits<Extended>::quiet_NaN()), "NAN");
    // Only the length is checked, one digit and thirty zeros. The number is far beyond a 64-bit
    // integer, so the digits cannot be made by way of one.
    EXPECT_EQ(FormatFloat("0", 1e30L).size(), 31u);
}

TEST(TextToFloat, StrictConversion)
{
    struct Case {
        std::string text;
        bool ok;
        Extended value;
    };
    // The whole text has to be a number: blanks around it are accepted, but trailing letters, an
    // exponent without digits, brackets and values too large are refused. The brackets of a
    // negative number are dealt with by ParseText, not here.
    const Case cases[] = {
        {"12", true, 12},    {"-1.5", true, -1.5}, {"+3", true, 3},       {" 4 ", true, 4},
        {"1e3", true, 1000}, {"", false, 0},       {"-", false, 0},       {"1.2.3", false, 0},
        {"12a", false, 0},   {"1e", false, 0},     {"1e99999", false, 0}, {std::string(3000, '9'), false, 0},
        {"(5)", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        // No row expects -7, so a failed conversion that writes to the variable, even a zero, is
        // noticed.
        Extended v = -7;
        EXPECT_EQ(TryTextToFloat(c.text, v), c.ok);
        if (c.ok)
            EXPECT_EQ(v, c.value);
        else
            EXPECT_EQ(v, -7) << "untouched";
    }
    Extended v = 0;
    EXPECT_TRUE(TryTextToFloat("2,5", v, {',', '.'}));
    EXPECT_EQ(v, 2.5);
}

TEST(RoundToInt32, HalvesToEvenAndClamps)
{
    struct Case {
        Extended value;
        std::int32_t expected;
    };
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, whereas FormatFloat turns 2.5 into
    // "3"; the two are not interchangeable. Out of range values stop at the nearest limit and a
    // NaN gives 0.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {std::numeric_limits<Extended>::infinity(), 2147483647},
        {std::numeric_limits<Extended>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(NumericEditLogic, ParseText)
{
    TNumericEditLogic n;
    n.IntegersOnly = false;
    struct Case {
        std::string text;
        Extended value;
    };
    // Brackets make the number negative and thousands separators are skipped. A minus counts
    // wherever it stands, so "5-3" reads as -53 and not as a subtraction. Whatever cannot be
    // converted gives 0 instead of an error.
    const Case cases[] = {
        {"(1,234)", -1234},
        {"1,234.50", 1234.5},
        {"5-3", -53},
        {"abc", 0},
        {"", 0},
        {"1.2.3", 0}, // two separators: cannot convert
        {std::string(3000, '9'), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(n.ParseText(c.text), c.value) << c.text.substr(0, 20);
}

TEST(NumericEditLogic, IsValidChar)
{
    struct Case {
        const char *name;
        char key;
        TEditSelection sel;
        bool integersOnly;
        bool ok;
    };
    // A selection is the text, its start and its length. Keys are judged by what is left once the
    // selection is replaced: in "1.2" a selection of one from 1 removes the separator and a new
    // one is allowed, but one from 0 removes just the "1" and it is refused. A sign also needs
    // position 0, and a digit may not go in front of a sign that stays.
    const Case cases[] = {
        {"digit", '5', {"12", 2, 0}, true, true},
        {"letter", 'a', {"12", 2, 0}, true, false},
        {"Enter", '\r', {"12", 2, 0}, true, false},
        {"Backspace", '\b', {"12", 2, 0}, true, true},
        {"digit before the sign", '5', {"-12", 0, 0}, true, false},
        {"digit replacing the sign", '5', {"-12", 0, 1}, true, true},
        {"separator, integers only", '.', {"12", 2, 0}, true, false},
        {"separator", '.', {"12", 2, 0}, false, true},
        {"second separator", '.', {"1.2", 3, 0}, false, false},
        {"separator over the old one", '.', {"1.2", 1, 1}, false, true},
        {"separator, selection without it", '.', {"1.2", 0, 1}, false, false},
        {"minus at 0", '-', {"12", 0, 0}, true, true},
        {"minus, text has one", '-', {"-12", 0, 0}, true, false},
        {"minus, not at 0", '-', {"12", 1, 0}, true, false},
        {"minus, whole text selected", '-', {"-12", 0, 3}, true, true},
        {"minus, selection from 0 holding the sign", '-', {"-12", 0, 2}, true, true},
        {"plus, selection from 1", '+', {"-12", 1, 2}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumericEditLogic n;
        n.IntegersOnly = c.integersOnly;
        EXPECT_EQ(n.IsValidChar(c.key, c.sel), c.ok);
    }
}

TEST(NumericEditLogic, PasteIsFilteredLikeTyping)
{
    TNumericEditLogic n;
    // Each character meets the typing rules against what was accepted before it: "-", "1" and "2"
    // pass, "a" and the separator drop out because IntegersOnly is on by default, "3" passes, and
    // the last "-" is no longer at 0.
    EXPECT_EQ(n.FilterPaste("-12a.3-", {"", 0, 0}), "-123");
    EXPECT_EQ(n.FilterPaste("7", {"-12", 0, 0}), "") << "nothing in front of the sign";
    n.IntegersOnly = false;
    // The first separator is kept and the second dropped, but the digits behind it stay, hence
    // "1.23".
    EXPECT_EQ(n.FilterPaste("1.2.3", {"", 0, 0}), "1.23");
}

TEST(NumericEditLogic, CheckValue)
{
    struct Case {
        const char *name;
        Extended min, max;
        bool checkRange, autoCorrect;
        Extended value, expected;
        bool refused, handlerCalled;
    };
    // Equal bounds mean no range, so 25 passes 5 to 5 untouched and without a handler call.
    // CheckRange turns the same bounds into a real range of one value, and 25 becomes 5.
    const Case cases[] = {
        {"in range", 1, 10, false, true, 5, 5, false, false},
        {"above", 1, 10, false, true, 25, 10, false, true},
        {"below", 1, 10, false, true, -3, 1, false, true},
        {"refused by the handler", 1, 10, false, false, 25, 25, true, true},
        {"no range", 5, 5, false, true, 25, 25, false, false},
        {"checked point range", 5, 5, true, true, 25, 5, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumericEditLogic n;
        // The setters push the other bound along when they would cross it. As no row has a minimum
        // above its maximum, both bounds keep the values given.
        n.SetMax(c.max);
        n.SetMin(c.min);
        n.CheckRange = c.checkRange;
        bool called = false, refused = false;
        Extended got =
            n.CheckValue(refused, c.value, [&](Extended entered, Extended adjusted, bool &autoCorrect) {
                called = true;
                EXPECT_EQ(entered, c.value);
                // The handler is offered the value moved into the range even when it goes on to
                // refuse it. In the refused row the expected result is the entered 25, so the
                // offer has to be worked out from the bounds: 25 is above 10, hence 10.
                EXPECT_EQ(adjusted, c.expected == c.value ? (c.value > c.max ? c.max : c.min) : c.expected);
                // Leaving autoCorrect false is what refuses the value: CheckValue then returns it
                // unchanged and sets refused.
                autoCorrect = c.autoCorrect;
            });
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(called, c.handlerCalled);
        // LastValue takes the returned value in every row, a refused 25 included.
        EXPECT_EQ(n.LastValue, c.expected);
    }
}

TEST(NumericEditLogic, MinAndMaxKeepOrder)
{
    TNumericEditLogic n;
    n.SetMin(10);
    // The bound set last wins: a minimum of 10 lifts the lower maximum to 10, then a maximum of 3
    // pulls the minimum down to 3.
    EXPECT_EQ(n.Max, 10);
    n.SetMax(3);
    EXPECT_EQ(n.Min, 3);
}

TEST(FocusReclaim, OnlyOneEditAtATime)
{
    // The mark is shared by all edits, so a second Begin fails until End is called. Each
    // successful Begin needs its End, also at the end of the test, or later reclaims in the same
    // process would be turned down.
    ASSERT_TRUE(TFocusReclaim::Begin());
    EXPECT_FALSE(TFocusReclaim::Begin()) << "the edit that lost the focus to a reclaim must let it go";
    TFocusReclaim::End();
    EXPECT_TRUE(TFocusReclaim::Begin());
    TFocusReclaim::End();
}

TEST(SpinEditLogic, CheckValueAndText)
{
    TSpinEditLogic s;
    s.Min = 1;
    s.Max = 90;
    EXPECT_EQ(s.CheckValue(150), 90);
    EXPECT_EQ(s.CheckValue(0), 1);
    // ValueText limits the value before formatting it, so the text cannot show a number outside
    // the range.
    EXPECT_EQ(s.ValueText(150), "90");
    // Equal bounds switch the limits off here too, until CheckRange makes them count; then 0 is
    // the one value left.
    s.Min = s.Max = 0;
    EXPECT_EQ(s.CheckValue(-5000), -5000) << "no range given";
    s.CheckRange = true;
    EXPECT_EQ(s.CheckValue(-5000), 0);

    TSpinEditLogic d;
    d.Decimals = 2;
    d.Max = 100000;
    EXPECT_EQ(d.ValueText(1.5), "1.50");
    // Rounding to two decimals carries through the whole number: 99.999 becomes 100.00, one digit
    // longer than the value suggests.
    EXPECT_EQ(d.ValueText(99.999), "100.00");
    d.Separators.Decimal = ',';
    EXPECT_EQ(d.ValueText(1.5), "1,50");
    EXPECT_EQ(d.ValueText(12345), "12345,00") << "no thousands separators";

    TSpinEditLogic t;
    // A minimum other than zero shows that the fallback is Min and not simply 0.
    t.Min = 1;
    EXPECT_EQ(t.TextValue("42"), 42);
    EXPECT_EQ(t.TextValue("abc"), 1) << "a text that is not a number reads Min";
    EXPECT_EQ(t.TextValue("1e99999"), 1);
}

TEST(SpinEditLogic, IsValidChar)
{
    struct Case {
        const char *name;
        char key;
        TEditSelection sel;
        bool allowKeyEdit, integersOnly, ok;
    };
    // With AllowKeyEdit off even Backspace is refused, so the text cannot be changed from the
    // keyboard. Otherwise the sign and separator rules match those of the numeric edit.
    const Case cases[] = {
        {"digit", '7', {"12", 1, 0}, true, true, true},
        {"digit, no key edit", '7', {"12", 1, 0}, false, true, false},
        {"Backspace, no key edit", '\b', {"12", 1, 0}, false, true, false},
        {"Backspace", '\b', {"12", 1, 0}, true, true, true},
        {"letter", 'x', {"12", 1, 0}, true, true, false},
        {"Enter", '\r', {"12", 1, 0}, true, true, false},
        {"minus at 0", '-', {"12", 0, 0}, true, true, true},
        {"minus with a sign", '-', {"-12", 0, 0}, true, true, false},
        {"minus, whole text", '-', {"-12", 0, 3}, true, true, true},
        {"separator", '.', {"12", 2, 0}, true, false, true},
        {"separator, integers only", '.', {"12", 2, 0}, true, true, false},
        {"second separator", '.', {"1.2", 3, 0}, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSpinEditLogic s;
        s.AllowKeyEdit = c.allowKeyEdit;
        s.IntegersOnly = c.integersOnly;
        EXPECT_EQ(s.IsValidChar(c.key, c.sel), c.ok);
    }
}

TEST(SpinEditLogic, CaretAfterRewrite)
{
    // The arguments are the caret, the old length and the new length. The distance to the end is
    // kept: 2 of 2 becomes 3 of 3. The result is then held within the text, so 0 + 2 - 3 gives 0
    // and 9 + 4 - 3 gives 4.
    EXPECT_EQ(CaretAfterRewrite(2, 2, 3), 3) << "99 -> 100 keeps the caret after the last digit";
    EXPECT_EQ(CaretAfterRewrite(3, 3, 2), 2);
    EXPECT_EQ(CaretAfterRewrite(1, 2, 2), 1);
    EXPECT_EQ(CaretAfterRewrite(0, 3, 2), 0) << "never before the start";
    EXPECT_EQ(CaretAfterRewrite(9, 3, 4), 4) << "never past the end";
}

TEST(SpinButtons, GeometryByOrientationAndLook)
{
    // The odd height of 21 gives two buttons of 10 and leaves the last row free. Lying flat, the
    // up button is the right half, and both are one row lower than the 17 available.
    TSpinButtonRects v = SpinButtonRects(orVertical, 17, 21);
    EXPECT_EQ(v.UpRight, Bounds(0, 0, 17, 10));
    EXPECT_EQ(v.DownLeft, Bounds(0, 10, 17, 10));
    TSpinButtonRects h = SpinButtonRects(orHorizontal, 34, 17);
    EXPECT_EQ(h.UpRight, Bounds(17, 0, 17, 16));
    EXPECT_EQ(h.DownLeft, Bounds(0, 0, 17, 16));

    struct Case {
        const char *name;
        bool scrollLeft, framed, themed;
        TRect expected;
    };
    // The expected left edges are spelled out as width less button less inset: 26 with a classic
    // frame, 27 themed and 29 plain. The themed buttons start a row above the client and are two
    // rows taller.
    const Case cases[] = {
        {"framed, classic", false, true, false, Bounds(47 - 17 - 4, 0, 17, 18)},
        {"framed, themed", false, true, true, Bounds(47 - 17 - 3, -1, 17, 20)},
        {"plain", false, false, false, Bounds(47 - 17 - 1, 1, 17, 18)},
        {"scroll bar at the left", true, true, false, Bounds(0, 0, 17, 18)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSpinPlacement p = PlaceSpinButtons(16, 47, 21, 17, c.scrollLeft, c.framed, c.themed);
        EXPECT_EQ(p.GrowToHeight, 0);
        EXPECT_EQ(p.Bounds, c.expected);
    }
    // The first argument is the height needed. 16 fits into 21 and gives 0, no growth; 30 does
    // not, and is handed back as the height to grow to.
    EXPECT_EQ(PlaceSpinButtons(30, 47, 21, 17, false, true, false).GrowToHeight, 30);
    // X is the left margin and Y the right one, the button width plus 2 on whichever side the
    // buttons stand.
    EXPECT_EQ(SpinEditMargins(17, false), (TPoint{0, 19}));
    EXPECT_EQ(SpinEditMargins(17, true), (TPoint{19, 0}));
}
