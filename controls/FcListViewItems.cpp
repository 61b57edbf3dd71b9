/*
 * Keeps rows and columns in the control and mirrors them into a native list view that may be
 * destroyed and made again at any time. Rows enter the window without text or image; it asks for
 * them through notifications that DispInfo answers from the item objects. Each row's lParam is its
 * item's address, and FIndex must equal the item's place in FItems, since both sides address rows
 * by it. Selection, focus and check states belong to the window while it exists, and DestroyWnd
 * copies them back. FFilling silences selection events during the control's own changes, and
 * FUpdateCount holds painting back between BeginUpdate and EndUpdate.
 */
#include "controls/FcListViewItems.h"

#include "base/Secret.h"

#include "framework/ImageList.h"

#include <algorithm>
#include <cstring>

namespace corvale {

namespace {

void InitListViewClass()
{
    // The static makes the registration run once for the process, on the first list built.
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

int FormatOf(TLVColumnAlign a)
{
    switch (a) {
    case lcaRight:
        return LVCFMT_RIGHT;
    case lcaCenter:
        return LVCFMT_CENTER;
    default:
        return LVCFMT_LEFT;
    }
}

// The list view class's own procedure. Rows put in while painting is off
// go straight to it: the way through the subclass and this control's
// procedure costs more than the insertion itself, and does nothing for it.
WNDPROC ListClassProc()
{
    // Looked up once and kept. If the lookup fails the result is null, and InsertWindowItem then
    // sends the message the ordinary way.
    static const WNDPROC proc = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        return GetClassInfoExA(GetModuleHandleA(nullptr), WC_LISTVIEWA, &wc) ? wc.lpfnWndProc : nullptr;
    }();
    return proc;
}

// The list's item pointers travel as the items' lParam.
TListItem *ItemOf(LPARAM param) { return reinterpret_cast<TListItem *>(param); }

} // namespace

// --- TListItem ---

void TListItem::SetCaption(std::string_view value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    FOwner->UpdateWindowItem(this);
}

void TListItem::SetSubItems(const std::vector<std::string> &value)
{
    FSubItems = value;
    FOwner->UpdateWindowItem(this);
}

void TListItem::AddSubItem(const std::string &text)
{
    FSubItems.push_back(text);
    FOwner->UpdateWindowItem(this);
}

void TListItem::SetSubItem(int index, std::string_view text)
{
    if (index < 0)
        return;
    // Writing past the end fills the gap with empty texts: index 3 on an item with one subitem
    // grows the list to four, with 1 and 2 empty.
    if (static_cast<std::size_t>(index) >= FSubItems.size())
        FSubItems.resize(static_cast<std::size_t>(index) + 1);
    FSubItems[static_cast<std::size_t>(index)] = text;
    FOwner->UpdateWindowItem(this);
}

void TListItem::WipeTexts()
{
    // The bytes are overwritten before clear(), which only sets the length and would leave the
    // text in the buffer. The subitems need the same before their strings are released.
    CleanseBytes(FCaption.data(), FCaption.size());
    FCaption.clear();
    for (std::string &text : FSubItems)
        CleanseBytes(text.data(), text.size());
    FSubItems.clear();
    FOwner->UpdateWindowItem(this);
}

void TListItem::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    FOwner->UpdateWindowItem(this);
}

// These properties go through the owner, which asks the window while there is one and the stored
// FState otherwise.
bool TListItem::Selected() const { return FOwner->ItemState(this, LVIS_SELECTED) != 0; }
void TListItem::SetSelected(bool value) { FOwner->SetItemState(this, value ? LVIS_SELECTED : 0, LVIS_SELECTED); }
bool TListItem::Focused() const { return FOwner->ItemState(this, LVIS_FOCUSED) != 0; }
void TListItem::SetFocused(bool value) { FOwner->SetItemState(this, value ? LVIS_FOCUSED : 0, LVIS_FOCUSED); }
bool TListItem::Checked() const { return FOwner->ItemState(this, LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }
void TListItem::SetChecked(bool value)
{
    // State image 2 is a checked box and 1 an unchecked one. Image 0 would mean no box at all, so
    // clearing the check writes 1.
    FOwner->SetItemState(this, INDEXTOSTATEIMAGEMASK(value ? 2 : 1), LVIS_STATEIMAGEMASK);
}

void TListItem::MakeVisible(bool partialOK)
{
    if (FOwner->HandleAllocated())
        FOwner->Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(FIndex), partialOK ? 1 : 0);
}

TRect TListItem::DisplayRect(int code) const
{
    // LVM_GETITEMRECT takes the wanted part in the left field and overwrites it with the answer.
    // Without a window, or for a row it does not know, the result is an empty rectangle.
    RECT r{code, 0, 0, 0};
    if (!FOwner->HandleAllocated() ||
        !FOwner->Send(LVM_GETITEMRECT, static_cast<WPARAM>(FIndex), reinterpret_cast<LPARAM>(&r)))
        return {};
    return {r.left, r.top, r.right, r.bottom};
}

