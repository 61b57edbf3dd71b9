// The program's next dates, which count whole periods up to the target,
// against the literal stepping rule, on random events of every rule kind and
// random targets before, on and after their dates. The count of events is
// CORVALE_RECURRENCE_EVENTS when set, else a million.
#include "SteppingRule.h"

#include "model/Holidays.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

using namespace corvale;
using namespace corvale::test;

namespace {

long long EventCount()
{
    if (const char *text = std::getenv("CORVALE_RECURRENCE_EVENTS"))
        return std::atoll(text);
    return 1'000'000;
}

class TRandomEvents {
public:
    explicit TRandomEvents(std::uint64_t Seed) : FRandom(Seed) {}

    TCustomEvent Event()
    {
        TCustomEvent e;
        e.PredefIndex = Chance(3) ? static_cast<std::int8_t>(Between(0, kHolidayCount - 1)) : -1;
        e.Recurring = true;
        e.Cleared = true;
        e.AutoClear = Chance(50);
        e.Alarm = Chance(30);
        const int kind = Between(0, 13);
        e.FixDay = kind < 8;
        if (kind < 8)
            e.FreqFactor = static_cast<std::uint8_t>(kind % 4);
        else if (kind < 12)
            e.FreqFactor = static_cast<std::uint8_t>(kind % 2); // formulated: year or month
        else
            e.FreqFactor = static_cast<std::uint8_t>(Between(2, 255)); // an odd unit
        e.FreqUnitCnt = static_cast<std::int8_t>(Chance(1)    ? Between(-128, 0)
                                                 : Chance(50) ? Between(1, 3)
                                                              : Between(1, 127));
        const int day = EventDay();
        e.EventDate = ComposeDateTime(day, TimeOfDay());
        e.AlarmTime = ComposeDateTime(day, TimeOfDay());
        const TCalendarDate c = CalendarOf(day);
        e.DayOfMonth = static_cast<std::uint8_t>(Chance(70)   ? c.Day
                                                 : Chance(50) ? Between(29, 31)
                                                              : Between(0, 255));
        for (int d = 1; d <= 7; ++d)
            e.SetWeekDay(d, Chance(2) ? false : Chance(40));
        if (!Chance(2) && e.NextWeekDay(1) == 0)
            e.SetWeekDay(Between(1, 7), true);
        e.DayAdj = static_cast<std::uint8_t>(Chance(3) ? Between(0, 255) : Between(0, 4));
        e.DayKind = static_cast<std::uint8_t>(Chance(3) ? Between(0, 255) : Between(0, 9));
        return e;
    }

    // A target before, on or after the event's day, near it or many periods
    // on, or past the end of the calendar (for an event near that end).
    TDateTime Target(const TCustomEvent &E)
    {
        const double day = DateOf(E.EventDate);
        const double units[4] = {365.25, 30.44, 7, 1};
        const double period = std::max(1, static_cast<int>(E.FreqUnitCnt)) * units[E.FreqFactor % 4];
        // Past the calendar's end only from near it, so that stepping there
        // stays short.
        const bool nearEnd = (kMaxDateTime - day) / period < 2000;
        const int mode = Between(0, nearEnd ? 99 : 92);
        double target;
        if (mode < 10)
            target = day - Real(0, 3 * period);
        else if (mode < 20)
            target = day;
        else if (mode < 60)
            target = day + Real(1, 3 * period);
        else if (mode < 88)
            target = day + Real(1, 100 * period);
        else if (mode < 93)
            target = day + Real(1, 1000 * period);
        else if (mode < 97)
            target = kMaxDateTime + Real(-40, 400);
        else
            target = Chance(50) ? 1e9 : std::numeric_limits<double>::infinity();
        if (std::isfinite(target)) {
            target = std::floor(target);
            if (Chance(30))
                target += Real(0, 1);
        }
        return target;
    }

private:
    std::mt19937_64 FRandom;

    int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }
    double Real(double Low, double High)
    {
        return std::uniform_real_distribution<double>(Low, High)(FRandom);
    }
    bool Chance(int Percent) { return Between(0, 99) < Percent; }

    // Mostly 1900 to 9999, some near its end, a few before 1899 (negative
    // values); now and then the last day of a month.
    int EventDay()
    {
        const int mode = Between(0, 99);
        const int year = mode < 88 ? Between(1900, 9999) : mode < 96 ? Between(9980, 9999) : Between(1, 1899);
        const int month = Between(1, 12);
        const int length = MonthLength(year, month);
        const int day = Chance(15) ? length : Between(1, length);
        return static_cast<int>(DayNumberOf(year, month, day));
    }

    TDateTime TimeOfDay() { return Chance(50) ? 0 : Between(1, 86'399'999) / kMSecsPerDay; }
};

std::string Describe(const TCustomEvent &E, TDateTime From)
{
    std::ostringstream s;
    s.precision(17);
    s << "EventDate " << E.EventDate << " (" << YearOf(E.EventDate) << "-" << MonthOf(E.EventDate) << "-"
      << DayOf(E.EventDate) << ") From " << From << " PredefIndex " << int(E.PredefIndex) << " FixDay "
      << E.FixDay << " FreqFactor " << int(E.FreqFactor) << " FreqUnitCnt " << int(E.FreqUnitCnt)
      << " DayOfMonth " << int(E.DayOfMonth) << " DayAdj " << int(E.DayAdj) << " DayKind " << int(E.DayKind)
      << " WeekDays ";
    for (int d = 1; d <= 7; ++d)
        s << E.GetWeekDay(d);
    return s.str();
}

bool Same(double A, double B) { return A == B || (A != A && B != B); }

} // namespace

TEST(Recurrence, CountingWholePeriodsAgreesWithSteppingEachOccurrence)
{
    TRandomEvents random(0xC0'4A1E'2026);
    const long long count = EventCount();
    ASSERT_GE(count, 1);
    long long mismatches = 0, moved = 0;
    for (long long i = 0; i < count && mismatches < 10; ++i) {
        const TCustomEvent event = random.Event();
        const TDateTime from = random.Target(event);
        const TDateTime expected = SteppedNextDate(event, from);
        const TDateTime actual = event.GetNextDate(from);
        TCustomEvent stepped = event, counted = event;
        const bool steppedMoved = SteppedRollOver(stepped, from);
        const bool countedMoved = counted.RollOver(from);
        moved += countedMoved;
        if (!Same(expected, actual) || steppedMoved != countedMoved ||
            !Same(stepped.EventDate, counted.EventDate) || !Same(stepped.AlarmTime, counted.AlarmTime) ||
            stepped.Cleared != counted.Cleared) {
            ++mismatches;
            ADD_FAILURE() << Describe(event, from) << "\n  stepping: " << expected << " moved "
                          << steppedMoved << "\n  counting: " << actual << " moved " << countedMoved;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The mix must make most events move, or it would prove little.
    EXPECT_GT(moved, count / 2);
}
