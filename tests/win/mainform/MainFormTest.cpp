// The main window in the test process: its frame, the first idle moment by
// start-up mode, the timer's ticks, the close with its settings written, the
// welcome loop's end, and the close button that minimises.
#include "MainFormFixture.h"

#include "app/EventPage.h"
#include "controls/FcListView.h"

#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "controls/FcButton.h"
#include "controls/FcPageControl.h"
#include "controls/StatusPane.h"
#include "controls/TrayIcon.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "model/Clock.h"
#include "model/DateTime.h"
#include "model/FileUnit.h"

using namespace corvale;
using corvale::test::RecordedMainFormTest;
using corvale::test::SamplePath;

namespace {

const char *const MainKey = "Software\\Velquor\\Corvale 2";

std::string Captions(TMenuItem *Parent)
{
    std::string text;
    for (int i = 0; i < Parent->Count(); ++i)
        text += (i ? "|" : "") + Parent->Items(i)->Caption();
    return text;
}

} // namespace

TEST_F(RecordedMainFormTest, FrameMenusPagesAndStatusBar)
{
    TfmMain *fm = StartOnSample();

    EXPECT_TRUE(IsWindowVisible(fm->WindowHandle()));
    EXPECT_EQ(fm->Caption(), "Sample.cvl - Corvale 2");
    EXPECT_EQ(Captions(fm->MainMenu->Items()), "&Application|&File|&Event|&User Account|&Tools|Help");
    EXPECT_EQ(Captions(fm->miApplication), "&Preferences...|-|&Check for Updates|-|&Minimize|E&xit");
    EXPECT_EQ(Captions(fm->File1), "&New...|&Open...|-|&Save|Save &as...|Save &Copy as...|-|&Information...");
    EXPECT_EQ(Captions(fm->pmTrayIcon->Items()),
              "&Event List...|&User Account List|-|&Calendar...|&Date Calculator...|Countdown &Timer...|"
              "Random &Password Generator...|-|E&xit");
    EXPECT_EQ(fm->miAppExit->ShortCut(), ShortCut(VK_F4, scAlt));
    EXPECT_EQ(fm->miFileOpen->ImageIndex(), 7);
    EXPECT_EQ(fm->miFindPreviousEvent->ShortCut(), ShortCut(VK_F3, scShift));
    // The account menu shows only with the account page.
    EXPECT_FALSE(fm->miUserAccnts->Visible());
    ASSERT_EQ(fm->PageControl->PageCount(), 2);
    EXPECT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
    EXPECT_EQ(fm->tsUserAccnts->Caption(), "&User Accounts");
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    EXPECT_TRUE(fm->miUserAccnts->Visible());
    EXPECT_EQ(fm->ImageList()->Count(), 40);
    EXPECT_EQ(fm->ilDateIcons->Count(), 93);

    // The first idle moment switched the day icon on, filled the year-days
    // pane and started the timer and the message filter.
    EXPECT_TRUE(fm->TrayIcon->Enabled());
    EXPECT_EQ(fm->TrayIcon->RestoreOn(), ticLeftClick);
    EXPECT_EQ(fm->TrayIcon->PopupMenuOn(), ticRightClickUp) << "the menu opens as the right button comes up";
    EXPECT_EQ(fm->TrayIcon->IconIndex() % 31, DayOf(Date()) - 1);
    EXPECT_EQ(fm->spYearDays->Caption(), YearDaysText(Date()));
    EXPECT_NE(fm->TrayIcon->Hint(), "");
    EXPECT_TRUE(fm->Timer->Running());
    EXPECT_TRUE(static_cast<bool>(app->OnMessage));
    EXPECT_FALSE(static_cast<bool>(app->OnIdle));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RecordedMainFormTest, TwoTicksThenCloseWritesTheSettings)
{
    TfmMain *fm = StartOnSample();
    ASSERT_TRUE(fm->Timer->Running());
    // Two ticks of the real timer.
    int ticks = 0;
    TNotifyEvent tick = fm->Timer->OnTimer();
    fm->Timer->SetOnTimer([&](TObject *sender) {
        ++ticks;
        tick(sender);
    });
    for (DWORD start = GetTickCount(); ticks < 2 && GetTickCount() - start < 5000;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(fm->Timer->Running()) << "a tick turns the timer back on";

    fm->Close();
    EXPECT_TRUE(app->Terminated());
    app.reset();
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), Sample);
    EXPECT_TRUE(StoredIntegerExists(MainKey, "MainFormWidth"));
    EXPECT_TRUE(StoredIntegerExists(MainKey, "IdleTime"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\EventListView").c_str(), "FilterIndex"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\PasswordGen").c_str(), "DefaultPassLen"));
}

TEST_F(RecordedMainFormTest, WithoutADocumentClosingTheWelcomeEndsTheProgram)
{
    StoreDocumentName("Z:\\nowhere\\Missing.cvl");
    // The user asks for an existing file, cancels the open dialog, gets the
    // welcome window back and closes it.
    int shown = 0;
    AnswerWelcome = [&](TfmWelcome &w) {
        if (++shown == 1)
            w.buOpenFile->Click();
        else
            w.Close();
    };
    Recorder->AnswerFileDialog(std::nullopt);
    TfmMain *fm = Start();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(fm->Timer->Running()) << "no tick without a document";
    EXPECT_FALSE(static_cast<bool>(app->OnMessage));
    app.reset();
    // The settings are written all the same, with the document's name kept.
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), "Z:\\nowhere\\Missing.cvl");
}

