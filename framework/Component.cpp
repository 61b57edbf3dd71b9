/*
 * Ties components into ownership trees and tells the others when one comes or goes. An owner
 * deletes what it owns, and insertions and removals travel down its tree through Notification, so
 * that handlers can drop their pointers. FreeNotification links two components outside that path,
 * and the destructor uses the links to tell the other side. BeginLoading and EndLoading carry the
 * loading state through the same tree.
 */
#include "framework/Component.h"

#include "framework/Application.h"

#include <algorithm>
#include <cctype>

namespace corvale {

TComponent::TComponent(TComponent *AOwner)
{
    // Insertion handlers run while the derived parts of this object are not yet constructed.
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Listeners may remove themselves (or others) while being told.
    while (!FFreeNotifies.empty()) {
        TComponent *listener = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(listener->FFreeNotifies, this);
        // The derived parts are already destroyed here, so a listener may compare the pointer but
        // not use it as its derived type.
        listener->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
    if ((FComponentState & csReleased) && Application)
        Application->ReleasedDestroyed(this);
}

void TComponent::Release()
{
    if (!Application || (FComponentState & csReleased))
        return;
    // Set before the call, so that a repeated Release returns above.
    FComponentState |= csReleased;
    Application->ReleaseComponent(this);
}

void TComponent::DestroyComponents()
{
    // The last created goes first; each destructor takes itself off the list.
    while (!FComponents.empty()) {
        TComponent *last = FComponents.back();
        // Unlinked first, so the destructor skips RemoveComponent; the notice goes out here
        // instead, while the component is still whole.
        FComponents.pop_back();
        last->FOwner = nullptr;
        NotifyTree(last, opRemove);
        delete last;
    }
}

TComponent *TComponent::FindComponent(const std::string &name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent *c : FComponents)
        if (c->FName.size() == name.size() &&
            std::equal(name.begin(), name.end(), c->FName.begin(), [](char a, char b) {
                // Passing a negative char to tolower is undefined, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return c;
    return nullptr;
}

void TComponent::FreeNotification(TComponent *listener)
{
    if (!listener || listener == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), listener) == FFreeNotifies.end())
        FFreeNotifies.push_back(listener);
    // Both sides know, so that whichever goes first unhooks the other.
    if (std::find(listener->FFreeNotifies.begin(), listener->FFreeNotifies.end(), this) ==
        listener->FFreeNotifies.end())
        listener->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent *listener)
{
    if (!listener)
        return;
    std::erase(FFreeNotifies, listener);
    std::erase(listener->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent *component)
{
    if (!component || component->FOwner == this)
        return;
    // Leaving the old owner first keeps the component in one list only, so it is deleted once.
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    FComponents.push_back(component);
    component->FOwner = this;
    // A component that joins during loading needs the flag, or EndLoading would not call its
    // Loaded.
    if (IsLoading())
        component->FComponentState |= csLoading;
    NotifyTree(component, opInsert);
}

void TComponent::RemoveComponent(TComponent *component)
{
    if (!component || component->FOwner != this)
        return;
    NotifyTree(component, opRemove);
    std::erase(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::NotifyTree(TComponent *component, TOperation operation)
{
    Notification(component, operation);
}

void TComponent::Notification(TComponent *component, TOperation operation)
{
    // This also happens when a component merely changes owner, so links within the old tree must
    // be requested again.
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    // Every owned component hears of its siblings; walk by index from the end
    // because a handler may free a component.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // If the handler at index 2 frees two of three components, index 1 is skipped and index 0
        // still visited.
        if (i >= FComponents.size())
            continue;
        TComponent *c = FComponents[i];
        if (c != component)
            c->Notification(component, operation);
    }
}

void TComponent::BeginLoading()
{
    FComponentState |= csLoading;
    for (TComponent *c : FComponents)
        c->BeginLoading();
}

void TComponent::EndLoading()
{
    // Snapshot: a Loaded handler may create or free components.
    std::vector<TComponent *> owned = FComponents;
    // Pointers from the snapshot are only compared until found in the live list. Owned components
    // finish before their owner.
    for (TComponent *c : owned)
        if (std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->EndLoading();
    if (IsLoading())
        Loaded();
}

// An override must call this, or csLoading stays set.
void TComponent::Loaded() { FComponentState &= ~csLoading; }

} // namespace corvale
