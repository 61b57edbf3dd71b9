/*
 * Turns the raw bytes of a reply into a status and the few headers of interest, and a Location
 * value into a host, port and target. FindReplyHeadEnd measures the head, ParseReplyHead reads
 * exactly that much, and ResolveLocation takes the Location found there together with the address
 * that was asked. The parsers eat a string_view from the front and return nullopt at the first
 * thing they do not accept, so a half-filled result never gets out. Nothing is remembered between
 * calls.
 */
#include "model/HttpReply.h"

#include <vector>

namespace corvale {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// ASCII only and independent of the C locale; bytes above 0x7F come back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// The characters of a header name (an HTTP token).
bool IsTokenChar(char c)
{
    if (IsDigit(c) || IsAlpha(c))
        return true;
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

std::string_view TrimSpaceAndTab(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Splits the next line off Text (its LF or CR LF removed).
std::string_view NextLine(std::string_view &Text)
{
    // The returned line is a view into the same buffer as Text. Without a LF the whole rest is the
    // line and Text becomes empty, which is what ends the caller's loop.
    std::size_t lf = Text.find('\n');
    std::string_view line = lf == std::string_view::npos ? Text : Text.substr(0, lf);
    Text.remove_prefix(lf == std::string_view::npos ? Text.size() : lf + 1);
    // Only one CR goes: "a: b\r\r\n" still ends in a CR, which ParseReplyHead then refuses.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::optional<int> ParseStatusLine(std::string_view Line)
{
    if (Line.substr(0, 5) != "HTTP/")
        return std::nullopt;
    std::size_t i = 5;
    // Reads one to three digits at i and leaves i behind them. In "HTTP/1.1 200 OK" i stops at 6
    // (the dot) and at 8 (the space), so the status is read from 9 to 11.
    auto digits = [&] {
        std::size_t start = i;
        while (i < Line.size() && IsDigit(Line[i]) && i - start < 3)
            ++i;
        return i > start;
    };
    if (!digits() || i >= Line.size() || Line[i] != '.')
        return std::nullopt;
    ++i;
    if (!digits() || i >= Line.size() || Line[i] != ' ')
        return std::nullopt;
    ++i;
    if (Line.size() < i + 3 || !IsDigit(Line[i]) || !IsDigit(Line[i + 1]) || !IsDigit(Line[i + 2]))
        return std::nullopt;
    int status = (Line[i] - '0') * 100 + (Line[i + 1] - '0') * 10 + (Line[i + 2] - '0');
    i += 3;
    // The code must end here: "200" alone passes, "2000" does not.
    if (i < Line.size() && Line[i] != ' ')
        return std::nullopt;
    if (status < 100)
        return std::nullopt;
    return status;
}

std::optional<std::uint64_t> ParseLength(std::string_view Value)
{
    if (Value.empty())
        return std::nullopt;
    std::uint64_t n = 0;
    for (char c : Value) {
        // Tested before multiplying, so that n * 10 + 9 cannot wrap. The largest value accepted is
        // therefore 18446744073709551609, six below UINT64_MAX. Signs and spaces fail as
        // non-digits.
        if (!IsDigit(c) || n > (UINT64_MAX - 9) / 10)
            return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

bool HasControlOrSpace(std::string_view s)
{
    for (char c : s) {
        // Where char is signed, a byte from 0x80 up would be negative and wrongly count as a
        // control character.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

// RFC 3986 section 5.2.4, on a path that starts with "/".
std::string RemoveDotSegments(std::string_view Path)
{
    // Views into Path, joined again at the end: "/a/./b/../c" keeps a and c and gives "/a/c".
    std::vector<std::string_view> kept;
    bool trailingSlash = false;
    std::size_t i = 0;
    while (i < Path.size()) {
        // Each round starts on the slash before a segment. A final slash yields an empty last
        // segment, which is kept, so "/a/" stays "/a/".
        std::size_t start = Path[i] == '/' ? i + 1 : i;
        std::size_t end = Path.find('/', start);
        if (end == std::string_view::npos)
            end = Path.size();
        std::string_view seg = Path.substr(start, end - start);
        bool last = end == Path.size();
        if (seg == ".") {
            trailingSlash = last;
        } else if (seg == "..") {
            // A ".." above the root is dropped: "/../x" gives "/x".
            if (!kept.empty())
                kept.pop_back();
            // A dot segment at the very end still names a directory: "/a/b/.." gives "/a/", not
            // "/a".
            trailingSlash = last;
        } else {
            kept.push_back(seg);
            trailingSlash = false;
        }
        i = end;
    }
    std::string out;
    for (std::string_view seg : kept) {
        out += '/';
        out.append(seg);
    }
    if (out.empty() || trailingSlash)
        out += '/';
    return out;
}

// Path (starting with "/") and query into one normalised target.
std::string MakeTarget(std::string_view PathAndQuery)
{
    // Only the part before the first "?" is normalised; dots in the query stay: "/a/../b?x=../y"
    // gives "/b?x=../y".
    std::size_t q = PathAndQuery.find('?');
    std::string_view path = PathAndQuery.substr(0, q);
    std::string target = RemoveDotSegments(path.empty() ? std::string_view("/") : path);
    if (q != std::string_view::npos)
        target.append(PathAndQuery.substr(q));
    return target;
}

bool IsHostChar(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_'; }

// "host[:port]" of an absolute reference.
bool ParseAuthority(std::string_view Authority, THttpsUrl &Url)
{
    // Without a colon, npos makes the whole text the host. A bracketed host fails below because
    // "[" is no host character.
    std::size_t colon = Authority.find(':');
    std::string_view host = Authority.substr(0, colon);
    if (host.empty())
        return false;
    for (char c : host)
        if (!IsHostChar(c))
            return false;
    Url.Host.clear();
    for (char c : host)
        Url.Host += Lower(c);
    // Url starts as a copy of the base address, so its port must be reset or the base's port would
    // carry over to the new host. "host:" with nothing after the colon also means 443. On a false
    // return Url may already hold the new host, so the caller must discard it.
    Url.Port = 443;
    if (colon != std::string_view::npos) {
        std::string_view port = Authority.substr(colon + 1);
        if (!port.empty()) {
            auto n = port.size() <= 5 ? ParseLength(port) : std::nullopt;
            if (!n || *n == 0 || *n > 65535)
                return false;
            Url.Port = static_cast<std::uint16_t>(*n);
        }
    }
    return true;
}

} // namespace

std::size_t FindReplyHeadEnd(std::string_view Data)
{
    // Hops from LF to LF, looking for one followed directly by another line end: "A\n\n" gives 3.
    // If the data stops after the CR of the blank line the result is still 0, and the caller asks
    // again with more bytes.
    for (std::size_t lf = Data.find('\n'); lf != std::string_view::npos; lf = Data.find('\n', lf + 1)) {
        std::size_t next = lf + 1;
        if (next < Data.size() && Data[next] == '\n')
            return next + 1;
        if (next + 1 < Data.size() && Data[next] == '\r' && Data[next + 1] == '\n')
            return next + 2;
    }
    return 0;
}

std::optional<THttpReplyHead> ParseReplyHead(std::string_view Head)
{
    THttpReplyHead reply;
    auto status = ParseStatusLine(NextLine(Head));
    if (!status)
        return std::nullopt;
    reply.Status = *status;
    bool haveLocation = false;
    while (!Head.empty()) {
        std::string_view line = NextLine(Head);
        if (line.empty())
            break; // the blank line that ends the head
        // Folded continuation lines are obsolete and a known smuggling
        // vector: refuse them rather than guess.
        if (line.front() == ' ' || line.front() == '\t')
            return std::nullopt;
        std::size_t colon = line.find(':');
        // An empty name is refused here, and a space before the colon by the token check below.
        if (colon == 0 || colon == std::string_view::npos)
            return std::nullopt;
        std::string_view name = line.substr(0, colon);
        for (char c : name)
            if (!IsTokenChar(c))
                return std::nullopt;
        std::string_view value = TrimSpaceAndTab(line.substr(colon + 1));
        for (char c : value)
            if (c == '\0' || c == '\r')
                return std::nullopt;
        if (EqualsNoCase(name, "Content-Length")) {
            auto n = ParseLength(value);
            // A repeated Content-Length is accepted as long as the number is the same.
            if (!n || (reply.ContentLength && *reply.ContentLength != *n))
                return std::nullopt;
            reply.ContentLength = n;
        } else if (EqualsNoCase(name, "Location")) {
            // The flag tells a Location that was present but empty from one not seen yet.
            if (haveLocation && value != reply.Location)
                return std::nullopt;
            reply.Location = std::string(value);
            haveLocation = true;
        } else if (EqualsNoCase(name, "Transfer-Encoding") || EqualsNoCase(name, "Content-Encoding")) {
            // PlainBody only ever goes to false, so a later "identity" cannot undo an earlier
            // coding.
            if (!EqualsNoCase(value, "identity"))
                reply.PlainBody = false;
        }
    }
    return reply;
}

std::optional<THttpsUrl> ResolveLocation(const THttpsUrl &Base, std::string_view Location)
{
    Location = TrimSpaceAndTab(Location);
    // Cut before the empty check, so "#top" alone is refused.
    if (std::size_t hash = Location.find('#'); hash != std::string_view::npos)
        Location = Location.substr(0, hash);
    if (Location.empty() || HasControlOrSpace(Location))
        return std::nullopt;

    // A scheme is letters, digits, "+", "-" and "." before the first ":",
    // starting with a letter, and only counts before any "/", "?".
    std::size_t schemeEnd = 0;
    // "a/b:c" stops at the slash and has no scheme, while "page:1" is read as scheme "page" and
    // refused.
    if (IsAlpha(Location[0])) {
        std::size_t i = 1;
        while (i < Location.size() && (IsAlpha(Location[i]) || IsDigit(Location[i]) || Location[i] == '+' ||
                                       Location[i] == '-' || Location[i] == '.'))
            ++i;
        if (i < Location.size() && Location[i] == ':')
            schemeEnd = i;
    }
    THttpsUrl url = Base;
    if (schemeEnd > 0) {
        if (!EqualsNoCase(Location.substr(0, schemeEnd), "https"))
            return std::nullopt;
        Location.remove_prefix(schemeEnd + 1);
        // "https:path" without the slashes is refused; with them, the rest is handled as a
        // scheme-relative reference below.
        if (Location.substr(0, 2) != "//")
            return std::nullopt;
    }
    if (Location.substr(0, 2) == "//") {
        Location.remove_prefix(2);
        std::size_t end = Location.find_first_of("/?");
        std::string_view authority = Location.substr(0, end);
        if (authority.find('@') != std::string_view::npos || !ParseAuthority(authority, url))
            return std::nullopt;
        Location.remove_prefix(end == std::string_view::npos ? Location.size() : end);
        // The target must begin with a slash: "//host?x=1" gives "/?x=1".
        if (Location.empty() || Location.front() == '?')
            url.Target = MakeTarget(std::string("/").append(Location));
        else
            url.Target = MakeTarget(Location);
        return url;
    }
    if (Location.front() == '/') {
        url.Target = MakeTarget(Location);
    } else {
        std::string_view basePath = std::string_view(Base.Target).substr(0, Base.Target.find('?'));
        // A bare query keeps the full base path: "/a/b?x" with "?y" gives "/a/b?y".
        if (Location.front() == '?') {
            url.Target = MakeTarget(std::string(basePath).append(Location));
        } else {
            // The last segment of the base path is replaced: "/a/b?x" with "c" gives "/a/c", and
            // with "../c" gives "/c".
            std::size_t slash = basePath.rfind('/');
            std::string dir =
                slash == std::string_view::npos ? "/" : std::string(basePath.substr(0, slash + 1));
            url.Target = MakeTarget(dir.append(Location));
        }
    }
    return url;
}

// The result is a view into the caller's text, empty when there is nothing but white space.
std::string_view TrimTrailingSpace(std::string_view Text)
{
    while (!Text.empty()) {
        char c = Text.back();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            break;
        Text.remove_suffix(1);
    }
    return Text;
}

} // namespace corvale
