#include "model/EventUnit.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/Holidays.h"
#include "model/SpinLock.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <new>
#include <numeric>

namespace corvale {

namespace {

const std::array<std::string, 4> kUnitWords = {"year", "month", "week", "day"};
const std::array<std::string, 5> kDayAdjWords = {"first", "second", "third", "fourth", "last"};
const std::array<std::string, 10> kDayKindWords = {"day",    "weekday", "weekend day", "Sunday",
                                                   "Monday", "Tuesday", "Wednesday",   "Thursday",
                                                   "Friday", "Saturday"};

template <std::size_t N>
const std::string &TableWord(const std::array<std::string, N> &Table, int Index, const char *What)
{
    if (Index < 0 || Index >= static_cast<int>(N))
        throw std::out_of_range(std::string(What) + " out of range (" + std::to_string(Index) + ")");
    return Table[Index];
}

// ---- next dates ------------------------------------------------------------
//
// A rule's occurrences, counted from the event's own day (occurrence 0), are
// strictly increasing, so the next date on or after a target is found by
// counting whole periods up to the target instead of walking them one by one.
// Every occurrence stays inside the calendar: where the next one would pass
// 31 December 9999 the rule stops at the last one before it.

constexpr std::int64_t kMaxDayNumber = static_cast<std::int64_t>(kMaxDateTime);
constexpr std::int64_t kMinDayNumber = static_cast<std::int64_t>(kMinDateTime);
constexpr std::int64_t kLastMonth = std::int64_t(kLastYear) * 12 + 11; // December 9999
// Day numbers a daily rule is counted on; past them a double no longer holds
// each day (and no document holds such a date).
constexpr double kCountableDays = 1e15;

// Ceiling of A / B for B > 0.
std::int64_t CeilDiv(std::int64_t A, std::int64_t B) { return A >= 0 ? (A + B - 1) / B : -(-A / B); }

// Ceiling of A / B for B > 0, with the periods most rules have (one month,
// a year of months) divided by a constant.
std::int64_t CeilDivPeriod(std::int64_t A, std::int64_t B)
{
    if (B == 1)
        return A;
    if (B == 12)
        return CeilDiv(A, 12);
    return CeilDiv(A, B);
}

// Months counted from January of year 0.
std::int64_t MonthIndex(const TCalendarDate &C) { return C.Year * 12 + (C.Month - 1); }
std::int64_t YearOfMonth(std::int64_t M) { return M / 12; }
int MonthOfMonth(std::int64_t M) { return static_cast<int>(M % 12) + 1; }

} // namespace

// A month as day numbers: its first day, its length and the weekday of its
// first day (1 Sunday .. 7 Saturday). Outside the unnamed namespace: the
// rollover's target, which other units name, holds a table of them.
struct TMonthDays {
    std::int64_t First;
    int Length;
    int FirstWeekDay;
};

namespace {

TMonthDays MonthDaysOf(std::int64_t Month)
{
    const std::int64_t year = YearOfMonth(Month);
    const int month = MonthOfMonth(Month);
    const std::int64_t first = DayNumberOf(year, month, 1);
    return {first, MonthLength(year, month), WeekDayOf(first)};
}

// The month (0..11) of each day of a common and of a leap year (day 0 the
// first of January), and the day of the year each month starts on.
struct TYearDays {
    std::uint8_t Month[2][366];
    std::uint16_t Start[2][12];
};

constexpr TYearDays MakeYearDays()
{
    TYearDays t{};
    for (int leap = 0; leap < 2; ++leap) {
        int day = 0;
        for (int m = 0; m < 12; ++m) {
            t.Start[leap][m] = static_cast<std::uint16_t>(day);
            const int length = MonthLength(leap ? 2000 : 2001, m + 1);
            for (int d = 0; d < length; ++d)
                t.Month[leap][day++] = static_cast<std::uint8_t>(m);
        }
    }
    return t;
}

constexpr TYearDays kYearDays = MakeYearDays();

} // namespace

// The day a next date is looked for from: the first whole day on or after
// From. A rollover moves a whole list to the same day (today); its day
// number and calendar date are worked out at their first use and kept for
// the other events.
class TNextDateTarget {
public:
    explicit TNextDateTarget(TDateTime AFrom) : From(AFrom) {}
    const TDateTime From;

    // Any target past the calendar ends where the rule stops, as the day
    // after it does. (Asked only of a From after a day the rules count on.)
    std::int64_t Day()
    {
        if (!FHasDay) {
            FDay = From > kMaxDateTime ? kMaxDayNumber + 1 : static_cast<std::int64_t>(std::ceil(From));
            FHasDay = true;
        }
        return FDay;
    }
    const TCalendarDate &Calendar()
    {
        if (!FHasCalendar) {
            FCalendar = CalendarOf(Day());
            FHasCalendar = true;
        }
        return FCalendar;
    }

    // The target's month index.
    std::int64_t Month()
    {
        if (!FHasTable)
            MakeTable();
        return FTableMonth;
    }

    // The month index and the day of the month (1..31) of a day number of
    // the calendar. The days of a list's events lie in few years, and often
    // one after another in the same: the year last decoded is kept, and a
    // day of it found in the tables of the days of a year.
    std::int64_t MonthOfDay(std::int64_t D, int &DayOfMonth)
    {
        if (D < FYearFirst || D >= FYearEnd) {
            const std::int64_t year = CalendarOf(D).Year;
            FYearFirst = DayNumberOf(year, 1, 1);
            FLeap = IsLeapYearFast(year);
            FYearEnd = FYearFirst + 365 + FLeap;
            FJanuary = year * 12;
        }
        const auto day = static_cast<std::size_t>(D - FYearFirst);
        const int month = kYearDays.Month[FLeap][day];
        DayOfMonth = static_cast<int>(day) - kYearDays.Start[FLeap][month] + 1;
        return FJanuary + month;
    }

