// A whole list rolled over to one day, as opening a document does: the
// events share the work on that day's calendar (its month, the months after
// it, the month of the event last decoded), and each must still land where
// stepping it alone lands. Every rule kind, from the month ends, leap days
// and year ends of the two years before each of a table of days that are
// themselves month ends, leap days and year ends.
#include "SteppingRule.h"

#include "model/Clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

TDateTime Day(int Y, int M, int D) { return EncodeDate(Y, M, D); }

struct TRule {
    const char *Name;
    std::function<void(TCustomEvent &)> Set;
};

void Fixed(TCustomEvent &E, std::uint8_t Unit, int Count, int DayOfMonth)
{
    E.FixDay = true;
    E.FreqFactor = Unit;
    E.FreqUnitCnt = static_cast<std::int8_t>(Count);
    E.DayOfMonth = static_cast<std::uint8_t>(DayOfMonth ? DayOfMonth : DayOf(E.EventDate));
}

void Formulated(TCustomEvent &E, std::uint8_t Unit, int Count, int Adj, int Kind)
{
    E.FixDay = false;
    E.FreqFactor = Unit;
    E.FreqUnitCnt = static_cast<std::int8_t>(Count);
    E.DayAdj = static_cast<std::uint8_t>(Adj);
    E.DayKind = static_cast<std::uint8_t>(Kind);
}

const std::vector<TRule> &Rules()
{
    static const std::vector<TRule> rules = {
        {"yearly", [](TCustomEvent &e) { Fixed(e, ffYear, 1, 0); }},
        {"every 2 years", [](TCustomEvent &e) { Fixed(e, ffYear, 2, 0); }},
        {"every 4 years on the 29th", [](TCustomEvent &e) { Fixed(e, ffYear, 4, 29); }},
        {"monthly", [](TCustomEvent &e) { Fixed(e, ffMonth, 1, 0); }},
        {"monthly on the 31st", [](TCustomEvent &e) { Fixed(e, ffMonth, 1, 31); }},
        {"monthly on the 30th", [](TCustomEvent &e) { Fixed(e, ffMonth, 1, 30); }},
        {"every 2 months on the 29th", [](TCustomEvent &e) { Fixed(e, ffMonth, 2, 29); }},
        {"every 3 months", [](TCustomEvent &e) { Fixed(e, ffMonth, 3, 0); }},
        {"every 5 months on the 31st", [](TCustomEvent &e) { Fixed(e, ffMonth, 5, 31); }},
        {"every 13 months", [](TCustomEvent &e) { Fixed(e, ffMonth, 13, 0); }},
        {"weekly on Monday and Friday",
         [](TCustomEvent &e) {
             Fixed(e, ffWeek, 1, 0);
             e.SetWeekDay(2, true);
             e.SetWeekDay(6, true);
         }},
        {"every 2 weeks on Sunday",
         [](TCustomEvent &e) {
             Fixed(e, ffWeek, 2, 0);
             e.SetWeekDay(1, true);
         }},
        {"daily", [](TCustomEvent &e) { Fixed(e, ffDay, 1, 0); }},
        {"every 3 days", [](TCustomEvent &e) { Fixed(e, ffDay, 3, 0); }},
        {"every 7 days", [](TCustomEvent &e) { Fixed(e, ffDay, 7, 0); }},
        {"first day of the month", [](TCustomEvent &e) { Formulated(e, ffMonth, 1, daFirst, dkDay); }},
        {"last day of the month", [](TCustomEvent &e) { Formulated(e, ffMonth, 1, daLast, dkDay); }},
        {"last weekday of every 2 months",
         [](TCustomEvent &e) { Formulated(e, ffMonth, 2, daLast, dkWeekday); }},
        {"second weekend day monthly", [](TCustomEvent &e) { Formulated(e, ffMonth, 1, 1, dkWeekendDay); }},
        {"fourth Sunday monthly", [](TCustomEvent &e) { Formulated(e, ffMonth, 1, 3, dkSunday); }},
        {"last Saturday every 3 months",
         [](TCustomEvent &e) { Formulated(e, ffMonth, 3, daLast, dkSaturday); }},
        {"third Wednesday yearly", [](TCustomEvent &e) { Formulated(e, ffYear, 1, 2, dkSunday + 3); }},
        {"last Friday every 2 years",
         [](TCustomEvent &e) { Formulated(e, ffYear, 2, daLast, dkSunday + 5); }},
        {"first weekday yearly", [](TCustomEvent &e) { Formulated(e, ffYear, 1, daFirst, dkWeekday); }},
    };
    return rules;
}

