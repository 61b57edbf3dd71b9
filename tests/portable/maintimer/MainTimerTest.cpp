// The main timer with a fixed clock and a recording window: alarms, the change
// of day, next-event tracking, the tray icon and its hint, the year-days pane.
#include "app/logic/MainTimer.h"
#include "portable/events/EventTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

using Steps = std::vector<std::string>;

// Writes the timer's calls down as text, in order. SetTrayHint and ModalDialogOpen leave no entry,
// so the expected steps in the tests never mention them.
class WindowRecorder : public IMainTimerHost {
public:
    Steps Log;
    // What FillEventList answers. The test that sleeps across midnight sets it, and its log then
    // has the balloon and the return to the events page.
    bool DueForNotice = false;
    bool Modal = false;
    std::function<void()> OnShortcut;
    // Like OnShortcut, it runs after the call was logged, so the entry is there even if the hook
    // throws or calls back into the timer.
    std::function<void()> OnFill;

    void SetTimerEnabled(bool Enabled) override { Log.push_back(Enabled ? "timer on" : "timer off"); }
    void PlayAlarmSound() override { Log.push_back("sound"); }
    void ShowAlarmWindow(TCustomEvent &E) override { Log.push_back("alarm window " + E.Name); }
    void ExecuteShortcut(const std::string &Link) override
    {
        Log.push_back("open " + Link);
        if (OnShortcut)
            OnShortcut();
    }
    bool FillEventList() override
    {
        Log.push_back("fill");
        if (OnFill)
            OnFill();
        return DueForNotice;
    }
    void AutoSave() override { Log.push_back("autosave"); }
    // Returns at once: the two seconds of a change of day are recorded, not spent.
    void Wait(int Ms) override { Log.push_back("wait " + std::to_string(Ms)); }
    void ShowBalloon(const std::string &Title, const std::string &Text, int Seconds) override
    {
        Log.push_back("balloon " + Title + " / " + Text + " / " + std::to_string(Seconds));
    }
    void RestoreOnEventsPage() override { Log.push_back("restore on events"); }
    void SetTrayIcon(int Index) override { Log.push_back("icon " + std::to_string(Index)); }
    void SetTrayHint(const std::string &) override {}
    // No space after "days", since the caption brings its own leading one, as in " 344 + 21".
    void SetYearDays(const std::string &Caption) override { Log.push_back("year days" + Caption); }
    void RepaintEventList() override { Log.push_back("repaint"); }
    bool ModalDialogOpen() override { return Modal; }

    // Hands over the steps since the last call and leaves the log empty. Tests also call it
    // without using the result, to drop the steps of their preparation.
    Steps Take()
    {
        Steps S;
        S.swap(Log);
        return S;
    }
};

class MainTimerTest : public ::testing::Test {
protected:
    // 10 December 2026, 9:00.
    TNamedDay Today{At(2026, 12, 10, 9, 0)};
    WindowRecorder Window;
    TEventList Events;
    TAlarmList Alarms;
    bool Modified = false;
    // Declared after Window, Events, Alarms and Modified, which it refers to: members are built in
    // this order and destroyed in reverse, so the timer goes first.
    TMainTimer Timer{Window, Alarms};

    void SetUp() override { Timer.SetEvents(&Events, &Modified); }

    TCustomEvent &Add(std::unique_ptr<TCustomEvent> E, const std::string &Name)
    {
        E->Name = Name;
        // The reference has to be taken before release(), which leaves E null. The event's place
        // in Events comes from AddSorted, not from the order of adding.
        TCustomEvent &Ref = *E;
        Events.AddSorted(E.release());
        return Ref;
    }
    // A once-only event of today with an alarm at H:N.
    TCustomEvent &AlarmAt(int H, int N, const std::string &Name)
    {
        // The event itself comes five minutes after its alarm, so N has to stay below 55.
        auto E = Simple(At(2026, 12, 10, H, N + 5), ffYear);
        E->Recurring = false;
        E->Alarm = true;
        E->AlarmTime = At(2026, 12, 10, H, N);
        return Add(std::move(E), Name);
    }
};

