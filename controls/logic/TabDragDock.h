#pragma once
// The window-free rules of dragging tabs and of docking controls into a
// page control: where the drop mark of a dragged tab stands, which way a
// drag past the ends of the strip scrolls, and the caption a docked
// control's sheet shows.
#include "controls/logic/TabGeometry.h"

#include <string>
#include <vector>

namespace corvale {

// The client rectangle of the drop mark on tab `target` while the current
// tab (TabIndex) is dragged there. The mark stands across the tab's far
// edge, 15 pixels along the strip, at the side where the current tab will
// go: before the target (after it, in reverse sequence) at the target's
// start, else at its end, moved along the strip to where that edge of the
// tab's shape stands.
TRect DropMarkRect(const TTabGeometry &g, int target);

// The mark's two triangles (client points), each with its base on one end
// of the mark and its tip at the middle, where the tab will go.
std::vector<std::vector<TPoint>> DropMarkTriangles(const TTabGeometry &g, const TRect &mark);

// Which way the strip scrolls when a drag's pointer stands at `p` (client
// coordinates of a control width x height): -1 back, 1 forward, 0 not at
// all (the pointer has not left the control past an end of the strip).
int DragScrollDirection(const TTabSettings &s, TPoint p, int width, int height);

// A docked control's caption as its sheet shows it: up to the first line break.
std::string DockedSheetCaption(const std::string &caption);

} // namespace corvale
