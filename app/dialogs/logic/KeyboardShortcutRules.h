#pragma once
// The keyboard-shortcut editor's rules: a hot key already taken is refused,
// and a shortcut needs a keyboard string (a hot key is optional).
#include "base/ShortCuts.h"

#include <string_view>
#include <vector>

namespace corvale {

// True when Key is one of Used; none (0) never matches, so a row being
// modified keeps its own key by passing 0 in its place.
bool IsHotKeyUsed(TShortCut Key, const std::vector<TShortCut> &Used);

inline bool CanAcceptShortcut(std::string_view KeyboardString) { return !KeyboardString.empty(); }

// The longest keyboard string.
inline constexpr int MaxKeyboardStringLength = 256;

} // namespace corvale
