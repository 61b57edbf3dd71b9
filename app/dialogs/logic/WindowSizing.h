#pragma once
// Where a window without a sizing frame can still be sized: a band along its
// edges, as wide as a sizing frame would be, in which the pointer takes the
// edge (or, near a corner, the corner) instead of the control under it.
#include "base/Geometry.h"

namespace corvale {

enum class TSizingZone { None, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// The zone of point P (window coordinates) of a window of the given size; a
// band of Band pixels along each edge, and the corners Corner pixels along
// both edges from each corner.
TSizingZone SizingZoneAt(TPoint P, int Width, int Height, int Band, int Corner);

} // namespace corvale
