// The alarm window: its texts and bar from the event, the countdown measured
// from the alarm time with its end sound played once, closing (button, "X",
// Esc) that frees it and silences it, and its place: on top, centred on the
// screen, owned by no window.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "app/dialogs/ShowAlarmForm.h"
#include "framework/Screen.h"
#include "model/Clock.h"

#include <functional>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;
using corvale::test::Steps;

namespace {

const TDateTime AlarmAt = EncodeDate(2026, 12, 10) + EncodeTime(9, 0, 0);
const TDateTime OneSecond = EncodeTime(0, 0, 1);
const std::string EndWave = "C:\\Corvale\\TimerEnd.wav";

TCustomEvent Meeting(int CountdownMinutes)
{
    TCustomEvent e;
    e.PredefIndex = -1;
    e.Name = "Team meeting";
    e.EventDate = AlarmAt + EncodeTime(0, 30, 0);
    e.Alarm = true;
    e.PopupAlarmWindow = true;
    e.AlarmTime = AlarmAt;
    e.AlarmMinutes = static_cast<std::uint16_t>(CountdownMinutes);
    return e;
}

class ShowAlarmTest : public FrameworkTest {
protected:
    // An alarm window opened as the alarm pass opens it, at `OpenedAt`.
    TfmShowAlarm *Open(int CountdownMinutes, TDateTime OpenedAt)
    {
        clock.Set(OpenedAt);
        auto *form = new TfmShowAlarm(nullptr);
        form->SetAlarm(Meeting(CountdownMinutes));
        form->EndSound = EndWave;
        form->Show();
        Pump();
        return form;
    }
    void Tick(TfmShowAlarm &form, TDateTime At)
    {
        clock.Set(At);
        form.Timer->Fire();
    }
    static bool Freed(HWND wnd) { return !IsWindow(wnd) && !TWinControl::FindControl(wnd); }
    // One turn of the main loop, which frees the windows released before it.
    void LoopTurn()
    {
        Pump();
        PostMessageA(nullptr, WM_NULL, 0, 0);
        app->HandleMessage();
    }
    void CloseAndFree(TfmShowAlarm *form)
    {
        const HWND wnd = form->Handle();
        form->Close();
        LoopTurn();
        EXPECT_TRUE(Freed(wnd));
    }

    PlatformRecorder platform;
    TFixedClock clock;
    TScopedClock scoped{clock};
};

} // namespace

TEST_F(ShowAlarmTest, FillsItsLabelsFromTheEvent)
{
    // As the alarm pass leaves it, before it shows: the real timer's first
    // tick (100 ms later, maybe inside a slow first paint) would already
    // write the time left its own way.
    clock.Set(AlarmAt);
    auto *form = new TfmShowAlarm(nullptr);
    form->SetAlarm(Meeting(2));
    EXPECT_EQ(form->laTitle->Caption(), "Corvale Alarm");
    EXPECT_EQ(form->laEventName->Caption(), "Team meeting at 9:30am");
    EXPECT_EQ(form->laTime->Caption(), "9:00am");
    EXPECT_EQ(form->laDuration->Caption(), "2 minutes");
    EXPECT_EQ(form->laTimeLeft->Caption(), "2 minutes");
    EXPECT_EQ(form->ProgressBar->TotalParts(), 120u);
    EXPECT_EQ(form->ProgressBar->PartsComplete(), 0u);
    EXPECT_TRUE(form->Timer->Enabled());
    EXPECT_EQ(form->Timer->Interval(), 100u);
    EXPECT_EQ(form->buCancel->HelpContext(), 906);
    form->Show();
    Pump();
    CloseAndFree(form);
}

TEST_F(ShowAlarmTest, WithoutACountdownTheBarIsFullAndNothingPlays)
{
    TfmShowAlarm *form = Open(0, AlarmAt);
    EXPECT_EQ(form->laDuration->Caption(), "0 minute");
    EXPECT_EQ(form->laTimeLeft->Caption(), "0 minute");
    EXPECT_EQ(form->ProgressBar->TotalParts(), 1u);
    EXPECT_EQ(form->ProgressBar->PartsComplete(), 1u);
    EXPECT_FALSE(form->Timer->Enabled());
    form->Timer->Fire();
    EXPECT_EQ(form->laTimeLeft->Caption(), "0 minute") << "a stray tick changes nothing";
    EXPECT_EQ(platform.Log(), Steps{});
    CloseAndFree(form);
}

