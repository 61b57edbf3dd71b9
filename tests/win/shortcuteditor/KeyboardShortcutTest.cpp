// The keyboard-shortcut editor: taken hot keys refused, the string required,
// the Insert entries and the texts handed back.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"
#include "win/dialogkit/ModalAnswer.h"

#include "app/dialogs/KeyboardShortcutForm.h"
#include "app/dialogs/logic/KeyboardShortcutRules.h"

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Presses a key combination into the hot-key box as the user would.
void PressHotKey(TFcHotKeyEdit &Box, std::vector<BYTE> Keys)
{
    HWND wnd = Box.Handle();
    SetFocus(wnd);
    // Keys go down in the order given, so modifiers must come first in the list, and they come up
    // in reverse. SendMessageA returns only after the box has handled each message.
    for (BYTE key : Keys)
        SendMessageA(wnd, WM_KEYDOWN, key, 1);
    // The key-up lParam has a repeat count of 1 with bits 30 and 31 set: the key was down before
    // and is now being released.
    for (auto it = Keys.rbegin(); it != Keys.rend(); ++it)
        SendMessageA(wnd, WM_KEYUP, *it, 0xC0000001);
}

TEST(KeyboardShortcutRules, TakenKeys)
{
    const TShortCut ctrlL = ShortCut('L', scCtrl);
    EXPECT_TRUE(IsHotKeyUsed(ctrlL, {0, ctrlL}));
    // The modifiers are part of the comparison: Ctrl+L does not clash with Ctrl+Shift+L.
    EXPECT_FALSE(IsHotKeyUsed(ctrlL, {0, ShortCut('L', scCtrl | scShift)}));
    EXPECT_FALSE(IsHotKeyUsed(scNone, {0, ctrlL})) << "none never matches the rows without a key";
}

TEST_F(FrameworkTest, KeyboardShortcutEditorRefusesTakenKeysAndNeedsAString)
{
    TfmKeyboardShortcut form(nullptr);
    // The 0 stands for a row without a key; only Ctrl+Alt+A counts as taken.
    form.UsedHotKeys = {ShortCut('A', scCtrl | scAlt), 0};
    form.Show();
    Pump();
    EXPECT_EQ(form.HelpContext(), 150);
    EXPECT_EQ(form.laTitle->Caption(), "Keyboard String Shortcut");
    EXPECT_EQ(GetFocus(), form.hkShortcut->Handle()) << "the hot key first";
    EXPECT_FALSE(form.buOK->Enabled());
    EXPECT_EQ(form.GetHotKeyText(), "");

    PressHotKey(*form.hkShortcut, {VK_CONTROL, VK_MENU, 'A'});
    Pump();
    EXPECT_EQ(form.GetHotKeyText(), "") << "taken by another row: back to none";
    // This differs from the refused combination only in its letter and is not in UsedHotKeys, so
    // it stays. It also shows that the box still takes keys after a refusal.
    PressHotKey(*form.hkShortcut, {VK_CONTROL, VK_MENU, 'B'});
    Pump();
    EXPECT_EQ(form.GetHotKeyText(), "Ctrl+Alt+B");

    // OK follows the string in both directions: it is enabled as soon as there is text and
    // disabled again when the text is emptied.
    form.SetKeyboardString("x");
    EXPECT_TRUE(form.buOK->Enabled());
    form.SetKeyboardString("");
    EXPECT_FALSE(form.buOK->Enabled()) << "a shortcut needs a string";

    // "None" is accepted as the text for no key, but it is handed back as an empty string.
    form.SetHotKeyText("None");
    EXPECT_EQ(form.GetHotKeyText(), "");
    form.SetHotKeyText("Ctrl+Shift+L");
    EXPECT_EQ(form.GetHotKeyText(), "Ctrl+Shift+L");
}

