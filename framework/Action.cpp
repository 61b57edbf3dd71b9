#include "framework/Action.h"

#include <algorithm>

namespace corvale {

TActionLink::~TActionLink() { SetAction(nullptr); }

void TActionLink::SetAction(TBasicAction *value)
{
    if (value == FAction)
        return;
    if (FAction)
        std::erase(FAction->FClients, this);
    FAction = value;
    if (value) {
        value->FClients.push_back(this);
        Change();
    }
}

bool TActionLink::Execute(TComponent *target)
{
    if (!FAction)
        return false;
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

void TCustomAction::SetCaption(const std::string &value)
{
    if (value == FCaption)
        return;
    ForEachLink([&](TActionLink &link) {
        if (link.IsCaptionLinked())
            link.SetCaption(value);
    });
    FCaption = value;
}

void TCustomAction::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    // Links compare the control's value with the action's old one, so the
    // field changes after they have been told.
    ForEachLink([&](TActionLink &link) {
        if (link.IsCheckedLinked())
            link.SetChecked(value);
    });
    FChecked = value;
}

void TCustomAction::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    ForEachLink([&](TActionLink &link) {
        if (link.IsEnabledLinked())
            link.SetEnabled(value);
    });
    FEnabled = value;
}

void TCustomAction::SetHint(const std::string &value)
{
    if (value == FHint)
        return;
    ForEachLink([&](TActionLink &link) {
        if (link.IsHintLinked())
            link.SetHint(value);
    });
    FHint = value;
}

void TCustomAction::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    ForEachLink([&](TActionLink &link) {
        if (link.IsImageIndexLinked())
            link.SetImageIndex(value);
    });
    FImageIndex = value;
}

void TCustomAction::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    ForEachLink([&](TActionLink &link) {
        if (link.IsVisibleLinked())
            link.SetVisible(value);
    });
    FVisible = value;
}

bool TCustomAction::Execute()
{
    if (!FEnabled)
        return false;
    return TBasicAction::Execute();
}

} // namespace corvale
