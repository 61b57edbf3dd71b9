#pragma once
// The check for a newer version: the fetched version text against the
// running one, compared as plain byte strings (so "10.0" sorts before
// "2.3.2.0"), and the two answers the user gets.
#include <string>

namespace corvale {

// True when Latest sorts after Current; an empty Latest (the fetch failed)
// never does.
bool IsNewerVersion(const std::string &Latest, const std::string &Current);

inline constexpr const char *NoUpdateText =
    "No update found, you are currently using the most recent version of Corvale.";
inline constexpr const char *NewVersionQuestion =
    "A new version of Corvale 2 has been released. \r\n\nWould you like to see the installation instructions for "
    "the new version?";

} // namespace corvale
