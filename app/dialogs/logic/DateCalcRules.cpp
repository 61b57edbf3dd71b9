/*
 * Date sums on whole days: times of day are dropped first, so two moments on the same day are 0
 * days apart.
 */
#include "app/dialogs/logic/DateCalcRules.h"

#include <algorithm>
#include <cmath>

namespace corvale {

int DaysBetweenDates(TDateTime Date1, TDateTime Date2)
{
    return static_cast<int>(std::llround(DateOf(Date2) - DateOf(Date1)));
}

TDateTime DateAfterDays(TDateTime Date1, int Days) { return DateOf(Date1) + Days; }

int ClampDaysForPicker(TDateTime Date1, int Days)
{
    const int First = DaysBetweenDates(Date1, EncodeDate(1752, 9, 14));
    const int Last = DaysBetweenDates(Date1, EncodeDate(9999, 12, 31));
    // Both bounds are offsets from Date1, not dates: for 30 December 9999, Last is 1.
    return std::clamp(Days, First, Last);
}

std::string PickerDateFormat(const std::string &DateFormat)
{
    std::string Result = DateFormat;
    // Every lowercase "m" changes, so the format must hold no minutes.
    std::replace(Result.begin(), Result.end(), 'm', 'M');
    return Result;
}

} // namespace corvale
