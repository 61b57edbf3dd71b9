#pragma once
// The alarm window's countdown: its texts, and the count measured from the
// alarm time (not from when the window opened), ending once with its sound.
#include "model/DateTime.h"

#include <string>

namespace corvale {

// "0 minute", "1 minute", "5 minutes".
std::string CountdownMinutesText(int Minutes);
// "1 min, 30 sec".
std::string TimeLeftText(int Seconds);
// Whole seconds between two moments, the difference first rounded to the
// millisecond, so that a moment stored as 29.9999 seconds counts as 30.
int WholeSecondsBetween(TDateTime A, TDateTime B);

class TAlarmCountdown {
public:
    // Total is Minutes * 60 seconds; with no countdown the bar shows 1 of 1.
    void Start(int Minutes, TDateTime AlarmTime);
    // One tick at Moment; true on the tick that ends the count (the end sound
    // is played then, once).
    bool Tick(TDateTime Moment);

    int Total() const { return FTotal; }
    int Completed() const { return FCompleted; }
    int Left() const { return FTotal - FCompleted; }
    bool Running() const { return FRunning; }

private:
    int FTotal = 0;
    int FCompleted = 0;
    bool FRunning = false;
    TDateTime FAlarmTime = 0;
};

} // namespace corvale
