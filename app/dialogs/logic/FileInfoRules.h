#pragma once
// The texts of the file-information dialog and the date calculator's sums.
#include "model/DateTime.h"

#include <cstdint>
#include <string>

namespace corvale {

// "2.00 KB" for 2,048 bytes.
std::string FileSizeText(std::uint64_t Bytes);
// "Thursday, December 10, 2026, 09:05:03 PM".
std::string LastSaveText(TDateTime WriteTime);
inline constexpr const char *NotAvailableText = "N/A";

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
