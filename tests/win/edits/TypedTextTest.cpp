// Text typed by real keyboard input into the framed edit, the memo and the
// combo box's edit part, beyond Latin-1 too: the window keeps each character
// as it was typed, the program reads the text in the user's ANSI code page,
// OnKeyPress sees each character in that code page and may change or swallow
// it, and the combo box completes from its items only what was really typed.
#include "support/win32/TypingFixture.h"

#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "framework/Builder.h"

#include <functional>

using namespace corvale;
using corvale::test::CodePageHolds;
using corvale::test::InCodePage;
using corvale::test::TypingTest;
using corvale::test::Units;
using corvale::test::WideWindowText;

namespace {

// Latin-1, the euro sign, two letters of code page 1250 that 1252 lacks,
// and two letters beyond Latin-1 that 1252 holds.
const std::wstring Cafe = L"Cafe \u00E9\u20AC \u0105 \u0141 \u0160\u017E";

class TypedTextTest : public TypingTest {
protected:
    struct TBox {
        const char *Name;
        TWinControl *Control;
    };
    // The three places text is typed into, on the form.
    std::vector<TBox> Boxes()
    {
        return {{"edit", Place<TFcEdit>(form.get(), Bounds(10, 10, 300, 22))},
                {"memo", Place<TFcMemo>(form.get(), Bounds(10, 40, 300, 80))},
                {"combo box", Place<TFcComboBox>(form.get(), Bounds(10, 130, 300, 22))}};
    }
    // A combo box holding items in the code page, one of them made from a
    // letter 1252 lacks ("abc" there, "ąbc" where the code page has "ą").
    TFcComboBox *Combo(TComboBoxStyle style, int top)
    {
        return Place<TFcComboBox>(form.get(), Bounds(10, top, 200, 22), [&](TFcComboBox &c) {
            c.SetStyle(style);
            c.Add("apple");
            c.Add(InCodePage(L"\u0105bc"));
            c.Add(InCodePage(L"\u20ACuro"));
        });
    }
};

// What OnKeyPress is to see: each character converted alone.
std::string KeysFor(const std::wstring &text)
{
    std::string keys;
    for (wchar_t ch : text)
        keys += InCodePage(std::wstring(1, ch));
    return keys;
}

} // namespace

TEST_F(TypedTextTest, EachControlKeepsWhatWasTypedAndTheProgramReadsItInTheCodePage)
{
    SCOPED_TRACE("ANSI code page " + std::to_string(GetACP()));
    for (const TBox &box : Boxes()) {
        SCOPED_TRACE(box.Name);
        std::string seen;
        box.Control->OnKeyPress = [&](TObject *, char &key) { seen += key; };
        FocusInFront(*box.Control);
        ASSERT_TRUE(Type(Cafe));
        EXPECT_EQ(Units(WideWindowText(box.Control->Handle())), Units(Cafe))
            << "the window holds what was typed";
        EXPECT_EQ(box.Control->GetText(), InCodePage(Cafe)) << "the text as the program reads it";
        EXPECT_EQ(seen, KeysFor(Cafe)) << "OnKeyPress sees each character in the code page";
        box.Control->OnKeyPress = nullptr;
    }
}

TEST_F(TypedTextTest, AKeyPressHandlerChangesOrSwallowsCharactersBeyondAscii)
{
    ASSERT_TRUE(CodePageHolds(L'\u20AC')) << "code page " << GetACP();
    const char euro = InCodePage(L"\u20AC")[0];
    const char standIn = InCodePage(L"\u0105")[0]; // "ą" itself, or what the code page shows for it
    struct TCase {
        const char *Name;
        std::wstring Typed;
        std::function<void(char &)> Handler;
        std::wstring Shown;
    } cases[] = {
        {"left alone", L"a\u20AC\u0105", [](char &) {}, L"a\u20AC\u0105"},
        {"the euro swallowed", L"a\u20ACb", [&](char &k) { k = k == euro ? 0 : k; }, L"ab"},
        {"the euro changed to a letter", L"a\u20ACb", [&](char &k) { k = k == euro ? 'E' : k; }, L"aEb"},
        {"a letter changed to the euro", L"axb", [&](char &k) { k = k == 'x' ? euro : k; }, L"a\u20ACb"},
        {"a-ogonek changed as the code page gives it", L"\u0105b",
         [&](char &k) { k = k == standIn ? 'Q' : k; }, L"Qb"},
    };
    for (const TBox &box : Boxes()) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(std::string(box.Name) + ", " + c.Name);
            box.Control->SetText("");
            box.Control->OnKeyPress = [&](TObject *, char &key) { c.Handler(key); };
            FocusInFront(*box.Control);
            ASSERT_TRUE(Type(c.Typed));
            EXPECT_EQ(Units(WideWindowText(box.Control->Handle())), Units(c.Shown));
            EXPECT_EQ(box.Control->GetText(), InCodePage(c.Shown));
        }
        box.Control->OnKeyPress = nullptr;
    }
}

TEST_F(TypedTextTest, TheComboBoxCompletesAndSearchesOnlyWhatWasTyped)
{
    auto *edit = Combo(csDropDown, 10);
    auto *list = Combo(csDropDownList, 50);
    const bool heldOgonek = CodePageHolds(L'\u0105');
    SCOPED_TRACE(std::string("ANSI code page ") + std::to_string(GetACP()) +
                 (heldOgonek ? ", which holds a-ogonek" : ", which lacks a-ogonek"));
    struct TCase {
        const char *Name;
        std::wstring Typed;
        std::wstring Completed; // the edit part's text
        int Selected;           // the item the list style's prefix search selects (-1: none)
        int Beeps;              // the list style's beeps for prefixes that begin no item
    } cases[] = {
        {"the euro sign", L"\u20AC", L"\u20ACuro", 2, 0},
        // Where the code page lacks it, "ą" begins no item: not "apple", not
        // the "abc" that the code page made of "ąbc".
        {"a-ogonek", L"\u0105", heldOgonek ? L"\u0105bc" : L"\u0105", heldOgonek ? 1 : -1,
         heldOgonek ? 0 : 1},
        {"a letter after it", L"\u0105p", L"\u0105p", heldOgonek ? 1 : -1, heldOgonek ? 1 : 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        edit->SetText("");
        FocusInFront(*edit);
        ASSERT_TRUE(Type(c.Typed));
        EXPECT_EQ(Units(WideWindowText(edit->Handle())), Units(c.Completed));

        list->SetItemIndex(-1);
        list->SearchTimer().Fire();
        rec.ClearLog();
        FocusInFront(*list);
        ASSERT_TRUE(Type(c.Typed));
        EXPECT_EQ(list->ItemIndex(), c.Selected);
        EXPECT_EQ(Beeps(), c.Beeps);
    }
}
