// The message and delay windows driven through the model's prompts: the keys
// and the "X" give their results, Help keeps the window open, Ctrl+C copies
// the message, the delay cannot be cut short, and every owner (a form, a
// control, a minimised or a vanished window, none) gives a window that shows.
#include "support/win32/ControlFixture.h"

#include "app/dialogs/DelayForm.h"
#include "app/dialogs/MessageForm.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/WindowPrompts.h"
#include "framework/Builder.h"
#include "framework/Screen.h"

#include <functional>
#include <optional>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// The program's window of class T that is open now, if any.
template <class T> T *OpenWindow()
{
    // The enumeration callback is a plain function pointer and cannot capture, so the result
    // travels through this struct by way of the LPARAM.
    struct Search {
        T *found = nullptr;
    } search;
    // Looks only at windows of the calling thread, and the search ends at the first visible match.
    // With no match the result stays null.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            // A window that belongs to no control, or to a form of another class, gives a null
            // pointer here and is passed over. A hidden form of the right class is passed over as
            // well.
            if (auto *form = dynamic_cast<T *>(TWinControl::FindControl(wnd)); form && IsWindowVisible(wnd)) {
                s->found = form;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Holds Ctrl down for this thread while alive, as GetKeyState sees it.
class CtrlHeld {
public:
    CtrlHeld()
    {
        // The whole table is saved, not just the Ctrl entry, and the destructor puts all of it
        // back.
        GetKeyboardState(FSaved);
        BYTE state[256];
        std::copy(std::begin(FSaved), std::end(FSaved), state);
        // The high bit of an entry marks the key as down.
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
    }
    ~CtrlHeld() { SetKeyboardState(FSaved); }

private:
    BYTE FSaved[256];
};

// Returns no value when the clipboard cannot be opened or holds no text, which keeps both cases
// apart from an empty string.
std::optional<std::string> RealClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto *p = static_cast<const char *>(GlobalLock(data))) {
            // Copies the characters while the memory is locked; the pointer must not be used after
            // the unlock.
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A result that none of the expected buttons gives. When a test gets it back, the window was still
// open at the last scripted step.
constexpr std::int32_t StillOpen = 99;

class MessagesTest : public FrameworkTest {
protected:
    // Runs the steps from the idle handler, one per turn, inside the modal loop.
    void Script(std::vector<std::function<void()>> steps)
    {
        // Replaces whatever is left of an earlier script. Steps remain behind when a window closes
        // before its script has run out.
        FSteps = std::move(steps);
        app->OnIdle = [this](TObject *, bool &done) {
            if (!FSteps.empty()) {
                // The step is taken off the list before it runs, so an idle turn that comes while
                // it is running cannot start it again.
                auto step = std::move(FSteps.front());
                FSteps.erase(FSteps.begin());
                step();
            }
            // Reports that there is more to do, so that idle turns keep coming until the script
            // has run out, even with no input arriving.
            done = false;
        };
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it is removed before the base class tears down.
        app->OnIdle = nullptr;
        FrameworkTest::TearDown();
    }

    // Shows a message and runs `act` on its window once it is up; a window
    // still open a few turns later is closed with StillOpen.
    std::int32_t Message(TMessageButtons buttons, std::function<void(TfmMessage &)> act,
                         TPromptOwner owner = nullptr, const std::string &text = "Save the changes?",
                         TMessageKind kind = TMessageKind::mtConfirmation, std::int32_t help = 0)
    {
        TfmMessage *seen = nullptr;
        // The first step finds the window and acts on it. The three empty steps give the modal
        // loop turns to handle what was posted, and the fifth closes a window that is still there.
        Script({[&] {
                    seen = OpenWindow<TfmMessage>();
                    // A failure leaves only this step. The test body goes on, and the last step
                    // still closes any message window that turns up.
                    ASSERT_NE(seen, nullptr);
                    act(*seen);
                },
                [] {}, [] {}, [] {},
                [&] {
                    if (TfmMessage *still = OpenWindow<TfmMessage>())
                        still->SetModalResult(StillOpen);
                }});
        // Blocks in the modal loop until the window closes, so the locals that the steps refer to
        // stay alive while they are in use.
        return prompts.MessageDialog(text, kind, buttons, help, owner);
    }

    // Posted, so that the key goes through the modal loop like a real one. It takes effect only
    // after the calling step has returned.
    static void Key(TWinControl &target, WORD key) { PostMessageA(target.Handle(), WM_KEYDOWN, key, 1); }
    // A click of a windowless control through its parent's window.
    static void Click(TControl &control)
    {
        // A windowless control has no handle of its own, and its position is relative to its
        // parent. The click aims at the centre: a control at left 320 and 30 wide is hit at x 335.
        HWND wnd = control.Parent()->Handle();
        LPARAM at = MAKELPARAM(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
        PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(wnd, WM_LBUTTONUP, 0, at);
    }

    TWindowPrompts prompts;
    std::vector<std::function<void()>> FSteps;
};

} // namespace

TEST_F(MessagesTest, EnterEscapeAndTheCloseButtonGiveTheirResults)
{
    struct Case {
        const char *name;
        TMessageButtons buttons;
        enum { Enter, Escape, CloseButton } action;
        std::int32_t result;
    };
    // Escape picks Cancel if there is one, else No, else a lone OK. With none of these it does
    // nothing, and the case ends with StillOpen. The "X" gives mrCancel even when no Cancel button
    // is shown.
    const Case cases[] = {
        {"Yes/No, Enter: the default Yes", mbYesNo, Case::Enter, mrYes},
        {"Yes/No, Esc: No", mbYesNo, Case::Escape, mrNo},
        {"OK, Esc: OK", mbOKOnly, Case::Escape, mrOk},
        {"Yes/No/Cancel, Esc: Cancel", mbYesNoCancel, Case::Escape, mrCancel},
        {"Yes/No, X: Cancel", mbYesNo, Case::CloseButton, mrCancel},
        {"OK, X: Cancel", mbOKOnly, Case::CloseButton, mrCancel},
        {"Abort/Retry/Ignore, Esc: nothing (the window stays)",
         {TMessageButton::mbAbort, TMessageButton::mbRetry, TMessageButton::mbIgnore},
         Case::Escape,
         StillOpen},
        {"Help alone, Esc: nothing", {TMessageButton::mbHelp}, Case::Escape, StillOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t result = Message(c.buttons, [&](TfmMessage &m) {
            switch (c.action) {
            case Case::Enter:
                // For Yes/No the first button is Yes, and Enter on it must give mrYes.
                Key(*m.Buttons().front(), VK_RETURN);
                break;
            case Case::Escape:
                Key(*m.Buttons().front(), VK_ESCAPE);
                break;
            case Case::CloseButton:
                Click(*m.tbClose);
                break;
            }
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(MessagesTest, HelpShowsTheContextAndKeepsTheWindowOpen)
{
    std::vector<std::string> shown;
    app->OnHelp = [&](std::uint16_t command, std::uintptr_t data, bool &callHelp) {
        // The prefix records which kind of request arrived, so a help command other than
        // HELP_CONTEXT with the same number would fail the comparison.
        shown.push_back((command == HELP_CONTEXT ? "context " : "command ") + std::to_string(data));
        callHelp = false;
        return true;
    };
    bool openAfterHelp = false;
    std::int32_t result = Message(
        {TMessageButton::mbOK, TMessageButton::mbHelp},
        [&](TfmMessage &m) {
            TFcButton *help = m.Buttons().back();
            // Sent rather than posted, so the click has been handled completely by the time
            // openAfterHelp is worked out.
            SendMessageA(help->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            SendMessageA(help->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            // Both halves matter: the window must still be the same visible one, and no result may
            // be waiting to close it on the next turn.
            openAfterHelp = OpenWindow<TfmMessage>() == &m && m.ModalResult() == mrNone;
            // Enter would press Help again, now that it has the focus.
            Key(*help, VK_ESCAPE);
        },
        nullptr, "Read the help?", TMessageKind::mtInformation, 1234);
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(shown, std::vector<std::string>{"context 1234"});
    // Escape falls to OK here, the only button besides Help.
    EXPECT_EQ(result, mrOk);
}

TEST_F(MessagesTest, CtrlCCopiesTheWholeMessageFromAnywhereInTheWindow)
{
    // The ampersand and the line break are there to be lost if the copy were taken from a caption
    // with accelerator marks or from a single line.
    const std::string text = "Line one & more\r\nLine two";
    struct Case {
        const char *name;
        TMessageButtons buttons;
    };
    const Case cases[] = {
        {"focus on a button", mbYesNoCancel},
        {"no buttons: focus on the window", TMessageButtons{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the clipboard for each case, so that text copied by the case before cannot pass
        // for a fresh copy.
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        // Declared outside the step because the posted key is handled after the step has returned.
        // Ctrl has to be down still at that moment.
        std::unique_ptr<CtrlHeld> ctrl;
        std::int32_t result = Message(
            c.buttons,
            [&](TfmMessage &m) {
                ctrl = std::make_unique<CtrlHeld>();
                // Aims at the second button, so the copy is seen to work away from the first one.
                // Without buttons the form itself receives the key.
                TWinControl *target = m.Buttons().empty() ? static_cast<TWinControl *>(&m) : m.Buttons()[1];
                Key(*target, 'C');
            },
            nullptr, text);
        // Lets go of Ctrl before the checks and before the next case opens its window.
        ctrl.reset();
        EXPECT_EQ(result, StillOpen) << "copying does not close the window";
        EXPECT_EQ(RealClipboardText(), text);
    }
}

TEST_F(MessagesTest, DelayRefusesToCloseWhileCountingAndClosesAfterItsTicks)
{
    std::vector<std::string> seen;
    TfmDelay *delay = nullptr;
    // Takes a snapshot such as "tick 1: open, 1/3, counting". It reads through the delay pointer,
    // so it may be called only while the window exists.
    auto state = [&](const char *when) {
        seen.push_back(std::string(when) + ": " + (OpenWindow<TfmDelay>() ? "open" : "closed") + ", " +
                       std::to_string(delay->ProgressBar->PartsComplete()) + "/" +
                       std::to_string(delay->ProgressBar->TotalParts()) +
                       (delay->Timer->Running() ? ", counting" : ""));
    };
    Script({[&] {
                delay = OpenWindow<TfmDelay>();
                ASSERT_NE(delay, nullptr);
                EXPECT_EQ(delay->laDelay->Caption(), "Corvale delayed for 3 seconds. \r\nPlease wait.");
                state("shown");
                // Three ways of asking the window to close. They are posted, so the loop deals
                // with them before the next step takes its snapshot.
                PostMessageA(delay->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); // Alt+F4 and the system menu
                PostMessageA(delay->Handle(), WM_CLOSE, 0, 0);
                PostMessageA(delay->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
            },
            [&] {
                state("closing refused");
                // Ticks are fired by hand, so the test need not sit through three seconds. No
                // snapshot follows the third tick, because that one closes the window.
                delay->Timer->Fire();
                state("tick 1");
                delay->Timer->Fire();
                state("tick 2");
                delay->Timer->Fire();
            }});
    // Returns only once the third tick has closed the window. The seconds passed in are also the
    // number of parts in the progress bar.
    prompts.ShowDelay(nullptr, 3);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"shown: open, 0/3, counting", "closing refused: open, 0/3, counting",
                                        "tick 1: open, 1/3, counting", "tick 2: open, 2/3, counting"}));
    EXPECT_EQ(OpenWindow<TfmDelay>(), nullptr);
}

TEST_F(MessagesTest, EveryOwnerGivesAWindowThatShows)
{
    TForm ownerForm(nullptr);
    ownerForm.SetBounds(200, 150, 500, 400);
    TWinControl *panel = Place<TFcPanel>(&ownerForm, Bounds(10, 10, 200, 100));
    ownerForm.Show();
    Pump();
    // Makes a handle that is not null yet no longer names a window, a different case from having
    // no owner at all.
    HWND gone = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DestroyWindow(gone);

    const TRect work = Screen.WorkAreaRect();
    // Taken while the form is in its normal state, before any case minimises it.
    const TRect ownerRect = ownerForm.BoundsRect();
    // Compares the sums of opposite edges, which are twice the centres, so nothing is rounded by
    // halving. The tolerance of 1 covers an odd difference in size: in an owner from 200 to 700, a
    // window from 299 to 600 gives 899 against 900.
    auto centredOn = [](const TRect &outer, const TRect &r) {
        return std::abs((r.Left + r.Right) - (outer.Left + outer.Right)) <= 1 &&
               std::abs((r.Top + r.Bottom) - (outer.Top + outer.Bottom)) <= 1;
    };
    struct Case {
        const char *name;
        // A function rather than a value, so the owner is worked out after the case has minimised
        // or restored the form.
        std::function<TPromptOwner()> owner;
        bool minimise;
        bool onOwner; // else centred on the screen
    };
    const Case cases[] = {
        {"a form", [&] { return PromptOwner(&ownerForm); }, false, true},
        {"a control of a form: centred on its form", [&] { return PromptOwner(panel); }, false, true},
        {"none", [] { return TPromptOwner{}; }, false, false},
        {"a window that is gone", [&] { return static_cast<TPromptOwner>(gone); }, false, false},
        {"a minimised form", [&] { return PromptOwner(&ownerForm); }, true, false},
        {"a control of a minimised form", [&] { return PromptOwner(panel); }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the state it needs, so none depends on the one before it.
        ShowWindow(ownerForm.Handle(), c.minimise ? SW_MINIMIZE : SW_RESTORE);
        Pump();
        TRect bounds;
        bool visible = false;
        std::int32_t result = Message(
            mbOKOnly,
            [&](TfmMessage &m) {
                // Measured while the window is up, because it is gone once Message returns.
                RECT r;
                GetWindowRect(m.Handle(), &r);
                bounds = Rect(r.left, r.top, r.right, r.bottom);
                visible = IsWindowVisible(m.Handle()) && !IsIconic(m.Handle());
                Key(*m.Buttons().front(), VK_RETURN);
            },
            c.owner());
        EXPECT_EQ(result, mrOk);
        EXPECT_TRUE(visible);
        // Holds for every owner, so centring on a form must not push the window off the work area.
        EXPECT_TRUE(bounds.Left >= work.Left && bounds.Top >= work.Top && bounds.Right <= work.Right &&
                    bounds.Bottom <= work.Bottom);
        EXPECT_TRUE(centredOn(c.onOwner ? ownerRect : work, bounds))
            << bounds.Left << "," << bounds.Top << " " << bounds.Width() << "x" << bounds.Height();
    }
    ShowWindow(ownerForm.Handle(), SW_RESTORE);
}

TEST_F(MessagesTest, DelayCoversItsOwnerOrStandsOnTheScreen)
{
    TForm ownerForm(nullptr);
    ownerForm.SetBounds(120, 80, 400, 300);
    ownerForm.SetColor(0x00FFEEDD);
    ownerForm.Show();
    Pump();
    // The owner's client point one pixel in from the corner, in screen coordinates. The cover
    // leaves one pixel free on each side, hence 398 by 298 over a form of 400 by 300.
    POINT origin{1, 1};
    ClientToScreen(ownerForm.Handle(), &origin);
    {
        TfmDelay delay(nullptr, ownerForm.Handle());
        delay.PlaceOverOwner();
        EXPECT_EQ(delay.BoundsRect(), Bounds(origin.x, origin.y, 398, 298));
        // The 250 by 70 panel is centred in the cover: (398 - 250) / 2 is 74 and (298 - 70) / 2 is
        // 114.
        EXPECT_EQ(delay.paMain->BoundsRect(), Bounds(74, 114, 250, 70));
        // The cover takes the owner's own colour.
        EXPECT_EQ(delay.Color(), 0x00FFEEDDu);
    }
    ShowWindow(ownerForm.Handle(), SW_MINIMIZE);
    Pump();
    {
        TfmDelay delay(nullptr, ownerForm.Handle());
        delay.PlaceOverOwner();
        // Uses the work area that belongs to the owner's window, even though that window is
        // minimised.
        const TRect work = Screen.WorkAreaOf(ownerForm.Handle());
        // With nothing to cover, the window shrinks to the size of its panel. In a work area 1920
        // wide it would start 835 from the left edge.
        EXPECT_EQ(delay.BoundsRect(),
                  Bounds(work.Left + (work.Width() - 250) / 2, work.Top + (work.Height() - 70) / 2, 250, 70));
    }
    ShowWindow(ownerForm.Handle(), SW_RESTORE);
}

TEST_F(MessagesTest, WindowFitsItsMeasuredText)
{
    struct Case {
        const char *name;
        std::string text;
        TMessageKind kind;
        TMessageButtons buttons;
    };
    const Case cases[] = {
        {"short text with OK", "Saved.", TMessageKind::mtInformation, mbOKOnly},
        {"Yes/No/Cancel", "Save?", TMessageKind::mtConfirmation, mbYesNoCancel},
        {"long line", std::string(400, 'x') + " " + std::string(400, 'y'), TMessageKind::mtWarning, mbOKOnly},
        {"lines", "First line\r\nA second, longer line of the message\r\nThird", TMessageKind::mtError,
         mbYesNo},
        {"custom", "A custom message", TMessageKind::mtCustom, mbOKOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is never shown; text, kind and buttons are set first, and the layout is read
        // after all three.
        TfmMessage m(nullptr, nullptr);
        m.SetMessageText(c.text);
        m.SetDialogKind(c.kind);
        m.CreateButtons(c.buttons);
        const TMessageLayout &layout = m.Layout();
        EXPECT_EQ(m.Width(), layout.Width());
        EXPECT_EQ(m.Height(), layout.Height());
        EXPECT_EQ(m.laMsg->Width(), layout.MessageWidth());
        EXPECT_EQ(m.laMsg->Left(), layout.MessageX());
        // The message height plus 110, but never below 136. A message 18 high would give 128 and
        // is raised to 136, while one 50 high gives 160.
        EXPECT_EQ(m.Height(), std::max(m.laMsg->Height() + 110, 136));
        EXPECT_EQ(m.laMsg->Caption(), c.text);
        // Five eighths of the screen width is the upper limit, 1200 on a screen 1920 wide. The
        // case with two runs of 400 letters is there to press against it.
        EXPECT_LE(m.Width(), Screen.Width() * 5 / 8);
        // The close button stays at the right end of the title strip.
        EXPECT_EQ(m.tbClose->Left() + m.tbClose->Width() + m.tbClose->Top(), m.paTitle->ClientWidth());
        for (std::size_t i = 0; i < m.Buttons().size(); ++i)
            EXPECT_EQ(m.Buttons()[i]->Left(), layout.ButtonLeft(static_cast<int>(i)));
    }
}
