#pragma once
// Events built the way the editor builds them, on a named day.
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/Locale.h"

#include <initializer_list>
#include <memory>

namespace corvale::test {

inline TDateTime Day(int Y, int M, int D) { return EncodeDate(Y, M, D); }
inline TDateTime At(int Y, int M, int D, int H, int N) { return EncodeDate(Y, M, D) + EncodeTime(H, N, 0); }

// A recurring user event with a fixed day of month.
inline std::unique_ptr<TCustomEvent> Simple(TDateTime Date, std::uint8_t Unit, int Count = 1)
{
    auto e = std::make_unique<TCustomEvent>();
    e->PredefIndex = -1;
    e->Name = "Event";
    e->Recurring = true;
    e->FixDay = true;
    e->FreqFactor = Unit;
    e->FreqUnitCnt = static_cast<std::int8_t>(Count);
    e->EventDate = Date;
    e->AlarmTime = Date;
    e->DayOfMonth = static_cast<std::uint8_t>(DayOf(Date));
    return e;
}

inline std::unique_ptr<TCustomEvent> Weekly(TDateTime Date, int Count, std::initializer_list<int> Days)
{
    auto e = Simple(Date, ffWeek, Count);
    for (int d : Days)
        e->SetWeekDay(d, true);
    return e;
}

// A recurring user event on the N-th day of a kind (DayAdj 0..4).
inline std::unique_ptr<TCustomEvent> Formulated(TDateTime Date, std::uint8_t Unit, int Count, int Adj,
                                                int Kind)
{
    auto e = Simple(Date, Unit, Count);
    e->FixDay = false;
    e->DayAdj = static_cast<std::uint8_t>(Adj);
    e->DayKind = static_cast<std::uint8_t>(Kind);
    return e;
}

// Names the moment and the locale for the life of a test.
class TNamedDay {
public:
    explicit TNamedDay(TDateTime Moment)
        : FClock(Moment), FUseClock(FClock), FUseNames(EnglishFormatSettings())
    {
    }
    TFixedClock &Clock() { return FClock; }

private:
    TFixedClock FClock;
    TScopedClock FUseClock;
    TScopedFormatSettings FUseNames;
};

} // namespace corvale::test
