#pragma once
// The size rule of a plain label: an auto-sized label takes the size of its
// measured text. A word-wrapped label keeps its width and takes the height of
// the wrapped text; otherwise it takes both, and a right-aligned label keeps
// its right edge where it was, so that it grows to the left.
#include "base/Geometry.h"

namespace corvale {

TRect AutoSizeLabelBounds(const TRect &bounds, TSize text, bool wordWrap, bool rightAligned);

} // namespace corvale
