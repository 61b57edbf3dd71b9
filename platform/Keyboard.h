#pragma once
// Synthesised keystrokes and the keyboard's state.
#include <array>
#include <cstdint>

namespace corvale {

// Key-event flags (the system's values).
inline constexpr std::uint32_t keyExtended = 1;
inline constexpr std::uint32_t keyUp = 2;

// One byte per virtual key: bit 7 down, bit 0 toggled (the lock keys).
using TKeyboardState = std::array<std::uint8_t, 256>;

// VkKeyScan's answer when no key of the layout gives the character.
inline constexpr std::int16_t NoKeyScan = -1;

class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    // One key going down or up (keyUp), delivered to the window in front.
    virtual void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) = 0;
    // The key giving Ch in the current layout: the virtual key in the low byte
    // and the modifiers in the high byte (1 Shift, 2 Control, 4 Alt), or
    // NoKeyScan.
    virtual std::int16_t KeyScan(char Ch) = 0;
    // The system's MapVirtualKey (MapType 0: virtual key to scan code).
    virtual std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) = 0;
    // The thread's key state of one key: bit 15 down, bit 0 toggled.
    virtual std::int16_t KeyState(std::int32_t VirtualKey) = 0;
    virtual bool ReadKeyboardState(TKeyboardState &State) = 0;
    virtual bool WriteKeyboardState(const TKeyboardState &State) = 0;
};

} // namespace corvale
