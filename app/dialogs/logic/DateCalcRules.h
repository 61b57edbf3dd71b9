#pragma once
// The date calculator's sums, and the date format as its pickers read it.
#include "model/DateTime.h"

#include <string>

namespace corvale {

// Days from Date1 to Date2, whole days, negative when Date2 is earlier.
int DaysBetweenDates(TDateTime Date1, TDateTime Date2);
TDateTime DateAfterDays(TDateTime Date1, int Days);
// Days held so that Date1 plus them stays within the date picker's calendar
// (14 September 1752 to 31 December 9999): a typed 99,999,999 cannot push
// the second date out of what the picker can show.
int ClampDaysForPicker(TDateTime Date1, int Days);
// The date format setting ("mm/dd/yyyy") as the date picker reads formats,
// where "m" stands for minutes and "M" for the month.
std::string PickerDateFormat(const std::string &DateFormat);

} // namespace corvale
