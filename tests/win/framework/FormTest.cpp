// Modal forms, nested loops, Terminate, idle, release, keyboard navigation and timers.
#include "support/win32/ControlFixture.h"

#include "framework/Builder.h"
#include "framework/CustomControl.h"
#include "framework/Timer.h"

#include <functional>
#include <stdexcept>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Runs queued steps from the idle handler, one per idle turn, so a test can
// drive a modal loop from inside it.
class TScript {
public:
    // The idle handler keeps a pointer to this script, so the script must stay alive and in place
    // for as long as the loop can reach that handler.
    explicit TScript(TApplication &app)
    {
        app.OnIdle = [this](TObject *, bool &done) {
            ++idleTurns;
            if (!steps.empty()) {
                // The step is taken out of the queue before it runs, because a step may add
                // further steps or start a modal loop whose idle turns use the same queue. Left in
                // place, it would run again there.
                auto step = std::move(steps.front());
                steps.erase(steps.begin());
                step();
            }
            done = false; // keep turning: nothing else would wake the loop
        };
    }
    std::vector<std::function<void()>> steps;
    int idleTurns = 0;
};

class TFocusable : public TCustomControl {
public:
    // Makes the control a stop for the Tab key, which the keyboard tests rely on unless they turn
    // it off again.
    explicit TFocusable(TComponent *owner) : TCustomControl(owner) { SetTabStop(true); }
    int clicks = 0;
    std::function<void()> onClickThrow;

    void Click() override
    {
        // Counted before the base call, which runs OnClick, so a click whose handler throws is
        // still counted.
        ++clicks;
        if (onClickThrow)
            onClickThrow();
        TCustomControl::Click();
    }
};

} // namespace

namespace {

// A window built the way the program builds its windows: one statement per
// control, handlers bound to member functions.
class TfmProbe : public TForm {
public:
    explicit TfmProbe(TComponent *owner) : TForm(owner)
    {
        // Ends with the constructor, after both controls have been placed and set up, so a new
        // form is ready for use as soon as it has been built.
        TLoadingScope loading(this);
        SetBounds(0, 0, 200, 100);
        edFirst = Place<TFocusable>(this, Bounds(10, 10, 50, 20), [&](TFocusable &c) {
            c.SetTag(1);
            c.OnClick = Method(this, &TfmProbe::ItemClick);
        });
        edSecond = Place<TFocusable>(this, Bounds(70, 10, 50, 20), [&](TFocusable &c) {
            c.SetTag(2);
            c.OnClick = Method(this, &TfmProbe::ItemClick);
        });
    }
    TFocusable *edFirst, *edSecond;
    std::vector<std::intptr_t> clickedTags;

private:
    // The cast needs no check because the handler is bound only to the two controls placed above,
    // and the tag is read through their component base.
    void ItemClick(TObject *sender) { clickedTags.push_back(static_cast<TComponent *>(sender)->Tag()); }
};

} // namespace

TEST_F(FrameworkTest, BuilderPlacesControlsInKeyboardOrderOwnedByTheFormWithBoundHandlers)
{
    auto *form = new TfmProbe(app.get());
    EXPECT_EQ(form->edFirst->Owner(), form);
    EXPECT_EQ(form->edFirst->TabOrder(), 0);
    EXPECT_EQ(form->edSecond->TabOrder(), 1);
    EXPECT_FALSE(form->edFirst->IsLoading()) << "loading ended with the builder";
    form->edSecond->Click();
    form->edFirst->Click();
    EXPECT_EQ(form->clickedTags, (std::vector<std::intptr_t>{2, 1}))
        << "one handler tells the controls apart by Tag";
    delete form;
    // The form was owned by the application but deleted by hand, so it must have taken itself off
    // its owner's list.
    EXPECT_EQ(app->ComponentCount(), 0);
}

TEST_F(FrameworkTest, ModalFormReturnsItsModalResultAndIdleRunsInsideTheLoop)
{
    TScript script(*app);
    TForm dialog(nullptr);
    dialog.SetBounds(50, 50, 200, 120);
    // Queued in advance, because ShowModal does not return until the dialog has a result: the step
    // runs from the idle handler inside that call.
    script.steps.push_back([&] { dialog.SetModalResult(mrOk); });
    int turns = 0;
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    turns = script.idleTurns;
    EXPECT_GE(turns, 1);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.FormState().Contains(fsModal));
}

