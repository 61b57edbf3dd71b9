// The rules of the master-password window and the password generator.
#include "app/dialogs/logic/AccountEditorRules.h"
#include "app/dialogs/logic/MasterPasswordRules.h"
#include "model/AppSettings.h"
#include "app/dialogs/logic/PasswordGenRules.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Five characters fail and six pass, which fixes the limit. The comparison is case sensitive, and
// a confirmation that only begins with the password is refused. No row is both short and
// unconfirmed, so the order of the two checks is left open.
TEST(MasterPasswordRules, NewPasswordNeedsSixCharactersTypedTwiceAlike)
{
    const struct {
        const char *New, *Confirm;
        TNewPasswordCheck Expected;
    } Cases[] = {
        {"12345", "12345", TNewPasswordCheck::TooShort},
        {"", "", TNewPasswordCheck::TooShort},
        {"123456", "123456", TNewPasswordCheck::Accepted},
        {"Secret1", "secret1", TNewPasswordCheck::NotConfirmed},
        {"abcdef", "abcdefg", TNewPasswordCheck::NotConfirmed},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(CheckNewPassword(C.New, C.Confirm), C.Expected) << C.New << " / " << C.Confirm;
    EXPECT_STREQ(NewPasswordRefusal(TNewPasswordCheck::Accepted), "");
    // Compared byte for byte, the uneven line breaks included.
    EXPECT_STREQ(NewPasswordRefusal(TNewPasswordCheck::TooShort),
                 "New password must be at least 6 characters long.\r\n\nPlease try again.");
}

// The expected value is the character to insert, or 0 when the key is swallowed. Case is converted
// before the duplicate test, so 'a' typed into "A" is refused. Selected text does not count as
// present: with the 'A' of "BAC" selected, "BC" remains and a new 'A' is accepted.
TEST(PasswordGenRules, SetBoxesAcceptTheirCharactersOnceEach)
{
    using K = TCharSetKind;
    const struct {
        const char *What;
        K Kind;
        char Key;
        const char *Text;
        // May reach past the text: start 0 and length 99 on "5" select the whole of it, so typing
        // '5' again is no duplicate.
        int SelStart, SelLength;
        char Expected;
    } Cases[] = {
        {"lower case typed into the upper set", K::Upper, 'a', "", 0, 0, 'A'},
        {"a letter already there", K::Upper, 'A', "XA", 2, 0, 0},
        {"converted, then already there", K::Upper, 'a', "A", 1, 0, 0},
        {"replacing the selected letter", K::Upper, 'a', "BAC", 1, 1, 'A'},
        {"a digit in the upper set", K::Upper, '1', "", 0, 0, 0},
        {"upper case into the lower set", K::Lower, 'Q', "ab", 2, 0, 'q'},
        {"a digit", K::Digits, '7', "0123", 4, 0, '7'},
        {"a letter in the digit set", K::Digits, 'x', "", 0, 0, 0},
        {"a special character", K::Special, '(', "!@", 0, 0, '('},
        {"the backslash", K::Special, '\\', "", 0, 0, '\\'},
        {"a letter in the special set", K::Special, 'a', "", 0, 0, 0},
        {"a space", K::Special, ' ', "", 0, 0, 0},
        {"backspace always", K::Digits, '\b', "1", 1, 0, '\b'},
        {"a selection past the end", K::Digits, '5', "5", 0, 99, '5'},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(FilterSetKey(C.Kind, C.Key, C.Text, C.SelStart, C.SelLength), C.Expected) << C.What;
    EXPECT_EQ(SpecialCharacters.size(), 30u);
}

TEST(PasswordGenRules, PastedSetsAndLengthsArePutRight)
{
    // The letters a, b and c become A, B and C; the later A, B and c are duplicates, and the tab
    // and the digit do not belong to the set.
    EXPECT_EQ(NormalizeSet(TCharSetKind::Upper, "abcA\tB1c"), "ABC") << "case, duplicates, control characters";
    // Backspace passes as a typed key but is dropped from a pasted set.
    EXPECT_EQ(NormalizeSet(TCharSetKind::Special, "!a!(\b)"), "!()");
    EXPECT_EQ(NormalizeSet(TCharSetKind::Digits, "0123"), "0123");
    const struct {
        int Typed, Read;
    } Lengths[] = {{99, 32}, {-5, 4}, {0, 4}, {4, 4}, {12, 12}, {32, 32}, {33, 32}};
    // Lengths are held to 4..32: 33 reads as 32 and 0 as 4, while both bounds stay as typed.
    for (const auto &L : Lengths)
        EXPECT_EQ(ClampPasswordLength(L.Typed), L.Read) << L.Typed;
}

TEST(PasswordGenRules, BoxesAndGenerateFollowTheSets)
{
    EXPECT_EQ(SetBoxAfterChange(""), (TSetBoxState{false, false})) << "an emptied set cannot be ticked";
    EXPECT_EQ(SetBoxAfterChange("AB"), (TSetBoxState{true, true}));
    // One set out of the four is enough to generate from.
    EXPECT_FALSE(CanGenerate({false, false, false, false}));
    EXPECT_TRUE(CanGenerate({false, false, true, false}));
}

TEST(AccountEditorRules, TitleAndNewAccountDefaults)
{
    EXPECT_EQ(AccountEditorTitle(false), "User Account Details");
    EXPECT_EQ(AccountEditorTitle(true), "New User Account Details");

    // AppSettings is global, so it is put back at the end for the tests that run after this one in
    // the same process.
    const TAppSettings Saved = AppSettings;
    // Settings the rows do not name then start from the defaults, not from what an earlier test
    // left.
    InitAppSettings();
    const struct {
        const char *What;
        int Length;
        bool Upper, Lower, Digits, Special;
        std::size_t Expected;
        const char *Allowed;
    } Cases[] = {
        {"digits only", 6, false, false, true, false, 6, "0123456789"},
        {"upper case only", 12, true, false, false, false, 12, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"a stored length past the range", 200, false, false, true, false, 32, "0123456789"},
    };
    for (const auto &C : Cases) {
        TAppSettings S = AppSettings;
        // The field holds one byte: 200 fits and arrives unchanged, so the cut to 32 is the work
        // of NewAccountFields. A row above 255 would wrap before reaching it.
        S.DefaultPassLen = static_cast<std::uint8_t>(C.Length);
        S.IsUpperChars = C.Upper;
        S.IsLowerChars = C.Lower;
        S.IsDigitChars = C.Digits;
        S.IsSpecialChars = C.Special;
        const TNewAccountFields Fields = NewAccountFields(S);
        EXPECT_EQ(Fields.Password.Size(), C.Expected) << C.What;
        // Checks the characters used, not an exact password. An empty password would pass here,
        // which is why the size is checked as well.
        EXPECT_EQ(Fields.Password.View().find_first_not_of(C.Allowed), std::string::npos)
            << C.What << ": " << Fields.Password.View();
        EXPECT_EQ(Fields.Mask, "{ID}{TAB}{PASSWORD}");
    }
    // The checks above are EXPECT, which carry on after a failure, so a failed row still gets
    // here.
    AppSettings = Saved;
}

TEST(AccountEditorRules, TestLinkNeedsMoreThanBlanks)
{
    EXPECT_FALSE(CanTestLink(""));
    EXPECT_FALSE(CanTestLink("   \t "));
    EXPECT_TRUE(CanTestLink("  x "));
}

// The expected pair is the new text and the caret just behind the insertion: 4 + 5 = 9 in the
// first row. Positions outside the text are pulled in: start 7 in "ab" appends, and start -1 with
// length 1 replaces the 'a'.
TEST(AccountEditorRules, InsertionReplacesTheSelectionOrGoesInAtTheCaret)
{
    const struct {
        const char *Text;
        int SelStart, SelLength;
        TInsertion Expected;
    } Cases[] = {
        {"{ID}{PASSWORD}", 4, 0, {"{ID}{TAB}{PASSWORD}", 9}},
        {"{ID}xx{PASSWORD}", 4, 2, {"{ID}{TAB}{PASSWORD}", 9}},
        {"", 0, 0, {"{TAB}", 5}},
        {"ab", 7, 3, {"ab{TAB}", 7}},
        {"ab", -1, 1, {"{TAB}b", 5}},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(InsertAtSelection(C.Text, C.SelStart, C.SelLength, "{TAB}"), C.Expected) << C.Text;
    // A menu caption marks its shortcut letter with an ampersand, which must not end up in the
    // inserted text.
    EXPECT_EQ(MenuCaptionText("{&TAB}"), "{TAB}");
    EXPECT_EQ(MenuCaptionText("a&&b"), "a&b") << "only the first";
    EXPECT_EQ(MenuCaptionText("{ID}"), "{ID}");
}

} // namespace
