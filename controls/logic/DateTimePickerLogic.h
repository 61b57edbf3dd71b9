#pragma once
// The date-time picker's window-free rules: the picker's value as one double
// of days since 30 December 1899 and the calendar parts the platform control
// speaks in, the first day of the week from the user's locale, the calendar's
// style bits for the today line, the today circle and week numbers, and the
// size of the dropped-down calendar with several months.
#include "base/Color.h"
#include "base/Geometry.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvale {

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// A date and time as the platform control gives and takes it.
struct TPickerStamp {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
    bool operator==(const TPickerStamp &) const = default;
};
TPickerStamp StampFromDateTime(TDateTime value);
TDateTime DateTimeFromStamp(const TPickerStamp &stamp);
// The day (whole part) of one value with the time of day of another.
TDateTime WithDate(TDateTime value, TDateTime date);
TDateTime WithTime(TDateTime value, TDateTime time);

enum TCalDayOfWeek { dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday,
                     dowLocaleDefault };
// The calendar's first day (0 Monday .. 6 Sunday): the property, or with
// dowLocaleDefault the digit the locale's first-day value begins with
// (Monday when the locale says nothing usable).
int FirstDayOfWeekIndex(TCalDayOfWeek day, const std::string &localeFirstDay);

// The calendar's style bits, from its current style.
struct TCalStyleBits {
    std::uint32_t NoToday, NoTodayCircle, WeekNumbers;
};
std::uint32_t CalendarStyle(std::uint32_t style, const TCalStyleBits &bits, bool showToday,
                            bool showTodayCircle, bool showWeekNumbers);

// Months side by side and above each other in the dropped-down calendar.
using TFcDTPDropRange = int;
constexpr TFcDTPDropRange kMinDropRange = 1;
constexpr TFcDTPDropRange kMaxDropRange = 4;
TFcDTPDropRange ClampDropRange(int value);
// The text whose width the week numbers add to each month's column.
inline const char *const kWeekNumberSample = " 33   ";
// The dropped-down calendar's size: each month as wide as the calendar's
// own one-month width + 4 (+ the week-number text) and as high as it, times
// the columns and rows.
TSize DropDownSize(TSize oneMonth, int weekNumberTextWidth, bool showWeekNumbers, int columns, int rows);

// The six calendar colours in the order of their part codes (0..5).
enum TMonthCalColorIndex { mccBack, mccText, mccTitleBack, mccTitleText, mccMonthBack, mccTrailingText };
constexpr int kMonthCalColorCount = 6;
std::array<TColor, kMonthCalColorCount> DefaultMonthCalColors();

} // namespace corvale
