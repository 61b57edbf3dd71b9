#pragma once
// Frame styles, sides and the colour tables the frame painters draw from, with
// the rectangle rules that do not need a canvas: what a ring of sides leaves
// inside, the clearance of the BorderOuter / BorderWidth / BorderInner model
// and the outlines of the arrow glyphs.
#include "base/Color.h"
#include "base/EnumSet.h"
#include "base/Geometry.h"

#include <vector>

namespace corvale {

enum TFrameStyleEx : int {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup,
    fsFlatBold,
    fsFlatRounded
};
// fsNone..fsFlatBold: properties of this type never hold fsFlatRounded.
using TFrameStyle = TFrameStyleEx;
constexpr int kFrameStyleCount = fsFlatBold + 1;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>;
constexpr TSides AllSides() { return TSides::FromMask(15); }

enum TFramingPreference { fpCustomFraming, fpXPThemes };

// Upper-left (left and top sides) and lower-right colours of a style in system
// colours; clNone for styles drawn from other tables, and for any value
// outside fsNone..fsFlatBold.
TColor ULFrameColor(TFrameStyleEx style);
TColor LRFrameColor(TFrameStyleEx style);

// The colours of a two-ring bevel: outer ring, then inner ring.
struct TBevelColors {
    TColor OuterUL, OuterLR, InnerUL, InnerLR;
};
TBevelColors Bevel3DColors(bool lowered);
TBevelColors ButtonBevelColors(bool down);
// The same two rings in shades of a base colour.
TBevelColors ColorButtonBevelColors(TColor base, bool down);

// The rings PaintColorFrame draws for a style in shades of a base colour
// (fsFlat..fsFlatBold; the button styles use ColorButtonBevelColors, the
// groove styles give their outer colour as UL and inner as LR of ring 1).
struct TColorFrameRings {
    int Count = 0;
    TColor UL[2] = {clNone, clNone};
    TColor LR[2] = {clNone, clNone};
};
TColorFrameRings ColorFrameRings(TColor base, TFrameStyleEx style);

// The rectangle less `width` on each chosen side.
TRect ShrinkSides(const TRect &r, TSides sides, int width);

// What one frame style takes per chosen side in the border model.
int BorderStyleClearance(TFrameStyleEx style, int bevelWidth);
// Per chosen side: outer style, border width and inner style together.
int BorderClearance(TFrameStyleEx outer, TFrameStyleEx inner, int borderWidth, int bevelWidth);
TRect BorderInnerRect(const TRect &bounds, TFrameStyleEx outer, TFrameStyleEx inner, int borderWidth,
                      TSides sides, int bevelWidth);

enum TArrowDirection { adUp, adDown, adLeft, adRight };
// Outlines of the filled arrow glyphs: a classic triangle or a themed chevron.
std::vector<TPoint> DropDownArrowPoints(const TRect &bounds, bool themed, bool down);
std::vector<TPoint> ArrowPoints(const TRect &bounds, bool themed, bool enabled, bool down,
                                TArrowDirection direction);

// Pixels of a dotted focus rectangle, in drawing order.
std::vector<TPoint> DottedFocusPixels(const TRect &bounds);

} // namespace corvale
