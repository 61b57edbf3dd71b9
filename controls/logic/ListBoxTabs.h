#pragma once
// The tab-stop rules of the tabbed list box: items hold Tab-separated
// columns; stops are kept in units of the font's average character width
// (the tab unit) and passed to the list box in dialog units.
#include "controls/logic/IntList.h"
#include "controls/logic/ListBoxLogic.h"

#include <functional>
#include <string>
#include <vector>

namespace corvale {

// At most this many stops reach the window.
constexpr int MaxTabStops = 1000;

// A usable tab unit: a font whose average width is 0 would divide by zero.
inline int SafeTabUnit(int unit) { return unit > 0 ? unit : 1; }

// The stops for LB_SETTABSTOPS: each stop times 4, saturated at the int range.
std::vector<int> DialogTabStops(const TFcIntegerList &stops);
// The stops in pixels for TabbedTextOut and GetTabbedTextExtent.
std::vector<int> PixelTabStops(const TFcIntegerList &stops, int tabUnit);

// The width of a cell: a heading's cell in the group font (its prefix already
// cut in column 0), any other in the control's font.
using TCellMeasure = std::function<int(const std::string &cell, bool groupItem)>;

// Automatic stops: for each column but the last, the widest cell div the tab
// unit plus the previous stop plus 4; firstColumnExtra is added to ordinary
// cells of column 0 (the check list's glyph).
std::vector<std::int32_t> ComputeTabStops(const IListItems &items, const TListGroups &groups,
                                          const TCellMeasure &measure, int tabUnit, int firstColumnExtra);

// Stops from the widths of a header's sections (each existing stop keeps its
// sign: a negative stop is a right-aligned column).
std::vector<std::int32_t> HeaderTabStops(const std::vector<int> &sectionWidths, const TFcIntegerList &stops,
                                         int tabUnit, int listWidth);

// Cells[col, row]: EListError "Row parameter out of range" or "Column
// parameter out of range" for coordinates outside the items.
void CheckCellRow(int row, int count);
std::string ReadCell(const std::string &item, int col);
// The item with cell col replaced.
std::string WriteCell(const std::string &item, int col, const std::string &value);

} // namespace corvale
