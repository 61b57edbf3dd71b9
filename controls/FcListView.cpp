/*
 * Adds a managed column header, last-column widening, sorting, context menus and wheel scrolling
 * to the framed list view. The header is a child window with a procedure of its own, so its events
 * arrive by two ways: mouse messages through the hook into HeaderWndProc, and notifications and
 * draw requests through the list's WndProc. Both feed the hot item and pressed flag that
 * DrawHeaderContent reads. HookHeader has to run again for each new header window. FMenuShown ties
 * the several messages of one right click together, so that one menu answers them. Event handlers
 * may free the list, so code after them runs only when a life check allows it.
 */
#include "controls/FcListView.h"

#include "base/Versions.h"
#include "controls/SystemQueries.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/WindowHook.h"

#include <vssym32.h>
#include <windowsx.h>

namespace corvale {

namespace {

// While empty, the loaded library's version is asked for at each call. The value is shared by
// every list in the process.
std::optional<std::uint32_t> gComCtlVersion;

// Private message the list posts to itself when its window is made: the
// header's formats are written once more after the list has set its columns.
constexpr UINT WM_UPDATEHEADERFORMATS = WM_USER + 100;
// Posted when a column drag ends: the header takes the new width only after
// it has told of the end, and the last column is widened from that.
constexpr UINT WM_STRETCHAFTERTRACK = WM_USER + 101;

// Halves are cut to whole pixels: edges 10 and 27 give 18. An empty rectangle, which DisplayRect
// returns when there is no window, gives (0, 0).
TPoint Centre(const TRect &r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

} // namespace

std::uint32_t ListViewComCtlVersion()
{
    return gComCtlVersion ? *gComCtlVersion : MajorMinorOf(ComCtlVersion());
}

void SetListViewComCtlVersion(std::optional<std::uint32_t> version) { gComCtlVersion = version; }

TFcCustomListView::TFcCustomListView(TComponent *AOwner) : TFcFramed<TCustomListView>(AOwner) {}

// The hook holds this object's address, so it comes off before the base classes are torn down.
TFcCustomListView::~TFcCustomListView() { UnhookHeader(); }

// --- properties ---

void TFcCustomListView::SetFillLastColumn(bool value)
{
    if (FFillLastColumn == value)
        return;
    // Turning the option off leaves the last column at its present width, because
    // StretchLastColumn then returns at once.
    FFillLastColumn = value;
    StretchLastColumn();
}

void TFcCustomListView::SetHeaderDefaultDrawing(bool value)
{
    if (FHeaderDefaultDrawing == value)
        return;
    FHeaderDefaultDrawing = value;
    InvalidateHeader(true);
}

void TFcCustomListView::SetHeaderSortDisplayMode(TFcLVHeaderSortDisplayMode value)
{
    if (FHeaderSortDisplayMode == value)
        return;
    // The mode kept is the one SortDisplayModeFor returns for the library version, which need not
    // be the value passed in. Read the field, not the argument, after this line.
    FHeaderSortDisplayMode = SortDisplayModeFor(value, ListViewComCtlVersion());
    UpdateHeaderFormats();
}

void TFcCustomListView::SetHeaderSortColumn(int value)
{
    if (FHeaderSortColumn == value)
        return;
    // Both items need a repaint: the old one loses its arrow and the new one gains it. A column of
    // -1 is ignored by InvalidateHeaderItem.
    InvalidateHeaderItem(FHeaderSortColumn);
    InvalidateHeaderItem(value);
    FHeaderSortColumn = value;
    if (SortMarkRefreshesFormats(ListViewComCtlVersion()))
        UpdateHeaderFormats();
}

void TFcCustomListView::SetHeaderSortDirection(bool value)
{
    if (FHeaderSortDirection == value)
        return;
    InvalidateHeaderItem(FHeaderSortColumn);
    FHeaderSortDirection = value;
    if (FHeaderSortColumn >= 0 && SortMarkRefreshesFormats(ListViewComCtlVersion()))
        UpdateHeaderFormats();
    // Paints at once instead of waiting for the message loop. ColClick sorts right after this
    // call, so a turned arrow would otherwise show only when a long sort is over.
    Update();
    if (HWND header = HeaderHandle())
        UpdateWindow(header);
}

void TFcCustomListView::SetViewStyle(TViewStyle value)
{
    if (ViewStyle() == value)
        return;
    // The base class recreates the window for a new style, so the header formats have to be
    // written after this call, not before.
    TFcFramed<TCustomListView>::SetViewStyle(value);
    if (value == vsReport)
        UpdateHeaderFormats();
}

void TFcCustomListView::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call, since afterwards the getters would already return the new
    // bounds.
    const bool changed = left != Left() || top != Top() || width != Width() || height != Height();
    TFcFramed<TCustomListView>::SetBounds(left, top, width, height);
    if (changed)
        StretchLastColumn();
}

void TFcCustomListView::SetParent(TWinControl *parent)
{
    // Unhooks while the old header window can still exist. CreateWnd, Loaded and the
    // WM_PARENTNOTIFY branch are the places that hook a header again.
    if (parent != Parent())
        UnhookHeader();
    TFcFramed<TCustomListView>::SetParent(parent);
}

// --- window ---

void TFcCustomListView::CreateWnd()
{
    TFcFramed<TCustomListView>::CreateWnd();
    // The base call has made the window and put the columns in, so a report list has its header by
    // now. If none is found, the WM_PARENTNOTIFY branch hooks it when it appears.
    HookHeader();
    // A list built in code has its columns before its window: the window's
    // making is its end of loading.
    StretchLastColumn();
    PostMessageA(WindowHandle(), WM_UPDATEHEADERFORMATS, 0, 0);
}

void TFcCustomListView::Loaded()
{
    TFcFramed<TCustomListView>::Loaded();
    // The flag makes StretchLastColumn compute the width as for an empty list, whatever rows are
    // already there. It is cleared straight away because later calls go by the real row count.
    if (FFillLastColumn) {
        FLoadingStretch = true;
        StretchLastColumn();
        FLoadingStretch = false;
    }
    HookHeader();
}

void TFcCustomListView::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_UPDATEHEADERFORMATS:
        UpdateHeaderFormats();
        return;
    case WM_STRETCHAFTERTRACK:
        StretchLastColumn();
        return;
    case WM_PARENTNOTIFY:
        TFcFramed<TCustomListView>::WndProc(m);
        // WM_PARENTNOTIFY also reports mouse presses and the end of child windows, so the low word
        // is checked for a creation. Other children, such as the edit box of a label, come through
        // here too; a header already hooked is then left alone.
        if (LOWORD(m.WParam) == WM_CREATE) {
            if (!FHookedHeader)
                HookHeader();
            UpdateHeaderFormats();
        }
        return;
    case WM_NOTIFY:
        // Only the hooked header's notifications take the special route. Those of any other window
        // go on to the base class.
        if (FHookedHeader && reinterpret_cast<NMHDR *>(m.LParam)->hwndFrom == FHookedHeader) {
            HeaderNotify(m);
            return;
        }
        break;
    case WM_DRAWITEM: {
        const auto &dis = *reinterpret_cast<const DRAWITEMSTRUCT *>(m.LParam);
        // Owner-drawn header items ask their parent, which is this list, to paint them. The result
        // 1 says that the item has been drawn.
        if (dis.CtlType == ODT_HEADER && dis.hwndItem == HeaderHandle()) {
            DrawHeaderItem(dis);
            m.Result = 1;
            return;
        }
        break;
    }
    case WM_CONTEXTMENU: {
        // Never the default handling: the list's parent would show its menu too.
        m.Result = 0;
        // With FMenuShown set, this message belongs to a right click or key press that NM_RCLICK
        // or KeyDown has already answered with a menu.
        if (IsDesigning() || FMenuShown)
            return;
        if (SelCount() >= 1 && ItemFocused()) {
            // An LParam of -1 means the request came from the keyboard and carries no position.
            // Otherwise it holds signed screen coordinates: left of the main monitor x is
            // negative, and reading it unsigned would turn -10 into 65526.
            if (m.LParam == -1)
                ShowItemContextMenu({0, 0});
            else
                PopupItemMenu(ScreenToClient({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}));
        }
        return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A new request: any context menu after this one is its own.
        FMenuShown = false;
        break;
    case WM_RBUTTONUP: {
        // The release that ends a right click whose menu is shown brings no
        // second one; the system does not always send it (the list keeps it
        // to itself), so every new request clears the flag too.
        if (!Survives(this, [&] { TFcFramed<TCustomListView>::WndProc(m); }))
            return;
        // Reached only while the list still exists, as the menu's handlers run inside the base
        // call above.
        FMenuShown = false;
        return;
    }
    default:
        break;
    }
    TFcFramed<TCustomListView>::WndProc(m);
}

