#pragma once
// Reading what a web server sends back: the head of a reply and where a
// redirection points. Pure functions over bytes from the network, so every
// input ends in a result or a clear refusal.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvale {

// What the fetch needs from a reply's head.
struct THttpReplyHead {
    int Status = 0;
    std::string Location; // empty when absent
    std::optional<std::uint64_t> ContentLength;
    // False when the body is declared chunked or compressed: the fetch asked
    // for neither and reads the body as plain bytes only.
    bool PlainBody = true;
};

// The length of the head at the start of Data, its blank line included (a
// line may end in CR LF or in LF alone); 0 while the blank line has not
// arrived.
std::size_t FindReplyHeadEnd(std::string_view Data);

// Parses a head as FindReplyHeadEnd delimits it: the status line
// "HTTP/<major>.<minor> <3 digits>[ <reason>]" and "Name: value" lines.
// Empty for anything malformed, including folded lines, conflicting
// Content-Length or Location values and a Content-Length that is not a
// plain number.
std::optional<THttpReplyHead> ParseReplyHead(std::string_view Head);

// An address the fetch can reach: always HTTPS, over IPv4.
struct THttpsUrl {
    std::string Host; // lower case
    std::uint16_t Port = 443;
    std::string Target = "/"; // path and query
    friend bool operator==(const THttpsUrl &, const THttpsUrl &) = default;
};

// Where a Location value points, read against the address it came from:
// absolute ("https://host[:port]/..."), scheme-relative ("//host/..."),
// absolute-path ("/...") and relative references, with "." and ".."
// segments removed and any fragment dropped. Empty for any other scheme
// (never a fall back to plain HTTP), user information, bracketed (IPv6)
// hosts, a bad port, and white space or control characters.
std::optional<THttpsUrl> ResolveLocation(const THttpsUrl &Base, std::string_view Location);

// Text without its trailing spaces, tabs and line ends.
std::string_view TrimTrailingSpace(std::string_view Text);

} // namespace corvale
