// Writes the same recurring events as a document and as a remind file:
//   compare_MakeEvents <count> <document.cvl> <reminders.rem>
// Five rule kinds in turn, each dated in 2020: a yearly date, a monthly
// fixed day, weekly on two weekdays, every n days, and the n-th weekday of
// the month. All are cleared and clear themselves, so that opening the
// document rolls each to its first occurrence on or after today, as remind
// -n shows the next occurrence of each.
#include "model/FileUnit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

using namespace corvale;

namespace {

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: compare_MakeEvents <count> <document.cvl> <reminders.rem>\n";
        return 2;
    }
    const int count = std::atoi(argv[1]);
    TCVStream doc;
    doc.FileName = argv[2];
    std::ofstream rem(argv[3], std::ios::binary);
    for (int i = 0; i < count; ++i) {
        auto e = std::make_unique<TCustomEvent>();
        const int month = 1 + i % 12, day = 1 + i % 28; // a day every month has
        e->PredefIndex = -1;
        e->Recurring = true;
        e->Cleared = true;
        e->AutoClear = true;
        e->FixDay = true;
        e->FreqUnitCnt = 1;
        e->EventDate = EncodeDate(2020, month, day);
        e->DayOfMonth = static_cast<std::uint8_t>(day);
        e->Name = "Event " + std::to_string(i);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2020, month, day);
        switch (i % 5) {
        case 0: // yearly on a date
            e->FreqFactor = ffYear;
            rem << "REM " << day << " " << kMonths[month - 1];
            break;
        case 1: // monthly on a day
            e->FreqFactor = ffMonth;
            rem << "REM " << day;
            break;
        case 2: { // weekly on two weekdays
            const int a = 1 + i % 7, b = 1 + (i + 3) % 7;
            e->FreqFactor = ffWeek;
            e->SetWeekDay(a, true);
            e->SetWeekDay(b, true);
            rem << "REM " << kDays[a - 1] << " " << kDays[b - 1];
            break;
        }
        case 3: { // every n days
            const int n = 1 + i % 9;
            e->FreqFactor = ffDay;
            e->FreqUnitCnt = static_cast<std::int8_t>(n);
            rem << "REM " << date << " *" << n;
            break;
        }
        default: { // the n-th weekday of the month (first to fourth)
            const int nth = i % 4, weekday = i % 7;
            e->FreqFactor = ffMonth;
            e->FixDay = false;
            e->DayAdj = static_cast<std::uint8_t>(nth);
            e->DayKind = static_cast<std::uint8_t>(dkSunday + weekday);
            e->EventDate = NthDayOfMonth(2020, month, nth + 1, e->DayKind);
            rem << "REM " << kDays[weekday] << " " << 1 + 7 * nth;
            break;
        }
        }
        e->AlarmTime = e->EventDate;
        rem << " MSG " << e->Name << "\n";
        doc.Events->Add(e.release());
    }
    if (!rem || !doc.SaveDocument()) {
        std::cerr << "could not write the events\n";
        return 1;
    }
    return 0;
}
