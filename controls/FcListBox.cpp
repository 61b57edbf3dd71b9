/*
 * Runs and paints a list box whose items can be group headings, can be found by typing and can
 * show a hint when too wide. FGroups and FSearch apply the rules, and the list hands itself to
 * them as the source of items and as the host that selects, beeps and keeps the timer. WndProc
 * routes typed characters to the search, mouse moves to the hint and item changes to the width
 * measurement. Painting enters at DrawItem, which separates headings from ordinary items. Handlers
 * may destroy the list, so a TLifeGuard is checked before members are used after such calls.
 */
#include "controls/FcListBox.h"

#include "controls/Gradient.h"
#include "controls/SystemQueries.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

namespace corvale {

TFcCustomListBox::TFcCustomListBox(TComponent *AOwner)
    : TFcFramed<TCustomListBox>(AOwner), FGroupFont(std::make_unique<TFont>())
{
    FControlStyle.Exclude(csOpaque);
    FSearchTimer = new TTimer(this);
    FSearchTimer->SetEnabled(false);
    FSearchTimer->SetInterval(TListPrefixSearch::TimeoutMs);
    FSearchTimer->SetOnTimer(Method(this, &TFcCustomListBox::SearchTimerTick));
    // A one-time copy: later changes of the list's own font do not reach the heading font here.
    FGroupFont->Assign(Font());
    FGroupFont->SetStyle(FGroupFont->Style() + TFontStyles{fsBold});
    FGroupFont->SetColor(clHighlight);
    // Attached after the set-up above, so the initial bold style and colour do not count as a
    // change in GroupFontChanged.
    FGroupFont->OnChange = [this](TGraphicsObject *) {
        FGroupFontChanged = true;
        AfterGroupFontChanged();
        Invalidate();
    };
}

// The handler captures this, so it is detached before the members go; a late font notice then
// cannot call into a half-destroyed list.
TFcCustomListBox::~TFcCustomListBox() { FGroupFont->OnChange = nullptr; }

// --- items and groups ---

int TFcCustomListBox::ItemCount() const { return const_cast<TFcCustomListBox *>(this)->Items().Count(); }

std::string TFcCustomListBox::ItemText(int index) const
{
    return const_cast<TFcCustomListBox *>(this)->Items().Get(index);
}

std::string TFcCustomListBox::ItemCaption(int index) { return FGroups.ItemCaption(*this, index); }
bool TFcCustomListBox::IsGroupItem(int index) { return FGroups.IsGroupItem(*this, index); }
int TFcCustomListBox::ItemGroupIndex(int index) { return FGroups.ItemGroupIndex(*this, index); }

// Without a window there is nothing to ask, so the answer is -1 rather than a window created for
// the search.
int TFcCustomListBox::FindItemByPrefix(const std::string &text)
{
    if (!HandleAllocated())
        return -1;
    return ListBoxFindPrefix(WindowHandle(), text);
}

void TFcCustomListBox::SelectAll() { TCustomListBox::SelectAll(); }

// --- properties ---

void TFcCustomListBox::SetHorzExtent(int value)
{
    // Clamped before the comparison, so -5 on an extent of 0 changes nothing. The value is kept
    // even without a window; CreateWnd sends it later.
    value = std::max(value, 0);
    if (FHorzExtent == value)
        return;
    FHorzExtent = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(value), 0);
}

void TFcCustomListBox::SetHorzScrollBar(bool value)
{
    if (FHorzScrollBar == value)
        return;
    // Set before measuring, because UpdateHorzExtent returns at once while the flag is false. The
    // window is then recreated since CreateParams is where the scroll bar style is decided.
    FHorzScrollBar = value;
    if (value)
        UpdateHorzExtent();
    if (HandleAllocated())
        RecreateWnd();
}

void TFcCustomListBox::SetItemIndent(int value)
{
    if (FItemIndent == value)
        return;
    FItemIndent = value;
    Invalidate();
}

void TFcCustomListBox::SetUseGradients(bool value)
{
    if (FUseGradients == value)
        return;
    FUseGradients = value;
    Invalidate();
}

void TFcCustomListBox::SetGroupColor(TColor value)
{
    if (FGroupColor == value)
        return;
    FGroupColor = value;
    Invalidate();
}

void TFcCustomListBox::SetGroupPrefix(const std::string &value)
{
    if (FGroups.Prefix == value)
        return;
    FGroups.Prefix = value;
    Invalidate();
}

void TFcCustomListBox::SetShowGroups(bool value)
{
    if (FShowGroups == value)
        return;
    FShowGroups = value;
    // Headings are painted by DrawItem, which needs an owner-drawn style. Switching groups off
    // leaves that style and the item height as they are.
    if (value) {
        SetStyle(lbOwnerDrawFixed);
        UpdateItemHeight();
    }
    Invalidate();
}

