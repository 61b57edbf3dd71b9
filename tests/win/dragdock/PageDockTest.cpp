// Docking into a page control with real mouse input: a panel dragged onto
// it becomes a sheet of its own with its caption, the tab follows the
// panel's caption and visibility, a press on that tab drags the panel out,
// a double click floats it into its own window, and docking it back frees
// that window. A control already on one of the sheets does not dock there
// again, and a form docks as a child without its frame and floats as its
// own window with it.
#include "DragFixture.h"

#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "framework/DockForm.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

// Every test here builds one of these on its stack and then docks or drags `notes` into `pc`. The
// page control ends at x 320 and the panel starts at 380, so a press on the panel cannot land on
// the page control. The pointers are plain ones: a test that deletes a control must not use its
// pointer afterwards.
struct TDockForm {
    TForm form{nullptr};
    TFcPageControl *pc = nullptr;
    TFcTabSheet *first = nullptr, *second = nullptr;
    TFcPanel *notes = nullptr;

    TDockForm()
    {
        // Covers the whole constructor and ends when it returns, before a test shows the form or
        // creates its window.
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
        // Several tests expect this page to be the active one when no docked sheet is, so changing
        // the default changes their results.
        pc->SetActivePageDefault(first);
        notes = Place<TFcPanel>(&form, Bounds(380, 40, 150, 100), [](TFcPanel &p) {
            p.SetCaption("Notes");
            p.SetDragKind(dkDock);
            p.SetDragMode(dmAutomatic);
        });
    }
    // Gives screen coordinates for the mouse helpers. The point lies a third of the way across,
    // since the slanted right side of a tab lies under its neighbour: a tab from 60 to 120 is
    // pressed at 80. The index counts tabs, not pages, and the two differ when a sheet has a
    // hidden tab.
    TPoint TabCentre(int index) const
    {
        const TRect r = pc->TabRect(index);
        return pc->ClientToScreen({r.Left + r.Width() / 3, (r.Top + r.Bottom) / 2});
    }
    // Works only while `notes` is docked in `pc`, because the sheet found for it is used without a
    // check. The tab is looked up again on each call.
    TPoint NotesTab() const { return TabCentre(pc->GetPageFromDockClient(notes)->TabIndex()); }
};

} // namespace

// Adds nothing to the fixture; GoogleTest takes the suite name from this class.
class PageDockTest : public DragTest {};

TEST_F(PageDockTest, APanelDraggedOntoAPageControlBecomesASheetWithItsCaption)
{
    TDockForm w;
    ShowInFront(w.form);
    MoveTo(CentreOf(*w.notes));
    Press();
    Glide(CentreOf(*w.pc));
    // The drag object has to be examined before the button is released. The cast gives null if the
    // drag is not a docking one.
    auto *dock = dynamic_cast<TDragDockObject *>(DragObject());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->DragTarget(), w.pc);
    RECT window{};
    GetWindowRect(w.pc->Handle(), &window);
    EXPECT_EQ(dock->DockRect(), ToTRect(window)) << "the whole control is the dock rectangle";
    Release();
    ASSERT_TRUE(WaitFor([&] { return w.notes->HostDockSite() == w.pc; }));
    ASSERT_EQ(w.pc->PageCount(), 3);
    // The two sheets made with the form are 0 and 1, so the docked panel's sheet is expected at
    // the end, as 2.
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
    // Starts as true so that the false expected below can only come from the call. The mouse was
    // released over the page control, so the refusal is not due to the cursor being elsewhere.
    bool canDock = true;
    w.pc->GetSiteInfo(w.notes, influence, Cursor(), canDock);
    EXPECT_FALSE(canDock);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PageDockTest, TheTabFollowsTheDockedControlsCaptionAndVisibility)
{
    TDockForm w;
    // Creates the form's window without showing it; this test needs no mouse.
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
    // The tab takes the caption up to its first line break. This case breaks with a carriage
    // return and line feed, the next with a line feed alone.
    w.notes->SetCaption("Notes for today\r\nsecond line");
    EXPECT_EQ(sheet->Caption(), "Notes for today");
    w.notes->SetCaption("Todo\nlater");
    EXPECT_EQ(sheet->Caption(), "Todo");
    w.notes->SetVisible(false);
    EXPECT_FALSE(sheet->TabVisible());
    // Hiding the control lowers the tab count from 3 to 2, while the sheet still exists and can be
    // read, as the line above does.
    EXPECT_EQ(w.pc->TabCount(), 2);
}

