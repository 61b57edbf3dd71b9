#pragma once
// Dates and times as text, in the class library's format letters:
//   d dd      day of the month (dd with a leading zero)
//   ddd dddd  weekday name, short and long
//   m mm      month number; right after an hour (h, hh) they mean minutes
//   mmm mmmm  month name, short and long
//   yy yyyy   year in two or four digits
//   h hh      hour (24-hour clock unless an am/pm marker follows)
//   n nn      minutes;  s ss  seconds
//   am/pm     12-hour clock, marker written in the case of the format's letters
//   /         the date separator, always "/"
//   '...' "..." literal text
// Letters other than the marker ignore case; every other character is copied.
// An empty format means the short date format of the settings.
#include "model/DateTime.h"
#include "model/Locale.h"

#include <string>
#include <string_view>

namespace corvale {

std::string FormatDateTime(std::string_view Format, TDateTime Value, const TFormatSettings &Settings);
// With the format settings in force.
std::string FormatDateTime(std::string_view Format, TDateTime Value);

// The day of a value in the settings' long date format.
std::string FormatLongDate(TDateTime Value);

} // namespace corvale
