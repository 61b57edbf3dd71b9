// The start-up decision, the welcome loop, the close query, the message
// filter and the alarm window's countdown.
#include "app/dialogs/logic/AlarmCountdown.h"
#include "app/logic/Startup.h"
#include "model/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// Without an opened document the welcome window comes up whatever the mode. With one, mode 2 shows
// the window, mode 0 does so only when something is due, and the other modes tried, 1, 3 and 255,
// go to the tray.
TEST(Startup, FirstIdleDecision)
{
    using A = TStartupAction;
    const struct {
        bool Opened;
        int Mode;
        bool Due;
        A Expected;
    } Cases[] = {
        {true, 0, false, A::MinimizeToTray}, {true, 0, true, A::ShowWindow},
        {true, 1, false, A::MinimizeToTray}, {true, 1, true, A::MinimizeToTray},
        {true, 2, false, A::ShowWindow},     {true, 2, true, A::ShowWindow},
        {true, 3, true, A::MinimizeToTray},  {true, 255, false, A::MinimizeToTray},
        {false, 0, true, A::Welcome},        {false, 2, false, A::Welcome},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(StartupAction(C.Opened, C.Mode, C.Due), C.Expected)
            << "opened " << C.Opened << " mode " << C.Mode << " due " << C.Due;
}

// Scripts the user's choices and the outcome of each step. For a cancelled open followed by close,
// the step returns false, the welcome window is shown again, and the close ends the loop with
// nothing opened after two showings.
TEST(Startup, WelcomeComesBackAfterEachFailedChoice)
{
    const struct {
        const char *What;
        std::vector<std::uint8_t> Choices;
        std::vector<bool> Answers; // of the new and open steps, in order
        bool Opened;
        int Shown;
    } Cases[] = {
        {"close at once", {WelcomeClose}, {}, false, 1},
        {"new file", {WelcomeNewFile}, {true}, true, 1},
        {"open cancelled, then close", {WelcomeOpenFile, WelcomeClose}, {false}, false, 2},
        {"open cancelled, then opened", {WelcomeOpenFile, WelcomeOpenFile}, {false, true}, true, 2},
    };
    for (const auto &C : Cases) {
        int Shown = 0;
        std::size_t Answer = 0;
        // One lambda serves as both the new and the open step, so the answers are used up in the
        // order asked. at() throws if the loop asks more often than the case foresees.
        auto Step = [&] { return C.Answers.at(Answer++); };
        const bool Opened = RunWelcomeLoop([&] { return C.Choices.at(Shown++); }, Step, Step);
        EXPECT_EQ(Opened, C.Opened) << C.What;
        EXPECT_EQ(Shown, C.Shown) << C.What;
    }
}

// The first argument tells that a dialog is open; the callback asks the save question and returns
// true when it was cancelled. Either one refuses the close.
TEST(Startup, CloseQuery)
{
    TCloseQuery Query;
    EXPECT_TRUE(Query.CanClose(false, [] { return false; }));
    EXPECT_FALSE(Query.CanClose(true, [] { return false; })) << "the Save As dialog is open";
    EXPECT_FALSE(Query.CanClose(false, [] { return true; })) << "the save question was cancelled";
    // A close request arriving behind the save question is refused.
    bool Inner = true;
    // The inner call runs while the outer question is still being asked. It is refused although
    // its own question would allow the close, and the outer call still succeeds. Inner starts as
    // true so that the refusal must have been written.
    EXPECT_TRUE(Query.CanClose(false, [&] {
        Inner = Query.CanClose(false, [] { return false; });
        return false;
    }));
    EXPECT_FALSE(Inner);
    EXPECT_FALSE(Query.Closing());
    // An exception in the question still ends the query.
    EXPECT_THROW(Query.CanClose(false, []() -> bool { throw 1; }), int);
    EXPECT_FALSE(Query.Closing());
}

TEST(Startup, OnlyInputRestartsTheIdleTime)
{
    const struct {
        unsigned Message;
        bool Input;
        const char *What;
    } Cases[] = {
        {0x100, true, "WM_KEYDOWN"},        {0x101, true, "WM_KEYUP"},        {0x102, true, "WM_CHAR"},
        {0x104, true, "WM_SYSKEYDOWN"},     {0x201, true, "WM_LBUTTONDOWN"},  {0x204, true, "WM_RBUTTONDOWN"},
        {0x20A, true, "WM_MOUSEWHEEL"},     {0xA1, true, "WM_NCLBUTTONDOWN"}, {0x312, true, "WM_HOTKEY"},
        {0x113, false, "WM_TIMER"},         {0x118, false, "WM_SYSTIMER"},    {0x0F, false, "WM_PAINT"},
        {0x14, false, "WM_ERASEBKGND"},     {0x85, false, "WM_NCPAINT"},      {0x00, false, "WM_NULL"},
        {0x20, false, "WM_SETCURSOR"},      {0x84, false, "WM_NCHITTEST"},    {0x2A3, false, "WM_MOUSELEAVE"},
        {0x2A1, false, "WM_MOUSEHOVER"},    {0x400, false, "a message of the program's own (WM_USER)"},
        {0xC123, false, "a registered message (the notification area's)"},
    };
    for (const auto &C : Cases) {
        // A new filter for each row keeps a remembered pointer position from influencing the next
        // message.
        TIdleInput Filter;
        EXPECT_EQ(Filter.IsInput(C.Message, {5, 5}), C.Input) << C.What;
    }
}

// The filter compares each move with the last position it saw, and moves inside the window and
// over its frame share that position.
TEST(Startup, AMouseMoveCountsOnlyWhenThePointerMoved)
{
    constexpr unsigned MouseMove = 0x200, NcMouseMove = 0xA0;
    TIdleInput Filter;
    EXPECT_TRUE(Filter.IsInput(MouseMove, {10, 10})) << "the first move";
    EXPECT_FALSE(Filter.IsInput(MouseMove, {10, 10})) << "reported again where it rests";
    EXPECT_FALSE(Filter.IsInput(NcMouseMove, {10, 10})) << "also over a frame";
    EXPECT_TRUE(Filter.IsInput(MouseMove, {11, 10}));
    EXPECT_TRUE(Filter.IsInput(NcMouseMove, {11, 12}));
    EXPECT_FALSE(Filter.IsInput(0x0F, {50, 50})) << "a repaint is not a move";
    // Still refused at (11, 12), which shows that the repaint at (50, 50) did not replace the
    // remembered position.
    EXPECT_FALSE(Filter.IsInput(MouseMove, {11, 12}));
}

// False leaves the message to its normal handling: when no control is under the pointer, or when
// the unscrolled control is the message's own target.
TEST(Startup, TheWheelGoesToTheControlUnderThePointer)
{
    EXPECT_FALSE(WheelHandled(false, 0, false)) << "nothing under the pointer";
    EXPECT_TRUE(WheelHandled(true, 1, true)) << "the control scrolled";
    EXPECT_TRUE(WheelHandled(true, 0, false)) << "another control's wheel is dropped";
    EXPECT_FALSE(WheelHandled(true, 0, true)) << "the target itself handles it";
}

// Zero takes the singular form, and the time left names its minutes even when there are none: 90
// is 1 * 60 + 30.
TEST(AlarmCountdown, Texts)
{
    EXPECT_EQ(CountdownMinutesText(0), "0 minute");
    EXPECT_EQ(CountdownMinutesText(1), "1 minute");
    EXPECT_EQ(CountdownMinutesText(2), "2 minutes");
    EXPECT_EQ(TimeLeftText(90), "1 min, 30 sec");
    EXPECT_EQ(TimeLeftText(0), "0 min, 0 sec");
}

// Time left is measured from the alarm, not from the opening of its window: two minutes are 120
// seconds, and a first tick 30 seconds after the alarm leaves 90.
TEST(AlarmCountdown, CountsFromTheAlarmTime)
{
    const TDateTime Alarm = EncodeDate(2026, 12, 10) + EncodeTime(9, 0, 0);
    // A TDateTime counts in days, so this is 1/86400 and can be multiplied to give an offset.
    const TDateTime Second = EncodeTime(0, 0, 1);

    TAlarmCountdown Late;
    Late.Start(2, Alarm);
    EXPECT_EQ(Late.Total(), 120);
    EXPECT_FALSE(Late.Tick(Alarm + 30 * Second));
    EXPECT_EQ(TimeLeftText(Late.Left()), "1 min, 30 sec");

    // Opened after its countdown: ends at the first tick, once.
    TAlarmCountdown Over;
    Over.Start(1, Alarm);
    // Tick returns true when the countdown ends. At 61 of 60 seconds the time left stops at 0
    // instead of going negative, and the next tick returns false, so the end is reported once.
    EXPECT_TRUE(Over.Tick(Alarm + 61 * Second));
    EXPECT_EQ(Over.Left(), 0);
    EXPECT_FALSE(Over.Tick(Alarm + 62 * Second));

    // No countdown: a full bar and no end.
    TAlarmCountdown None;
    None.Start(0, Alarm);
    EXPECT_FALSE(None.Running());
    EXPECT_EQ(None.Completed(), None.Total());
    EXPECT_FALSE(None.Tick(Alarm + Second));
}

TEST(AlarmCountdown, SecondsAreRoundedToTheMillisecondFirst)
{
    // 29.9999 s is 29999.9 ms, which rounds to 30000 and gives 30. 29.9994 s rounds to 29999 ms,
    // and the unfinished second is dropped, giving 29.
    const TDateTime Alarm = EncodeDate(2026, 12, 10);
    // 29.9999 s apart counts as 30 s, not 29.
    EXPECT_EQ(WholeSecondsBetween(Alarm + 29.9999 / 86400.0, Alarm), 30);
    // The earlier time comes first here and the result is still positive, so the order of the
    // arguments does not matter.
    EXPECT_EQ(WholeSecondsBetween(Alarm, Alarm + 29.9994 / 86400.0), 29);
}

} // namespace