// --- header ---

void TFcCustomListView::UpdateHeaderFormats()
{
    // Writing an item makes the header send HDN_ITEMCHANGED, which HeaderNotify answers by calling
    // this method again. The nesting count stops that recursion.
    if (!HandleAllocated() || ViewStyle() != vsReport || FHeaderFormatNesting != 0)
        return;
    ++FHeaderFormatNesting;
    if (HWND header = HeaderHandle()) {
        const int n = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = n - 1; i >= 0; --i) {
            HDITEMA item{};
            item.mask = HDI_FORMAT;
            SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            // The index is checked because the header can briefly hold more items than Columns():
            // TListColumns::Clear empties the array before the window's columns are deleted.
            const bool hasImage =
                SmallImages() && i < Columns().Count() && Columns().Item(i)->ImageIndex() >= 0;
            const int format = HeaderItemFormat(item.fmt, FHeaderSortDisplayMode, hasImage);
            // An item whose format stands needs neither the write nor the header's new layout.
            if (format == item.fmt)
                continue;
            item.fmt = format;
            SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        // The repaint is asked for even when no format was written, so that a changed caption or
        // image shows as well.
        InvalidateRect(header, nullptr, TRUE);
    }
    --FHeaderFormatNesting;
}

void TFcCustomListView::HookHeader()
{
    // CreateWnd and Loaded can both come here for the same header, so an existing hook is removed
    // first and never doubled.
    UnhookHeader();
    HWND header = HeaderHandle();
    if (!header)
        return;
    if (HookWindow(header, &HeaderHook, this))
        FHookedHeader = header;
}

