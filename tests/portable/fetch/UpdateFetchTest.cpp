// The version check against a TLS server of our own on 127.0.0.1: the
// program's host and port are pointed at it through the sockets layer's
// override; every other setting is the program's own.
#include "support/TlsTestServer.h"

#include "model/Sockets.h"
#include "model/UpdateFetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

using namespace corvale;
using namespace corvale::test;

namespace {

const char Mirror[] = "mirror.velquor.com";

// The exact request the program sends for a target on a host.
std::string ExpectedRequest(const std::string &Target, const std::string &Host)
{
    return std::string("GET ") + Target + " HTTP/1.0\r\n" +
           "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n" +
           "User-Agent: Mozilla/4.0\r\n" + "Host: " + Host + "\r\n" + "\r\n";
}

std::string TargetOf(const std::string &Request)
{
    std::size_t start = Request.find(' ') + 1;
    return Request.substr(start, Request.find(' ', start) - start);
}

std::string Ok(const std::string &Body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Body;
}

std::string Redirect(int Status, const std::string &Location)
{
    return "HTTP/1.1 " + std::to_string(Status) + " Moved\r\nLocation: " + Location +
           "\r\nContent-Length: 0\r\n\r\n";
}

TServerAction Say(std::string Reply) { return TServerAction{std::move(Reply)}; }

class UpdateFetch : public ::testing::Test {
protected:
    void TearDown() override { SetEndpointOverride({}); }

    // Every host and port goes to Port on 127.0.0.1; what was asked for is
    // recorded.
    void RouteAllTo(std::uint16_t Port)
    {
        SetEndpointOverride([this, Port](const std::string &Host, std::uint16_t AskedPort) {
            FResolved.emplace_back(Host, AskedPort);
            return std::optional<TIPv4Endpoint>(TIPv4Endpoint{Loopback, Port});
        });
    }

    // The program's fetch, trusting Server. The inactivity limit stays the
    // program's own unless the test sets one: a loaded machine (tests run in
    // parallel under Wine) can pause a handshake for seconds, and only a
    // failing case ever waits for the limit.
    std::string Fetch(const TTlsTestServer &Server, TUpdateFetchOptions Options = {})
    {
        RouteAllTo(Server.Port());
        return GetLatestVersion(Options);
    }

    std::vector<std::pair<std::string, std::uint16_t>> FResolved;
};

TEST_F(UpdateFetch, ProductConstants)
{
    EXPECT_STREQ(UpdatePath, "/files/cvversion.txt");
    EXPECT_EQ(UpdatePort, 443);
    EXPECT_EQ(UpdateInactivityLimitMs, 30000);
    EXPECT_EQ(UpdateMaxRedirections, 5);
    EXPECT_EQ(TUpdateFetchOptions{}.InactivityLimitMs, 30000);
}

TEST_F(UpdateFetch, SendsExactlyTheRequestToTheProgramsHost)
{
    TTlsTestServer server({UpdateHost}, [](const std::string &, int) { return Say(Ok("2.3.3.0")); });
    EXPECT_EQ(Fetch(server), "2.3.3.0");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], ExpectedRequest("/files/cvversion.txt", UpdateHost));
    ASSERT_EQ(FResolved.size(), 1u);
    EXPECT_EQ(FResolved[0], std::make_pair(std::string(UpdateHost), std::uint16_t(443)));
}

