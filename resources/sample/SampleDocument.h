#pragma once
// The sample document the program opens on its first start: a few events of
// every kind (built-in holidays, yearly, monthly on a fixed and on a
// formulated day, weekly, every few days, half-yearly, once only, with and
// without time and alarm) in three groups, and one account under the master
// password that the program's sample notice names. Every recurring event
// clears itself, so that on whatever day the file is opened it shows the
// coming occurrences; the once-only event is kept once it has passed.
#include "model/DateTime.h"

#include <string_view>

namespace corvale {

class TCVStream;

// The master password of the sample account list, as the notice tells it.
inline constexpr std::string_view SampleMasterPassword = "pelmix";

// Fills an empty document with the sample events and account, dated from
// Base (the events are rolled forward when the program opens the file).
void BuildSampleDocument(TCVStream &Doc, TDateTime Base);

} // namespace corvale
