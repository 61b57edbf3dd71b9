#pragma once
// The two-colour gradient fill planned without a device: the painters produce
// the fills, polygons and block copies that build the gradient in an
// off-screen bitmap of W x H pixels, which the window side then carries out.
#include "base/Color.h"
#include "base/Geometry.h"

#include <vector>

namespace corvale {

enum TGradientDirection {
    gdDiagonalUp,
    gdDiagonalDown,
    gdHorizontalEnd,
    gdHorizontalCenter,
    gdHorizontalBox,
    gdVerticalEnd,
    gdVerticalCenter,
    gdVerticalBox,
    gdSquareBox,
    gdBigSquareBox
};

using TSmoothFactor = int; // 1..8

struct TGradientOp {
    enum TKind {
        // Fill Rect with Color (a solid brush).
        gkFill,
        // Fill the polygon Points with Color, no outline.
        gkPolygon,
        // Block copy within the bitmap: (SX, SY, DW, DH) to (DX, DY).
        gkCopy,
        // Stretched copy within the bitmap; negative destination extents mirror.
        gkStretch
    };
    TKind Kind = gkFill;
    TColor Color = clBlack;
    TRect Rect;
    std::vector<TPoint> Points;
    int DX = 0, DY = 0, DW = 0, DH = 0;
    int SX = 0, SY = 0, SW = 0, SH = 0;
};

// The factor as the painters take it: a byte, 0 acting as 1 and a value above
// 8 replaced by 255 div value + 1.
int NormalizeSmoothFactor(int factor);

// The operations that paint a width x height gradient from start to stop
// colour (both resolved to RGB first). An empty size plans nothing; every plan
// is finite for every size.
std::vector<TGradientOp> PlanGradient(int width, int height, TGradientDirection direction, TColor start,
                                      TColor stop, int smoothFactor);

} // namespace corvale