    // A month (a month index) as day numbers. A rule's next date falls in
    // the target's month or one of the twelve after it: those are worked
    // out once, in a table.
    TMonthDays MonthDays(std::int64_t M)
    {
        const std::int64_t i = M - Month();
        return i >= 0 && i < kTableMonths ? FTable[i] : MonthDaysOf(M);
    }

private:
    static constexpr int kTableMonths = 13;
    std::int64_t FDay = 0;
    TCalendarDate FCalendar{};
    bool FHasDay = false, FHasCalendar = false, FHasTable = false;
    std::int64_t FYearFirst = 0, FYearEnd = 0; // an empty range: nothing kept yet
    std::int64_t FJanuary = 0;                 // the month index of its January
    int FLeap = 0;
    std::int64_t FTableMonth = 0;
    TMonthDays FTable[kTableMonths];

    void MakeTable()
    {
        FTableMonth = MonthIndex(Calendar());
        std::int64_t first = Day() - (Calendar().Day - 1);
        for (int j = 0; j < kTableMonths; ++j) {
            const std::int64_t m = FTableMonth + j;
            FTable[j] = {first, MonthLength(YearOfMonth(m), MonthOfMonth(m)), WeekDayOf(first)};
            first += FTable[j].Length;
        }
        FHasTable = true;
    }
};

namespace {

// Day kind tests on a weekday number (1 Sunday .. 7 Saturday).
bool IsWeekendDay(int W) { return W == 1 || W == 7; }
bool SkipsDay(int Kind, int W)
{
    return (Kind == dkWeekday && IsWeekendDay(W)) || (Kind == dkWeekendDay && !IsWeekendDay(W));
}

// The N-th (1..4) or last (5 and more) day of a kind in a month, as a day
// number; Kind 0..9. The weekdays are counted on from the first of the month
// instead of being decoded per day.
std::int64_t NthDayNumber(const TMonthDays &Month, int N, int Kind)
{
    const std::int64_t first = Month.First;
    const int length = Month.Length;
    const int w1 = Month.FirstWeekDay;
    if (Kind >= dkSunday) {
        const int target = Kind - dkSunday + 1;
        int day = 1 + (target - w1 + 7) % 7 + 7 * (std::min(N, 5) - 1);
        if (day > length)
            day -= 7;
        return first + day - 1;
    }
    auto weekDay = [w1](int Day) { return (w1 - 1 + Day - 1) % 7 + 1; };
    if (N >= 5) {
        int day = length;
        while (SkipsDay(Kind, weekDay(day)))
            --day;
        return first + day - 1;
    }
    int day = 0;
    for (int i = 0; i < N; ++i) {
        ++day;
        while (SkipsDay(Kind, weekDay(day)))
            ++day;
    }
    return first + day - 1;
}

// Every N days: any day number, on either side of 1899.
std::int64_t NextDaily(std::int64_t D, std::int64_t Target, std::int64_t N)
{
    const std::int64_t next = D + CeilDiv(Target - D, N) * N;
    return next <= kMaxDayNumber ? next : D + (kMaxDayNumber - D) / N * N;
}

// The day of the month of a simple monthly or yearly rule after Steps steps
// of Period months from month M0 and day X0, with DayOfMonth A. One step
// clips the day to the month's length L and brings it back to A where it
// fits; as a map of the day that is clamp(x, A, L) when L >= A, else
// min(x, L). Clamps compose into a clamp and each is idempotent, so after
// many steps only the last step of each month length counts, in the order of
// those last steps; they are found among the last twelve steps, and a
// February of the other kind (leap or common) further back.
int DayAfterClippingSteps(std::int64_t M0, int X0, int A, std::int64_t Period, std::int64_t Steps)
{
    std::int64_t last[4] = {0, 0, 0, 0}; // last step into a month of 28 + i days
    auto lengthAt = [&](std::int64_t Step) {
        std::int64_t m = M0 + Step * Period;
        return MonthLength(YearOfMonth(m), MonthOfMonth(m));
    };
    for (std::int64_t i = Steps; i >= 1 && i > Steps - 12; --i) {
        int l = lengthAt(i);
        if (!last[l - 28])
            last[l - 28] = i;
    }
    if ((last[0] != 0) != (last[1] != 0)) {
        // Februaries come back every Cycle steps; their leap years repeat
        // within 400 of them.
        const std::int64_t cycle = 12 / std::gcd(Period % 12, std::int64_t(12));
        const int missing = last[0] ? 1 : 0;
        std::int64_t i = std::max(last[0], last[1]) - cycle;
        for (int n = 0; i >= 1 && n < 400; i -= cycle, ++n)
            if (lengthAt(i) == 28 + missing) {
                last[missing] = i;
                break;
            }
    }
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return last[a] < last[b]; });
    int x = X0;
    for (int o : order) {
        if (!last[o])
            continue;
        const int l = 28 + o;
        x = l >= A ? std::max(A, std::min(x, l)) : std::min(x, l);
    }
    return x;
}

// (The common cases first, in line.)
inline int DayAfterSteps(std::int64_t M0, int X0, int A, std::int64_t Period, std::int64_t Steps)
{
    if (Steps == 0)
        return X0;
    if (X0 <= 28 && A <= 28) // no month clips it
        return std::max(X0, A);
    return DayAfterClippingSteps(M0, X0, A, Period, Steps);
}

// A simple monthly (or yearly, Period 12 x N) rule.
std::int64_t NextFixedMonthly(std::int64_t D, TNextDateTarget &Target, std::int64_t Period, int DayOfMonth)
{
    int d0;
    const std::int64_t m0 = Target.MonthOfDay(D, d0);
    const std::int64_t mt = Target.Month();
    std::int64_t k = CeilDivPeriod(mt - m0, Period);
    if (m0 + k * Period == mt && DayAfterSteps(m0, d0, DayOfMonth, Period, k) < Target.Calendar().Day)
        ++k;
    if (m0 + k * Period > kLastMonth)
        k = (kLastMonth - m0) / Period;
    if (k == 0)
        return D;
    const std::int64_t m = m0 + k * Period;
    return Target.MonthDays(m).First + DayAfterSteps(m0, d0, DayOfMonth, Period, k) - 1;
}

