// BSD sockets.
#include "model/Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace corvale {

// Looks up IPv4 addresses and runs a non-blocking TCP connection. The lookup itself blocks until
// it has an answer. A connection goes from StartConnect, through Wait for writing and
// FinishConnect if it did not complete at once, to Send and Receive; on WouldBlock the caller
// waits and tries again. The TSocket methods share FHandle, which Close resets.
std::optional<TIPv4Endpoint> ResolveIPv4Native(const std::string &Host, std::uint16_t Port)
{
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
    Close();
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TSocketResult::Failed;
    // Stored before the steps that can fail, so Close can still release the descriptor afterwards.
    FHandle = fd;
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return TSocketResult::Failed;
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_port = htons(To.Port);
    in.sin_addr.s_addr = htonl(To.Address);
    if (connect(fd, reinterpret_cast<const sockaddr *>(&in), sizeof in) == 0)
        return TSocketResult::Done;
    // An interrupted connect goes on in the background, so EINTR counts as pending too.
    return errno == EINPROGRESS || errno == EINTR ? TSocketResult::WouldBlock : TSocketResult::Failed;
}

// Call it once Wait(true, ...) returns true: a socket still connecting has no peer, and the
// getpeername check would answer Failed.
TSocketResult TSocket::FinishConnect()
{
    if (!IsOpen())
        return TSocketResult::Failed;
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(static_cast<int>(FHandle), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        return TSocketResult::Failed;
    if (err == EINPROGRESS || err == EALREADY)
        return TSocketResult::WouldBlock;
    if (err != 0)
        return TSocketResult::Failed;
    // SO_ERROR is also 0 once a failure has been read out: only a peer
    // proves the connection.
    sockaddr_in peer{};
    socklen_t plen = sizeof peer;
    if (getpeername(static_cast<int>(FHandle), reinterpret_cast<sockaddr *>(&peer), &plen) != 0)
        return TSocketResult::Failed;
    return TSocketResult::Done;
}

TSocketResult TSocket::Send(const void *Data, std::size_t Size, std::size_t &Count)
{
    Count = 0;
    if (!IsOpen())
        return TSocketResult::Failed;
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
    // by default ends the process. Count may come out below Size.
    ssize_t n = send(static_cast<int>(FHandle), Data, Size, MSG_NOSIGNAL);
    if (n >= 0) {
        Count = static_cast<std::size_t>(n);
        return TSocketResult::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TSocketResult::WouldBlock;
    return TSocketResult::Failed;
}

TSocketResult TSocket::Receive(void *Data, std::size_t Size, std::size_t &Count)
{
    Count = 0;
    if (!IsOpen())
        return TSocketResult::Failed;
    ssize_t n = recv(static_cast<int>(FHandle), Data, Size, 0);
    if (n > 0) {
        Count = static_cast<std::size_t>(n);
        return TSocketResult::Done;
    }
    // 0 means the peer has finished sending, unless no bytes were asked for.
    if (n == 0)
        return Size == 0 ? TSocketResult::Done : TSocketResult::Closed;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TSocketResult::WouldBlock;
    return TSocketResult::Failed;
}

// True means "try the operation now", not that it will succeed: a closed socket or a poll error
// also gives true, so the next call reports the failure.
bool TSocket::Wait(bool ForWrite, int TimeoutMs)
{
    if (!IsOpen())
        return true;
    pollfd p{};
    p.fd = static_cast<int>(FHandle);
    p.events = ForWrite ? POLLOUT : POLLIN;
    // poll would wait forever on a negative timeout; here it only checks and returns.
    int n = poll(&p, 1, TimeoutMs < 0 ? 0 : TimeoutMs);
    if (n < 0)
        return errno != EINTR;
    return n > 0;
}

void TSocket::Close()
{
    if (IsOpen()) {
        ::close(static_cast<int>(FHandle));
        FHandle = InvalidHandle;
    }
}

} // namespace corvale
