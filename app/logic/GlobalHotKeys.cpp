/*
 * Turns hot-key texts into system registrations and maps an incoming identifier back to the action
 * it asks for. The global atom made for a key doubles as its identifier, kept in the Id fields and
 * in each shortcut's HotKeyId, so answering is a comparison of numbers. RegisterAll overwrites
 * those identifiers without releasing them, so UnregisterAll has to run before it is called again,
 * while the list still holds the shortcuts that were registered.
 */
#include "app/logic/GlobalHotKeys.h"

#include "base/ShortCuts.h"
#include "model/CommonUnit.h"
#include "model/KeyboardShortcut.h"
#include "model/Prompts.h"
#include "platform/HotKeys.h"

namespace corvale {

namespace {

void WarnRefused(const std::string &Text)
{
    MessageDialog("Unable to register hot key " + Text + ".\r\n\nThis hot key may have been already registered by "
                  "another application.",
                  TMessageKind::mtWarning, mbOKOnly, 0, nullptr);
}

} // namespace

std::int32_t TGlobalHotKeys::RegisterOne(const std::string &Text, const std::string &AtomName)
{
    if (Text.empty())
        return 0;
    const TShortCut Short = TextToShortCut(Text);
    if (Short == scNone) {
        // "None" is how a cleared hot key is stored; any other text that reads
        // as no key would register a bare chord of modifiers: refuse it as the
        // system would.
        if (ShortCutToText(scNone) != Text)
            WarnRefused(Text);
        return 0;
    }
    std::uint16_t Key = 0;
    std::uint32_t Modifiers = 0;
    ShortCutToHotKey(Short, Key, Modifiers);
    // The atom comes before the key because its value is the identifier that RegisterKey needs.
    const std::uint16_t Atom = FSystem.AddGlobalAtom(AtomName);
    if (Atom == 0) {
        MessageDialog("Error adding global atom '" + AtomName + "'.", TMessageKind::mtError, mbOKOnly, 0, nullptr);
        return 0;
    }
    if (!FSystem.RegisterKey(FWindow, Atom, Modifiers, Key)) {
        // The caller gets 0 and could no longer release this atom, so it goes here.
        FSystem.DeleteGlobalAtom(Atom);
        WarnRefused(Text);
        return 0;
    }
    return Atom;
}

void TGlobalHotKeys::UnregisterOne(std::int32_t &Id)
{
    // 0 marks a key that is not registered, so a repeated call does nothing.
    if (Id <= 0)
        return;
    FSystem.UnregisterKey(FWindow, Id);
    // The identifier began as a 16-bit atom, so the cast loses nothing.
    FSystem.DeleteGlobalAtom(static_cast<std::uint16_t>(Id));
    Id = 0;
}

void TGlobalHotKeys::RegisterAll(const TAppSettings &Settings, TKeyboardShortcutList &Shortcuts)
{
    ActivateId = RegisterOne(Settings.ActivateHotKey, "CorvaleRestore");
    LogonId = RegisterOne(Settings.LogonHotKey, "CorvaleLogon");
    PasswordId = RegisterOne(Settings.PasswordHotKey, "CorvalePassword");
    for (int i = 0; i < Shortcuts.Count(); ++i) {
        TKeyboardShortcut *S = Shortcuts.GetItem(i);
        // A failure stores 0 here. The third shortcut, i = 2, uses the atom "CorvaleHK2".
        S->HotKeyId = RegisterOne(S->HotKey, "CorvaleHK" + std::to_string(i));
    }
}

void TGlobalHotKeys::UnregisterAll(TKeyboardShortcutList &Shortcuts)
{
    UnregisterOne(ActivateId);
    UnregisterOne(LogonId);
    UnregisterOne(PasswordId);
    for (int i = 0; i < Shortcuts.Count(); ++i)
        UnregisterOne(Shortcuts.GetItem(i)->HotKeyId);
}

THotKeyAction TGlobalHotKeys::Answer(std::int32_t Id, const TKeyboardShortcutList &Shortcuts,
                                     const TKeyboardShortcut **Shortcut) const
{
    // Unregistered keys hold 0 as well; without this test an Id of 0 would match the first of
    // them.
    if (Id == 0)
        return THotKeyAction::None;
    if (Id == LogonId)
        return THotKeyAction::TypeLogon;
    if (Id == PasswordId)
        return THotKeyAction::TypePassword;
    if (Id == ActivateId)
        return THotKeyAction::Activate;
    for (int i = 0; i < Shortcuts.Count(); ++i) {
        const TKeyboardShortcut *S = Shortcuts.GetItem(i);
        if (S->HotKeyId == Id) {
            // Written only on a match, so the caller's pointer is otherwise unchanged. It points
            // at the list's own item.
            if (Shortcut)
                *Shortcut = S;
            return THotKeyAction::TypeShortcut;
        }
    }
    return THotKeyAction::None;
}

} // namespace corvale