TEST_F(MainTimerTest, AlarmsDueInOneTickFireInAlarmOrder)
{
    // Added before the early one, so the order of firing below can only come from the alarm times.
    TCustomEvent &Late = AlarmAt(10, 30, "late");
    TCustomEvent &Early = AlarmAt(10, 0, "early");
    AlarmAt(11, 0, "later");
    Late.PopupAlarmWindow = Early.PopupAlarmWindow = true;
    Timer.BuildAlarmList();
    ASSERT_EQ(Alarms.Count(), 3);

    // One jump passes 10:00 and 10:30 together. The alarm of 11:00 is still ahead and stays as the
    // one remaining entry.
    Today.Clock().Set(At(2026, 12, 10, 10, 45));
    Timer.CheckAlarms();
    EXPECT_EQ(Window.Take(), (Steps{"sound", "alarm window early", "sound", "alarm window late"}));
    EXPECT_EQ(Alarms.Count(), 1);
}

TEST_F(MainTimerTest, WhatAnAlarmDoes)
{
    // Cleared without AutoClear holds back the window but not the link, and the sound plays only
    // when one of the two happens. In each case the entry leaves the alarm list, even when nothing
    // was done.
    const struct {
        const char *What;
        bool Popup, RunLink, Cleared, AutoClear;
        Steps Expected;
    } Cases[] = {
        {"window", true, false, false, false, {"sound", "alarm window e"}},
        {"window and link", true, true, false, false, {"sound", "alarm window e", "open http://x"}},
        {"cleared, not clearing itself: link only", true, true, true, false, {"sound", "open http://x"}},
        {"cleared, not clearing itself, no link: nothing", true, false, true, false, {}},
        {"cleared but clearing itself: window", true, false, true, true, {"sound", "alarm window e"}},
        {"no action", false, false, false, false, {}},
    };
    for (const auto &C : Cases) {
        Events.Clear();
        TCustomEvent &E = AlarmAt(9, 30, "e");
        E.PopupAlarmWindow = C.Popup;
        E.RunAlarmShortcut = C.RunLink;
        E.AlarmShortcut = "http://x";
        E.Cleared = C.Cleared;
        E.AutoClear = C.AutoClear;
        // All cases fire at the same 9:30. Without this reset the second would find its alarm time
        // already marked as fired.
        Timer.LastAlarmFired = 0; // each case the first run of the morning
        Timer.BuildAlarmList();
        Today.Clock().Set(At(2026, 12, 10, 9, 30));
        Timer.CheckAlarms();
        EXPECT_EQ(Window.Take(), C.Expected) << C.What;
        EXPECT_EQ(Alarms.Count(), 0) << C.What;
        // Back to 9:00, because a list built at 9:30 would leave out the next case's alarm as
        // passed.
        Today.Clock().Set(At(2026, 12, 10, 9, 0));
    }
}

TEST_F(MainTimerTest, PassedAlarmsAreNotListed)
{
    AlarmAt(8, 0, "passed");
    AlarmAt(9, 0, "now");
    AlarmAt(12, 0, "ahead");
    Timer.BuildAlarmList();
    // The alarm of 9:00 equals the clock and is left out as well: only alarms later than now are
    // listed.
    ASSERT_EQ(Alarms.Count(), 1);
    EXPECT_EQ(Alarms.GetItem(0)->Name, "ahead");
}

TEST_F(MainTimerTest, NestedAlarmPassDoesNothingAndTheFiredEntryIsRemoved)
{
    TCustomEvent &A = AlarmAt(9, 10, "a");
    TCustomEvent &B = AlarmAt(9, 20, "b");
    A.RunAlarmShortcut = B.RunAlarmShortcut = true;
    A.AlarmShortcut = "bad-link";
    B.AlarmShortcut = "other";
    Timer.BuildAlarmList();
    Today.Clock().Set(At(2026, 12, 10, 9, 15));
    // The failed link's warning runs a nested loop in which a tick comes.
    int Nested = 0;
    // Only the first call starts a nested pass, so the test ends even if that pass were to open a
    // link again.
    Window.OnShortcut = [&] {
        if (Nested++ == 0)
            Timer.CheckAlarms();
    };
    Timer.CheckAlarms();
    // A single sound and a single link show that the nested pass did nothing.
    EXPECT_EQ(Window.Take(), (Steps{"sound", "open bad-link"}));
    ASSERT_EQ(Alarms.Count(), 1);
    // The entry removed is the one that fired; b, due at 9:20, must still be there.
    EXPECT_EQ(Alarms.GetItem(0), &B);
    // A flag left set would silence all later passes.
    EXPECT_FALSE(Timer.CheckingAlarms);
}