TEST_F(ShowAlarmTest, CountsDownFromTheAlarmTimeAndPlaysTheEndSoundOnce)
{
    // Opened 30 seconds late (the computer was asleep): the first tick already
    // shows the half minute gone.
    TfmShowAlarm *form = Open(2, AlarmAt + 30 * OneSecond);
    EXPECT_EQ(form->laTimeLeft->Caption(), "2 minutes");
    Tick(*form, AlarmAt + 30 * OneSecond);
    EXPECT_EQ(form->laTimeLeft->Caption(), "1 min, 30 sec");
    EXPECT_EQ(form->ProgressBar->PartsComplete(), 30u);
    // 89.9996 seconds after the alarm is 90 once rounded to the millisecond.
    Tick(*form, AlarmAt + 89.9996 * OneSecond);
    EXPECT_EQ(form->laTimeLeft->Caption(), "0 min, 30 sec");
    EXPECT_EQ(platform.Log(), Steps{});

    Tick(*form, AlarmAt + 120 * OneSecond);
    EXPECT_EQ(form->laTimeLeft->Caption(), "0 min, 0 sec");
    EXPECT_EQ(form->ProgressBar->PartsComplete(), 120u);
    EXPECT_FALSE(form->Timer->Enabled());
    Tick(*form, AlarmAt + 121 * OneSecond);
    EXPECT_EQ(platform.Log(), Steps{"sound.play " + EndWave});
    CloseAndFree(form);
}

TEST_F(ShowAlarmTest, OpenedAfterItsCountdownEndsOnTheFirstTick)
{
    TfmShowAlarm *form = Open(1, AlarmAt + 5 * 60 * OneSecond);
    Tick(*form, AlarmAt + 5 * 60 * OneSecond);
    EXPECT_EQ(form->laTimeLeft->Caption(), "0 min, 0 sec");
    EXPECT_EQ(form->ProgressBar->PartsComplete(), form->ProgressBar->TotalParts());
    EXPECT_EQ(platform.Log(), Steps{"sound.play " + EndWave});
    CloseAndFree(form);
}

TEST_F(ShowAlarmTest, TheRealTimerEndsTheCount)
{
    // A countdown already over when the window opens: the window's own
    // 100 ms timer, left to run, ends it without a test's tick.
    TfmShowAlarm *form = Open(1, AlarmAt + 61 * OneSecond);
    for (int i = 0; i < 100 && form->Timer->Enabled(); ++i) {
        Sleep(20);
        Pump();
    }
    EXPECT_FALSE(form->Timer->Enabled());
    EXPECT_EQ(platform.Log(), Steps{"sound.play " + EndWave});
    CloseAndFree(form);
}

TEST_F(ShowAlarmTest, EveryWayOfClosingFreesItAndStopsTheCount)
{
    const std::vector<std::pair<const char *, std::function<void(TfmShowAlarm &)>>> ways = {
        {"Close button", [](TfmShowAlarm &f) { f.buCancel->Click(); }},
        {"X", [](TfmShowAlarm &f) { f.tbClose->Click(); }},
        {"Esc", [](TfmShowAlarm &f) { PostMessageA(f.buCancel->Handle(), WM_KEYDOWN, VK_ESCAPE, 1); }},
    };
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        TfmShowAlarm *form = Open(2, AlarmAt);
        Tick(*form, AlarmAt + 10 * OneSecond);
        const HWND wnd = form->Handle();
        close(*form);
        LoopTurn();
        EXPECT_TRUE(Freed(wnd));
        // The time runs out after the close: no timer is left to play.
        clock.Set(AlarmAt + 200 * OneSecond);
        for (TTimer *t : TTimer::RunningTimers())
            t->Fire();
        EXPECT_EQ(platform.Log(), Steps{}) << "closed while counting: no end sound";
    }
}

TEST_F(ShowAlarmTest, TwoAlarmsCountOnTheirOwn)
{
    TfmShowAlarm *first = Open(1, AlarmAt);
    TfmShowAlarm *second = Open(3, AlarmAt);
    second->EndSound = "C:\\Corvale\\Other.wav";
    Tick(*first, AlarmAt + 60 * OneSecond);
    Tick(*second, AlarmAt + 60 * OneSecond);
    EXPECT_EQ(first->laTimeLeft->Caption(), "0 min, 0 sec");
    EXPECT_EQ(second->laTimeLeft->Caption(), "2 min, 0 sec");
    CloseAndFree(first);
    Tick(*second, AlarmAt + 180 * OneSecond);
    EXPECT_EQ(platform.Log(), (Steps{"sound.play " + EndWave, "sound.play C:\\Corvale\\Other.wav"}));
    CloseAndFree(second);
}

TEST_F(ShowAlarmTest, StandsOnTopCentredOnTheScreenWithNoOwner)
{
    // A shown main window does not draw the alarm to itself: the alarm
    // belongs to no window, so it is never hidden with one.
    TForm main(nullptr);
    main.SetBounds(0, 0, 300, 200);
    app->SetMainForm(&main);
    main.Show();
    Pump();
    TfmShowAlarm *form = Open(0, AlarmAt);
    const HWND wnd = form->Handle();
    EXPECT_EQ(GetWindow(wnd, GW_OWNER), nullptr);
    EXPECT_TRUE(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongA(wnd, GWL_STYLE) & WS_CAPTION) << "borderless";
    RECT client{}, frame{};
    GetClientRect(wnd, &client);
    GetWindowRect(wnd, &frame);
    EXPECT_EQ(client.right, 243);
    EXPECT_EQ(client.bottom, 233);
    const TRect work = Screen.WorkAreaOf(wnd);
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.Left + work.Right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.Top + work.Bottom) / 2, 1);
    CloseAndFree(form);
    main.Hide();
    app->SetMainForm(nullptr);
}
