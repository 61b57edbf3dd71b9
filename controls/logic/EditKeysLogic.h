#pragma once
// Small rules of the memo: how far one turn of the wheel scrolls, and the
// caret column from the edit control's 16-bit character index.
#include <cstdint>

namespace corvale {

// The system's wheel setting that means "one screen per notch".
constexpr std::uint32_t WheelPageScroll = 0xFFFFFFFFu;

struct TWheelScroll {
    int Count = 0;      // positive up, negative down
    bool Pages = false; // whole screens instead of lines
};
// The scroll of a wheel delta with the system's wheel lines setting.
TWheelScroll WheelScrollFor(int wheelDelta, std::uint32_t wheelLines);

// The 1-based column of a character: the edit control answers character
// positions only in 16 bits, so the low word is unwrapped against the start
// of its line (lines are far shorter than 65,536 characters).
int ColumnFromCharPos(std::uint16_t charIndexLow, int lineStart);

} // namespace corvale
