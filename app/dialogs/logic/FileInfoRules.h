#pragma once
// The texts of the file-information dialog.
#include "model/DateTime.h"

#include <cstdint>
#include <string>

namespace corvale {

// "2.00 KB" for 2,048 bytes.
std::string FileSizeText(std::uint64_t Bytes);
// "Thursday, December 10, 2026, 09:05:03 PM".
std::string LastSaveText(TDateTime WriteTime);
inline constexpr const char *NotAvailableText = "N/A";

} // namespace corvale
