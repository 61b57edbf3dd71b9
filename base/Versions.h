#pragma once
// Versions without the system: the keys and query paths of a version
// resource, the packed file version the common-controls checks compare, and
// the Windows versions by code.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvale {

// The version keys read from a version resource, in order (indexes 0 to 9).
constexpr std::array<const char *, 10> VersionKeys = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};
constexpr const char *VersionValueNotAvailable = "Value Not Available";

// "\StringFileInfo\<lang><cp>\<key>" from the first translation entry, in
// lower-case hexadecimal.
std::string VersionQueryPath(unsigned language, unsigned codePage, const char *key);

// One of the ten values; an index outside them gives an empty text.
std::string VersionString(const std::vector<std::string> &values, int index);

// Windows versions by code: 0 Windows 95, 1 NT 3/4, 2 Windows 98, 3 ME,
// 4 Windows 2000, 5 XP, 6 Server 2003. Platform: 1 = 9x, 2 = NT.
constexpr int kPlatformWin9x = 1, kPlatformNT = 2;
bool MatchesWindowsVersion(int code, int platform, int major, int minor);

// Packs a file version as the common-controls version is compared:
// high 32 bits major shl 16 + minor, low 32 bits release shl 16 + build.
constexpr std::uint64_t PackFileVersion(std::uint32_t ms, std::uint32_t ls)
{
    return (static_cast<std::uint64_t>(ms) << 32) | ls;
}
// The high 32 bits, compared with thresholds such as $40046 (4.70) and $60000 (6.0).
constexpr std::uint32_t MajorMinorOf(std::uint64_t version)
{
    return static_cast<std::uint32_t>(version >> 32);
}

} // namespace corvale
