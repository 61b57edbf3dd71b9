#pragma once
// The built-in holidays: their names and the rule that gives each one's date.
// Every result is a whole day without a time of day.
#include "model/DateTime.h"

#include <array>
#include <string_view>

namespace corvale {

constexpr int kHolidayCount = 72;

// In alphabetical order; the position is the holiday index an event stores.
extern const std::array<std::string_view, kHolidayCount> HolidayNames;

// HolidayNames[Index], raising std::out_of_range outside 0..71.
std::string_view HolidayName(int Index);

// The first date of the holiday on or after From. Raises std::out_of_range for
// an index outside 0..71, and EConvertError when From lies outside the years
// 1..9999.
TDateTime GetHolidayDate(int Index, TDateTime From);

// The holiday's date in a year (Election Day, index 22, in every year).
TDateTime HolidayDateInYear(int Index, int Year);

TDateTime EasterDate(int Year);
// First day of Passover, by Gauss's formula at the precision the document's
// dates have always been computed with.
TDateTime PassoverDate(int Year);
TDateTime HanukkahDate(int Year);

} // namespace corvale
