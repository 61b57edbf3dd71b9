/*
 * Sends synthetic keystrokes and reads or sets the keyboard state through the system. Text can go
 * out as virtual keys, found with KeyScan, or as UTF-16 units, which CharacterUnits cuts from text
 * in the ANSI code page and SendUnicodeKeyEvent sends one at a time.
 */
#include "platform/win32/Win32Parts.h"

#include "base/Secret.h"

#include <algorithm>

namespace corvale::win32 {

namespace {

class TWin32Keyboard : public IKeyboard {
public:
    void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) override
    {
        keybd_event(VirtualKey, ScanCode, Flags, 0);
    }
    // The low byte is the virtual key and the high byte the shift state; -1 means no key gives the
    // character.
    std::int16_t KeyScan(char Ch) override { return VkKeyScanA(Ch); }
    // Returns the bytes used, or 0 for empty text or when no prefix converts. In code page 932 the
    // bytes 82 A0 fail at length 1 and give one unit at length 2, so the result is 2.
    std::size_t CharacterUnits(std::string_view Text, TUtf16Character &Character) override
    {
        CPINFO Info{};
        const std::size_t Longest = std::min<std::size_t>(GetCPInfo(CP_ACP, &Info) ? Info.MaxCharSize : 1, 4);
        // The shortest run of bytes that converts whole is the character; a
        // lead byte alone is refused as an invalid character.
        WCHAR Units[2] = {};
        std::size_t Taken = 0;
        for (std::size_t Length = 1; Length <= std::min(Longest, Text.size()) && Taken == 0; ++Length) {
            const int Got = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, Text.data(),
                                                static_cast<int>(Length), Units, 2);
            if (Got > 0) {
                Character.Count = static_cast<std::size_t>(Got);
                for (int I = 0; I < Got; ++I)
                    Character.Units[static_cast<std::size_t>(I)] = static_cast<char16_t>(Units[I]);
                Taken = Length;
            }
        }
        CleanseBytes(Units, sizeof Units);
        return Taken;
    }
    bool SendUnicodeKeyEvent(char16_t Unit, std::uint32_t Flags) override
    {
        INPUT Input{};
        Input.type = INPUT_KEYBOARD;
        Input.ki.wScan = Unit;
        // Only keyUp is taken from Flags. A Unicode event leaves the virtual key at zero and
        // carries the unit in wScan.
        Input.ki.dwFlags = KEYEVENTF_UNICODE | ((Flags & keyUp) ? KEYEVENTF_KEYUP : 0);
        const bool Sent = SendInput(1, &Input, sizeof Input) == 1;
        CleanseBytes(&Input, sizeof Input);
        return Sent;
    }
    std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) override
    {
        return MapVirtualKeyA(Code, MapType);
    }
    std::int16_t KeyState(std::int32_t VirtualKey) override { return GetKeyState(VirtualKey); }
    bool ReadKeyboardState(TKeyboardState &State) override { return GetKeyboardState(State.data()) != FALSE; }
    bool WriteKeyboardState(const TKeyboardState &State) override
    {
        TKeyboardState copy = State; // the system's declaration is not const
        // Changes the calling thread's key table only; no key event is sent.
        return SetKeyboardState(copy.data()) != FALSE;
    }
};

} // namespace

IKeyboard &Keyboard()
{
    static TWin32Keyboard keyboard;
    return keyboard;
}

} // namespace corvale::win32
