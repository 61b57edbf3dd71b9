// Ownership, free notification and the loading phase.
#include "framework/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// Checks how components own, notify and load one another, through probes that write to one shared
// log whose exact order the tests compare. A probe logs its own destruction, the end of its
// loading and the removal of the one component it watches. The tests build small owner trees,
// delete parts of them and read the log back. The log outlives each test, so every test empties it
// before creating its first probe.
std::vector<std::string> gLog;

class TProbe : public TComponent {
public:
    TProbe(TComponent *owner, std::string name) : TComponent(owner) { SetName(std::move(name)); }
    ~TProbe() override { gLog.push_back("free " + Name()); }
    TComponent *watched = nullptr;
    bool loadingSeenBySetter = false;
    void SetSomething() { loadingSeenBySetter = IsLoading(); }

protected:
    void Notification(TComponent *c, TOperation op) override
    {
        TComponent::Notification(c, op);
        // The notice comes from the base part of the dying component, after its derived destructor
        // has logged, so Name can still be read but nothing of the derived class may be touched.
        // Clearing the pointer keeps the probe from holding a dead address.
        if (op == opRemove && c == watched) {
            gLog.push_back(Name() + " heard " + c->Name() + " go");
            watched = nullptr;
        }
    }
    void Loaded() override
    {
        TComponent::Loaded();
        gLog.push_back("loaded " + Name());
    }
};

} // namespace

TEST(Component, OwnerFreesOwnedComponentsLastCreatedFirst)
{
    gLog.clear();
    auto *owner = new TProbe(nullptr, "owner");
    new TProbe(owner, "a");
    auto *b = new TProbe(owner, "b");
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("B"), b) << "names compare without case";
    delete owner;
    // The owner's destructor body logs before its base class frees the children, hence owner
    // first, then b and a in reverse order of creation.
    EXPECT_EQ(gLog, (std::vector<std::string>{"free owner", "free b", "free a"}));
}

TEST(Component, ComponentFreedAloneLeavesItsOwnersList)
{
    gLog.clear();
    TProbe owner(nullptr, "owner");
    auto *a = new TProbe(&owner, "a");
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, FreeNotificationReachesListenersOfOtherOwners)
{
    gLog.clear();
    TProbe formA(nullptr, "formA");
    TProbe formB(nullptr, "formB");
    auto *controller = new TProbe(&formA, "controller");
    auto *control = new TProbe(&formB, "control");
    control->watched = controller;
    controller->FreeNotification(control);
    delete controller;
    EXPECT_EQ(control->watched, nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"free controller", "control heard controller go"}));
}

TEST(Component, SiblingsHearOfEachOtherThroughTheOwner)
{
    gLog.clear();
    TProbe form(nullptr, "form");
    auto *a = new TProbe(&form, "a");
    auto *b = new TProbe(&form, "b");
    // No FreeNotification is registered here: having the same owner must be enough for b to hear
    // of a.
    b->watched = a;
    delete a;
    EXPECT_EQ(b->watched, nullptr);
}

TEST(Component, ListenerFreedFirstIsNotToldLater)
{
    gLog.clear();
    auto *subject = new TProbe(nullptr, "subject");
    auto *listener = new TProbe(nullptr, "listener");
    listener->watched = subject;
    subject->FreeNotification(listener);
    delete listener;
    delete subject; // must not touch the freed listener
    EXPECT_EQ(gLog, (std::vector<std::string>{"free listener", "free subject"}));
}

TEST(Component, LoadingPhaseCoversComponentsCreatedDuringItAndEndsWithLoaded)
{
    gLog.clear();
    TProbe form(nullptr, "form");
    form.BeginLoading();
    auto *a = new TProbe(&form, "a");
    a->SetSomething();
    EXPECT_TRUE(a->loadingSeenBySetter);
    form.EndLoading();
    EXPECT_FALSE(a->IsLoading());
    EXPECT_FALSE(form.IsLoading());
    // Owned components finish loading before their owner, so a form's Loaded can rely on its
    // children being complete.
    EXPECT_EQ(gLog, (std::vector<std::string>{"loaded a", "loaded form"}));
    a->SetSomething();
    EXPECT_FALSE(a->loadingSeenBySetter);
}
