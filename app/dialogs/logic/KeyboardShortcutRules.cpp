/*
 * Looks a hot key up by linear search, ruling out scNone before the list is read.
 */
#include "app/dialogs/logic/KeyboardShortcutRules.h"

#include <algorithm>

namespace corvale {

bool IsHotKeyUsed(TShortCut Key, const std::vector<TShortCut> &Used)
{
    return Key != scNone && std::find(Used.begin(), Used.end(), Key) != Used.end();
}

} // namespace corvale
