#include "controls/BlinkingControlsList.h"

#include "framework/Messages.h"

#include <algorithm>

namespace corvale {

namespace {

std::unique_ptr<TFcBlinkingControlsList> &Shared()
{
    static std::unique_ptr<TFcBlinkingControlsList> instance;
    return instance;
}

// Set while a tick walks the list: the instance must outlive the walk even
// when a handler frees the last control.
bool g_freePending = false;

// An instance whose last control left during its own tick: its timer is
// stopped at once, the object itself goes on the next call here (it cannot
// free the timer whose handler is still running).
std::unique_ptr<TFcBlinkingControlsList> &Retired()
{
    static std::unique_ptr<TFcBlinkingControlsList> retired;
    return retired;
}

} // namespace

TFcBlinkingControlsList::TFcBlinkingControlsList() : FTimer(std::make_unique<TTimer>(nullptr))
{
    FTimer->SetInterval(FIntervalOn);
    FTimer->SetOnTimer([this](TObject *) { Tick(); });
    FTimer->SetEnabled(true);
}

TFcBlinkingControlsList::~TFcBlinkingControlsList() = default;

TFcBlinkingControlsList *TFcBlinkingControlsList::Instance()
{
    Retired().reset();
    return Shared().get();
}

void TFcBlinkingControlsList::AddControl(TControl *control)
{
    Retired().reset();
    if (!control)
        return;
    auto &shared = Shared();
    if (!shared)
        shared = std::make_unique<TFcBlinkingControlsList>();
    g_freePending = false;
    if (std::find(shared->FControls.begin(), shared->FControls.end(), control) == shared->FControls.end())
        shared->FControls.push_back(control);
}

void TFcBlinkingControlsList::RemoveControl(TControl *control)
{
    Retired().reset();
    auto &shared = Shared();
    if (!shared)
        return;
    std::erase(shared->FControls, control);
    if (shared->FControls.empty()) {
        if (shared->FWalking)
            g_freePending = true;
        else
            shared.reset();
    }
}

void TFcBlinkingControlsList::Tick()
{
    FState = !FState;
    FTimer->SetInterval(FState ? FIntervalOn : FIntervalOff);
    FWalking = true;
    // Walk a copy: a control's handler may free itself or another control,
    // which takes it off the list; only controls still listed are sent to.
    std::vector<TControl *> snapshot = FControls;
    for (TControl *c : snapshot) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        if (c->Perform(CM_FCBLINKQUERY, 0, 0) == 1 &&
            std::find(FControls.begin(), FControls.end(), c) != FControls.end())
            c->Perform(CM_FCBLINKSTATE, FState ? 1 : 0, 0);
    }
    FWalking = false;
    if (g_freePending && FControls.empty()) {
        g_freePending = false;
        FTimer->SetEnabled(false);
        Retired() = std::move(Shared());
    }
}

} // namespace corvale
