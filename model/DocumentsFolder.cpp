/*
 * Keeps a file name up to and including its last separator, or nothing without one.
 */
#include "model/DocumentsFolder.h"

namespace corvale {

std::string ExtractFilePath(const std::string &FileName)
{
    const auto pos = FileName.find_last_of("\\/:");
    if (pos == std::string::npos)
        return {};
    return FileName.substr(0, pos + 1);
}

} // namespace corvale
