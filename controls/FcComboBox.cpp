/*
 * Drives a framed combo box over the system's control: typed text searches and completes items,
 * and the frame and flat button are painted inside the client area. Messages arrive through
 * WndProc, EditWndProc and ComboCommand; keys go to FSearch, which acts back on the control
 * through TSearchHost. Event handlers may free the control while such a call is running, so the
 * code after them first asks a TLifeGuard or the result of Survives. At the end of the file, a
 * derived class pairs items with values, and two flags keep its selection changes from announcing
 * themselves again.
 */
#include "controls/FcComboBox.h"

#include "controls/FramePainters.h"
#include "controls/SystemQueries.h"
#include "controls/logic/ComboBoxValues.h"
#include "controls/logic/EditKeysLogic.h"
#include "controls/logic/ListBoxLogic.h"
#include "framework/Application.h"
#include "framework/ThemeServices.h"
#include "platform/Platform.h"

#include <vssym32.h>

#include <algorithm>

namespace corvale {

namespace {
constexpr unsigned kSearchInterval = 1500;

TFramedPolicy ComboPolicy()
{
    TFramedPolicy policy;
    policy.RecordsFocus = true;
    policy.RecreatesOnFrameVisible = false;
    return policy;
}
} // namespace

// Lets the typing rules act on the control without knowing its class. The bool methods that run
// handlers (ClickAndChange, Change, KeyPress, InvalidKey, Match, SelEndOk) return false when a
// handler freed the combo box; this host is gone too by then, so the caller must stop at once.
class TFcCustomComboBox::TSearchHost : public IComboSearchHost {
public:
    explicit TSearchHost(TFcCustomComboBox &combo) : C(combo) {}