// The item normally destroys itself here, so neither the caller nor this method may use it
// afterwards.
void TListItem::Delete() { FOwner->Items().Delete(FIndex); }

// --- TListItems ---

TListItem *TListItems::Add() { return Insert(Count()); }

TListItem *TListItems::Insert(int index)
{
    // Positions outside the list are moved to its nearest end: with three items, -5 becomes 0 and
    // 99 becomes 3.
    index = std::clamp(index, 0, Count());
    auto item = std::make_unique<TListItem>(FOwner);
    TListItem *raw = item.get();
    FItems.insert(FItems.begin() + index, std::move(item));
    // The item must be in the array and numbered before the window hears of it: InsertWindowItem
    // reads FIndex, and DispInfo finds the item by that index.
    Renumber(static_cast<std::size_t>(index));
    FOwner->InsertWindowItem(raw);
    return raw;
}

void TListItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    TListItem *item = Item(index);
    // The handler may free the list.
    if (!Survives(FOwner, [&] { FOwner->Delete(item); }))
        return;
    // The handler may have deleted items itself.
    index = IndexOf(item);
    // The row is looked up anew because rows before it may have gone, which shifts its index. If
    // it is no longer there, nothing is left to remove.
    if (index < 0 || index >= Count() || Item(index) != item)
        return;
    FOwner->ItemRemoved(static_cast<std::size_t>(index));
}

void TListItems::Clear()
{
    BeginUpdate();
    TLifeGuard alive(FOwner);
    // With no deletion handler nobody sees the items go one by one: the
    // window drops them all in one call. (Taking the first again and again
    // shifts and renumbers every row behind it, in the window and here.)
    if (!FOwner->OnDeletion)
        FOwner->AllItemsRemoved();
    // With a handler, row 0 is taken until none is left, so that OnDeletion sees each item. After
    // AllItemsRemoved the count is 0 and the loop does not run. The update is ended only while the
    // owner still lives.
    while (alive && Count() > 0)
        Delete(0);
    if (alive)
        EndUpdate();
}

void TListItems::BeginUpdate() { FOwner->BeginUpdate(); }
void TListItems::EndUpdate() { FOwner->EndUpdate(); }

void TListItems::Renumber(std::size_t from)
{
    // Starts at the first place that moved: inserting at 2 leaves the numbers of rows 0 and 1 as
    // they are.
    for (std::size_t i = from; i < FItems.size(); ++i)
        FItems[i]->FIndex = static_cast<int>(i);
}

// --- TListColumn ---

void TListColumn::SetCaption(const std::string &value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    FOwner->WriteColumn(this, false);
}

int TListColumn::Width() const
{
    // A width dragged by the user is known only to the window, so in report style the window is
    // asked. FWidth is the answer at other times.
    if (FOwner->HandleAllocated() && FOwner->ViewStyle() == vsReport)
        return static_cast<int>(FOwner->Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(FIndex)));
    return FWidth;
}

void TListColumn::SetWidth(int value)
{
    // Unlike the other setters this one does not compare first, as FWidth can be out of date. With
    // 100 set and the column dragged to 150, setting 100 again must still reach the window.
    FWidth = value;
    FOwner->WriteColumn(this, false);
}

void TListColumn::SetAlignment(TLVColumnAlign value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    FOwner->WriteColumn(this, false);
}

void TListColumn::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    FOwner->WriteColumn(this, false);
}

// --- TListColumns ---

TListColumn *TListColumns::Add()
{
    auto column = std::make_unique<TListColumn>(FOwner);
    // The index is taken before the column joins the array, when the count is still the new
    // column's place.
    column->FIndex = Count();
    TListColumn *raw = column.get();
    FColumns.push_back(std::move(column));
    FOwner->WriteColumn(raw, true);
    return raw;
}

TListColumn *TListColumns::Add(const std::string &caption, int width, TLVColumnAlign alignment)
{
    auto column = std::make_unique<TListColumn>(FOwner);
    column->FIndex = Count();
    // The fields are filled directly rather than through the setters, so the window gets one
    // insertion holding all of them.
    column->FCaption = caption;
    column->FWidth = width;
    column->FAlignment = alignment;
    TListColumn *raw = column.get();
    FColumns.push_back(std::move(column));
    FOwner->WriteColumn(raw, true);
    return raw;
}

void TListColumns::Clear()
{
    // The array goes first: RebuildColumns deletes the window's columns and then inserts what the
    // array holds, which is nothing.
    FColumns.clear();
    FOwner->RebuildColumns();
}

// --- TCustomListView ---