TEST_F(PageDockTest, ADoubleClickFloatsTheControlAndDockingItBackFreesItsWindow)
{
    TDockForm w;
    ShowInFront(w.form);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TFcTabSheet *sheet = w.pc->GetPageFromDockClient(w.notes);
    ASSERT_EQ(w.pc->ActivePage(), sheet);
    // Tells later whether the sheet still exists, without touching the pointer, which dangles once
    // the sheet is freed.
    TLifeGuard sheetAlive(sheet);
    Pump();

    DoubleClick(w.NotesTab());
    ASSERT_TRUE(WaitFor([&] { return w.notes->Floating(); }));
    // A floating control still has a host: the dock form around it takes the place of the page
    // control.
    auto *host = dynamic_cast<TCustomDockForm *>(w.notes->HostDockSite());
    ASSERT_NE(host, nullptr);
    TLifeGuard hostAlive(host);
    EXPECT_TRUE(IsWindowVisible(host->Handle()));
    EXPECT_EQ(host->Caption(), "Notes");
    EXPECT_FALSE(sheetAlive) << "its sheet is freed";
    EXPECT_EQ(w.pc->PageCount(), 2);
    EXPECT_EQ(w.pc->ActivePage(), w.first) << "the next page with a tab is active";
    EXPECT_EQ(w.notes->Align(), alClient);
    // The size comes from the 150 by 100 bounds given in the constructor. While docked the panel
    // filled its sheet, so that earlier size must have been kept through the docking.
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
    // The saved window handle is used from here on because `host` itself may be gone. The window
    // must be hidden before FreeReleased() runs and destroyed after it.
    EXPECT_FALSE(IsWindowVisible(hostWindow));
    FreeReleased();
    EXPECT_FALSE(hostAlive) << "the floating window is freed";
    EXPECT_FALSE(IsWindow(hostWindow));
    EXPECT_TRUE(errors.empty());
}

// The drag ends 120 pixels below the page control, at y 340 in the form's client area. The form is
// 260 high, so the release happens outside it.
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
    // Nothing is expected to happen, so there is no condition to wait for; pumping gives a wrongly
    // started undock the chance to show.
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
    // The guard above had to be set first, since the sheet is looked up through `notes`. The
    // pointer dangles from here on, so NotesTab() must not be called.
    delete w.notes;
    EXPECT_EQ(w.pc->TabCount(), 2);
    EXPECT_EQ(w.pc->ActivePage(), w.first);
    // The tab is expected to be gone straight after the delete, but the sheet object is checked
    // only once released objects have been freed.
    FreeReleased();
    EXPECT_FALSE(sheetAlive);
    EXPECT_EQ(w.pc->PageCount(), 2);
}

TEST_F(PageDockTest, AControlStandingOnASheetIsNotOfferedTheDock)
{
    TDockForm w;
    // A dockable panel placed on the first sheet as a plain child.
    auto *onSheet = Place<TFcPanel>(w.first, Bounds(20, 20, 120, 80), [](TFcPanel &p) {
        p.SetCaption("On the sheet");
        p.SetDragKind(dkDock);
        p.SetDragMode(dmAutomatic);
    });
    ShowInFront(w.form);
    ASSERT_TRUE(IsWindowVisible(onSheet->Handle()));
    MoveTo(CentreOf(*onSheet));
    Press();
    // Over the rest of the page control, away from where it stands.
    Glide(w.pc->ClientToScreen({w.pc->Width() - 30, w.pc->Height() - 30}));
    auto *dock = dynamic_cast<TDragDockObject *>(DragObject());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->DragTarget(), nullptr) << "the page control does not take what is on its sheets";
    EXPECT_TRUE(dock->Floating());
    // Escape ends the drag while the button is still down, so the release that follows drops
    // nothing.
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return DragObject() == nullptr; }));
    Release();

    EXPECT_FALSE(onSheet->ManualDock(w.pc)) << "nor docks it when asked";
    EXPECT_EQ(onSheet->Parent(), w.first);
    // The panel is a plain child of the sheet and not a dock client, so it has a parent but no
    // host site.
    EXPECT_EQ(onSheet->HostDockSite(), nullptr);
    EXPECT_EQ(w.pc->PageCount(), 2);
    EXPECT_EQ(w.pc->TabCount(), 2);
    EXPECT_TRUE(errors.empty());
}

// A page control refuses a second docking of the same control and must leave its sheet, bounds and
// active page as they were. A panel used as a dock site differs: there the repeated call succeeds.
TEST_F(PageDockTest, DockingTheSameControlTwiceLeavesOneSheet)
{
    TDockForm w;
    ShowInFront(w.form);
    ASSERT_TRUE(w.notes->ManualDock(w.pc));
    TFcTabSheet *sheet = w.pc->GetPageFromDockClient(w.notes);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(w.notes->ManualDock(w.pc)) << "it is in one of the sheets already";
    EXPECT_EQ(w.pc->PageCount(), 3);
    EXPECT_EQ(w.pc->TabCount(), 3);
    EXPECT_EQ(w.pc->GetPageFromDockClient(w.notes), sheet);
    EXPECT_EQ(w.notes->Parent(), sheet);
    EXPECT_EQ(w.notes->BoundsRect(), sheet->ClientRect());
    EXPECT_EQ(w.pc->ActivePage(), sheet);
    EXPECT_TRUE(errors.empty());
}

