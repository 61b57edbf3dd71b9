#pragma once
// Answers a modal window the code under test opens: a thread timer, which
// keeps firing inside the window's own message loop, waits until a shown,
// enabled window of the given kind is in front and then acts on it once
// (reads it, presses its buttons). A window that is never met leaves Met
// false; the action must close the window, or the test would wait for ever.
#include "framework/WinControl.h"

#include <functional>

namespace corvale::test {

class TModalAnswer {
public:
    template <class T> static TModalAnswer For(std::function<void(T &)> Act)
    {
        return TModalAnswer([](TWinControl &w) { return dynamic_cast<T *>(&w) != nullptr; },
                            [Act](TWinControl &w) { Act(static_cast<T &>(w)); });
    }
    TModalAnswer(TModalAnswer &&Other) noexcept = delete;
    ~TModalAnswer()
    {
        KillTimer(nullptr, FTimer);
        if (Current == this)
            Current = nullptr;
    }

    bool Met = false;

private:
    TModalAnswer(std::function<bool(TWinControl &)> Is, std::function<void(TWinControl &)> Act)
        : FIs(std::move(Is)), FAct(std::move(Act))
    {
        Current = this;
        FTimer = SetTimer(nullptr, 0, 30, Tick);
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TModalAnswer *Self = Current;
        if (!Self || Self->Met)
            return;
        struct Search {
            TModalAnswer *Self;
            TWinControl *Found;
        } S{Self, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND Wnd, LPARAM Param) -> BOOL {
                auto &S = *reinterpret_cast<Search *>(Param);
                if (!IsWindowVisible(Wnd) || !IsWindowEnabled(Wnd))
                    return TRUE;
                TWinControl *Window = TWinControl::FindControl(Wnd);
                if (!Window || !S.Self->FIs(*Window))
                    return TRUE;
                S.Found = Window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&S));
        if (!S.Found)
            return;
        Self->Met = true;
        Self->FAct(*S.Found);
    }

    std::function<bool(TWinControl &)> FIs;
    std::function<void(TWinControl &)> FAct;
    UINT_PTR FTimer = 0;
    static inline TModalAnswer *Current = nullptr;
};

} // namespace corvale::test