TCustomListView::TCustomListView(TComponent *AOwner) : TEditBase(AOwner), FItems(this), FColumns(this)
{
    // The window class has to be registered before the first window is created from it.
    InitListViewClass();
    SetBounds(0, 0, 250, 150);
    // Clicks come from the list's own notifications: its mouse handling
    // keeps the button's release to itself.
    TControlStyle style = ControlStyle();
    style.Exclude(csClickEvents);
    style.Exclude(csDoubleClicks);
    SetControlStyle(style);
}

// Goes through the setter so that the tie SetWatched made to the image list is undone before this
// object is gone.
TCustomListView::~TCustomListView() { SetSmallImages(nullptr); }

void TCustomListView::CreateParams(TCreateParams &p)
{
    TEditBase::CreateParams(p);
    p.NativeClass = WC_LISTVIEWA;
    // Indexed by FViewStyle, so the order must match the values of TViewStyle.
    static const DWORD views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // LVS_SHAREIMAGELISTS keeps the window from destroying the image list, which belongs to the
    // image list component and outlives this window. WS_CLIPCHILDREN keeps the list from painting
    // over its header.
    p.Style |= views[FViewStyle] | LVS_SHAREIMAGELISTS | WS_CLIPCHILDREN;
    if (!FMultiSelect)
        p.Style |= LVS_SINGLESEL;
    if (!FReadOnly)
        p.Style |= LVS_EDITLABELS;
    if (!FHideSelection)
        p.Style |= LVS_SHOWSELALWAYS;
    if (!FColumnClick)
        p.Style |= LVS_NOSORTHEADER;
    if (!FShowColumnHeaders)
        p.Style |= LVS_NOCOLUMNHEADER;
}

void TCustomListView::CreateWnd()
{
    TEditBase::CreateWnd();
    // The extended styles come before the rows, so that check boxes are already on when
    // InsertWindowItem hands back the stored check states.
    SetExtendedStyles();
    ApplyListColors();
    if (FSmallImages)
        Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FSmallImages->Handle()));
    // The columns change once, not once for each.
    for (int i = 0; i < FColumns.Count(); ++i)
        SendColumn(FColumns.Item(i), true);
    if (FColumns.Count() > 0)
        ColumnsChanged();
    if (FItems.Count() > 0) {
        // Putting stored selections back would otherwise raise OnSelectItem as if the user had
        // just selected the rows.
        FFilling = true;
        Send(WM_SETREDRAW, FALSE);
        // Lets the list reserve room for the rows once, instead of growing as each is inserted.
        Send(LVM_SETITEMCOUNT, static_cast<WPARAM>(FItems.Count()));
        for (int i = 0; i < FItems.Count(); ++i)
            InsertWindowItem(FItems.Item(i));
        // Inside a BeginUpdate the painting stays off, and the matching EndUpdate turns it on.
        if (FUpdateCount == 0)
            Send(WM_SETREDRAW, TRUE);
        FFilling = false;
    } else if (FUpdateCount > 0) {
        // A new window paints by default and knows nothing of an update begun before it was made.
        Send(WM_SETREDRAW, FALSE);
    }
}

void TCustomListView::DestroyWnd()
{
    if (HandleAllocated()) {
        // The states and the widths the user gave live on in the control.
        for (int i = 0; i < FItems.Count(); ++i) {
            // Read while the window still exists. InsertWindowItem gives FState back when the
            // window is made again, so a recreated list keeps its selection, focus and checks.
            TListItem *item = FItems.Item(i);
            item->FState = static_cast<UINT>(
                Send(LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK));
        }
        if (FViewStyle == vsReport)
            for (int i = 0; i < FColumns.Count(); ++i)
                FColumns.Item(i)->FWidth = FColumns.Item(i)->Width();
        // Silences selection events that the window may send while it is being taken down.
        FFilling = true;
    }
    TEditBase::DestroyWnd();
    FFilling = false;
}

void TCustomListView::SetExtendedStyles()
{
    DWORD ex = LVS_EX_INFOTIP;
    if (FRowSelect)
        ex |= LVS_EX_FULLROWSELECT;
    if (FGridLines)
        ex |= LVS_EX_GRIDLINES;
    if (FCheckboxes)
        ex |= LVS_EX_CHECKBOXES;
    // A mask of 0 replaces the whole set of extended styles, so ex must name each one wanted; an
    // option left out is switched off.
    Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(ex));
}

void TCustomListView::ApplyListColors()
{
    if (!HandleAllocated())
        return;
    const COLORREF c = static_cast<COLORREF>(ColorToRGB(Color()));
    // The list paints the area around texts and the area behind them from two separate colours, so
    // both have to follow the control's colour.
    Send(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c));
    Send(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c));
}

void TCustomListView::SetViewStyle(TViewStyle value)
{
    if (FViewStyle == value)
        return;
    FViewStyle = value;
    RecreateWnd();
}

