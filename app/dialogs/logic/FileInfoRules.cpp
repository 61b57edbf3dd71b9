/*
 * Formats a file's size and write time for display; the cast before dividing keeps the fraction,
 * so 1,536 bytes give "1.50 KB".
 */
#include "app/dialogs/logic/FileInfoRules.h"

#include "controls/logic/NumberText.h"
#include "model/DateFormat.h"

namespace corvale {

std::string FileSizeText(std::uint64_t Bytes)
{
    return FormatFloat("#,##0.00 KB", static_cast<Extended>(Bytes) / 1024);
}

std::string LastSaveText(TDateTime WriteTime) { return FormatDateTime("dddd, mmmm d, yyyy, hh:mm:ss AM/PM", WriteTime); }

} // namespace corvale