void TFcCustomListView::UnhookHeader()
{
    // The header may have been destroyed meanwhile, hence IsWindow. The hot item and the pressed
    // flag describe the old header and are reset with it.
    if (FHookedHeader && IsWindow(FHookedHeader))
        UnhookWindow(FHookedHeader, this);
    FHookedHeader = nullptr;
    FHotHeaderItem = -1;
    FHeaderPressed = false;
}

// A plain function for the hook: self is the pointer that HookHeader handed to HookWindow.
LRESULT TFcCustomListView::HeaderHook(void *self, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return static_cast<TFcCustomListView *>(self)->HeaderWndProc(wnd, msg, wParam, lParam);
}

LRESULT TFcCustomListView::HeaderWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
        FHeaderPressed = true;
        break;
    case WM_LBUTTONUP:
        FHeaderPressed = false;
        break;
    case WM_RBUTTONDOWN:
        // Right clicks on the header do not pass through the list's WndProc, so a new menu request
        // has to clear the flag here too.
        FMenuShown = false;
        break;
    case WM_MOUSEMOVE:
        // While the left button is down the hot item stays fixed, so that the pressed look does
        // not wander to a neighbour during a drag. HDM_HITTEST gives -1 beside the items, which is
        // also the value for no hot item.
        if (ThemeServices().ThemesEnabled() && !FHeaderPressed) {
            HDHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int item = static_cast<int>(SendMessageA(wnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            SetHotHeaderItem(item);
        }
        break;
    // The last message a window gets. The header's own procedure runs first, while the hook is
    // still whole; then the hook goes and the handle is forgotten, so that UnhookHeader never
    // works on a dead window.
    case WM_NCDESTROY: {
        const LRESULT result = CallOwnWndProc(wnd, msg, wParam, lParam);
        UnhookWindow(wnd, this);
        if (FHookedHeader == wnd)
            FHookedHeader = nullptr;
        return result;
    }
    default:
        break;
    }
    return CallOwnWndProc(wnd, msg, wParam, lParam);
}

void TFcCustomListView::SetHotHeaderItem(int value)
{
    if (FHotHeaderItem == value)
        return;
    FHotHeaderItem = value;
    // The whole header is repainted, which covers both the item that was hot and the one that is
    // now.
    InvalidateHeader(false);
}

