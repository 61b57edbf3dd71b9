#pragma once
// Owner-relative placement of windows on the real screen: reads an owner's
// normal rectangle, visibility and minimised state and applies the rule of
// framework/logic/Placement.h within the right monitor's work area.
#include "framework/logic/Placement.h"

#include <windows.h>

#include <optional>

namespace corvale {

// The top-level window that stands for an owner: a control's form window.
HWND OwnerRootWindow(HWND owner);
// The owner's placement (its normal rectangle in screen coordinates), or none
// when there is no such window.
std::optional<TOwnerPlacement> ReadOwnerPlacement(HWND owner);
// The work area a window opened for this owner keeps to: the owner's monitor,
// the monitor a minimised or hidden owner comes back to, or the primary
// monitor without an owner.
TRect PlacementWorkArea(HWND owner);
// A window of `size` centred on the owner, or on the screen when the owner is
// missing, minimised or hidden, inside the work area.
TRect PlaceCentredOn(HWND owner, TSize size);

} // namespace corvale