// A formulated rule: the N-th day of a kind in every Period-th month.
std::int64_t NextFormulated(std::int64_t D, TNextDateTarget &Target, std::int64_t Period, int N, int Kind)
{
    int d0;
    const std::int64_t m0 = Target.MonthOfDay(D, d0);
    const std::int64_t mt = Target.Month();
    auto dayAt = [&](std::int64_t Step) {
        return NthDayNumber(Target.MonthDays(m0 + Step * Period), N, Kind);
    };
    std::int64_t k = std::max<std::int64_t>(1, CeilDivPeriod(mt - m0, Period));
    if (m0 + k * Period == mt && dayAt(k) < Target.Day())
        ++k;
    if (m0 + k * Period > kLastMonth)
        k = (kLastMonth - m0) / Period;
    return k == 0 ? D : dayAt(k);
}

// A weekly rule: after the event's day, the flagged days later in its own
// week, then every flagged day of every N-th week after it.
class TWeeklyRule {
public:
    TWeeklyRule(const TCustomEvent &E, std::int64_t D) : FDay(D), FStep(7 * std::int64_t(E.FreqUnitCnt))
    {
        const int w = WeekDayOf(D);
        FWeekStart = D - w;
        for (int d = 1; d <= 7; ++d)
            if (E.GetWeekDay(d)) {
                FDays[FCount++] = d;
                if (d > w)
                    ++FLater;
            }
    }
    bool Steps() const { return FCount > 0; }
    // The first occurrence on or after Target, stopping at the calendar's end.
    std::int64_t Next(std::int64_t Target) const
    {
        std::int64_t k = FirstIndex(Target);
        if (DayAt(k) > kMaxDayNumber)
            k = FirstIndex(kMaxDayNumber + 1) - 1;
        return DayAt(k);
    }

private:
    std::int64_t FDay, FStep, FWeekStart = 0;
    int FDays[7] = {};
    int FCount = 0, FLater = 0; // flagged days, and those after the event's own day

    const int *Later() const { return FDays + (FCount - FLater); }
    std::int64_t DayAt(std::int64_t Index) const
    {
        if (Index == 0)
            return FDay;
        if (Index <= FLater)
            return FWeekStart + Later()[Index - 1];
        const std::int64_t q = Index - 1 - FLater;
        return FWeekStart + FStep * (1 + q / FCount) + FDays[q % FCount];
    }
    // The index of the first occurrence on or after Target (> the event's day).
    std::int64_t FirstIndex(std::int64_t Target) const
    {
        for (int i = 0; i < FLater; ++i)
            if (FWeekStart + Later()[i] >= Target)
                return 1 + i;
        const std::int64_t behind = Target - FWeekStart - FDays[FCount - 1];
        const std::int64_t week = behind <= FStep ? 1 : CeilDiv(behind, FStep);
        const std::int64_t start = FWeekStart + FStep * week;
        int i = 0;
        while (start + FDays[i] < Target)
            ++i;
        return 1 + FLater + (week - 1) * FCount + i;
    }
};

// The next day of a user event's rule on or after the target, from its day
// D < From; D itself when the rule cannot step.
double NextRuleDay(const TCustomEvent &E, double D, TNextDateTarget &Target)
{
    if (!(std::fabs(D) < kCountableDays))
        return D;
    const std::int64_t day = static_cast<std::int64_t>(D);
    const std::int64_t target = Target.Day();
    if (target <= day)
        return D;
    const std::int64_t n = E.FreqUnitCnt;
    if (E.FixDay && E.FreqFactor == ffDay)
        return static_cast<double>(NextDaily(day, target, n));
    // The other rules read the calendar date of the day.
    if (day < kMinDayNumber)
        return D;
    if (E.FixDay) {
        switch (E.FreqFactor) {
        case ffYear:
            return static_cast<double>(NextFixedMonthly(day, Target, 12 * n, E.DayOfMonth));
        case ffMonth:
            return static_cast<double>(NextFixedMonthly(day, Target, n, E.DayOfMonth));
        case ffWeek: {
            TWeeklyRule rule(E, day);
            return rule.Steps() ? static_cast<double>(rule.Next(target)) : D;
        }
        default:
            return D;
        }
    }
    if (E.DayKind > dkSaturday)
        return D;
    const std::int64_t period = E.FreqFactor == ffYear ? 12 * n : n;
    return static_cast<double>(NextFormulated(day, Target, period, E.DayAdj + 1, E.DayKind));
}

