// The built-in holidays: the table, the dates the calendar names, a sweep of
// every rule over several centuries, and Passover and Hanukkah against the
// Hebrew calendar computed independently.
#include "model/EventUnit.h"
#include "model/Holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

using namespace corvale;

namespace {

// These tests check the holiday rules in two ways: against dates written out by hand, and by
// sweeps that compare the results with other computations. GetHolidayDate looks for the next date
// on or after a start, while HolidayDateInYear, EasterDate, PassoverDate and HanukkahDate work on
// a given year. The hebrew namespace computes the Hebrew calendar from scratch and shares no code
// with the rules it checks. Dates are compared as day numbers, and this helper turns them into
// unpadded text such as "2008-3-23" for the tables and failure messages.
std::string Text(TDateTime D)
{
    TDateParts p = DecodeDate(D);
    return std::to_string(p.Year) + "-" + std::to_string(p.Month) + "-" + std::to_string(p.Day);
}

// Tests find a holiday by name, so their tables do not depend on its position. The name must match
// the table's spelling exactly; otherwise the result is -1, which callers must not use as an
// index.
int IndexOf(std::string_view Name)
{
    auto it = std::find(HolidayNames.begin(), HolidayNames.end(), Name);
    return it == HolidayNames.end() ? -1 : static_cast<int>(it - HolidayNames.begin());
}

// The Hebrew calendar from its published arithmetic (molad of Tishri and the
// postponement rules), counted in days from 1 January of year 1.
namespace hebrew {

constexpr std::int64_t kEpoch = -1373427; // 1 Tishri AM 1, in days with 1 January 0001 = 1

// Counts the days from the epoch to the new moon that starts the year, at 235 months in 19 years
// and 29 days and 13753 parts a month, with 25920 parts in a day. For 5785 that is 71539 months
// and day 2112589. The last line moves the start by a day when it would fall on a weekday the
// calendar forbids.
std::int64_t Elapsed(std::int64_t Year)
{
    std::int64_t months = (235 * Year - 234) / 19;
    std::int64_t parts = 12084 + 13753 * months;
    std::int64_t day = 29 * months + parts / 25920;
    return (3 * (day + 1)) % 7 < 3 ? day + 1 : day;
}

// Keeps year lengths within those the calendar allows. If this year would last 356 days, starting
// it 2 days later makes it 354; if the year before would last 382, starting this one a day later
// makes that one 383. MonthDays relies on this, as it reads the kind of year from the length's
// last digit.
std::int64_t Correction(std::int64_t Year)
{
    std::int64_t y0 = Elapsed(Year - 1), y1 = Elapsed(Year), y2 = Elapsed(Year + 1);
    if (y2 - y1 == 356)
        return 2;
    if (y1 - y0 == 382)
        return 1;
    return 0;
}

std::int64_t NewYear(std::int64_t Year) { return kEpoch + Elapsed(Year) + Correction(Year); }
std::int64_t YearDays(std::int64_t Year) { return NewYear(Year + 1) - NewYear(Year); }
// True for 7 years out of 19. For 5784, 7 * 5784 + 1 leaves remainder 0, a leap year; 5785 leaves
// 7 and is a common year.
bool Leap(std::int64_t Year) { return (7 * Year + 1) % 19 < 7; }

std::int64_t MonthDays(std::int64_t Year, int Month)
{
    // Common years last 353, 354 or 355 days and leap years 383, 384 or 385, so the last digit
    // alone tells deficient, regular and complete years apart.
    std::int64_t days = YearDays(Year);
    switch (Month) {
    case 2:
    case 4:
    case 6:
    case 10:
    case 13:
        return 29;
    case 12:
        return Leap(Year) ? 30 : 29;
    case 8: // Heshvan is std::int64_t in complete years
        return days % 10 == 5 ? 30 : 29;
    case 9: // Kislev is short in deficient years
        return days % 10 == 3 ? 29 : 30;
    default:
        return 30;
    }
}

// Our day number of a Hebrew date; months 1 Nisan .. 7 Tishri .. 12/13 Adar.
TDateTime ToDay(std::int64_t Year, int Month, int Day)
{
    std::int64_t fixed = NewYear(Year) + Day - 1;
    int last = Leap(Year) ? 13 : 12;
    if (Month < 7) {
        // The year number changes at Tishri, month 7, so Nisan lies in the second half of the
        // year: the months from 7 to the last Adar are added before those from 1 onwards.
        for (int m = 7; m <= last; ++m)
            fixed += MonthDays(Year, m);
        for (int m = 1; m < Month; ++m)
            fixed += MonthDays(Year, m);
    } else {
        for (int m = 7; m < Month; ++m)
            fixed += MonthDays(Year, m);
    }
    // Moves the count that gives 1 January 0001 the number 1 to the TDateTime numbering. For 15
    // Nisan 5785 the year starts at 739162; 14 days and 178 days of months 7 to 12 give 739354,
    // and the result 45760 is 13 April 2025.
    return static_cast<TDateTime>(fixed - 693594);
}

} // namespace hebrew

} // namespace

