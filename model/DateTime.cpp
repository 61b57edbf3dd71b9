/*
 * Converts between day-count values and calendar or clock fields, checking ranges before the
 * unchecked calendar arithmetic of the header is used. Encoding a date or time that does not exist
 * returns false or throws, while decoding answers zeros for a day out of range. Times of day pass
 * through whole milliseconds, and the rounding can reach a full day, which each decoder settles in
 * its own way before splitting the count.
 */
#include "model/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace corvale {

namespace {

namespace ch = std::chrono;

constexpr ch::sys_days kEpoch = ch::sys_days{ch::year{1899} / ch::December / 30};

constexpr std::int64_t kMSecsPerDayInt = 24LL * 60 * 60 * 1000;

constexpr double DayNumber(ch::year_month_day Ymd)
{
    return static_cast<double>((ch::sys_days{Ymd} - kEpoch).count());
}

// Range of day numbers that decode: 1 January 0001 to the end of kLastRuleYear.
constexpr double kFirstDay = DayNumber(ch::year{kFirstYear} / ch::January / 1);
constexpr double kLastDay = DayNumber(ch::year{kLastRuleYear} / ch::December / 31);
static_assert(kFirstDay == kMinDateTime);
static_assert(DayNumber(ch::year{kLastYear} / ch::December / 31) == kMaxDateTime);
// The plain-arithmetic calendar agrees with the standard one.
static_assert(DayNumberOf(kFirstYear, 1, 1) == kMinDateTime);
static_assert(DayNumberOf(kLastYear, 12, 31) == kMaxDateTime);
static_assert(DayNumberOf(1899, 12, 30) == 0 && WeekDayOf(0) == 7 && WeekDayOf(-1) == 6);
static_assert(CalendarOf(DayNumber(ch::year{2000} / ch::February / 29)).Day == 29);
static_assert(CalendarOf(-693593).Year == 1 && CalendarOf(2958465).Month == 12);

// NaN fails both comparisons and so counts as out of range.
bool DayInRange(double Day) { return Day >= kFirstDay && Day <= kLastDay; }

TDateParts PartsOf(double Day)
{
    // The check must come before the cast, which is undefined for NaN or a number too large for
    // the integer.
    if (!DayInRange(Day))
        return {};
    TCalendarDate c = CalendarOf(static_cast<std::int64_t>(Day));
    return {static_cast<int>(c.Year), c.Month, c.Day};
}

// Expects less than a full day; kMSecsPerDayInt itself would give hour 24, so callers deal with it
// first.
TTimeParts TimeParts(std::int64_t MSecs)
{
    TTimeParts t;
    t.MSec = static_cast<int>(MSecs % 1000);
    MSecs /= 1000;
    t.Second = static_cast<int>(MSecs % 60);
    MSecs /= 60;
    t.Minute = static_cast<int>(MSecs % 60);
    t.Hour = static_cast<int>(MSecs / 60);
    return t;
}

// Milliseconds of a value's time of day, rounded, 0..kMSecsPerDayInt.
std::int64_t TimeMSecs(TDateTime Value)
{
    double t = TimeOf(Value);
    // Written as a negation so that NaN, which an infinite value also leaves here, reads as
    // midnight.
    if (!(t >= 0 && t < 1))
        return 0;
    return std::llround(t * kMSecsPerDay);
}

} // namespace

bool IsLeapYear(int Year) { return IsLeapYearFast(Year); }

int DaysInAMonth(int Year, int Month)
{
    // The month must be checked here because MonthLength uses it as a table index unchecked.
    if (Month < 1 || Month > 12 || Year < -32767 || Year > 32767)
        return 0;
    return MonthLength(Year, Month);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime &Result)
{
    // The month is tested before DaysInAMonth is asked, and Result stays untouched on failure.
    if (Year < kFirstYear || Year > kLastRuleYear || Month < 1 || Month > 12 || Day < 1 ||
        Day > DaysInAMonth(Year, Month))
        return false;
    Result = static_cast<double>(DayNumberOf(Year, Month, Day));
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime r;
    if (!TryEncodeDate(Year, Month, Day, r))
        throw EConvertError("Invalid argument to date encode");
    return r;
}

