/*
 * Wraps the system's COMBOBOX window and keeps its contents alive when there is none. The items
 * live in the window while it exists and in FKept otherwise: DestroyWnd copies items, data, text
 * and selection out, and CreateWnd puts them back, which is what lets a style change re-create the
 * window. FDestroyingWindow turns readers to the kept copies while the window goes down. The edit
 * part is a window of its own, so its messages come in through EditHook, while notifications reach
 * WndProc as CN_ messages.
 */
#include "controls/FcComboBoxBase.h"

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/WindowHook.h"

#include <commctrl.h>

namespace corvale {

namespace {

// Asks for the length first, which also serves as the index check, and adds room for the
// terminating null. The text is then cut to the length really copied, since the first answer may
// be larger; a failed copy gives an empty text.
std::string ItemTextOf(HWND wnd, int index)
{
    LRESULT n = SendMessageA(wnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    n = SendMessageA(wnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(n == CB_ERR ? 0 : static_cast<std::size_t>(n));
    return text;
}
} // namespace

// --- TComboBoxStrings ---

HWND TComboBoxStrings::Window() const
{
    // Null while the window is being destroyed, so each method below falls back to FKept without a
    // test of its own.
    return FCombo.FDestroyingWindow ? nullptr : FCombo.WindowHandle();
}

int TComboBoxStrings::Count() const
{
    HWND wnd = Window();
    return wnd ? static_cast<int>(SendMessageA(wnd, CB_GETCOUNT, 0, 0)) : FKept.Count();
}

std::string TComboBoxStrings::Get(int index) const
{
    HWND wnd = Window();
    return wnd ? ItemTextOf(wnd, index) : FKept.Get(index);
}

void *TComboBoxStrings::GetObject(int index) const
{
    HWND wnd = Window();
    if (!wnd)
        return FKept.GetObject(index);
    // Checked beforehand because the message reports an error as -1, which could also be an item's
    // data.
    CheckIndex(index, Count());
    return reinterpret_cast<void *>(SendMessageA(wnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void TComboBoxStrings::PutObject(int index, void *object)
{
    HWND wnd = Window();
    if (!wnd)
        return FKept.PutObject(index, object);
    CheckIndex(index, Count());
    SendMessageA(wnd, CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(object));
}

void TComboBoxStrings::Clear()
{
    HWND wnd = Window();
    if (!wnd)
        return FKept.Clear();
    SendMessageA(wnd, CB_RESETCONTENT, 0, 0);
    // The text goes with the items, so that nothing of a removed item stays shown.
    FCombo.SetText("");
}

void TComboBoxStrings::Delete(int index)
{
    HWND wnd = Window();
    if (!wnd)
        return FKept.Delete(index);
    CheckIndex(index, Count());
    SendMessageA(wnd, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void TComboBoxStrings::InsertObject(int index, const std::string &text, void *object)
{
    HWND wnd = Window();
    if (!wnd) {
        // A sorted list chooses the place itself, so the index is ignored.
        if (FKept.Sorted())
            FKept.AddObject(text, object);
        else
            FKept.InsertObject(index, text, object);
        return;
    }
    // One more than the count, since inserting at the end is allowed: with 3 items, 0 to 3 are
    // valid.
    CheckIndex(index, Count() + 1);
    LRESULT at = SendMessageA(wnd, CB_INSERTSTRING, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(text.c_str()));
    // Below zero covers both CB_ERR (-1) and CB_ERRSPACE (-2).
    if (at < 0)
        throw EStringListError("Insufficient space for the combo box item");
    SendMessageA(wnd, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
}

int TComboBoxStrings::AddObject(const std::string &text, void *object)
{
    HWND wnd = Window();
    if (!wnd) {
        if (FKept.Sorted()) {
            // A sorted combo box keeps equal items side by side.
            FKept.SetDuplicates(dupAccept);
            return FKept.AddObject(text, object);
        }
        return FKept.AddObject(text, object);
    }
    LRESULT at = SendMessageA(wnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0)
        throw EStringListError("Insufficient space for the combo box item");
    // In a sorted combo box the new item needn't be the last one, so the data goes to the place
    // the system returned.
    SendMessageA(wnd, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
    return static_cast<int>(at);
}

int TComboBoxStrings::IndexOf(const std::string &text) const
{
    HWND wnd = Window();
    if (!wnd)
        return TStrings::IndexOf(text);
    // Searches the whole list for an item equal to the text, without regard to case.
    LRESULT at = SendMessageA(wnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(text.c_str()));
    return at == CB_ERR ? -1 : static_cast<int>(at);
}

// --- TCustomComboBox ---

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TComboBoxStrings>(*this))
{
    FParentColor = false;
    FColor = clWindow;
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
}

TCustomComboBox::~TCustomComboBox()
{
    // The window goes before the items it reads.
    if (HandleAllocated()) {
        // Never reset, as the object ends here; until then the items and the text are read from
        // the kept copies.
        FDestroyingWindow = true;
        DestroyHandle();
    }
}

void TCustomComboBox::CreateParams(TCreateParams &p)
{
    TWinControl::CreateParams(p);
    p.NativeClass = "COMBOBOX";
    // CBS_HASSTRINGS makes owner-drawn styles store their texts too; without it the text messages
    // used by the items would not return them.
    p.Style |= WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
    switch (FStyle) {
    case csDropDown:
        p.Style |= CBS_DROPDOWN;
        break;
    case csSimple:
        p.Style |= CBS_SIMPLE;
        break;
    case csDropDownList:
        p.Style |= CBS_DROPDOWNLIST;
        break;
    case csOwnerDrawFixed:
        p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
        break;
    case csOwnerDrawVariable:
        p.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE;
        break;
    }
    if (FSorted)
        p.Style |= CBS_SORT;
    // The case styles act on typed text, so they are left out for styles without an edit part.
    if (HasEdit() && FCharCase == ecUpperCase)
        p.Style |= CBS_UPPERCASE;
    else if (HasEdit() && FCharCase == ecLowerCase)
        p.Style |= CBS_LOWERCASE;
    // The list's height: the window's height is the closed part and the list below it.
    if (FStyle != csSimple)
        p.Height = FHeight + FItemHeight * FDropDownCount + 2;
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    HWND wnd = WindowHandle();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(wnd, &info)) {
        FListHandle = info.hwndList;
        // A list style has no edit window to hook.
        if (HasEdit() && info.hwndItem && info.hwndItem != wnd) {
            FEditHandle = info.hwndItem;
            HookWindow(FEditHandle, &EditHook, this);
        }
    }
    // A limit of 0 stands for the system's maximum, so an unset FMaxLength doesn't block typing.
    SendMessageA(wnd, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (IsOwnerDraw())
        SendMessageA(wnd, CB_SETITEMHEIGHT, 0, FItemHeight);
    TStringList &kept = FItems->FKept;
    for (int i = 0; i < kept.Count(); ++i) {
        // A sorted window places the items itself; otherwise each goes back to its old index.
        // Either way the data follows the index the system returned, and is skipped if the item
        // wasn't added.
        LRESULT at = SendMessageA(wnd, FSorted ? CB_ADDSTRING : CB_INSERTSTRING,
                                  static_cast<WPARAM>(FSorted ? 0 : i), reinterpret_cast<LPARAM>(kept[i].c_str()));
        if (at >= 0)
            SendMessageA(wnd, CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(kept.Objects(i)));
    }
    // From here on the window holds the items, and a second copy would come back to life when the
    // window goes.
    kept.Clear();
    SendMessageA(wnd, CB_SETCURSEL, static_cast<WPARAM>(FKeptItemIndex), 0);
    // Selecting an item also writes its text, so the kept text is needed only when nothing was
    // selected. It must follow CB_SETCURSEL, which empties the edit part when given -1.
    if (HasEdit() && FKeptItemIndex < 0)
        SetWindowTextA(wnd, FText.c_str());
}

void TCustomComboBox::DestroyWnd()
{
    HWND wnd = WindowHandle();
    if (wnd) {
        // Read while the window still answers (the text may be no item).
        FText = TWinControl::GetText();
        TStringList &kept = FItems->FKept;
        kept.Clear();
        // Sorting is off so that the copy has the window's order and FKeptItemIndex still points
        // at the same item.
        kept.SetSorted(false);
        int n = static_cast<int>(SendMessageA(wnd, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            kept.AddObject(ItemTextOf(wnd, i),
                           reinterpret_cast<void *>(SendMessageA(wnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        FKeptItemIndex = static_cast<int>(SendMessageA(wnd, CB_GETCURSEL, 0, 0));
    }
    // The former state is restored, not simply cleared: the destructor may have set the flag
    // already, and it must then stay set.
    bool was = FDestroyingWindow;
    FDestroyingWindow = true;
    TWinControl::DestroyWnd();
    FDestroyingWindow = was;
    FEditHandle = nullptr;
    FListHandle = nullptr;
}

// Receives the edit part's messages, with the combo box as `data`. The message is a local copy, so
// its result can still be returned when a handler has freed the combo box.
LRESULT TCustomComboBox::EditHook(void *data, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto *combo = static_cast<TCustomComboBox *>(data);
    if (msg == WM_NCDESTROY) {
        // Forgotten just when it still names this window, so that the handle of a newer edit part
        // isn't lost.
        if (combo->FEditHandle == wnd)
            combo->FEditHandle = nullptr;
        const LRESULT result = CallOwnWndProc(wnd, msg, wParam, lParam);
        // WM_NCDESTROY is the last message a window gets, so the hook comes off after its own
        // procedure has handled it.
        UnhookWindow(wnd, combo);
        return result;
    }
    TMessage m{msg, wParam, lParam, 0};
    RunHandler(combo, [&] { combo->EditWndProc(m); });
    return m.Result;
}

// Returns true when the key was used up, in which case the edit part must not see it. Other
// messages give false and go on.
bool TCustomComboBox::EditKeyHandling(TMessage &m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return DoKeyDown(m);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return DoKeyUp(m);
    case WM_CHAR:
        return DoKeyPress(m);
    default:
        return false;
    }
}

void TCustomComboBox::EditWndProc(TMessage &m)
{
    TLifeGuard alive(this);
    if (EditKeyHandling(m))
        return;
    // Key handlers may have freed the control even though the key wasn't used.
    if (!alive)
        return;
    DefaultEditHandler(m);
}

void TCustomComboBox::DefaultEditHandler(TMessage &m)
{
    HWND edit = FEditHandle;
    if (m.Msg == WM_SETFOCUS) {
        // The edit part's focus is the control's.
        TLifeGuard alive(this);
        // The form is told before the edit part takes the focus. If it refuses, or a handler frees
        // the control, the message goes no further.
        if (TCustomForm *form = GetParentForm(this))
            if (!form->SetFocusedControl(this) || !alive)
                return;
    }
    if (edit)
        m.Result = CallOwnWndProc(edit, m.Msg, m.WParam, m.LParam);
}

int TCustomComboBox::ItemIndex() const
{
    if (!HandleAllocated() || FDestroyingWindow)
        return FKeptItemIndex;
    return static_cast<int>(SendMessageA(WindowHandle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int value)
{
    if (!HandleAllocated()) {
        // An index out of range means no selection: with 3 items, 5 becomes -1.
        FKeptItemIndex = value >= 0 && value < FItems->Count() ? value : -1;
        // The kept text follows the selection. Without one, an edit style keeps what it had, while
        // a list style has nothing to show.
        FText = FKeptItemIndex >= 0 ? FItems->Get(FKeptItemIndex) : (HasEdit() ? FText : std::string());
        return;
    }
    // Setting the same index again would overwrite typed text with the item's. CB_SETCURSEL sends
    // no CBN_SELCHANGE, so no event is fired from here.
    if (ItemIndex() != value)
        SendMessageA(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (FStyle == value)
        return;
    // The style is turned into window style bits by CreateParams, so it takes effect only in a new
    // window.
    FStyle = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomComboBox::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    FSorted = value;
    if (HandleAllocated()) {
        RecreateWnd();
    } else if (value) {
        // Equal items must be accepted before sorting is switched on, as a sorted combo box keeps
        // them.
        FItems->FKept.SetDuplicates(dupAccept);
        FItems->FKept.SetSorted(true);
    } else {
        FItems->FKept.SetSorted(false);
    }
}

void TCustomComboBox::SetMaxLength(int value)
{
    // A negative value becomes 0, the same as no limit.
    FMaxLength = value < 0 ? 0 : value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomComboBox::SetCharCase(TEditCharCase value)
{
    if (FCharCase == value)
        return;
    FCharCase = value;
    if (HandleAllocated())
        RecreateWnd();
}

int TCustomComboBox::ItemHeight() const
{
    // For items it draws itself, the system derives the height from the font, so the window is
    // asked.
    if (HandleAllocated() && !IsOwnerDraw())
        return static_cast<int>(SendMessageA(WindowHandle(), CB_GETITEMHEIGHT, 0, 0));
    return FItemHeight;
}

void TCustomComboBox::SetItemHeight(int value)
{
    if (value <= 0 || value == FItemHeight)
        return;
    FItemHeight = value;
    // Only owner-drawn items take a height of their own.
    if (IsOwnerDraw() && HandleAllocated())
        RecreateWnd();
}

bool TCustomComboBox::DroppedDown() const
{
    return HandleAllocated() && SendMessageA(WindowHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool value)
{
    SendMessageA(Handle(), CB_SHOWDROPDOWN, value, 0);
}

int TCustomComboBox::SelStart() const
{
    DWORD start = 0;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int TCustomComboBox::SelLength() const
{
    DWORD start = 0, end = 0;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
    // Gives 0 without a window too, where both ends are still 0.
    return end > start ? static_cast<int>(end - start) : 0;
}

void TCustomComboBox::SetEditSel(int start, int length)
{
    if (!HandleAllocated())
        return;
    // Start and end are packed into 16 bits each.
    SendMessageA(WindowHandle(), CB_SETEDITSEL, 0, MAKELPARAM(start, start + length));
}

void TCustomComboBox::SetSelStart(int value) { SetEditSel(value, 0); }
void TCustomComboBox::SetSelLength(int value) { SetEditSel(SelStart(), value); }
// Length -1 from 0 gives an end of -1, which the system reads as the end of the text.
void TCustomComboBox::SelectAll() { SetEditSel(0, -1); }

std::string TCustomComboBox::SelText() const
{
    std::string text = GetText();
    // The start is held to the text's size, because substr throws for one beyond it.
    auto start = std::min(static_cast<std::size_t>(SelStart()), text.size());
    return text.substr(start, static_cast<std::size_t>(SelLength()));
}

std::string TCustomComboBox::GetText() const
{
    if (!HandleAllocated() || FDestroyingWindow)
        return FText;
    return TWinControl::GetText();
}

bool TCustomComboBox::Focused() const
{
    HWND focus = GetFocus();
    // In edit styles it is the edit part that holds the keyboard focus, so both windows count.
    return focus && (focus == WindowHandle() || focus == FEditHandle);
}

void TCustomComboBox::Change() { Fire(OnChange, this); }

// An assigned OnSelect takes the place of OnChange for a pick from the list; without it the pick
// is announced as a change.
void TCustomComboBox::Select()
{
    if (OnSelect)
        Fire(OnSelect, this);
    else
        Change();
}

void TCustomComboBox::DropDown() { Fire(OnDropDown, this); }
void TCustomComboBox::CloseUp() { Fire(OnCloseUp, this); }

void TCustomComboBox::AdjustDropDown()
{
    // At least one row, even for an empty list. With 3 items of height 13, a limit of 8 rows and a
    // closed height of 21, the window becomes 13 * 3 + 21 + 2 = 62 high.
    int count = std::max(1, std::min(FItems->Count(), FDropDownCount));
    SetWindowPos(WindowHandle(), nullptr, 0, 0, Width(), ItemHeight() * count + Height() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::ComboCommand(TMessage &m)
{
    switch (HIWORD(m.WParam)) {
    case CBN_DROPDOWN:
        // The event comes before the height is worked out, since its handler may fill the list.
        DropDown();
        if (HandleAllocated())
            AdjustDropDown();
        break;
    case CBN_CLOSEUP:
        CloseUp();
        break;
    case CBN_EDITCHANGE:
        Change();
        break;
    case CBN_SELCHANGE: {
        TLifeGuard alive(this);
        // A pick runs Click, then Select, then the automatic closing; each step is taken only if
        // the control outlived the ones before it.
        Click();
        if (alive)
            Select();
        if (alive && FAutoCloseUp && DroppedDown())
            SetDroppedDown(false);
        break;
    }
    default:
        break;
    }
}

void TCustomComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    // An assigned handler does the whole drawing, the background included.
    if (OnDrawItem) {
        Fire(OnDrawItem, this, index, rect, state);
        return;
    }
    FCanvas.FillRect(rect);
    if (index >= 0)
        FCanvas.TextOut(rect.Left + 2, rect.Top, FItems->Get(index));
}

void TCustomComboBox::DrawItemState(int index, TRect rect, TOwnerDrawState state)
{
    if (index < 0) {
        FCanvas.FillRect(rect);
        return;
    }
    DrawItem(index, rect, state);
}

void TCustomComboBox::MeasureItem(int index, int &height) { Fire(OnMeasureItem, this, index, height); }

void TCustomComboBox::DrawItemMessage(TMessage &m)
{
    auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(m.LParam);
    TOwnerDrawState state = OwnerDrawStateFromItemState(dis->itemState);
    TRect r{dis->rcItem.left, dis->rcItem.top, dis->rcItem.right, dis->rcItem.bottom};
    // The system gives (UINT)-1 when there is no item; the cast turns it into -1, which
    // DrawItemState tests for.
    const int index = static_cast<int>(dis->itemID);
    TLifeGuard alive(this);
    // The canvas borrows the system's dc for this message. It is released on the normal way out
    // and on an exception, but not touched if a handler freed the control.
    FCanvas.SetHandle(dis->hDC);
    FCanvas.Font().Assign(Font());
    FCanvas.Brush().SetColor(FColor);
    FCanvas.Brush().SetStyle(bsSolid);
    // The highlight colors are set before the drawing, so a handler starts out with them as well.
    if (index >= 0 && state.Contains(odSelected)) {
        FCanvas.Brush().SetColor(clHighlight);
        FCanvas.Font().SetColor(clHighlightText);
    }
    try {
        DrawItemState(index, r, state);
    } catch (...) {
        if (alive)
            FCanvas.SetHandle(nullptr);
        throw;
    }
    if (alive)
        FCanvas.SetHandle(nullptr);
    m.Result = 1;
}

void TCustomComboBox::MeasureItemMessage(TMessage &m)
{
    auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(m.LParam);
    // The common height is the starting value, so an item for which no handler gives a height
    // still gets a usable one.
    int height = FItemHeight;
    if (FStyle == csOwnerDrawVariable && static_cast<int>(mis->itemID) >= 0)
        MeasureItem(static_cast<int>(mis->itemID), height);
    mis->itemHeight = static_cast<UINT>(height);
    m.Result = 1;
}

void TCustomComboBox::ColorChild(TMessage &m)
{
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font().Color())));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FColor)));
    // The system uses the returned brush after this call, so it has to be a member and not a local
    // one.
    FChildBrush.SetColor(FColor);
    m.Result = reinterpret_cast<LRESULT>(FChildBrush.Handle());
}

void TCustomComboBox::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        ComboCommand(m);
        return;
    case CN_DRAWITEM:
        DrawItemMessage(m);
        return;
    case CN_MEASUREITEM:
        MeasureItemMessage(m);
        return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        // The edit part and the list ask their parent, the combo box.
        ColorChild(m);
        return;
    case CM_TEXTCHANGED:
        // A list style shows the item of that text.
        if (!HasEdit() && HandleAllocated())
            SendMessageA(WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(FItems->IndexOf(FText)), 0);
        TWinControl::WndProc(m);
        return;
    case CM_COLORCHANGED:
        TWinControl::WndProc(m);
        if (HandleAllocated())
            InvalidateRect(WindowHandle(), nullptr, TRUE);
        // The edit part is a window of its own and has to be invalidated separately.
        if (FEditHandle)
            InvalidateRect(FEditHandle, nullptr, TRUE);
        return;
    default:
        TWinControl::WndProc(m);
    }
}

} // namespace corvale
