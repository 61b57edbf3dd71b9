// Handlers that free the object that raised them, some frames deep: a control,
// a push button, tool buttons, timer clients and forms. Each case checks that
// nothing crashed or reported an error, that the code after the handler ran
// no further handler of the freed object, and that the object, its window and
// its font are gone.
#include "support/win32/ControlFixture.h"

#include "controls/FcButton.h"
#include "controls/FcStatusPane.h"
#include "controls/FcToolButton.h"
#include "framework/Builder.h"
#include "framework/CustomControl.h"
#include "framework/Timer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Global because the destructors that count have no access to the fixture. StartCase sets it to 0,
// so the expected numbers hold for one case.
int gFreed = 0; // destructors of watched objects

// A class of the framework or the control library whose destructor is counted.
template <class Base> class TWatched : public Base {
public:
    explicit TWatched(TComponent *owner) : Base(owner) {}
    // The override compiles only if Base has a virtual destructor, so a delete through a plain
    // TProbe or TFcButton pointer is counted as well.
    ~TWatched() override { ++gFreed; }
};

// A focusable control that paints itself.
class TProbe : public TCustomControl {
public:
    explicit TProbe(TComponent *owner) : TCustomControl(owner) { SetTabStop(true); }
};

// The handles a freed windowed control must not leave behind.
struct TRemains {
    // Must be built while the control is alive. It copies the raw handles and keeps no reference,
    // so ExpectGone can run after the control is freed.
    explicit TRemains(TWinControl &c) : Window(c.Handle()), Font(c.Font().Handle()) {}
    HWND Window;
    HFONT Font;
    void ExpectGone() const
    {
        EXPECT_FALSE(IsWindow(Window)) << "window";
        // GetObjectType gives 0 for a value that is no longer a GDI object.
        EXPECT_EQ(GetObjectType(Font), 0u) << "font";
    }
};

// Packs a point as mouse messages carry it, x in the low word and y in the high word: At(5, 6) is
// 0x00060005.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class LifetimeTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        StartCase();
    }
    void TearDown() override
    {
        // Runs before the base fixture is torn down, since it still deletes a form and pumps
        // messages.
        EndCase();
        FrameworkTest::TearDown();
    }
    // A fresh form for each case of a table.
    void StartCase()
    {
        gFreed = 0;
        // No owner is given, so either a handler under test or EndCase has to free the form. The
        // form is watched and adds 1 to gFreed itself.
        form = new TWatched<TForm>(nullptr);
        // The form pointer is left dangling when a handler deletes the form. The guard is what
        // tells EndCase whether there is still something to delete.
        formAlive = TLifeGuard(form);
        form->SetBounds(100, 100, 320, 200);
    }
    void EndCase()
    {
        if (formAlive)
            delete form;
        // Messages left in the queue run before the log and the errors are cleared, so their
        // traces do not count against the next case.
        Pump();
        log.clear();
        errors.clear();
    }
    void NextCase()
    {
        // The old form must go first: StartCase overwrites the pointer to it and resets the count
        // that its destructor raises.
        EndCase();
        StartCase();
    }
    void ShowForm()
    {
        form->Show();
        Pump();
    }
    // Turns the application's loop (which frees released components) until
    // `done` or a bounded number of turns.
    void LoopUntil(const std::function<bool()> &done)
    {
        // With 5 ms of sleep in a turn, 400 turns take about two seconds or more. A condition that
        // never comes true then ends in a failed check instead of a hang.
        for (int i = 0; i < 400 && !done(); ++i) {
            app->ProcessMessages();
            // Gives HandleMessage a message to take even when the queue is otherwise empty, so
            // that it does not wait.
            PostMessageA(nullptr, WM_NULL, 0, 0);
            app->HandleMessage();
            if (!done())
                Sleep(5);
        }
    }
    void PostClick(HWND wnd, int x, int y)
    {
        // Posted, not sent: nothing has happened when this returns, and the caller must run the
        // message loop. If the press already frees the window, the release has no window left to
        // go to.
        PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        PostMessageA(wnd, WM_LBUTTONUP, 0, At(x, y));
    }

    TCustomForm *form = nullptr;
    TLifeGuard formAlive;
    std::vector<std::string> log;
};

