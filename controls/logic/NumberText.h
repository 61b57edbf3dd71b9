#pragma once
// Numbers as the library's edits show and read them: a formatter with the
// class library's FormatFloat pattern language, a strict text-to-number
// conversion, and rounding to a 32-bit integer that never overflows.
#include <cstdint>
#include <string>

namespace corvale {

// 80-bit on the x87 targets this program is built for.
using Extended = long double;

// The separators of the user's locale (the window side reads them).
struct TNumberSeparators {
    char Decimal = '.';
    char Thousands = ',';
};

// FormatFloat: up to three sections "positive;negative;zero". In a section
// "0" is a digit that always shows, "#" a digit that shows when significant,
// "." the decimal separator (the first one counts), "," anywhere asks for
// thousands separators; text in quotes and any other character is literal,
// kept before or after the number. A negative value formatted by the first
// section gets a leading "-"; with its own section, the section's literals
// give the sign. Halves round away from zero. An empty pattern gives the
// shortest general form. Infinity and NaN give "INF", "-INF" and "NAN".
std::string FormatFloat(const std::string &pattern, Extended value, const TNumberSeparators &sep = {});

// Converts an optional sign, digits with at most one decimal separator and an
// optional exponent. Anything else, a value beyond the floating-point range
// and a text longer than MaxNumberTextLength count as "cannot convert".
bool TryTextToFloat(const std::string &text, Extended &value, const TNumberSeparators &sep = {});
constexpr std::size_t MaxNumberTextLength = 255;

// The nearest integer (halves to the even neighbour), clamped to the 32-bit
// range; NaN gives 0.
std::int32_t RoundToInt32(Extended value);
// The nearest whole number (halves to the even neighbour), of any size.
Extended RoundToWhole(Extended value);

} // namespace corvale