// The month ends, leap days, year ends and firsts of the months of the two
// years before Today, and Today itself (not passed: left alone). In date
// order, as a saved document holds them, or taken from both ends in turn,
// so that each event's day lies in another month, and mostly another year,
// than the day before it.
std::vector<TDateTime> StartDays(TDateTime Today, bool FromBothEnds)
{
    std::vector<TDateTime> days;
    const TDateParts t = DecodeDate(Today);
    for (int back = 24; back >= 0; --back) {
        int year = t.Year, month = t.Month - back;
        while (month < 1) {
            month += 12;
            --year;
        }
        const int length = DaysInAMonth(year, month);
        for (int d : {1, 28, 29, 30, 31})
            if (d <= length)
                days.push_back(Day(year, month, d));
    }
    days.push_back(Today);
    if (!FromBothEnds)
        return days;
    std::vector<TDateTime> mixed;
    for (std::size_t front = 0, back = days.size(); front < back;) {
        mixed.push_back(days[front++]);
        if (front < back)
            mixed.push_back(days[--back]);
    }
    return mixed;
}

std::string Describe(TDateTime Date, bool AutoClear)
{
    const TDateParts d = DecodeDate(Date);
    std::ostringstream s;
    s.precision(17);
    s << d.Year << "-" << d.Month << "-" << d.Day << " (" << Date << ")" << (AutoClear ? " to today" : "");
    return s.str();
}

} // namespace

TEST(Recurrence, AListRolledToOneDayAgreesWithSteppingEachEvent)
{
    const TDateTime todays[] = {
        Day(2024, 2, 29), Day(2024, 3, 1),   Day(2023, 2, 28), Day(2023, 3, 1),  Day(2024, 12, 31),
        Day(2025, 1, 1),  Day(2024, 4, 30),  Day(2024, 1, 31), Day(2100, 2, 28), Day(2100, 3, 1),
        Day(2000, 2, 29), Day(9999, 12, 31), Day(9999, 2, 1),
    };
    for (const TDateTime today : todays)
        for (const bool fromBothEnds : {false, true}) {
            SCOPED_TRACE(testing::Message() << "today " << DecodeDate(today).Year << "-"
                                            << DecodeDate(today).Month << "-" << DecodeDate(today).Day
                                            << (fromBothEnds ? ", days from both ends" : ", days in order"));
            TFixedClock clock(today + 0.5);
            TScopedClock useClock(clock);
            TEventList list;
            struct TExpected {
                const TCustomEvent *Event;
                TCustomEvent Stepped;
                const char *Rule;
                TDateTime Start;
            };
            std::vector<TExpected> expected;
            int n = 0;
            for (const TDateTime start : StartDays(today, fromBothEnds))
                for (const TRule &rule : Rules()) {
                    auto e = std::make_unique<TCustomEvent>();
                    e->PredefIndex = -1;
                    e->Recurring = true;
                    e->Cleared = true;
                    e->AutoClear = n % 3 != 0; // the others move one occurrence on
                    e->EventDate = n % 4 == 0 ? start + 0.75 : start;
                    e->AlarmTime = start + 0.25;
                    rule.Set(*e);
                    ++n;
                    TCustomEvent stepped = *e;
                    const TDateTime day = DateOf(stepped.EventDate);
                    if (day < today)
                        SteppedRollOver(stepped, stepped.AutoClear ? today : day + 1);
                    expected.push_back({e.get(), stepped, rule.Name, e->EventDate});
                    list.Add(e.release());
                }
            list.RollOverEvents(false);
            int mismatches = 0;
            for (const TExpected &x : expected) {
                if (x.Event->EventDate == x.Stepped.EventDate && x.Event->AlarmTime == x.Stepped.AlarmTime &&
                    x.Event->Cleared == x.Stepped.Cleared)
                    continue;
                if (++mismatches <= 10)
                    ADD_FAILURE() << x.Rule << " from " << Describe(x.Start, x.Stepped.AutoClear) << ": "
                                  << Describe(x.Event->EventDate, x.Event->AutoClear) << ", stepping gives "
                                  << Describe(x.Stepped.EventDate, x.Stepped.AutoClear);
            }
            EXPECT_EQ(mismatches, 0);
            // The list comes out in date order.
            for (int i = 1; i < list.Count(); ++i)
                ASSERT_LE(CompareEvents(list.GetItem(i - 1), list.GetItem(i)), 0);
        }
}
