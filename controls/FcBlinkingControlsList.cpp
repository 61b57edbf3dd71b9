#include "controls/FcBlinkingControlsList.h"

#include "framework/Messages.h"

#include <algorithm>

namespace corvale {

namespace {

std::unique_ptr<TFcBlinkingControlsList> &Shared()
{
    static std::unique_ptr<TFcBlinkingControlsList> instance;
    return instance;
}

} // namespace

TFcBlinkingControlsList::TFcBlinkingControlsList() : FTimer(std::make_unique<TTimer>(nullptr))
{
    FTimer->SetInterval(FIntervalOn);
    FTimer->SetOnTimer([this](TObject *) { Tick(); });
    FTimer->SetEnabled(true);
}

TFcBlinkingControlsList::~TFcBlinkingControlsList() = default;

TFcBlinkingControlsList *TFcBlinkingControlsList::Instance() { return Shared().get(); }

void TFcBlinkingControlsList::AddControl(TControl *control)
{
    if (!control)
        return;
    auto &shared = Shared();
    if (!shared)
        shared = std::make_unique<TFcBlinkingControlsList>();
    if (std::find(shared->FControls.begin(), shared->FControls.end(), control) == shared->FControls.end())
        shared->FControls.push_back(control);
}

void TFcBlinkingControlsList::RemoveControl(TControl *control)
{
    auto &shared = Shared();
    if (!shared)
        return;
    std::erase(shared->FControls, control);
    // Even from inside a tick of the list's own timer: the tick notices.
    if (shared->FControls.empty())
        shared.reset();
}

void TFcBlinkingControlsList::Tick()
{
    FState = !FState;
    FTimer->SetInterval(FState ? FIntervalOn : FIntervalOff);
    const bool state = FState;
    // A control's handler may free itself, another control, or the last
    // control and with it this list: walk a copy, send only to controls
    // still listed, and stop once the list is gone.
    TLifeGuard alive(this);
    const std::vector<TControl *> snapshot = FControls;
    for (TControl *c : snapshot) {
        if (!alive)
            return;
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        if (c->Perform(CM_FCBLINKQUERY, 0, 0) == 1 && alive &&
            std::find(FControls.begin(), FControls.end(), c) != FControls.end())
            c->Perform(CM_FCBLINKSTATE, state ? 1 : 0, 0);
    }
}

unsigned TFcBlinkingControlsList::SharedIntervalOff()
{
    auto *list = Instance();
    return list ? list->IntervalOff() : 500;
}

void TFcBlinkingControlsList::SetSharedIntervalOff(unsigned value)
{
    if (auto *list = Instance())
        list->SetIntervalOff(value);
}

unsigned TFcBlinkingControlsList::SharedIntervalOn()
{
    auto *list = Instance();
    return list ? list->IntervalOn() : 500;
}

void TFcBlinkingControlsList::SetSharedIntervalOn(unsigned value)
{
    if (auto *list = Instance())
        list->SetIntervalOn(value);
}

} // namespace corvale
