#pragma once
// What the user's locale says of dates, numbers and letters: month and
// weekday names, the system's short and long date formats, its decimal
// separator, and the lower-case letters and lead bytes of its ANSI code
// page. Tests install the fixed English set so that their texts never depend
// on the host.
#include <array>
#include <bitset>
#include <string>

namespace corvale {

using TLowerCaseTable = std::array<unsigned char, 256>;
using TLeadByteSet = std::bitset<256>;

// Windows-1252's letters: each capital as its small letter, every other byte
// as itself.
TLowerCaseTable Windows1252LowerCase();

struct TFormatSettings {
    std::array<std::string, 12> ShortMonthNames; // [0] January
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames; // [0] Sunday
    std::array<std::string, 7> LongDayNames;
    std::string ShortDateFormat; // in the formatter's letters, e.g. "M/d/yyyy"
    std::string LongDateFormat;  // e.g. "dddd, MMMM d, yyyy"
    std::string LongTimeFormat;  // e.g. "h:nn:ss AM/PM"
    // Between the whole number and its fraction in the user's numbers.
    std::string DecimalSeparator = ".";
    // Each byte of the ANSI code page as its lower-case letter (itself when
    // it is no capital): case-blind comparison of the user's texts.
    TLowerCaseTable LowerCase = Windows1252LowerCase();
    // The bytes that begin a two-byte character in a double-byte ANSI code
    // page; none in a single-byte one. Such a character is no letter: its
    // two bytes compare as they are.
    TLeadByteSet LeadBytes{};
};

// A time picture in the system's letters ("h:mm:ss tt", "HH:mm:ss") in our
// formatter's: the marker "tt" (or "t") becomes "AM/PM"; minutes and hours
// read the same.
std::string TimeFormatFromSystem(const std::string &Picture);

// United States English, independent of the host.
const TFormatSettings &EnglishFormatSettings();

// The user's settings as the system reports them (English where the platform
// has no notion of them).
TFormatSettings SystemFormatSettings();

// The settings in force: the system's, read once on first use, unless a set has
// been installed.
const TFormatSettings &FormatSettings();
// Installs a set (nullptr puts the system's back). The caller keeps it alive
// while it is installed.
void SetFormatSettings(const TFormatSettings *Settings);

// Installs a set for the life of the object and puts the previous one back.
class TScopedFormatSettings {
public:
    explicit TScopedFormatSettings(const TFormatSettings &Settings);
    ~TScopedFormatSettings();
    TScopedFormatSettings(const TScopedFormatSettings &) = delete;
    TScopedFormatSettings &operator=(const TScopedFormatSettings &) = delete;

private:
    const TFormatSettings *FPrevious;
};

} // namespace corvale
