/*
 * Works out picture placement, tiling and the choice between gradient and texture for a painted
 * background. The free functions depend on nothing but their arguments. The two setters keep the
 * exclusion between the flags, so writing the fields directly bypasses it.
 */
#include "controls/logic/BackgroundLogic.h"

#include <algorithm>
#include <cmath>

namespace corvale {

TRect BackgroundImageRect(TImageStyle style, int width, int height, int pw, int ph)
{
    switch (style) {
    case isCenter:
        return Bounds((width - pw) / 2, (height - ph) / 2, pw, ph);
    case isClip:
    case isTiled:
        return Bounds(0, 0, pw, ph);
    case isStretch:
        return Bounds(0, 0, width, height);
    case isFill: {
        // All three end up as divisors below: pw in r, width in the comparison, and ph through
        // height / r.
        if (pw < 1 || ph < 1 || width < 1)
            return TRect{};
        const double r = static_cast<double>(ph) / pw;
        // Gives the largest rectangle of the picture's proportions that fits: 200 x 100 with a
        // square picture has 0.5 < 1, so the height decides and the result is 100 x 100.
        if (static_cast<double>(height) / width >= r)
            return Rect(0, 0, width, static_cast<int>(std::lround(width * r)));
        return Rect(0, 0, static_cast<int>(std::lround(height / r)), height);
    }
    }
    return TRect{};
}

std::vector<TTileCopy> BackgroundTileCopies(int width, int height, int pw, int ph)
{
    std::vector<TTileCopy> copies;
    if (pw <= 0 || ph <= 0)
        return copies; // nothing to double: the loops below would never end
    int w = std::min(pw, width), h = std::min(ph, height);
    while (w < width) {
        // Copies must run in order, since each source was covered by earlier ones: 30 wide on 100
        // grows to 60, then 100.
        int n = std::min(w, width - w);
        copies.push_back({Rect(0, 0, n, h), Point(w, 0)});
        w += n;
    }
    while (h < height) {
        int n = std::min(h, height - h);
        copies.push_back({Rect(0, 0, w, n), Point(0, h)});
        h += n;
    }
    return copies;
}

int BackgroundFrameOffset(TFrameStyleEx style)
{
    switch (style) {
    case fsNone:
        return 0;
    case fsFlat:
    case fsStatus:
    case fsPopup:
        return 1;
    default:
        return 2;
    }
}

bool TBackgroundShows::SetTexture(bool value)
{
    if (value == Texture)
        return false;
    Texture = value;
    Gradient = !value;
    return true;
}

bool TBackgroundShows::SetGradient(bool value)
{
    if (value == Gradient)
        return false;
    Gradient = value;
    if (value)
        Texture = false;
    else if (!Image)
        Texture = true;
    return true;
}

} // namespace corvale