TEST_F(LifetimeTest, AControlFreedByItsOwnHandler)
{
    // The handler that frees the control logs "free"; every other handler
    // logs its name, so nothing may follow "free".
    struct Case {
        const char *name;
        TNotifyEvent TProbe::*notify; // the freeing handler, when a notify event
        // Used when the event takes more than the sender. A row of the table fills either notify
        // or bind and leaves the other null.
        std::function<void(TProbe &, std::function<void()>)> bind;
        std::function<void(TProbe &)> trigger;
    };
    auto post = [](UINT msg, WPARAM w, LPARAM l) {
        // Captures by value, because the returned function runs long after post has returned.
        return [=](TProbe &p) { PostMessageA(p.Handle(), msg, w, l); };
    };
    const Case cases[] = {
        {"OnClick from a mouse click", &TProbe::OnClick, nullptr,
         [](TProbe &p) {
             // The click case needs both messages, and the press logs "mouse down" first. Should
             // the release go on to OnMouseUp after the click freed the probe, "mouse up" would
             // follow "free" and the check of the last entry would fail.
             PostMessageA(p.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
             PostMessageA(p.Handle(), WM_LBUTTONUP, 0, At(5, 5));
         }},
        {"OnDblClick", &TProbe::OnDblClick, nullptr, post(WM_LBUTTONDBLCLK, MK_LBUTTON, At(5, 5))},
        {"OnMouseDown", nullptr,
         [](TProbe &p, std::function<void()> free) {
             p.OnMouseDown = [free](TObject *, TMouseButton, TShiftState, int, int) { free(); };
         },
         post(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5))},
        {"OnMouseMove", nullptr,
         [](TProbe &p, std::function<void()> free) {
             p.OnMouseMove = [free](TObject *, TShiftState, int, int) { free(); };
         },
         post(WM_MOUSEMOVE, 0, At(6, 6))},
        {"OnKeyDown", nullptr,
         [](TProbe &p, std::function<void()> free) {
             p.OnKeyDown = [free](TObject *, WORD &, TShiftState) { free(); };
         },
         post(WM_KEYDOWN, 'A', 1)},
        {"OnKeyPress", nullptr,
         [](TProbe &p, std::function<void()> free) { p.OnKeyPress = [free](TObject *, char &) { free(); }; },
         post(WM_CHAR, 'a', 1)},
        {"OnEnter", &TProbe::OnEnter, nullptr, [](TProbe &p) { p.SetFocus(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        // Holds the focus before the trigger, and is the one control left on the form at the end.
        auto *other = Place<TProbe>(form, Bounds(100, 10, 50, 30));
        TProbe *probe = Place<TWatched<TProbe>>(form, Bounds(10, 10, 50, 30));
        // The inner lambda takes and ignores arguments of any number and type, so one helper fits
        // events of every signature.
        auto note = [this](const char *what) { return [this, what](auto &&...) { log.push_back(what); }; };
        probe->OnClick = note("click");
        probe->OnDblClick = note("double click");
        probe->OnMouseDown = note("mouse down");
        probe->OnMouseUp = note("mouse up");
        probe->OnMouseMove = note("mouse move");
        probe->OnKeyDown = note("key down");
        probe->OnKeyUp = note("key up");
        probe->OnKeyPress = note("key press");
        probe->OnEnter = note("enter");
        probe->OnExit = note("exit");
        auto free = [this, probe] {
            // Logged before the delete, and nothing follows it: deleting the probe destroys its
            // event members, which may hold this very closure, so no captured value may be used
            // afterwards.
            log.push_back("free");
            delete probe;
        };
        // Comes after the logging handlers are set, as it replaces one of them.
        if (c.notify)
            probe->*c.notify = [free](TObject *) { free(); };
        else
            c.bind(*probe, free);
        ShowForm();
        // Moves the focus away from the probe, so that its SetFocus in the OnEnter case is a real
        // change.
        other->SetFocus();
        // The case is picked by its name, so renaming a row that starts with "OnKey" also changes
        // where the focus is.
        if (std::string(c.name).starts_with("OnKey"))
            probe->SetFocus();
        Pump();
        TRemains remains(*probe);
        // The focus changes above may have logged "enter" or "exit". Only what the trigger causes
        // is to be judged.
        log.clear();
        c.trigger(*probe);
        Pump();
        EXPECT_EQ(gFreed, 1);
        // Stops on an empty log, because calling back() on an empty vector is undefined.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "free");
        remains.ExpectGone();
        EXPECT_EQ(form->ControlCount(), 1);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(LifetimeTest, APushButtonFreedByItsOwnClick)
{
    struct Case {
        const char *name;
        std::function<void(TFcButton &, TProbe &)> press;
    };
    const Case cases[] = {
        {"mouse", [this](TFcButton &b, TProbe &) { PostClick(b.Handle(), 5, 5); }},
        {"space bar",
         [](TFcButton &b, TProbe &) {
             b.SetFocus();
             PostMessageA(b.Handle(), WM_KEYDOWN, VK_SPACE, 1);
             // A key release has bits 30 and 31 set in its LPARAM, for a key that was down and is
             // now going up. The low 1 is the repeat count.
             PostMessageA(b.Handle(), WM_KEYUP, VK_SPACE, 0xC0000001);
         }},
        {"access key", [](TFcButton &b, TProbe &) { PostMessageA(b.Handle(), WM_SYSCHAR, 'a', 0x20000001); }},
        {"Enter on another control, as the default button",
         [](TFcButton &b, TProbe &other) {
             // Enter goes to the other control's window, so the button is clicked, and freed,
             // while a message of a different control is being handled.
             b.SetDefault(true);
             other.SetFocus();
             PostMessageA(other.Handle(), WM_KEYDOWN, VK_RETURN, 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        auto *other = Place<TProbe>(form, Bounds(200, 10, 50, 30));
        // This lambda is created before button has its value, so the click handler captures the
        // variable by reference and reads the pointer when the click comes.
        TFcButton *button = Place<TWatched<TFcButton>>(form, Bounds(10, 10, 75, 25), [&](TFcButton &b) {
            b.SetCaption("&Apply");
            b.OnClick = [&button](TObject *) { delete button; };
        });
        ShowForm();
        TRemains remains(*button);
        c.press(*button, *other);
        Pump();
        EXPECT_EQ(gFreed, 1);
        remains.ExpectGone();
        EXPECT_TRUE(errors.empty());
    }
}

// A native push button whose click, reflected back to it from its parent,
// frees it while the system's button procedure is still on the stack.
class TNativeButton : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    void CreateParams(TCreateParams &p) override
    {
        // The base class fills in the parameters first, because the style bits below are added to
        // those already there.
        TWinControl::CreateParams(p);
        p.NativeClass = "BUTTON";
        p.Style |= BS_PUSHBUTTON | WS_TABSTOP;
    }
    void WndProc(TMessage &m) override
    {
        // The high word of WParam is the notification code, so other notifications of the button
        // go on to the base class.
        if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == BN_CLICKED) {
            Click();
            // Click may have freed this object, so the method leaves at once. Falling through to
            // the base class would use a dead object.
            return;
        }
        TWinControl::WndProc(m);
    }
};

TEST_F(LifetimeTest, ANativeControlFreedByItsReflectedClick)
{
    TNativeButton *button =
        Place<TWatched<TNativeButton>>(form, Bounds(10, 10, 75, 25), [&](TNativeButton &b) {
            b.SetCaption("Go");
            b.OnClick = [&button](TObject *) { delete button; };
        });
    ShowForm();
    TRemains remains(*button);
    PostClick(button->Handle(), 5, 5);
    Pump();
    EXPECT_EQ(gFreed, 1);
    remains.ExpectGone();
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LifetimeTest, ToolButtonsFreedByTheirOwnClick)
{
    ShowForm();
    HWND wnd = form->Handle();
    TFcToolButton *tool = Place<TWatched<TFcToolButton>>(form, Bounds(10, 10, 25, 25), [&](TFcToolButton &b) {
        b.OnClick = [&tool](TObject *) { delete tool; };
    });
    TFcControlButton *arrow =
        Place<TWatched<TFcControlButton>>(form, Bounds(50, 10, 17, 21), [&](TFcControlButton &b) {
            b.OnClick = [&arrow](TObject *) { delete arrow; };
        });
    // Posted to the form's window, in its coordinates: (15, 15) lies in the tool button, which
    // spans 10 to 34 both ways, and (55, 15) below lies in the control button, which starts at x
    // 50 and is 17 wide.
    PostClick(wnd, 15, 15);
    Pump();
    EXPECT_EQ(gFreed, 1) << "tool button";
    PostClick(wnd, 55, 15);
    Pump();
    EXPECT_EQ(gFreed, 2) << "control button";
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LifetimeTest, TimerClientsFreedFromTheirOwnTick)
{
    ShowForm();
    // A held repeating button whose repeated click frees it, and its timer, inside a real tick.
    TFcControlButton *arrow =
        Place<TWatched<TFcControlButton>>(form, Bounds(50, 10, 17, 21), [&](TFcControlButton &b) {
            b.SetRepeatClicks(true);
            b.SetInitialDelay(10);
            b.SetDelay(10);
            b.OnClick = [&arrow](TObject *) { delete arrow; };
        });
    // Sent, not posted, so the press has been handled when the next line asks for the repeat
    // timer.
    SendMessageA(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(55, 15));
    TTimer *repeat = arrow->RepeatTimer();
    ASSERT_NE(repeat, nullptr);
    // Once the button is gone it can no longer be asked for its timer, so the timer gets a guard
    // of its own.
    TLifeGuard repeatAlive(repeat);
    // The count runs on through the whole test: 1 for this button, 2 for the timer's owner, 3 for
    // the pane and 4 for the released timer.
    LoopUntil([] { return gFreed == 1; });
    EXPECT_EQ(gFreed, 1) << "the repeating button";
    EXPECT_FALSE(repeatAlive.Alive());
    // Ends the press after the pressed button has gone, so the form has to handle a release for a
    // control that no longer exists.
    SendMessageA(form->Handle(), WM_LBUTTONUP, 0, At(55, 15));

    // A component that owns a timer and frees itself from the timer's tick.
    auto *client = new TWatched<TComponent>(nullptr);
    // The client owns the timer, so deleting the client also deletes the timer whose tick is
    // running. The timer is not watched and adds nothing to gFreed.
    auto *timer = new TTimer(client);
    timer->SetInterval(10);
    timer->SetOnTimer([client](TObject *) { delete client; });
    TLifeGuard timerAlive(timer);
    LoopUntil([] { return gFreed == 2; });
    EXPECT_EQ(gFreed, 2) << "the timer's owner";
    EXPECT_FALSE(timerAlive.Alive());

    // The only polling pane, freed by its own tick: the shared timer goes too.
    TFcPollingStatus *pane = Place<TWatched<TFcPollingStatus>>(form, Bounds(0, 150, 60, 19));
    pane->SetInterval(10);
    pane->OnTimerExpired = [&pane](TObject *) { delete pane; };
    LoopUntil([] { return gFreed == 3; });
    EXPECT_EQ(gFreed, 3) << "the polling pane";
    EXPECT_EQ(TFcPollingStatus::SharedTimer(), nullptr);

    // A timer released from its own tick goes once the loop has returned.
    int freedInTick = -1;
    TTimer *released = new TWatched<TTimer>(nullptr);
    released->SetInterval(10);
    released->SetOnTimer([&](TObject *) {
        released->Release();
        // Read after Release but still inside the tick: 3 means the timer itself is alive, and the
        // fourth destructor has to run later.
        freedInTick = gFreed;
    });
    LoopUntil([] { return gFreed == 4; });
    EXPECT_EQ(freedInTick, 3) << "not freed inside its own tick";
    EXPECT_EQ(gFreed, 4) << "the released timer";
    // A timer that was freed but not taken off the list would show up here.
    EXPECT_TRUE(TTimer::RunningTimers().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LifetimeTest, AFormFreedByItsOwnHandlers)
{
    struct Case {
        const char *name;
        int freed; // the form and its button
        // Binds the button's click (or the form's own handlers) and sets off the close.
        std::function<void(TCustomForm &, TFcButton &)> run;
    };
    const Case cases[] = {
        {"a button's click deletes its form", 2,
         [this](TCustomForm &f, TFcButton &b) {
             // Deleting the form takes the button with it while the button's click is still on the
             // stack, which gives the 2 in gFreed.
             b.OnClick = [&f](TObject *) { delete &f; };
             PostClick(b.Handle(), 5, 5);
             Pump();
         }},
        {"a button's click releases its form", 2,
         [this](TCustomForm &f, TFcButton &b) {
             b.OnClick = [&f](TObject *) { f.Release(); };
             PostClick(b.Handle(), 5, 5);
             // Release puts the freeing off to the application's loop, so this case turns that
             // loop instead of just pumping messages.
             LoopUntil([] { return gFreed == 2; });
         }},
        {"closing with caFree", 2,
         [this](TCustomForm &f, TFcButton &) {
             f.OnClose = [](TObject *, TCloseAction &action) { action = caFree; };
             PostMessageA(f.Handle(), WM_CLOSE, 0, 0);
             LoopUntil([] { return gFreed == 2; });
         }},
        {"the close handler deletes the form", 2,
         [this](TCustomForm &f, TFcButton &) {
             // The form is gone before its closing code can look at the action, so that code has
             // to notice this first.
             f.OnClose = [&f](TObject *, TCloseAction &) { delete &f; };
             PostMessageA(f.Handle(), WM_CLOSE, 0, 0);
             Pump();
         }},
        {"a button deletes its modal form inside the modal loop", 2,
         [this](TCustomForm &f, TFcButton &b) {
             b.OnClick = [&f](TObject *) { delete &f; };
             // Posted before ShowModal, which does not return until the form is finished. The
             // click waits in the queue and is handled by the modal loop.
             PostClick(b.Handle(), 5, 5);
             // With the form deleted there is no modal result left to read from it, and the call
             // still has to return mrCancel.
             EXPECT_EQ(f.ShowModal(), mrCancel);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        TFcButton *button = Place<TWatched<TFcButton>>(form, Bounds(10, 10, 75, 25));
        // ShowModal shows the form itself, so the modal case skips this. It is picked by the end
        // of its name, which a renamed row must keep.
        if (!std::string(c.name).ends_with("modal loop"))
            ShowForm();
        TRemains formRemains(*form), buttonRemains(*button);
        c.run(*form, *button);
        EXPECT_EQ(gFreed, c.freed);
        // The form pointer still holds the old address, so the guard is the one way to ask. It
        // also keeps EndCase from deleting the form a second time.
        EXPECT_FALSE(formAlive.Alive());
        formRemains.ExpectGone();
        buttonRemains.ExpectGone();
        EXPECT_TRUE(errors.empty());
    }
}

} // namespace
