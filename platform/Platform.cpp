/*
 * Keeps one non-owning pointer to the platform in force; replacing it destroys nothing, and the
 * returned predecessor can be installed again.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace corvale {

namespace {
IPlatform *Installed = nullptr;
}

IPlatform &Platform()
{
    if (Installed)
        return *Installed;
#ifdef _WIN32
    return SystemPlatform();
#else
    throw std::logic_error("no platform installed");
#endif
}

IPlatform *InstallPlatform(IPlatform *Platform)
{
    IPlatform *previous = Installed;
    Installed = Platform;
    return previous;
}

} // namespace corvale
