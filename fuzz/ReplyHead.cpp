// Reply heads and redirection targets from an untrusted server: every input
// ends in a result or a refusal, and what is accepted keeps its promises.
#include "model/HttpReply.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace corvale;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    std::string_view input(reinterpret_cast<const char *>(Data), Size);

    std::size_t end = FindReplyHeadEnd(input);
    if (end > input.size())
        std::abort();
    if (auto head = ParseReplyHead(end ? input.substr(0, end) : input)) {
        if (head->Status < 100 || head->Status > 999)
            std::abort();
        // The Location of a reply, read against the program's own address.
        const THttpsUrl base{"www.velquor.com", 443, "/files/cvversion.txt"};
        if (auto url = ResolveLocation(base, head->Location)) {
            if (url->Host.empty() || url->Port == 0 || url->Target.empty() || url->Target.front() != '/')
                std::abort();
            for (char c : url->Host + url->Target)
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
                    std::abort();
        }
    }

    // The whole input as a Location, against a base with a query.
    const THttpsUrl base{"mirror.velquor.com", 8443, "/a/b/c.txt?x=1"};
    if (auto url = ResolveLocation(base, input)) {
        std::string path = url->Target.substr(0, url->Target.find('?')) + "/";
        if (url->Host.empty() || path.front() != '/' || path.find("/../") != std::string::npos ||
            path.find("/./") != std::string::npos)
            std::abort();
    }

    std::string_view trimmed = TrimTrailingSpace(input);
    if (trimmed.size() > input.size() ||
        (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == ' ')))
        std::abort();
    return 0;
}
