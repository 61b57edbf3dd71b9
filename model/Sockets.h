#pragma once
// A thin layer over BSD sockets and Winsock: IPv4 name resolution and one
// non-blocking TCP connection, enough for the program's one outgoing
// conversation. Nothing here blocks except the name resolution itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace corvale {

// An IPv4 address and port, both in host byte order.
struct TIPv4Endpoint {
    std::uint32_t Address = 0;
    std::uint16_t Port = 0;
    friend bool operator==(const TIPv4Endpoint &, const TIPv4Endpoint &) = default;
};

// Decides where a host and port really connect. Tests point the program's
// own host at a local server this way instead of changing its constants; an
// empty result means "resolve as usual".
using TEndpointOverride =
    std::function<std::optional<TIPv4Endpoint>(const std::string &Host, std::uint16_t Port)>;

// Installs (or, with an empty function, removes) the override consulted by
// every later ResolveIPv4.
void SetEndpointOverride(TEndpointOverride Override);

// The first IPv4 address of Host (a name or a dotted address) with Port;
// empty when the name does not resolve.
std::optional<TIPv4Endpoint> ResolveIPv4(const std::string &Host, std::uint16_t Port);

enum class TSocketResult {
    Done,       // some bytes moved, or the connection is established
    WouldBlock, // nothing can move now: wait and try again
    Closed,     // the peer ended the connection in order
    Failed,     // the connection is broken or refused
};

// One non-blocking TCP connection over IPv4. Closed when destroyed.
class TSocket {
public:
    TSocket() = default;
    ~TSocket();
    TSocket(const TSocket &) = delete;
    TSocket &operator=(const TSocket &) = delete;
    TSocket(TSocket &&Other) noexcept;
    TSocket &operator=(TSocket &&Other) noexcept;

    // Starts connecting to To without waiting: WouldBlock while the attempt
    // is under way (wait for writing, then call FinishConnect), Done when it
    // connected at once, Failed otherwise.
    TSocketResult StartConnect(const TIPv4Endpoint &To);
    // After Wait(for writing) reported ready: Done when connected, Failed
    // when the attempt was refused or timed out.
    TSocketResult FinishConnect();

    // Moves what can move now; Count receives the number of bytes moved.
    TSocketResult Send(const void *Data, std::size_t Size, std::size_t &Count);
    TSocketResult Receive(void *Data, std::size_t Size, std::size_t &Count);

    // Waits up to TimeoutMs (0: just look) until the socket can be read, or
    // written when ForWrite. An error state counts as ready so that the next
    // call reports it. False on time-out.
    bool Wait(bool ForWrite, int TimeoutMs);

    void Close();
    bool IsOpen() const { return FHandle != InvalidHandle; }

private:
    static constexpr std::intptr_t InvalidHandle = -1;
    std::intptr_t FHandle = InvalidHandle; // a file descriptor or a SOCKET
};

// The platform's resolver, without the override (one per platform).
std::optional<TIPv4Endpoint> ResolveIPv4Native(const std::string &Host, std::uint16_t Port);

} // namespace corvale
