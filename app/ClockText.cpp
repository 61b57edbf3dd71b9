#include "app/ClockText.h"

#include "controls/FcStatusPane.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/Locale.h"

namespace corvale {

void InstallClockText()
{
    SetClockFormatter(
        {[] { return Now(); },
         [](const std::string &Format, double DateTime) {
             // No format: the short date and the long time of the locale.
             const TFormatSettings &Settings = FormatSettings();
             return Format.empty()
                        ? FormatDateTime(Settings.ShortDateFormat + " " + Settings.LongTimeFormat, DateTime)
                        : FormatDateTime(Format, DateTime);
         }});
}

} // namespace corvale
