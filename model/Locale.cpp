#include "model/Locale.h"

namespace corvale {

namespace {
const TFormatSettings *Installed = nullptr;
}

const TFormatSettings &EnglishFormatSettings()
{
    static const TFormatSettings english{
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        "M/d/yyyy",
        "dddd, MMMM d, yyyy"};
    return english;
}

const TFormatSettings &FormatSettings()
{
    if (Installed)
        return *Installed;
    static const TFormatSettings system = SystemFormatSettings();
    return system;
}

void SetFormatSettings(const TFormatSettings *Settings) { Installed = Settings; }

TScopedFormatSettings::TScopedFormatSettings(const TFormatSettings &Settings) : FPrevious(Installed)
{
    Installed = &Settings;
}

TScopedFormatSettings::~TScopedFormatSettings() { Installed = FPrevious; }

} // namespace corvale
