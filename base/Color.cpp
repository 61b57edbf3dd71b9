/*
 * Turns a TColor into plain RGB, asking one replaceable, program-wide resolver for system colours
 * and using a fixed table when it is empty.
 */
#include "base/Color.h"

#include <array>
#include <utility>

namespace corvale {

namespace {

TSysColorResolver &Resolver()
{
    // Built on first use, so even static initialisers elsewhere can call it.
    static TSysColorResolver resolver;
    return resolver;
}

} // namespace

TColor ClassicSysColor(int index)
{
    // The "Windows Classic" scheme.
    static constexpr std::array<TColor, SYS_COLOR_COUNT> table = {
        0xC8D0D4, 0x000000, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0x6A240A, 0xC8D0D4,
    };
    if (index < 0 || index >= SYS_COLOR_COUNT)
        return 0;
    return table[static_cast<std::size_t>(index)];
}

TSysColorResolver SetSysColorResolver(TSysColorResolver resolver)
{
    return std::exchange(Resolver(), std::move(resolver));
}

TColor ColorToRGB(TColor color)
{
    if (IsSysColor(color)) {
        // The low byte is the index: 0xFF00000F gives 15, which the classic table maps to
        // 0xC8D0D4.
        int index = color & 0xFF;
        const auto &resolver = Resolver();
        return (resolver ? resolver(index) : ClassicSysColor(index)) & 0xFFFFFF;
    }
    // Must come before the mask, which would turn clNone into white (0xFFFFFF).
    if (color == clNone || color == clDefault)
        return clBlack;
    return color & 0xFFFFFF;
}

} // namespace corvale
