// The sockets layer on its own: a non-blocking connection that is accepted,
// refused, idle and closed by its peer, as the fetch relies on each.
#include "support/TlsTestServer.h"

#include "model/Sockets.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

// Connects without blocking for longer than a couple of seconds.
TSocketResult ConnectTo(TSocket &Socket, std::uint16_t Port)
{
    TSocketResult r = Socket.StartConnect({Loopback, Port});
    // A connection under way is reported as WouldBlock. The socket becomes writable once the
    // attempt is decided, and FinishConnect then tells success from refusal.
    if (r == TSocketResult::WouldBlock) {
        // EXPECT is needed here, as the ASSERT macros return without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(Socket.Wait(true, 2000));
        r = Socket.FinishConnect();
    }
    return r;
}

TEST(Sockets, OverrideComesBeforeTheResolver)
{
    EXPECT_EQ(ResolveIPv4("127.0.0.1", 443), (TIPv4Endpoint{Loopback, 443}));
    // The port is moved by one so that 444 below can only have come from the override; an empty
    // result hands the name on to the resolver.
    SetEndpointOverride([](const std::string &Host, std::uint16_t Port) -> std::optional<TIPv4Endpoint> {
        if (Host == "example.test")
            return TIPv4Endpoint{0x0A000001, static_cast<std::uint16_t>(Port + 1)};
        return std::nullopt;
    });
    EXPECT_EQ(ResolveIPv4("example.test", 443), (TIPv4Endpoint{0x0A000001, 444}));
    EXPECT_EQ(ResolveIPv4("127.0.0.1", 80), (TIPv4Endpoint{Loopback, 80}));
    // The override outlives this test unless it is cleared.
    SetEndpointOverride({});
}

TEST(Sockets, IdleConnectionWouldBlock)
{
    TTlsTestServer server({"localhost"}, nullptr, TServerMode::StallBeforeHandshake);
    TSocket socket;
    ASSERT_EQ(ConnectTo(socket, server.Port()), TSocketResult::Done);
    char buf[16];
    // Starts at a value that Receive must overwrite, even when nothing arrives.
    std::size_t n = 99;
    EXPECT_EQ(socket.Receive(buf, sizeof buf, n), TSocketResult::WouldBlock);
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(socket.Wait(false, 50));
    EXPECT_TRUE(socket.Wait(true, 50));
    EXPECT_EQ(socket.Send("x", 1, n), TSocketResult::Done);
    EXPECT_EQ(n, 1u);
}

TEST(Sockets, RefusedConnectionFails)
{
    TSocket socket;
    EXPECT_EQ(ConnectTo(socket, ClosedPort()), TSocketResult::Failed);
}

TEST(Sockets, PeerThatClosesIsReadToTheEnd)
{
    TTlsTestServer server(
        {"localhost"}, [](const std::string &, int) { return TServerAction{"hello"}; }, TServerMode::NotTls);
    TSocket socket;
    ASSERT_EQ(ConnectTo(socket, server.Port()), TSocketResult::Done);
    std::string got;
    // Bounded, so that a peer that never closes cannot keep the test running.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(socket.Wait(false, 2000));
        char buf[16];
        std::size_t n = 0;
        TSocketResult r = socket.Receive(buf, sizeof buf, n);
        // Appended before the result is looked at, so n has to be valid on Closed too.
        got.append(buf, n);
        if (r == TSocketResult::Closed)
            break;
        ASSERT_EQ(r, TSocketResult::Done);
    }
    EXPECT_EQ(got, "hello");
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
    std::size_t n = 0;
    EXPECT_EQ(socket.Send("x", 1, n), TSocketResult::Failed);
}

} // namespace
