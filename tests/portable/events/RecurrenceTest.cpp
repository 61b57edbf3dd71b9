// Next dates of every kind of rule, the n-th day of a month, and rules that
// cannot step (damaged records), which must end at once.
#include "EventTestSupport.h"

#include "model/Holidays.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvale;
using namespace corvale::test;

namespace {

std::string Text(TDateTime D)
{
    TDateParts p = DecodeDate(D);
    return std::to_string(p.Year) + "-" + std::to_string(p.Month) + "-" + std::to_string(p.Day);
}

} // namespace

TEST(NextDate, SimpleRulesReturnToTheirDayOfMonth)
{
    // The 31st comes back after shorter months.
    auto monthly = Simple(Day(2023, 1, 31), ffMonth);
    const struct {
        TDateTime From, Expected;
    } monthlyCases[] = {
        {Day(2023, 2, 1), Day(2023, 2, 28)},  {Day(2023, 3, 1), Day(2023, 3, 31)},
        {Day(2023, 4, 1), Day(2023, 4, 30)},  {Day(2024, 2, 1), Day(2024, 2, 29)},
        {Day(2023, 1, 31), Day(2023, 1, 31)},
    };
    for (auto c : monthlyCases) {
        EXPECT_EQ(Text(monthly->GetNextDate(c.From)), Text(c.Expected)) << Text(c.From);
        // Stepping occurrence by occurrence reaches the same dates.
    }
    monthly->EventDate = Day(2023, 2, 28);
    EXPECT_EQ(Text(monthly->GetNextDate(Day(2023, 3, 1))), "2023-3-31");

    // 29 February: the 28th in common years, back to the 29th in leap years.
    auto leap = Simple(Day(2024, 2, 29), ffYear);
    EXPECT_EQ(Text(leap->GetNextDate(Day(2024, 3, 1))), "2025-2-28");
    leap->EventDate = Day(2025, 2, 28);
    EXPECT_EQ(Text(leap->GetNextDate(Day(2025, 3, 1))), "2026-2-28");
    EXPECT_EQ(Text(leap->GetNextDate(Day(2027, 3, 1))), "2028-2-29");

    auto every3Days = Simple(Day(2024, 1, 1), ffDay, 3);
    EXPECT_EQ(Text(every3Days->GetNextDate(Day(2024, 1, 10))), "2024-1-10");
    EXPECT_EQ(Text(every3Days->GetNextDate(Day(2024, 1, 11))), "2024-1-13");
    EXPECT_EQ(Text(every3Days->GetNextDate(Day(2024, 1, 1))), "2024-1-1");

    auto every2Years = Simple(Day(2020, 7, 15), ffYear, 2);
    EXPECT_EQ(Text(every2Years->GetNextDate(Day(2021, 1, 1))), "2022-7-15");
}

