#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

class TWin32Keyboard : public IKeyboard {
public:
    void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) override
    {
        keybd_event(VirtualKey, ScanCode, Flags, 0);
    }
    std::int16_t KeyScan(char Ch) override { return VkKeyScanA(Ch); }
    std::uint32_t MapKey(std::uint32_t Code, std::uint32_t MapType) override
    {
        return MapVirtualKeyA(Code, MapType);
    }
    std::int16_t KeyState(std::int32_t VirtualKey) override { return GetKeyState(VirtualKey); }
    bool ReadKeyboardState(TKeyboardState &State) override { return GetKeyboardState(State.data()) != FALSE; }
    bool WriteKeyboardState(const TKeyboardState &State) override
    {
        TKeyboardState copy = State; // the system's declaration is not const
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
