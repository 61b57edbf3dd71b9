#pragma once
// Keyboard shortcuts as one 16-bit value: the virtual key in the low byte and
// the modifier flags above it. The same value drives menu and action
// shortcuts, the hot-key edits and the global hot keys, and travels as text
// ("Ctrl+Shift+L", "Alt+F5") in the settings and the shortcut list.
#include <cstdint>
#include <string>

namespace corvale {

using TShortCut = std::uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

inline TShortCut ShortCut(std::uint16_t key, TShortCut modifiers)
{
    return static_cast<TShortCut>((key & 0xFF) | (modifiers & (scShift | scCtrl | scAlt)));
}
inline std::uint16_t ShortCutKey(TShortCut shortCut) { return shortCut & 0xFF; }
inline TShortCut ShortCutModifiers(TShortCut shortCut) { return shortCut & (scShift | scCtrl | scAlt); }

// "Ctrl+Shift+Alt+" (those present, in that order) and the key's name;
// "None" for 0, and empty for a key without a name.
std::string ShortCutToText(TShortCut shortCut);
// The reverse: modifiers in any order and case, each followed by "+", then a
// key name in any case. Empty text, "None" and anything that does not read
// as a shortcut give 0.
TShortCut TextToShortCut(const std::string &text);

} // namespace corvale
