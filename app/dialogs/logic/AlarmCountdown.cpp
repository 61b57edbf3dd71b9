/*
 * Start fixes the length and the alarm time; while the count runs, Tick works out the seconds left
 * from the clock instead of counting ticks, so late ticks cause no drift.
 */
#include "app/dialogs/logic/AlarmCountdown.h"

#include <algorithm>
#include <cmath>

namespace corvale {

std::string CountdownMinutesText(int Minutes)
{
    return std::to_string(Minutes) + (Minutes > 1 ? " minutes" : " minute");
}

std::string TimeLeftText(int Seconds)
{
    return std::to_string(Seconds / 60) + " min, " + std::to_string(Seconds % 60) + " sec";
}

int WholeSecondsBetween(TDateTime A, TDateTime B)
{
    const double Ms = std::round(std::fabs(A - B) * kMSecsPerDay);
    // The cap keeps the value inside int's range before the cast, which drops the fraction: 1999
    // ms gives 1.
    return static_cast<int>(std::min(Ms / 1000.0, 2147483647.0));
}

void TAlarmCountdown::Start(int Minutes, TDateTime AlarmTime)
{
    FAlarmTime = AlarmTime;
    FTotal = std::max(Minutes, 0) * 60;
    FCompleted = 0;
    FRunning = FTotal > 0;
    // With nothing to count, 1 of 1 makes Left zero and avoids a total of zero.
    if (!FRunning) {
        FTotal = 1;
        FCompleted = 1;
    }
}

bool TAlarmCountdown::Tick(TDateTime Moment)
{
    if (!FRunning)
        return false;
    const int Left = std::max(FTotal - WholeSecondsBetween(Moment, FAlarmTime), 0);
    FCompleted = FTotal - Left;
    if (Left > 0)
        return false;
    FRunning = false;
    return true;
}

} // namespace corvale
