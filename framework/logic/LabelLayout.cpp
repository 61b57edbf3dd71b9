/*
 * Computes an auto-sized label's new bounds, keeping its top edge fixed.
 */
#include "framework/logic/LabelLayout.h"

namespace corvale {

TRect AutoSizeLabelBounds(const TRect &bounds, TSize text, bool wordWrap, bool rightAligned)
{
    if (wordWrap)
        return Bounds(bounds.Left, bounds.Top, bounds.Width(), text.cy);
    // With the right edge at 100, text 30 wide starts at 70.
    const int left = rightAligned ? bounds.Right - text.cx : bounds.Left;
    return Bounds(left, bounds.Top, text.cx, text.cy);
}

} // namespace corvale
