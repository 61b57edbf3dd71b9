#pragma once
// The one open window of a tool kind (the password generator, the calendar,
// the date calculator, the countdown timer). The window is shown without
// blocking and frees itself when closed; the slot then reads empty, whoever
// freed it, so the next open makes a new one.
#include "framework/Form.h"

namespace corvale {

template <class TWindow> class TToolWindowSlot {
public:
    TWindow *Window() const { return FAlive ? FWindow : nullptr; }

    // Shows the slot's window, made by Make when there is none. An existing
    // window is brought forward, after Restore has brought the program back
    // when it is minimised to the notification area.
    template <class Make, class Restore> TWindow &Show(Make &&MakeWindow, bool MinimizedToTray, Restore &&RestoreApp)
    {
        TWindow *Existing = Window();
        if (!Existing) {
            Existing = MakeWindow();
            FWindow = Existing;
            FAlive = TLifeGuard(Existing);
        } else if (MinimizedToTray) {
            RestoreApp();
        }
        Existing->Show();
        Existing->BringToFront();
        return *Existing;
    }

    // Closes the window, when there is one (the program minimises).
    void CloseWindow()
    {
        if (TWindow *Open = Window())
            Open->Close();
    }

private:
    TWindow *FWindow = nullptr;
    TLifeGuard FAlive;
};

} // namespace corvale
