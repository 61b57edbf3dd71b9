// Reading reply heads and redirection targets: tables of what servers send,
// well-formed and not.
#include "model/HttpReply.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Checks how raw reply text and redirection targets are turned into values, with tables of
// accepted and refused input. The steps follow the order of a fetch: find where the head ends,
// parse the head, resolve its Location against the current address, and trim the body. Parsing and
// resolving return an empty result for input they refuse, so the accepting tests assert a value
// before they read it.
TEST(HttpReply, FindsTheEndOfTheHead)
{
    struct TCase {
        std::string Data;
        // The offset just past the blank line, where the body starts: 15 characters and two CR LF
        // pairs give 19. An end can never be at 0, so 0 is free to mean that the head is not
        // complete yet.
        std::size_t End;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\nbody", 19},
        {"HTTP/1.0 200 OK\n\nbody", 17},
        {"HTTP/1.0 200 OK\r\nA: b\n\r\nbody", 24},
        {"HTTP/1.0 200 OK\r\nA: b\r\n", 0},
        {"HTTP/1.0 200 OK\r\n\r", 0},
        {"", 0},
        {"\n\n", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindReplyHeadEnd(c.Data), c.End) << c.Data;
}

TEST(HttpReply, ParsesWhatTheFetchNeeds)
{
    // Names match in any case, blanks around a value are dropped, and a repeated Content-Length is
    // accepted because both values agree.
    auto head = ParseReplyHead("HTTP/1.1 302 Found\r\nlocation:  /next \r\nCONTENT-LENGTH: 12\r\n"
                               "Content-Length: 12\r\nX-Other: a:b\r\n\r\n");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Status, 302);
    EXPECT_EQ(head->Location, "/next");
    EXPECT_EQ(head->ContentLength, 12u);
    EXPECT_TRUE(head->PlainBody);

    auto bare = ParseReplyHead("HTTP/1.0 200\n\n");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Status, 200);
    // A missing length must stay distinct from a length of 0, which would announce an empty body.
    EXPECT_FALSE(bare->ContentLength);
    EXPECT_TRUE(bare->Location.empty());
}

TEST(HttpReply, BodyCodings)
{
    struct TCase {
        const char *Header;
        // False when the body would need decoding before use; the identity coding changes nothing,
        // so it still counts as plain.
        bool Plain;
    } cases[] = {
        {"Transfer-Encoding: chunked", false}, {"Transfer-Encoding: identity", true},
        {"Content-Encoding: gzip", false},     {"content-encoding: Identity", true},
        {"Content-Type: text/plain", true},
    };
    for (const auto &c : cases) {
        auto head = ParseReplyHead(std::string("HTTP/1.0 200 OK\r\n") + c.Header + "\r\n\r\n");
        ASSERT_TRUE(head) << c.Header;
        EXPECT_EQ(head->PlainBody, c.Plain) << c.Header;
    }
}

TEST(HttpReply, RefusesMalformedHeads)
{
    // Most entries break one rule of an otherwise good head. Repeated headers are refused where
    // their values differ, and the 23-digit length does not fit in 64 bits, so it must be refused
    // rather than wrap round.
    const char *cases[] = {
        "",
        "HTTP/1.0\r\n\r\n",
        "HTTP/1.0 20\r\n\r\n",
        "HTTP/1.0 2000 OK\r\n\r\n",
        "HTTP/1.0 099 Low\r\n\r\n",
        "HTTP/1.0  200 OK\r\n\r\n",
        "HTTP/ 200 OK\r\n\r\n",
        "HTTP/1 200 OK\r\n\r\n",
        "HTTP/1.0 2x0 OK\r\n\r\n",
        "http/1.0 200 OK\r\n\r\n",
        "ICY 200 OK\r\n\r\n",
        "HTTP/1.0 200 OK\r\nNo colon here\r\n\r\n",
        "HTTP/1.0 200 OK\r\n: empty name\r\n\r\n",
        "HTTP/1.0 200 OK\r\nBad Name: x\r\n\r\n",
        "HTTP/1.0 200 OK\r\nA: b\r\n folded\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 12\r\nContent-Length: 13\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 1 2\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 0x10\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n",
        "HTTP/1.0 200 OK\r\nContent-Length:\r\n\r\n",
        "HTTP/1.0 302 Found\r\nLocation: /a\r\nLocation: /b\r\n\r\n",
        "HTTP/1.0 200 OK\r\nA: b\rc\r\n\r\n",
    };
    for (const char *c : cases)
        EXPECT_FALSE(ParseReplyHead(c)) << c;
    // The zero byte needs an explicit length: passed as a C string, the text would end at the zero
    // and the rest would go unseen. The 1 taken off is the literal's own terminator.
    const char withNul[] = "HTTP/1.0 200 OK\r\nA: b\0c\r\n\r\n";
    EXPECT_FALSE(ParseReplyHead(std::string_view(withNul, sizeof withNul - 1)));
}

