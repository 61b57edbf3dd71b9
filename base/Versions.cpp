/*
 * Builds version-resource query paths, picks version values by index and tests a platform and
 * version number against a fixed set of codes.
 */
#include "base/Versions.h"

#include <cstdio>

namespace corvale {

std::string VersionQueryPath(unsigned language, unsigned codePage, const char *key)
{
    // The masks hold each number to four digits, so eight digits and the terminator fit: 0x409 and
    // 0x4E4 give "040904e4".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4x%.4x", language & 0xFFFFu, codePage & 0xFFFFu);
    return std::string("\\StringFileInfo\\") + buf + "\\" + key;
}

std::string VersionString(const std::vector<std::string> &values, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return {};
    return values[static_cast<std::size_t>(index)];
}

bool MatchesWindowsVersion(int code, int platform, int major, int minor)
{
    // Codes 4 to 6 match one exact version, not that version or later; code 1 ignores the minor
    // number.
    bool nt = platform == kPlatformNT, nine = platform == kPlatformWin9x;
    switch (code) {
    case 0:
        return nine && major < 5 && minor == 0;
    case 1:
        return nt && major < 5;
    case 2:
        return nine && major < 5 && minor == 10;
    case 3:
        return nine && major < 5 && minor == 90;
    case 4:
        return nt && major == 5 && minor == 0;
    case 5:
        return nt && major == 5 && minor == 1;
    case 6:
        return nt && major == 5 && minor == 2;
    default:
        return false;
    }
}

} // namespace corvale
