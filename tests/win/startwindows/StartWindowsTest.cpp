// The windows of the program's start: the welcome window (each way out gives
// its choice, every showing starts undecided, the welcome loop brings it back
// after a choice that opened nothing, its title drags it) and the
// running-instance notice (closes itself after four seconds, or on OK, Enter
// or Esc; cannot be dragged). Both stand on their own, centred on the screen.
#include "support/win32/ControlFixture.h"

#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "app/logic/Startup.h"
#include "framework/Screen.h"

#include <chrono>
#include <functional>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::SysCommandTrap;

namespace {

class StartWindowsTest : public FrameworkTest {
protected:
    // Runs `act` from the idle handler once a modal loop is up; a window still
    // open a few turns later is closed, and the test fails.
    void WhenShown(std::function<void()> act)
    {
        FTurns = 0;
        app->OnIdle = [this, act = std::move(act)](TObject *, bool &done) {
            done = false;
            if (++FTurns == 1) {
                act();
            } else if (FTurns == 60) {
                ADD_FAILURE() << "the window did not close";
                if (TCustomForm *form = app->ModalForm())
                    form->SetModalResult(mrAbort);
            }
        };
    }
    void TearDown() override
    {
        app->OnIdle = nullptr;
        FrameworkTest::TearDown();
    }

