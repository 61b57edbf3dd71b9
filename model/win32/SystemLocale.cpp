// Month and weekday names, the date formats and the decimal separator of the
// user's locale. Windows' date pictures (d, M, y) read the same in our
// formatter, whose letters ignore case; an entry the system does not answer
// keeps its English value. The lower-case table and the lead bytes are the
// system's for its ANSI code page.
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
    Read(LOCALE_SDECIMAL, s.DecimalSeparator);
    for (int Ch = 1; Ch < 256; ++Ch) {
        // A lead byte of a double-byte code page is no letter on its own: it
        // folds to itself, not to what it would be in Windows-1252.
        if (IsDBCSLeadByte(static_cast<BYTE>(Ch))) {
            s.LeadBytes.set(static_cast<std::size_t>(Ch));
            s.LowerCase[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch);
            continue;
        }
        char Lower = static_cast<char>(Ch);
        CharLowerBuffA(&Lower, 1);
        s.LowerCase[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Lower);
    }
    return s;
}

} // namespace corvale