bool TryEncodeTime(int Hour, int Minute, int Second, int MSec, TDateTime &Result)
{
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || MSec < 0 ||
        MSec > 999)
        return false;
    // 06:00 is 21,600,000 ms of 86,400,000, giving 0.25.
    Result = (((Hour * 60.0 + Minute) * 60.0 + Second) * 1000.0 + MSec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Minute, int Second, int MSec)
{
    TDateTime r;
    if (!TryEncodeTime(Hour, Minute, Second, MSec, r))
        throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateParts DecodeDate(TDateTime Value) { return PartsOf(std::trunc(Value)); }

TTimeParts DecodeTime(TDateTime Value)
{
    auto ms = TimeMSecs(Value);
    // A time alone has no day to carry into, so a full day is held at its last millisecond rather
    // than wrapping to 00:00.
    if (ms >= kMSecsPerDayInt)
        ms = kMSecsPerDayInt - 1;
    return TimeParts(ms);
}

TDateTimeParts DecodeDateTime(TDateTime Value)
{
    double day = std::trunc(Value);
    auto ms = TimeMSecs(Value);
    // Adding one to the day also holds before 1899, where the fraction still runs forward:
    // -1.9999999999 is the very end of 29 December 1899 and becomes day 0 at midnight.
    if (ms >= kMSecsPerDayInt) {
        ms -= kMSecsPerDayInt;
        day += 1;
    }
    return {PartsOf(day), TimeParts(ms)};
}

int YearOf(TDateTime Value) { return DecodeDate(Value).Year; }
int MonthOf(TDateTime Value) { return DecodeDate(Value).Month; }
int DayOf(TDateTime Value) { return DecodeDate(Value).Day; }

int DayOfWeek(TDateTime Value)
{
    double day = std::trunc(Value);
    if (!DayInRange(day))
        return 0;
    return WeekDayOf(static_cast<std::int64_t>(day));
}

TDateTime IncMonth(TDateTime Value, int Months)
{
    TDateParts d = DecodeDate(Value);
    if (d.Year == 0)
        throw EConvertError("Invalid argument to date encode");
    // Month arithmetic in 64 bits so that no count of months can overflow.
    std::int64_t total = std::int64_t(d.Year) * 12 + (d.Month - 1) + Months;
    // Division rounds down, so that the month stays within 1..12 for a negative total too: -1
    // gives year -1, month 12. For 31 January 2023 plus one month the total is 24277, giving year
    // 2023, month 2, and the day is clipped to 28.
    std::int64_t year = total >= 0 ? total / 12 : (total - 11) / 12;
    int month = static_cast<int>(total - year * 12) + 1;
    // Tested while still in 64 bits, before the year is narrowed to int.
    if (year < kFirstYear || year > kLastRuleYear)
        throw EConvertError("Invalid argument to date encode");
    int day = std::min(d.Day, DaysInAMonth(static_cast<int>(year), month));
    return ComposeDateTime(EncodeDate(static_cast<int>(year), month, day), Value);
}

std::int32_t DayDifference(TDateTime A, TDateTime B)
{
    // Both sides are truncated before subtracting, so 2.1 and 1.9 are one day apart. NaN gives 0
    // and huge differences are clamped, as the final cast could not hold them.
    double d = std::trunc(A) - std::trunc(B);
    if (!(d == d))
        return 0;
    if (d > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (d < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

bool SameDateTime(TDateTime A, TDateTime B) { return std::fabs(A - B) < kOneMillisecond; }

// Equality here does not chain: of moments at 0, 0.6 and 1.2 ms, neighbours are equal but the ends
// are not.
int CompareDateTime(TDateTime A, TDateTime B)
{
    if (SameDateTime(A, B))
        return 0;
    return A < B ? -1 : 1;
}

// Times do not wrap at midnight: 23:59 compares later than 00:00.
int CompareTime(TDateTime A, TDateTime B) { return CompareDateTime(TimeOf(A), TimeOf(B)); }

} // namespace corvale
