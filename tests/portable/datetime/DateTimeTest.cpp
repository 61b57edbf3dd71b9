// The shared date-time value: calendar encoding on both sides of 1899, the
// weekday numbering, month arithmetic, the millisecond tolerance and the clock
// that tests inject.
#include "model/Clock.h"
#include "model/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvale;

namespace {

// A calendar date with its day number, counted from 30 December 1899 as 0 and negative before it.
struct DayCase {
    int Year, Month, Day;
    double Number;
    int Weekday; // 1 Sunday .. 7 Saturday
};

// Day numbers and weekdays from an independent proleptic Gregorian calendar.
const DayCase kDays[] = {
    {1899, 12, 30, 0, 7},       {1899, 12, 29, -1, 6},     {1900, 1, 1, 2, 2},
    {2000, 1, 1, 36526, 7},     {2026, 12, 12, 46368, 7},  {1, 1, 1, -693593, 2},
    {9999, 12, 31, 2958465, 6}, {1600, 2, 29, -109512, 3}, {1752, 9, 14, -53797, 5},
};

} // namespace

TEST(DateTime, EncodesAndDecodesCalendarDates)
{
    for (const auto &c : kDays) {
        SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
        // Whole day numbers of this size are exact in a double, so plain equality is right here,
        // without a tolerance.
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Number);
        TDateParts p = DecodeDate(c.Number);
        EXPECT_EQ(p.Year, c.Year);
        EXPECT_EQ(p.Month, c.Month);
        EXPECT_EQ(p.Day, c.Day);
        EXPECT_EQ(DayOfWeek(c.Number), c.Weekday);
        // A time must not change the weekday. It is added away from zero: -1 with 18:00 is -1.75,
        // still Friday, whereas -1 + 0.75 would be -0.25 and fall on Saturday, day 0.
        EXPECT_EQ(DayOfWeek(c.Number + (c.Number < 0 ? -0.75 : 0.75)), c.Weekday);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist)
{
    struct {
        int Year, Month, Day;
    } bad[] = {{1900, 2, 29}, {2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
               {2024, 0, 1},  {2024, 1, 0},  {0, 1, 1},     {kLastRuleYear + 1, 1, 1}};
    for (auto b : bad) {
        // 123 is a marker: a refused date must leave the caller's variable as it was. EncodeDate
        // refuses the same input by throwing.
        TDateTime r = 123;
        EXPECT_FALSE(TryEncodeDate(b.Year, b.Month, b.Day, r)) << b.Year << "-" << b.Month << "-" << b.Day;
        EXPECT_EQ(r, 123);
        EXPECT_THROW(EncodeDate(b.Year, b.Month, b.Day), EConvertError);
    }
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0), EConvertError);
}

TEST(DateTime, AcceptsRuleYearsJustPastTheCalendar)
{
    // Holiday rules look a few years past 9999.
    TDateTime d = EncodeDate(10003, 11, 7);
    EXPECT_EQ(DecodeDate(d).Year, 10003);
    // kLastRuleYear itself is still accepted up to its last day; the year after it is among the
    // refused dates above.
    EXPECT_EQ(DecodeDate(EncodeDate(kLastRuleYear, 12, 31)).Day, 31);
}

