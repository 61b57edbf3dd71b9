/*
 * Keeps one pointer to the installed settings, which FormatSettings consults on each call before
 * falling back to the system's. Installing copies nothing, so a reference fetched earlier still
 * shows the older set.
 */
#include "model/Locale.h"

namespace corvale {

namespace {
const TFormatSettings *InstalledFormat = nullptr;
}

TLowerCaseTable Windows1252LowerCase()
{
    TLowerCaseTable Table{};
    // Every byte starts as itself; the steps below change only capitals.
    for (int Ch = 0; Ch < 256; ++Ch)
        Table[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch);
    for (int Ch = 'A'; Ch <= 'Z'; ++Ch)
        Table[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch + 32);
    // The capitals above 0x7F: À..Þ but the multiplication sign, and the
    // four the code page adds to Latin-1.
    for (int Ch = 0xC0; Ch <= 0xDE; ++Ch)
        if (Ch != 0xD7)
            Table[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch + 32);
    Table[0x8A] = 0x9A; // Š š
    Table[0x8C] = 0x9C; // Œ œ
    Table[0x8E] = 0x9E; // Ž ž
    Table[0x9F] = 0xFF; // Ÿ ÿ
    return Table;
}

const TFormatSettings &EnglishFormatSettings()
{
    // The members not listed keep their defaults: "." as separator, Windows-1252 letters and no
    // lead bytes.
    static const TFormatSettings english{
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        "M/d/yyyy",
        "dddd, MMMM d, yyyy",
        "h:nn:ss AM/PM"};
    return english;
}

const TFormatSettings &FormatSettings()
{
    if (InstalledFormat)
        return *InstalledFormat;
    static const TFormatSettings system = SystemFormatSettings();
    return system;
}

void SetFormatSettings(const TFormatSettings *Settings) { InstalledFormat = Settings; }

std::string TimeFormatFromSystem(const std::string &Picture)
{
    std::string Out;
    for (std::size_t I = 0; I < Picture.size(); ++I) {
        if (Picture[I] == 't') {
            // A second "t" is skipped, so "h:mm tt" gets one marker, not two.
            const bool Two = I + 1 < Picture.size() && Picture[I + 1] == 't';
            Out += "AM/PM"; // our formatter has no one-letter marker
            I += Two ? 1 : 0;
        } else {
            Out += Picture[I];
        }
    }
    return Out;
}

// The previous pointer is saved before the body replaces it. Nested objects must end in reverse
// order, and Settings must outlive this one.
TScopedFormatSettings::TScopedFormatSettings(const TFormatSettings &Settings) : FPrevious(InstalledFormat)
{
    InstalledFormat = &Settings;
}

TScopedFormatSettings::~TScopedFormatSettings() { InstalledFormat = FPrevious; }

} // namespace corvale
