#pragma once
// Date-time values as the document and every window hold them: one double of
// days since 30 December 1899, whose whole part is the day and whose fraction
// is the time of day.
//
// Values before 30 December 1899 are negative. Their whole part still counts
// days (toward zero) and their fraction, taken without its sign, is still the
// time of day: -1.25 is 29 December 1899 at 06:00, and -0.25 is 30 December
// 1899 at 06:00 (the same moment as 0.25). DateOf, TimeOf and ComposeDateTime
// keep to that rule, so that code splitting a value into its day and its time
// works on both sides of 1899.
//
// The calendar is the proleptic Gregorian one, years 1 to 9999. Encoding also
// accepts years up to kLastRuleYear, because the holiday rules look one and
// four years past the year they are asked about.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace corvale {

using TDateTime = double;

// The error of a date or time that does not exist ("30 February").
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kLastRuleYear = kLastYear + 100;

constexpr double kHoursPerDay = 24;
constexpr double kMinsPerDay = 24 * 60;
constexpr double kSecsPerDay = 24 * 60 * 60;
constexpr double kMSecsPerDay = 24 * 60 * 60 * 1000.0;
constexpr double kOneMillisecond = 1 / kMSecsPerDay;

// Day numbers of 1 January 0001 and 31 December 9999.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958465.0;

struct TDateParts {
    int Year = 0;
    int Month = 0; // 1..12
    int Day = 0;   // 1..31
};

struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

bool IsLeapYear(int Year);
// 28..31; 0 for a month outside 1..12.
int DaysInAMonth(int Year, int Month);

// The calendar as whole day numbers, for code that walks many dates: plain
// arithmetic without range checks, valid for every date of the proleptic
// Gregorian calendar (callers check their range once, not per date).
constexpr bool IsLeapYearFast(std::int64_t Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}
// 28..31 for a month 1..12.
constexpr int MonthLength(std::int64_t Year, int Month)
{
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeapYearFast(Year) ? 29 : lengths[Month - 1];
}
// The day number (days since 30 December 1899) of a calendar date.
constexpr std::int64_t DayNumberOf(std::int64_t Year, int Month, int Day)
{
    const std::int64_t y = Year - (Month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 693899; // 693899: 1 March 0000 to 30 December 1899
}
// The calendar date of a day number; Year may lie outside 1..9999 here.
struct TCalendarDate {
    std::int64_t Year;
    int Month; // 1..12
    int Day;   // 1..31
};
constexpr TCalendarDate CalendarOf(std::int64_t DayNumber)
{
    const std::int64_t z = DayNumber + 693899;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    // Within the 400-year era every quantity is small and not negative:
    // unsigned 32-bit arithmetic divides by the constants most cheaply.
    const auto doe = static_cast<std::uint32_t>(z - era * 146097);
    const std::uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint32_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {std::int64_t(yoe) + era * 400 + (month <= 2), month, day};
}
// 1 = Sunday .. 7 = Saturday; day 0 (30 December 1899) was a Saturday.
constexpr int WeekDayOf(std::int64_t DayNumber)
{
    const std::int64_t r = (DayNumber + 6) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

// The day number of a calendar date, or false when there is no such date
// (years 1..kLastRuleYear).
bool TryEncodeDate(int Year, int Month, int Day, TDateTime &Result);
// Same, raising EConvertError.
TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeTime(int Hour, int Minute, int Second, int MSec, TDateTime &Result);
TDateTime EncodeTime(int Hour, int Minute, int Second, int MSec = 0);

// The calendar date of a value's day. A value outside the encodable range
// (or not a number) decodes to all zeros.
TDateParts DecodeDate(TDateTime Value);
// The time of day of a value, rounded to the millisecond (a fraction that
// rounds up to a whole day reads 23:59:59.999).
TTimeParts DecodeTime(TDateTime Value);

// Date and time together, rounded to the millisecond, carrying a rounding that
// reaches midnight into the next day, as a formatter needs.
struct TDateTimeParts {
    TDateParts Date;
    TTimeParts Time;
};
TDateTimeParts DecodeDateTime(TDateTime Value);

// The day (whole part) and time of day (unsigned fraction) of a value, and the
// value of a day and a time of day.
// (Inline: every event reads them many times in each pass over a list. The
// days a calendar holds go through a whole number, which takes two
// instructions where general rounding toward zero takes a dozen on the
// processors the program is built for.)
inline TDateTime DateOf(TDateTime Value)
{
    return std::fabs(Value) < 2147483647.0 ? static_cast<double>(static_cast<std::int32_t>(Value))
                                           : std::trunc(Value) + 0.0;
}
inline TDateTime TimeOf(TDateTime Value) { return std::fabs(Value - DateOf(Value)); }
// The value of a day that is already whole (as DateOf gives it) and a time
// of day (as TimeOf gives it).
inline TDateTime ComposeWholeDay(TDateTime Day, TDateTime TimeOfDay)
{
    return Day < 0 ? Day - TimeOfDay : Day + TimeOfDay;
}
inline TDateTime ComposeDateTime(TDateTime Day, TDateTime Time)
{
    return ComposeWholeDay(DateOf(Day), TimeOf(Time));
}

int YearOf(TDateTime Value);
int MonthOf(TDateTime Value);
int DayOf(TDateTime Value);

// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime Value);

// Adds months keeping the day of the month, clipped to the length of the target
// month, and the time of day. Raises EConvertError when the result leaves the
// encodable years.
TDateTime IncMonth(TDateTime Value, int Months);

// Whole days from the day of B to the day of A (negative when A is earlier).
std::int32_t DayDifference(TDateTime A, TDateTime B);

// Moments are the same when they differ by less than one millisecond.
bool SameDateTime(TDateTime A, TDateTime B);
// -1, 0 or 1, equal within one millisecond.
int CompareDateTime(TDateTime A, TDateTime B);
// The times of day of two values, equal within one millisecond.
int CompareTime(TDateTime A, TDateTime B);

} // namespace corvale
