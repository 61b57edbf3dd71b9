// Colour maths: conversions, shades and the derived colours, as tables.
#include "base/Geometry.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Versions.h"
#include "controls/logic/ColorMath.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Makes system colours resolve to the classic scheme for as long as the object lives, so results
// do not depend on the machine's settings. The resolver is shared state; a test must keep the pin
// in a named local, since a temporary would restore the old resolver at once.
struct SysColorPin {
    // SetSysColorResolver hands back the resolver it replaces, so installing the new one and
    // saving the old one is a single step.
    TSysColorResolver previous = SetSysColorResolver([](int i) { return ClassicSysColor(i); });
    ~SysColorPin() { SetSysColorResolver(std::move(previous)); }
};

// Holds ints rather than bytes, so a failed comparison prints numbers and not characters.
struct Hls {
    int h, s, l;
};

Hls ToHls(TColor c)
{
    // Left uninitialised because ColorToHls240 fills all three through its reference parameters.
    std::uint8_t h, s, l;
    ColorToHls240(c, h, s, l);
    return {h, s, l};
}

} // namespace

// All three parts run on a scale of 240, so the primaries lie 80 apart in hue. Results are
// rounded: for D4 D0 C8 the lightness is (212 + 200) * 240 / 510 = 193.9, giving 194, and the hue
// is 40 * 8 / 12 = 26.7, giving 27. Greys report hue and saturation 0.
TEST(ColorMath, ColorToHls240)
{
    SysColorPin pin;
    struct Case {
        TColor color;
        Hls hls;
    } cases[] = {
        {clBlack, {0, 0, 0}},       {clWhite, {0, 0, 240}},
        {clRed, {0, 240, 120}},     {clLime, {80, 240, 120}},
        {clBlue, {160, 240, 120}},  {clAqua, {120, 240, 120}},
        {clGray, {0, 0, 120}},      {RGBColor(0xD4, 0xD0, 0xC8), {27, 29, 194}},
        {clBtnFace, {27, 29, 194}}, // resolved through the pinned classic scheme
    };
    for (const auto &c : cases) {
        Hls got = ToHls(c.color);
        EXPECT_EQ(got.h, c.hls.h) << std::hex << c.color;
        EXPECT_EQ(got.s, c.hls.s) << std::hex << c.color;
        EXPECT_EQ(got.l, c.hls.l) << std::hex << c.color;
    }
    EXPECT_EQ(ColorHue(clBlue), 160);
}

