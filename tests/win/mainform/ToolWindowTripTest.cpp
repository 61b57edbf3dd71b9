// The Tools commands from the main window, and what the trip to the
// notification area does to the tool windows: the calendar and the date
// calculator close, the countdown timer stays while it counts and brings the
// program back when it ends.
#include "MainFormFixture.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/TimerForm.h"
#include "controls/FcTrayIcon.h"

using namespace corvale;
using corvale::test::RecordedMainFormTest;

namespace {

TEST_F(RecordedMainFormTest, TheTimerOutlivesTheTripWhileCountingAndBringsTheProgramBack)
{
    AppSettings.CntDnEndSound = "end.wav";
    TfmMain *fm = StartOnSample();
    fm->miToolsCalendarClick(nullptr);
    fm->miToolsDateCalcClick(nullptr);
    fm->miToolsTimerClick(nullptr);
    Pump();
    TfmTimer *timer = fmTimer.Window();
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(fmCalendar.Window(), nullptr);
    ASSERT_NE(fmDateCalc.Window(), nullptr);
    EXPECT_EQ(timer->EndSound, "end.wav");
    fm->SetCountdownEndSound("later.wav");
    EXPECT_EQ(timer->EndSound, "later.wav") << "the preferences reach the open timer";
    timer->seSeconds->SetIntValue(5);
    timer->buStartClick(nullptr);

    fm->TrayIcon->MinimizeApp();
    Pump();
    app->HandleMessage(); // where released windows are freed
    EXPECT_TRUE(fm->MinimizedToTray());
    EXPECT_EQ(fmCalendar.Window(), nullptr);
    EXPECT_EQ(fmDateCalc.Window(), nullptr);
    ASSERT_EQ(fmTimer.Window(), timer) << "kept while counting";
    EXPECT_EQ(timer->Tag(), 1);

    Recorder->ClearLog();
    Recorder->AdvanceTime(6000);
    timer->TimerTimer(nullptr);
    Pump();
    EXPECT_FALSE(fm->MinimizedToTray()) << "the end of the count brought the program back";
    EXPECT_TRUE(IsWindowVisible(fm->WindowHandle()));
    EXPECT_EQ(timer->Tag(), 0);
    const auto &log = Recorder->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound.play later.wav"), 1);

    // Idle now: the next trip closes it.
    fm->TrayIcon->MinimizeApp();
    Pump();
    app->HandleMessage();
    EXPECT_EQ(fmTimer.Window(), nullptr);
    fm->TrayIcon->RestoreApp();
    Pump();
}

TEST_F(RecordedMainFormTest, APausedTimerStaysAndAToolOpenedAgainRestoresFirst)
{
    TfmMain *fm = StartOnSample();
    fm->miToolsTimerClick(nullptr);
    TfmTimer *timer = fmTimer.Window();
    ASSERT_NE(timer, nullptr);
    timer->seMinutes->SetIntValue(3);
    timer->buStartClick(nullptr);
    timer->buPauseClick(nullptr);
    fm->TrayIcon->MinimizeApp();
    Pump();
    ASSERT_EQ(fmTimer.Window(), timer) << "kept while paused";
    EXPECT_EQ(timer->Tag(), 1);

    fm->miToolsTimerClick(nullptr); // already open: the program comes back first
    Pump();
    EXPECT_FALSE(fm->MinimizedToTray());
    EXPECT_EQ(timer->Tag(), 0);
    EXPECT_EQ(fmTimer.Window(), timer);

    fm->TrayIcon->MinimizeApp();
    Pump();
    fm->miToolsCalendarClick(nullptr); // not open: made without bringing the program back
    Pump();
    EXPECT_TRUE(fm->MinimizedToTray());
    EXPECT_NE(fmCalendar.Window(), nullptr);
    fm->TrayIcon->RestoreApp();
    fmCalendar.CloseWindow();
    timer->Close();
    Pump();
    app->HandleMessage();
    EXPECT_EQ(fmTimer.Window(), nullptr);
}

} // namespace