TEST_F(FrameworkTest, KeyboardShortcutEditorBoxesAndTitleAsTheWindowShowsThem)
{
    // Declared before the form so that the look is in place when the form is built and is undone
    // only after the form is destroyed.
    corvale::test::ClassicLook look;
    TfmKeyboardShortcut form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(corvale::test::UnframedBoxes(form), std::vector<std::string>{});
    EXPECT_EQ(form.laTitle->Left(), 12);
    EXPECT_EQ(form.laTitle->Top(), 10);
}

TEST_F(FrameworkTest, KeyboardShortcutEditorInsertsEntriesAndLimitsTheString)
{
    TfmKeyboardShortcut form(nullptr);
    form.Show();
    Pump();
    form.SetKeyboardString("abcd");
    // A selection of length 0 after two characters puts the caret between "b" and "c".
    form.edShortcutString->SetSelStart(2);
    form.edShortcutString->SetSelLength(0);
    form.miWait->Click();
    EXPECT_EQ(form.GetKeyboardString(), "ab{WAIT}cd") << "at the caret";
    form.edShortcutString->SetSelStart(0);
    // Selects "ab", which the next entry replaces, while the {WAIT} inserted before stays.
    form.edShortcutString->SetSelLength(2);
    form.miTabKey->Click();
    EXPECT_EQ(form.GetKeyboardString(), "{TAB}{WAIT}cd") << "in place of the selection";

    form.SetKeyboardString(std::string(256, 'k'));
    form.edShortcutString->SetSelStart(256);
    // Sent as a typed character, because the limit on typing is enforced in the edit box and
    // setting the text from code would not exercise it.
    SendMessageA(form.edShortcutString->Handle(), WM_CHAR, 'z', 1);
    EXPECT_EQ(form.GetKeyboardString().size(), 256u) << "a 257th character cannot be typed";

    // Nor inserted: an entry that would not fit whole is not put in.
    form.SetKeyboardString(std::string(251, 'k'));
    // With 251 characters, {WAIT} adds 6 and makes 257, one over the limit, while {TAB} adds 5 and
    // makes exactly 256.
    form.edShortcutString->SetSelStart(251);
    form.miWait->Click();
    EXPECT_EQ(form.GetKeyboardString(), std::string(251, 'k')) << "{WAIT} would make 257";
    form.miTabKey->Click();
    EXPECT_EQ(form.GetKeyboardString(), std::string(251, 'k') + "{TAB}") << "{TAB} fits";
}

// The preferences preset a row's texts before showing the editor modally:
// the editor opens with OK ready for the string it was given.
TEST_F(FrameworkTest, KeyboardShortcutEditorPresetBeforeShowingAcceptsItsString)
{
    TfmKeyboardShortcut form(nullptr);
    form.UsedHotKeys = {0, ShortCut('M', scCtrl | scShift)};
    form.SetHotKeyText("Ctrl+Alt+1");
    form.SetKeyboardString("{ID}{TAB}");
    bool okEnabled = false;
    std::string shown;
    // Must be set up before ShowModal, which does not return until the form closes. The callback
    // records what the form shows for checking afterwards, and clicks Cancel if OK is disabled, so
    // that the modal loop ends either way.
    auto answer = test::TModalAnswer::For<TfmKeyboardShortcut>([&](TfmKeyboardShortcut &f) {
        okEnabled = f.buOK->Enabled();
        shown = f.GetHotKeyText() + " " + f.edShortcutString->GetText();
        (okEnabled ? f.buOK : f.buCancel)->Click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(answer.Met);
    EXPECT_TRUE(okEnabled) << "a valid string given before showing";
    EXPECT_EQ(shown, "Ctrl+Alt+1 {ID}{TAB}");

    TfmKeyboardShortcut empty(nullptr);
    empty.SetKeyboardString("");
    auto again = test::TModalAnswer::For<TfmKeyboardShortcut>([&](TfmKeyboardShortcut &f) {
        // okEnabled is still true from the first form, so finding it false below also shows that
        // this callback ran.
        okEnabled = f.buOK->Enabled();
        f.buCancel->Click();
    });
    EXPECT_EQ(empty.ShowModal(), mrCancel);
    EXPECT_FALSE(okEnabled) << "no string, no OK";
}

} // namespace
