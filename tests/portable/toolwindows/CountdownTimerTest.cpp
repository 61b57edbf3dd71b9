// The countdown timer's rules: the entry's normalised text, start, pause,
// resume and stop, and late ticks.
#include "app/dialogs/logic/CountdownTimer.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Times are counted in days, so a second is 1/86400. The tests pass every moment in themselves,
// and nothing here waits for a real clock.
constexpr TDateTime Second = 1.0 / 86400;
constexpr TDateTime T0 = 46000.5;

TEST(CountdownTimer, EntryTexts)
{
    const struct {
        THms Entry, Shown;
    } Cases[] = {
        {{0, 90, 0}, {1, 30, 0}},
        {{0, 0, 75}, {0, 1, 15}},
        {{0, 59, 75}, {0, 60, 15}}, // the seconds' carry is not carried on
        {{2, 0, 0}, {2, 0, 0}},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(NormalizeEntry(C.Entry), C.Shown) << CountdownTimeText(C.Entry);
    EXPECT_EQ(CountdownTimeText({1, 30, 0}), "1 hr, 30 min, 0 sec");
    EXPECT_EQ(SplitSeconds(5400), (THms{1, 30, 0}));
    EXPECT_EQ(SplitSeconds(-3), (THms{0, 0, 0}));
    EXPECT_EQ(EntrySeconds({0, 90, 0}), 5400);
}

TEST(CountdownTimer, PauseAndResumeContinueFromWhatWasLeft)
{
    TCountdownTimer Count;
    Count.Start(T0, 180);
    EXPECT_TRUE(Count.Running());
    EXPECT_FALSE(Count.Tick(T0 + 50 * Second));
    EXPECT_EQ(Count.Left(), 130);
    // Pause is given no time, so what is left stays as the tick at 50 s worked it out: 180 - 50 =
    // 130. The resume at 1000 s counts down from that, and ten seconds later 130 - 10 = 120 are
    // left.
    Count.Pause();
    EXPECT_TRUE(Count.Paused());
    EXPECT_FALSE(Count.Tick(T0 + 500 * Second)) << "a paused count does not move";
    EXPECT_EQ(Count.Left(), 130);
    Count.Start(T0 + 1000 * Second, 999); // resume: the length is not read
    EXPECT_EQ(Count.Total(), 180);
    EXPECT_FALSE(Count.Tick(T0 + 1010 * Second));
    EXPECT_EQ(Count.Left(), 120) << "measured from the resume";
    Count.Stop();
    EXPECT_EQ(Count.State(), TCountdownTimer::TState::Idle);
    EXPECT_EQ(Count.Completed(), 0);
}

TEST(CountdownTimer, ZeroEndsOnceEvenWhenTicksComeLate)
{
    TCountdownTimer Count;
    Count.Start(T0, 0);
    EXPECT_TRUE(Count.Tick(T0)) << "a start at 0 ends on the first tick";

    // Tick returns true only for the tick that ends the count. An ended timer can be started again
    // without Stop, and an hour's delay leaves 0, not a negative rest.
    Count.Start(T0, 60);
    EXPECT_TRUE(Count.Tick(T0 + 3600 * Second)) << "the computer slept past zero";
    EXPECT_EQ(Count.Left(), 0);
    EXPECT_FALSE(Count.Tick(T0 + 3601 * Second)) << "once";

    // 29.9996 s rounds to 30000 ms and ends the count, while 29.4 s does not: the rounding is to
    // milliseconds, not to whole seconds.
    Count.Start(T0, 30);
    EXPECT_FALSE(Count.Tick(T0 + 29.4 * Second));
    EXPECT_TRUE(Count.Tick(T0 + 29.9996 * Second)) << "rounded to the millisecond first: 30 s";
}

} // namespace