TEST(DateTime, ValuesOutsideTheCalendarDecodeToZeros)
{
    const double odd[] = {kMinDateTime - 1, 1e12, -1e12, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double v : odd) {
        TDateParts p = DecodeDate(v);
        // Year 0 is no calendar year and weekday 0 lies outside 1 to 7, so callers can tell these
        // results from real ones without an exception.
        EXPECT_EQ(p.Year, 0) << v;
        EXPECT_EQ(DayOfWeek(v), 0) << v;
    }
    // A difference too large for 32 bits stops at the largest value, and one with NaN counts as 0.
    // Converting such doubles directly to an integer would be undefined in C++.
    EXPECT_EQ(DayDifference(1e300, 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(DayDifference(std::nan(""), 0), 0);
}

TEST(DateTime, TimeOfDayBeforeNineteenHundredKeepsItsSign)
{
    // -1.25 is 29 December 1899 at 06:00: the day counts toward zero and the
    // fraction without its sign is the time.
    EXPECT_EQ(DateOf(-1.25), -1);
    EXPECT_EQ(TimeOf(-1.25), 0.25);
    EXPECT_EQ(DecodeDate(-1.25).Day, 29);
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
    EXPECT_EQ(ComposeDateTime(-1, 0.25), -1.25);
    // 18:00 is 0.75 of a day, and it is subtracted because the day number is negative.
    EXPECT_EQ(ComposeDateTime(EncodeDate(1850, 6, 1), EncodeTime(18, 0, 0)), EncodeDate(1850, 6, 1) - 0.75);
    // 30 December 1899 itself is day 0, so its times are positive.
    EXPECT_EQ(ComposeDateTime(0, 0.5), 0.5);
    EXPECT_EQ(DecodeDate(-0.5).Day, 30);
    // Truncating -0.5 gives negative zero. That compares equal to 0, so only the sign bit can show
    // that DateOf returns a plain zero.
    EXPECT_FALSE(std::signbit(DateOf(-0.5)));
}

TEST(DateTime, DecodesTimeToTheNearestMillisecond)
{
    TDateTime t = EncodeTime(13, 45, 30, 250);
    // Adding the time to a large day number costs some low bits of the fraction, so cutting off
    // instead of rounding could give 249 milliseconds.
    TTimeParts p = DecodeTime(EncodeDate(2024, 5, 6) + t);
    EXPECT_EQ(p.Hour, 13);
    EXPECT_EQ(p.Minute, 45);
    EXPECT_EQ(p.Second, 30);
    EXPECT_EQ(p.MSec, 250);

    // A hair before midnight: the time alone stays on its day, the full value
    // rounds into the next one.
    TDateTime late = EncodeDate(2024, 12, 31) + (1 - 1e-10);
    // DecodeTime has no date to carry into, so it must stop at 23 hours rather than show 00:00 of
    // the wrong day. DecodeDateTime returns both parts and can move the date on.
    EXPECT_EQ(DecodeTime(late).Hour, 23);
    TDateTimeParts all = DecodeDateTime(late);
    EXPECT_EQ(all.Date.Year, 2025);
    EXPECT_EQ(all.Date.Month, 1);
    EXPECT_EQ(all.Date.Day, 1);
    EXPECT_EQ(all.Time.Hour, 0);
}

TEST(DateTime, IncMonthClipsTheDayAndKeepsTheTime)
{
    struct {
        // The start date, the months to add, and the expected date. Going back 25 months from May
        // 2024 crosses two year ends and lands in April 2022; 31 January plus one month is cut to
        // 29 February in a leap year and to 28 otherwise.
        int Y, M, D, Add, EY, EM, ED;
    } cases[] = {
        {2024, 1, 31, 1, 2024, 2, 29},  {2023, 1, 31, 1, 2023, 2, 28},   {2024, 3, 31, -1, 2024, 2, 29},
        {2024, 1, 31, 3, 2024, 4, 30},  {2024, 11, 15, 2, 2025, 1, 15},  {2024, 1, 15, -1, 2023, 12, 15},
        {2024, 2, 29, 12, 2025, 2, 28}, {2024, 2, 29, 48, 2028, 2, 29},  {2024, 5, 10, -25, 2022, 4, 10},
        {1, 1, 31, 1, 1, 2, 28},        {9999, 12, 31, 1, 10000, 1, 31},
    };
    for (auto c : cases) {
        TDateTime from = ComposeDateTime(EncodeDate(c.Y, c.M, c.D), EncodeTime(8, 30, 0));
        TDateTime got = IncMonth(from, c.Add);
        EXPECT_EQ(DateOf(got), EncodeDate(c.EY, c.EM, c.ED))
            << c.Y << "-" << c.M << "-" << c.D << " + " << c.Add;
        // The time is compared with the millisecond tolerance, since taking it back out of the
        // full value may alter its last bits.
        EXPECT_TRUE(SameDateTime(TimeOf(got), EncodeTime(8, 30, 0)));
    }
    // Results before year 1 throw, and so does a month count that would overflow an int if simply
    // added.
    EXPECT_THROW(IncMonth(EncodeDate(1, 1, 1), -1), EConvertError);
    EXPECT_THROW(IncMonth(EncodeDate(2000, 1, 1), std::numeric_limits<int>::max()), EConvertError);
}

TEST(DateTime, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2024, 9), 30);
    // A month that doesn't exist has 0 days instead of raising an error.
    EXPECT_EQ(DaysInAMonth(2024, 13), 0);
}

TEST(DateTime, DayDifferencesIgnoreTheTimeOfDay)
{
    // The raw difference is 2.8 days, yet the answer is 2, from 28 February over the leap day to 1
    // March. Rounding the raw difference would give 3.
    TDateTime a = EncodeDate(2024, 3, 1) + 0.9, b = EncodeDate(2024, 2, 28) + 0.1;
    EXPECT_EQ(DayDifference(a, b), 2);
    EXPECT_EQ(DayDifference(b, a), -2);
    EXPECT_EQ(DayDifference(EncodeDate(1899, 12, 29) + 0.0, EncodeDate(1900, 1, 1)), -3);
}

TEST(DateTime, MomentsWithinAMillisecondAreEqual)
{
    TDateTime m = EncodeDate(2024, 6, 1) + EncodeTime(12, 0, 0);
    EXPECT_TRUE(SameDateTime(m, m + 0.9 * kOneMillisecond));
    EXPECT_FALSE(SameDateTime(m, m + 1.1 * kOneMillisecond));
    EXPECT_EQ(CompareDateTime(m, m + 0.5 * kOneMillisecond), 0);
    EXPECT_EQ(CompareDateTime(m, m + 2 * kOneMillisecond), -1);
    EXPECT_EQ(CompareDateTime(m + 2 * kOneMillisecond, m), 1);
    // Times of day compare without their days.
    EXPECT_EQ(CompareTime(m, m - 3), 0);
    // The first moment is decades earlier, but the result comes from 06:00 against 12:00 alone.
    EXPECT_EQ(CompareTime(EncodeDate(2000, 1, 1) + 0.25, EncodeDate(2030, 1, 1) + 0.5), -1);
}

TEST(Clock, DateAndNowComeFromTheInstalledClock)
{
    TDateTime moment = EncodeDate(2015, 7, 4) + EncodeTime(21, 5, 0);
    // Declared outside the block so that it outlives the guard that installs it.
    TFixedClock clock(moment);
    {
        TScopedClock use(clock);
        EXPECT_EQ(Now(), moment);
        EXPECT_EQ(Date(), EncodeDate(2015, 7, 4));
        // Six hours after 21:05 is 03:05 on the next day. The installed clock is this same object,
        // so Date() follows the change at once.
        clock.Advance(0.25);
        EXPECT_EQ(Date(), EncodeDate(2015, 7, 5));
    }
    // The system clock is back: it reads a real date in the calendar.
    TDateParts today = DecodeDate(Now());
    EXPECT_GE(today.Year, 2020);
    EXPECT_EQ(Date(), DateOf(Date()));
}
