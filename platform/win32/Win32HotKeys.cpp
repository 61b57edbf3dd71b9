/*
 * Passes global hot keys and atoms straight to the system and keeps no list of either. A key is
 * released with the same window and id that registered it.
 */
#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

class TWin32HotKeys : public IHotKeys {
public:
    // Returns 0 on failure. The system counts the adds of a name, so each one needs its own
    // delete.
    std::uint16_t AddGlobalAtom(const std::string &Name) override { return GlobalAddAtomA(Name.c_str()); }
    void DeleteGlobalAtom(std::uint16_t Atom) override { GlobalDeleteAtom(Atom); }
    bool RegisterKey(TWindowHandle Wnd, std::int32_t Id, std::uint32_t Modifiers,
                     std::uint32_t VirtualKey) override
    {
        return RegisterHotKey(ToHwnd(Wnd), Id, Modifiers, VirtualKey) != FALSE;
    }
    bool UnregisterKey(TWindowHandle Wnd, std::int32_t Id) override
    {
        return UnregisterHotKey(ToHwnd(Wnd), Id) != FALSE;
    }
};

} // namespace

IHotKeys &HotKeys()
{
    static TWin32HotKeys keys;
    return keys;
}

} // namespace corvale::win32