TEST_F(UpdateFetch, RepliesGiveTheBodyOnlyWhenTheyAreAVersionText)
{
    const std::string big(100000, 'x');
    const std::string atCap(UpdateMaxBodySize, '9');
    struct TCase {
        const char *Name;
        std::string Reply;
        std::string Expected;
    } cases[] = {
        {"200 with a version", Ok("2.3.3.0"), "2.3.3.0"},
        {"200 with a trailing CR LF", Ok("2.3.3.0\r\n"), "2.3.3.0"},
        {"200 with trailing blanks and lines", Ok("2.3.3.0 \t\r\n\r\n\n"), "2.3.3.0"},
        {"leading and inner spaces stay", Ok(" 2.3 beta\n"), " 2.3 beta"},
        {"HTTP/1.1 and LF-only lines", "HTTP/1.1 200 OK\nServer: x\n\n2.4.0.0\n", "2.4.0.0"},
        {"Content-Length is honoured", "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n2.3.3.0 and more",
         "2.3.3.0"},
        {"body cut short of Content-Length", "HTTP/1.0 200 OK\r\nContent-Length: 20\r\n\r\n2.3.3.0", ""},
        {"203 is a success too", "HTTP/1.0 203 Non-Authoritative\r\n\r\n2.3.3.0", "2.3.3.0"},
        {"204 has no body", "HTTP/1.0 204 No Content\r\n\r\n", ""},
        {"404", "HTTP/1.0 404 Not Found\r\n\r\n2.9.9.9", ""},
        {"500", "HTTP/1.0 500 Internal Server Error\r\n\r\n2.9.9.9", ""},
        {"401 with an HTML body",
         "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\nContent-Type: text/html\r\n\r\n"
         "<html><body>Authorization required</body></html>",
         ""},
        {"407 with an HTML body", "HTTP/1.0 407 Proxy Authentication Required\r\n\r\n<html>proxy</html>", ""},
        {"304 is no redirection", "HTTP/1.0 304 Not Modified\r\n\r\n", ""},
        {"302 without Location", "HTTP/1.0 302 Found\r\n\r\n2.9.9.9", ""},
        {"100 without a final reply", "HTTP/1.1 100 Continue\r\n\r\n", ""},
        {"chunked body", "HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n2.3.3.0\r\n0\r\n\r\n",
         ""},
        {"compressed body", "HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b", ""},
        {"body exactly at the cap", Ok(atCap), atCap},
        {"body one byte over the cap", Ok(atCap + "9"), ""},
        {"body far over the cap", Ok(big), ""},
        {"announced length over the cap", "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + big, ""},
        {"not HTTP", "2.3.3.0\r\n\r\n", ""},
        {"head without its blank line", "HTTP/1.0 200 OK\r\nServer: x\r\n", ""},
        {"head that never ends", "HTTP/1.0 200 OK\r\n" + std::string(40000, 'h'), ""},
        {"nothing at all", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TTlsTestServer server({UpdateHost}, [&](const std::string &, int) { return Say(c.Reply); });
        EXPECT_EQ(Fetch(server), c.Expected);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

// Up to five redirections are followed, each answered on a new connection
// with its own Host; Location may be relative or absolute.
TEST_F(UpdateFetch, FollowsRedirections)
{
    std::map<std::string, std::string> replies = {
        {"/files/cvversion.txt", Redirect(301, "/moved/v1.txt")},
        {"/moved/v1.txt", Redirect(302, "../current/./v2.txt?x=1")},
        {"/current/v2.txt?x=1", Redirect(303, "https://MIRROR.velquor.com:8443/m/v3.txt#frag")},
        {"/m/v3.txt", Redirect(307, "v4.txt")},
        {"/m/v4.txt", Redirect(308, "//" + std::string(UpdateHost) + "/final.txt")},
        {"/final.txt", Ok("2.5.0.0\r\n")},
    };
    TTlsTestServer server({UpdateHost, Mirror},
                          [&](const std::string &Request, int) { return Say(replies[TargetOf(Request)]); });
    EXPECT_EQ(Fetch(server), "2.5.0.0");
    auto requests = server.Requests();
    std::vector<std::string> expected = {
        ExpectedRequest("/files/cvversion.txt", UpdateHost),
        ExpectedRequest("/moved/v1.txt", UpdateHost),
        ExpectedRequest("/current/v2.txt?x=1", UpdateHost),
        ExpectedRequest("/m/v3.txt", std::string(Mirror) + ":8443"),
        ExpectedRequest("/m/v4.txt", std::string(Mirror) + ":8443"),
        ExpectedRequest("/final.txt", UpdateHost),
    };
    EXPECT_EQ(requests, expected);
    ASSERT_EQ(FResolved.size(), 6u);
    EXPECT_EQ(FResolved[3], std::make_pair(std::string(Mirror), std::uint16_t(8443)));
}

TEST_F(UpdateFetch, ASixthRedirectionFails)
{
    for (int redirections : {5, 6}) {
        SCOPED_TRACE(redirections);
        TTlsTestServer server({UpdateHost}, [&](const std::string &, int Index) {
            return Say(Index < redirections ? Redirect(302, "/hop" + std::to_string(Index + 1))
                                            : Ok("2.5.0.0"));
        });
        EXPECT_EQ(Fetch(server), redirections == 5 ? "2.5.0.0" : "");
        EXPECT_EQ(server.Requests().size(), 6u); // the sixth redirection is not followed
    }
}

TEST_F(UpdateFetch, RedirectionsThatLeadNowhereSafeFail)
{
    struct TCase {
        const char *Name;
        std::string Location;
    } cases[] = {
        {"plain HTTP", "http://www.velquor.com/files/cvversion.txt"},
        {"another scheme", "ftp://www.velquor.com/cvversion.txt"},
        {"user information", "https://user:pw@www.velquor.com/x"},
        {"a bad port", "https://www.velquor.com:99999/x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TTlsTestServer server({UpdateHost}, [&](const std::string &, int Index) {
            return Say(Index == 0 ? Redirect(302, c.Location) : Ok("2.9.9.9"));
        });
        EXPECT_EQ(Fetch(server), "");
    }
}

// Without activity the request is abandoned after the limit; a slow server
// that keeps sending is not.
TEST_F(UpdateFetch, InactivityLimit)
{
    // Short enough for a quick test, long enough that the handshake on a
    // loaded machine does not run into it.
    TUpdateFetchOptions shortLimit;
    shortLimit.InactivityLimitMs = 2000;
    {
        SCOPED_TRACE("silent after the request");
        TTlsTestServer server({UpdateHost}, [](const std::string &, int) {
            return TServerAction{"", 1, 0, true};
        });
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(server, shortLimit), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(server.Requests().size(), 1u);
    }
    {
        SCOPED_TRACE("silent before the handshake");
        TTlsTestServer server({UpdateHost}, nullptr, TServerMode::StallBeforeHandshake);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(server, shortLimit), "");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    {
        SCOPED_TRACE("slow but steady: five pieces, each well inside the limit, all of them past it");
        TTlsTestServer server({UpdateHost}, [](const std::string &, int) {
            return TServerAction{Ok("2.3.3.0\r\n"), 5, 600, false};
        });
        EXPECT_EQ(Fetch(server, shortLimit), "2.3.3.0");
    }
}

TEST_F(UpdateFetch, ConnectionAndTlsFailures)
{
    {
        SCOPED_TRACE("connection refused");
        RouteAllTo(ClosedPort());
        TUpdateFetchOptions options;
        options.InactivityLimitMs = 5000;
        EXPECT_EQ(GetLatestVersion(options), "");
        EXPECT_EQ(FResolved.size(), 1u);
    }
    {
        SCOPED_TRACE("a server that does not speak TLS");
        TTlsTestServer server(
            {UpdateHost}, [](const std::string &, int) { return Say(Ok("2.9.9.9")); }, TServerMode::NotTls);
        EXPECT_EQ(Fetch(server), "");
    }
}

// The server's certificate is not checked: one that names another host and
// that nobody vouches for still gives the answer.
TEST_F(UpdateFetch, CertificateIsNotVerified)
{
    TTlsTestServer server({"elsewhere.example"}, [](const std::string &, int) { return Say(Ok("2.3.3.0")); });
    EXPECT_EQ(Fetch(server), "2.3.3.0");
}

// The caller's messages keep flowing while the fetch waits: the pump runs
// again and again during a reply that takes a while.
TEST_F(UpdateFetch, PumpRunsWhileWaiting)
{
    TTlsTestServer server({UpdateHost}, [](const std::string &, int) {
        return TServerAction{Ok("2.3.3.0"), 2, 200, false};
    });
    int pumped = 0;
    std::vector<std::size_t> requestsSeenByPump;
    TUpdateFetchOptions options;
    options.Pump = [&] {
        ++pumped;
        requestsSeenByPump.push_back(server.Requests().size());
    };
    EXPECT_EQ(Fetch(server, options), "2.3.3.0");
    EXPECT_GE(pumped, 5);
    // It ran while the server held its reply back, after the request was in.
    EXPECT_GE(std::count(requestsSeenByPump.begin(), requestsSeenByPump.end(), 1u), 3);
}

} // namespace

namespace {

// A cancel stops the fetch where it waits: before anything is resolved when
// it is cancelled from the start, and otherwise at the next pump, whichever
// step the server holds it at. The limit stays the program's 30 seconds, so
// only the cancel can end these waits; the pump never runs again after it.
TEST_F(UpdateFetch, CancelledFetchGivesUpAtOnce)
{
    const struct {
        const char *Name;
        TServerMode Mode;
        bool CancelledFromTheStart;
        std::size_t Requests;
    } Cases[] = {
        {"cancelled before it starts", TServerMode::Tls, true, 0},
        {"cancelled while the server says nothing before the handshake", TServerMode::StallBeforeHandshake, false,
         0},
        {"cancelled while the server holds its reply back", TServerMode::Tls, false, 1},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        FResolved.clear();
        TTlsTestServer server(
            {UpdateHost}, [](const std::string &, int) { return TServerAction{"", 1, 0, true}; }, C.Mode);
        bool cancelled = C.CancelledFromTheStart;
        int pumpsAfterCancel = 0;
        TUpdateFetchOptions options;
        options.Pump = [&] {
            if (cancelled)
                ++pumpsAfterCancel;
            // Cancel once the server holds the fetch where this case wants it.
            if (C.Mode == TServerMode::StallBeforeHandshake || server.Requests().size() == C.Requests)
                cancelled = true;
        };
        options.Cancelled = [&] { return cancelled; };
        EXPECT_EQ(Fetch(server, options), "");
        EXPECT_EQ(pumpsAfterCancel, 0);
        EXPECT_EQ(server.Requests().size(), C.Requests);
        EXPECT_EQ(FResolved.size(), C.CancelledFromTheStart ? 0u : 1u);
    }
}

} // namespace