namespace {
// Returns true only when the value really changed, which lets the setters skip window work for an
// unchanged one.
template <class T> bool Store(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TCustomListView::SetRowSelect(bool value)
{
    if (Store(FRowSelect, value) && HandleAllocated())
        SetExtendedStyles();
}
void TCustomListView::SetGridLines(bool value)
{
    if (Store(FGridLines, value) && HandleAllocated())
        SetExtendedStyles();
}
void TCustomListView::SetCheckboxes(bool value)
{
    if (Store(FCheckboxes, value) && HandleAllocated())
        SetExtendedStyles();
}
void TCustomListView::SetMultiSelect(bool value)
{
    // This option is a window style that CreateParams sets at creation, so the window is made
    // anew. Row select, grid lines and check boxes are extended styles and change on the living
    // window.
    if (Store(FMultiSelect, value))
        RecreateWnd();
}
void TCustomListView::SetReadOnly(bool value)
{
    if (Store(FReadOnly, value))
        RecreateWnd();
}
void TCustomListView::SetHideSelection(bool value)
{
    if (Store(FHideSelection, value))
        RecreateWnd();
}
void TCustomListView::SetColumnClick(bool value)
{
    if (Store(FColumnClick, value))
        RecreateWnd();
}
void TCustomListView::SetShowColumnHeaders(bool value)
{
    if (Store(FShowColumnHeaders, value))
        RecreateWnd();
}

void TCustomListView::SetSmallImages(TCustomImageList *value)
{
    if (!SetWatched(FSmallImages, value))
        return;
    if (HandleAllocated())
        Send(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(value ? value->Handle() : nullptr));
}

void TCustomListView::Notification(TComponent *component, TOperation operation)
{
    TEditBase::Notification(component, operation);
    // The image list is being freed elsewhere: the pointer is dropped and the window told, so that
    // neither uses it again.
    if (operation == opRemove && component == FSmallImages) {
        FSmallImages = nullptr;
        if (HandleAllocated())
            Send(LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    }
}

HWND TCustomListView::HeaderHandle() const
{
    return HandleAllocated() ? reinterpret_cast<HWND>(Send(LVM_GETHEADER)) : nullptr;
}

void TCustomListView::InsertWindowItem(TListItem *item)
{
    if (!HandleAllocated())
        return;
    LVITEMA lv{};
    // A state only when there is one: setting it costs the list notifications.
    lv.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | (item->FState ? LVIF_STATE : 0);
    lv.iItem = item->FIndex;
    // The window stores no text but asks for it while painting. That is why a changed caption
    // needs only a redraw.
    lv.pszText = LPSTR_TEXTCALLBACKA;
    lv.iImage = I_IMAGECALLBACK;
    lv.lParam = reinterpret_cast<LPARAM>(item);
    lv.state = item->FState;
    // Check states are written only when check boxes are on; otherwise the stored state image is
    // left out.
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED | (FCheckboxes ? LVIS_STATEIMAGEMASK : 0);
    // The old value is put back at the end, not false, because CreateWnd already has the flag set
    // around its whole loop.
    const bool filling = FFilling;
    FFilling = true;
    // The short way serves bulk insertion, that is an open update or CreateWnd's filling. Without
    // a class procedure the message goes the ordinary way.
    if (WNDPROC proc = FUpdateCount > 0 || filling ? ListClassProc() : nullptr)
        CallWindowProcA(proc, WindowHandle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    else
        Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    FFilling = filling;
}

void TCustomListView::UpdateWindowItem(const TListItem *item)
{
    // No redraw for an item that has no place yet, nor during an update, since EndUpdate repaints
    // the whole window.
    if (!HandleAllocated() || item->FIndex < 0 || FUpdateCount > 0)
        return;
    // The window asks for texts and images as it paints: repainting the row is enough.
    Send(LVM_REDRAWITEMS, static_cast<WPARAM>(item->FIndex), static_cast<LPARAM>(item->FIndex));
}

void TCustomListView::ItemRemoved(std::size_t index)
{
    // The window drops the row before the array does: erasing frees the item, whose address is
    // still that row's lParam, and notifications sent during the deletion can look it up.
    if (HandleAllocated()) {
        const bool filling = FFilling;
        FFilling = true;
        Send(LVM_DELETEITEM, index);
        FFilling = filling;
    }
    FItems.FItems.erase(FItems.FItems.begin() + static_cast<std::ptrdiff_t>(index));
    FItems.Renumber(index);
}

void TCustomListView::AllItemsRemoved()
{
    // Same order as in ItemRemoved: the window lets go of the item addresses before the items are
    // freed.
    if (HandleAllocated()) {
        const bool filling = FFilling;
        FFilling = true;
        Send(LVM_DELETEALLITEMS);
        FFilling = filling;
    }
    FItems.FItems.clear();
}

void TCustomListView::WriteColumn(const TListColumn *column, bool insert)
{
    if (!HandleAllocated())
        return;
    SendColumn(column, insert);
    // Writing a column also writes its header item's format. ColumnsChanged gives
    // TFcCustomListView the chance to put its own formats back.
    ColumnsChanged();
}

void TCustomListView::SendColumn(const TListColumn *column, bool insert)
{
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.fmt = FormatOf(column->FAlignment);
    // The image fields are sent only for a real index, so a column without one gets no image
    // format.
    if (column->FImageIndex >= 0) {
        c.mask |= LVCF_IMAGE;
        c.fmt |= LVCFMT_IMAGE;
        c.iImage = column->FImageIndex;
    }
    // The structure wants a writable buffer, so the message is given a copy that lives until Send
    // returns.
    std::string caption = column->FCaption;
    c.pszText = caption.data();
    c.cx = column->FWidth;
    // Ties the column to its index: LVN_COLUMNCLICK reports this number, and DispInfo picks the
    // text by it.
    c.iSubItem = column->FIndex;
    Send(insert ? LVM_INSERTCOLUMNA : LVM_SETCOLUMNA, static_cast<WPARAM>(column->FIndex),
         reinterpret_cast<LPARAM>(&c));
}

void TCustomListView::RebuildColumns()
{
    if (!HandleAllocated())
        return;
    // Takes column 0 away until the call fails, which it does when no column is left.
    while (Send(LVM_DELETECOLUMN, 0))
        ;
    for (int i = 0; i < FColumns.Count(); ++i)
        SendColumn(FColumns.Item(i), true);
    ColumnsChanged();
}

UINT TCustomListView::ItemState(const TListItem *item, UINT mask) const
{
    if (!HandleAllocated())
        return item->FState & mask;
    return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(item->FIndex), mask));
}

void TCustomListView::SetItemState(TListItem *item, UINT state, UINT mask)
{
    // Only the bits in mask change: a state of 0x2003 (checked, selected, focused) with mask 0x2
    // and state 0 becomes 0x2001. FState is kept up to date even with a window, though ItemState
    // then asks the window.
    item->FState = (item->FState & ~mask) | (state & mask);
    if (!HandleAllocated())
        return;
    LVITEMA lv{};
    lv.state = state;
    lv.stateMask = mask;
    Send(LVM_SETITEMSTATE, static_cast<WPARAM>(item->FIndex), reinterpret_cast<LPARAM>(&lv));
}

TListItem *TCustomListView::Selected() const { return NextSelected(nullptr); }

TListItem *TCustomListView::NextSelected(const TListItem *item) const
{
    // The search begins after the given item, so -1 makes it begin at row 0.
    const int start = item ? item->Index() : -1;
    if (HandleAllocated()) {
        const int i = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(start), LVNI_SELECTED));
        // The index is checked against the array, as window and array can differ for a moment
        // while rows come and go. A result of -1 becomes null in the same way.
        return i >= 0 && i < FItems.Count() ? FItems.Item(i) : nullptr;
    }
    for (int i = start + 1; i < FItems.Count(); ++i)
        if (FItems.Item(i)->FState & LVIS_SELECTED)
            return FItems.Item(i);
    return nullptr;
}

