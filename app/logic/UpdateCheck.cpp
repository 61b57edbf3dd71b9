/*
 * Orders version texts bytewise; equal texts do not count as newer.
 */
#include "app/logic/UpdateCheck.h"

namespace corvale {

bool IsNewerVersion(const std::string &Latest, const std::string &Current)
{
    return !Latest.empty() && Current.compare(Latest) < 0;
}

} // namespace corvale
