/*
 * Converts between the two key encodings by keeping the low byte and translating each modifier bit
 * separately.
 */
#include "framework/logic/HotKeyWord.h"

#include "base/ShortCuts.h"

namespace corvale {

namespace {
constexpr std::uint8_t hkShift = 0x01, hkControl = 0x02, hkAlt = 0x04;
} // namespace

std::uint16_t HotKeyWordToShortCut(std::uint16_t word)
{
    std::uint16_t key = word & 0xFF;
    std::uint8_t mods = static_cast<std::uint8_t>(word >> 8);
    // Modifiers without a key make no shortcut, so the result is 0 whatever the high byte holds.
    if (key == 0)
        return 0;
    // For example, 0x0241 splits into key 0x41 and modifier 0x02, giving 0x41 | scCtrl.
    if (mods & hkShift)
        key |= scShift;
    if (mods & hkControl)
        key |= scCtrl;
    if (mods & hkAlt)
        key |= scAlt;
    return key;
}

std::uint16_t ShortCutToHotKeyWord(std::uint16_t shortCut)
{
    std::uint8_t mods = 0;
    if (shortCut & scShift)
        mods |= hkShift;
    if (shortCut & scCtrl)
        mods |= hkControl;
    if (shortCut & scAlt)
        mods |= hkAlt;
    return static_cast<std::uint16_t>((shortCut & 0xFF) | (mods << 8));
}

} // namespace corvale