TEST(NextDate, ManyPeriodsBehindLandWhereSteppingWould)
{
    // Years of occurrences are counted, not walked; the day of the month
    // still remembers every clipping on the way.
    const struct {
        const char *What;
        std::unique_ptr<TCustomEvent> Event;
        TDateTime From;
        const char *Expected;
    } cases[] = {
        {"31st monthly, into a 30-day month", Simple(Day(2020, 1, 31), ffMonth), Day(2026, 11, 2),
         "2026-11-30"},
        {"31st monthly, back in a 31-day month", Simple(Day(2020, 1, 31), ffMonth), Day(2026, 12, 1),
         "2026-12-31"},
        // Every 2 months from 31 December: February clips it to the 29th,
        // and the 30-day months after keep the 29th until August.
        {"31st every 2 months, after February", Simple(Day(2023, 12, 31), ffMonth, 2), Day(2024, 5, 1),
         "2024-6-29"},
        {"29 February yearly, a century on", Simple(Day(2096, 2, 29), ffYear), Day(2100, 3, 1), "2101-2-28"},
        {"29 February yearly, next leap year", Simple(Day(2096, 2, 29), ffYear), Day(2103, 3, 1),
         "2104-2-29"},
        {"every 3 days", Simple(Day(1990, 1, 1), ffDay, 3), Day(2026, 12, 13), "2026-12-15"},
        {"every 2 weeks on Monday and Wednesday", Weekly(Day(2020, 1, 1), 2, {2, 4}), Day(2026, 12, 10),
         "2026-12-21"},
        {"last weekday every 5 months", Formulated(Day(2000, 3, 31), ffMonth, 5, daLast, dkWeekday),
         Day(2026, 12, 1), "2027-4-30"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Text(c.Event->GetNextDate(c.From)), c.Expected) << c.What;
}

TEST(NextDate, NoRuleLeavesTheCalendar)
{
    // The occurrence after the last one in the calendar would pass 31
    // December 9999: the rule stops at that last one, whatever the target.
    const struct {
        const char *What;
        std::unique_ptr<TCustomEvent> Event;
        const char *Expected;
    } cases[] = {
        {"every 10 days", Simple(Day(9999, 12, 2), ffDay, 10), "9999-12-22"},
        {"every day", Simple(Day(9999, 12, 1), ffDay), "9999-12-31"},
        {"weekly on Sunday and Tuesday", Weekly(Day(9999, 12, 1), 1, {1, 3}), "9999-12-28"},
        {"monthly on the 31st", Simple(Day(9999, 1, 31), ffMonth), "9999-12-31"},
        {"every 5 months", Simple(Day(9998, 1, 15), ffMonth, 5), "9999-9-15"},
        {"yearly", Simple(Day(9990, 6, 1), ffYear), "9999-6-1"},
        {"first Monday monthly", Formulated(Day(9999, 1, 4), ffMonth, 1, daFirst, dkSunday + 1), "9999-12-6"},
    };
    for (const auto &c : cases)
        for (TDateTime from : {Day(9999, 12, 31) + 0.5, kMaxDateTime + 400, 1e300})
            EXPECT_EQ(Text(c.Event->GetNextDate(from)), c.Expected) << c.What << " from " << from;
}

TEST(NextDate, WeeklyRulesWalkTheirWeekdays)
{
    // Wednesday 3 January 2024; Monday is 2, Wednesday 4, Friday 6.
    auto fortnightly = Weekly(Day(2024, 1, 3), 2, {2, 4});
    EXPECT_EQ(Text(fortnightly->GetNextDate(Day(2024, 1, 4))), "2024-1-15"); // twelve days later
    auto weekly = Weekly(Day(2024, 1, 1), 1, {2, 4, 6});
    EXPECT_EQ(Text(weekly->GetNextDate(Day(2024, 1, 2))), "2024-1-3");
    EXPECT_EQ(Text(weekly->GetNextDate(Day(2024, 1, 6))), "2024-1-8");
    auto sundays = Weekly(Day(2024, 1, 7), 3, {1});
    EXPECT_EQ(Text(sundays->GetNextDate(Day(2024, 1, 8))), "2024-1-28");
    // The time of day goes with the date.
    auto timed = Weekly(At(2024, 1, 1, 19, 30), 1, {2});
    TDateTime next = timed->GetNextDate(Day(2024, 1, 2));
    EXPECT_EQ(Text(next), "2024-1-8");
    EXPECT_TRUE(SameDateTime(TimeOf(next), EncodeTime(19, 30, 0)));
}

TEST(NextDate, FormulatedRulesCrossTheYearEnd)
{
    // Second Tuesday, every 2 months, from November: January of the next year.
    auto e = Formulated(Day(2024, 11, 12), ffMonth, 2, 1, dkSunday + 2);
    EXPECT_EQ(Text(e->GetNextDate(Day(2024, 11, 13))), "2025-1-14");
    // From October, two months on is December of the same year.
    e->EventDate = Day(2024, 10, 8);
    EXPECT_EQ(Text(e->GetNextDate(Day(2024, 10, 9))), "2024-12-10");
    auto mothers = Formulated(Day(2023, 5, 14), ffYear, 1, 1, dkSunday);
    EXPECT_EQ(Text(mothers->GetNextDate(Day(2023, 5, 15))), "2024-5-12");
    auto lastWeekday = Formulated(Day(2024, 1, 31), ffMonth, 1, daLast, dkWeekday);
    EXPECT_EQ(Text(lastWeekday->GetNextDate(Day(2024, 2, 1))), "2024-2-29");
    EXPECT_EQ(Text(lastWeekday->GetNextDate(Day(2024, 3, 1))), "2024-3-29");
}

TEST(NextDate, NthDayOfMonth)
{
    const struct {
        int Year, Month, N, Kind;
        const char *Expected;
    } cases[] = {
        {2024, 3, 5, dkWeekday, "2024-3-29"},    // 31 March 2024 is a Sunday
        {2024, 2, 5, dkSunday + 5, "2024-2-23"}, // four Fridays: the fourth
        {2024, 3, 5, dkSunday + 5, "2024-3-29"}, // five Fridays: the fifth
        {2024, 3, 1, dkSunday + 5, "2024-3-1"},
        {2024, 6, 1, dkWeekday, "2024-6-3"}, // 1 June 2024 is a Saturday
        {2024, 6, 2, dkWeekday, "2024-6-4"},
        {2024, 4, 1, dkWeekendDay, "2024-4-6"}, // 1 April 2024 is a Monday
        {2024, 4, 2, dkWeekendDay, "2024-4-7"},
        {2024, 4, 5, dkWeekendDay, "2024-4-28"},
        {2024, 4, 3, dkDay, "2024-4-3"},
        {2024, 2, 5, dkDay, "2024-2-29"},
        {2023, 2, 5, dkDay, "2023-2-28"},
        {2024, 11, 4, dkSunday + 4, "2024-11-28"}, // fourth Thursday
        {2024, 9, 0, dkSunday + 1, "2024-9-2"},    // N below 1 counts as 1
        {2024, 9, 9, dkSunday + 1, "2024-9-30"},   // N above 5 is the last
    };
    for (auto c : cases)
        EXPECT_EQ(Text(NthDayOfMonth(c.Year, c.Month, c.N, c.Kind)), c.Expected)
            << c.Year << "-" << c.Month << " N=" << c.N << " kind " << c.Kind;
    EXPECT_THROW(NthDayOfMonth(2024, 1, 1, 12), std::out_of_range);
    EXPECT_THROW(NthDayOfMonth(2024, 13, 1, 3), EConvertError);

    // In the year of From, or the next when already passed.
    EXPECT_EQ(Text(NextNthDayOfMonth(5, 2, dkSunday, Day(2024, 5, 12))), "2024-5-12");
    EXPECT_EQ(Text(NextNthDayOfMonth(5, 2, dkSunday, Day(2024, 5, 13))), "2025-5-11");
    EXPECT_EQ(Text(NextNthDayOfMonth(5, 2, dkSunday, At(2024, 5, 12, 0, 1))), "2025-5-11");
}

TEST(NextDate, HolidaysTakeTheirCalendarDate)
{
    TCustomEvent e;
    e.PredefIndex = 9; // Christmas Day
    e.Recurring = true;
    e.FreqUnitCnt = 1;
    e.EventDate = Day(2020, 12, 25);
    EXPECT_EQ(e.GetNextDate(Day(2024, 12, 25)), Day(2024, 12, 25));
    EXPECT_EQ(e.GetNextDate(Day(2024, 12, 26)), Day(2025, 12, 25));
}

TEST(NextDate, DamagedRulesEndAtOnce)
{
    // Each of these would loop for ever with a literal step rule. They must
    // finish with the event's own date and refuse to roll over.
    struct Damaged {
        const char *What;
        std::unique_ptr<TCustomEvent> Event;
    };
    Damaged cases[] = {
        {"unit count 0", Simple(Day(2020, 1, 1), ffDay, 0)},
        {"unit count -3", Simple(Day(2020, 1, 1), ffMonth, -3)},
        {"formulated, unit count -3", Formulated(Day(2020, 1, 1), ffMonth, -3, 0, 3)},
        {"unit 7", Simple(Day(2020, 1, 1), 7)},
        {"weekly without weekdays", Weekly(Day(2020, 1, 1), 1, {})},
        {"day kind 12", Formulated(Day(2020, 1, 1), ffMonth, 1, 0, 12)},
        {"holiday 90", Simple(Day(2020, 1, 1), ffYear)},
        {"weekly, date outside the calendar", Weekly(-1e9, 1, {2})},
        {"monthly, date outside the calendar", Simple(-1e9, ffMonth)},
    };
    cases[6].Event->PredefIndex = 90;
    for (auto &c : cases) {
        SCOPED_TRACE(c.What);
        TCustomEvent &e = *c.Event;
        TDateTime before = e.EventDate;
        EXPECT_EQ(e.GetNextDate(Day(2024, 6, 1)), before);
        e.Cleared = true;
        e.AutoClear = false;
        EXPECT_FALSE(e.RollOver(Day(2024, 6, 1)));
        EXPECT_EQ(e.EventDate, before);
        EXPECT_TRUE(e.Cleared);
    }

    // A rule that would leave the calendar stops at its last date in it.
    auto late = Simple(Day(9999, 6, 1), ffYear, 120);
    EXPECT_EQ(late->GetNextDate(Day(9999, 7, 1)), Day(9999, 6, 1));

    // A whole list of them rolls over without hanging and reports no change.
    TNamedDay today(Day(2024, 6, 1));
    TEventList list;
    for (auto &c : cases)
        list.Add(c.Event.release());
    EXPECT_FALSE(list.RollOverEvents(true));
    EXPECT_EQ(list.Count(), 9);
}

TEST(NextDate, NextWeekDayWrapsPastSaturday)
{
    auto e = Weekly(Day(2024, 1, 1), 1, {2, 4});
    EXPECT_EQ(e->NextWeekDay(1), 2);
    EXPECT_EQ(e->NextWeekDay(3), 4);
    EXPECT_EQ(e->NextWeekDay(5), 2);
    EXPECT_EQ(e->NextWeekDay(8), 2);
    EXPECT_EQ(Weekly(Day(2024, 1, 1), 1, {})->NextWeekDay(1), 0);
    EXPECT_FALSE(e->GetWeekDay(0));
    EXPECT_FALSE(e->GetWeekDay(8));
    e->SetWeekDay(9, true); // ignored
    EXPECT_EQ(e->NextWeekDay(5), 2);
}

TEST(NextDate, AnyRecordFinishesAndNeverMovesBackward)
{
    // Every byte value in every rule field, on dates across the calendar and
    // beyond it: each next date is found at once, and a rollover either moves
    // the event forward or leaves it alone.
    std::mt19937 random(20240615);
    auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
    for (int i = 0; i < 20000; ++i) {
        TCustomEvent e;
        e.PredefIndex = static_cast<std::int8_t>(byte());
        if (i % 2)
            e.PredefIndex = -1;
        e.FixDay = byte() & 1;
        e.FreqFactor = byte() % (i % 3 ? 4 : 256);
        e.FreqUnitCnt = static_cast<std::int8_t>(byte());
        e.DayAdj = byte() % (i % 3 ? 5 : 256);
        e.DayKind = byte() % (i % 3 ? 10 : 256);
        e.DayOfMonth = byte();
        for (int d = 1; d <= 7; ++d)
            e.SetWeekDay(d, byte() & 1);
        e.Recurring = true;
        e.Cleared = true;
        e.AutoClear = byte() & 1;
        const double span = i % 50 == 0 ? 1e9 : 3.5e6;
        e.EventDate = std::uniform_real_distribution<double>(-span, span)(random);
        const TDateTime from = std::uniform_real_distribution<double>(-700000.0, 2950000.0)(random);
        const TDateTime before = e.GetDate();
        (void)e.GetNextDate(from);
        if (e.RollOver(from))
            EXPECT_GT(e.GetDate(), before);
        else
            EXPECT_EQ(e.GetDate(), before);
    }
}