TEST(Holidays, NamesInTheirPositions)
{
    // An ASSERT, because the lookups by position below would read past the table if it were
    // shorter.
    ASSERT_EQ(HolidayNames.size(), 72u);
    EXPECT_TRUE(std::is_sorted(HolidayNames.begin(), HolidayNames.end()));
    EXPECT_EQ(HolidayNames[0], "Abraham Lincoln's Birthday");
    EXPECT_EQ(HolidayNames[6], "Ash Wedsnesday");
    EXPECT_EQ(HolidayNames[8], "Canada Day -- [1867]");
    EXPECT_EQ(HolidayNames[22], "Election Day USA");
    EXPECT_EQ(HolidayNames[31], "Independence Day USA -- [1776]");
    EXPECT_EQ(HolidayNames[48], "Passover");
    EXPECT_EQ(HolidayNames[71], "Yom Kippur");
    EXPECT_EQ(HolidayName(21), "Easter Sunday");
    EXPECT_THROW(HolidayName(72), std::out_of_range);
    EXPECT_THROW(HolidayName(-1), std::out_of_range);
    EXPECT_THROW(GetHolidayDate(90, EncodeDate(2024, 1, 1)), std::out_of_range);
    // Index 9 is valid here, so the error comes from the date, which lies far beyond year 9999.
    EXPECT_THROW(GetHolidayDate(9, 1e9), EConvertError);
}

