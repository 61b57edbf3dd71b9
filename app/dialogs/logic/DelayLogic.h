#pragma once
// The delay window's wait text and where it goes: over its owner, or centred
// on the screen when there is no owner to cover.
#include "base/Geometry.h"

#include <string>

namespace corvale {

std::string DelayText(int Seconds);

struct TDelayPlacement {
    TRect Bounds;       // the window, in screen coordinates
    TPoint PanelOrigin; // the text and bar panel, inside the window
};

constexpr int DelayPanelWidth = 250;
constexpr int DelayPanelHeight = 70;

// Covers the owner: OwnerClientOrigin is the screen position of the point
// (1, 1) of the owner's client area; the panel is centred.
TDelayPlacement DelayOverOwner(TPoint OwnerClientOrigin, int OwnerWidth, int OwnerHeight);
// With no owner to cover: the panel's size, centred in the work area.
TDelayPlacement DelayOnScreen(TRect WorkArea);

} // namespace corvale
