#pragma once
// The window-free rules of the library's panels, group box and spacer:
// clearance of the border model, the aligned edge kept on resizing, the
// children's Enabled memory, the grid, what a resize repaints, the group
// box's client area and caption gap, and the spacer's groove.
#include "controls/logic/CaptionLayout.h"
#include "controls/logic/FrameStyles.h"
#include "base/Geometry.h"
#include "framework/logic/Layout.h"

#include <string>
#include <utility>
#include <vector>

namespace corvale {

enum TFcGridStyle { gsDots, gsDottedLines, gsSolidLines };
enum TFcGroupBoxStyle { gsStandard, gsCustom, gsTopLine, gsFlat };

struct TPanelBorders {
    TFrameStyleEx Outer = fsRaised;
    TFrameStyleEx Inner = fsNone;
    TSides Sides = AllSides();
    int BevelWidth = 1;
    int BorderWidth = 0;
};

// The rectangle inside the borders (and the BorderWidth band when asked).
TRect AdjustRectForBorders(TRect r, const TPanelBorders &b, bool withBorderWidth);

// Bounds asked of an aligned panel: a bottom-aligned one keeps its bottom
// edge when its height changes, a right-aligned one its right edge.
TRect KeepAlignedEdge(TAlign align, const TRect &current, TRect requested);

// What a resize repaints when the panel does not repaint fully: the strips
// along the inner right or bottom border that move.
struct TResizeRepaint {
    bool Whole = false;
    std::vector<TRect> Strips;
};
TResizeRepaint ResizeRepaint(TSize oldSize, TSize newSize, const TPanelBorders &b, bool fullRepaint,
                             bool hasCaption);

// The Enabled state of a disabled panel's children, so that re-enabling the
// panel leaves disabled the ones that were disabled before.
class TChildEnabledStates {
public:
    void Clear() { FStates.clear(); }
    void Record(const void *child, bool enabled) { FStates.emplace_back(enabled ? "1" : "0", child); }
    // Enable a child when the panel is enabled again?
    bool ShouldEnable(const void *child) const;
    void Forget(const void *child);
    int Count() const { return static_cast<int>(FStates.size()); }

private:
    std::vector<std::pair<std::string, const void *>> FStates;
};

// Grid: dots, or the x positions of vertical lines and y positions of
// horizontal ones. A spacing of 0 gives nothing along that axis.
std::vector<int> GridColumns(const TRect &r, int xSize);
std::vector<int> GridRows(const TRect &r, int ySize);

// The group box: how its client area shrinks for a caption h pixels high.
TRect GroupBoxClientRect(TRect r, TFcGroupBoxStyle style, int h, int borderWidth);
// The caption's gap in the frame, for a caption of the given size.
TRect GroupBoxCaptionRect(TSize caption, TFcGroupBoxStyle style, int width, bool rightToLeft);
// The frame: from the middle of the caption's line down.
inline TRect GroupBoxFrameRect(int width, int height, int h) { return Rect(0, h / 2 - 1, width, height); }
// gsCustom and gsTopLine switch visual styles off for good.
inline bool GroupStyleKeepsThemes(TFcGroupBoxStyle style) { return style != gsCustom && style != gsTopLine; }

// Docked clients of a panel: a panel aligned to the top or bottom gives each
// client a grabber column at its left, any other a grabber row at its top.
// A client's dock rectangle holds its grabber and the client beside it.
constexpr int DockGrabberSize = 14;
TRect DockClientRect(TRect dockRect, TAlign panelAlign);
inline bool DockGrabberAtLeft(TAlign panelAlign) { return panelAlign == alTop || panelAlign == alBottom; }
// The grabber's strip, and the box of the close glyph in it (at the top of a
// column, at the right end of a row).
TRect DockGrabberRect(const TRect &dockRect, TAlign panelAlign);
TRect DockCloseRect(const TRect &dockRect, TAlign panelAlign);
// Where the caption is drawn, clipped to the strip: its top left in a row;
// in a column the start of its baseline, the text turned to run upwards.
TPoint DockCaptionOrigin(const TRect &dockRect, TAlign panelAlign);
// The dock rectangles of `count` shown clients in the panel's free area, in
// docking order and equal shares (the last takes what division leaves): side
// by side from the left where the grabbers are columns, one below the other
// where they are rows.
std::vector<TRect> DockZones(const TRect &area, TAlign panelAlign, int count);
// What a point of the panel hits: the grabber of a zone (Zone -1 for none),
// and whether on its close glyph.
struct TDockHit {
    int Zone = -1;
    bool Close = false;
    friend bool operator==(const TDockHit &, const TDockHit &) = default;
};
TDockHit DockHitTest(const std::vector<TRect> &zones, TAlign panelAlign, TPoint p);
// A client's caption uses the active colours when it has the focus or has no window to have it.
inline bool DockCaptionActive(bool windowed, bool focused) { return !windowed || focused; }

// The spacer: its two groove lines (dark first), and its size after a change of orientation.
struct TGrooveLine {
    TPoint From, To;
    bool Highlight;
    friend bool operator==(const TGrooveLine &, const TGrooveLine &) = default;
};
std::vector<TGrooveLine> SpacerGroove(const TRect &client);
inline TSize SwapSize(TSize s) { return {s.cy, s.cx}; }

} // namespace corvale
