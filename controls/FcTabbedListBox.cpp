/*
 * Implements a list box whose items are Tab-separated columns, keeping one list of tab stops in
 * units of the average character width. The stops come from the caller, from header widths or, in
 * automatic mode, from measuring the cells again when items or fonts change. ApplyTabStops hands
 * them to the window in dialog units, while text drawn here uses the same stops in pixels. Both
 * must follow a change of stops or font, or the columns drift apart.
 */
#include "controls/FcTabbedListBox.h"

#include "controls/SystemQueries.h"

#include <algorithm>

namespace corvale {

TFcCustomTabbedListBox::TFcCustomTabbedListBox(TComponent *AOwner)
    : TFcCustomListBox(AOwner), FTabStops([this] { ApplyTabStops(); })
{
    SetShowItemHints(false);
}

void TFcCustomTabbedListBox::SetTabStops(const TFcIntegerList &value)
{
    if (&value == &FTabStops)
        return;
    FTabStops.TFcIntegerList::Assign(value);
    ApplyTabStops();
}

void TFcCustomTabbedListBox::SetTabStopsMode(TFcTabStopsMode value)
{
    if (FTabStopsMode == value)
        return;
    FTabStopsMode = value;
    if (value == tsmAutomatic && !ItemsUpdating())
        ComputeTabStops();
}

void TFcCustomTabbedListBox::ApplyTabStops()
{
    if (!HandleAllocated())
        return;
    const std::vector<int> stops = GetTabStops();
    // A count of zero with a null pointer puts the list box back to its default spacing.
    SendMessageA(WindowHandle(), LB_SETTABSTOPS, stops.size(),
                 stops.empty() ? 0 : reinterpret_cast<LPARAM>(stops.data()));
    Invalidate();
}

// False during a batch of item changes, so the cells are not all measured again for each item
// added.
bool TFcCustomTabbedListBox::AutomaticNow()
{
    return FTabStopsMode == tsmAutomatic && !ItemsUpdating() && !IsLoading() && !IsDestroying();
}

void TFcCustomTabbedListBox::ComputeTabStops()
{
    if (IsLoading() || IsDestroying())
        return;
    FTabStops.Clear();
    // The screen's DC is used, so measuring also works before the control has a window.
    HDC dc = GetDC(nullptr);
    std::vector<std::int32_t> stops;
    {
        TCanvas canvas(dc);
        TCellMeasure measure = [&](const std::string &cell, bool group) {
            canvas.Font().Assign(group ? GroupFont() : Font());
            return canvas.TextExtent(cell).cx;
        };
        stops = corvale::ComputeTabStops(*this, Groups(), measure, FTabUnit, FirstColumnExtra());
        // The canvas must let go of the DC before it is destroyed, because ReleaseDC below still
        // needs the handle.
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    for (std::int32_t s : stops)
        FTabStops.Add(s);
    ApplyTabStops();
}

void TFcCustomTabbedListBox::DefineProperties(TFiler &filer)
{
    TFcCustomListBox::DefineProperties(filer);
    TFiler stops;
    FTabStops.DefineProperties(stops);
    filer.DefineNested("TabStops", stops, FTabStops.Count() > 0);
}

void TFcCustomTabbedListBox::UpdateFromHeader(const std::vector<int> &sectionWidths)
{
    // Each stop is rewritten in its place (equal stops stay two stops), then
    // the window takes them once.
    const std::vector<std::int32_t> stops = HeaderTabStops(sectionWidths, FTabStops, FTabUnit, Width());
    for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        FTabStops.TFcIntegerList::Put(i, stops[static_cast<std::size_t>(i)]);
    ApplyTabStops();
}

std::string TFcCustomTabbedListBox::Cells(int col, int row)
{
    CheckCellRow(row, ItemCount());
    return ReadCell(ItemText(row), col);
}

void TFcCustomTabbedListBox::SetCells(int col, int row, const std::string &value)
{
    CheckCellRow(row, ItemCount());
    Items().Put(row, WriteCell(ItemText(row), col, value));
}

void TFcCustomTabbedListBox::UpdateHorzExtent()
{
    if (!HorzScrollBar() || ItemsUpdating())
        return;
    const std::vector<int> stops = PixelStops();
    HDC dc = GetDC(nullptr);
    long long widest = 0;
    {
        TCanvas canvas(dc);
        canvas.Font().Assign(Font());
        // The added "x" leaves a character's room after the longest row. The sum is kept in 64
        // bits until ClampExtent brings it into range.
        for (int i = 0, n = ItemCount(); i < n; ++i)
            widest = std::max<long long>(widest, canvas.TabbedTextExtent(ItemText(i) + "x", stops).cx);
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    SetHorzExtent(ClampExtent(ItemIndent() + widest));
}

void TFcCustomTabbedListBox::CreateParams(TCreateParams &p)
{
    TFcCustomListBox::CreateParams(p);
    // Without this style the list box does not expand tabs and LB_SETTABSTOPS has no effect.
    p.Style |= LBS_USETABSTOPS;
}

void TFcCustomTabbedListBox::CreateWnd()
{
    TFcCustomListBox::CreateWnd();
    // Items added while there was no window passed no list-box message.
    if (AutomaticNow())
        ComputeTabStops();
    // A new window knows no stops, so they are sent again here, also in manual mode.
    ApplyTabStops();
}

void TFcCustomTabbedListBox::Loaded()
{
    // The base call comes first, since ComputeTabStops returns at once while IsLoading() is true.
    TFcCustomListBox::Loaded();
    if (FTabStopsMode == tsmAutomatic)
        ComputeTabStops();
    ApplyTabStops();
}

void TFcCustomTabbedListBox::AfterGroupFontChanged()
{
    if (AutomaticNow())
        ComputeTabStops();
}

void TFcCustomTabbedListBox::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
        // The list changes first, so the measuring sees the new set of items; deleting the widest
        // cell can narrow its column.
        TFcCustomListBox::WndProc(m);
        if (AutomaticNow())
            ComputeTabStops();
        return;
    case CM_FONTCHANGED:
        // The unit is renewed before anything is measured or drawn in the new font, since stops
        // are counted in it.
        FTabUnit = GetAvgCharWidth(Font());
        TFcCustomListBox::WndProc(m);
        if (AutomaticNow())
            ComputeTabStops();
        return;
    default:
        TFcCustomListBox::WndProc(m);
    }
}

void TFcCustomTabbedListBox::WriteLeftAligned(int x, int y, const std::string &text)
{
    Canvas().TabbedTextOut(x, y, text, PixelStops(), 0);
}

void TFcCustomTabbedListBox::DrawItemText(int index, TRect rect, TOwnerDrawState)
{
    Canvas().FillRect(rect);
    // The row is filled even when index is past the end, so no old text stays on screen.
    if (index < ItemCount())
        WriteItemLine(rect, ItemText(index));
}

void TFcCustomTabbedListBox::GroupColors(TColor &text, TColor &band)
{
    text = GroupFont().Color();
    band = GroupColor();
}

} // namespace corvale