TEST_F(MainTimerTest, IconSetsFollowTheEvents)
{
    // Nothing due: the plain set.
    Add(Simple(Day(2026, 12, 20), ffYear), "future");
    Timer.ResetNextEvent();
    // The icon index is the day of the month less 1, plus 31 for each set further on: the 10th
    // gives 9, 9 + 31 = 40 and 9 + 62 = 71.
    EXPECT_EQ(Timer.IconIndex, 9);
    // An uncleared event of today: the second set.
    Add(Simple(Day(2026, 12, 10), ffYear), "today");
    Timer.ResetNextEvent();
    EXPECT_EQ(Timer.IconIndex, 9 + 31);
    // The next event past due: the third set, and the list repainted once.
    Events.Clear();
    Add(Simple(At(2026, 12, 10, 8, 0), ffYear), "this morning");
    Window.Take();
    Timer.ResetNextEvent();
    EXPECT_EQ(Timer.IconIndex, 9 + 62);
    Timer.NextEventCheck();
    EXPECT_EQ(Window.Take(), (Steps{"icon 71"}));
}

TEST_F(MainTimerTest, NextEventPassingAtItsTimeTurnsTheIcon)
{
    TCustomEvent &Meeting = Add(Simple(At(2026, 12, 10, 9, 30), ffYear), "meeting");
    Timer.ResetNextEvent();
    EXPECT_EQ(Timer.NextEvent, &Meeting);
    EXPECT_EQ(Timer.IconIndex, 9 + 31);
    Window.Take();
    // One minute past the meeting. The check notices the crossing, changes to the third set and
    // repaints; the check after it finds nothing new and leaves no steps.
    Today.Clock().Set(At(2026, 12, 10, 9, 31));
    Timer.NextEventCheck();
    EXPECT_EQ(Window.Take(), (Steps{"icon 71", "repaint"}));
    Timer.NextEventCheck();
    EXPECT_EQ(Window.Take(), Steps{});
}

TEST_F(MainTimerTest, ClearedPassedEventsAreSkipped)
{
    TCustomEvent &Done = Add(Simple(At(2026, 12, 10, 8, 0), ffYear), "done");
    Done.Cleared = true;
    TCustomEvent &Next = Add(Simple(Day(2026, 12, 12), ffYear), "next");
    Timer.ResetNextEvent();
    EXPECT_EQ(Timer.NextEvent, &Next);
    // The done event still holds index 0; it is stepped over, not removed.
    EXPECT_EQ(Timer.NextEventIndex, 1);
}

TEST_F(MainTimerTest, HintTexts)
{
    EXPECT_EQ(TrayHintText(nullptr, Now()), "No future or past due event in the list");
    auto Ahead = Simple(At(2026, 12, 13, 14, 5), ffYear);
    Ahead->Name = "Dentist";
    // Days left is the difference of the dates, 13 - 10 = 3, and goes negative for a past event.
    // The time appears only for an event that has one, so "Call", set on a bare day, has no "at".
    EXPECT_EQ(TrayHintText(Ahead.get(), Now()),
              "Next event: Dentist at 2:05pm\r\nDate: Sunday, December 13, 2026 at 2:05pm\r\nDays left: 3");
    auto Behind = Simple(Day(2026, 12, 7), ffYear);
    Behind->Name = "Call";
    EXPECT_EQ(TrayHintText(Behind.get(), Now()), "Next event: Call\r\nDate: Monday, December 7, 2026\r\nDays left: -3");
}

TEST_F(MainTimerTest, YearDaysPane)
{
    // Day of the year, then the days that remain: 344 + 21 = 365. In the leap year 2028 the two
    // add up to 366.
    EXPECT_EQ(YearDaysText(Day(2026, 12, 10)), " 344 + 21");
    EXPECT_EQ(YearDaysText(Day(2028, 1, 1)), " 1 + 365");
    EXPECT_EQ(YearDaysText(Day(2028, 12, 31)), " 366 + 0");
}

