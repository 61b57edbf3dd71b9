// Opens a document, rolls its events over to today as the main window does
// after opening, and prints one line per event (its date and name), as
// remind -n prints the next occurrence of each reminder:
//   compare_OpenRollPrint <document.cvl>
#include "model/FileUnit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace corvale;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: compare_OpenRollPrint <document.cvl>\n", stderr);
        return 2;
    }
    TCVStream doc;
    doc.FileName = argv[1];
    if (!doc.ReadDocument()) {
        std::fputs("the document could not be read\n", stderr);
        return 1;
    }
    doc.Events->RollOverEvents(false);
    // Written in pieces of 64 KB, as a stream would, rather than built whole.
    static char out[1 << 16];
    std::size_t used = 0;
    auto put = [&](const char *Text, std::size_t Count) {
        if (sizeof out - used < Count) {
            std::fwrite(out, 1, used, stdout);
            used = 0;
            if (Count > sizeof out) {
                std::fwrite(Text, 1, Count, stdout);
                return;
            }
        }
        std::memcpy(out + used, Text, Count);
        used += Count;
    };
    char date[11] = {'0', '0', '0', '0', '/', '0', '0', '/', '0', '0', ' '};
    double dateOf = -1e300;
    for (auto it = doc.Events->begin(), end = doc.Events->end(); it != end; ++it) {
        // The list is in date order, not in memory order: ask for the event
        // a few lines ahead while this one is printed.
        if (end - it > 16)
            __builtin_prefetch(it[16]);
        const TCustomEvent *e = *it;
        // yyyy/mm/dd, as remind -n prints it; written anew only when the day
        // changes, which in a list in date order is seldom.
        const double day = e->GetDate();
        if (day != dateOf) {
            dateOf = day;
            const TCalendarDate c = CalendarOf(static_cast<std::int64_t>(day));
            const int y = static_cast<int>(c.Year);
            const int digits[8] = {y / 1000 % 10, y / 100 % 10, y / 10 % 10, y % 10,
                                   c.Month / 10,  c.Month % 10, c.Day / 10,  c.Day % 10};
            for (int i = 0, at = 0; i < 8; ++i, ++at) {
                if (at == 4 || at == 7)
                    ++at; // past a '/'
                date[at] = static_cast<char>('0' + digits[i]);
            }
        }
        put(date, sizeof date);
        if (e->PredefIndex < 0) {
            const std::string_view name = e->Name;
            put(name.data(), name.size());
        } else {
            const std::string name = e->GetName();
            put(name.data(), name.size());
        }
        put("\n", 1);
    }
    std::fwrite(out, 1, used, stdout);
    // Done: like any command-line tool, end without taking the document
    // apart event by event; the system takes the memory back whole.
    std::fflush(stdout);
    std::_Exit(0);
}