TEST_F(FrameworkTest, CloseBoxOfAModalFormGivesCancel)
{
    TScript script(*app);
    TForm dialog(nullptr);
    // The message is posted, so the step returns first and the dialog's own loop then handles the
    // close as it would a click on the close box.
    script.steps.push_back([&] { PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(FrameworkTest, CloseQueryCanKeepAModalFormOpen)
{
    TScript script(*app);
    TForm dialog(nullptr);
    int queries = 0;
    // Refuses the first query and allows the second: the counter becomes 1, which is not above 1,
    // and then 2, which is.
    dialog.OnCloseQuery = [&](TObject *, bool &canClose) { canClose = ++queries > 1; };
    script.steps.push_back([&] { dialog.SetModalResult(mrOk); });
    script.steps.push_back([&] {
        EXPECT_TRUE(dialog.Visible()) << "refused once";
        // A refusal also resets the result. If mrOk stayed, the loop would still have a reason to
        // end.
        EXPECT_EQ(dialog.ModalResult(), mrNone);
        dialog.SetModalResult(mrYes);
    });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_EQ(queries, 2);
}

TEST_F(FrameworkTest, ModalFormInsideAModalFormDisablesTheOuterOneUntilItReturns)
{
    TScript script(*app);
    TForm outer(nullptr), inner(nullptr);
    // The starting value is none of the results used here, so the check below shows that the inner
    // ShowModal really returned.
    TModalResult innerResult = -1;
    script.steps.push_back([&] {
        EXPECT_TRUE(IsWindowEnabled(outer.Handle()));
        // The inner step has to be queued before inner.ShowModal, which blocks this step. The idle
        // turns of the inner loop then pick it up.
        script.steps.push_back([&] {
            EXPECT_FALSE(IsWindowEnabled(outer.Handle())) << "outer form disabled while inner is modal";
            EXPECT_EQ(app->ModalLevel(), 2);
            inner.SetModalResult(mrNo);
        });
        innerResult = inner.ShowModal();
        // By the time the inner call returns the outer form must be enabled again, or it could not
        // take input for the rest of its own loop.
        EXPECT_TRUE(IsWindowEnabled(outer.Handle()));
        outer.SetModalResult(mrYes);
    });
    EXPECT_EQ(outer.ShowModal(), mrYes);
    EXPECT_EQ(innerResult, mrNo);
    EXPECT_EQ(app->ModalLevel(), 0);
}

TEST_F(FrameworkTest, TerminateFromAnInnerModalFormEndsEveryLoop)
{
    TScript script(*app);
    TForm main(nullptr), outer(nullptr), inner(nullptr);
    app->SetMainForm(&main);
    TModalResult outerResult = -1, innerResult = -1;
    script.steps.push_back([&] {
        script.steps.push_back([&] {
            // By now three loops are nested: the application's, the outer dialog's and the inner
            // dialog's. This step runs in the innermost, and one call to Terminate has to end them
            // all.
            script.steps.push_back([&] { app->Terminate(); });
            innerResult = inner.ShowModal();
        });
        outerResult = outer.ShowModal();
    });
    app->Run();
    EXPECT_TRUE(app->Terminated());
    // A modal form ended by Terminate reports mrCancel, so its caller does not take the end of the
    // program for a confirmation.
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_EQ(outerResult, mrCancel);
    // The main form is a local variable, so the application must forget it before it is destroyed
    // at the end of the test.
    app->SetMainForm(nullptr);
}

TEST_F(FrameworkTest, FormReleasedInsideANestedLoopIsFreedOnlyAfterThatLoopReturns)
{
    TScript script(*app);
    bool freed = false;
    class TWatched : public TForm {
    public:
        // The flag is held by reference and set in the destructor, so it has to outlive the form.
        TWatched(bool &flag) : TForm(nullptr), FFlag(flag) {}
        ~TWatched() override { FFlag = true; }

    private:
        bool &FFlag;
    };
    auto *tool = new TWatched(freed);
    tool->Show();
    TForm dialog(nullptr);
    bool freedInsideLoop = true;
    // One step runs per idle turn: the first releases the form, the second queues the closing step
    // behind the empty third, and the fourth closes the dialog. The loop therefore keeps turning
    // after the release, which gives a premature free time to show itself.
    script.steps.push_back([&] { tool->Release(); });
    script.steps.push_back([&] { script.steps.push_back([&] { dialog.SetModalResult(mrOk); }); });
    script.steps.push_back([&] {});
    dialog.ShowModal();
    freedInsideLoop = freed;
    EXPECT_FALSE(freedInsideLoop);
    // Takes the script out of play, so that the next turn of the loop has only the release to deal
    // with.
    app->OnIdle = nullptr;
    // A message that does nothing, posted to the thread so that HandleMessage has something to
    // take and does not wait for input.
    PostMessageA(nullptr, WM_NULL, 0, 0);
    app->HandleMessage();
    EXPECT_TRUE(freed);
}

TEST_F(FrameworkTest, ExceptionEscapingAClickHandlerIsShownAndTheLoopGoesOn)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *c = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
    c->OnClick = [](TObject *) { throw std::runtime_error("Cannot save the file"); };
    form.Show();
    Pump();
    // Two complete clicks are queued before the loop runs. The first one throws on its release,
    // and the second must still be delivered.
    PostMessageA(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(c->clicks, 2) << "the second click still ran";
    EXPECT_EQ(errors, (std::vector<std::string>{"Framework test: Cannot save the file.",
                                                "Framework test: Cannot save the file."}));
    form.Hide();
}

TEST_F(FrameworkTest, TabMovesTheFocusInCreationOrderAndSkipsWhatCannotTakeIt)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    TFocusable *a, *b, *c;
    {
        TLoadingScope loading(&form);
        a = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
        b = Place<TFocusable>(&form, Bounds(70, 10, 50, 20), [](TFocusable &x) { x.SetEnabled(false); });
        c = Place<TFocusable>(&form, Bounds(130, 10, 50, 20));
    }
    form.Show();
    Pump();
    EXPECT_EQ(form.ActiveControl(), a) << "the first in keyboard order";
    a->SetFocus();
    Pump();
    // Posted rather than sent, so that the key passes through the message loop as a real key press
    // does.
    PostMessageA(a->Handle(), WM_KEYDOWN, VK_TAB, 0);
    Pump();
    // From a the focus goes straight to c, because b between them is disabled.
    EXPECT_EQ(form.ActiveControl(), c);
    EXPECT_EQ(GetFocus(), c->Handle());
    PostMessageA(c->Handle(), WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_EQ(form.ActiveControl(), a) << "wraps around";
    (void)b;
    form.Hide();
}

TEST_F(FrameworkTest, ArrowsMoveAmongSiblingsWhateverTheirTabStop)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    TFocusable *a, *b, *c;
    {
        TLoadingScope loading(&form);
        a = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
        b = Place<TFocusable>(&form, Bounds(70, 10, 50, 20), [](TFocusable &x) { x.SetTabStop(false); });
        c = Place<TFocusable>(&form, Bounds(130, 10, 50, 20));
    }
    form.Show();
    Pump();
    a->SetFocus();
    Pump();
    PostMessageA(a->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    Pump();
    EXPECT_EQ(form.ActiveControl(), b) << "no tab stop, but an arrow reaches it";
    // Up goes back to the previous control, as Right went on to the next.
    PostMessageA(b->Handle(), WM_KEYDOWN, VK_UP, 0);
    Pump();
    EXPECT_EQ(form.ActiveControl(), a);
    PostMessageA(a->Handle(), WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_EQ(form.ActiveControl(), c) << "Tab skips it";
    form.Hide();
}

TEST_F(FrameworkTest, FreeingTheFocusedControlLeavesNoTraceInItsForm)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto *a = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
    auto *b = Place<TFocusable>(&form, Bounds(70, 10, 50, 20));
    form.Show();
    Pump();
    b->SetFocus();
    Pump();
    ASSERT_EQ(form.ActiveControl(), b);
    // The focused control is freed while its form is showing, so the form must drop it both as
    // active control and from its keyboard order.
    delete b;
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ControlCount(), 1);
    // With one control left, the search for the next one wraps round to the control it started
    // from.
    EXPECT_EQ(form.FindNextControl(a, true, true, false), a) << "keyboard order holds only a";
    form.Hide();
}

TEST_F(FrameworkTest, TimerTicksOnlyWhileEnabledWithAnIntervalAndAHandler)
{
    TForm owner(nullptr);
    auto *timer = new TTimer(&owner);
    int ticks = 0;
    EXPECT_FALSE(timer->Running()) << "no handler yet";
    // The timer was enabled and had an interval from the start, so the handler was the last
    // condition missing and it begins to run at once.
    timer->SetOnTimer([&](TObject *) { ++ticks; });
    EXPECT_TRUE(timer->Running());
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Running()) << "interval 0 stops it";
    timer->SetInterval(10);
    // Calls the handler directly, without waiting for the interval. No messages are processed in
    // between, so the count is exactly 1.
    timer->Fire();
    EXPECT_EQ(ticks, 1);
    // A real tick through the message loop, and a handler that frees its timer.
    timer->SetOnTimer([&](TObject *) {
        ++ticks;
        delete timer;
        timer = nullptr;
    });
    // Waits at least 5 ms a round for at most 100 rounds, ample for a 10 ms interval, and stops as
    // soon as the handler has cleared the pointer.
    for (int i = 0; i < 100 && timer; ++i) {
        Sleep(5);
        app->ProcessMessages();
    }
    EXPECT_EQ(timer, nullptr);
    // One tick from Fire and one from the message loop: the timer freed in its own handler must
    // not tick again.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(TTimer::RunningTimers().empty());
}

// The main window's way of starting: its own window early (others address
// it), its controls' windows as it first shows, each made once with what was
// set on it meanwhile.
TEST_F(FrameworkTest, AFormMakingItsControlsWindowsOnShowMakesEachOnceWithWhatItHolds)
{
    TForm form(nullptr);
    TFocusable *shown = nullptr, *hidden = nullptr, *asked = nullptr;
    {
        TLoadingScope loading(&form);
        // Set while the form is loading, since the end of loading would otherwise make the
        // controls' windows.
        form.SetControlWindowsOnShow(true);
        form.SetBounds(50, 50, 300, 100);
        shown = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
        hidden = Place<TFocusable>(&form, Bounds(70, 10, 50, 20), [](TFocusable &c) { c.SetVisible(false); });
        asked = Place<TFocusable>(&form, Bounds(130, 10, 50, 20));
    }
    form.HandleNeeded();
    EXPECT_FALSE(shown->HandleAllocated()) << "not before the form shows";
    // There is no window to move yet, so the new bounds are only stored. The window made on
    // showing must use them and not the ones from the builder.
    shown->SetBounds(20, 30, 60, 25);
    // A control whose window is asked for gets it at once.
    ASSERT_NE(asked->Handle(), nullptr);
    EXPECT_FALSE(shown->HandleAllocated()) << "one control's window makes no other";

    form.Show();
    ASSERT_TRUE(shown->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(shown->WindowHandle()));
    RECT r{};
    GetWindowRect(shown->WindowHandle(), &r);
    // Turns the two corners from screen coordinates into the form's client area, so that they can
    // be compared with the bounds set earlier.
    MapWindowPoints(nullptr, form.WindowHandle(), reinterpret_cast<POINT *>(&r), 2);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 60);
    // A hidden control has its window too, for what it answers through it.
    ASSERT_TRUE(hidden->HandleAllocated());
    EXPECT_FALSE(IsWindowVisible(hidden->WindowHandle()));
    form.Hide();
}

