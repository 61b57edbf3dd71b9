#pragma once
// The check for a newer version: one HTTPS request for the version file on the
// maker's web server. The caller's thread keeps serving its window messages
// through a pump called between waits; no window and no thread of its own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace corvale {

// Where the version file lives.
inline constexpr char UpdateHost[] = "www.velquor.com";
inline constexpr std::uint16_t UpdatePort = 443;
inline constexpr char UpdatePath[] = "/files/cvversion.txt";

// The request is abandoned after this long without any bytes moving.
inline constexpr int UpdateInactivityLimitMs = 30000;
// Redirections followed; one more is a failure.
inline constexpr int UpdateMaxRedirections = 5;
// A version text is short: a longer body is not one (an error page, say)
// and is refused instead of being read in full.
inline constexpr std::size_t UpdateMaxBodySize = 256;

struct TUpdateFetchOptions {
    // Called between waits, typically to dispatch the window messages of
    // the calling thread. May be empty.
    std::function<void()> Pump;
    // Asked before the request starts and after every pump: once it answers
    // true the fetch gives up at once (the program is closing, say) and
    // yields the empty text. May be empty.
    std::function<bool()> Cancelled;
    int InactivityLimitMs = UpdateInactivityLimitMs;
};

// The version file's text without trailing white space, or the empty text on
// any failure or when cancelled: no connection, a TLS failure, a time-out, a
// status other than 2xx once redirections are followed, too many
// redirections, a body that is too long, cut short or encoded.
std::string GetLatestVersion(const TUpdateFetchOptions &Options = {});

} // namespace corvale
