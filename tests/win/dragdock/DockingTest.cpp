// Docking in the framework: ManualDock and the site's consent, the floating
// host window and its end, and docking drags with real mouse input that
// float a control where no site takes it and dock it where one does.
#include "DragFixture.h"

#include "framework/DockForm.h"
#include "framework/Panel.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

// Adds only the inherited constructors, so the docking seen in these tests is that of the
// framework's own panel.
class TDockPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
};

// Two dock sites and a dockable panel on one form.
struct TSites {
    TForm form{nullptr};
    TDockPanel *a = nullptr, *b = nullptr, *client = nullptr;

    TSites()
    {
        TLoadingScope loading(&form);
        form.SetBounds(100, 100, 560, 260);
        a = Place<TDockPanel>(&form, Bounds(10, 10, 200, 200), [](TDockPanel &p) {
            p.SetCaption("A");
            p.SetDockSite(true);
        });
        b = Place<TDockPanel>(&form, Bounds(220, 10, 200, 200), [](TDockPanel &p) {
            p.SetCaption("B");
            p.SetDockSite(true);
        });
        // The client overlaps B by ten pixels, from 410 to 420, but its centre at 480,50 is clear
        // of both sites, so a press there reaches the client. Automatic mode with the dock kind
        // lets a plain mouse press begin a docking drag.
        client = Place<TDockPanel>(&form, Bounds(410, 20, 140, 60), [](TDockPanel &p) {
            p.SetCaption("Client");
            p.SetDragKind(dkDock);
            p.SetDragMode(dmAutomatic);
        });
    }
};

} // namespace

class DockingTest : public DragTest {};

TEST_F(DockingTest, ManualDockAsksTheSiteItLeaves)
{
    TSites w;
    // The form is never shown in this test, so its window is created explicitly.
    w.form.HandleNeeded();
    std::vector<std::string> log;
    // The handlers write a question mark when they get an unexpected control or site, so a wrong
    // argument shows up in the comparison of the log at the end.
    w.a->OnDockDrop = [&](TObject *, TDragDockObject *src, int, int) {
        log.push_back(src->Control() == w.client ? "a drop" : "a drop ?");
    };
    bool allow = false;
    // The flag is captured by reference, so this one handler refuses the first move to B and
    // permits the second.
    w.a->OnUnDock = [&](TObject *, TControl *c, TWinControl *to, bool &allowed) {
        log.push_back(std::string("a undock") + (c == w.client ? "" : " ?") +
                      (to == w.b ? " to b" : " to ?"));
        allowed = allow;
    };

    // The client is not docked anywhere yet, so no site is asked to let it go, and the log starts
    // with the drop on A.
    ASSERT_TRUE(w.client->ManualDock(w.a));
    EXPECT_EQ(w.client->HostDockSite(), w.a);
    EXPECT_EQ(w.client->Parent(), w.a);
    EXPECT_EQ(w.a->DockClientCount(), 1);
    EXPECT_FALSE(w.client->Floating());

    // A refusal must leave everything as it was: the call returns false and the client stays
    // docked in A.
    EXPECT_FALSE(w.client->ManualDock(w.b)) << "A refused";
    EXPECT_EQ(w.client->HostDockSite(), w.a);
    allow = true;
    EXPECT_TRUE(w.client->ManualDock(w.b));
    EXPECT_EQ(w.client->HostDockSite(), w.b);
    EXPECT_EQ(w.client->Parent(), w.b);
    EXPECT_EQ(w.a->DockClientCount(), 0);
    // The undock line appears twice because A is asked on both attempts, the refused one and the
    // permitted one.
    EXPECT_EQ(log, (std::vector<std::string>{"a drop", "a undock to b", "a undock to b"}));
    EXPECT_FALSE(w.a->ManualDock(w.a)) << "nothing docks into itself";
}

TEST_F(DockingTest, AFloatingControlHasAHostWindowThatGoesWhenItLeaves)
{
    TSites w;
    ShowInFront(w.form);
    ASSERT_TRUE(w.client->ManualFloat(Bounds(300, 400, 120, 80)));
    auto *host = dynamic_cast<TCustomDockForm *>(w.client->HostDockSite());
    ASSERT_NE(host, nullptr);
    // The guard tells later whether the host still exists, without touching the host itself.
    TLifeGuard hostAlive(host);
    EXPECT_TRUE(w.client->Floating());
    EXPECT_EQ(w.client->Parent(), host);
    EXPECT_TRUE(IsWindowVisible(host->Handle()));
    // The rectangle given to ManualFloat describes the host's client area on the screen, so
    // caption and borders lie outside it.
    EXPECT_EQ(ClientOnScreen(*host), Bounds(300, 400, 120, 80));
    EXPECT_EQ(w.client->BoundsRect(), Bounds(0, 0, 120, 80)) << "it fills the host";
    // The host follows its control's caption and visibility.
    EXPECT_EQ(host->Caption(), "Client");
    w.client->SetCaption("Renamed");
    EXPECT_EQ(host->Caption(), "Renamed");
    w.client->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(host->Handle()));
    w.client->SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(host->Handle()));
    // Floating it again moves the same host.
    ASSERT_TRUE(w.client->ManualFloat(Bounds(320, 420, 120, 80)));
    EXPECT_EQ(w.client->HostDockSite(), host);
    EXPECT_EQ(ClientOnScreen(*host), Bounds(320, 420, 120, 80));

    // The handle is saved now, because the host object may not be used once it has been freed.
    const HWND hostWindow = host->Handle();
    ASSERT_TRUE(w.client->ManualDock(w.a));
    EXPECT_FALSE(IsWindowVisible(hostWindow)) << "the empty host hides at once";
    EXPECT_EQ(w.client->Align(), alNone);
    // The host is hidden when its control leaves but freed only from the message loop, so the loop
    // has to turn once before the guard is checked.
    FreeReleased();
    EXPECT_FALSE(hostAlive) << "and is freed once the loop runs";
    EXPECT_FALSE(IsWindow(hostWindow));
}

