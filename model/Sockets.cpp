/*
 * Resolves host names through a replaceable hook before the platform's resolver, and hands socket
 * handles over on a move so that one object closes each.
 */
#include "model/Sockets.h"

#include <mutex>
#include <utility>

namespace corvale {

namespace {
std::mutex OverrideLock;
TEndpointOverride CurrentOverride;
} // namespace

void SetEndpointOverride(TEndpointOverride Override)
{
    std::lock_guard<std::mutex> guard(OverrideLock);
    CurrentOverride = std::move(Override);
}

std::optional<TIPv4Endpoint> ResolveIPv4(const std::string &Host, std::uint16_t Port)
{
    // Called from a copy, outside the lock: an override that itself called ResolveIPv4 would
    // otherwise lock OverrideLock twice.
    TEndpointOverride over;
    {
        std::lock_guard<std::mutex> guard(OverrideLock);
        over = CurrentOverride;
    }
    if (over) {
        if (auto to = over(Host, Port))
            return to;
    }
    return ResolveIPv4Native(Host, Port);
}

TSocket::TSocket(TSocket &&Other) noexcept : FHandle(std::exchange(Other.FHandle, InvalidHandle)) {}

TSocket &TSocket::operator=(TSocket &&Other) noexcept
{
    if (this != &Other) {
        Close();
        FHandle = std::exchange(Other.FHandle, InvalidHandle);
    }
    return *this;
}

TSocket::~TSocket() { Close(); }

} // namespace corvale
