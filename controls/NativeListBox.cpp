/*
 * Wraps the system's list box so that its lines, current item and scroll position outlive the
 * window. While a window exists it holds the lines, and TListBoxStrings turns calls into list box
 * messages; without one the same calls work on FStore, and the control keeps the positions in its
 * own fields. DestroyWnd copies all this out and CreateWnd puts it back, so a style change can
 * re-create the window without losing the lines. Owner drawing, measuring and clicks come in
 * through WndProc.
 */
#include "controls/NativeListBox.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace corvale {

namespace {
// Does not return, so code after a failed check can rely on the index.
[[noreturn]] void IndexError(int index)
{
    char text[64];
    std::snprintf(text, sizeof text, "List index out of bounds (%d)", index);
    throw EStringListError(text);
}

// The list box of the version 6 common controls (the program's) is a Unicode
// window. Its texts go in and come out in its own character set: a text
// passed by pointer past the system's conversion would be read as the wrong
// one, and a converted read is bounded (Wine converts into 512 characters).
std::wstring Widen(const std::string &text)
{
    // The first call only asks for the length. The size is passed explicitly, so no terminator is
    // counted, and an empty text gives 0 and an empty result.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The way back from Widen, in the same two passes. Characters the ANSI code page lacks cannot be
// kept.
std::string Narrow(const std::wstring &wide)
{
    const int n =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

// Sends a message that carries a text to the list box.
LRESULT SendText(HWND wnd, UINT msg, WPARAM wParam, const std::string &text)
{
    // The widened copy is a temporary that lives until SendMessageW has returned, long enough for
    // the list box to read it.
    if (IsWindowUnicode(wnd))
        return SendMessageW(wnd, msg, wParam, reinterpret_cast<LPARAM>(Widen(text).c_str()));
    return SendMessageA(wnd, msg, wParam, reinterpret_cast<LPARAM>(text.c_str()));
}
} // namespace

// Reads one line in the window's own character set. `found` tells an empty line, which is valid,
// from a failed read, which also returns an empty text.
std::string ListBoxItemText(HWND wnd, int index, bool &found)
{
    found = false;
    const bool wide = IsWindowUnicode(wnd);
    // The length first: an item has no limit a fixed buffer could rely on.
    const LRESULT length = wide ? SendMessageW(wnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0)
                                : SendMessageA(wnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (index < 0 || length == LB_ERR)
        return {};
    LRESULT got;
    std::string text;
    if (wide) {
        // One more character for the terminator the list box writes: "abc" has length 3, needs a
        // buffer of 4 and is cut back to the 3 reported as copied.
        std::wstring w(static_cast<std::size_t>(length) + 1, L'\0');
        got = SendMessageW(wnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
        // A failed read returns LB_ERR, which is negative, and must not become a huge size.
        w.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
        text = Narrow(w);
    } else {
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        got = SendMessageA(wnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    }
    found = got != LB_ERR;
    return text;
}

// Starting at -1 searches the whole list from the top. Returns the index of the first match, or -1
// (LB_ERR) when there is none.
int ListBoxFindPrefix(HWND wnd, const std::string &prefix)
{
    return static_cast<int>(SendText(wnd, LB_FINDSTRING, static_cast<WPARAM>(-1), prefix));
}

// --- TListBoxStrings ---

TListBoxStrings::TListBoxStrings(TCustomListBox &listBox) : FListBox(listBox) { FStore.SetDuplicates(dupAccept); }

HWND TListBoxStrings::Window() const { return FListBox.WindowHandle(); }

// The window's lines count while it exists; FStore is empty then, because CreateWnd has moved them
// out.
int TListBoxStrings::Count() const
{
    HWND wnd = Window();
    if (!wnd)
        return FStore.Count();
    return static_cast<int>(SendMessageA(wnd, LB_GETCOUNT, 0, 0));
}

std::string TListBoxStrings::Get(int index) const
{
    HWND wnd = Window();
    if (!wnd)
        return FStore.Get(index);
    bool found = false;
    std::string text = ListBoxItemText(wnd, index, found);
    if (!found)
        IndexError(index);
    return text;
}

// The list box has no message that changes a text, so the line is deleted and inserted again at
// the same index. InsertObject places it by index, so a sorted list does not move it.
void TListBoxStrings::Put(int index, const std::string &text)
{
    HWND wnd = Window();
    if (!wnd) {
        FStore.Put(index, text);
        return;
    }
    // Deleting the current line loses the selection, so the index is read before and set again at
    // the end.
    const int selected = FListBox.ItemIndex();
    // Read before the line goes away. A bad index throws here, before BeginUpdate, so no update is
    // left open.
    void *object = GetObject(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, text, object);
    EndUpdate();
    FListBox.SetItemIndex(selected);
}

void *TListBoxStrings::GetObject(int index) const
{
    HWND wnd = Window();
    if (!wnd)
        return FStore.GetObject(index);
    // Checked by the count: an item's data may well be -1, which is also LB_ERR.
    if (index < 0 || index >= Count())
        IndexError(index);
    return reinterpret_cast<void *>(SendMessageA(wnd, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void TListBoxStrings::PutObject(int index, void *object)
{
    HWND wnd = Window();
    if (!wnd) {
        FStore.PutObject(index, object);
        return;
    }
    if (index < 0 || index >= Count())
        IndexError(index);
    SendMessageA(wnd, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

void TListBoxStrings::Clear()
{
    HWND wnd = Window();
    if (!wnd) {
        FStore.Clear();
        return;
    }
    FListBox.Perform(LB_RESETCONTENT, 0, 0);
}

void TListBoxStrings::Delete(int index)
{
    HWND wnd = Window();
    if (!wnd) {
        FStore.Delete(index);
        return;
    }
    if (index < 0 || index >= Count())
        IndexError(index);
    FListBox.Perform(LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

// Inserts at `index`, or with a negative index adds the line where the list box puts it: at the
// end, or at its sorted place. Returns the index the line really got, which RestoreLines relies
// on.
int TListBoxStrings::InsertLine(int index, const std::string &text, void *object)
{
    HWND wnd = Window();
    if (!wnd) {
        if (index < 0)
            return FStore.AddObject(text, object);
        FStore.InsertObject(index, text, object);
        return index;
    }
    // Sent to the window (the control's own procedure still sees it, to
    // measure tabs and extent) in the window's character set.
    LRESULT at = index < 0 ? SendText(wnd, LB_ADDSTRING, 0, text)
                           : SendText(wnd, LB_INSERTSTRING, static_cast<WPARAM>(index), text);
    // Covers both failures, LB_ERR (-1) and LB_ERRSPACE (-2).
    if (at < 0)
        throw EOutOfResources("Unable to insert a line");
    SendMessageA(wnd, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
    return static_cast<int>(at);
}

void TListBoxStrings::InsertObject(int index, const std::string &text, void *object)
{
    // An index equal to the count is allowed and appends: with 3 lines, 0 to 3 are valid. Negative
    // ones are refused here because InsertLine would take them as a request to add.
    if (index < 0 || index > Count())
        IndexError(index);
    InsertLine(index, text, object);
}

int TListBoxStrings::AddObject(const std::string &text, void *object) { return InsertLine(-1, text, object); }

// Sorts the lines kept without a window, together with their objects, and reports the move through
// LinesReordered. `order[i]` is the old index of the line now at i: "b", "a" gives {1, 0}. Equal
// texts keep their order.
void TListBoxStrings::SortStore()
{
    std::vector<int> order(static_cast<std::size_t>(FStore.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return CompareTextNoCase(FStore.Get(a), FStore.Get(b)) < 0; });
    TStringList sorted;
    for (int i : order)
        sorted.AddObject(FStore.Get(i), FStore.GetObject(i));
    // Unsorted during the copy, so the lines go in exactly as arranged above.
    FStore.SetSorted(false);
    FStore.Assign(sorted);
    FStore.SetSorted(true); // already in order: nothing moves
    // Indexes still ascending mean that no line moved, so there is nothing to report.
    if (!std::is_sorted(order.begin(), order.end()))
        LinesReordered(order);
}

// Puts kept lines into a new window and works out where each one landed, since a sorted list box
// orders by its own comparison, which need not agree with SortStore's.
void TListBoxStrings::RestoreLines(const TStringList &kept)
{
    if (kept.Count() == 0)
        return;
    const bool sorted = FListBox.Sorted();
    std::vector<int> order;
    BeginUpdate();
    for (int i = 0; i < kept.Count(); ++i) {
        // LB_INSERTSTRING does not sort, so a sorted list must be filled by adding (-1); an
        // unsorted one keeps the positions of `kept`.
        const int at = InsertLine(sorted ? -1 : i, kept.Get(i), kept.GetObject(i));
        // Keeps `order[p]` equal to the kept index of the line at p. With "b", "a" in a sorted
        // list, "b" lands at 0 and gives {0}, then "a" also lands at 0 and gives {1, 0}.
        order.insert(order.begin() + at, i);
    }
    // Before the window paints again.
    if (!std::is_sorted(order.begin(), order.end()))
        LinesReordered(order);
    EndUpdate();
}

void TListBoxStrings::SetUpdateState(bool updating)
{
    HWND wnd = Window();
    if (!wnd)
        return;
    // Painting is switched off during a batch of changes; the refresh afterwards shows what was
    // not drawn meanwhile.
    SendMessageA(wnd, WM_SETREDRAW, updating ? FALSE : TRUE, 0);
    if (!updating)
        FListBox.Refresh();
}

// --- TCustomListBox ---

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TEditBase(AOwner), FItems(std::make_unique<TListBoxStrings>(*this))
{
    SetBounds(0, 0, 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

// Takes ownership. The previous object is destroyed along with any lines in its store; nothing is
// carried over.
void TCustomListBox::SetItemsObject(std::unique_ptr<TListBoxStrings> items) { FItems = std::move(items); }

void TCustomListBox::CreateParams(TCreateParams &p)
{
    TEditBase::CreateParams(p);
    p.NativeClass = "LISTBOX";
    // LBS_HASSTRINGS makes even an owner-drawn list box keep the texts, which reading them back
    // depends on. LBS_NOTIFY brings the selection and double-click notifications handled in
    // WndProc.
    p.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
    if (!FIntegralHeight)
        p.Style |= LBS_NOINTEGRALHEIGHT;
    if (FStyle == lbOwnerDrawFixed)
        p.Style |= LBS_OWNERDRAWFIXED;
    else if (FStyle == lbOwnerDrawVariable)
        p.Style |= LBS_OWNERDRAWVARIABLE;
    // FExtendedSelect has no effect on the window unless FMultiSelect is set.
    if (FMultiSelect)
        p.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (FSorted)
        p.Style |= LBS_SORT;
    if (FColumns > 0)
        p.Style |= LBS_MULTICOLUMN | WS_HSCROLL;
}

// Brings the kept state into the new window. The lines must be in before the indexes are set,
// since those refer to lines.
void TCustomListBox::CreateWnd()
{
    TEditBase::CreateWnd();
    HWND wnd = WindowHandle();
    UpdateColumnWidth();
    if (FStyle == lbOwnerDrawFixed)
        SendMessageA(wnd, LB_SETITEMHEIGHT, 0, FItemHeight);
    // The store is copied and emptied first, so the lines are held in one place only, the window,
    // once they are restored.
    TStringList kept;
    kept.Assign(FItems->FStore);
    FItems->FStore.Clear();
    FItems->RestoreLines(kept);
    // The current item is set before the top line because setting it may scroll the list.
    SetItemIndex(FItemIndex);
    SetTopIndex(FTopIndex);
}

// Saves the state while the window can still answer, so this must run before the inherited
// DestroyWnd.
void TCustomListBox::DestroyWnd()
{
    HWND wnd = WindowHandle();
    if (wnd) {
        FItemIndex = ItemIndex();
        FTopIndex = TopIndex();
        TStringList kept;
        const int n = static_cast<int>(SendMessageA(wnd, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            kept.AddObject(FItems->Get(i), FItems->GetObject(i));
        // Unsorted first, so the store takes the window's order. SortStore then sorts if needed
        // and can report lines that moved, as happens when sorting was switched on while the
        // window was still unsorted.
        FItems->FStore.SetSorted(false);
        FItems->FStore.Assign(kept);
        if (FSorted)
            FItems->SortStore();
    }
    TEditBase::DestroyWnd();
}

// The style bits are read only in CreateParams, so an existing window has to be re-created; the
// setters below do the same.
void TCustomListBox::SetStyle(TListBoxStyle value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomListBox::SetItemHeight(int value)
{
    if (value <= 0 || FItemHeight == value)
        return;
    FItemHeight = value;
    // Only the fixed owner-drawn style takes one height for all lines by message. The variable
    // style asks for heights through MeasureItem.
    if (HandleAllocated() && FStyle == lbOwnerDrawFixed) {
        SendMessageA(WindowHandle(), LB_SETITEMHEIGHT, 0, value);
        Invalidate();
    }
}

// With multiple selection this is the line with the caret, which need not be selected.
int TCustomListBox::ItemIndex() const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return FItemIndex;
    if (FMultiSelect)
        return static_cast<int>(SendMessageA(wnd, LB_GETCARETINDEX, 0, 0));
    return static_cast<int>(SendMessageA(wnd, LB_GETCURSEL, 0, 0));
}

// Without a window the value is kept unchecked, and CreateWnd applies it. In a single-selection
// list -1 clears the selection.
void TCustomListBox::SetItemIndex(int value)
{
    HWND wnd = WindowHandle();
    if (!wnd) {
        FItemIndex = value;
        return;
    }
    if (FMultiSelect)
        SendMessageA(wnd, LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
    else
        SendMessageA(wnd, LB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void TCustomListBox::SetMultiSelect(bool value)
{
    if (FMultiSelect == value)
        return;
    FMultiSelect = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value)
{
    if (FExtendedSelect == value)
        return;
    FExtendedSelect = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomListBox::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    FSorted = value;
    // With a window the store is empty, so this only sets its flag; the lines themselves are
    // sorted in DestroyWnd as the window goes.
    if (value)
        FItems->SortStore();
    else
        FItems->FStore.SetSorted(false);
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool value)
{
    if (FIntegralHeight == value)
        return;
    FIntegralHeight = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomListBox::SetColumns(int value)
{
    if (value < 0 || FColumns == value)
        return;
    // Only a change between none and some columns alters the window style: 0 to 3 re-creates the
    // window, 3 to 2 just sets a new width.
    const bool styleChanges = (FColumns == 0) != (value == 0);
    FColumns = value;
    if (!HandleAllocated())
        return;
    if (styleChanges)
        RecreateWnd();
    else
        UpdateColumnWidth();
}

// The columns share the client area, inside the frame and any scroll bar:
// sized from the control's outer width they overran it by the frame, and the
// list scrolled sideways though every column fitted.
void TCustomListBox::UpdateColumnWidth()
{
    HWND wnd = WindowHandle();
    if (!wnd || FColumns <= 0)
        return;
    RECT client{};
    ::GetClientRect(wnd, &client);
    // Rounded down so the columns fit: 200 pixels for 3 columns give 66 each. At least 1 pixel,
    // even when the client area is empty.
    SendMessageA(wnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max<LONG>(client.right / FColumns, 1)), 0);
}

int TCustomListBox::TopIndex() const
{
    HWND wnd = WindowHandle();
    return wnd ? static_cast<int>(SendMessageA(wnd, LB_GETTOPINDEX, 0, 0)) : FTopIndex;
}

void TCustomListBox::SetTopIndex(int value)
{
    HWND wnd = WindowHandle();
    if (!wnd) {
        FTopIndex = value;
        return;
    }
    SendMessageA(wnd, LB_SETTOPINDEX, static_cast<WPARAM>(value), 0);
}

bool TCustomListBox::Selected(int index) const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return index == FItemIndex;
    LRESULT r = SendMessageA(wnd, LB_GETSEL, static_cast<WPARAM>(index), 0);
    if (r == LB_ERR)
        IndexError(index);
    return r != 0;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    HWND wnd = const_cast<TCustomListBox *>(this)->Handle();
    // LB_SETSEL works only with multiple selection; a single-selection list moves its one
    // selection with LB_SETCURSEL.
    if (FMultiSelect) {
        if (SendMessageA(wnd, LB_SETSEL, value, static_cast<LPARAM>(index)) == LB_ERR)
            IndexError(index);
    } else if (value) {
        if (SendMessageA(wnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0) == LB_ERR)
            IndexError(index);
    } else if (ItemIndex() == index) {
        SetItemIndex(-1);
    }
}

int TCustomListBox::SelCount() const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return FItemIndex >= 0 ? 1 : 0;
    if (!FMultiSelect)
        return ItemIndex() >= 0 ? 1 : 0;
    return static_cast<int>(SendMessageA(wnd, LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::SelectAll()
{
    // An index of -1 addresses all lines at once. A single-selection list is left as it is.
    if (FMultiSelect && HandleAllocated())
        SendMessageA(WindowHandle(), LB_SETSEL, TRUE, -1);
}

// Tests the item rectangles from the first visible line on. Where no line is hit, `existing`
// chooses the answer: with 5 lines it is -1 when true and 5, the place after the last line, when
// false.
int TCustomListBox::ItemAtPos(TPoint p, bool existing) const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return -1;
    const int count = static_cast<int>(SendMessageA(wnd, LB_GETCOUNT, 0, 0));
    for (int i = TopIndex(); i < count; ++i) {
        RECT r;
        if (SendMessageA(wnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
            break;
        if (p.X >= r.left && p.X < r.right && p.Y >= r.top && p.Y < r.bottom)
            return i;
        // In a single column, the lines after one that starts below the client area lie lower
        // still.
        if (r.top > ClientHeight())
            break;
    }
    return existing ? -1 : count;
}

TRect TCustomListBox::ItemRect(int index) const
{
    RECT r{};
    HWND wnd = WindowHandle();
    if (wnd)
        SendMessageA(wnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return TRect{r.left, r.top, r.right, r.bottom};
}

void TCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    // A handler replaces the default drawing entirely, including the background.
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    FCanvas.FillRect(rect);
    // An empty list can ask for drawing with index -1; then only the background is filled.
    if (index >= 0 && index < Count())
        FCanvas.TextOut(rect.Left + 2, rect.Top, Items().Get(index));
}

void TCustomListBox::MeasureItem(int, int &height) { height = FItemHeight; }

// Lends the system's device context to FCanvas for one item, sets the font and colours for its
// state and calls DrawItem.
void TCustomListBox::CnDrawItem(TMessage &m)
{
    auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(m.LParam);
    const TOwnerDrawState state = OwnerDrawStateFromItemState(dis->itemState);
    const int index = static_cast<int>(dis->itemID);
    HDC dc = dis->hDC;
    const int saved = SaveDC(dc);
    FCanvas.SetHandle(dc);
    FCanvas.Font().Assign(Font());
    FCanvas.Brush().SetStyle(bsSolid);
    FCanvas.Brush().SetColor(Color());
    if (index >= 0 && state.Contains(odSelected)) {
        FCanvas.Brush().SetColor(clHighlight);
        FCanvas.Font().SetColor(clHighlightText);
    }
    const TRect r{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom};
    // The drawing handler may free the control, so its members are touched afterwards only if it
    // is still alive. The context is restored either way, from local variables.
    TLifeGuard alive(this);
    DrawItem(index, r, state);
    if (alive) {
        FCanvas.SetHandle(nullptr);
        m.Result = 1;
    }
    RestoreDC(dc, saved);
}

void TCustomListBox::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CN_DRAWITEM:
        CnDrawItem(m);
        return;
    case CN_MEASUREITEM: {
        // MeasureItem starts from FItemHeight and may change it for the line.
        auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam);
        int height = FItemHeight;
        MeasureItem(static_cast<int>(mis->itemID), height);
        mis->itemHeight = static_cast<UINT>(height);
        m.Result = 1;
        return;
    }
    case WM_SIZE:
        // The inherited handling comes first, then the columns are fitted to the new client width.
        TEditBase::WndProc(m);
        UpdateColumnWidth();
        return;
    case CN_COMMAND:
        // These two notifications become Click and DblClick and end here; others go on to the
        // inherited procedure.
        switch (HIWORD(m.WParam)) {
        case LBN_SELCHANGE:
            Click();
            return;
        case LBN_DBLCLK:
            DblClick();
            return;
        default:
            break;
        }
        break;
    default:
        break;
    }
    TEditBase::WndProc(m);
}

} // namespace corvale
