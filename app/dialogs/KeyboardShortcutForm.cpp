/*
 * Edits a hot key and the text it types, handing both back through getters. Changes in either box
 * are checked as they come: a hot key found in UsedHotKeys is dropped, and OK is enabled by the
 * keyboard string alone, since a shortcut may have no hot key. The caller fills UsedHotKeys and
 * the two values before showing the window, and reads the getters after OK.
 */
#include "app/dialogs/KeyboardShortcutForm.h"

#include "app/dialogs/MaskEntries.h"
#include "app/dialogs/logic/KeyboardShortcutRules.h"
#include "framework/Application.h"
#include "framework/Builder.h"

namespace corvale {

TfmKeyboardShortcut::TfmKeyboardShortcut(TComponent *AOwner) : TForm(AOwner)
{
    TLoadingScope loading(this);
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 456, 219); // borderless: the client is the whole window
    SetHelpContext(KeyboardShortcutHelpContext);
    Chrome.Build(*this, "Keyboard String Shortcut", {DialogTitleHeight, 56, ChromeFooterColor, fsFlatRounded});
    popMaskEntries = new TPopupMenu(this);
    // Each entry is owned by the popup menu, which is owned by the form. The caption doubles as
    // the inserted text, so rewording one changes what goes into the keyboard string.
    auto entry = [&](const char *Caption) {
        auto *Item = new TMenuItem(popMaskEntries);
        Item->SetCaption(Caption);
        Item->OnClick = Method(this, &TfmKeyboardShortcut::miSpecialCharClick);
        popMaskEntries->Items()->Add(Item);
        return Item;
    };
    miTabKey = entry("{TAB}");
    miEnterKey = entry("{ENTER}");
    miWait = entry("{WAIT}");
    laHotKey = Place<TLabel>(paMain, Bounds(22, 68, 110, 17), [&](TLabel &l) {
        l.SetCaption("Hot key");
        l.SetTransparent(true);
    });
    hkShortcut = Place<TFcHotKeyEdit>(paMain, Bounds(140, 64, 200, 25), [&](TFcHotKeyEdit &h) {
        h.SetFrameVisible(true);
        h.SetHotKey(scNone);
        h.OnChange = Method(this, &TfmKeyboardShortcut::hkShortcutChange);
    });
    laShortcutString = Place<TLabel>(paMain, Bounds(22, 104, 110, 17), [&](TLabel &l) {
        l.SetCaption("Keyboard string");
        l.SetTransparent(true);
    });
    edShortcutString = Place<TFcEdit>(paMain, Bounds(140, 100, 212, 25), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        // InsertMenuEntry reads this limit too, and refuses an entry that would exceed it.
        e.SetMaxLength(MaxKeyboardStringLength);
        e.OnChange = Method(this, &TfmKeyboardShortcut::edShortcutStringChange);
    });
    buInsertInMask = Place<TFcMenuButton>(paMain, Bounds(358, 100, 76, 26), [&](TFcMenuButton &b) {
        b.SetCaption("Insert");
        // The menu must exist by now, which is why it is made before the controls.
        b.SetDropDownMenu(popMaskEntries);
    });
    buOK = Chrome.FooterButton("&OK", mrOk, Bounds(155, 15, 66, 26));
    buOK->SetDefault(true);
    // Off while the string is empty; SetKeyboardString or typing re-evaluates it.
    buOK->SetEnabled(false);
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(229, 15, 66, 26));
    buCancel->SetCancel(true);
    buHelp = Chrome.HelpButton(Bounds(371, 15, 66, 26));
    SetActiveControl(hkShortcut);
}

void TfmKeyboardShortcut::SetHotKeyText(const std::string &Text) { hkShortcut->SetHotKey(TextToShortCut(Text)); }

// Given before the window is shown, the text goes into a box that reports
// no change yet: OK follows it here.
void TfmKeyboardShortcut::SetKeyboardString(const std::string &Text)
{
    edShortcutString->SetText(Text);
    edShortcutStringChange(edShortcutString);
}

std::string TfmKeyboardShortcut::GetHotKeyText() const
{
    const TShortCut Key = hkShortcut->HotKey();
    // None is turned into an empty string here, without asking ShortCutToText for a name.
    return Key == scNone ? std::string() : ShortCutToText(Key);
}

// The qualifier is needed: unqualified, the name would find this member, which takes no arguments,
// and not the free function.
bool TfmKeyboardShortcut::IsHotKeyUsed() const { return corvale::IsHotKeyUsed(hkShortcut->HotKey(), UsedHotKeys); }

// A key already taken is simply not kept: the box goes back to none.
void TfmKeyboardShortcut::hkShortcutChange(TObject *)
{
    // Setting none cannot loop even if it raises another change, because none never counts as
    // used.
    if (IsHotKeyUsed())
        hkShortcut->SetHotKey(scNone);
}

void TfmKeyboardShortcut::edShortcutStringChange(TObject *)
{
    buOK->SetEnabled(CanAcceptShortcut(edShortcutString->GetText()));
}

void TfmKeyboardShortcut::miSpecialCharClick(TObject *Sender)
{
    // Serves all the entries, telling them apart by Sender, which must therefore be a menu item.
    // With the caret between "ab" and "cd", choosing {TAB} gives "ab{TAB}cd".
    InsertMenuEntry(*edShortcutString, *static_cast<TMenuItem *>(Sender));
}

} // namespace corvale
