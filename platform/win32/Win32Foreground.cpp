#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

class TWin32Foreground : public IForegroundWindow {
public:
    TWindowHandle ForegroundWindow() override { return FromHwnd(GetForegroundWindow()); }
    bool SetForeground(TWindowHandle Wnd) override { return SetForegroundWindow(ToHwnd(Wnd)) != FALSE; }
    bool WaitForeground(TWindowHandle Wnd, std::uint32_t TimeoutMs) override
    {
        const DWORD start = GetTickCount();
        for (;;) {
            if (GetForegroundWindow() == ToHwnd(Wnd))
                return true;
            if (GetTickCount() - start >= TimeoutMs)
                return false;
            // Peeking lets the window system's own events in (under Wine the
            // switch arrives as an X event), without taking the program's
            // messages out of order.
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
            Sleep(10);
        }
    }
};

} // namespace

IForegroundWindow &Foreground()
{
    static TWin32Foreground foreground;
    return foreground;
}

} // namespace corvale::win32
