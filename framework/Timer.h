#pragma once
// TTimer: a message timer of the user-interface thread. Interval 0 (or
// Enabled false, or no OnTimer) means stopped. Fire runs one tick at once,
// which is how tests move time on instead of sleeping. The handler may free
// the timer (or the component that owns it) from inside its own tick.
#include <windows.h>

#include "framework/Component.h"

#include <vector>

namespace corvale {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent *AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent &OnTimer() const { return FOnTimer; }

    // The timer is counting (enabled, a non-zero interval and a handler).
    bool Running() const { return FId != 0; }
    // One tick now.
    void Fire();

    // Every running timer of the process (for tests).
    static std::vector<TTimer *> RunningTimers();

protected:
    virtual void Timer();

private:
    static LRESULT CALLBACK TimerWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static HWND TimerWindow();
    void UpdateTimer();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    // The system timer: this object's address, on the hidden timer window.
    UINT_PTR FId = 0;
};

} // namespace corvale
