#pragma once
// The window-free rules of a tool bar: controls laid out in rows (columns when
// vertical) in list order, wrapping when a row is full, the bar's own size
// after the layout, the border that follows its alignment, and the presets of
// its text options.
#include "base/Geometry.h"
#include "controls/logic/ToolButtonLogic.h"

#include <optional>
#include <vector>

namespace corvale {

enum TFcToolbarTextOptions { ttoNoTextLabels, ttoShowTextLabels, ttoSelectiveTextOnRight, ttoCustom };
// The edge of its parent a bar is aligned to (None for any other alignment).
enum class TBarEdge { None, Top, Bottom, Left, Right };

struct TToolbarItem {
    int Width = 0;
    int Height = 0;
    bool Visible = true;
};

struct TToolbarLayoutInput {
    int Width = 32, Height = 32; // of the bar
    int Margin = 4;
    int TopMargin = 2;
    int RowHeight = 25;
    TOrientation Orientation = orHorizontal;
    bool WrapControls = true;
    bool RightToLeft = false;
    bool Designing = false; // hidden controls are laid out too
};

struct TToolbarLayout {
    // Top-left corner of each item; empty for an item that is not laid out.
    std::vector<std::optional<TPoint>> Positions;
    int Lines = 1;  // rows, or columns of a vertical bar
    int Widest = 0; // the longest line seen at a wrap
    bool Wrapped = false;
};

TToolbarLayout LayoutToolbar(const TToolbarLayoutInput &in, const std::vector<TToolbarItem> &items);

// The bar's new size after a layout, or nothing when its alignment does not
// let it resize itself.
std::optional<TSize> ToolbarAutoSize(const TToolbarLayoutInput &in, const TToolbarLayout &layout,
                                     TBarEdge edge);

// The border a bar aligned to an edge takes when AutoStyle is on.
struct TToolbarAutoStyle {
    bool Groove = true; // BorderOuter fsGroove, else fsNone (BorderInner always fsNone)
    int Sides = 2;      // as a side mask: left 1, top 2, right 4, bottom 8
};
TToolbarAutoStyle ToolbarAutoStyle(TBarEdge edge, bool showDivider);

struct TToolbarTextPreset {
    TButtonLayout Layout;
    int ButtonWidth, ButtonHeight;
    bool ShowCaptions;
};
// The preset of a text option; nothing for ttoCustom.
std::optional<TToolbarTextPreset> ToolbarTextPreset(TFcToolbarTextOptions options);

// A parent of one of these classes keeps its own size: the bar never resizes.
bool ToolbarMayAutoResize(const char *parentClassName);

} // namespace corvale