// Names compared with ASCII letters folded to upper case, byte by byte.
int CompareNames(const std::string &A, const std::string &B)
{
    std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z')
            a -= 32;
        if (b >= 'a' && b <= 'z')
            b -= 32;
        if (a != b)
            return a < b ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

// What the event order reads of an event.
struct TOrderKey {
    TDateTime Day;
    TDateTime Moment;
    TDateTime AlarmTime;
    bool Timed;
    bool Alarm;
    TCustomEvent *Event;
};

TOrderKey OrderKey(const TCustomEvent *E)
{
    return {E->GetDate(), E->EventDate, E->AlarmTime, E->HasTime(), E->Alarm, const_cast<TCustomEvent *>(E)};
}

// By day; on one day timed events first, by moment; then events without an
// alarm before those with one, which go by the time of day of their alarms.
int CompareKeys(const TOrderKey &A, const TOrderKey &B)
{
    if (A.Day != B.Day)
        return A.Day < B.Day ? -1 : 1;
    if (A.Timed && B.Timed) {
        if (int c = CompareDateTime(A.Moment, B.Moment))
            return c;
    } else if (A.Timed) {
        return -1;
    } else if (B.Timed) {
        return 1;
    }
    if (A.Alarm && B.Alarm)
        return CompareTime(A.AlarmTime, B.AlarmTime);
    if (A.Alarm)
        return 1;
    if (B.Alarm)
        return -1;
    return 0;
}

// A walk over many events, in an order that need not follow their addresses
// (a list sorted by date), asks for the event a few steps ahead, so that its
// memory is on the way while the current one is handled.
constexpr std::size_t kReadAhead = 16;
void Prefetch(const TCustomEvent *E)
{
    const char *p = reinterpret_cast<const char *>(E);
    for (std::size_t line = 0; line < sizeof(TCustomEvent); line += 64)
        __builtin_prefetch(p + line);
    __builtin_prefetch(p + sizeof(TCustomEvent) - 1); // it may end on the next line
}

// Sorts events in CompareEvents order, stably, on keys copied beside each
// event, so that a large list sorts without chasing a pointer per
// comparison. Events without a time or an alarm compare by day alone.
void SortByKeys(TEventArray<TCustomEvent *>::iterator First, TEventArray<TCustomEvent *>::iterator Last)
{
    std::vector<TOrderKey> keys;
    keys.reserve(static_cast<std::size_t>(Last - First));
    bool ties = false;
    for (auto it = First; it != Last; ++it) {
        keys.push_back(OrderKey(*it));
        ties = ties || keys.back().Timed || keys.back().Alarm;
    }
    double day = keys.front().Day;
    bool oneDay = true;
    for (const TOrderKey &k : keys)
        oneDay = oneDay && k.Day == day;
    if (oneDay && !ties)
        return;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TOrderKey &a, const TOrderKey &b) { return CompareKeys(a, b) < 0; });
    for (const TOrderKey &k : keys)
        *First++ = k.Event;
}

// Sorts event pointers by address: a radix sort on the bits in which they
// differ, a few sequential passes where a comparison sort would take
// seventeen for 100,000 events.
void SortAddresses(TEventArray<TCustomEvent *> &Events)
{
    const std::size_t n = Events.size();
    if (n < 2)
        return;
    auto address = [](const TCustomEvent *e) { return reinterpret_cast<std::uintptr_t>(e); };
    std::uintptr_t low = address(Events[0]), high = low;
    for (const TCustomEvent *e : Events) {
        low = std::min(low, address(e));
        high = std::max(high, address(e));
    }
    constexpr int kBits = 11;
    const int bits = std::bit_width(static_cast<std::uint64_t>(high - low));
    if (n < 256 || bits > 4 * kBits) {
        std::sort(Events.begin(), Events.end(), std::less<TCustomEvent *>());
        return;
    }
    TEventArray<TCustomEvent *> other(n);
    for (int shift = 0; shift < bits; shift += kBits) {
        std::size_t start[(1 << kBits) + 1] = {};
        auto digit = [&](const TCustomEvent *e) {
            return ((address(e) - low) >> shift) & ((1 << kBits) - 1);
        };
        for (const TCustomEvent *e : Events)
            ++start[digit(e) + 1];
        for (int d = 1; d <= (1 << kBits); ++d)
            start[d] += start[d - 1];
        for (TCustomEvent *e : Events)
            other[start[digit(e)]++] = e;
        Events.swap(other);
    }
}

// The alarm lists alive now; there is one in the program.
std::vector<TAlarmList *> &LiveAlarmLists()
{
    static std::vector<TAlarmList *> lists;
    return lists;
}

// Inserts Event after every item that does not sort after it, so that items
// comparing equal stay in the order they were added; returns its index.
int InsertSorted(TEventArray<TCustomEvent *> &Items, TCustomEvent *Event,
                 int (*Compare)(const TCustomEvent *, const TCustomEvent *))
{
    std::size_t i = 0;
    while (i < Items.size() && Compare(Items[i], Event) <= 0)
        ++i;
    Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(i), Event);
    return static_cast<int>(i);
}

} // namespace

// ---- event slabs -------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define CORVALE_EVENT_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALE_EVENT_SLABS 0
#endif
#endif
#ifndef CORVALE_EVENT_SLABS
#define CORVALE_EVENT_SLABS 1
#endif

namespace {

// Fixed-size blocks for events, handed out in address order from 2 MB slabs
// and reused through a free list.
// When the last event goes, slabs beyond kKept go back to the system, so that
// reopening a document reuses memory without keeping a giant one's.
class TEventSlabs {
public:
    static constexpr std::size_t kBlock =
        (sizeof(TCustomEvent) + alignof(TCustomEvent) - 1) / alignof(TCustomEvent) * alignof(TCustomEvent);
    static constexpr std::size_t kSlab = std::size_t(2) << 20;
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kKept = 16;

    void *Allocate()
    {
        void *p = nullptr;
        AllocateRun(&p, 1); // at least one, or it throws
        return p;
    }

    // Up to Max blocks into Out, at least one; how many.
    std::size_t AllocateRun(void **Out, std::size_t Max)
    {
        TSpinLock lock(FBusy);
        std::size_t n = 0;
        for (; n < Max && FFree; ++n) {
            Out[n] = FFree;
            FFree = NextFree(FFree);
        }
        if (n == 0) {
            MakeRoom();
            for (; n < Max && static_cast<std::size_t>(FEnd - FNext) >= kBlock; ++n) {
                Out[n] = FNext;
                FNext += kBlock;
            }
        }
        FLive += n;
        return n;
    }

    // Blocks that AllocateRun handed out, unused. Those last handed out from
    // the slab being filled go back to it, the others to the free list.
    void ReleaseRun(void *const *Blocks, std::size_t Count)
    {
        TSpinLock lock(FBusy);
        std::size_t kept = Count;
        while (kept > 0 && static_cast<std::size_t>(FNext - FFirst) >= kBlock &&
               static_cast<char *>(Blocks[kept - 1]) == FNext - kBlock) {
            FNext -= kBlock;
            --kept;
        }
        FLive -= Count - kept; // at least kept are still counted
        for (std::size_t i = 0; i < kept; ++i)
            Free(Blocks[i]);
        if (FLive == 0)
            StartOver();
    }