void TCustomListView::SetSelected(TListItem *item)
{
    // The old selection goes first, also in a multi-select list, so null simply leaves nothing
    // selected. With a window each change can raise OnSelectItem.
    ClearSelection();
    if (item)
        item->SetSelected(true);
}

int TCustomListView::SelCount() const
{
    if (HandleAllocated())
        return static_cast<int>(Send(LVM_GETSELECTEDCOUNT));
    int n = 0;
    for (int i = 0; i < FItems.Count(); ++i)
        n += (FItems.Item(i)->FState & LVIS_SELECTED) != 0;
    return n;
}

TListItem *TCustomListView::ItemFocused() const
{
    if (HandleAllocated()) {
        const int i = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        return i >= 0 && i < FItems.Count() ? FItems.Item(i) : nullptr;
    }
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Item(i)->FState & LVIS_FOCUSED)
            return FItems.Item(i);
    return nullptr;
}

void TCustomListView::SetItemFocused(TListItem *item)
{
    // Null takes the focus away from the item that has it, if there is one.
    if (item) {
        item->SetFocused(true);
    } else if (TListItem *focused = ItemFocused()) {
        focused->SetFocused(false);
    }
}

void TCustomListView::ClearSelection()
{
    // Deselecting an item does not disturb the walk, because NextSelected goes on from its index
    // and not from its state.
    for (TListItem *item = Selected(); item; item = NextSelected(item))
        item->SetSelected(false);
}