TEST_F(MainTimerTest, SleepingAcrossMidnightChangesTheDayOnce)
{
    TCustomEvent &Daily = Add(Simple(Day(2026, 12, 10), ffDay), "daily");
    Daily.Cleared = true;
    Daily.AutoClear = true;
    Daily.DaysNotice = 3;
    // Makes the 10th the current day before the clock jumps; otherwise the tick would have no
    // earlier day to differ from.
    Timer.DayRefresh(false);
    Window.Take();
    Window.DueForNotice = true;

    // Two midnights have passed, but the steps of a change of day must come once.
    Today.Clock().Set(At(2026, 12, 12, 7, 0));
    Timer.Tick();
    const Steps Log = Window.Take();
    // The timer is off for the whole of the work and on again as the last step. Icon 11 is the
    // 12th less 1, and 346 + 19 makes 365. The event list is filled before the autosave and the
    // balloon.
    const Steps Expected = {"timer off",
                            "wait 2000",
                            "fill",
                            "icon 11",
                            "year days 346 + 19",
                            "autosave",
                            "balloon A new day started / Your event list has been updated. / 10",
                            "restore on events",
                            "timer on"};
    EXPECT_EQ(Log, Expected);
    EXPECT_EQ(Daily.GetDate(), Day(2026, 12, 12));
    EXPECT_TRUE(Modified);

    // One second later on the same day only the switching off and on is left.
    Today.Clock().Set(At(2026, 12, 12, 7, 0) + EncodeTime(0, 0, 1));
    Timer.Tick();
    EXPECT_EQ(Window.Take(), (Steps{"timer off", "timer on"}));
}

TEST_F(MainTimerTest, RolloverRunsEvenWhenTheDocumentIsAlreadyModified)
{
    TCustomEvent &Daily = Add(Simple(Day(2026, 12, 8), ffDay), "daily");
    Daily.Cleared = true;
    Modified = true;
    Timer.DayRefresh(true);
    // Cleared without AutoClear moves on by one occurrence, from the 8th to the 9th, although
    // today is the 10th. The daily event of the test above, which clears itself, went straight to
    // the current day.
    EXPECT_EQ(Daily.GetDate(), Day(2026, 12, 9));
    EXPECT_TRUE(Modified);
}

TEST_F(MainTimerTest, ChangeOfDayWaitsWhileADialogIsOpen)
{
    Timer.DayRefresh(false);
    Today.Clock().Set(At(2026, 12, 11, 0, 0) + EncodeTime(0, 0, 5));
    Window.Modal = true;
    Window.Take();
    Timer.Tick();
    Window.Modal = false;
    // The clock is five seconds into the 11th, yet none of the change-of-day steps may run under
    // the dialog. The timer is still switched on again, or the later tick could never come.
    EXPECT_EQ(Window.Take(), (Steps{"timer off", "timer on"}));
    // The next tick with no dialog open catches up.
    Timer.Tick();
    // Entry 0 is "timer off"; the wait right after it is the first step of a change of day.
    EXPECT_EQ(Window.Take().at(1), "wait 2000");
}

