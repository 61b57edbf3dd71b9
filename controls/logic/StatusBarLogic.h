#pragma once
// The window-free rules of a status bar and its panes: the pane's own width,
// its interior and caption position, the scaling of panes when the bar is
// resized, and the size grip's place and squares.
#include "base/Geometry.h"

#include <array>
#include <vector>

namespace corvale {

// Width of a pane that sizes itself: the caption plus its frame and offset, or
// DefaultWidth without a caption.
int PaneAutoWidth(bool hasCaption, int borderWidth, int captionWidth, int captionOffset, int defaultWidth);

// How far a pane's frame reaches in, by frame-style ordinal (fsNone 0, fsFlat
// 1, fsGroove 2 .. fsButtonUp 7, fsStatus 8, fsPopup 9, fsFlatBold 10).
int PaneFrameInset(int frameStyle);
TRect PaneInteriorRect(TRect client, int frameStyle, int borderWidth, bool clockAtSizeGrip);

enum class TPaneAlignment { Left, Right, Center };
// Where the caption's reference point goes (x for the text alignment, y top).
TPoint PaneCaptionOrigin(TRect interior, TPaneAlignment alignment, int captionOffset, int textHeight);

// Resizes panes in proportion to the bar. The first resize only records the
// width; a previous width of 0 scales nothing.
class TPaneScaler {
public:
    bool FirstResize = true;
    int LastWidth = 0;
    int WidthChange = 0;
    // Returns the new pane widths (unchanged when nothing scales).
    std::vector<int> Resize(int width, const std::vector<int> &paneWidths, bool autoScale);
};

// The corner the grip takes: (Width - 13, 0, Width, Height).
TRect GripRect(int width, int height);
// The six 2 x 2 squares of one pass of the classic grip, from the pass's
// right and bottom reference.
std::array<TRect, 6> GripSquares(int right, int bottom);
// Which squares to draw for the classic grip inside r: highlights, then shadows.
struct TGripPasses {
    std::array<TRect, 6> Highlight;
    std::array<TRect, 6> Shadow;
};
TGripPasses ClassicGrip(TRect r);

// The area the bar's children align in, from the panel's client rectangle.
TRect StatusBarChildArea(TRect client, bool themed, bool simpleStatus);

} // namespace corvale