TEST_F(DockingTest, ADockingDragFloatsWhereNoSiteTakesItAndDocksWhereOneDoes)
{
    TSites w;
    std::vector<std::string> ends;
    w.client->OnEndDock = [&](TObject *, TObject *target, int, int) {
        // Site A is compared first, then any floating host, then any other target, so each end of
        // a drag gives exactly one word.
        ends.push_back(target == w.a                             ? "a"
                       : dynamic_cast<TCustomDockForm *>(target) ? "floating"
                       : target                                  ? "?"
                                                                 : "none");
    };
    ShowInFront(w.form);
    const TRect before = w.client->ClientRect();
    // The client's centre is at least 50 pixels below the form's top edge at 100, so 300 more
    // gives 450 or beyond, past the form's lower edge at 360.
    const TPoint start = CentreOf(*w.client);
    MoveTo(start);
    Press();
    // Below the form, where no site is.
    const TPoint away{start.X - 100, start.Y + 300};
    Glide(away);
    auto *dock = dynamic_cast<TDragDockObject *>(DragObject());
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->Floating());
    // The expected place is worked out again from where the drag started and where the pointer is
    // now.
    EXPECT_EQ(dock->DockRect(), FloatingDockRect(dock->StartRect(), start, away));
    // Copied before the release, because the drop ends the drag and its object should not be read
    // afterwards.
    const TRect expected = dock->DockRect();
    Release();
    // The release is real input and arrives through the message queue, so the result is waited
    // for.
    ASSERT_TRUE(WaitFor([&] { return w.client->Floating(); }));
    auto *host = dynamic_cast<TCustomDockForm *>(w.client->HostDockSite());
    ASSERT_NE(host, nullptr);
    TLifeGuard hostAlive(host);
    EXPECT_EQ(ClientOnScreen(*host), expected);
    EXPECT_EQ(w.client->ClientRect(), before) << "it floats at its own size";

    // From its floating window onto site A.
    MoveTo(CentreOf(*w.client));
    Press();
    Glide(CentreOf(*w.a));
    // The second drag has an object of its own, so the pointer from the first one is replaced.
    dock = dynamic_cast<TDragDockObject *>(DragObject());
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->Floating());
    EXPECT_EQ(dock->DragTarget(), w.a);
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.client->HostDockSite() == w.a; }));
    EXPECT_EQ(w.client->Parent(), w.a);
    FreeReleased();
    EXPECT_FALSE(hostAlive);
    EXPECT_EQ(ends, (std::vector<std::string>{"floating", "a"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DockingTest, TheSiteChoosesWhatItTakes)
{
    TSites w;
    // A refuses through its query; B refuses through its DockOver.
    w.a->OnGetSiteInfo = [](TObject *, TControl *, TRect &, TPoint, bool &canDock) { canDock = false; };
    int bAsked = 0;
    w.b->OnDockOver = [&](TObject *, TDragDockObject *, int, int, TDragState state, bool &accept) {
        // Leaving is a notice and not a question, so only the other states are counted.
        bAsked += state != dsDragLeave;
        accept = false;
    };
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.client));
    Press();
    Glide(CentreOf(*w.a));
    // A site that refuses in its query never becomes the target at all.
    EXPECT_EQ(DragObject()->DragTarget(), nullptr) << "A does not take it";
    Glide(CentreOf(*w.b));
    // B passes the query and so becomes the target, even though its DockOver then refuses. The
    // refusal shows only in the drag still being a floating one.
    EXPECT_EQ(DragObject()->DragTarget(), w.b);
    EXPECT_GT(bAsked, 0);
    EXPECT_TRUE(static_cast<TDragDockObject *>(DragObject())->Floating()) << "B refused";
    // Escape comes while the button is still down. The release that follows must find no drag left
    // to finish.
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return DragObject() == nullptr; }));
    Release();
    EXPECT_EQ(w.client->HostDockSite(), nullptr) << "cancelled: it stays where it was";
    EXPECT_EQ(w.client->Parent(), &w.form);
}

TEST_F(DockingTest, AFreedDockingControlEndsItsDragCleanly)
{
    TSites w;
    TLifeGuard clientAlive(w.client);
    int leaves = 0;
    // The first call that is not a leave deletes the dragged control in the middle of the drag.
    // The guard keeps a further call from deleting it twice, and the leave that follows is
    // counted.
    w.a->OnDockOver = [&](TObject *, TDragDockObject *src, int, int, TDragState state, bool &) {
        if (state == dsDragLeave)
            ++leaves;
        else if (clientAlive)
            delete src->Control();
    };
    bool ended = false;
    // This must stay false, since the handler belongs to the control that is freed.
    w.client->OnEndDock = [&](TObject *, TObject *, int, int) { ended = true; };
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.client));
    Press();
    Glide(CentreOf(*w.a));
    EXPECT_FALSE(clientAlive);
    EXPECT_EQ(DragObject(), nullptr);
    EXPECT_FALSE(DragHoldsMouse());
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(ended);
    // The button is still held after the drag has ended, so it is let go here and not carried into
    // the next test.
    Release();
    EXPECT_TRUE(errors.empty());
}