TListItem *TCustomListView::GetItemAt(int x, int y) const
{
    if (!HandleAllocated())
        return nullptr;
    LVHITTESTINFO hit{};
    hit.pt = {x, y};
    const int i = static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Takes client coordinates. A point in empty space gives null, since it has to lie on a row's
    // icon, caption or state image.
    return i >= 0 && i < FItems.Count() && (hit.flags & LVHT_ONITEM) ? FItems.Item(i) : nullptr;
}

TListItem *TCustomListView::TopItem() const
{
    if (!HandleAllocated())
        return FItems.Count() > 0 ? FItems.Item(0) : nullptr;
    const int i = static_cast<int>(Send(LVM_GETTOPINDEX));
    // For an empty list the window answers 0, which the check against the count turns into null.
    return i >= 0 && i < FItems.Count() ? FItems.Item(i) : nullptr;
}

void TCustomListView::CustomSort(const TLVCompare &compare)
{
    if (!compare)
        return;
    auto &items = FItems.FItems;
    // The stable sort keeps rows that compare equal in their present order. Moving the owning
    // pointers leaves the items at their addresses, so the lParam values in the window stay valid.
    std::stable_sort(items.begin(), items.end(), [&](const auto &a, const auto &b) {
        return compare(a.get(), b.get()) < 0;
    });
    // Has to come before LVM_SORTITEMS, whose callback compares these new numbers.
    FItems.Renumber(0);
    if (!HandleAllocated())
        return;
    // The window takes the order just computed: each item's new index is its key.
    FFilling = true;
    Send(LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(+[](LPARAM a, LPARAM b, LPARAM) -> int {
             // Items whose new indexes are 2 and 0 give 2, which puts the first behind the second.
             // Indexes are never negative, so the difference cannot overflow.
             return ItemOf(a)->Index() - ItemOf(b)->Index();
         }));
    FFilling = false;
}

void TCustomListView::BeginUpdate()
{
    // Only the outermost call turns painting off; inner ones just count.
    if (FUpdateCount++ == 0 && HandleAllocated())
        Send(WM_SETREDRAW, FALSE);
}

void TCustomListView::EndUpdate()
{
    // After two BeginUpdate calls the first EndUpdate leaves the count at 1 and returns, and the
    // second repaints. A call without a matching BeginUpdate does nothing.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !HandleAllocated())
        return;
    Send(WM_SETREDRAW, TRUE);
    RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TCustomListView::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CN_NOTIFY: {
        auto *header = reinterpret_cast<NMHDR *>(m.LParam);
        LRESULT result = 0;
        // True means that the notification is answered, or that the list no longer exists. In both
        // cases only the message is written and no member is touched.
        if (ListNotify(*header, result)) {
            m.Result = result;
            return;
        }
        break;
    }
    case WM_ERASEBKGND:
        // The list paints its own background in its own colour.
        DefaultHandler(m);
        return;
    case CM_COLORCHANGED:
        TEditBase::WndProc(m);
        ApplyListColors();
        return;
    case CM_SYSCOLORCHANGE:
        // The list holds its colour as RGB: a system colour is a new colour now.
        if (IsSysColor(Color()) && !Survives(this, [this] { Perform(CM_COLORCHANGED); }))
            return;
        break;
    default:
        break;
    }
    TEditBase::WndProc(m);
}