    static void Key(TWinControl &target, WORD key) { PostMessageA(target.Handle(), WM_KEYDOWN, key, 1); }
    // A click through the control's own window.
    static void Click(TWinControl &control)
    {
        PostMessageA(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(control.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // A click of a windowless control through its parent's window.
    static void ClickOn(TControl &control)
    {
        HWND wnd = control.Parent()->Handle();
        LPARAM at = MAKELPARAM(control.Left() + control.Width() / 2, control.Top() + control.Height() / 2);
        PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(wnd, WM_LBUTTONUP, 0, at);
    }

    static void ExpectStandsCentredAlone(TCustomForm &form, int width, int height)
    {
        const HWND wnd = form.Handle();
        EXPECT_EQ(GetWindow(wnd, GW_OWNER), nullptr);
        EXPECT_FALSE(GetWindowLongA(wnd, GWL_STYLE) & WS_CAPTION) << "borderless";
        RECT client{}, frame{};
        GetClientRect(wnd, &client);
        GetWindowRect(wnd, &frame);
        EXPECT_EQ(client.right, width);
        EXPECT_EQ(client.bottom, height);
        const TRect work = Screen.WorkAreaOf(wnd);
        EXPECT_NEAR((frame.left + frame.right) / 2, (work.Left + work.Right) / 2, 1);
        EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.Top + work.Bottom) / 2, 1);
    }

    int FTurns = 0;
};

} // namespace

TEST_F(StartWindowsTest, EveryWayOutOfTheWelcomeWindowGivesItsChoice)
{
    struct Case {
        const char *name;
        std::function<void(TfmWelcome &)> act;
        std::uint8_t choice;
    };
    const Case cases[] = {
        {"Start a new file...", [](TfmWelcome &w) { Click(*w.buStartFile); }, WelcomeNewFile},
        {"Open an existing file...", [](TfmWelcome &w) { Click(*w.buOpenFile); }, WelcomeOpenFile},
        {"Close Corvale", [](TfmWelcome &w) { Click(*w.buCloseCorvale); }, WelcomeClose},
        {"X", [](TfmWelcome &w) { ClickOn(*w.tbClose); }, WelcomeClose},
        {"Esc", [](TfmWelcome &w) { Key(*w.buStartFile, VK_ESCAPE); }, WelcomeClose},
    };
    // One window for all, as the welcome loop shows it again and again: a
    // choice made before does not stick to the next showing.
    TfmWelcome welcome(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WhenShown([&] { c.act(welcome); });
        EXPECT_EQ(welcome.Ask(), c.choice);
    }
}

TEST_F(StartWindowsTest, TheWelcomeLoopShowsTheWindowAgainAfterAChoiceThatOpenedNothing)
{
    // A first start without the sample document: "Open an existing file..."
    // with the open dialog cancelled brings the window back; "Close Corvale"
    // ends the loop without a document.
    TfmWelcome welcome(nullptr);
    std::vector<std::string> log;
    int shown = 0;
    const bool opened = RunWelcomeLoop(
        [&] {
            WhenShown([&] { Click(++shown == 1 ? *welcome.buOpenFile : *welcome.buCloseCorvale); });
            return welcome.Ask();
        },
        [&] {
            log.push_back("new");
            return true;
        },
        [&] {
            log.push_back("open dialog cancelled");
            return false;
        });
    EXPECT_FALSE(opened);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(log, std::vector<std::string>{"open dialog cancelled"});
}

TEST_F(StartWindowsTest, TheWelcomeWindowStandsAloneAndItsTitleDragsIt)
{
    TfmWelcome welcome(nullptr);
    EXPECT_EQ(welcome.Caption(), "Welcome to Corvale");
    EXPECT_EQ(welcome.laTitle->Caption(), "Welcome to Corvale");
    EXPECT_EQ(welcome.buCloseCorvale->ModalResult(), mrCancel);
    EXPECT_TRUE(welcome.buCloseCorvale->Cancel());
    for (TFcButton *b : {welcome.buStartFile, welcome.buOpenFile, welcome.buCloseCorvale}) {
        EXPECT_EQ(b->Width(), 159);
        EXPECT_EQ(b->Height(), 26);
    }
    welcome.Show();
    Pump();
    ExpectStandsCentredAlone(welcome, 204, 217);
    {
        SysCommandTrap trap(welcome);
        SendMessageA(welcome.paTitle->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ASSERT_EQ(trap.Commands.size(), 1u);
        EXPECT_EQ(trap.Commands[0], 0xF012u) << "move by dragging";
    }
    welcome.Hide();
}

TEST_F(StartWindowsTest, TheRunningNoticeClosesOnOkEnterAndEsc)
{
    const std::pair<const char *, std::function<void(TfmCorvaleRunning &)>> ways[] = {
        {"OK", [](TfmCorvaleRunning &n) { Click(*n.buOK); }},
        {"Enter", [](TfmCorvaleRunning &n) { Key(*n.buOK, VK_RETURN); }},
        {"Esc", [](TfmCorvaleRunning &n) { Key(*n.buOK, VK_ESCAPE); }},
    };
    for (const auto &[name, act] : ways) {
        SCOPED_TRACE(name);
        TfmCorvaleRunning notice(nullptr);
        WhenShown([&] { act(notice); });
        EXPECT_EQ(notice.ShowModal(), mrCancel);
        EXPECT_LT(FTurns, 60);
    }
}

TEST_F(StartWindowsTest, TheRunningNoticeClosesItselfAfterFourSeconds)
{
    bool checked = false;
    app->OnIdle = [&](TObject *, bool &done) {
        done = false;
        auto *notice = dynamic_cast<TfmCorvaleRunning *>(app->ModalForm());
        if (checked || !notice)
            return;
        checked = true;
        EXPECT_EQ(notice->Label1->Caption(), "Corvale is already running.");
        EXPECT_EQ(notice->Caption(), "Corvale Running");
        EXPECT_EQ(notice->Chrome.paTitle, nullptr) << "no title strip";
        EXPECT_EQ(notice->Timer->Interval(), 4000u);
        ExpectStandsCentredAlone(*notice, 211, 117);
        SysCommandTrap trap(*notice);
        SendMessageA(notice->paMain->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(notice->paMain->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(trap.Commands.empty()) << "the notice cannot be dragged";
    };
    // Nothing is clicked: the notice ends on its own timer.
    const auto start = std::chrono::steady_clock::now();
    ShowCorvaleRunning();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(checked);
    EXPECT_GE(seconds, 3.5);
    EXPECT_LT(seconds, 30.0) << "closed by its timer, not by the test";
}
