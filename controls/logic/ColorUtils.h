#pragma once
// Colour maths of the controls: hue / saturation / lightness on a 0..240
// scale, shades (darker N, lighter N), signed adjustments, blends, the
// similarity test and the complement used for hot-tracking. Every routine
// resolves system colours first and returns plain RGB (but AdjustColor by 0).
#include "controls/logic/Color.h"
#include "controls/logic/Geometry.h"

#include <cstdint>
#include <string>

namespace corvale {

// Hue, saturation and lightness of a colour, each 0..240.
void ColorToHls240(TColor color, std::uint8_t &hue, std::uint8_t &saturation, std::uint8_t &lightness);
std::uint8_t ColorHue(TColor color);
// Lightness may be above 240 (a lighter shade); channels are clamped to range.
TColor Hls240ToColor(std::uint8_t hue, std::uint8_t saturation, std::uint8_t lightness);

// Darker N and lighter N: lightness moved by amount (0..255) on the 0..240 scale.
TColor ShadeColorDown(TColor color, int amount);
TColor ShadeColorUp(TColor color, int amount);
// Amount read as a signed byte: negative darkens, positive lightens, 0 returns
// the colour itself (a system colour stays unresolved).
TColor AdjustColor(TColor color, int amount);
// weight 255 gives color1, 0 gives color2.
TColor MixColors(TColor color1, TColor color2, int weight);
// Hues within 20 and lightness within 60 of each other (hue does not wrap).
bool ColorsSimilar(TColor color1, TColor color2);
// Hue turned by 120, full saturation, the given lightness.
TColor ComplementaryColor(TColor color, std::uint8_t lightness);

// A width by height rectangle centred in bounds (divisions round toward zero).
TRect CenterRect(const TRect &bounds, int width, int height);
int IMin(int a, int b);
int IMax(int a, int b);
int CountChar(char c, const std::string &text);

// Windows versions by code: 0 Windows 95, 1 NT 3/4, 2 Windows 98, 3 ME,
// 4 Windows 2000, 5 XP, 6 Server 2003. Platform: 1 = 9x, 2 = NT.
constexpr int kPlatformWin9x = 1, kPlatformNT = 2;
bool MatchesWindowsVersion(int code, int platform, int major, int minor);

// Packs a file version as the common-controls version is compared:
// high 32 bits major shl 16 + minor, low 32 bits release shl 16 + build.
constexpr std::uint64_t PackFileVersion(std::uint32_t ms, std::uint32_t ls)
{
    return (static_cast<std::uint64_t>(ms) << 32) | ls;
}
// The high 32 bits, compared with thresholds such as $40046 (4.70) and $60000 (6.0).
constexpr std::uint32_t MajorMinorOf(std::uint64_t version)
{
    return static_cast<std::uint32_t>(version >> 32);
}

} // namespace corvale