TEST(HttpReply, ResolvesLocations)
{
    // A relative path replaces what follows the last slash of the base path, so v2.txt becomes
    // /files/v2.txt and the query a=1 is dropped. A Location that is only a query keeps the whole
    // path instead.
    const THttpsUrl base{"www.velquor.com", 443, "/files/cvversion.txt?a=1"};
    struct TCase {
        const char *Location;
        // Surplus .. steps stop at the root, a final . leaves its slash, fragments are dropped and
        // host names come out in lower case. A missing or empty port gives 443, and a missing path
        // gives /.
        THttpsUrl Expected;
    } cases[] = {
        {"/other.txt", {"www.velquor.com", 443, "/other.txt"}},
        {"v2.txt", {"www.velquor.com", 443, "/files/v2.txt"}},
        {"./v2.txt", {"www.velquor.com", 443, "/files/v2.txt"}},
        {"../v2.txt", {"www.velquor.com", 443, "/v2.txt"}},
        {"../../../v2.txt", {"www.velquor.com", 443, "/v2.txt"}},
        {"a/b/../c/.", {"www.velquor.com", 443, "/files/a/c/"}},
        {"?b=2", {"www.velquor.com", 443, "/files/cvversion.txt?b=2"}},
        {"/x.txt#part", {"www.velquor.com", 443, "/x.txt"}},
        {"  /spaced.txt ", {"www.velquor.com", 443, "/spaced.txt"}},
        {"https://Mirror.Velquor.COM/v.txt", {"mirror.velquor.com", 443, "/v.txt"}},
        {"HTTPS://mirror.velquor.com:8443/v.txt?q", {"mirror.velquor.com", 8443, "/v.txt?q"}},
        {"https://mirror.velquor.com", {"mirror.velquor.com", 443, "/"}},
        {"https://mirror.velquor.com:/x", {"mirror.velquor.com", 443, "/x"}},
        {"https://mirror.velquor.com?q=1", {"mirror.velquor.com", 443, "/?q=1"}},
        {"https://10.0.0.1/x/../y", {"10.0.0.1", 443, "/y"}},
        {"//mirror.velquor.com/v.txt", {"mirror.velquor.com", 443, "/v.txt"}},
    };
    for (const auto &c : cases) {
        auto got = ResolveLocation(base, c.Location);
        ASSERT_TRUE(got) << c.Location;
        EXPECT_EQ(got->Host, c.Expected.Host) << c.Location;
        EXPECT_EQ(got->Port, c.Expected.Port) << c.Location;
        EXPECT_EQ(got->Target, c.Expected.Target) << c.Location;
    }
}

TEST(HttpReply, RefusesLocationsItCannotFollowSafely)
{
    const THttpsUrl base{"www.velquor.com", 443, "/files/cvversion.txt"};
    // Only https is accepted, with a host made of plain characters, no user part and a port from 1
    // to 65535. The port 000000443 is refused for its form although its value would fit, and
    // blanks or control characters in the target are refused rather than escaped.
    const char *cases[] = {
        "",
        "   ",
        "#only-a-fragment",
        "http://www.velquor.com/v.txt",
        "ftp://www.velquor.com/v.txt",
        "javascript:alert(1)",
        "https:/v.txt",
        "https://",
        "https://:443/x",
        "https://user@www.velquor.com/x",
        "https://[::1]/x",
        "https://www.velquor.com:0/x",
        "https://www.velquor.com:65536/x",
        "https://www.velquor.com:44a/x",
        "https://www.velquor.com:000000443/x",
        "https://www.velquor.com/a b",
        "/a\tb",
        "/a\x01",
        "https://www.vel%71uor.com/x",
    };
    for (const char *c : cases)
        EXPECT_FALSE(ResolveLocation(base, c)) << c;
}

TEST(HttpReply, TrimsTrailingSpaceOnly)
{
    EXPECT_EQ(TrimTrailingSpace("2.3.3.0\r\n"), "2.3.3.0");
    // All six C white-space characters go from the end, while the leading blank stays because it
    // belongs to the text.
    EXPECT_EQ(TrimTrailingSpace(" 2.3 \t\v\f\r\n\n"), " 2.3");
    EXPECT_EQ(TrimTrailingSpace("\r\n \t"), "");
    EXPECT_EQ(TrimTrailingSpace(""), "");
}

} // namespace
