#include "base/Text.h"

#include <algorithm>

namespace corvale {

std::string StripAccelerators(const std::string &caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size())
                out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

char AcceleratorChar(const std::string &caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return 0;
}

int CountChar(char c, const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

} // namespace corvale
