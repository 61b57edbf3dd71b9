#pragma once
// Where a window opens. A dialog is centred on its owner's normal rectangle
// (the one it has when restored), never on where a minimised owner parks
// (-32000, -32000 under Windows and Wine): an owner that is minimised, hidden
// or absent gives way to the work area of the screen, and the result always
// lies inside that work area as far as its size allows.
#include "base/Geometry.h"

namespace corvale {

// The owner as placement sees it, in screen coordinates.
struct TOwnerPlacement {
    TRect NormalBounds;
    bool Visible = true;
    bool Minimized = false;
};

// Whether a window may be centred on this owner.
bool CanCentreOnOwner(const TOwnerPlacement *owner);

// A window of `size` centred on its owner (or on the work area when the owner
// cannot serve), then kept inside the work area.
TRect PlaceCentred(TSize size, const TOwnerPlacement *owner, const TRect &workArea);

// `r` moved (not resized) into `workArea`; a window larger than the work area
// keeps its top-left corner on the work area's.
TRect ClampToWorkArea(const TRect &r, const TRect &workArea);

} // namespace corvale