// A page not shown may leave its controls' windows for later: they come when
// it shows, when asked to come, or one by one as each is asked for.
TEST_F(FrameworkTest, AControlLeavingItsControlsWindowsForLaterMakesThemWhenItShowsOrIsAsked)
{
    TForm form(nullptr);
    // The two pages are built alike but take different paths: page 0 gets its windows by being
    // shown, page 1 by being asked while hidden. The deep control sits inside the inner one, to
    // check that the request goes down more than one level.
    TFocusable *pages[2] = {}, *inner[2] = {}, *deep[2] = {}, *asked = nullptr;
    {
        TLoadingScope loading(&form);
        form.SetControlWindowsOnShow(true);
        form.SetBounds(50, 50, 300, 100);
        for (int i = 0; i < 2; ++i) {
            // The pages start at 10 and at 10 + 140 = 150. Each is 130 wide, so they do not
            // overlap.
            pages[i] = Place<TFocusable>(&form, Bounds(10 + 140 * i, 10, 130, 80), [](TFocusable &c) {
                c.SetVisible(false);
                c.SetChildWindowsLater(true);
            });
            inner[i] = Place<TFocusable>(pages[i], Bounds(5, 5, 100, 60));
            deep[i] = Place<TFocusable>(inner[i], Bounds(5, 5, 40, 20));
        }
        asked = Place<TFocusable>(pages[1], Bounds(110, 5, 15, 15));
    }
    form.Show();
    for (TFocusable *page : pages)
        EXPECT_FALSE(page->HandleAllocated()) << "a hidden page waits for its own window too";
    EXPECT_FALSE(inner[0]->HandleAllocated());
    EXPECT_FALSE(deep[0]->HandleAllocated());
    // A child window needs its parent's window, so asking for this one makes the page's window
    // first. Its sibling inner[1] is not on that path and must stay without one.
    ASSERT_NE(asked->Handle(), nullptr);
    ASSERT_TRUE(pages[1]->HandleAllocated()) << "a control asked for makes its page's window";
    EXPECT_FALSE(IsWindowVisible(pages[1]->WindowHandle()));
    EXPECT_FALSE(inner[1]->HandleAllocated()) << "one control's window makes no other";

    // Shown: its controls' windows, theirs too, before it shows.
    pages[0]->SetVisible(true);
    ASSERT_TRUE(inner[0]->HandleAllocated());
    ASSERT_TRUE(deep[0]->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(inner[0]->WindowHandle()));
    EXPECT_TRUE(IsWindowVisible(deep[0]->WindowHandle()));

    // Asked while still hidden.
    pages[1]->MakeChildWindows();
    ASSERT_TRUE(inner[1]->HandleAllocated());
    ASSERT_TRUE(deep[1]->HandleAllocated());
    EXPECT_FALSE(IsWindowVisible(inner[1]->WindowHandle()));
    // Showing the page is now enough for the deep control to appear, because the windows below it
    // exist already.
    pages[1]->SetVisible(true);
    EXPECT_TRUE(IsWindowVisible(deep[1]->WindowHandle()));
    form.Hide();
}