    void Release(void *P)
    {
        TSpinLock lock(FBusy);
        Free(P);
    }

private:
    std::atomic_flag FBusy = ATOMIC_FLAG_INIT;
    std::vector<void *> FSlabs;
    std::size_t FCurrent = std::size_t(-1); // the slab handed out from
    char *FFirst = nullptr, *FNext = nullptr, *FEnd = nullptr;
    void *FFree = nullptr;
    std::size_t FLive = 0;

    // Room for a block from FNext on, in the next slab if this one is full.
    void MakeRoom()
    {
        if (static_cast<std::size_t>(FEnd - FNext) >= kBlock)
            return;
        if (FCurrent + 1 >= FSlabs.size())
            NewSlab(); // may throw: nothing has changed yet
        ++FCurrent;
        Start(FSlabs[FCurrent]);
    }

    // A free block holds the next one of the free list; an event, and so a
    // block, need not be aligned for a pointer.
    static void *NextFree(const void *Block)
    {
        void *next;
        std::memcpy(&next, Block, sizeof next);
        return next;
    }

    // A block back to the free list.
    void Free(void *P)
    {
        std::memcpy(P, &FFree, sizeof FFree);
        FFree = P;
        if (--FLive == 0)
            StartOver();
    }

    // Every block is free: hand them out in address order again, keeping
    // kKept slabs.
    void StartOver()
    {
        for (std::size_t i = kKept; i < FSlabs.size(); ++i)
            FreeSlab(FSlabs[i]);
        if (FSlabs.size() > kKept)
            FSlabs.resize(kKept);
        FFree = nullptr;
        FCurrent = 0;
        Start(FSlabs[0]);
    }

    // The first block starts on a cache line: the events then lie in as few
    // lines as their size allows.
    void Start(void *Slab)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(Slab);
        FFirst = static_cast<char *>(Slab) + ((at + kLine - 1) / kLine * kLine - at);
        FNext = FFirst;
        FEnd = static_cast<char *>(Slab) + kSlab;
    }

    void NewSlab()
    {
        FSlabs.reserve(FSlabs.size() + 1);
        void *slab = ::operator new(kSlab);
        FSlabs.push_back(slab);
    }

    static void FreeSlab(void *Slab) { ::operator delete(Slab); }
};

#if CORVALE_EVENT_SLABS
// Never destroyed: events may outlive every other static object.
TEventSlabs &EventSlabs()
{
    static TEventSlabs *slabs = new TEventSlabs;
    return *slabs;
}
#endif

} // namespace

void TEventMaker::Refill()
{
#if CORVALE_EVENT_SLABS
    FCount = EventSlabs().AllocateRun(FBlocks, kRun);
#else
    FBlocks[0] = TCustomEvent::operator new(sizeof(TCustomEvent));
    FCount = 1;
#endif
    FNext = 0;
}

TEventMaker::~TEventMaker()
{
    if (FNext == FCount)
        return;
#if CORVALE_EVENT_SLABS
    EventSlabs().ReleaseRun(FBlocks + FNext, FCount - FNext);
#else
    for (std::size_t i = FNext; i < FCount; ++i)
        TCustomEvent::operator delete(FBlocks[i], sizeof(TCustomEvent));
#endif
}

void *TCustomEvent::operator new(std::size_t Size)
{
#if CORVALE_EVENT_SLABS
    if (Size == sizeof(TCustomEvent))
        return EventSlabs().Allocate();
#endif
    return ::operator new(Size);
}

void TCustomEvent::operator delete(void *Event, std::size_t Size) noexcept
{
    if (!Event)
        return;
#if CORVALE_EVENT_SLABS
    if (Size == sizeof(TCustomEvent)) {
        EventSlabs().Release(Event);
        return;
    }
#endif
    ::operator delete(Event);
}

// ---- TCustomEvent ---------------------------------------------------------

// Two dates, a group's number, three texts and 12 bytes of numbers and
// flags, none of them aligned to more than two bytes: 42 bytes.
static_assert(sizeof(TCustomEvent) == 2 * sizeof(TDateTime) + 2 + 3 * sizeof(TEventText) + 12);
static_assert(alignof(TCustomEvent) <= 2);

void TCustomEvent::SetTime(TDateTime Time) { EventDate = ComposeDateTime(EventDate, Time); }

std::int32_t TCustomEvent::GetDaysLeft() const { return DayDifference(GetDate(), Date()); }

bool TCustomEvent::IsCurrentDay() const { return GetDate() == Date(); }

bool TCustomEvent::IsDueForNotice() const
{
    std::int32_t left = GetDaysLeft();
    return left <= DaysNotice && (left >= 0 || !Cleared);
}

bool TCustomEvent::IsPast() const { return Date() > EventDate || (HasTime() && Now() > EventDate); }

bool TCustomEvent::IsPastDue() const { return !Cleared && IsPast(); }

bool TCustomEvent::GetWeekDay(int Day) const { return Day >= 1 && Day <= 7 && (WeekDays >> (Day - 1) & 1); }

void TCustomEvent::SetWeekDay(int Day, bool Value)
{
    if (Day < 1 || Day > 7)
        return;
    const auto bit = static_cast<std::uint8_t>(1u << (Day - 1));
    WeekDays = static_cast<std::uint8_t>(Value ? WeekDays | bit : WeekDays & ~bit);
}

int TCustomEvent::NextWeekDay(int Day) const
{
    int start = Day >= 1 && Day <= 7 ? Day : 1;
    for (int k = 0; k < 7; ++k) {
        int d = (start - 1 + k) % 7 + 1;
        if (WeekDays >> (d - 1) & 1)
            return d;
    }
    return 0;
}

int TCustomEvent::GetGroupIndex() const { return Group ? Group->Index : -1; }

TDateTime TCustomEvent::GetNextDate(TDateTime From) const
{
    TNextDateTarget target(From);
    return NextDate(GetDate(), target);
}

