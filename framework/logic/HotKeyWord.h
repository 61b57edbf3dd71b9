#pragma once
// The hot-key control's key word (low byte the virtual key, high byte
// HOTKEYF_SHIFT 1, HOTKEYF_CONTROL 2, HOTKEYF_ALT 4) and the shortcut value
// of the key lists (key | scShift | scCtrl | scAlt).
#include <cstdint>

namespace corvale {

std::uint16_t HotKeyWordToShortCut(std::uint16_t hotKeyWord);
std::uint16_t ShortCutToHotKeyWord(std::uint16_t shortCut);

} // namespace corvale
