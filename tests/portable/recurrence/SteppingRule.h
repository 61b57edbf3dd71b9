#pragma once
// The literal stepping rule of next dates: from the event's day, one
// occurrence (or one day) at a time until the target, on a calendar of its
// own (the standard library's), so that it shares nothing with the program's
// counting of whole periods that it checks. Far too slow for the program.
#include "model/EventUnit.h"

namespace corvale::test {

// GetNextDate and RollOver, stepping.
TDateTime SteppedNextDate(const TCustomEvent &E, TDateTime From);
bool SteppedRollOver(TCustomEvent &E, TDateTime From);

} // namespace corvale::test
