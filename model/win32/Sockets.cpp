// Winsock.
#include "model/Sockets.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>

namespace corvale {

namespace {

// Winsock is started once, on first use, and left to the process's end.
bool StartWinsock()
{
    // The initialiser of a local static runs once even under concurrent calls, and its result is
    // kept, so a failed start is not tried again.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET AsSocket(std::intptr_t Handle) { return static_cast<SOCKET>(Handle); }

bool IsRetry(int Error) { return Error == WSAEWOULDBLOCK || Error == WSAEINTR || Error == WSAEINPROGRESS; }

} // namespace

std::optional<TIPv4Endpoint> ResolveIPv4Native(const std::string &Host, std::uint16_t Port)
{
    if (!StartWinsock())
        return std::nullopt;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(Host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::optional<TIPv4Endpoint> result;
    for (addrinfo *a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
            sockaddr_in in;
            std::memcpy(&in, a->ai_addr, sizeof in);
            result = TIPv4Endpoint{ntohl(in.sin_addr.s_addr), Port};
            break;
        }
    }
    freeaddrinfo(found);
    return result;
}

TSocketResult TSocket::StartConnect(const TIPv4Endpoint &To)
{
    // FHandle is about to be overwritten; without this an earlier socket would leak.
    Close();
    if (!StartWinsock())
        return TSocketResult::Failed;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return TSocketResult::Failed;
    // Stored before the steps that can still fail, so that a later Close or StartConnect releases
    // the socket after a Failed result.
    FHandle = static_cast<std::intptr_t>(s);
    // Not inherited by programs the shell starts later.
    SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
    // In non-blocking mode connect normally returns at once with WSAEWOULDBLOCK, reported as
    // WouldBlock. The caller then uses Wait for writing and FinishConnect to learn the outcome.
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0)
        return TSocketResult::Failed;
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(To.Port);
    in.sin_addr.s_addr = htonl(To.Address);
    if (connect(s, reinterpret_cast<const sockaddr *>(&in), sizeof in) == 0)
        return TSocketResult::Done;
    return IsRetry(WSAGetLastError()) ? TSocketResult::WouldBlock : TSocketResult::Failed;
}

TSocketResult TSocket::FinishConnect()
{
    if (!IsOpen())
        return TSocketResult::Failed;
    int err = 0;
    int len = sizeof err;
    if (getsockopt(AsSocket(FHandle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&err), &len) != 0)
        return TSocketResult::Failed;
    if (err == WSAEWOULDBLOCK || err == WSAEINPROGRESS || err == WSAEALREADY)
        return TSocketResult::WouldBlock;
    if (err != 0)
        return TSocketResult::Failed;
    // A zero SO_ERROR alone does not prove a connection, as it is also zero while an attempt is
    // pending. Only a connected socket has a peer name, so call this after Wait has returned true.
    sockaddr_in peer{};
    int plen = sizeof peer;
    if (getpeername(AsSocket(FHandle), reinterpret_cast<sockaddr *>(&peer), &plen) != 0)
        return TSocketResult::Failed;
    return TSocketResult::Done;
}

TSocketResult TSocket::Send(const void *Data, std::size_t Size, std::size_t &Count)
{
    Count = 0;
    if (!IsOpen())
        return TSocketResult::Failed;
    // send takes an int length, so one call offers at most 0x10000000 bytes. Count may be below
    // Size, and the caller must send the rest.
    int chunk = Size > 0x10000000 ? 0x10000000 : static_cast<int>(Size);
    int n = send(AsSocket(FHandle), static_cast<const char *>(Data), chunk, 0);
    if (n != SOCKET_ERROR) {
        Count = static_cast<std::size_t>(n);
        return TSocketResult::Done;
    }
    return IsRetry(WSAGetLastError()) ? TSocketResult::WouldBlock : TSocketResult::Failed;
}

TSocketResult TSocket::Receive(void *Data, std::size_t Size, std::size_t &Count)
{
    Count = 0;
    if (!IsOpen())
        return TSocketResult::Failed;
    int chunk = Size > 0x10000000 ? 0x10000000 : static_cast<int>(Size);
    int n = recv(AsSocket(FHandle), static_cast<char *>(Data), chunk, 0);
    if (n > 0) {
        Count = static_cast<std::size_t>(n);
        return TSocketResult::Done;
    }
    // recv returns 0 both when the peer has finished sending and when no bytes were asked for;
    // Size tells the two apart.
    if (n == 0)
        return Size == 0 ? TSocketResult::Done : TSocketResult::Closed;
    return IsRetry(WSAGetLastError()) ? TSocketResult::WouldBlock : TSocketResult::Failed;
}

bool TSocket::Wait(bool ForWrite, int TimeoutMs)
{
    // A closed socket counts as ready, so the caller's next operation reports Failed without a
    // delay.
    if (!IsOpen())
        return true;
    SOCKET s = AsSocket(FHandle);
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    // Winsock reports a failed connection attempt only among the exceptions.
    FD_SET(s, &failed);
    // A negative timeout polls once instead of waiting.
    if (TimeoutMs < 0)
        TimeoutMs = 0;
    timeval tv;
    // 2500 ms becomes 2 s and 500000 microseconds.
    tv.tv_sec = TimeoutMs / 1000;
    tv.tv_usec = (TimeoutMs % 1000) * 1000;
    int n = select(0, ForWrite ? nullptr : &ready, ForWrite ? &ready : nullptr, &failed, &tv);
    // Only a timeout gives 0. SOCKET_ERROR also counts as ready, leaving the next operation to
    // report the failure.
    return n != 0;
}

void TSocket::Close()
{
    if (IsOpen()) {
        closesocket(AsSocket(FHandle));
        FHandle = InvalidHandle;
    }
}

} // namespace corvale
