/*
 * Finds an event's next date by walking its rule forward one occurrence at a time up to a target
 * day; built-in holidays are looked up instead. SteppedRollOver gets the date from
 * SteppedNextDate, which calls Step in a loop and feeds each result back in. Days travel as whole
 * numbers counted from kEpoch, and small helpers turn them into calendar dates and back. An empty
 * result from Step ends the walk.
 */
#include "SteppingRule.h"

#include "model/Holidays.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace corvale::test {

namespace {

namespace ch = std::chrono;

// Day 0 is 30 December 1899, so 1 January 1900 is day 2.
constexpr ch::sys_days kEpoch = ch::sys_days{ch::year{1899} / ch::December / 30};

// The days a date can be read from: 1 January 0001 to the last year that
// encodes (the rules may look past 9999; the loop below stops them there).
bool Decodes(double Day)
{
    static const double last = (ch::sys_days{ch::year{kLastRuleYear} / ch::December / 31} - kEpoch).count();
    return Day >= kMinDateTime && Day <= last;
}

ch::year_month_day Ymd(double Day)
{
    // Expects a whole day: the cast truncates toward zero, so -1.5 would read as -1, not -2.
    return ch::year_month_day{kEpoch + ch::days{static_cast<long long>(Day)}};
}

double DayOf(int Year, unsigned Month, unsigned Day)
{
    return static_cast<double>(
        (ch::sys_days{ch::year{Year} / ch::month{Month} / ch::day{Day}} - kEpoch).count());
}

// 1 Sunday .. 7 Saturday.
int WeekDay(double Day)
{
    return static_cast<int>(ch::weekday{kEpoch + ch::days{static_cast<long long>(Day)}}.c_encoding()) + 1;
}

unsigned Length(int Year, unsigned Month)
{
    return static_cast<unsigned>(
        ch::year_month_day_last{ch::year{Year}, ch::month_day_last{ch::month{Month}}}.day());
}

bool Skips(int Kind, double Day)
{
    bool weekend = WeekDay(Day) == 1 || WeekDay(Day) == 7;
    return (Kind == 1 && weekend) || (Kind == 2 && !weekend);
}

// The N-th or last day of a kind, walking the days of the month.
double NthDay(int Year, unsigned Month, int N, int Kind)
{
    const double first = DayOf(Year, Month, 1);
    const double last = first + Length(Year, Month) - 1;
    if (Kind >= 3) {
        // The N-th such weekday, or the last one when there are fewer.
        double found = 0;
        // The count stops at five, the most a month can hold, and found keeps the latest match: N
        // = 5 in a month with four Sundays gives the fourth.
        int count = 0;
        for (double d = first; d <= last && count < std::min(N, 5); ++d)
            if (WeekDay(d) == Kind - 2) {
                found = d;
                ++count;
            }
        return found;
    }
    if (N >= 5) {
        double d = last;
        while (Skips(Kind, d))
            d -= 1;
        return d;
    }
    // Starting one day early lets the first advance land on the 1st. For the second weekend day of
    // March 2024, which begins on a Friday, d goes to Saturday the 2nd, then Sunday the 3rd.
    double d = first - 1;
    for (int i = 0; i < N; ++i) {
        d += 1;
        while (Skips(Kind, d))
            d += 1;
    }
    return d;
}

// One step of the rule from day D, or nothing when it cannot step.
std::optional<double> Step(const TCustomEvent &E, double D)
{
    const int n = E.FreqUnitCnt;
    if (E.FixDay) {
        switch (E.FreqFactor) {
        case ffYear:
        case ffMonth: {
            if (!Decodes(D))
                return std::nullopt;
            ch::year_month_day ymd = Ymd(D);
            long long total = static_cast<int>(ymd.year()) * 12LL + static_cast<unsigned>(ymd.month()) - 1 +
                              (E.FreqFactor == ffYear ? 12LL * n : n);
            int year = static_cast<int>(total / 12);
            unsigned month = static_cast<unsigned>(total % 12) + 1;
            if (year > kLastRuleYear)
                return std::nullopt;
            unsigned length = Length(year, month);
            unsigned day = std::min(static_cast<unsigned>(ymd.day()), length);
            // A day cut short by a small month is lifted again once a month is long enough. With
            // DayOfMonth 31, 31 January 2024 gives 29 February, and the next step gives 31 March,
            // not the 29th.
            if (day < E.DayOfMonth && length >= E.DayOfMonth)
                day = E.DayOfMonth;
            return DayOf(year, month, day);
        }
        case ffWeek: {
            if (!Decodes(D))
                return std::nullopt;
            int w = WeekDay(D);
            int w2 = E.NextWeekDay(w + 1);
            if (w2 == 0)
                return std::nullopt;
            double next = D - w + w2;
            // A weekday no later than w falls in a later week: from Friday (6) to Monday (2) with
            // n = 1, D - 6 + 2 + 7 is D + 3.
            if (w2 <= w)
                next += 7.0 * n;
            return next;
        }
        case ffDay:
            return D + n;
        default:
            return std::nullopt;
        }
    }
    if (E.DayKind > 9 || !Decodes(D))
        return std::nullopt;
    ch::year_month_day ymd = Ymd(D);
    int y = static_cast<int>(ymd.year());
    int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    if (E.FreqFactor == ffYear) {
        y += n;
    } else {
        m += n;
        y += m / 12;
        m %= 12;
        // December leaves remainder 0 and one year too many: November plus 1 is 12, which must
        // stay December of the same year.
        if (m == 0) {
            m = 12;
            --y;
        }
    }
    if (y > kLastRuleYear)
        return std::nullopt;
    // DayAdj counts from 0, so 4 becomes N = 5, the last such day.
    return NthDay(y, static_cast<unsigned>(m), E.DayAdj + 1, E.DayKind);
}

} // namespace

TDateTime SteppedNextDate(const TCustomEvent &E, TDateTime From)
{
    if (E.PredefIndex >= 0) {
        if (E.PredefIndex >= kHolidayCount)
            return E.EventDate;
        try {
            return GetHolidayDate(E.PredefIndex, From);
        } catch (const EConvertError &) {
            return E.EventDate;
        }
    }
    double d = DateOf(E.EventDate);
    if (E.FreqUnitCnt >= 1) {
        while (d < From) {
            std::optional<double> next = Step(E, d);
            // A step that does not move forward, or that passes the last day
            // of the calendar, is not taken: the rule stops there.
            if (!next || !(*next > d) || *next > kMaxDateTime)
                break;
            d = *next;
        }
    }
    // When the walk stopped early, d is the last day reached and may still lie before From.
    return ComposeDateTime(d, E.EventDate);
}

bool SteppedRollOver(TCustomEvent &E, TDateTime From)
{
    if (DateOf(E.EventDate) >= From)
        return false;
    TDateTime next = SteppedNextDate(E, From);
    if (!(DateOf(next) > DateOf(E.EventDate)))
        return false;
    E.EventDate = next;
    E.AlarmTime = ComposeDateTime(DateOf(next), E.AlarmTime);
    // Only an event with AutoClear comes out cleared at its new date; the others become open
    // again.
    E.Cleared = E.AutoClear;
    return true;
}

} // namespace corvale::test
