#pragma once
// Small windows and a script runner shared by the dialog-kit tests.
#include "support/win32/ControlFixture.h"

#include "framework/CustomControl.h"

#include <functional>
#include <utility>
#include <vector>

namespace corvale::test {

// Runs queued steps from the idle handler, one per idle turn, so a test can
// drive a modal loop from inside it.
class TScript {
public:
    explicit TScript(TApplication &app)
    {
        app.OnIdle = [this](TObject *, bool &done) {
            if (!steps.empty()) {
                auto step = std::move(steps.front());
                steps.erase(steps.begin());
                step();
            }
            done = false;
        };
    }
    std::vector<std::function<void()>> steps;
};

class TFocusable : public TCustomControl {
public:
    explicit TFocusable(TComponent *owner) : TCustomControl(owner) { SetTabStop(true); }
};

inline std::string ShowRect(const TRect &r)
{
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height()) + ")";
}

inline TRect WindowRect(HWND wnd)
{
    RECT r{};
    GetWindowRect(wnd, &r);
    return ToTRect(r);
}

inline bool Inside(const TRect &inner, const TRect &outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

} // namespace corvale::test
