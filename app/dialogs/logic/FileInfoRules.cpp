#include "app/dialogs/logic/FileInfoRules.h"

#include "controls/logic/NumberText.h"
#include "model/DateFormat.h"

#include <cmath>

namespace corvale {

std::string FileSizeText(std::uint64_t Bytes)
{
    return FormatFloat("#,##0.00 KB", static_cast<Extended>(Bytes) / 1024);
}

std::string LastSaveText(TDateTime WriteTime) { return FormatDateTime("dddd, mmmm d, yyyy, hh:mm:ss AM/PM", WriteTime); }

int DaysBetweenDates(TDateTime Date1, TDateTime Date2)
{
    return static_cast<int>(std::llround(DateOf(Date2) - DateOf(Date1)));
}

TDateTime DateAfterDays(TDateTime Date1, int Days) { return DateOf(Date1) + Days; }

} // namespace corvale