TEST_F(RecordedMainFormTest, StartingInTheNotificationAreaNeverShowsTheWindow)
{
    AppSettings.StartupMode = 1;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    HWND wnd = fm->WindowHandle();
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_TRUE(IsIconic(wnd)) << "minimised, so that a second start restores it";
    EXPECT_TRUE(fm->MinimizedToTray());

    fm->TrayIcon->RestoreApp();
    Pump();
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_FALSE(IsIconic(wnd));
    EXPECT_FALSE(fm->MinimizedToTray());
    RECT r{};
    GetWindowRect(wnd, &r);
    EXPECT_EQ(r.right - r.left, fm->Width()) << "restored at its own size";
}

TEST_F(RecordedMainFormTest, CloseButtonMinimisesWhenAskedTo)
{
    TfmMain *fm = StartOnSample();
    AppSettings.MinimizeOnClose = true;
    // The low four bits of a system command belong to the system.
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE | 2, 0);
    Pump();
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(fm->MinimizedToTray());
    EXPECT_FALSE(IsWindowVisible(fm->WindowHandle()));

    AppSettings.MinimizeOnClose = false;
    fm->TrayIcon->RestoreApp();
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(RecordedMainFormTest, AnAlarmDueInATickShowsItsWindowAndPlaysOnce)
{
    const TDateTime morning = EncodeDate(2026, 3, 10) + 10.0 / 24;
    Recorder->StartClock(morning);
    TfmMain *fm = StartOnSample();
    auto *event = new TCustomEvent;
    event->Name = "Dentist";
    event->PredefIndex = -1;
    event->EventDate = morning + 30.0 / 1440;
    event->Alarm = true;
    event->PopupAlarmWindow = true;
    event->AlarmTime = morning + 5.0 / 1440;
    fm->Document()->Events->AddSorted(event);
    fm->MainTimer().BuildAlarmList();
    Recorder->ClearLog();

    Recorder->AdvanceTime(6 * 60 * 1000);
    fm->Timer->Fire();
    Pump();
    TfmShowAlarm *alarm = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM found) {
            if (auto *a = dynamic_cast<TfmShowAlarm *>(TWinControl::FindControl(wnd));
                a && IsWindowVisible(wnd))
                *reinterpret_cast<TfmShowAlarm **>(found) = a;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&alarm));
    ASSERT_NE(alarm, nullptr) << "no alarm window";
    EXPECT_EQ(alarm->laEventName->Caption(), event->GetDisplayName());
    EXPECT_EQ(alarm->EndSound, AppSettings.CntDnEndSound);
    EXPECT_EQ(Recorder->Log(), test::Steps{"sound.play " + AppSettings.AlarmStartSound});

    // The next tick finds nothing left to fire.
    Recorder->ClearLog();
    fm->Timer->Fire();
    EXPECT_TRUE(Recorder->Log().empty());
    // The window has no owner: it frees itself when closed.
    alarm->Close();
    Pump();
}

TEST_F(RecordedMainFormTest, HelpCommandsGoToTheProgramsHelpFile)
{
    TfmMain *fm = StartOnSample();
    Recorder->ClearLog();
    fm->miHelpGettingStarted->Click();
    fm->miHelpContents->Click();
    ASSERT_EQ(Recorder->Log().size(), 2u);
    EXPECT_EQ(Recorder->Log()[0].rfind("help.context ", 0), 0u) << Recorder->Log()[0];
    EXPECT_NE(Recorder->Log()[0].find("Corvale.chm 10"), std::string::npos) << Recorder->Log()[0];
    EXPECT_EQ(Recorder->Log()[1].rfind("help.toc ", 0), 0u) << Recorder->Log()[1];
}

TEST_F(RecordedMainFormTest, MessageFilterStopsTheIdleTimerAndRoutesTheWheel)
{
    TfmMain *fm = StartOnSample();
    bool handled = false;
    fm->IdleTimer->SetEnabled(true);
    MSG timer{fm->WindowHandle(), WM_TIMER, 0, 0, 0, {}};
    fm->AppMessage(timer, handled);
    EXPECT_TRUE(fm->IdleTimer->Enabled()) << "a timer message is not the user";
    MSG key{fm->WindowHandle(), WM_KEYDOWN, VK_SHIFT, 0, 0, {}};
    fm->AppMessage(key, handled);
    EXPECT_FALSE(fm->IdleTimer->Enabled());
    EXPECT_FALSE(handled);

    // A wheel turn over the events page, while the message goes to the
    // window with the focus, reaches the page.
    int wheels = 0;
    // The events page is covered by its list: the wheel goes to the list.
    TWinControl *target = fm->EventPage().lvEvents;
    TWndMethod original = target->WindowProc;
    target->WindowProc = [&](TMessage &m) {
        if (m.Msg == WM_MOUSEWHEEL)
            ++wheels;
        original(m);
    };
    RECT r{};
    GetWindowRect(target->Handle(), &r);
    MSG wheel{fm->WindowHandle(),
              WM_MOUSEWHEEL,
              MAKEWPARAM(0, WHEEL_DELTA),
              MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2),
              0,
              {}};
    fm->AppMessage(wheel, handled);
    target->WindowProc = original;
    EXPECT_TRUE(handled);
    EXPECT_EQ(wheels, 1);
}