// Needs no pin, as no system colour is involved. The way back is not exact: blue has hue 160, but
// 160 * 6 / 239 = 4.017 lies slightly past sextant 4, and that remainder of 0.017 puts about 4 of
// 255 into red.
TEST(ColorMath, Hls240ToColor)
{
    struct Case {
        // Kept as ints for readable failure output; the values must fit 0 to 255 because the call
        // casts them to bytes.
        int h, s, l;
        TColor expected;
    } cases[] = {
        {0, 240, 120, clRed},
        {0, 0, 0, clBlack},
        {0, 0, 240, clWhite},
        {0, 0, 255, clWhite},                 // lighter than white clips
        {160, 240, 120, RGBColor(4, 0, 255)}, // the hue is scaled by 239
        {239, 240, 120, clRed},               // sextant 6 counts as 0
        {240, 240, 120, RGBColor(255, 6, 0)},
        {0, 255, 120, clRed}, // saturation above 240 clamps at both ends
        {80, 255, 60, RGBColor(0, 131, 0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Hls240ToColor(static_cast<std::uint8_t>(c.h), static_cast<std::uint8_t>(c.s),
                                static_cast<std::uint8_t>(c.l)),
                  c.expected)
            << c.h << "," << c.s << "," << c.l;
}

// Shading moves the lightness on the 240 scale and stops at its ends. AdjustColor picks the
// direction from the sign of its amount.
TEST(ColorMath, ShadesAndAdjustments)
{
    SysColorPin pin;
    EXPECT_EQ(ShadeColorUp(clWhite, 100), clWhite);
    EXPECT_EQ(ShadeColorDown(clBlack, 100), clBlack);
    // The button face has lightness 194, so 50 less should leave 144: (165 + 141) * 240 / 510 =
    // 144.
    EXPECT_EQ(ShadeColorDown(clBtnFace, 50), RGBColor(165, 157, 141));
    EXPECT_EQ(ShadeColorDown(clBtnFace, 100), RGBColor(112, 104, 88));
    // 194 + 100 passes 240, the top of the scale, so the result is plain white.
    EXPECT_EQ(ShadeColorUp(clBtnFace, 100), clWhite);
    EXPECT_EQ(ShadeColorDown(clGray, 255), clBlack) << "amount beyond the lightness";
    EXPECT_EQ(ShadeColorUp(clBlack, 300), clWhite) << "amount clamped to 255";

    EXPECT_EQ(AdjustColor(clBtnFace, 0), clBtnFace) << "0 keeps a system colour unresolved";
    EXPECT_EQ(AdjustColor(clBtnFace, -50), ShadeColorDown(clBtnFace, 50));
    EXPECT_EQ(AdjustColor(clBtnFace, 100), ShadeColorUp(clBtnFace, 100));
    EXPECT_EQ(AdjustColor(clBtnFace, 256), clBtnFace) << "read as a signed byte: 256 is 0";
    EXPECT_EQ(AdjustColor(clBtnFace, 206), ShadeColorDown(clBtnFace, 50)) << "206 is -50";
    // Any real shift has to work on a resolved colour, so even an amount of 1 returns an RGB value
    // and no longer a system colour.
    EXPECT_FALSE(IsSysColor(AdjustColor(clBtnFace, 1)));
}

// Checks the weighted mix, the similarity limits and the opposite hue. The pin is needed for
// clWindow, which must resolve to white.
TEST(ColorMath, MixSimilarAndComplement)
{
    SysColorPin pin;
    EXPECT_EQ(MixColors(clWhite, clBlack, 255), clWhite);
    EXPECT_EQ(MixColors(clWhite, clBlack, 0), clBlack);
    EXPECT_EQ(MixColors(clWhite, clBlack, 128), RGBColor(128, 128, 128));
    // The weight belongs to the first colour, out of 255: red keeps 255 * 51 / 255 = 51 and blue
    // gets the remaining 204.
    EXPECT_EQ(MixColors(clRed, clBlue, 51), RGBColor(51, 0, 204));
    EXPECT_EQ(MixColors(clRed, clBlue, 999), clRed) << "weight clamped";

    // Greys 63 and 64 have lightness 59 and 60.
    EXPECT_TRUE(ColorsSimilar(clBlack, RGBColor(63, 63, 63)));
    // The limit lies between these two greys: a lightness difference of 59 still counts as
    // similar, 60 does not.
    EXPECT_FALSE(ColorsSimilar(clBlack, RGBColor(64, 64, 64)));
    EXPECT_FALSE(ColorsSimilar(RGBColor(255, 0, 0), RGBColor(255, 0, 8))) << "hue 0 and 239 do not wrap";
    EXPECT_TRUE(ColorsSimilar(clWindow, clWhite));

    // The hue must come out as 0 and not 240, because Hls240ToColor turns hue 240 into
    // RGBColor(255, 6, 0) instead of pure red.
    EXPECT_EQ(ComplementaryColor(clAqua, 120), clRed) << "hue 120 gives hue 0";
    EXPECT_EQ(ColorHue(ComplementaryColor(clRed, 120)), 120);
}

TEST(ColorMath, SmallHelpers)
{
    EXPECT_EQ(CenterRect(Rect(0, 0, 10, 10), 4, 4), Rect(3, 3, 7, 7));
    EXPECT_EQ(CenterRect(Rect(0, 0, 5, 5), 2, 2), Rect(1, 1, 3, 3));
    // (2 - 5) / 2 is -1 in C++ integer division; rounding down would move the rectangle to -2.
    EXPECT_EQ(CenterRect(Rect(0, 0, 2, 2), 5, 5), Rect(-1, -1, 4, 4)) << "rounds toward zero";
    EXPECT_EQ(IMin(3, -2), -2);
    EXPECT_EQ(IMax(3, -2), 3);
    EXPECT_EQ(CountChar('&', "a&&b&"), 3);
    EXPECT_EQ(CountChar('x', ""), 0);
}

// A code matches a platform together with a version: 4.0 is code 0 on the 9x platform but code 1
// on NT, which also takes 3.51. Code 5 needs exactly 5.1, so 6.1 does not match, and the codes 7
// and -1 match nothing here.
TEST(ColorMath, WindowsVersionCodes)
{
    struct Case {
        int code, platform, major, minor;
        bool expected;
    } cases[] = {
        {0, kPlatformWin9x, 4, 0, true}, {0, kPlatformNT, 4, 0, false},    {1, kPlatformNT, 4, 0, true},
        {1, kPlatformNT, 3, 51, true},   {2, kPlatformWin9x, 4, 10, true}, {3, kPlatformWin9x, 4, 90, true},
        {4, kPlatformNT, 5, 0, true},    {5, kPlatformNT, 5, 1, true},     {6, kPlatformNT, 5, 2, true},
        {5, kPlatformNT, 6, 1, false},   {7, kPlatformNT, 5, 1, false},    {-1, kPlatformNT, 4, 0, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesWindowsVersion(c.code, c.platform, c.major, c.minor), c.expected)
            << "code " << c.code << " " << c.major << "." << c.minor;
    // Just the first argument, which carries major and minor, survives; the build part in the
    // second is dropped.
    EXPECT_EQ(MajorMinorOf(PackFileVersion(0x60000, 0x1DB10000)), 0x60000u);
    EXPECT_LT(MajorMinorOf(0), 0x40046u) << "an unread version is below every threshold";
}
