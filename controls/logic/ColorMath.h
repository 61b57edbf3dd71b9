#pragma once
// Colour maths of the controls: hue / saturation / lightness on a 0..240
// scale, shades (darker N, lighter N), signed adjustments, blends, the
// similarity test and the complement used for hot-tracking. Every routine
// resolves system colours first and returns plain RGB (but AdjustColor by 0).
#include "base/Color.h"

#include <cstdint>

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

} // namespace corvale
