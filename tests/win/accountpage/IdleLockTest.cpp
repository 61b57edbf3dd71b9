// The idle lock of the real main window, with everything that ticks on its
// own running: the one-second main timer, the clock pane (whose new minute
// repaints the status bar), the notification area's icon. Without input the
// list locks after the set time and its key is wiped; with input meanwhile,
// keys or the pointer moving over it, it stays open.
#include "win/mainform/MainFormFixture.h"

#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcButton.h"
#include "controls/FcStatusPane.h"
#include "controls/FcTrayIcon.h"
#include "framework/Timer.h"
#include "model/AccountCipher.h"
#include "model/FileUnit.h"

#include <map>

using namespace corvale;
using corvale::test::MainFormTest;

namespace {

constexpr const char *Master = "idle master";
constexpr unsigned IdleTime = 1500;

class IdleLockTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp(); // the system's notification area and clock
        Path = WriteMasterPasswordDocument("corvale-idle-lock-test.cvl", Master, [](TCVStream &doc) {
            TUserAccntRec rec;
            rec.Desc = "mail";
            doc.UserAccnts->Add(std::make_unique<TCustomUserAccnt>(46000.0)).Encrypt(*doc.Cipher, rec);
        });
        AppSettings.StartupMode = 2;
        AppSettings.LockOnIdle = true;
        AppSettings.AutoSave = false;
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        DeleteFileA(Path.c_str());
    }

    TfmMain *StartUnlocked()
    {
        TfmMain *fm = Start();
        // The clock pane repaints when its text changes: once a minute in
        // the program, every second here, as the idle time is seconds too.
        fm->FcClockStatus1->SetFormat("h:nn:ss");
        fm->PageControl->SetActivePage(fm->tsUserAccnts);
        fm->edPassword->SetText(Master);
        fm->buUnlockPasswords->Click();
        Pump();
        fm->IdleTimer->SetInterval(IdleTime);
        return fm;
    }

    // Runs the program's own message loop for Ms milliseconds, calling
    // Meanwhile every 100 ms; notes every message the loop takes.
    void RunFor(DWORD Ms, const std::function<void()> &Meanwhile = {})
    {
        const TMessageEvent filter = app->OnMessage;
        app->OnMessage = [&](MSG &Msg, bool &Handled) {
            ++Seen[Msg.message];
            if (filter)
                filter(Msg, Handled);
        };
        // A thread timer wakes the loop: a timer message is no input.
        const UINT_PTR wake = SetTimer(nullptr, 0, 100, nullptr);
        for (DWORD start = GetTickCount(), last = start; GetTickCount() - start < Ms;) {
            app->HandleMessage();
            if (Meanwhile && GetTickCount() - last >= 100) {
                last = GetTickCount();
                Meanwhile();
            }
        }
        KillTimer(nullptr, wake);
        app->OnMessage = filter;
    }

    std::string SeenText() const
    {
        std::string text;
        for (const auto &[message, count] : Seen)
            text += std::to_string(message) + "x" + std::to_string(count) + " ";
        return text;
    }

    std::string Path;
    std::map<UINT, int> Seen;
};

TEST_F(IdleLockTest, LocksAfterTheIdleTimeWhateverTicksMeanwhile)
{
    TfmMain *fm = StartUnlocked();
    ASSERT_TRUE(fm->AccountListShown());
    ASSERT_TRUE(fm->Document()->Cipher->Initialized());
    ASSERT_TRUE(fm->Timer->Enabled()) << "the main timer ticks";
    ASSERT_TRUE(fm->TrayIcon->Enabled()) << "the icon is in the notification area";

    RunFor(IdleTime + 1500);
    EXPECT_FALSE(fm->AccountListShown()) << "messages taken meanwhile: " << SeenText();
    EXPECT_FALSE(fm->Document()->Cipher->Initialized()) << "the key is wiped";
}

TEST_F(IdleLockTest, InputMeanwhileKeepsTheListOpen)
{
    TfmMain *fm = StartUnlocked();
    ASSERT_TRUE(fm->AccountListShown());
    // A key pressed and let go in the list every few tenths of a second.
    int ticks = 0;
    RunFor(IdleTime + 1500, [&] {
        if (++ticks % 4 != 0)
            return;
        PostMessageA(fm->lvUserAccnts->Handle(), WM_KEYDOWN, VK_SHIFT, 1);
        PostMessageA(fm->lvUserAccnts->Handle(), WM_KEYUP, VK_SHIFT, 0xC0000001);
    });
    EXPECT_TRUE(fm->AccountListShown());
    EXPECT_TRUE(fm->Document()->Cipher->Initialized());

    // The pointer moves over the list, as the user's hand moves it.
    RECT list;
    GetWindowRect(fm->lvUserAccnts->Handle(), &list);
    SetCursorPos((list.left + list.right) / 2, (list.top + list.bottom) / 2);
    Seen.clear();
    RunFor(IdleTime + 1500, [&] {
        if (++ticks % 4 != 0)
            return;
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = ticks % 8 == 0 ? 3 : -3;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
    });
    EXPECT_GT(Seen[WM_MOUSEMOVE], 0) << "the moves reached the list";
    EXPECT_TRUE(fm->AccountListShown());

    // Then nothing: it locks.
    RunFor(IdleTime + 1500);
    EXPECT_FALSE(fm->AccountListShown()) << "messages taken meanwhile: " << SeenText();
}

} // namespace
