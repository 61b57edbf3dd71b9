#pragma once
// A TLS server on 127.0.0.1 inside the test process: its own key and
// self-signed certificate made at start, one thread serving connections one
// after the other, each answered by a script. It stops when destroyed, and by
// itself after a bounded time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvale::test {

// 127.0.0.1 as the sockets layer takes an address.
constexpr std::uint32_t Loopback = 0x7F000001;

struct TServerAction {
    std::string Reply;  // sent after the request; then the connection closes
    int Pieces = 1;     // the reply in this many pieces...
    int PieceGapMs = 0; // ...with this long a pause before each
    bool Stall = false; // say nothing more until the server stops
};

enum class TServerMode {
    Tls,                  // handshake, read a request, run the script
    StallBeforeHandshake, // accept, then say nothing
    NotTls,               // answer in plain text without any handshake
};

class TTlsTestServer {
public:
    using TScript = std::function<TServerAction(const std::string &Request, int Index)>;

    // The server's self-signed certificate names every host in Names (and
    // 127.0.0.1).
    TTlsTestServer(std::vector<std::string> Names, TScript Script, TServerMode Mode = TServerMode::Tls);
    ~TTlsTestServer();
    TTlsTestServer(const TTlsTestServer &) = delete;
    TTlsTestServer &operator=(const TTlsTestServer &) = delete;

    std::uint16_t Port() const { return FPort; }
    // The raw requests received so far, in order.
    std::vector<std::string> Requests() const;
    // Connections the server is done with, and of them those whose reply
    // went out whole (a client that hangs up early cuts its reply short).
    int Answered() const { return FAnswered; }
    int Delivered() const { return FDelivered; }

private:
    void Serve();
    void Answer(std::intptr_t Client, int Index);
    bool Stopping() const;

    TScript FScript;
    TServerMode FMode;
    void *FCtx = nullptr; // SSL_CTX
    std::intptr_t FListener = -1;
    std::uint16_t FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAnswered{0};
    std::atomic<int> FDelivered{0};
    mutable std::mutex FLock;
    std::vector<std::string> FRequests;
    std::thread FThread;
};

// A port on 127.0.0.1 where nothing listens (it did a moment ago).
std::uint16_t ClosedPort();

} // namespace corvale::test
