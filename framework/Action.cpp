/*
 * Keeps actions and the controls linked to them in step. Link and action point at each other, and
 * whichever is destroyed first clears the other's pointer. A property change visits the links,
 * asks each whether its control still follows the action, and stores the new value last. Execution
 * runs the other way, from a link to the action's handler, with the target component recorded for
 * that time.
 */
#include "framework/Action.h"

#include "framework/Control.h"

#include <algorithm>

namespace corvale {

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction *value)
{
    if (value == FAction)
        return;
    // The link leaves the old action's list before it joins the new one, so it is in one list at
    // most and no action keeps a pointer to a link that has gone.
    if (FAction)
        std::erase(FAction->FClients, this);
    FAction = value;
    if (value) {
        value->FClients.push_back(this);
        // Runs after both pointers are set, because the override reads the new action through
        // Action().
        Change();
    }
}

bool TActionLink::Execute(TComponent *target)
{
    if (!FAction)
        return false;
    // The handler may give this link another action; the local pointer makes sure the component is
    // reset on the one that was started.
    TBasicAction *action = FAction;
    action->SetActionComponent(target);
    bool done = false;
    try {
        done = action->Execute();
    } catch (...) {
        action->SetActionComponent(nullptr);
        throw;
    }
    action->SetActionComponent(nullptr);
    return done;
}

TBasicAction::TBasicAction(TComponent *AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction()
{
    Destroying();
    // The links outlive the action in their controls.
    while (!FClients.empty()) {
        TActionLink *link = FClients.back();
        FClients.pop_back();
        // Cleared directly, since the link is already off the list. Its own destructor then finds
        // no action and does not touch freed memory.
        link->FAction = nullptr;
    }
}

bool TBasicAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

void TBasicAction::Change()
{
    ForEachLink([](TActionLink &link) { link.Change(); });
}

template <class T, class Arg>
void TCustomAction::SetLinked(T &field, const T &value, bool (TActionLink::*linked)() const,
                              void (TActionLink::*set)(Arg))
{
    if (value == field)
        return;
    // Links compare the control's value with the action's old one, so the
    // field changes after they have been told.
    ForEachLink([&](TActionLink &link) {
        // When the caption goes from Open to Save, a control showing Open takes Save, while one
        // showing Load keeps its text.
        if ((link.*linked)())
            (link.*set)(value);
    });
    field = value;
}

void TCustomAction::SetCaption(const std::string &value)
{
    SetLinked(FCaption, value, &TActionLink::IsCaptionLinked, &TActionLink::SetCaption);
}

void TCustomAction::SetChecked(bool value)
{
    SetLinked(FChecked, value, &TActionLink::IsCheckedLinked, &TActionLink::SetChecked);
}

void TCustomAction::SetEnabled(bool value)
{
    SetLinked(FEnabled, value, &TActionLink::IsEnabledLinked, &TActionLink::SetEnabled);
}

void TCustomAction::SetHint(const std::string &value)
{
    SetLinked(FHint, value, &TActionLink::IsHintLinked, &TActionLink::SetHint);
}

void TCustomAction::SetImageIndex(int value)
{
    SetLinked(FImageIndex, value, &TActionLink::IsImageIndexLinked, &TActionLink::SetImageIndex);
}

void TCustomAction::SetVisible(bool value)
{
    SetLinked(FVisible, value, &TActionLink::IsVisibleLinked, &TActionLink::SetVisible);
}

bool TCustomAction::Execute()
{
    if (!FEnabled)
        return false;
    return TBasicAction::Execute();
}

// ---- control link ----------------------------------------------------------

bool TControlActionLink::IsCaptionLinked() const
{
    // Custom() is null without an action and also for one that is not a TCustomAction; either way
    // the property counts as not linked.
    const TCustomAction *a = Custom();
    return a && FClient.Caption() == a->Caption();
}

bool TControlActionLink::IsCheckedLinked() const
{
    const TCustomAction *a = Custom();
    // An empty result means the control offers no checked state to compare, so it is never told.
    std::optional<bool> checked = FClient.CheckedForAction();
    return a && checked && *checked == a->Checked();
}

bool TControlActionLink::IsEnabledLinked() const
{
    const TCustomAction *a = Custom();
    return a && FClient.Enabled() == a->Enabled();
}

bool TControlActionLink::IsHintLinked() const
{
    const TCustomAction *a = Custom();
    return a && FClient.Hint() == a->Hint();
}

bool TControlActionLink::IsImageIndexLinked() const
{
    const TCustomAction *a = Custom();
    std::optional<int> index = FClient.ImageIndexForAction();
    return a && index && *index == a->ImageIndex();
}

bool TControlActionLink::IsVisibleLinked() const
{
    const TCustomAction *a = Custom();
    return a && FClient.Visible() == a->Visible();
}

void TControlActionLink::SetCaption(const std::string &value) { FClient.SetCaption(value); }
void TControlActionLink::SetChecked(bool value) { FClient.SetCheckedFromAction(value); }
void TControlActionLink::SetEnabled(bool value) { FClient.SetEnabled(value); }
void TControlActionLink::SetHint(const std::string &value) { FClient.SetHint(value); }
void TControlActionLink::SetImageIndex(int value) { FClient.SetImageIndexFromAction(value); }
void TControlActionLink::SetVisible(bool value) { FClient.SetVisible(value); }

void TControlActionLink::Change() { FClient.ActionChange(Action(), FClient.IsLoading()); }

} // namespace corvale