void TFcCustomListBox::UpdateItemHeight() { SetItemHeight(GetFontHeight(Font())); }

void TFcCustomListBox::UpdateHorzExtent()
{
    // Each call measures every item, and WndProc calls it for each added string, so a long fill
    // outside an update costs quadratic time. Inside an update nothing is measured.
    if (!FHorzScrollBar || ItemsUpdating())
        return;
    // The screen's device context lets the text be measured before the list has a window. The
    // inner block ends the canvas before the context is released.
    HDC dc = GetDC(nullptr);
    long long widest = 0;
    {
        TCanvas canvas(dc);
        canvas.Font().Assign(Font());
        // The added "x" leaves some room after the text. Headings are measured with their prefix
        // and in the list's font, not GroupFont; an empty list gives 0.
        for (int i = 0, n = ItemCount(); i < n; ++i)
            widest = std::max<long long>(widest, canvas.TextExtent(ItemText(i) + "x").cx);
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    SetHorzExtent(ClampExtent(widest));
}

// --- window ---

void TFcCustomListBox::CreateParams(TCreateParams &p)
{
    TFcFramed<TCustomListBox>::CreateParams(p);
    // The multi-column style asks for the bar as well; without HorzScrollBar
    // a list of columns moves through them by keyboard and wheel only.
    if (FHorzScrollBar)
        p.Style |= WS_HSCROLL;
    else
        p.Style &= ~static_cast<DWORD>(WS_HSCROLL);
}

void TFcCustomListBox::CreateWnd()
{
    TFcFramed<TCustomListBox>::CreateWnd();
    // The kept items went back inside an update, which measures nothing.
    if (FHorzScrollBar)
        UpdateHorzExtent();
    // Sent even when the measurement above changed nothing: SetHorzExtent skips equal values, but
    // a recreated window has not been told the extent yet.
    SendMessageA(WindowHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(FHorzExtent), 0);
    if (FHorzScrollBar)
        ShowScrollBar(WindowHandle(), SB_HORZ, TRUE);
}

void TFcCustomListBox::Loaded()
{
    TFcFramed<TCustomListBox>::Loaded();
    if (FHorzScrollBar)
        UpdateHorzExtent();
}

void TFcCustomListBox::Resize()
{
    TFcFramed<TCustomListBox>::Resize();
    if (FUseGradients)
        Invalidate();
}

void TFcCustomListBox::MouseEnter()
{
    TLifeGuard alive(this);
    TFcFramed<TCustomListBox>::MouseEnter();
    if (alive && FShowItemHints && HandleAllocated()) {
        POINT pt;
        GetCursorPos(&pt);
        ::ScreenToClient(WindowHandle(), &pt);
        ShowItemHint({pt.x, pt.y});
    }
}

void TFcCustomListBox::MouseLeave()
{
    // Hidden before the inherited call, whose handlers might destroy the list.
    HideItemHint();
    TFcFramed<TCustomListBox>::MouseLeave();
}

void TFcCustomListBox::WndProc(TMessage &m)
{
    switch (m.Msg) {
    // With incremental search on, the character stops here, so the system list box does not run
    // its own type-ahead as well. OnKeyPress still fires, through KeyPressed.
    case WM_CHAR:
        if (FIncrementalSearch) {
            WmChar(m);
            return;
        }
        break;
    case WM_KEYDOWN:
        if (TListPrefixSearch::ForgetsOnKey(static_cast<unsigned>(m.WParam)))
            FSearch.Forget();
        break;
    case WM_LBUTTONDOWN:
        FSearch.Forget();
        break;
    case WM_MOUSEMOVE: {
        TLifeGuard alive(this);
        TFcFramed<TCustomListBox>::WndProc(m);
        if (alive && FShowItemHints)
            ShowItemHint({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
        return;
    }
    // Measured after the inherited call, so the widths are those of the changed items; a deletion
    // can therefore shrink the extent.
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
        TFcFramed<TCustomListBox>::WndProc(m);
        if (FHorzScrollBar)
            UpdateHorzExtent();
        return;
    case CM_FONTCHANGED:
        TFcFramed<TCustomListBox>::WndProc(m);
        if (FShowGroups)
            UpdateItemHeight();
        if (FHorzScrollBar)
            UpdateHorzExtent();
        return;
    default:
        break;
    }
    TFcFramed<TCustomListBox>::WndProc(m);
}

// --- prefix search ---

void TFcCustomListBox::WmChar(TMessage &m)
{
    TListSearchOptions options;
    options.BeepOnInvalidKey = FBeepOnInvalidKey;
    options.TabOnEnter = FTabOnEnter;
    options.SpaceSelects = MultiSelect() && !ExtendedSelect();
    // Set first, because handlers run by the search may destroy the list; nothing after
    // FSearch.Char touches it.
    m.Result = 0;
    const TTypedChar typed = TypedChar(m);
    FSearch.Char(*this, static_cast<unsigned char>(typed.Key()), options, typed.InCodePage());
}

void TFcCustomListBox::Beep() { RefuseBeep(); }

// With multiple selection only the item at ItemIndex is deselected; other selected items stay so.
// The caret then moves to the match, which also scrolls it into view.
void TFcCustomListBox::SelectFound(int index)
{
    HWND wnd = Handle();
    if (MultiSelect()) {
        const int previous = ItemIndex();
        if (previous >= 0)
            SendMessageA(wnd, LB_SETSEL, FALSE, previous);
        SendMessageA(wnd, LB_SETSEL, TRUE, index);
        SendMessageA(wnd, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
    } else {
        TCustomListBox::SetItemIndex(index);
    }
}

// The result tells the search whether the list survived its handler; false means that it must not
// be used again.
bool TFcCustomListBox::KeyPressed(char key)
{
    TLifeGuard alive(this);
    Fire(OnKeyPress, this, key);
    return alive.Alive();
}

bool TFcCustomListBox::Matched()
{
    TLifeGuard alive(this);
    Match();
    return alive.Alive();
}

void TFcCustomListBox::Match() { Fire(OnMatch, this); }

// Posted rather than sent, so the Tab is handled after the current character message has finished.
void TFcCustomListBox::PostTab() { PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0); }

// Switched off and on again so that the interval counts from the latest call, not from the first.
void TFcCustomListBox::RestartTimer()
{
    FSearchTimer->SetEnabled(false);
    FSearchTimer->SetEnabled(true);
}

void TFcCustomListBox::StopTimer() { FSearchTimer->SetEnabled(false); }

void TFcCustomListBox::SearchTimerTick(TObject *) { FSearch.TimerFired(*this); }

// --- wheel ---

void TFcCustomListBox::Wheel(bool down)
{
    HWND wnd = Handle();
    const unsigned lines = WheelScrollLines();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    GetScrollInfo(wnd, SB_VERT, &si);
    const TListWheelStep step = ListWheelStep(si.nPos, lines, down);
    if (step.Page) {
        SendMessageA(wnd, WM_VSCROLL, down ? SB_PAGEDOWN : SB_PAGEUP, 0);
        return;
    }
    for (int i = 0; i < step.Lines; ++i)
        SendMessageA(wnd, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    // SetScrollInfo moves only the scroll bar's thumb; the line messages above are what scroll the
    // items.
    si.fMask = SIF_POS;
    si.nPos = step.NewPos;
    SetScrollInfo(wnd, SB_VERT, &si, TRUE);
}

bool TFcCustomListBox::DoMouseWheelDown(TShiftState, TPoint)
{
    Wheel(true);
    return true;
}

bool TFcCustomListBox::DoMouseWheelUp(TShiftState, TPoint)
{
    Wheel(false);
    return true;
}

// --- item hints ---

void TFcCustomListBox::ShowItemHint(TPoint client)
{
    // Design mode is treated as no item, so it takes the same path that hides the hint.
    // GetActiveWindow is null while no window of this thread is active, which keeps hints away
    // when the user works elsewhere.
    const int index = IsDesigning() ? -1 : ItemAtPos(client, true);
    if (index < 0 || !GetActiveWindow()) {
        HideItemHint();
        return;
    }
    const std::string text = ItemText(index);
    int width;
    {
        HDC dc = GetDC(nullptr);
        TCanvas canvas(dc);
        canvas.Font().Assign(Font());
        width = canvas.TextExtent(text).cx;
        canvas.SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
    }
    if (!ItemNeedsHint(width, ClientWidth())) {
        HideItemHint();
        return;
    }
    if (!FHintWindow)
        FHintWindow = std::make_unique<THintWindow>();
    const std::string hint = HintText(text);
    const TRect item = ItemRect(index);
    const TRect at = ItemHintRect(ClientToScreen({item.Left, item.Top}), item.Height(),
                                  THintWindow::CalcHintSize(hint, Font()));
    RECT now{};
    const bool visible = FHintWindow->Showing();
    if (visible)
        GetWindowRect(FHintWindow->Handle(), &now);
    // Every mouse move comes through here, so the hint is activated again only if hidden, moved or
    // given new text. The rectangle is compared only when it has been filled in.
    if (!visible || now.left != at.Left || now.top != at.Top || FHintWindow->Text() != hint)
        FHintWindow->ActivateHint({at.Left, at.Top}, hint, Hints().HintColor(), Font());
}

// Releases the window but keeps the object, which the next hint reuses.
void TFcCustomListBox::HideItemHint()
{
    if (FHintWindow)
        FHintWindow->ReleaseHandle();
}

// --- painting ---

int TFcCustomListBox::TextTop(const TRect &rect)
{
    // "Pp" gives one height for all texts, so lines align whatever letters they hold. An item
    // height of 20 and a text height of 14 give an offset of 3; a taller font gives a negative
    // one, and WriteItemLine clips the overflow.
    return rect.Top + (ItemHeight() - Canvas().TextHeight("Pp")) / 2;
}

void TFcCustomListBox::WriteItemLine(const TRect &rect, const std::string &text)
{
    TCanvas &c = Canvas();
    const int y = TextTop(rect);
    const int saved = c.SaveState();
    c.IntersectClipRect(rect);
    if (UseRightToLeftAlignment()) {
        // With TA_RIGHT the x coordinate is the text's right edge, hence rect.Right - 2.
        SetTextAlign(c.Handle(), TA_RIGHT);
        c.TextOut(rect.Right - 2, y, text);
        SetTextAlign(c.Handle(), TA_LEFT);
    } else {
        WriteLeftAligned(rect.Left + 2, y, text);
    }
    c.RestoreState(saved);
}

void TFcCustomListBox::WriteLeftAligned(int x, int y, const std::string &text) { Canvas().TextOut(x, y, text); }

void TFcCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state)
{
    // Only ordinary items are indented; headings keep the full width. With an indent of 16, a
    // rectangle from 0 to 200 becomes 16 to 200, or 0 to 184 right-to-left, and the focus
    // rectangle follows it.
    const bool group = FShowGroups && index >= 0 && IsGroupItem(index);
    if (!group) {
        if (UseRightToLeftAlignment())
            rect.Right -= ItemIndent();
        else
            rect.Left += ItemIndent();
    }
    TLifeGuard alive(this);
    if (group)
        DrawGroupItem(index, rect, state);
    else if (index >= 0)
        DrawListItem(index, rect, state);
    else
        Canvas().FillRect(rect);
    if (alive && state.Contains(odFocused))
        Canvas().DrawFocusRect(rect);
}

// A handler replaces the default drawing entirely and receives the indented rectangle. Headings do
// not pass through here.
void TFcCustomListBox::DrawListItem(int index, TRect rect, TOwnerDrawState state)
{
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        DrawItemText(index, rect, state);
}

void TFcCustomListBox::DrawItemText(int index, TRect rect, TOwnerDrawState)
{
    TCanvas &c = Canvas();
    // Filled before the index check, so an index past the end still leaves a blank background.
    c.FillRect(rect);
    if (index >= ItemCount())
        return;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    TRect r = rect;
    if (UseRightToLeftAlignment()) {
        flags |= DT_RIGHT | DT_RTLREADING;
        r.Right -= 2;
    } else {
        r.Left += 2;
    }
    c.DrawText(ItemText(index), r, flags);
}

void TFcCustomListBox::GroupColors(TColor &text, TColor &band)
{
    // Each colour falls back on its own: a theme that supplies just one of them is combined with
    // the other property.
    text = FGroupFont->Color();
    band = FGroupColor;
    if (!ThemeServices().ThemesEnabled())
        return;
    // The explorer bar's special group head; where the style lacks it the
    // font's colour and GroupColor stay.
    TColor themed;
    if (ThemeServices().GetColor(L"explorerbar", EBP_SPECIALGROUPHEAD, 1, TMT_FILLCOLOR, themed))
        text = themed;
    if (ThemeServices().GetColor(L"explorerbar", 0, 2, TMT_GRADIENTCOLOR1, themed))
        band = themed;
}

void TFcCustomListBox::DrawGroupItem(int index, TRect rect, TOwnerDrawState state)
{
    TCanvas &c = Canvas();
    // Set before WriteItemLine, which measures with the canvas font and so centres the heading by
    // its own height.
    c.Font().Assign(*FGroupFont);
    TColor text, band;
    GroupColors(text, band);
    c.Font().SetColor(text);
    if (state.Contains(odSelected)) {
        c.Font().SetColor(clHighlightText);
        c.Brush().SetColor(clHighlight);
        c.FillRect(rect);
    } else if (FUseGradients && IsHighColorDisplay()) {
        // The two colours swap for right-to-left, so the band colour stays at the side where the
        // text begins.
        const bool rtl = UseRightToLeftAlignment();
        FillGradient(c, rect, gdVerticalEnd, rtl ? Color() : band, rtl ? band : Color(), 1);
    } else {
        c.Brush().SetColor(band);
        c.FillRect(rect);
    }
    // A clear brush keeps the text from painting a solid box over the gradient; the solid style is
    // put back for later drawing.
    c.Brush().SetStyle(bsClear);
    WriteItemLine(rect, FGroups.StripPrefix(ItemText(index)));
    c.Brush().SetStyle(bsSolid);
}

} // namespace corvale