bool TCustomListView::ListNotify(NMHDR &header, LRESULT &result)
{
    switch (header.code) {
    case NM_CUSTOMDRAW:
        return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW &>(header), result);
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW:
        DispInfo(header);
        return true;
    case LVN_GETINFOTIPA:
    case LVN_GETINFOTIPW:
        InfoTip(header);
        return true;
    case LVN_DELETEITEM:
    case LVN_DELETEALLITEMS:
        // Deletions are the items' own (TListItems::Delete); one call per item is not wanted.
        result = header.code == LVN_DELETEALLITEMS ? TRUE : 0;
        return true;
    case LVN_ITEMCHANGED: {
        auto &nm = reinterpret_cast<NMLISTVIEW &>(header);
        // The exclusive or keeps only bits that differ: going from 0 to 3 (focused and selected)
        // flips the selected bit and fires, while a change of focus alone does not.
        if (!FFilling && (nm.uChanged & LVIF_STATE) && ((nm.uOldState ^ nm.uNewState) & LVIS_SELECTED)) {
            const bool selected = (nm.uNewState & LVIS_SELECTED) != 0;
            // iItem -1: every item at once.
            TListItem *item = nm.iItem >= 0 && nm.iItem < FItems.Count() ? FItems.Item(nm.iItem) : nullptr;
            if ((item || nm.iItem == -1) && !Survives(this, [&] { DoSelectItem(item, selected); }))
                return true;
        }
        return false;
    }
    case LVN_COLUMNCLICK: {
        auto &nm = reinterpret_cast<NMLISTVIEW &>(header);
        if (nm.iSubItem >= 0 && nm.iSubItem < FColumns.Count())
            ColClick(FColumns.Item(nm.iSubItem));
        return true;
    }
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW: {
        auto &nm = reinterpret_cast<NMLVDISPINFOA &>(header);
        const bool known = nm.item.iItem >= 0 && nm.item.iItem < FItems.Count();
        // A result of 1 refuses the editing. An unknown row is refused without asking the handler.
        result = known && CanEdit(FItems.Item(nm.item.iItem)) ? 0 : 1;
        return true;
    }
    case LVN_ENDLABELEDITA:
    case LVN_ENDLABELEDITW: {
        auto &nm = reinterpret_cast<NMLVDISPINFOA &>(header);
        // The window need not take the text itself: SetCaption stores it in the item, and the
        // window asks for it at the next paint.
        result = 0;
        if (!nm.item.pszText || nm.item.iItem < 0 || nm.item.iItem >= FItems.Count())
            return true; // editing cancelled
        std::string text;
        if (header.code == LVN_ENDLABELEDITW) {
            const auto *w = reinterpret_cast<const wchar_t *>(nm.item.pszText);
            // With a length of -1 the count includes the closing zero: "abc" gives 4, and the
            // string is cut back to 3 after the conversion. A count of 1 or 0, an empty text or a
            // failure, leaves text empty.
            const int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                text.resize(static_cast<std::size_t>(n));
                WideCharToMultiByte(CP_ACP, 0, w, -1, text.data(), n, nullptr, nullptr);
                text.resize(static_cast<std::size_t>(n - 1));
            }
        } else {
            text = nm.item.pszText;
        }
        TListItem *item = FItems.Item(nm.item.iItem);
        if (Fire(OnEdited, this, item, text))
            item->SetCaption(text);
        return true;
    }
    // The handlers may free the list: then the notification is answered here.
    case NM_CLICK:
        return !Survives(this, [&] { Click(); });
    case NM_DBLCLK:
        return !Survives(this, [&] { DblClick(); });
    default:
        return false;
    }
}

void TCustomListView::DispInfo(NMHDR &header)
{
    // The A and W records differ only in the text's type.
    auto &nm = reinterpret_cast<NMLVDISPINFOA &>(header);
    LVITEMA &lv = nm.item;
    // An unknown row leaves the record untouched.
    TListItem *item = lv.iItem >= 0 && lv.iItem < FItems.Count() ? FItems.Item(lv.iItem) : nullptr;
    if (!item)
        return;
    // Only the first column shows the item's image; the other columns get -1, which is none.
    if (lv.mask & LVIF_IMAGE)
        lv.iImage = lv.iSubItem == 0 ? item->FImageIndex : -1;
    if ((lv.mask & LVIF_TEXT) && lv.pszText && lv.cchTextMax > 0) {
        // Straight from the item: a row's text may be a secret, never copied.
        const std::string &text = ItemColumnText(item->FCaption, item->FSubItems, lv.iSubItem);
        if (header.code == LVN_GETDISPINFOW) {
            auto *w = reinterpret_cast<wchar_t *>(lv.pszText);
            int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, w, lv.cchTextMax);
            // The conversion returns 0 when the text does not fit, and no closing zero is certain
            // then, so the last place gets one.
            if (n == 0)
                w[lv.cchTextMax - 1] = 0;
        } else {
            // Room is kept for the closing zero: with a buffer of 260, a text of 300 is cut to 259
            // characters and the zero goes to index 259.
            std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(lv.cchTextMax - 1));
            std::memcpy(lv.pszText, text.data(), n);
            lv.pszText[n] = 0;
        }
    }
}

void TCustomListView::InfoTip(NMHDR &header)
{
    auto &nm = reinterpret_cast<NMLVGETINFOTIPA &>(header);
    // A row that is unknown, or a buffer that is missing or empty, leaves the tip as the list
    // prepared it.
    if (nm.iItem < 0 || nm.iItem >= FItems.Count() || !nm.pszText || nm.cchTextMax <= 0)
        return;
    const bool wide = header.code == LVN_GETINFOTIPW;
    std::string tip;
    // The list offers the full text of a cut-off caption; the handler may replace it.
    if (wide) {
        const auto *w = reinterpret_cast<const wchar_t *>(nm.pszText);
        int n = WideCharToMultiByte(CP_ACP, 0, w, -1, nullptr, 0, nullptr, nullptr);
        if (n > 1) {
            tip.resize(static_cast<std::size_t>(n));
            WideCharToMultiByte(CP_ACP, 0, w, -1, tip.data(), n, nullptr, nullptr);
            tip.resize(static_cast<std::size_t>(n - 1));
        }
    } else {
        tip = nm.pszText;
    }
    if (!Fire(OnInfoTip, this, FItems.Item(nm.iItem), tip))
        return;
    if (wide) {
        auto *w = reinterpret_cast<wchar_t *>(nm.pszText);
        if (MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, w, nm.cchTextMax) == 0)
            w[nm.cchTextMax - 1] = 0;
    } else {
        // Cut to the buffer in the same way as in DispInfo, with the last place kept for the zero.
        std::size_t n = std::min<std::size_t>(tip.size(), static_cast<std::size_t>(nm.cchTextMax - 1));
        std::memcpy(nm.pszText, tip.data(), n);
        nm.pszText[n] = 0;
    }
}