TDateTime TCustomEvent::NextDate(const TDateTime Day, TNextDateTarget &Target) const
{
    if (PredefIndex >= 0) {
        if (PredefIndex >= kHolidayCount)
            return EventDate;
        try {
            return GetHolidayDate(PredefIndex, Target.From);
        } catch (const EConvertError &) {
            return EventDate;
        }
    }
    // Day and the rule's days are whole: the event's time of day goes with
    // them as it is.
    const TDateTime next = FreqUnitCnt >= 1 && Day < Target.From ? NextRuleDay(*this, Day, Target) : Day;
    return ComposeWholeDay(next, std::fabs(EventDate - Day));
}

bool TCustomEvent::RollOver(TDateTime From)
{
    TNextDateTarget target(From);
    return RollOver(GetDate(), target);
}

bool TCustomEvent::RollOver(const TDateTime Day, TNextDateTarget &Target)
{
    if (Day >= Target.From)
        return false;
    const TDateTime next = NextDate(Day, Target);
    const TDateTime nextDay = DateOf(next);
    if (!(nextDay > Day))
        return false;
    EventDate = next;
    AlarmTime = ComposeWholeDay(nextDay, TimeOf(AlarmTime));
    Cleared = AutoClear;
    return true;
}

std::string TCustomEvent::GetName() const
{
    if (PredefIndex >= 0)
        return std::string(HolidayName(PredefIndex));
    return Name;
}

std::string TCustomEvent::GetDisplayName() const
{
    std::string name = GetName();
    std::size_t p = name.find('['), q = name.find(']');
    if (p != std::string::npos && q != std::string::npos && p < q) {
        // Any decimal number: the year is kept modulo 65536, which is all the
        // 16-bit age needs, so no length of digits can overflow.
        std::string text = name.substr(p + 1, q - p - 1);
        std::size_t i = 0;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        bool valid = i < text.size();
        std::uint32_t year = 0;
        for (; i < text.size() && valid; ++i) {
            if (text[i] < '0' || text[i] > '9')
                valid = false;
            else
                year = (year * 10 + static_cast<std::uint32_t>(text[i] - '0')) % 65536;
        }
        if (valid) {
            if (negative)
                year = (65536 - year) % 65536;
            std::uint32_t eventYear = static_cast<std::uint32_t>(YearOf(GetDate()));
            auto age = static_cast<std::uint16_t>(eventYear + 65536 - year);
            name.replace(p, q - p + 1, std::to_string(age) + OrdinalSuffix(age));
        }
    }
    if (HasTime())
        name += " at " + GetTimeStr();
    return name;
}

std::string TCustomEvent::GetDateStr() const { return FormatDateTime(AppSettings.DateFormat, GetDate()); }

std::string TCustomEvent::GetLongDateStr() const { return FormatLongDate(EventDate); }

std::string TCustomEvent::GetTimeStr() const { return FormatDateTime("h:nnam/pm", EventDate); }

std::string TCustomEvent::GetAlarmTimeStr() const { return FormatDateTime("h:nnam/pm", AlarmTime); }

std::string TCustomEvent::GetDaysLeftStr() const { return std::to_string(GetDaysLeft()); }

std::string TCustomEvent::GetDaysNoticeStr() const { return std::to_string(DaysNotice); }

std::string TCustomEvent::GetAlarmMinutesStr() const { return std::to_string(AlarmMinutes); }

std::string TCustomEvent::GetAutoClearStr() const { return AutoClear ? "Yes" : "No"; }

std::string TCustomEvent::GetDispositionStr() const
{
    return DeleteEvent ? "Delete once passed" : "Keep for future reference";
}

std::string TCustomEvent::GetFrequencyStr() const
{
    if (!Recurring)
        return "Once only";
    const std::string &unit = FreqUnitWord(FreqFactor);
    std::string s = "Every " + (FreqUnitCnt > 1 ? std::to_string(FreqUnitCnt) + " " + unit + "s" : unit);
    if (PredefIndex >= 0)
        return s;
    if (FreqFactor == ffWeek) {
        std::vector<std::string> days;
        for (int d = 2; d <= 7; ++d) // Monday to Saturday, then Sunday
            if (GetWeekDay(d))
                days.push_back(DayKindWord(dkSunday + d - 1));
        if (GetWeekDay(1))
            days.push_back(DayKindWord(dkSunday));
        if (!days.empty()) {
            s += " on ";
            for (std::size_t i = 0; i < days.size(); ++i) {
                if (i > 0)
                    s += i + 1 == days.size() ? " and " : ", ";
                s += days[i];
            }
        }
    } else if ((FreqFactor == ffYear || FreqFactor == ffMonth) && !FixDay) {
        s += " on the " + DayAdjWord(DayAdj) + " " + DayKindWord(DayKind) + " of the month";
    }
    return s;
}

TEventStatus GetEventStatus(const TCustomEvent &Event)
{
    if (Event.IsPast())
        return Event.Cleared ? esPastCleared : esPastDue;
    std::int32_t left = Event.GetDaysLeft();
    if (left == 0)
        return esCurrentDay;
    if (left > Event.DaysNotice)
        return esFuture;
    return esDueForNotice;
}

const std::string &FreqUnitWord(int FreqFactor)
{
    return TableWord(kUnitWords, FreqFactor, "Frequency unit");
}
const std::string &DayAdjWord(int DayAdj) { return TableWord(kDayAdjWords, DayAdj, "Day adjective"); }
const std::string &DayKindWord(int DayKind) { return TableWord(kDayKindWords, DayKind, "Day kind"); }

