#pragma once
// The countdown timer's rules: the entry shown normalised, the running,
// paused and idle states, and the count measured from the last start or
// resume, so that late ticks (a sleeping computer, a busy program) still end
// the count at zero, once.
#include "model/DateTime.h"

#include <string>

namespace corvale {

struct THms {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    friend bool operator==(const THms &, const THms &) = default;
};

// "1 hr, 30 min, 0 sec".
std::string CountdownTimeText(const THms &Time);
// The entry normalised once: seconds carry into minutes and minutes into
// hours, but a carry of seconds into minutes is not carried on again.
THms NormalizeEntry(const THms &Entry);
THms SplitSeconds(int Seconds);
int EntrySeconds(const THms &Entry);

class TCountdownTimer {
public:
    enum class TState { Idle, Running, Paused };

    // Start, or resume when paused (then Length is not read): the count runs
    // from Now. A start measures Length seconds.
    void Start(TDateTime Now, int Length);
    void Pause();
    void Stop();
    // One tick at Now while running; true on the tick that reaches zero,
    // which also ends the count.
    bool Tick(TDateTime Now);

    TState State() const { return FState; }
    bool Running() const { return FState == TState::Running; }
    bool Paused() const { return FState == TState::Paused; }
    int Total() const { return FTotal; }
    int Completed() const { return FCompleted; }
    int Left() const { return FTotal - FCompleted; }
    void ResetCompleted() { FCompleted = 0; }

private:
    TState FState = TState::Idle;
    int FTotal = 0;
    int FCompleted = 0;
    int FRemainingAtStart = 0;
    TDateTime FStartTime = 0;
};

} // namespace corvale
