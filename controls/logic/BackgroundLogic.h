#pragma once
// The window-free rules of the gradient background: where its image goes,
// which of gradient and texture shows, how far the frame moves the picture.
#include "base/Geometry.h"
#include "controls/logic/FrameStyles.h"

#include <vector>

namespace corvale {

enum TImageStyle { isCenter, isClip, isFill, isStretch, isTiled };

// The rectangle the image is drawn into on a width x height control; empty
// for isFill with a picture less than a pixel wide or high. isTiled starts
// with the picture at (0, 0).
TRect BackgroundImageRect(TImageStyle style, int width, int height, int pictureWidth, int pictureHeight);

// The block copies that cover width x height from a picture drawn at (0, 0),
// doubling the covered area across, then down, cut at the edges. A picture
// of no size covers nothing and yields no copies.
struct TTileCopy {
    TRect Source; // on the canvas itself
    TPoint Dest;
};
std::vector<TTileCopy> BackgroundTileCopies(int width, int height, int pictureWidth, int pictureHeight);

// Where the composed picture is copied: 0 for fsNone, 1 for fsFlat, fsStatus
// and fsPopup, 2 for every other style.
int BackgroundFrameOffset(TFrameStyleEx style);

// The gradient and the texture exclude each other; with neither gradient nor
// image the texture shows.
struct TBackgroundShows {
    bool Gradient = true;
    bool Texture = false;
    bool Image = false;
    // Each returns whether anything changed.
    bool SetTexture(bool value);
    bool SetGradient(bool value);
};

} // namespace corvale
