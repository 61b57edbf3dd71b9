#pragma once
// Where an image control draws its picture: stretched over the whole control,
// centred in it, or at its top-left corner.
#include "base/Geometry.h"

namespace corvale {

TRect ImageDestRect(const TRect &client, TSize picture, bool stretch, bool center);

} // namespace corvale