// A daily alarm that clears itself, as the editor makes one: 00:15 and
// 12:25 every day.
TEST_F(MainTimerTest, AnAlarmFiresOnceWhenTheClockGoesBack)
{
    // FiredAt lies after the alarm, and BackTo lies before it, so the second run passes the
    // alarm's time again. In the second case the clock also returns to the day before, and
    // midnight is crossed twice.
    const struct {
        const char *What;
        int AlarmH, AlarmN;
        TDateTime FiredAt, BackTo;
        // What runs in the hour that comes again.
        std::function<void(TMainTimer &)> Again;
    } Cases[] = {
        {"the list refreshed in the hour that comes again", 12, 25, At(2026, 12, 10, 13, 0),
         At(2026, 12, 10, 12, 0), [](TMainTimer &T) { T.DayRefresh(true); }},
        {"midnight comes again", 0, 15, At(2026, 12, 11, 0, 30), At(2026, 12, 10, 23, 30),
         [](TMainTimer &) {}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.What);
        Events.Clear();
        Today.Clock().Set(At(2026, 12, 10, 9, 0));
        TCustomEvent &E = Add(Simple(At(2026, 12, 10, C.AlarmH, C.AlarmN + 5), ffDay), "daily");
        E.Alarm = E.PopupAlarmWindow = true;
        E.AlarmTime = At(2026, 12, 10, C.AlarmH, C.AlarmN);
        // Cleared together with AutoClear lets the alarm window still open and lets the event move
        // on to its next day.
        E.Cleared = E.AutoClear = true;
        Timer.DayRefresh(false);
        int Windows = 0;
        // Every minute from 9:00 until the alarm fired, back, and on until
        // the moment it fired again.
        auto RunTo = [&](TDateTime To) {
            while (Now() < To) {
                Today.Clock().Advance(EncodeTime(0, 1, 0));
                Timer.Tick();
                // Adds 1 for each matching step, and empties the log on every simulated minute.
                for (const std::string &Step : Window.Take())
                    Windows += Step == "alarm window daily";
            }
        };
        RunTo(C.FiredAt);
        // An ASSERT, because the count after going back means something only if the alarm fired
        // once before.
        ASSERT_EQ(Windows, 1);
        Today.Clock().Set(C.BackTo);
        C.Again(Timer);
        RunTo(C.FiredAt);
        EXPECT_EQ(Windows, 1) << "fired again";
    }
}

TEST_F(MainTimerTest, AnAlarmDueWhileADialogHeldTheChangeOfDayFiresAfterIt)
{
    TCustomEvent &E = Add(Simple(At(2026, 12, 10, 0, 20), ffDay), "night");
    E.Alarm = E.PopupAlarmWindow = true;
    E.AlarmTime = At(2026, 12, 10, 0, 15);
    E.Cleared = E.AutoClear = true;
    Timer.DayRefresh(false);
    // Open from five to midnight until twenty past: the change of day waits.
    Window.Modal = true;
    // Ticks once a minute from 23:55 to 0:19, passing both midnight and the alarm's time of 0:15
    // with the dialog open.
    for (Today.Clock().Set(At(2026, 12, 10, 23, 55)); Now() < At(2026, 12, 11, 0, 20);
         Today.Clock().Advance(EncodeTime(0, 1, 0)))
        Timer.Tick();
    Window.Modal = false;
    Window.Take();
    Timer.Tick();
    // The first free tick moves the alarm to the 11th at 0:15, which is already five minutes ago.
    // It must still be treated as due, not dropped as passed.
    EXPECT_EQ(E.AlarmTime, At(2026, 12, 11, 0, 15)) << "rolled over";
    Today.Clock().Advance(EncodeTime(0, 0, 1));
    Timer.Tick();
    // Holds the steps of both ticks since the dialog closed, so the count of 1 rules out a second
    // firing as well as a missing one.
    const Steps Log = Window.Take();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "alarm window night"), 1)
        << "the alarm of a quarter past midnight, late, once";
}

TEST_F(MainTimerTest, AFailingTickReenablesTheTimerAndDoesNotRepeatTheChangeOfDay)
{
    Timer.DayRefresh(false);
    Today.Clock().Set(At(2026, 12, 11, 6, 0));
    // Breaks the change of day in its middle, after the wait and before the icon.
    Window.OnFill = [] { throw std::runtime_error("list failed"); };
    Window.Take();
    EXPECT_THROW(Timer.Tick(), std::runtime_error);
    // "timer on" is logged although the exception leaves Tick; without it one failure would stop
    // the timer for good.
    EXPECT_EQ(Window.Take(), (Steps{"timer off", "wait 2000", "fill", "timer on"}));
    Window.OnFill = nullptr;
    Today.Clock().Advance(EncodeTime(0, 0, 1));
    Timer.Tick();
    // No second wait or fill: the new day counts as handled even though filling the list failed,
    // so a lasting error does not come back with every tick.
    EXPECT_EQ(Window.Take(), (Steps{"timer off", "timer on"}));
}

} // namespace
