/*
 * Takes a colour apart into hue, saturation and lightness bytes, puts it together again, and
 * builds shades, signed adjustments, the similarity test and the complement on those two
 * conversions. Shading goes out through ColorToHls240, moves the lightness alone and comes back
 * through Hls240ToColor, so rounding can change a channel slightly even for an amount of 0.
 * MixColors works on the RGB channels directly. Nothing is kept between calls.
 */
#include "controls/logic/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvale {

namespace {

// Round half to even, as the colour tables were computed.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

std::uint8_t ToByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

void ColorToHls240(TColor color, std::uint8_t &hue, std::uint8_t &saturation, std::uint8_t &lightness)
{
    TColor c = ColorToRGB(color);
    double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2, h = 0, s = 0;
    // A grey has equal channels: hue and saturation stay 0, which also avoids dividing by a zero
    // d.
    if (mx != mn) {
        double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        // A red with more blue than green gives a negative hue: (255, 0, 128) gives about -0.084,
        // which wraps to 0.916 and is stored as 220.
        if (h < 0)
            h += 1;
    }
    hue = ToByte(RoundEven(240 * h));
    saturation = ToByte(RoundEven(240 * s));
    lightness = ToByte(RoundEven(240 * l));
}

std::uint8_t ColorHue(TColor color)
{
    std::uint8_t h, s, l;
    ColorToHls240(color, h, s, l);
    return h;
}

TColor Hls240ToColor(std::uint8_t hue, std::uint8_t saturation, std::uint8_t lightness)
{
    // The hue is scaled by 239, so 239 and 240 come round to red again.
    double h = hue / 239.0, s = saturation / 240.0, l = lightness / 240.0;
    double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    if (m2 <= 0)
        return clBlack;
    double m1 = 2 * l - m2;
    // k is the sixth of the colour circle and f the position in it. Hues from 239 up give k = 6,
    // which the default case treats as red, like k = 0.
    int k = static_cast<int>(6 * h);
    double f = 6 * h - k;
    double v = (m2 - m1) * f;
    double mid1 = m1 + v, mid2 = m2 - v;
    double r, g, b;
    switch (k) {
    case 1:
        r = mid2, g = m2, b = m1;
        break;
    case 2:
        r = m1, g = m2, b = mid1;
        break;
    case 3:
        r = m1, g = mid2, b = m2;
        break;
    case 4:
        r = mid1, g = m1, b = m2;
        break;
    case 5:
        r = m2, g = m1, b = mid2;
        break;
    default:
        r = m2, g = mid1, b = m1;
        break;
    }
    // Saturation or lightness above 240 push channels out of range: clamp both ends.
    return RGBColor(RoundEven(255 * Clamp01(r)), RoundEven(255 * Clamp01(g)), RoundEven(255 * Clamp01(b)));
}

TColor ShadeColorDown(TColor color, int amount)
{
    std::uint8_t h, s, l;
    ColorToHls240(color, h, s, l);
    return Hls240ToColor(h, s, ToByte(l - std::clamp(amount, 0, 255)));
}

TColor ShadeColorUp(TColor color, int amount)
{
    std::uint8_t h, s, l;
    ColorToHls240(color, h, s, l);
    return Hls240ToColor(h, s, ToByte(l + std::clamp(amount, 0, 255)));
}

TColor AdjustColor(TColor color, int amount)
{
    // Only the low byte counts: 200 becomes -56 and darkens by 56, while 256 becomes 0 and changes
    // nothing.
    int a = static_cast<std::int8_t>(static_cast<std::uint8_t>(amount & 0xFF));
    if (a < 0)
        return ShadeColorDown(color, -a);
    if (a > 0)
        return ShadeColorUp(color, a);
    return color;
}

TColor MixColors(TColor color1, TColor color2, int weight)
{
    TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    double w = static_cast<float>(std::clamp(weight, 0, 255) / 255.0f);
    auto mix = [w](int a, int b) { return RoundEven(a * w + (1 - w) * b); };
    return RGBColor(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
                    mix(GetBValue(c1), GetBValue(c2)));
}

bool ColorsSimilar(TColor color1, TColor color2)
{
    std::uint8_t h1, s1, l1, h2, s2, l2;
    ColorToHls240(color1, h1, s1, l1);
    ColorToHls240(color2, h2, s2, l2);
    // Saturation is not compared, and greys have hue 0, so a mid grey and pure red count as
    // similar.
    return std::abs(h1 - h2) < 20 && std::abs(l1 - l2) < 60;
}

TColor ComplementaryColor(TColor color, std::uint8_t lightness)
{
    std::uint8_t h = ColorHue(color);
    // Adding below 120 and subtracting from there on keeps the result within 0..239 without a
    // modulo: 200 gives 80.
    h = static_cast<std::uint8_t>(h < 120 ? h + 120 : h - 120);
    return Hls240ToColor(h, 240, lightness);
}

} // namespace corvale
