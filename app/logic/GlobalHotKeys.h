#pragma once
// The program's system-wide hot keys: the three of the application (bring
// the program to the front, type the selected account's keyboard string,
// type its password) and one per keyboard-string shortcut, each registered
// under a global atom of its own name and answered by that identifier.
#include "model/AppSettings.h"
#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace corvale {

class IHotKeys;
class TKeyboardShortcutList;
class TKeyboardShortcut;

enum class THotKeyAction { None, TypeLogon, TypePassword, Activate, TypeShortcut };

class TGlobalHotKeys {
public:
    TGlobalHotKeys(IHotKeys &System, TWindowHandle Window) : FSystem(System), FWindow(Window) {}

    // Registers Text under the atom AtomName; the atom, or 0 when nothing was
    // registered (an empty or unreadable text silently; a failed atom or a
    // key refused or held elsewhere with its message).
    std::int32_t RegisterOne(const std::string &Text, const std::string &AtomName);
    void UnregisterOne(std::int32_t &Id);

    // The three application keys of Settings, then every shortcut ("CorvaleHK"
    // and its position); one failure does not stop the others.
    void RegisterAll(const TAppSettings &Settings, TKeyboardShortcutList &Shortcuts);
    void UnregisterAll(TKeyboardShortcutList &Shortcuts);

    // What the hot-key message with Id asks for; Shortcut is set for TypeShortcut.
    THotKeyAction Answer(std::int32_t Id, const TKeyboardShortcutList &Shortcuts,
                         const TKeyboardShortcut **Shortcut) const;

    std::int32_t ActivateId = 0;
    std::int32_t LogonId = 0;
    std::int32_t PasswordId = 0;

private:
    IHotKeys &FSystem;
    TWindowHandle FWindow;
};

} // namespace corvale