TEST(Holidays, DatesOfTheCalendar)
{
    const struct {
        const char *Name;
        // The start of the search. A holiday that falls on this day is itself the answer, as with
        // Election Day from 2008-11-4; a day later the search moves on to 2012.
        int FromY, FromM, FromD;
        const char *Expected;
    } cases[] = {
        {"Christmas Day", 2024, 12, 25, "2024-12-25"},
        {"Christmas Day", 2024, 12, 26, "2025-12-25"},
        {"Easter Sunday", 2008, 1, 1, "2008-3-23"},
        {"Easter Sunday", 2011, 1, 1, "2011-4-24"},
        {"Ash Wedsnesday", 2008, 1, 1, "2008-2-6"},
        {"Ash Wedsnesday", 2008, 2, 7, "2009-2-25"},
        {"Good Friday", 2022, 1, 1, "2022-4-15"},
        {"Tax Day USA", 2017, 1, 1, "2017-4-17"}, // 15 April a Saturday
        {"Tax Day USA", 2018, 1, 1, "2018-4-16"}, // a Sunday
        {"Tax Day USA", 2022, 1, 1, "2022-4-18"}, // Good Friday
        {"Tax Day USA", 2016, 1, 1, "2016-4-15"}, // a Friday that is not Good Friday
        {"Tax Day USA", 2025, 1, 1, "2025-4-15"},
        {"Tax Day Canada", 2017, 1, 1, "2017-5-1"}, // 30 April a Sunday
        {"Tax Day Canada", 2022, 1, 1, "2022-5-2"}, // a Saturday
        {"Tax Day Canada", 2024, 1, 1, "2024-4-30"},
        {"Memorial Day Canada", 2022, 1, 1, "2022-7-4"},  // 1 July a Friday
        {"Memorial Day Canada", 2021, 1, 1, "2021-6-28"}, // a Thursday
        {"Memorial Day Canada", 2024, 1, 1, "2024-7-1"},
        {"Election Day USA", 2005, 6, 1, "2008-11-4"},
        {"Election Day USA", 2008, 11, 4, "2008-11-4"},
        {"Election Day USA", 2008, 11, 5, "2012-11-6"},
        {"Election Day USA", 2024, 1, 1, "2024-11-5"},
        {"Victoria Day Canada", 2021, 1, 1, "2021-5-24"},
        {"Victoria Day Canada", 2025, 1, 1, "2025-5-19"},
        {"Thanksgiving Day USA", 2024, 1, 1, "2024-11-28"},
        {"Thanksgiving Day Canada", 2024, 1, 1, "2024-10-14"},
        {"Admin Professional Day USA", 2024, 1, 1, "2024-4-24"},
        {"All Souls' Day USA", 2025, 1, 1, "2025-11-3"}, // the 2nd a Sunday
        {"All Souls' Day USA", 2024, 1, 1, "2024-11-2"},
        {"National Boss Day USA", 2021, 1, 1, "2021-10-15"}, // the 16th a Saturday
        {"National Boss Day USA", 2022, 1, 1, "2022-10-17"}, // a Sunday
        {"Grandparents' Day USA", 2024, 1, 1, "2024-9-8"},
        {"National Teachers' Day USA", 2024, 1, 1, "2024-5-7"},
        {"Discovery Day Yukon", 2024, 1, 1, "2024-8-19"},
        {"Orangemen's Day Nfld & Labrador", 2024, 1, 1, "2024-7-15"},
        {"Passover", 2025, 1, 1, "2025-4-13"},
        {"Purim", 2025, 1, 1, "2025-3-14"},
        {"Rosh Hashana", 2025, 1, 1, "2025-9-23"},
        {"Yom Kippur", 2025, 1, 1, "2025-10-2"},
        {"Hanukkah", 2025, 1, 1, "2025-12-15"},
        {"Hanukkah", 2024, 1, 1, "2024-12-26"},
    };
    for (const auto &c : cases) {
        int index = IndexOf(c.Name);
        // Stops before an unknown name's -1 reaches GetHolidayDate, where it would show up as an
        // exception instead of a misspelt name.
        ASSERT_GE(index, 0) << c.Name;
        EXPECT_EQ(Text(GetHolidayDate(index, EncodeDate(c.FromY, c.FromM, c.FromD))), c.Expected)
            << c.Name << " from " << c.FromY << "-" << c.FromM << "-" << c.FromD;
    }
    // A holiday on the day of From counts only from midnight.
    int christmas = IndexOf("Christmas Day");
    EXPECT_EQ(Text(GetHolidayDate(christmas, EncodeDate(2024, 12, 25) + 0.5)), "2025-12-25");
}

TEST(Holidays, EasterAndPassover)
{
    EXPECT_EQ(Text(EasterDate(2008)), "2008-3-23");
    EXPECT_EQ(Text(EasterDate(2011)), "2011-4-24");
    EXPECT_EQ(Text(EasterDate(2024)), "2024-3-31");
    EXPECT_EQ(Text(EasterDate(2285)), "2285-3-22"); // earliest possible
    EXPECT_EQ(Text(EasterDate(2038)), "2038-4-25"); // latest possible
    // Written out by hand, so these dates also hold the rule if the Hebrew computation below were
    // wrong. In 2008 Passover falls four weeks after Easter, so neither can be derived from the
    // other by a fixed distance.
    const struct {
        int Year;
        const char *Expected;
    } passover[] = {{2005, "2005-4-24"}, {2008, "2008-4-20"}, {2010, "2010-3-30"},
                    {2011, "2011-4-19"}, {2012, "2012-4-7"},  {2025, "2025-4-13"}};
    for (auto p : passover)
        EXPECT_EQ(Text(PassoverDate(p.Year)), p.Expected) << p.Year;
}

