#pragma once
// Frame styles and frame sides shared by the framed controls.
#include "controls/logic/EnumSet.h"

namespace corvale {

enum TFrameStyleEx {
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
// The styles a TFrameStyle property can hold: fsNone..fsFlatBold.
using TFrameStyle = TFrameStyleEx;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>; // as a mask: sdLeft 1, sdTop 2, sdRight 4, sdBottom 8
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

} // namespace corvale
