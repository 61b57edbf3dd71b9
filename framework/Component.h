#pragma once
// Components: objects with an owner that frees them, a name, a tag, and a way
// to hear that another component is going away. Windows are built in code, so
// "loading" is the phase between creating a window's components and having
// set their properties: setters consult IsLoading() to skip work that only
// makes sense once everything is in place, and Loaded() runs on each at the end.
#include "framework/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvale {

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csDestroying = 1u << 1,
    csDesigning = 1u << 2, // never set by this program; kept so that rules for design time read naturally
    csReleased = 1u << 3,  // waiting to be freed by the message loop
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent *AOwner);
    ~TComponent() override;

    TComponent *Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent *Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    TComponent *FindComponent(const std::string &name) const;

    const std::string &Name() const { return FName; }
    virtual void SetName(const std::string &value) { FName = value; }
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t value) { FTag = value; }

    unsigned ComponentState() const { return FComponentState; }
    bool IsLoading() const { return (FComponentState & csLoading) != 0; }
    bool IsDesigning() const { return (FComponentState & csDesigning) != 0; }
    bool IsDestroying() const { return (FComponentState & csDestroying) != 0; }

    // Asks for Notification(this, opRemove) on `listener` when this component
    // is freed (for references across owners; components of one owner hear of
    // each other through the owner anyway).
    void FreeNotification(TComponent *listener);
    void RemoveFreeNotification(TComponent *listener);

    // Points a reference of this component's at value, moving the free
    // notification from the old component to the new one; false when the
    // reference already pointed there.
    template <class T> bool SetWatched(T *&field, T *value)
    {
        if (field == value)
            return false;
        if (field)
            field->RemoveFreeNotification(this);
        field = value;
        if (value)
            value->FreeNotification(this);
        return true;
    }

    // Frees the component once the message loop that runs now has returned,
    // for a handler that wants to free the component that raised it while
    // frames further up still expect it (the rule for forms; any component may
    // use it). Freeing it in other ways before then is fine.
    virtual void Release();

    void InsertComponent(TComponent *component);
    void RemoveComponent(TComponent *component);

    // Loading phase over this component and everything it owns, recursively.
    void BeginLoading();
    void EndLoading();

protected:
    // A component was added to or is being removed from the owner tree, or a
    // component this one asked about is being freed.
    virtual void Notification(TComponent *component, TOperation operation);
    // Properties are all set: clears the loading flag.
    virtual void Loaded();
    // First step of destruction; derived destructors call it before tearing
    // down so that notifications see the flag.
    void Destroying() { FComponentState |= csDestroying; }

private:
    void DestroyComponents();
    void NotifyTree(TComponent *component, TOperation operation);

    TComponent *FOwner = nullptr;
    std::vector<TComponent *> FComponents;
    std::vector<TComponent *> FFreeNotifies;
    std::string FName;
    std::intptr_t FTag = 0;
    unsigned FComponentState = 0;
};

} // namespace corvale