TEST(Holidays, PassoverAndHanukkahFollowTheHebrewCalendar)
{
    // Gathers the mismatches first, so one run reports every wrong year. Passover is assigned and
    // Hanukkah appended, so Passover has to be checked first or it would overwrite the other text.
    std::map<int, std::string> wrong;
    for (int year = 1583; year <= 9998; ++year) {
        TDateTime expected = hebrew::ToDay(year + 3760, 1, 15);
        if (PassoverDate(year) != expected)
            wrong[year] = "Passover " + Text(PassoverDate(year)) + ", calendar " + Text(expected);
        // The Hebrew year changes in autumn, between the two feasts, hence one year more than for
        // Passover: in 2025 Passover belongs to 5785 and Hanukkah to 5786.
        TDateTime kislev25 = hebrew::ToDay(year + 3761, 9, 25);
        if (HanukkahDate(year) != kislev25)
            wrong[year] += " Hanukkah " + Text(HanukkahDate(year)) + ", calendar " + Text(kislev25);
    }
    for (const auto &[year, what] : wrong)
        ADD_FAILURE() << year << ": " << what;
}

TEST(Holidays, EveryRuleGivesAWholeDayOnOrAfterItsStart)
{
    const int election = IndexOf("Election Day USA");
    // Midnight and noon. At noon a holiday on the same day has already begun, so the next one must
    // be found.
    const double times[] = {0, 0.5};
    for (int index = 0; index < kHolidayCount; ++index) {
        SCOPED_TRACE(HolidayNames[index]);
        for (int year = 1; year <= 9998; year += 23) {
            const TDateTime starts[] = {EncodeDate(year, 1, 1),  EncodeDate(year, 3, 22),
                                        EncodeDate(year, 4, 20), EncodeDate(year, 6, 30),
                                        EncodeDate(year, 11, 5), EncodeDate(year, 12, 31)};
            for (TDateTime start : starts)
                for (double t : times) {
                    TDateTime from = start + t;
                    TDateTime got = GetHolidayDate(index, from);
                    ASSERT_EQ(got, DateOf(got)) << year;
                    ASSERT_GE(got, from) << Text(from);
                    // Election Day comes every fourth year, so the comparison with this year or
                    // the next below does not fit it. A start after the election of a
                    // leap-numbered year gives the longest wait, 4 years.
                    if (index == election) {
                        int y = YearOf(got);
                        ASSERT_EQ(y % 4, 0) << Text(from);
                        ASSERT_EQ(got, HolidayDateInYear(index, y));
                        ASSERT_LE(y - year, 4) << Text(from);
                        continue;
                    }
                    // The rule's date of this year or of the next (which for
                    // Hanukkah may fall in January of the year after).
                    const TDateTime thisYear = HolidayDateInYear(index, year);
                    // The result must be the nearest date and not just a later one: this year's if
                    // it is not yet past, otherwise next year's.
                    if (thisYear >= from) {
                        ASSERT_EQ(got, thisYear) << Text(from);
                    } else {
                        ASSERT_EQ(got, HolidayDateInYear(index, year + 1)) << Text(from);
                    }
                }
        }
        // The last years of the calendar still give a date.
        EXPECT_GE(GetHolidayDate(index, EncodeDate(9999, 12, 31)), EncodeDate(9999, 12, 31));
    }
}

TEST(Holidays, HolidayEventsRollOverToTheirNextDate)
{
    TCustomEvent e;
    e.PredefIndex = static_cast<std::int8_t>(IndexOf("Election Day USA"));
    e.Recurring = true;
    e.FreqFactor = ffYear;
    e.FreqUnitCnt = 4;
    e.EventDate = EncodeDate(2008, 11, 4);
    // A quarter of a day, 6:00 in the morning of the event. The alarm has to keep this distance
    // when the event moves.
    e.AlarmTime = EncodeDate(2008, 11, 4) + 0.25;
    e.Cleared = e.AutoClear = true;
    EXPECT_TRUE(e.RollOver(EncodeDate(2010, 1, 1)));
    // Adding four years to the old date would give 4 November 2012. The holiday's own rule decides
    // instead and gives the 6th.
    EXPECT_EQ(Text(e.EventDate), "2012-11-6");
    EXPECT_EQ(e.AlarmTime, EncodeDate(2012, 11, 6) + 0.25);
    EXPECT_EQ(e.GetDisplayName(), "Election Day USA");
    e.PredefIndex = static_cast<std::int8_t>(IndexOf("Independence Day USA -- [1776]"));
    e.EventDate = EncodeDate(2026, 7, 4);
    // The bracketed year in the name is replaced by the count of years up to the event's date:
    // 2026 - 1776 = 250.
    EXPECT_EQ(e.GetDisplayName(), "Independence Day USA -- 250th");
}
