/*
 * A typed entry becomes seconds, and those seconds feed a small state machine driven by Tick.
 * Elapsed time is measured from the last start or resume, against what remained at that moment.
 * Total stays the same across a pause, so progress keeps its scale.
 */
#include "app/dialogs/logic/CountdownTimer.h"

#include "app/dialogs/logic/AlarmCountdown.h"

#include <algorithm>
#include <cstdlib>

namespace corvale {

std::string CountdownTimeText(const THms &Time)
{
    return std::to_string(Time.Hours) + " hr, " + std::to_string(Time.Minutes) + " min, " +
           std::to_string(Time.Seconds) + " sec";
}

THms NormalizeEntry(const THms &Entry)
{
    // 59 min, 90 sec gives 0 hr, 60 min, 30 sec: the hours come from the typed minutes alone.
    return {Entry.Hours + Entry.Minutes / 60, Entry.Minutes % 60 + Entry.Seconds / 60, Entry.Seconds % 60};
}

THms SplitSeconds(int Seconds)
{
    Seconds = std::max(Seconds, 0);
    return {Seconds / 3600, Seconds % 3600 / 60, Seconds % 60};
}

int EntrySeconds(const THms &Entry) { return Entry.Hours * 3600 + Entry.Minutes * 60 + Entry.Seconds; }

void TCountdownTimer::Start(TDateTime Now, int Length)
{
    FStartTime = Now;
    if (FState != TState::Paused) {
        FTotal = std::max(Length, 0);
        FCompleted = 0;
    }
    // With a total of 100 and 40 completed, a resume has 60 to run; 10 seconds later Left is 50
    // and Completed is 50.
    FRemainingAtStart = FTotal - FCompleted;
    FState = TState::Running;
}

void TCountdownTimer::Pause()
{
    // FCompleted keeps the value of the last tick, and a resume continues from there.
    if (FState == TState::Running)
        FState = TState::Paused;
}

void TCountdownTimer::Stop()
{
    FState = TState::Idle;
    FCompleted = 0;
}

bool TCountdownTimer::Tick(TDateTime Now)
{
    if (FState != TState::Running)
        return false;
    const int Elapsed = WholeSecondsBetween(Now, FStartTime); // absolute
    const int Left = std::max(FRemainingAtStart - Elapsed, 0);
    FCompleted = FTotal - Left;
    if (Left > 0)
        return false;
    FState = TState::Idle;
    return true;
}

} // namespace corvale
