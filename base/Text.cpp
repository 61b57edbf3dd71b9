/*
 * Parses the "&" marks of captions; StripAccelerators and AcceleratorChar work only on the pieces
 * SplitAccelerator returns, so a change to its rules reaches both.
 */
#include "base/Text.h"

#include <algorithm>

namespace corvale {

TAcceleratorPieces SplitAccelerator(const std::string &caption)
{
    TAcceleratorPieces pieces;
    std::string *into = &pieces.Before;
    // "A&&B &C &D" splits into "A&B ", "C" and " D". A single "&" at the very end is dropped.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            *into += caption[i];
            continue;
        }
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            *into += '&';
            // Skips the second "&", which would otherwise be read as a mark of its own.
            ++i;
        } else if (into == &pieces.Before && i + 1 < caption.size()) {
            pieces.Accel = caption.substr(i + 1, 1);
            ++i;
            into = &pieces.After;
        }
    }
    return pieces;
}

std::string StripAccelerators(const std::string &caption)
{
    const TAcceleratorPieces pieces = SplitAccelerator(caption);
    return pieces.Before + pieces.Accel + pieces.After;
}

char AcceleratorChar(const std::string &caption)
{
    const TAcceleratorPieces pieces = SplitAccelerator(caption);
    return pieces.Accel.empty() ? 0 : pieces.Accel[0];
}

int CountChar(char c, const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

} // namespace corvale
