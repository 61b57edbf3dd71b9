/*
 * Creates the shortcut list and publishes a non-owning pointer to it.
 */
#include "model/MainData.h"

namespace corvale {

TKeyboardShortcutList *KeyboardShortcutList = nullptr;

void TdmMain::DataModuleCreate()
{
    FKeyboardShortcutList = std::make_unique<TKeyboardShortcutList>();
    KeyboardShortcutList = FKeyboardShortcutList.get();
}

void TdmMain::DataModuleDestroy()
{
    // Compared before the reset, so another module's list stays published.
    if (KeyboardShortcutList == FKeyboardShortcutList.get())
        KeyboardShortcutList = nullptr;
    FKeyboardShortcutList.reset();
}

} // namespace corvale
