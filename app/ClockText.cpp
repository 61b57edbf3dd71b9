#include "app/ClockText.h"

#include "controls/StatusPane.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "model/Locale.h"

namespace corvale {

void InstallClockText()
{
    SetClockFormatter(
        {[] { return Now(); },
         [](const std::string &Format, double DateTime) {
             return Format.empty() ? FormatDateTime(FormatSettings().ShortDateFormat + " hh:nn:ss", DateTime)
                                   : FormatDateTime(Format, DateTime);
         }});
}

} // namespace corvale