namespace {

// What the window system says about a form's window: a child, and with a
// frame (a client area smaller than the window).
struct TWindowKind {
    bool Child = false, Caption = false, SizingFrame = false, Framed = false;
    HWND Parent = nullptr;
    TRect Window;

    // Reads the window once, so the values do not follow later changes; build a new one after each
    // docking or floating.
    explicit TWindowKind(HWND wnd)
    {
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(wnd, GWL_STYLE));
        Child = (style & WS_CHILD) != 0;
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for non-zero would
        // take a window with just a border for one with a caption.
        Caption = (style & WS_CAPTION) == WS_CAPTION;
        SizingFrame = (style & WS_THICKFRAME) != 0;
        // For a top-level window this gives the desktop window, which the floating check compares
        // against; GetParent could give an owner or null instead.
        Parent = GetAncestor(wnd, GA_PARENT);
        RECT w{}, c{};
        GetWindowRect(wnd, &w);
        GetClientRect(wnd, &c);
        Window = ToTRect(w);
        // The client rectangle starts at 0,0, so its right and bottom are already sizes, while the
        // window rectangle is in screen coordinates and needs the subtraction. A window from 700
        // to 940 is 240 wide and counts as framed if its client is narrower and also less high.
        Framed = c.right < w.right - w.left && c.bottom < w.bottom - w.top;
    }
};

} // namespace

TEST_F(PageDockTest, AFormDocksWithoutItsFrameAndFloatsWithItAgain)
{
    TDockForm w;
    // Declared after `w`, so it is destroyed first, while still docked in the page control at the
    // end of the test.
    TForm tool{nullptr};
    // Starts at x 700, clear of the main form, whose right edge is at 660.
    tool.SetBounds(700, 120, 240, 160);
    tool.SetCaption("Tool form");
    tool.SetDragKind(dkDock);
    tool.SetDragMode(dmAutomatic);
    ShowInFront(w.form);
    tool.Show();
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(tool.Handle()); }));
    // Kept to check that docking reuses this window: the docked state is read through the same
    // handle. After floating, the handle is asked for afresh.
    const HWND wnd = tool.Handle();
    ASSERT_TRUE(TWindowKind(wnd).Framed);

    // Dragged by its client area onto the page control.
    MoveTo(CentreOf(tool));
    Press();
    Glide(CentreOf(*w.pc), 10);
    Release();
    ASSERT_TRUE(WaitFor([&] { return tool.HostDockSite() == w.pc; }));
    TFcTabSheet *sheet = w.pc->GetPageFromDockClient(&tool);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Caption(), "Tool form") << "the form's caption is the tab's text";
    EXPECT_EQ(w.pc->ActivePage(), sheet);
    const TWindowKind docked(wnd);
    EXPECT_TRUE(docked.Child);
    EXPECT_FALSE(docked.Caption);
    EXPECT_FALSE(docked.SizingFrame);
    EXPECT_FALSE(docked.Framed) << "its whole window is its client area";
    EXPECT_EQ(docked.Parent, sheet->Handle());
    EXPECT_EQ(docked.Window, ClientOnScreen(*sheet)) << "it fills its sheet";
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_FALSE(tool.Floating());

    // A double click on its tab floats it as its own window, framed again.
    TLifeGuard sheetAlive(sheet);
    Pump();
    DoubleClick(w.TabCentre(sheet->TabIndex()));
    ASSERT_TRUE(WaitFor([&] { return tool.Floating(); }));
    const TWindowKind floating(tool.Handle());
    EXPECT_FALSE(floating.Child);
    EXPECT_TRUE(floating.Caption);
    EXPECT_TRUE(floating.SizingFrame);
    EXPECT_TRUE(floating.Framed);
    EXPECT_EQ(floating.Parent, GetDesktopWindow());
    // This is the outer size, frame included, as set by SetBounds at the start.
    EXPECT_EQ(floating.Window.Width(), 240) << "at the size it had before docking";
    EXPECT_EQ(floating.Window.Height(), 160);
    EXPECT_TRUE(IsWindowVisible(tool.Handle()));
    EXPECT_FALSE(sheetAlive);
    EXPECT_EQ(w.pc->PageCount(), 2);

    // And it docks again from there.
    SetForegroundWindow(tool.Handle());
    Pump();
    MoveTo(CentreOf(tool));
    Press();
    Glide(CentreOf(*w.pc), 10);
    Release();
    ASSERT_TRUE(WaitFor([&] { return tool.HostDockSite() == w.pc; }));
    EXPECT_EQ(w.pc->PageCount(), 3);
    EXPECT_TRUE(TWindowKind(tool.Handle()).Child);
    EXPECT_FALSE(TWindowKind(tool.Handle()).Framed);
    EXPECT_TRUE(errors.empty());
}
