#pragma once
// The window-free rules of the report list view: where the sort arrow and the
// caption of an owner-drawn header item go, the arrow's triangle, the header
// item format bits, the alphabetic comparison of item texts and the
// ascending/descending cycle of column clicks, the widening of the last
// column, the wheel's scroll distance and which context menu a request shows.
#include "base/Geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvale {

// Where a header shows its sort arrow; hsdmNone leaves the header to the system.
enum TFcLVHeaderSortDisplayMode { hsdmNone, hsdmLeftAlign, hsdmRightOfText, hsdmRightAlign };

// A column's caption alignment.
enum TLVColumnAlign { lcaLeft, lcaRight, lcaCenter };

// The arrow's box inside a text rectangle. Its size is half the sum of the
// rectangle's top and bottom (for the usual header whose text rectangle
// starts 2 pixels down this matches its height): a 17-pixel header gives
// an 8 x 7 box from y 4 to y 11.
TRect SortArrowRect(const TRect &t);
// The filled triangle in a box: apex up when ascending, down when descending.
std::array<TPoint, 3> SortArrowTriangle(const TRect &box, bool descending);
// The arrow fits a column wider than twice its box.
bool SortArrowFits(int columnWidth, const TRect &box);

// Where one owner-drawn header item puts its caption and its arrow.
struct THeaderItemLayout {
    TRect Text;           // the caption's rectangle (after the image, if any)
    bool Arrow = false;   // the arrow is painted
    TRect ArrowBox;       // its box, when painted
    bool Image = false;   // the column image is painted at ImageAt
    TPoint ImageAt;
};

struct THeaderItemInput {
    TFcLVHeaderSortDisplayMode Mode = hsdmRightOfText;
    TRect TextRect;       // the item rectangle already shrunk for the edges and the 4-pixel margins
    TLVColumnAlign Align = lcaLeft;
    bool SortColumn = false;
    int ColumnWidth = 0;
    int ImageWidth = -1;  // the column's image width, or -1 without one
    TSize CaptionExtent;  // the caption measured single-line
};

// Lays one header item out. The caption is always drawn: in the
// right-of-text mode a left-aligned caption is drawn first and the arrow
// follows its measured extent.
THeaderItemLayout LayoutHeaderItem(const THeaderItemInput &in);

// Header item format bits for a mode: the justification (low two bits) kept,
// plain text (plus an image when the column has one) under hsdmNone, owner
// drawing in every other mode. The header's own sort flags are never set.
int HeaderItemFormat(int oldFormat, TFcLVHeaderSortDisplayMode mode, bool hasImage);

// The display mode a setter stores: a common-controls library older than
// 4.70 (major/minor packed as 0xMMMMmmmm) cannot owner-draw the header.
TFcLVHeaderSortDisplayMode SortDisplayModeFor(TFcLVHeaderSortDisplayMode requested, std::uint32_t comCtlMajorMinor);
// From common controls 6.0 the header needs its formats written again when
// the sort mark changes.
bool SortMarkRefreshesFormats(std::uint32_t comCtlMajorMinor);

// Case-insensitive comparison of two cell texts (letters A to Z folded,
// other bytes by value), with empty texts after all others.
int CompareItemTexts(const std::string &a, const std::string &b);
// A cell's text: the caption for column 0, a sub-item for the others
// (empty beyond the sub-items). The item's own text, not a copy.
const std::string &ItemColumnText(const std::string &caption, const std::vector<std::string> &subItems,
                                  int column);

// The alphabetic sort of column clicks: the first click on a column sorts
// it ascending, the next descending, then ascending again.
class TAlphaSortCycle {
public:
    struct TStep {
        int Column;
        bool Descending;
    };
    TStep Click(int column);
    int LastColumn() const { return FLast; }

private:
    int FLast = -1;
};

// The width the last report column is widened to, or none. The width
// available is the client width less the vertical scroll bar's while the list
// is empty or loading (a bar may come); the last column is never narrowed
// below 5 pixels by it and never when the others fill the width already.
std::optional<int> StretchedLastColumnWidth(const std::vector<int> &widths, int clientWidth, int vScrollWidth,
                                            bool reserveScrollBar);

// Pixels the wheel scrolls per notch: the system's line setting times the
// line height, or one page when the setting is "a page per notch" (whose
// value would overflow the product); a huge line setting stops at INT_MAX.
int WheelScrollPixels(std::uint32_t wheelLines, int pixelsPerLine, int pageHeight);

// What a context-menu request shows.
enum TItemMenuAction {
    imaFocusedItem,       // the item menu at the focused item
    imaFirstSelectedItem, // the item menu at the first selected item
    imaItemAtPoint,       // the item menu at the request's point (a click on an item)
    imaPlainPopup,        // the control's pop-up menu at the point
};
TItemMenuAction ItemMenuAction(bool hasFocusedItem, bool focusedSelected, bool anySelected, bool clickOnItem);

} // namespace corvale