const char *OrdinalSuffix(unsigned Number)
{
    unsigned tens = Number % 100;
    if (tens >= 11 && tens <= 13)
        return "th";
    switch (Number % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

// ---- free routines ----------------------------------------------------------

TDateTime NthDayOfMonth(int Year, int Month, int N, int Kind)
{
    if (Kind < dkDay || Kind > dkSaturday)
        throw std::out_of_range("Day kind out of range (" + std::to_string(Kind) + ")");
    EncodeDate(Year, Month, 1); // raises for a month outside the calendar
    const TMonthDays month = MonthDaysOf(std::int64_t(Year) * 12 + (Month - 1));
    return static_cast<double>(NthDayNumber(month, std::max(N, 1), Kind));
}

TDateTime NextNthDayOfMonth(int Month, int N, int Kind, TDateTime From)
{
    int year = YearOf(From);
    TDateTime d = NthDayOfMonth(year, Month, N, Kind);
    return d < From ? NthDayOfMonth(year + 1, Month, N, Kind) : d;
}

int CompareEvents(const TCustomEvent *A, const TCustomEvent *B)
{
    return CompareKeys(OrderKey(A), OrderKey(B));
}

int CompareAlarms(const TCustomEvent *A, const TCustomEvent *B)
{
    return CompareDateTime(A->AlarmTime, B->AlarmTime);
}

// ---- lists ----------------------------------------------------------------

TCustomEvent *TCustomEventList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

void TCustomEventList::Insert(int Index, TCustomEvent *Event)
{
    if (Index < 0 || Index > Count())
        ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Event);
}

int TCustomEventList::AddSorted(TCustomEvent *Event) { return InsertSorted(FItems, Event, CompareEvents); }

int TCustomEventList::IndexOf(const TCustomEvent *Event) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Event);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCustomEventList::Clear() { FItems.clear(); }

int TCustomEventList::Remove(const TCustomEvent *Event)
{
    int i = IndexOf(Event);
    if (i >= 0)
        RemoveAt(i);
    return i;
}

void TCustomEventList::RemoveAt(int Index) { FItems.erase(FItems.begin() + Index); }

TAlarmList::TAlarmList() { LiveAlarmLists().push_back(this); }

TAlarmList::~TAlarmList()
{
    auto &lists = LiveAlarmLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

int TAlarmList::AddSorted(TCustomEvent *Event) { return InsertSorted(FItems, Event, CompareAlarms); }

void TAlarmList::ForgetEverywhere(const TCustomEvent *Event)
{
    for (TAlarmList *list : LiveAlarmLists())
        list->Remove(Event);
}

namespace {

// The numbers of the groups events refer to: never used ones first, then
// those given back, the longest given back first.
class TGroupNumbers {
public:
    static constexpr std::size_t kCount = std::size_t(1) << 16;

    std::uint16_t Take(TEventGroup *Group, TEventGroup **&Table)
    {
        if (!Table) {
            // An entry is written as its number is taken and read only for a
            // number taken: the rest stays untouched, and so does most of the
            // table's memory. (Zeroed, the whole table is written at once:
            // under Wine, most of two milliseconds of every start.)
            Table = static_cast<TEventGroup **>(std::malloc(kCount * sizeof(TEventGroup *)));
            if (!Table)
                throw std::bad_alloc();
        }
        std::uint16_t n;
        if (FNextNew < kCount) {
            n = static_cast<std::uint16_t>(FNextNew++);
        } else if (!FGivenBack.empty()) {
            n = FGivenBack.front();
            FGivenBack.pop_front();
        } else {
            throw EListError("Events refer to more than " + std::to_string(kCount - 1) + " groups");
        }
        Table[n] = Group;
        return n;
    }
    void GiveBack(std::uint16_t Number, TEventGroup **Table)
    {
        Table[Number] = nullptr;
        FGivenBack.push_back(Number);
    }

private:
    std::size_t FNextNew = 1;
    std::deque<std::uint16_t> FGivenBack;
};

// Never destroyed: groups may outlive every other static object.
TGroupNumbers &GroupNumbers()
{
    static TGroupNumbers *numbers = new TGroupNumbers;
    return *numbers;
}

} // namespace

TEventGroupRef::TEventGroupRef(TEventGroup *Group)
{
    if (!Group)
        return;
    if (!Group->FNumber)
        Group->FNumber = GroupNumbers().Take(Group, Groups);
    FNumber = Group->FNumber;
}

TEventGroup::~TEventGroup()
{
    for (TCustomEvent *e : FItems)
        if (e->Group == this)
            e->Group = nullptr;
    if (FNumber)
        GroupNumbers().GiveBack(FNumber, TEventGroupRef::Groups);
}

TEventList::~TEventList() { TEventList::Clear(); }

void TEventList::FreeEvents(TEventArray<TCustomEvent *> Doomed)
{
    if (Doomed.empty())
        return;
    // The list, the groups and the alarm lists each drop the doomed events in
    // one pass, so freeing many events costs no more than walking the lists.
    // In address order the events are read (and freed) as they lie in memory.
    TEventArray<TCustomEvent *> &doomed = Doomed;
    SortAddresses(doomed);
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    auto isDoomed = [&doomed](const TCustomEvent *e) {
        return std::binary_search(doomed.begin(), doomed.end(), e, std::less<const TCustomEvent *>());
    };
    std::vector<TEventGroup *> groups;
    for (TCustomEvent *e : doomed)
        if (e->Group && (groups.empty() || groups.back() != e->Group))
            groups.push_back(e->Group);
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    for (TEventGroup *g : groups)
        std::erase_if(ItemsOf(*g), isDoomed);
    for (TAlarmList *a : LiveAlarmLists())
        std::erase_if(ItemsOf(*a), isDoomed);
    if (doomed.size() == FItems.size())
        FItems.clear();
    else
        std::erase_if(FItems, isDoomed);
    for (const TCustomEvent *e : doomed)
        delete e;
}

void TEventList::Clear()
{
    TEventArray<TCustomEvent *> items;
    items.swap(FItems);
    FreeEvents(std::move(items));
}

void TEventList::Delete(int Index)
{
    TCustomEvent *e = GetItem(Index);
    if (e->Group)
        e->Group->Remove(e);
    TAlarmList::ForgetEverywhere(e);
    RemoveAt(Index);
    delete e;
}

void TEventList::Sort()
{
    const std::size_t n = FItems.size();
    if (n < 2)
        return;
    TDayRange days;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kReadAhead < n)
            Prefetch(FItems[i + kReadAhead]);
        days.Add(FItems[i]->GetDate());
    }
    Sort(days);
}

