// Rollover of a large document's events 1, 5 and 50 years behind (the cost
// must not grow with the distance), the full re-sort that ends it, to show
// its share, and the next date of every built-in holiday from each day of a
// year.
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/Holidays.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace corvale;

namespace {

// A mix of every rule kind, all cleared, dated through one year Years years
// before today, made in date order as the document reader makes them from a
// saved file.
void FillMixed(TEventList &List, int Count, TDateTime Today, int Years = 1)
{
    for (int i = 0; i < Count; ++i) {
        auto *e = new TCustomEvent;
        e->PredefIndex = -1;
        e->Recurring = true;
        e->FixDay = true;
        e->FreqUnitCnt = 1;
        e->Cleared = true;
        e->AutoClear = i % 2 == 0;
        e->EventDate = std::floor(Today - 365.25 * Years) + (365LL * i / Count) + (i % 3 == 0 ? 0.75 : 0);
        e->AlarmTime = e->EventDate;
        e->DayOfMonth = static_cast<std::uint8_t>(DayOf(e->EventDate));
        switch (i % 8) {
        case 0:
            e->FreqFactor = ffDay;
            break;
        case 1:
            e->FreqFactor = ffWeek;
            e->SetWeekDay(2, true);
            e->SetWeekDay(5, true);
            break;
        case 2:
            e->FreqFactor = ffMonth;
            break;
        case 3:
            e->FreqFactor = ffYear;
            break;
        case 4:
            e->FreqFactor = ffMonth;
            e->FixDay = false;
            e->DayAdj = static_cast<std::uint8_t>(i % 5);
            e->DayKind = static_cast<std::uint8_t>(i % 10);
            break;
        case 5:
            e->PredefIndex = static_cast<std::int8_t>(i % kHolidayCount);
            e->FreqFactor = ffYear;
            break;
        case 6:
            e->Recurring = false;
            e->DeleteEvent = true;
            break;
        default:
            e->FreqFactor = ffWeek;
            e->FreqUnitCnt = 2;
            e->SetWeekDay(1, true);
            break;
        }
        List.Add(e);
    }
    List.Sort();
}

void BM_RollOverEvents(benchmark::State &State, int Years)
{
    const TDateTime today = EncodeDate(2025, 6, 15);
    TFixedClock clock(today + 0.5);
    TScopedClock use(clock);
    const int count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        TEventList list;
        FillMixed(list, count, today, Years);
        State.ResumeTiming();
        benchmark::DoNotOptimize(list.RollOverEvents(true));
        State.PauseTiming();
        list.Clear();
        State.ResumeTiming();
    }
    State.SetComplexityN(count);
    State.SetItemsProcessed(State.iterations() * count);
}
// One family per distance behind, so that each fits its own line through
// 10,000 to 1,000,000 events.
const bool kRollOverRegistered = [] {
    for (int years : {1, 5, 50})
        benchmark::RegisterBenchmark(("BM_RollOverEvents/" + std::to_string(years) + "_years_behind").c_str(),
                                     BM_RollOverEvents, years)
            ->Arg(10'000)
            ->Arg(100'000)
            ->Arg(1'000'000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    return true;
}();

void BM_HolidaysForEveryDayOfAYear(benchmark::State &State)
{
    const TDateTime first = EncodeDate(2025, 1, 1);
    for (auto _ : State) {
        TDateTime sum = 0;
        for (int day = 0; day < 365; ++day)
            for (int index = 0; index < kHolidayCount; ++index)
                sum += GetHolidayDate(index, first + day);
        benchmark::DoNotOptimize(sum);
    }
    State.SetItemsProcessed(State.iterations() * 365 * kHolidayCount);
}
// The re-sort alone, of a list whose dates have all just changed.
void BM_SortEvents(benchmark::State &State)
{
    const TDateTime today = EncodeDate(2025, 6, 15);
    const int count = static_cast<int>(State.range(0));
    TEventList list;
    FillMixed(list, count, today);
    for (auto _ : State) {
        State.PauseTiming();
        int i = 0;
        for (TCustomEvent *e : list)
            e->EventDate = today + (i++ * 7919LL) % 365;
        State.ResumeTiming();
        list.Sort();
    }
    State.SetComplexityN(count);
}
BENCHMARK(BM_SortEvents)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

BENCHMARK(BM_HolidaysForEveryDayOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
