// Docking into a page control with real mouse input: a panel dragged onto
// it becomes a sheet of its own with its caption, the tab follows the
// panel's caption and visibility, a press on that tab drags the panel out,
// a double click floats it into its own window, and docking it back frees
// that window.
#include "DragFixture.h"

#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "framework/DockForm.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

struct TDockForm {
    TForm form{nullptr};
    TFcPageControl *pc = nullptr;
    TFcTabSheet *first = nullptr, *second = nullptr;
    TFcPanel *notes = nullptr;

    TDockForm()
    {
        TLoadingScope loading(&form);
        form.SetBounds(100, 100, 560, 260);
        form.Font().SetName("Arial");
        form.Font().SetHeight(-13);
        pc = Place<TFcPageControl>(&form, Bounds(20, 20, 300, 200), [](TFcPageControl &p) {
            p.SetDockSite(true);
            p.SetShowShadow(false);
        });
        first = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetCaption("First"); });
        second = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetCaption("Second"); });
        pc->SetActivePageDefault(first);
        notes = Place<TFcPanel>(&form, Bounds(380, 40, 150, 100), [](TFcPanel &p) {
            p.SetCaption("Notes");
            p.SetDragKind(dkDock);
            p.SetDragMode(dmAutomatic);
        });
    }
    TPoint TabCentre(int index) const
    {
        const TRect r = pc->TabRect(index);
        return pc->ClientToScreen({r.Left + r.Width() / 3, (r.Top + r.Bottom) / 2});
    }
    TPoint NotesTab() const { return TabCentre(pc->GetPageFromDockClient(notes)->TabIndex()); }
};

} // namespace

class PageDockTest : public DragTest {
protected:
    void FreeReleased()
    {
        PostMessageA(nullptr, WM_NULL, 0, 0);
        app->HandleMessage();
        Pump();
    }
};

TEST_F(PageDockTest, APanelDraggedOntoAPageControlBecomesASheetWithItsCaption)
{
    TDockForm w;
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.notes));
    Press();
    Glide(CentreOf(*w.pc));
    auto *dock = dynamic_cast<TDragDockObject *>(DragObject());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->DragTarget(), w.pc);
    RECT window{};
    GetWindowRect(w.pc->Handle(), &window);
    EXPECT_EQ(dock->DockRect(), ToTRect(window)) << "the whole control is the dock rectangle";
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.notes->HostDockSite() == w.pc; }));
    ASSERT_EQ(w.pc->PageCount(), 3);
    TFcTabSheet *sheet = w.pc->Pages(2);
    EXPECT_EQ(w.pc->GetPageFromDockClient(w.notes), sheet);
    EXPECT_EQ(sheet->Caption(), "Notes");
    EXPECT_EQ(w.notes->Parent(), sheet);
    EXPECT_EQ(w.notes->Align(), alClient);
    EXPECT_EQ(w.notes->BoundsRect(), sheet->ClientRect());
    EXPECT_EQ(w.pc->ActivePage(), sheet) << "a visible control's sheet becomes active";
    EXPECT_EQ(w.pc->TabIndex(), 2);
    // Already in a sheet: it cannot dock here again.
    TRect influence;
    bool canDock = true;
    w.pc->GetSiteInfo(w.notes, influence, Cursor(), canDock);
    EXPECT_FALSE(canDock);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PageDockTest, TheTabFollowsTheDockedControlsCaptionAndVisibility)
{
    TDockForm w;
    w.form.HandleNeeded();
    w.notes->SetVisible(false);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TFcTabSheet *sheet = w.pc->GetPageFromDockClient(w.notes);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->TabVisible()) << "a hidden control docks with a hidden tab";
    EXPECT_EQ(w.pc->ActivePage(), w.first) << "and its sheet does not become active";
    w.notes->SetVisible(true);
    EXPECT_TRUE(sheet->TabVisible());
    EXPECT_EQ(w.pc->TabCount(), 3);
    w.notes->SetCaption("Notes for today\r\nsecond line");
    EXPECT_EQ(sheet->Caption(), "Notes for today");
    w.notes->SetCaption("Todo\nlater");
    EXPECT_EQ(sheet->Caption(), "Todo");
    w.notes->SetVisible(false);
    EXPECT_FALSE(sheet->TabVisible());
    EXPECT_EQ(w.pc->TabCount(), 2);
}