void TEventList::Sort(const TDayRange &Days)
{
    const std::size_t n = FItems.size();
    if (n < 2)
        return;
    // The first thing compared is the day, and a document's days span a few
    // years: the events go to one bucket per day, moved there within the
    // list itself (each to the next free place of its day's bucket, taking
    // the event found there on to its own), and only the days that hold a
    // timed event or an alarm are sorted further. Days far outside the
    // calendar (only in memory, never in a file), or spread over many more
    // days than there are events, leave the buckets to the comparison sort.
    const std::int32_t first = Days.First, last = Days.Last;
    if (Days.Outside || std::int64_t(last) - first > 4 * std::int64_t(n) + 4096) {
        SortByKeys(FItems.begin(), FItems.end());
        return;
    }
    const auto span = static_cast<std::size_t>(std::int64_t(last) - first) + 1;
    // The moves go by each place's day, which the list order does not
    // follow in memory: read from the events, every move would wait for an
    // event's memory. Each event's day is read once, in the list's order,
    // into a key beside its place, and the moves read the keys: two bytes a
    // place while the days span at most 65,536.
    if (span <= 65536)
        SortByDay<std::uint16_t>(first, span);
    else
        SortByDay<std::uint32_t>(first, span);
}

template <class TKey> void TEventList::SortByDay(std::int32_t First, std::size_t Span)
{
    const std::size_t n = FItems.size();
    const auto keys = std::make_unique_for_overwrite<TKey[]>(n);
    // begin[d]: where day d's bucket begins (begin[span] = n); next[d]: its
    // next place not yet settled; sortDay[d]: whether day d needs sorting
    // further. The work arrays are one number per day or a key per place:
    // a large list sorts without touching fresh memory of its own size.
    std::vector<std::uint32_t> begin(Span + 1, 0);
    std::vector<std::uint8_t> sortDay(Span, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kReadAhead < n)
            Prefetch(FItems[i + kReadAhead]);
        const TCustomEvent *e = FItems[i];
        const auto d = static_cast<std::size_t>(static_cast<std::int32_t>(e->GetDate()) - First);
        keys[i] = static_cast<TKey>(d);
        ++begin[d + 1];
        sortDay[d] |= static_cast<std::uint8_t>(e->Alarm || e->HasTime());
    }
    for (std::size_t d = 1; d <= Span; ++d)
        begin[d] += begin[d - 1];
    std::vector<std::uint32_t> next(begin.begin(), begin.end() - 1);
    for (std::size_t d = 0; d < Span; ++d) {
        const std::uint32_t end = begin[d + 1];
        for (std::uint32_t &i = next[d]; i < end;) {
            const std::size_t b = keys[i];
            if (b == d) {
                ++i;
            } else {
                // The event here goes to its own bucket; what was there
                // comes here.
                const std::uint32_t j = next[b]++;
                std::swap(FItems[i], FItems[j]);
                std::swap(keys[i], keys[j]);
            }
        }
    }
    for (std::size_t d = 0; d < Span; ++d) {
        const std::size_t from = begin[d], to = begin[d + 1];
        if (sortDay[d] && to - from > 1)
            SortByKeys(FItems.begin() + static_cast<std::ptrdiff_t>(from),
                       FItems.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

bool TEventList::RollOverEvents(bool IncludeTimed)
{
    const TDateTime now = Now();
    const TDateTime today = DateOf(now);
    TNextDateTarget toToday(today);
    TDayRange days;
    bool changed = false;
    TEventArray<TCustomEvent *> deleted;
    const std::size_t n = FItems.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kReadAhead < n)
            Prefetch(FItems[i + kReadAhead]);
        TCustomEvent *e = FItems[i];
        const TDateTime day = e->GetDate();
        bool passed = day < today || (IncludeTimed && e->HasTime() && e->EventDate < now);
        if (passed && e->Cleared) {
            if (e->Recurring) {
                bool moved;
                if (e->AutoClear) {
                    moved = e->RollOver(day, toToday);
                } else {
                    TNextDateTarget nextDay(day + 1);
                    moved = e->RollOver(day, nextDay);
                }
                if (moved) {
                    changed = true;
                    days.Add(e->GetDate());
                    continue;
                }
            } else if (e->DeleteEvent) {
                deleted.push_back(e);
                changed = true;
                continue;
            }
        }
        days.Add(day);
    }
    FreeEvents(std::move(deleted));
    // The days of the events left, gathered on the way, spare the sort its
    // own pass over them.
    if (changed)
        Sort(days);
    return changed;
}

// ---- groups -----------------------------------------------------------------

TEventGroupList::~TEventGroupList()
{
    for (TEventGroup *g : FItems)
        delete g;
}

TEventGroup *TEventGroupList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FItems[Index];
}

TEventGroup *TEventGroupList::Add(const std::string &Name)
{
    FItems.push_back(new TEventGroup(Name));
    return FItems.back();
}

TEventGroup *TEventGroupList::FindOrAdd(const std::string &Name)
{
    std::size_t i = 0;
    for (; i < FItems.size(); ++i) {
        int c = CompareNames(FItems[i]->Name, Name);
        if (c == 0)
            return FItems[i];
        if (c > 0)
            break;
    }
    if (Count() >= kMaxGroups)
        throw EListError("A document holds at most " + std::to_string(kMaxGroups) + " groups");
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i), new TEventGroup(Name));
    return FItems[i];
}

void TEventGroupList::Delete(int Index)
{
    TEventGroup *g = GetItem(Index);
    FItems.erase(FItems.begin() + Index);
    delete g;
}

int TEventGroupList::IndexOf(const TEventGroup *Group) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Group);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

} // namespace corvale
