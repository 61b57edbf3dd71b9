/*
 * Keeps one unowned pointer to the clock in force, null meaning the system clock. Each scoped
 * clock restores the pointer it found, so they must end in reverse order.
 */
#include "model/Clock.h"

namespace corvale {

namespace {
const TClock *InstalledClock = nullptr;
}

const TClock &CurrentClock() { return InstalledClock ? *InstalledClock : SystemClock(); }

void SetClock(const TClock *Clock) { InstalledClock = Clock; }

TDateTime Now() { return CurrentClock().Now(); }

TDateTime Date() { return DateOf(CurrentClock().Now()); }

TScopedClock::TScopedClock(const TClock &Clock) : FPrevious(InstalledClock) { InstalledClock = &Clock; }

TScopedClock::~TScopedClock() { InstalledClock = FPrevious; }

} // namespace corvale
