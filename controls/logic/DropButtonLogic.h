#pragma once
// Where the drop buttons of the framed controls sit: the edit's button in its
// non-client area (the strip the client gives up, the button's rectangle in
// window coordinates, the strip a hot-look redraw covers), and the picker's
// flat button painted over the platform's own, with its arrow.
#include "base/Geometry.h"

#include <array>

namespace corvale {

// How much of the client rectangle the edit's button takes: the scroll-bar
// width, one pixel less under a visual style (whose border is thinner).
int EditDropButtonClientCut(int scrollWidth, bool themes);
// The edit's button in window coordinates: the scroll-bar-wide strip at the
// button's side of the window shrunk by the border (`inset`).
TRect EditDropButtonRect(int width, int height, int inset, int scrollWidth, bool atLeft);
// The strip a hot-look redraw of the edit covers, in client coordinates:
// beside the client rectangle, where the button sits.
TRect EditDropButtonHotStrip(const TRect &client, int scrollWidth, bool atLeft);

// The picker's flat drop button at its right edge: the rectangle in client
// coordinates (smaller when the picker paints into a copy of itself) and the
// arrow, a triangle pointing down, shifted for the cold and the pressed look.
TRect FlatDropButtonRect(int width, int height, int scrollWidth, bool printing);
enum TDropArrowShift { dasCold, dasHot, dasPressed };
std::array<TPoint, 3> FlatDropArrow(const TRect &button, int scrollWidth, int height, TDropArrowShift shift);
// The strip a hot-tracking redraw is narrowed to when the frame itself does
// not change: the scroll-bar width + 2 at the button's side.
TRect DropButtonStrip(const TRect &client, int scrollWidth, bool atLeft = false);

} // namespace corvale
