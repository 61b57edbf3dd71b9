#pragma once
// "Now" and "today" for the whole program come from one replaceable clock, so
// that tests name their moment and never depend on the host's clock or time
// zone. Date() and Now() read the clock once each; a caller that needs both for
// the same instant takes Now() and its DateOf().
#include "model/DateTime.h"

namespace corvale {

class TClock {
public:
    virtual ~TClock() = default;
    // The current local moment.
    virtual TDateTime Now() const = 0;
};

// The host's local clock.
TClock &SystemClock();

// The clock in force: the system clock unless one has been installed.
const TClock &CurrentClock();
// Installs a clock (nullptr puts the system clock back). The caller keeps it
// alive while it is installed.
void SetClock(const TClock *Clock);

TDateTime Now();
// Today at midnight.
TDateTime Date();

// A clock that shows a set moment until it is moved.
class TFixedClock : public TClock {
public:
    explicit TFixedClock(TDateTime Moment = 0) : FMoment(Moment) {}
    TDateTime Now() const override { return FMoment; }
    void Set(TDateTime Moment) { FMoment = Moment; }
    void Advance(TDateTime Days) { FMoment += Days; }

private:
    TDateTime FMoment;
};

// Installs a clock for the life of the object and puts the previous one back.
class TScopedClock {
public:
    explicit TScopedClock(const TClock &Clock);
    ~TScopedClock();
    TScopedClock(const TScopedClock &) = delete;
    TScopedClock &operator=(const TScopedClock &) = delete;

private:
    const TClock *FPrevious;
};

} // namespace corvale
