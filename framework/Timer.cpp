#include "framework/Timer.h"

#include "framework/Application.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace corvale {

namespace {

std::map<UINT_PTR, TTimer *> &Timers()
{
    static std::map<UINT_PTR, TTimer *> timers;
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

void TTimer::UpdateTimer()
{
    if (FId) {
        KillTimer(nullptr, FId);
        Timers().erase(FId);
        FId = 0;
    }
    if (FEnabled && FInterval != 0 && FOnTimer && !IsDestroying()) {
        FId = SetTimer(nullptr, 0, FInterval, &TimerProc);
        if (FId)
            Timers()[FId] = this;
    }
}

void TTimer::Fire() { Timer(); }

void TTimer::Timer() { corvale::Fire(FOnTimer, this); }

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // Looked up per tick: a handler may have freed the timer or another one.
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    TTimer *timer = it->second;
    try {
        timer->Timer();
    } catch (const std::exception &e) {
        if (Application)
            Application->HandleException(timer, e.what());
    } catch (...) {
        if (Application)
            Application->HandleException(timer, "");
    }
}

std::vector<TTimer *> TTimer::RunningTimers()
{
    std::vector<TTimer *> list;
    for (auto &[id, timer] : Timers())
        list.push_back(timer);
    return list;
}

} // namespace corvale
