// The list box's typed-prefix search with real keyboard input beyond
// Latin-1: what was typed is compared with the items as it was typed. The
// items are the program's text, kept in the user's ANSI code page, so a
// character that code page cannot hold begins none of them: it beeps rather
// than select the item that the code page's stand-in for it begins.
#include "support/win32/TypingFixture.h"

#include "controls/FcListBox.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::CodePageHolds;
using corvale::test::InCodePage;

namespace {

class TypedPrefixTest : public test::TypingTest {};

} // namespace

TEST_F(TypedPrefixTest, TypedCharactersAreComparedWithTheItemsAsTyped)
{
    auto *list = Place<TFcListBox>(form.get(), Bounds(10, 10, 200, 120), [](TFcListBox &l) {
        for (const wchar_t *item :
             {L"apple", L"\u0105bc", L"\u20ACuro", L"\u00E9b\u00E8ne", L"\u0141\u00F3d\u017A"})
            l.Items().Add(InCodePage(item));
    });
    std::string seen;
    list->OnKeyPress = [&](TObject *, char &key) { seen += key; };
    const bool heldOgonek = CodePageHolds(L'\u0105'), heldStroke = CodePageHolds(L'\u0141');
    SCOPED_TRACE("ANSI code page " + std::to_string(GetACP()));
    struct TCase {
        const char *Name;
        std::wstring Typed;
        int Selected; // -1: none (each character that begins no item beeps)
        int Beeps;
    } cases[] = {
        {"the euro sign", L"\u20AC", 2, 0},
        {"the euro sign and a letter", L"\u20ACu", 2, 0},
        {"e-acute", L"\u00E9", 3, 0},
        // "abc" where the code page made it of "ąbc", and "apple": neither begins with "ą".
        {"a-ogonek", L"\u0105", heldOgonek ? 1 : -1, heldOgonek ? 0 : 1},
        // "Lodz" where the code page made it of "Łódź".
        {"L-stroke", L"\u0141", heldStroke ? 4 : -1, heldStroke ? 0 : 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        list->SetItemIndex(-1);
        list->SearchTimer().Fire();
        rec.ClearLog();
        seen.clear();
        FocusInFront(*list);
        ASSERT_TRUE(Type(c.Typed));
        EXPECT_EQ(list->ItemIndex(), c.Selected);
        EXPECT_EQ(Beeps(), c.Beeps);
        EXPECT_EQ(seen, c.Selected < 0 ? "" : InCodePage(c.Typed))
            << "OnKeyPress sees what matched, in the code page";
    }
}
