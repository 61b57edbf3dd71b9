// Month and weekday names and the date formats of the user's locale. Windows'
// date pictures (d, M, y) read the same in our formatter, whose letters ignore
// case; an entry the system does not answer keeps its English value.
#include "model/Locale.h"

#include <windows.h>

namespace corvale {

namespace {
void Read(LCTYPE Type, std::string &Into)
{
    char buffer[256];
    int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, Type, buffer, sizeof buffer);
    if (n > 1)
        Into.assign(buffer, n - 1);
}
} // namespace

TFormatSettings SystemFormatSettings()
{
    TFormatSettings s = EnglishFormatSettings();
    for (int i = 0; i < 12; ++i) {
        Read(LOCALE_SABBREVMONTHNAME1 + i, s.ShortMonthNames[i]);
        Read(LOCALE_SMONTHNAME1 + i, s.LongMonthNames[i]);
    }
    // Windows counts weekdays from Monday; ours start on Sunday.
    for (int i = 0; i < 7; ++i) {
        int sys = (i + 6) % 7;
        Read(LOCALE_SABBREVDAYNAME1 + sys, s.ShortDayNames[i]);
        Read(LOCALE_SDAYNAME1 + sys, s.LongDayNames[i]);
    }
    Read(LOCALE_SSHORTDATE, s.ShortDateFormat);
    Read(LOCALE_SLONGDATE, s.LongDateFormat);
    std::string time;
    Read(LOCALE_STIMEFORMAT, time);
    if (!time.empty())
        s.LongTimeFormat = TimeFormatFromSystem(time);
    return s;
}

} // namespace corvale
