#pragma once
// Synthesised keystrokes and the keyboard's state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvale {

// Key-event flags (the system's values).
inline constexpr std::uint32_t keyExtended = 1;
inline constexpr std::uint32_t keyUp = 2;

// One byte per virtual key: bit 7 down, bit 0 toggled (the lock keys).
using TKeyboardState = std::array<std::uint8_t, 256>;

// VkKeyScan's answer when no key of the layout gives the character.
inline constexpr std::int16_t NoKeyScan = -1;

// One character of the program's code page as UTF-16: one unit, or two (a
// surrogate pair). It may be a character of a password: whoever fills one
// cleanses it after use.
struct TUtf16Character {
    std::array<char16_t, 2> Units{};
    std::size_t Count = 0;
};

class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    // One key going down or up (keyUp), delivered to the window in front.
    virtual void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) = 0;
    // The key giving Ch in the current layout: the virtual key in the low byte
    // and the modifiers in the high byte (1 Shift, 2 Control, 4 Alt), or
    // NoKeyScan.
    virtual std::int16_t KeyScan(char Ch) = 0;
    // The character of the program's code page that Text begins with (one
    // byte, or a lead byte and those that complete it in a multi-byte code
    // page), as UTF-16: the number of bytes it takes, 0 when Text does not
    // begin with a whole character of the code page.
    virtual std::size_t CharacterUnits(std::string_view Text, TUtf16Character &Character) = 0;
    // One UTF-16 unit going down or up (keyUp) as a Unicode keystroke, which
    // types it whatever the layout; false when the system did not take it
    // (a window in front that runs with higher rights refuses it, for one).
    virtual bool SendUnicodeKeyEvent(char16_t Unit, std::uint32_t Flags) = 0;
    // The system's MapVirtualKey (MapType 0: virtual key to scan code).
    virtual std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) = 0;
    // The thread's key state of one key: bit 15 down, bit 0 toggled.
    virtual std::int16_t KeyState(std::int32_t VirtualKey) = 0;
    virtual bool ReadKeyboardState(TKeyboardState &State) = 0;
    virtual bool WriteKeyboardState(const TKeyboardState &State) = 0;
};

} // namespace corvale
