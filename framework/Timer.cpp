#include "framework/Timer.h"

#include "framework/Application.h"

#include <windows.h>

#include <algorithm>

namespace corvale {

namespace {

// Running timers, for tests; a tick never consults it.
std::vector<TTimer *> &RunningList()
{
    static std::vector<TTimer *> timers;
    return timers;
}

} // namespace

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner) {}

TTimer::~TTimer()
{
    Destroying();
    FEnabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    FOnTimer = std::move(handler);
    UpdateTimer();
}

HWND TTimer::TimerWindow()
{
    // One message-only window carries every timer, each under its object's
    // address as the timer's identifier.
    static HWND window = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &TimerWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CorvaleTimers";
        RegisterClassA(&wc);
        return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                               nullptr);
    }();
    return window;
}

void TTimer::UpdateTimer()
{
    if (FId) {
        KillTimer(TimerWindow(), FId);
        std::erase(RunningList(), this);
        FId = 0;
    }
    if (FEnabled && FInterval != 0 && FOnTimer && !IsDestroying()) {
        const auto id = reinterpret_cast<UINT_PTR>(this);
        if (SetTimer(TimerWindow(), id, FInterval, nullptr)) {
            FId = id;
            RunningList().push_back(this);
        }
    }
}

void TTimer::Fire() { Timer(); }

void TTimer::Timer() { corvale::Fire(FOnTimer, this); }

LRESULT CALLBACK TTimer::TimerWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_TIMER)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    // The system makes a timer message when it is fetched, never for a killed
    // timer, so the identifier names a live timer. Its tick may free it.
    auto *timer = reinterpret_cast<TTimer *>(wParam);
    RunHandler(timer, [timer] { timer->Timer(); });
    return 0;
}

std::vector<TTimer *> TTimer::RunningTimers() { return RunningList(); }

} // namespace corvale