void TFcCustomListView::HeaderNotify(TMessage &m)
{
    // The header of the list view speaks in wide characters whatever the
    // list's parent does; both forms are answered.
    const UINT code = reinterpret_cast<NMHDR *>(m.LParam)->code;
    // Asked for before the base call, because the click's handlers run inside it and may free the
    // list.
    if (code == HDN_ITEMCLICKW || code == HDN_ITEMCLICKA)
        InvalidateHeader(true);
    if (!Survives(this, [&] { TFcFramed<TCustomListView>::WndProc(m); }))
        return;
    switch (code) {
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
        UpdateHeaderFormats();
        if (FrameVisible())
            Invalidate();
        break;
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW:
        UpdateHeaderFormats();
        if (FrameVisible())
            Invalidate();
        // Widened now and once more by the posted message, when the header has settled on its new
        // width.
        StretchLastColumn();
        PostMessageA(WindowHandle(), WM_STRETCHAFTERTRACK, 0, 0);
        break;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        StretchLastColumn();
        break;
    default:
        break;
    }
}

void TFcCustomListView::InvalidateHeaderItem(int index)
{
    HWND header = HeaderHandle();
    if (!header || index < 0)
        return;
    RECT r;
    // An index past the last item makes the call fail and leaves r unset, so nothing is
    // invalidated then.
    if (SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
        InvalidateRect(header, &r, TRUE);
}

void TFcCustomListView::InvalidateHeader(bool erase)
{
    if (HWND header = HeaderHandle())
        InvalidateRect(header, nullptr, erase ? TRUE : FALSE);
}

void TFcCustomListView::DrawHeaderItem(const DRAWITEMSTRUCT &dis)
{
    // DrawHeaderContent narrows the clip region to one item. Without the restore at the end, the
    // next item drawn on the same device context would be cut away.
    const int saved = SaveDC(dis.hDC);
    FHeaderCanvas.SetHandle(dis.hDC);
    FHeaderCanvas.Font().Assign(Font());
    FHeaderCanvas.Brush().SetColor(clBtnFace);
    TRect r{dis.rcItem.left, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};
    if (!ThemeServices().ThemesEnabled()) {
        // The whole item, over the edges the header drew: a flat item, with
        // its content kept 2 pixels inside.
        FHeaderCanvas.FillRect(r);
        r = InflateRect(r, -2, -2);
    }
    // With default drawing off, an item without visual styles still gets its plain background, and
    // a themed one gets nothing here.
    if (FHeaderDefaultDrawing)
        DrawHeaderContent(static_cast<int>(dis.itemID), r);
    FHeaderCanvas.SetHandle(nullptr);
    RestoreDC(dis.hDC, saved);
}

void TFcCustomListView::DrawHeaderContent(int index, const TRect &r)
{
    if (index < 0 || index >= Columns().Count())
        return;
    const TListColumn *column = Columns().Item(index);
    TCanvas &c = FHeaderCanvas;
    const bool themed = ThemeServices().ThemesEnabled();
    TRect t = r;
    if (themed) {
        // Only the hot item can look pressed: with item 2 hot and the button held, item 2 is drawn
        // pressed and the others normal.
        const int state = index == FHotHeaderItem ? (FHeaderPressed ? HIS_PRESSED : HIS_HOT) : HIS_NORMAL;
        ThemeServices().DrawElement(c.Handle(), L"HEADER", HP_HEADERITEM, state, r);
        t = InflateRect(t, -2, -2);
    }
    // Content ends up 6 pixels inside the item either way. For an item from 0 to 100, the themed
    // path shrinks t to 2..98 here, while the plain path got r as 2..98 from DrawHeaderItem; both
    // then give 6..94.
    t.Left += 4;
    t.Right -= 4;
    c.IntersectClipRect(r);

    THeaderItemInput in;
    in.Mode = FHeaderSortDisplayMode;
    in.TextRect = t;
    in.Align = column->Alignment();
    in.SortColumn = index == FHeaderSortColumn;
    in.ColumnWidth = column->Width();
    const bool image = SmallImages() && column->ImageIndex() >= 0;
    in.ImageWidth = image ? SmallImages()->Width() : -1;
    // Measured with the call that draws it.
    TRect measured = t;
    c.DrawText(column->Caption(), measured, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_RIGHT);
    in.CaptionExtent = {measured.Width(), measured.Height()};
    const THeaderItemLayout layout = LayoutHeaderItem(in);

    if (layout.Arrow) {
        c.Pen().SetColor(clBtnShadow);
        c.Pen().SetStyle(psSolid);
        c.Brush().SetColor(clBtnShadow);
        c.Brush().SetStyle(bsSolid);
        const auto points = SortArrowTriangle(layout.ArrowBox, FHeaderSortDirection);
        c.Polygon(points.data(), static_cast<int>(points.size()));
    }
    if (layout.Image)
        SmallImages()->Draw(c, layout.ImageAt.X, layout.ImageAt.Y, column->ImageIndex());
    // The arrow has left the brush in the shadow colour, and the caption must not get that as its
    // background. Under visual styles a clear brush lets the themed item show through.
    if (themed) {
        c.Brush().SetStyle(bsClear);
    } else {
        c.Brush().SetColor(clBtnFace);
        c.Brush().SetStyle(bsSolid);
    }
    const UINT align = column->Alignment() == lcaRight ? DT_RIGHT : column->Alignment() == lcaCenter ? DT_CENTER : DT_LEFT;
    TRect text = layout.Text;
    c.DrawText(column->Caption(), text, DT_SINGLELINE | DT_END_ELLIPSIS | align);
}

// --- notifications ---

bool TFcCustomListView::ListNotify(NMHDR &header, LRESULT &result)
{
    switch (header.code) {
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED: {
        bool handled = false;
        // The base class fires the selection event first. Once the list is gone the answer must be
        // true, since the caller then writes only to the message and leaves the object alone.
        if (!Survives(this, [&] { handled = TFcFramed<TCustomListView>::ListNotify(header, result); }))
            return true;
        auto &nm = reinterpret_cast<NMLISTVIEW &>(header);
        // The state image is 1 for an unchecked box and 2 for a checked one, kept from bit 12 up.
        // A change from 0x1000 to 0x2000 is a check; one from 0 to 0x1000 is the box being given
        // its first state and raises no event.
        const UINT oldImage = nm.uOldState & LVIS_STATEIMAGEMASK, newImage = nm.uNewState & LVIS_STATEIMAGEMASK;
        // A check box changing between checked and unchecked, whatever else
        // of the state changes with it.
        const bool checkChange = Checkboxes() && (nm.uChanged & LVIF_STATE) && oldImage != 0 && oldImage != newImage &&
                                 (newImage == INDEXTOSTATEIMAGEMASK(1) || newImage == INDEXTOSTATEIMAGEMASK(2)) &&
                                 nm.iItem >= 0 && nm.iItem < Items().Count();
        if (!checkChange)
            return handled;
        TListItem *item = Items().Item(nm.iItem);
        if (header.code == LVN_ITEMCHANGING) {
            // A result of 1 makes the list refuse the change, so LVN_ITEMCHANGED and
            // OnCheckStateChange do not follow.
            result = CanChangeCheckState(item, newImage == INDEXTOSTATEIMAGEMASK(2)) ? 0 : 1;
        } else {
            CheckStateChanged(item);
        }
        return true;
    }
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW: {
        if (!RowSelect() || ViewStyle() != vsReport || FEditOnRowClick)
            break;
        // A click beside the caption of a whole-row selection starts no editing.
        auto &nm = reinterpret_cast<NMLVDISPINFOA &>(header);
        if (nm.item.iItem < 0 || nm.item.iItem >= Items().Count()) {
            result = 1;
            return true;
        }
        POINT p;
        GetCursorPos(&p);
        const TPoint local = ScreenToClient({p.x, p.y});
        const TRect label = Items().Item(nm.item.iItem)->DisplayRect(LVIR_LABEL);
        // CanEdit, and with it OnEditing, is asked only when the mouse is over the caption. A
        // result of 0 lets the editing start and 1 prevents it.
        result = label.Contains(local) && CanEdit(Items().Item(nm.item.iItem)) ? 0 : 1;
        return true;
    }
    case NM_RCLICK: {
        const DWORD pos = GetMessagePos();
        const TPoint p = ScreenToClient({GET_X_LPARAM(pos), GET_Y_LPARAM(pos)});
        LVHITTESTINFO hit{};
        hit.pt = {p.X, p.Y};
        Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        TLifeGuard alive(this);
        // Tells ShowItemContextMenu whether the click hit a row. It holds for this one request and
        // is cleared after the menu, unless the list was freed meanwhile.
        FRightClickOnItem = (hit.flags & LVHT_ONITEM) != 0;
        ShowItemContextMenu(p);
        if (!alive)
            return true;
        FRightClickOnItem = false;
        break;
    }
    default:
        break;
    }
    return TFcFramed<TCustomListView>::ListNotify(header, result);
}

bool TFcCustomListView::CanChangeCheckState(TListItem *item, bool toBeChecked)
{
    bool allow = true;
    Fire(OnCheckStateChanging, this, item, toBeChecked, allow);
    return allow;
}

void TFcCustomListView::CheckStateChanged(TListItem *item) { Fire(OnCheckStateChange, this, item); }

bool TFcCustomListView::IsCustomDrawn() const
{
    // A disabled list needs the per-item drawing stage even without a handler, because
    // CustomDrawItem sets the disabled colour there.
    return TFcFramed<TCustomListView>::IsCustomDrawn() || (!Enabled() && !IsDesigning());
}

bool TFcCustomListView::CustomDrawItem(TListItem *item, TCustomDrawState state)
{
    TLifeGuard alive(this);
    const bool drawDefault = TFcFramed<TCustomListView>::CustomDrawItem(item, state);
    // Set after the handler has run, so the disabled colour wins over a background it chose.
    // TCustomListView::CustomDraw reads the brush back as the row's background.
    if (alive && !Enabled() && !IsDesigning())
        Canvas().Brush().SetColor(DisabledColor());
    return drawDefault;
}

void TFcCustomListView::ColClick(TListColumn *column)
{
    if (FAlphaSortAll) {
        const auto step = FAlphaSort.Click(column->Index());
        SetHeaderSortColumn(step.Column);
        SetHeaderSortDirection(step.Descending);
        // A negative column means no sorting: each comparison then gives 0 and the stable sort
        // keeps the order as it is. The base call comes last, so an OnColumnClick handler finds
        // the rows already sorted.
        const int c = step.Column;
        const int sign = step.Descending ? -1 : 1;
        CustomSort([c, sign](TListItem *a, TListItem *b) {
            if (!a || !b || c < 0)
                return 0;
            return sign * CompareItemTexts(ItemColumnText(a->Caption(), a->SubItems(), c),
                                           ItemColumnText(b->Caption(), b->SubItems(), c));
        });
    }
    TFcFramed<TCustomListView>::ColClick(column);
}

// --- widening the last column ---

void TFcCustomListView::StretchLastColumn()
{
    // FStretching blocks re-entry, as setting the width sends header notifications that can lead
    // back here. The column count check is what makes widths.back() below valid.
    if (!FFillLastColumn || ViewStyle() != vsReport || IsDestroying() || Columns().Count() == 0 || FStretching)
        return;
    std::vector<int> widths;
    for (int i = 0; i < Columns().Count(); ++i)
        widths.push_back(Columns().Item(i)->Width());
    // With a window the count is the window's own, which can lag behind Items() while rows are
    // being put in.
    const int itemCount = HandleAllocated() ? static_cast<int>(Send(LVM_GETITEMCOUNT)) : Items().Count();
    const auto width = StretchedLastColumnWidth(widths, ClientWidth(), GetSystemMetrics(SM_CXVSCROLL),
                                                itemCount == 0 || FLoadingStretch);
    if (!width || *width == widths.back())
        return;
    FStretching = true;
    Columns().Item(Columns().Count() - 1)->SetWidth(*width);
    FStretching = false;
}

// --- context menu ---

void TFcCustomListView::KeyDown(WORD &key, TShiftState shift)
{
    const bool apps = key == VK_APPS && shift.Empty();
    const bool shiftF10 = key == VK_F10 && shift == TShiftState{ssShift};
    if (apps || shiftF10) {
        // Clearing the key uses it up: the base class still gets its call, but with key 0, and
        // starts no second action from it.
        key = 0;
        if (!Survives(this, [&] { ShowItemContextMenu({0, 0}); }))
            return;
    }
    TFcFramed<TCustomListView>::KeyDown(key, shift);
}

void TFcCustomListView::ShowItemContextMenu(TPoint pos)
{
    TListItem *focused = ItemFocused();
    TListItem *firstSelected = Selected();
    // The pointers are followed only in the cases named after them, so ItemMenuAction must not
    // answer with an item whose flag was passed as false. The given position counts only in the
    // last two cases.
    switch (ItemMenuAction(focused != nullptr, focused && focused->Selected(), firstSelected != nullptr,
                           FRightClickOnItem)) {
    case imaFocusedItem:
        PopupItemMenu(Centre(focused->DisplayRect(LVIR_ICON)));
        break;
    case imaFirstSelectedItem:
        PopupItemMenu(Centre(firstSelected->DisplayRect(LVIR_ICON)));
        break;
    case imaItemAtPoint:
        PopupItemMenu(pos);
        break;
    case imaPlainPopup:
        PlainPopup(pos);
        break;
    }
}

void TFcCustomListView::PlainPopup(TPoint pos)
{
    TPopupMenu *menu = PopupMenu();
    if (!menu || !menu->AutoPopup())
        return;
    // Ends any mouse capture or drag in the list before the menu takes over. FMenuShown is set
    // before Popup, which runs its own message loop, and no member is touched after it.
    SendMessageA(WindowHandle(), WM_CANCELMODE, 0, 0);
    FMenuShown = true;
    menu->SetPopupComponent(this);
    const TPoint screen = ClientToScreen(pos);
    menu->Popup(screen.X, screen.Y);
}

void TFcCustomListView::PopupItemMenu(TPoint pos)
{
    TPopupMenu *menu = PopupMenu();
    TListItem *item = ItemFocused();
    // Position and menu go by reference, so the handler may move the menu, swap it or set it to
    // null.
    if (!Survives(this, [&] { DoItemContextMenu(item, pos, menu); }))
        return;
    // Set even when no menu follows: the handler has been asked, and the WM_CONTEXTMENU of the
    // same click must not ask it again.
    FMenuShown = true;
    if (!menu)
        return;
    menu->SetPopupComponent(this);
    const TPoint screen = ClientToScreen(pos);
    menu->Popup(screen.X, screen.Y);
}

void TFcCustomListView::DoItemContextMenu(TListItem *item, TPoint &pos, TPopupMenu *&menu)
{
    Fire(OnItemContextMenu, this, item, pos, menu);
}

// --- mouse ---

void TFcCustomListView::MouseMove(TShiftState shift, int x, int y)
{
    // The mouse is over the rows, and the header, being a window of its own, gets no move message
    // to tell it so.
    if (ThemeServices().ThemesEnabled() && ViewStyle() == vsReport)
        SetHotHeaderItem(-1);
    TFcFramed<TCustomListView>::MouseMove(shift, x, y);
}

void TFcCustomListView::MouseLeave()
{
    if (ThemeServices().ThemesEnabled() && ViewStyle() == vsReport) {
        FHotHeaderItem = -1;
        InvalidateHeader(false);
    }
    TFcFramed<TCustomListView>::MouseLeave();
}

bool TFcCustomListView::ScrollByWheel(int direction)
{
    if (!HandleAllocated())
        return true;
    const unsigned lines = WheelScrollLines();
    const int perLine = ViewStyle() == vsIcon ? 32 : 16;
    // A page is the rows' area, below the header.
    int page = ClientHeight();
    if (HWND header = HeaderHandle(); header && IsWindowVisible(header)) {
        RECT r;
        GetWindowRect(header, &r);
        // The header lies inside the client area: a client height of 300 with a header of 24
        // leaves a page of 276.
        page -= r.bottom - r.top;
    }
    const int pixels = WheelScrollPixels(lines, perLine, page);
    // A positive distance scrolls down, so direction is 1 for wheel down and -1 for wheel up. The
    // wheel counts as handled even without a window.
    Send(LVM_SCROLL, 0, static_cast<LPARAM>(direction * pixels));
    return true;
}

bool TFcCustomListView::DoMouseWheelDown(TShiftState, TPoint) { return ScrollByWheel(1); }
bool TFcCustomListView::DoMouseWheelUp(TShiftState, TPoint) { return ScrollByWheel(-1); }

} // namespace corvale