TEST_F(PageDockTest, ADoubleClickFloatsTheControlAndDockingItBackFreesItsWindow)
{
    TDockForm w;
    ShowInFront(w.form);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TFcTabSheet *sheet = w.pc->GetPageFromDockClient(w.notes);
    ASSERT_EQ(w.pc->ActivePage(), sheet);
    TLifeGuard sheetAlive(sheet);
    Pump();

    DoubleClick(w.NotesTab());
    ASSERT_TRUE(WaitFor([&] { return w.notes->Floating(); }));
    auto *host = dynamic_cast<TCustomDockForm *>(w.notes->HostDockSite());
    ASSERT_NE(host, nullptr);
    TLifeGuard hostAlive(host);
    EXPECT_TRUE(IsWindowVisible(host->Handle()));
    EXPECT_EQ(host->Caption(), "Notes");
    EXPECT_FALSE(sheetAlive) << "its sheet is freed";
    EXPECT_EQ(w.pc->PageCount(), 2);
    EXPECT_EQ(w.pc->ActivePage(), w.first) << "the next page with a tab is active";
    EXPECT_EQ(w.notes->Align(), alClient);
    EXPECT_EQ(w.notes->Width(), 150) << "it floats at the size it had before docking";
    EXPECT_EQ(w.notes->Height(), 100);

    // Dragged from its window back onto the page control.
    const HWND hostWindow = host->Handle();
    MoveTo(CentreOf(*w.notes));
    Press();
    Glide(CentreOf(*w.pc), 10);
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.notes->HostDockSite() == w.pc; }));
    EXPECT_EQ(w.pc->PageCount(), 3);
    EXPECT_EQ(w.pc->ActivePage(), w.pc->GetPageFromDockClient(w.notes));
    EXPECT_FALSE(IsWindowVisible(hostWindow));
    FreeReleased();
    EXPECT_FALSE(hostAlive) << "the floating window is freed";
    EXPECT_FALSE(IsWindow(hostWindow));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PageDockTest, APressOnADockedTabDragsTheControlOut)
{
    TDockForm w;
    ShowInFront(w.form);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TLifeGuard sheetAlive(w.pc->GetPageFromDockClient(w.notes));
    Pump();
    MoveTo(w.NotesTab());
    Press();
    EXPECT_TRUE(w.notes->Dragging()) << "the press drags the docked control, not the tab";
    // Below the form: no site there, so it floats.
    Glide(w.pc->ClientToScreen({w.pc->Width() / 2, w.pc->Height() + 120}));
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.notes->Floating(); }));
    EXPECT_FALSE(sheetAlive);
    EXPECT_EQ(w.pc->PageCount(), 2);
}

TEST_F(PageDockTest, WithoutDblClickUndocksADoubleClickLeavesTheControlDocked)
{
    TDockForm w;
    w.pc->SetDblClickUndocks(false);
    ShowInFront(w.form);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    Pump();
    DoubleClick(w.NotesTab());
    Pump();
    EXPECT_EQ(w.notes->HostDockSite(), w.pc);
    EXPECT_EQ(w.pc->PageCount(), 3);
}

TEST_F(PageDockTest, AFreedDockedControlTakesItsTabAlong)
{
    TDockForm w;
    w.form.HandleNeeded();
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TLifeGuard sheetAlive(w.pc->GetPageFromDockClient(w.notes));
    delete w.notes;
    EXPECT_EQ(w.pc->TabCount(), 2);
    EXPECT_EQ(w.pc->ActivePage(), w.first);
    FreeReleased();
    EXPECT_FALSE(sheetAlive);
    EXPECT_EQ(w.pc->PageCount(), 2);
}