bool TCustomListView::IsCustomDrawn() const { return static_cast<bool>(OnCustomDrawItem); }

bool TCustomListView::CustomDraw(NMLVCUSTOMDRAW &draw, LRESULT &result)
{
    NMCUSTOMDRAW &cd = draw.nmcd;
    switch (cd.dwDrawStage) {
    case CDDS_PREPAINT:
        // The list sends the per-item stages only when asked for them here, so without custom
        // drawing the rows cost no further notifications.
        result = IsCustomDrawn() ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
        return true;
    case CDDS_ITEMPREPAINT: {
        const int index = static_cast<int>(cd.dwItemSpec);
        if (index < 0 || index >= FItems.Count()) {
            result = CDRF_DODEFAULT;
            return true;
        }
        // Each item starts from the list's font and colours.
        HDC dc = cd.hdc;
        SelectObject(dc, Font().Handle());
        // The canvas borrows the list's device context for the handler's time only, and starts
        // with the font and colours that are compared below.
        FCanvas.SetHandle(dc);
        FCanvas.Font().Assign(Font());
        FCanvas.Brush().SetColor(Color());
        TCustomDrawState state;
        const UINT s = cd.uItemState;
        if (s & CDIS_SELECTED)
            state.Include(cdsSelected);
        if (s & CDIS_FOCUS)
            state.Include(cdsFocused);
        if (s & CDIS_HOT)
            state.Include(cdsHot);
        if (s & CDIS_DISABLED)
            state.Include(cdsDisabled);
        if (s & CDIS_CHECKED)
            state.Include(cdsChecked);
        TLifeGuard alive(this);
        const bool drawDefault = CustomDrawItem(FItems.Item(index), state);
        // The canvas is a member and is gone with the list, so nothing of it may be read after
        // this point.
        if (!alive)
            return true;
        // Font and colours are read before the canvas lets go of the context. The font is then
        // selected into it directly, where the list finds it when the answer is CDRF_NEWFONT.
        HFONT font = FCanvas.Font().Handle();
        const TColor text = FCanvas.Font().Color();
        const TColor back = FCanvas.Brush().Color();
        FCanvas.SetHandle(nullptr);
        SelectObject(dc, font);
        // Colours the handler left alone stay the list's, so that a selected
        // row keeps the selection's colours.
        if (text != Font().Color())
            draw.clrText = static_cast<COLORREF>(ColorToRGB(text));
        if (back != Color())
            draw.clrTextBk = static_cast<COLORREF>(ColorToRGB(back));
        // A handler that clears the default-drawing flag has painted the row itself, and the list
        // skips it.
        result = drawDefault ? CDRF_NEWFONT : CDRF_SKIPDEFAULT;
        return true;
    }
    case CDDS_POSTPAINT:
        // The list's own font again, before the drawing font may change.
        SelectObject(cd.hdc, Font().Handle());
        result = CDRF_DODEFAULT;
        return true;
    default:
        result = CDRF_DODEFAULT;
        return true;
    }
}

bool TCustomListView::CustomDrawItem(TListItem *item, TCustomDrawState state)
{
    // Stays true without a handler, so the list draws the row as usual.
    bool defaultDraw = true;
    Fire(OnCustomDrawItem, this, item, state, defaultDraw);
    return defaultDraw;
}

void TCustomListView::ColClick(TListColumn *column) { Fire(OnColumnClick, this, column); }

bool TCustomListView::CanEdit(TListItem *item)
{
    // Without a handler the editing is allowed.
    bool allow = true;
    Fire(OnEditing, this, item, allow);
    return allow;
}

void TCustomListView::Delete(TListItem *item) { Fire(OnDeletion, this, item); }

void TCustomListView::DoSelectItem(TListItem *item, bool selected)
{
    // Null stands for a change to all rows at once, which is passed on as one event for each item.
    // The count is read again each round because a handler may delete rows, and the loop ends as
    // soon as Fire returns false.
    if (item)
        Fire(OnSelectItem, this, item, selected);
    else
        for (int i = 0; i < FItems.Count(); ++i)
            if (!Fire(OnSelectItem, this, FItems.Item(i), selected))
                return;
}

} // namespace corvale
