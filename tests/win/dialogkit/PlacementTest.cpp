// Where dialogs open on the real screen: centred on a shown owner, on the
// screen when the owner is minimised or hidden, and owned by the dialog they
// were opened from.
#include "TestWindows.h"

#include "framework/Placement.h"
#include "framework/Screen.h"

using namespace corvale;
using namespace corvale::test;

class PlacementTest : public FrameworkTest {
protected:
    // Owner, position and bounds are set before Show, so that they are known when the dialog is
    // placed. The bounds start at 0,0, so a centred result cannot be a leftover: a 400x300 owner
    // at 100,80 has its centre at 300,230, which puts a 200x100 dialog at 200,180.
    static void ShowOwnedDialog(TForm &dialog, HWND owner)
    {
        dialog.SetOwnerWindow(owner);
        dialog.SetPosition(poOwnerFormCenter);
        dialog.SetBounds(0, 0, 200, 100);
        dialog.Show();
        Pump();
    }
};

TEST_F(PlacementTest, DialogCentresOnAShownOwner)
{
    TForm owner(nullptr);
    owner.SetBounds(100, 80, 400, 300);
    owner.Show();
    Pump();
    TForm dialog(nullptr);
    ShowOwnedDialog(dialog, owner.Handle());
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), owner.Handle());
    // Both rectangles are read from the windows themselves, not from the forms' properties.
    const TRect o = WindowRect(owner.Handle()), d = WindowRect(dialog.Handle());
    EXPECT_EQ(d.Left + d.Width() / 2, o.Left + o.Width() / 2) << ShowRect(d) << " on " << ShowRect(o);
    EXPECT_EQ(d.Top + d.Height() / 2, o.Top + o.Height() / 2) << ShowRect(d) << " on " << ShowRect(o);
    dialog.Hide();
    owner.Hide();
}

TEST_F(PlacementTest, DialogOfAMinimisedOrHiddenOwnerOpensOnTheScreen)
{
    // Each round builds a fresh owner and dialog. The dialog is declared later and so is destroyed
    // before the owner it refers to.
    for (const bool minimise : {true, false}) {
        TForm owner(nullptr);
        owner.SetBounds(600, 400, 400, 300);
        owner.Show();
        Pump();
        if (minimise)
            ShowWindow(owner.Handle(), SW_MINIMIZE);
        else
            owner.Hide();
        Pump();
        if (minimise) {
            // Without this check a failed minimise would quietly test an ordinary shown owner.
            ASSERT_TRUE(IsIconic(owner.Handle()));
        }

        TForm dialog(nullptr);
        ShowOwnedDialog(dialog, owner.Handle());
        const TRect work = Screen.WorkAreaRect();
        const TRect d = WindowRect(dialog.Handle());
        EXPECT_TRUE(IsWindowVisible(dialog.Handle())) << (minimise ? "minimised" : "hidden");
        EXPECT_TRUE(Inside(d, work)) << ShowRect(d) << " in " << ShowRect(work);
        // Only the horizontal centre is compared; vertically the dialog just has to lie inside the
        // work area.
        EXPECT_EQ(d.Left + d.Width() / 2, work.Left + work.Width() / 2) << "centred on the screen";
        dialog.Hide();
    }
}

TEST_F(FrameworkTest, DialogOpenedFromADialogIsOwnedByIt)
{
    TScript script(*app);
    TForm main(nullptr);
    app->SetMainForm(&main);
    main.Show();
    Pump();
    TForm outer(nullptr), inner(nullptr);
    HWND innerOwner = nullptr;
    // ShowModal returns only after a result is set, so the step is queued first and runs from the
    // idle handler inside the outer loop. It queues a second step, which runs inside the inner
    // loop, reads the owner and closes the inner form. Control then returns here, where the outer
    // form must be the modal one again before it is closed too.
    script.steps.push_back([&] {
        EXPECT_EQ(app->ModalForm(), &outer);
        script.steps.push_back([&] {
            // Read while the inner dialog is open and kept for the check after both loops have
            // ended.
            innerOwner = GetWindow(inner.Handle(), GW_OWNER);
            inner.SetModalResult(mrOk);
        });
        inner.ShowModal();
        EXPECT_EQ(app->ModalForm(), &outer);
        outer.SetModalResult(mrOk);
    });
    outer.ShowModal();
    EXPECT_EQ(GetWindow(outer.Handle(), GW_OWNER), main.Handle()) << "the first dialog belongs to the main window";
    EXPECT_EQ(innerOwner, outer.Handle()) << "the second belongs to the first";
    EXPECT_EQ(app->ModalForm(), nullptr);
    // The main form is a local of this test, so the application lets go of it before it is
    // destroyed.
    app->SetMainForm(nullptr);
    main.Hide();
}

TEST_F(FrameworkTest, ScreenDescribesThePrimaryMonitor)
{
    EXPECT_GE(Screen.MonitorCount(), 1);
    const TMonitor primary = Screen.PrimaryMonitor();
    EXPECT_TRUE(primary.Primary);
    EXPECT_EQ(primary.BoundsRect.Width(), Screen.Width());
    EXPECT_EQ(primary.BoundsRect.Height(), Screen.Height());
    EXPECT_TRUE(Inside(Screen.WorkAreaRect(), primary.BoundsRect));
    // The primary monitor's top left corner is 0,0 in Windows screen coordinates, so the point 1,1
    // lies on it.
    EXPECT_EQ(Screen.WorkAreaOf(TPoint{1, 1}), Screen.WorkAreaRect());
    EXPECT_EQ(Screen.Monitors(0).BoundsRect, primary.BoundsRect);
}