    int FindItemByPrefix(const std::string &prefix) override { return C.FindItemByPrefix(prefix); }
    std::string ItemText(int index) override { return C.Items().Get(index); }
    int ItemIndex() override { return C.TCustomComboBox::ItemIndex(); }
    void SetItemIndex(int index) override { C.SetItemIndex(index); }
    void ClearListSelection() override
    {
        if (C.HandleAllocated()) {
            // Clearing the selection clears the edit part: keep its text, as typed.
            const std::wstring text = C.WideText();
            SendMessageA(C.WindowHandle(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            // The text travels as UTF-16, so characters outside the code page come back unchanged,
            // and completion is off while it is written.
            C.SetWideTextNoComplete(text);
        }
    }
    std::string Text() override { return C.TextForSearch(); }
    void SetTextNoComplete(const std::string &text) override
    {
        // The text that Text gave stays as the window holds it. Another one
        // (the text was changed meanwhile) can only show a character the
        // rules know as outside the code page as the code page's default.
        if (text == Text())
            return;
        std::string shown = text;
        std::replace(shown.begin(), shown.end(), chNotInCodePage, '?');
        C.SetTextNoComplete(shown);
    }
    void GetEditSel(int &start, int &length) override
    {
        start = C.SelStart();
        length = C.SelLength();
    }
    void SetEditSel(int start, int length) override { C.SetEditSel(start, length); }
    bool DroppedDown() override { return C.TCustomComboBox::DroppedDown(); }
    bool ClickAndChange() override { return C.ClickThenChange(); }
    bool Change() override
    {
        return Survives(&C, [&] { C.Change(); });
    }
    bool KeyPress(char &key) override { return C.RunKeyPress(key); }
    bool InvalidKey() override
    {
        return Survives(&C, [&] { C.InvalidKey(); });
    }
    bool Match() override
    {
        return Survives(&C, [&] { C.Match(); });
    }
    bool SelEndOk() override
    {
        return Survives(&C, [&] { C.SelEndOk(); });
    }
    void RestartSearchTimer() override
    {
        // Off and then on, so that the interval is counted from this call and not from an earlier
        // key.
        C.FSearchTimer->SetEnabled(false);
        C.FSearchTimer->SetEnabled(true);
    }
    bool IsLeadByte(char c) override { return IsDBCSLeadByte(static_cast<BYTE>(c)) != 0; }
    // Looks for a second WM_CHAR already waiting, as a double-byte character arrives in two
    // messages. The message stays queued unless `remove` is set, so the caller can look at the
    // byte first and take it later.
    bool PeekTrailByte(char &trail, bool remove) override
    {
        // Keys go to the edit part where there is one, otherwise to the combo box window itself.
        HWND wnd = C.EditHandle() ? C.EditHandle() : C.WindowHandle();
        MSG msg;
        if (!wnd || !PeekMessageA(&msg, wnd, WM_CHAR, WM_CHAR, PM_NOREMOVE))
            return false;
        trail = static_cast<char>(msg.wParam);
        if (remove)
            PeekMessageA(&msg, wnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        return true;
    }

private:
    TFcCustomComboBox &C;
};

// --- TFcCustomComboBox ---

TFcCustomComboBox::TFcCustomComboBox(TComponent *AOwner)
    : TFcFramed<TCustomComboBox>(AOwner, ComboPolicy()), FHost(std::make_unique<TSearchHost>(*this)),
      FSearch(*FHost), FSearchTimer(std::make_unique<TTimer>(nullptr))
{
    FControlStyle.Exclude(csSetCaption);
    // The timer stays off until the typing rules ask for it through RestartSearchTimer.
    FSearchTimer->SetEnabled(false);
    FSearchTimer->SetInterval(kSearchInterval);
    FSearchTimer->SetOnTimer(Method(this, &TFcCustomComboBox::SearchTimerTick));
}

// The order matters: the items are reported while the events and the search still exist, then the
// timer goes, so that no tick reaches a half-destroyed object. A derived class's override of
// DeleteItem is no longer reached here, because that part of the object has already been
// destroyed.
TFcCustomComboBox::~TFcCustomComboBox()
{
    Destroying();
    DeleteItemsWithData();
    FSearchTimer.reset();
    SetFrameController(nullptr);
}

// The items go with the combo box, and each one that carries data is
// reported. Its window's own deletion notices would come too late (the base
// class destroys the window after this class is gone) or not at all (a
// control that left its parent keeps its items without a window), so the
// items are reported here, the data cleared first as for WM_DELETEITEM.
void TFcCustomComboBox::DeleteItemsWithData()
{
    TStrings &items = Items();
    // From the last one down, counting again: a handler may delete items.
    for (int i = items.Count(); i-- > 0;) {
        // A handler may have shortened the list below i. With 5 items and i = 4, a handler that
        // deletes three leaves 2; i = 3 and i = 2 are then skipped and the loop goes on at 1.
        if (i >= items.Count())
            continue;
        void *data = items.Objects(i);
        if (!data)
            continue;
        // Cleared before the handler runs: if the handler deletes this very item, the deletion
        // notice carries no data and the item isn't reported twice.
        items.PutObject(i, nullptr);
        // The combo box is being freed: no error may leave its destructor.
        RunHandler(this, [&] { DeleteItem(data); });
    }
}

// The timer goes on ticking until the search answers true.
void TFcCustomComboBox::SearchTimerTick(TObject *)
{
    if (FSearch.SearchTimerTick())
        FSearchTimer->SetEnabled(false);
}

int TFcCustomComboBox::FindItemByPrefix(const std::string &prefix)
{
    // Nothing begins with an empty text (Backspace on an empty search beeps).
    if (prefix.empty())
        return -1;
    if (!HandleAllocated()) {
        for (int i = 0, n = Items().Count(); i < n; ++i)
            if (StartsWithNoCase(Items().Get(i), prefix))
                return i;
        return -1;
    }
    // A start of -1 makes the system search from the first item, which gives the same order as the
    // loop above.
    LRESULT i =
        SendMessageA(WindowHandle(), CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix.c_str()));
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

// While the option is off, EditWndProc hands messages straight to the base class, so nothing the
// edit part receives during SetText is taken for typing. An equal text returns early and raises no
// change notice.
void TFcCustomComboBox::SetTextNoComplete(const std::string &text)
{
    if (text == GetText())
        return;
    const bool was = FSearch.Options.AutoComplete;
    FSearch.Options.AutoComplete = false;
    TLifeGuard alive(this);
    SetText(text);
    // The option is a member, so it is put back only if the control outlived the handlers that
    // SetText may have run.
    if (alive)
        FSearch.Options.AutoComplete = was;
}

// The selection was moved by code, for which the system sends no CBN_SELCHANGE, so both events are
// raised here by hand. Change is left out when the Click handler freed the control.
bool TFcCustomComboBox::ClickThenChange()
{
    TLifeGuard alive(this);
    Click();
    if (!alive)
        return false;
    Change();
    return alive.Alive();
}

bool TFcCustomComboBox::RunKeyPress(char &key)
{
    TLifeGuard alive(this);
    const bool used = HandleKeyPress(key);
    if (!alive)
        return false;
    // A used key becomes 0, which tells the caller that nothing is left to insert.
    if (used)
        key = 0;
    return true;
}

std::wstring TFcCustomComboBox::WideText() const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return {};
    // One more for the terminating null, which GetWindowTextW counts in its limit but not in its
    // result: "abc" needs a buffer of 4 and is cut back to 3. A failed call returns 0 and gives an
    // empty text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    const int got = GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void TFcCustomComboBox::SetWideTextNoComplete(const std::wstring &text)
{
    if (!HandleAllocated() || text == WideText())
        return;
    const bool was = FSearch.Options.AutoComplete;
    FSearch.Options.AutoComplete = false;
    // SetWindowTextW goes past SetText, so CM_TEXTCHANGED is performed here to tell the rest of
    // the control. Either step can run handlers; the option is restored only when the control
    // survived both.
    if (Survives(this, [&] { SetWindowTextW(WindowHandle(), text.c_str()); }) &&
        Survives(this, [&] { Perform(CM_TEXTCHANGED); }))
        FSearch.Options.AutoComplete = was;
}

std::string TFcCustomComboBox::TextForSearch() const
{
    // Without a usable window the kept text is the one source left, and it is returned
    // unconverted.
    if (!HandleAllocated() || FDestroyingWindow)
        return GetText();
    // Each character as it is typed: converted as a key is.
    std::string text;
    // Shown text and typed keys must go through the same conversion, or a search text built from
    // keys would not equal the text on screen.
    for (const wchar_t ch : WideText()) {
        const TTypedChar converted(ch, true);
        text += SearchedChar(converted.Key(), converted.InCodePage());
    }
    return text;
}

void TFcCustomComboBox::InvalidKey()
{
    if (FBeepOnInvalidKey)
        Platform().Sound().Beep(0);
}

// These virtual methods do nothing but fire their event, so an override that doesn't call the
// inherited one silences it.
void TFcCustomComboBox::DeleteItem(void *item) { Fire(OnDeleteItem, this, item); }
void TFcCustomComboBox::Match() { Fire(OnMatch, this); }
void TFcCustomComboBox::NotInList() { Fire(OnNotInList, this); }
void TFcCustomComboBox::SelEndCancel() { Fire(OnSelEndCancel, this); }
void TFcCustomComboBox::SelEndOk() { Fire(OnSelEndOk, this); }

// The flag lives in the search options, where the typing rules find it too. The edit part needs
// its own EM_SETREADONLY, and the repaint is needed because PaintInside covers the drop button of
// a read-only control.
void TFcCustomComboBox::SetReadOnly(bool value)
{
    if (FSearch.Options.ReadOnly == value)
        return;
    FSearch.Options.ReadOnly = value;
    if (EditHandle())
        SendMessageA(EditHandle(), EM_SETREADONLY, value, 0);
    Invalidate();
}

void TFcCustomComboBox::SetFlatButtons(bool value)
{
    if (FFlatButtons == value)
        return;
    FFlatButtons = value;
    Invalidate();
}

void TFcCustomComboBox::SetFlatButtonColor(TColor value)
{
    if (FFlatButtonColor == value)
        return;
    FFlatButtonColor = value;
    Invalidate();
}

// Without a window the width is just stored, and CreateWnd sends it when it is above 0.
void TFcCustomComboBox::SetDropDownWidth(int value)
{
    if (FDropDownWidth == value)
        return;
    FDropDownWidth = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(value), 0);
}

void TFcCustomComboBox::SetFrameVisible(bool value)
{
    TFcFramed<TCustomComboBox>::SetFrameVisible(value);
    SetCtl3D(!value);
    Invalidate();
}

// Names known here go through the virtual setters, the rest to the base class. Booleans travel as
// int as well: std::get throws if the value holds another type.
bool TFcCustomComboBox::SetPublishedProperty(const std::string &name, const TPropertyValue &value)
{
    if (name == "FlatButtons")
        SetFlatButtons(std::get<int>(value) != 0);
    else if (name == "FlatButtonColor")
        SetFlatButtonColor(std::get<int>(value));
    else if (name == "FrameVisible")
        SetFrameVisible(std::get<int>(value) != 0);
    else
        return TFcFramed<TCustomComboBox>::SetPublishedProperty(name, value);
    return true;
}

// The frame lies in the client area, so the client area is invalidated, not the non-client one. It
// is painted before the call returns, without erasing first, which avoids flicker.
void TFcCustomComboBox::RedrawFrame()
{
    if (HandleAllocated())
        RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
}

void TFcCustomComboBox::CreateWnd()
{
    TFcFramed<TCustomComboBox>::CreateWnd();
    // A new edit part starts writable, so the read-only state is sent again for each new window.
    if (EditHandle() && ReadOnly())
        SendMessageA(EditHandle(), EM_SETREADONLY, TRUE, 0);
    // The width is kept across a re-creation of the window and given again.
    if (FDropDownWidth > 0)
        SendMessageA(WindowHandle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(FDropDownWidth), 0);
}

// A running search belongs to the window: its timer and typed prefix are dropped first, so neither
// carries over to a re-created one.
void TFcCustomComboBox::DestroyWnd()
{
    FSearchTimer->SetEnabled(false);
    FSearch.SearchText.clear();
    TFcFramed<TCustomComboBox>::DestroyWnd();
}

void TFcCustomComboBox::FocusGained()
{
    // Set before the frame is told, because Focused() answers from this flag.
    FHasFocus = true;
    FrameStateChanged(false, true);
}

// The search ends first, then the frame changes, and the text is checked last, since that event
// may run long or free the control.
void TFcCustomComboBox::FocusLost()
{
    FSearch.FocusLost();
    FHasFocus = false;
    TLifeGuard alive(this);
    FrameStateChanged(false, false);
    if (!alive)
        return;
    std::string text = GetText();
    // IndexOf asks the window for a whole match without regard to case: with an item "Apple", the
    // text "apple" is quiet and "Appl" fires OnNotInList. An empty text counts as no entry and
    // stays quiet.
    if (Style() == csDropDown && !text.empty() && Items().IndexOf(text) < 0)
        NotInList();
}

void TFcCustomComboBox::FrameStateChanged(bool viaMouse, bool value)
{
    FFrame.FrameStateChanged(viaMouse, value);
    // With the list down nothing is repainted here; CloseUp invalidates the control afterwards.
    if ((FFlatButtons || FrameHotTrack()) && HandleAllocated() && !TCustomComboBox::DroppedDown()) {
        RECT r;
        ::GetClientRect(WindowHandle(), &r);
        // Without hot tracking the repaint is cut to a strip at the right edge: a client area 145
        // wide and a scroll bar of 17 give left = 145 - 17 - 2 = 126.
        if (!FrameHotTrack())
            r.left = r.right - GetSystemMetrics(SM_CXVSCROLL) - 2;
        RedrawWindow(WindowHandle(), &r, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    }
    ApplyStateColor();
}

// The flat button is drawn pressed while the list is down, so it must be painted again once the
// list has closed.
void TFcCustomComboBox::CloseUp()
{
    TLifeGuard alive(this);
    TCustomComboBox::CloseUp();
    if (alive)
        Invalidate();
}

void TFcCustomComboBox::ComboCommand(TMessage &m)
{
    switch (HIWORD(m.WParam)) {
    case CBN_SELENDOK:
        // Set before the event, so the typing rules already know of the selection if the handler
        // changes the text.
        FSearch.SuppressCompletion = true;
        SelEndOk();
        return;
    case CBN_SELENDCANCEL:
        SelEndCancel();
        return;
    // Focus is followed through these notifications because they cover the control as a whole,
    // whether the edit part or the combo box window holds it.
    case CBN_SETFOCUS:
        FocusGained();
        return;
    case CBN_KILLFOCUS:
        FocusLost();
        return;
    default:
        TCustomComboBox::ComboCommand(m);
    }
}

void TFcCustomComboBox::KeyPress(char &key)
{
    // Tab is posted, not sent, so the focus moves after this key has been dealt with. With the
    // list down, Enter keeps its usual meaning.
    if (FTabOnEnter && key == '\r' && !TCustomComboBox::DroppedDown()) {
        key = 0;
        PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    // Beeps for a character that has no room left. Control characters such as Backspace (8) pass,
    // and so does typing over a selection: with a limit of 5 and "hello", 'x' is refused, but with
    // "llo" selected it is let through. The cast keeps code page characters above 127 from
    // counting as negative.
    if (Style() == csDropDown && static_cast<unsigned char>(key) >= 32 && MaxLength() >= 1 &&
        static_cast<int>(GetText().size()) >= MaxLength() && SelLength() == 0) {
        Platform().Sound().Beep(0);
        key = 0;
        return;
    }
    TLifeGuard alive(this);
    TCustomComboBox::KeyPress(key);
    if (!alive || !AutoDropDown())
        return;
    // Tested after the handlers, so a key they set to 0 doesn't open the list.
    if (key != VK_BACK && key != VK_TAB && key != VK_ESCAPE && key != 0 && !TCustomComboBox::DroppedDown())
        SetDroppedDown(true);
    else if (key == VK_TAB && TCustomComboBox::DroppedDown())
        SetDroppedDown(false);
}

// Gives the typing rules each message first. A result other than krPass ends the handling;
// otherwise the message goes on to the edit part, and AfterEditMessage then sees the text and
// selection it left behind.
void TFcCustomComboBox::EditWndProc(TMessage &m)
{
    if (!FSearch.Options.AutoComplete) {
        TCustomComboBox::EditWndProc(m);
        return;
    }
    TLifeGuard alive(this);
    bool keyPressed = false;
    switch (m.Msg) {
    case WM_KEYDOWN: {
        auto key = static_cast<unsigned>(m.WParam);
        TComboKeyResult r = FSearch.EditKeyDown(key, GetKeyState(VK_SHIFT) < 0);
        // The rules may have replaced the key, so the message carries on with their version.
        m.WParam = key;
        if (r != krPass)
            return;
        break;
    }
    case WM_SYSKEYDOWN:
        if (FSearch.EditSysKeyDown(static_cast<unsigned>(m.WParam)) != krPass)
            return;
        break;
    case WM_CHAR: {
        // The edit part is hooked as the combo box is: both are Unicode windows.
        const TTypedChar typed = TypedChar(m);
        char ch = typed.Key();
        TComboKeyResult r = FSearch.EditChar(ch, keyPressed, typed.InCodePage());
        if (r != krPass)
            return;
        m.WParam = typed.After(ch);
        break;
    }
    case WM_LBUTTONDOWN:
        // A click places the caret in the shown text, so the search goes on from that whole text
        // and not from the prefix typed earlier.
        if (Style() == csDropDown)
            FSearch.SearchText = TextForSearch();
        break;
    case WM_CUT:
        if (FSearch.BeforeCut() != krPass)
            return;
        break;
    case WM_PASTE:
        if (!FSearch.Options.AllowEdit)
            return;
        // The edit part pastes first, as AfterPaste works on the resulting text.
        DefaultEditHandler(m);
        if (alive)
            FSearch.AfterPaste();
        return;
    default:
        break;
    }
    // The ordinary handling; the key-press handling runs once per character.
    if (keyPressed)
        DefaultEditHandler(m);
    else
        TCustomComboBox::EditWndProc(m);
    if (alive)
        FSearch.AfterEditMessage();
}

void TFcCustomComboBox::MouseWheel(TMessage &m)
{
    m.Result = 1;
    if (ReadOnly())
        return;
    // The high word is signed: 0xFF88 must be read as -120, not as 65416.
    const int delta = static_cast<short>(HIWORD(m.WParam));
    if (TCustomComboBox::DroppedDown()) {
        const unsigned lines = WheelScrollLines();
        TWheelScroll scroll = WheelScrollFor(delta, lines);
        int step = scroll.Pages ? DropDownCount() : std::abs(scroll.Count);
        int top = static_cast<int>(SendMessageA(WindowHandle(), CB_GETTOPINDEX, 0, 0));
        // Scrolling up stops at the first item: from top 2 with a step of 3, max(0, -1) gives 0.
        top = delta < 0 ? top + step : std::max(0, top - step);
        SendMessageA(WindowHandle(), CB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        return;
    }
    // With the list closed, one message moves the selection by one item, however large the delta.
    if (delta < 0)
        DoMouseWheelDown();
    else
        DoMouseWheelUp();
}

bool TFcCustomComboBox::DoMouseWheelDown()
{
    int i = TCustomComboBox::ItemIndex();
    // Also covers an empty list, where -1 >= -1 holds. With items but no selection, the wheel goes
    // from -1 to item 0 and raises both events.
    if (i >= Items().Count() - 1)
        return true;
    TCustomComboBox::SetItemIndex(i + 1);
    ClickThenChange();
    return true;
}

bool TFcCustomComboBox::DoMouseWheelUp()
{
    int i = TCustomComboBox::ItemIndex();
    // At item 0 the second branch sets the index it already has, which changes nothing and raises
    // no event.
    if (i >= 1) {
        TCustomComboBox::SetItemIndex(i - 1);
        ClickThenChange();
    } else if (Items().Count() > 0) {
        // From no selection the wheel selects the first item, quietly.
        TCustomComboBox::SetItemIndex(0);
    }
    return true;
}

void TFcCustomComboBox::WndProc(TMessage &m)
{
    using Base = TFcFramed<TCustomComboBox>;
    switch (m.Msg) {
    case WM_KEYDOWN:
        // List styles have no edit part, so their keys come to this window and are searched here;
        // those of the edit styles go through EditWndProc.
        if (!HasEdit() && FSearch.ListKeyDown(static_cast<unsigned>(m.WParam)) != krPass)
            return;
        break;
    case WM_CHAR:
        if (!HasEdit()) {
            const TTypedChar typed = TypedChar(m);
            if (FSearch.ListChar(typed.Key(), typed.InCodePage()) != krPass)
                return;
        }
        break;
    case WM_MOUSEWHEEL:
        MouseWheel(m);
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Swallowing the click keeps the list of a read-only combo box closed.
        if (ReadOnly())
            return;
        break;
    case WM_NCPAINT:
        // The frame is painted inside the client area: the window has no frame of its own.
        TCustomComboBox::WndProc(m);
        return;
    case CM_ENTER:
    case CM_EXIT:
        // The focus notifications of the combo box itself drive the frame.
        TCustomComboBox::WndProc(m);
        return;
    case CN_DELETEITEM: {
        auto *dis = reinterpret_cast<DELETEITEMSTRUCT *>(m.LParam);
        // Destroying the window deletes its items too, but when it is only being re-created they
        // live on in the kept list, so nothing is reported then.
        if (dis->itemData && !FDestroyingWindow) {
            void *item = reinterpret_cast<void *>(dis->itemData);
            dis->itemData = 0;
            TLifeGuard alive(this);
            DeleteItem(item);
            if (!alive)
                return;
        }
        m.Result = TRUE;
        return;
    }
    case CM_TEXTCHANGED: {
        TLifeGuard alive(this);
        Base::WndProc(m);
        // The base class goes first, so the search learns of the new text once it is in place.
        if (alive && !IsDesigning())
            FSearch.TextSetByCode(Style() == csDropDown);
        return;
    }
    default:
        break;
    }
    Base::WndProc(m);
}

// Adds the dotted rectangle to the selected item after its drawing, so that an owner's drawing
// doesn't cover it. A negative index means that there is no item to draw.
void TFcCustomComboBox::DrawItemState(int index, TRect rect, TOwnerDrawState state)
{
    const bool selected = state.Contains(odSelected);
    if (index < 0) {
        if (selected)
            DrawDottedFocusRect(FCanvas, rect);
        else
            FCanvas.FillRect(rect);
        return;
    }
    DrawItem(index, rect, state);
    if (selected)
        DrawDottedFocusRect(FCanvas, rect);
}

// The border is 1 pixel with themes and 2 without. A themed control of 145 by 21 with a scroll bar
// width of 17 gives {127, 1, 144, 20}, or {1, 1, 18, 20} when laid out right to left.
TRect TFcCustomComboBox::ButtonRect() const
{
    const int b = ThemeServices().ThemesEnabled() ? 1 : 2;
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int w = Width(), h = Height();
    if (UseRightToLeftAlignment())
        return {b, b, cx + b, h - b};
    return {w - cx - b, b, w - b, h - b};
}

// The inherited painting comes first and the control's own parts go over it. The canvas merely
// borrows the caller's dc, so it is detached before the canvas is destroyed.
void TFcCustomComboBox::PaintWindow(HDC dc)
{
    TFcFramed<TCustomComboBox>::PaintWindow(dc);
    TCanvas canvas;
    canvas.SetHandle(dc);
    PaintInside(canvas);
    canvas.SetHandle(nullptr);
}

void TFcCustomComboBox::PaintFlatButton(TCanvas &canvas, const TRect &button)
{
    const bool themed = ThemeServices().ThemesEnabled();
    const bool dropped = TCustomComboBox::DroppedDown();
    const bool hot = FFrame.FocusFlag || FFrame.MouseOver;
    // With neither focus nor mouse the button is flat: a plain fill and the arrow.
    if (!hot) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(button);
        DrawDropDownArrow(canvas, button, themed, false, Enabled());
        return;
    }
    if (themed) {
        ThemeServices().DrawElement(canvas.Handle(), L"COMBOBOX", CP_DROPDOWNBUTTON, dropped ? CBXS_PRESSED : CBXS_HOT,
                                    button);
        return;
    }
    TRect inner = button;
    // The light and dark edges change places while the list is down, which makes the button look
    // pressed.
    if (FFlatButtonColor == clBtnFace)
        inner = DrawBevel(canvas, button, dropped ? clBtnShadow : clBtnHighlight,
                          dropped ? clBtnHighlight : clBtnShadow, 1, AllSides());
    else
        inner = PaintColorFrame(canvas, button, FFlatButtonColor, dropped ? fsStatus : fsPopup, AllSides());
    canvas.Brush().SetColor(FFlatButtonColor);
    canvas.FillRect(inner);
    DrawDropDownArrow(canvas, inner, false, dropped, Enabled());
}

void TFcCustomComboBox::PaintInside(TCanvas &canvas)
{
    const bool themed = ThemeServices().ThemesEnabled();
    const bool own = FrameVisible() && !ThemedFraming();
    const TColor color = Color();
    const bool white = ColorToRGB(color) == 0xFFFFFF;
    const TRect client{0, 0, Width(), Height()};
    const TRect button = ButtonRect();
    TRect text = client;
    if (UseRightToLeftAlignment())
        text.Left = button.Right;
    else
        text.Right = button.Left;
    // The area beside the button, one pixel in from its edges. With the themed sizes above, 145 by
    // 21, this gives {1, 1, 126, 20}.
    text = InflateRect(text, -1, -1);

    if (own && !themed) {
        // Over the system's sunken edge.
        DrawBevel(canvas, client, color, color, 2, AllSides());
    } else if (themed && !white) {
        if (own)
            DrawBevel(canvas, client, color, color, 1, AllSides());
        DrawBevel(canvas, text, color, color, 2, AllSides());
    }
    // Fills the gap between text and button: for a button starting at 127, the columns 124 to 126.
    if (themed) {
        canvas.Brush().SetColor(color);
        if (UseRightToLeftAlignment())
            canvas.FillRect({button.Right, button.Top, button.Right + 2, button.Bottom});
        else
            canvas.FillRect({button.Left - 3, button.Top, button.Left, button.Bottom});
    }
    if (FFlatButtons && !ReadOnly()) {
        PaintFlatButton(canvas, button);
    } else if (ReadOnly()) {
        // Covers the system's button with the control's color. A writable control without flat
        // buttons keeps the system's button.
        canvas.Brush().SetColor(color);
        canvas.FillRect(button);
    }
    // The frame comes last, over the fills above, which reach the outer edge.
    if (!own)
        return;
    const bool hot = FrameHotTrack() && (FFrame.FocusFlag || FFrame.MouseOver);
    const TFrameStyle style = hot ? FrameHotStyle() : FrameStyle();
    const TColor frame = hot ? FrameHotColor() : FrameColor();
    const TSides sides = FrameSides();
    if (style == fsFlat)
        PaintEdges(canvas, client, frame, frame, sides);
    else if (style == fsFlatBold)
        DrawBevel(canvas, client, frame, frame, 2, sides);
    else if (color == clWindow)
        PaintFrameStyle(canvas, client, style, sides);
    else
        PaintColorFrame(canvas, client, color, style, sides);
}

// --- TFcComboBox ---

TFcComboBox::TFcComboBox(TComponent *AOwner) : TFcCustomComboBox(AOwner)
{
    // Runs for changes made through Values() as well as SetValues. The list is a member, so the
    // captured pointer can't outlive the control.
    FValues.OnChange = [this](TStringList &) { ValuesChanged(); };
}

std::string TFcComboBox::GetItemValue(int index) const { return ComboItemValue(Items(), FValues, index); }

// Worked out anew at each call; FValue just remembers the last value set. Edit styles look up the
// shown text, which may have been typed without selecting anything.
std::string TFcComboBox::Value() const
{
    const std::string text = GetText();
    int index = TCustomComboBox::ItemIndex();
    if (HasEdit())
        index = text.empty() ? -1 : Items().IndexOf(text);
    return ComboValueAt(FValues, index, text);
}

void TFcComboBox::SetValue(const std::string &value)
{
    if (value == FValue && !FValuesChanged)
        return;
    // The selection moves quietly; the new value is then announced once
    // (Change writes back the value it already has).
    if (!SurvivesHolding(this, FSettingValue, true,
                         [&] { SetItemIndex(ComboIndexOfValue(Items(), FValues, value)); }))
        return;
    // Stored before Change, so that a handler or FollowSelection asking for the same value again
    // finds nothing to do.
    FValue = value;
    Change();
}

// The flag does two things: it gets SetValue past its equality test, so that the unchanged value
// is looked up in the new list, and it keeps Change quiet meanwhile.
void TFcComboBox::ValuesChanged()
{
    FValuesChanged = true;
    TLifeGuard alive(this);
    SetValue(FValue);
    if (alive)
        FValuesChanged = false;
}

void TFcComboBox::FollowSelection()
{
    // The event for this change has fired already.
    if (TCustomComboBox::ItemIndex() >= 0)
        SurvivesHolding(this, FSettingValue, true, [&] { SetValue(GetItemValue(TCustomComboBox::ItemIndex())); });
}

// A pick from the list runs Click and then Change. Click fires its event and stores the item's
// value; Change fires its own and finds that value already stored. The flags stop the nested calls
// that SetValue and ValuesChanged cause.
void TFcComboBox::Change()
{
    if (FSettingValue || FValuesChanged)
        return;
    if (Survives(this, [this] { TFcCustomComboBox::Change(); }))
        FollowSelection();
}

void TFcComboBox::Click()
{
    if (FSettingValue)
        return;
    if (Survives(this, [this] { TFcCustomComboBox::Click(); }))
        FollowSelection();
}

} // namespace corvale
