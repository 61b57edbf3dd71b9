/*
 * Puts native edit, memo and hot-key windows behind control classes whose fields hold the
 * settings. CreateParams turns those fields into window styles, and CreateWnd then sends what
 * styles cannot carry, so a setter either messages the live window or has it built again. While a
 * window exists it holds the current text, selection and hot key, and the getters ask it; the
 * fields answer otherwise. Notifications come back through WndProc, which updates the fields
 * before it raises events. Handlers may free the control, so the event comes last or runs under
 * Survives.
 */
#include "framework/NativeEdits.h"

#include "framework/logic/HotKeyWord.h"
#include "platform/Platform.h"

#include <commctrl.h>

#include <algorithm>

namespace corvale {

void RefuseBeep() { Platform().Sound().Beep(0); }

namespace {
void InitCommonClasses(DWORD classes)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, classes};
    InitCommonControlsEx(&icc);
}
} // namespace

// --- TEditBase ---

TEditBase::TEditBase(TComponent *AOwner) : TWinControl(AOwner)
{
    // Without this the control would follow its parent's colour instead of keeping the clWindow
    // set next.
    FParentColor = false;
    FColor = clWindow;
    SetTabStop(true);
}

void TEditBase::SetCtl3D(bool value)
{
    // The edge is a creation style, so a live window has to be made again; before that the stored
    // flag is enough.
    if (FCtl3D == value)
        return;
    FCtl3D = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TEditBase::CreateParams(TCreateParams &p)
{
    TWinControl::CreateParams(p);
    // Exactly one frame is asked for: the sunken client edge, or a plain one-pixel border in its
    // place.
    if (FCtl3D)
        p.ExStyle |= WS_EX_CLIENTEDGE;
    else
        p.Style |= WS_BORDER;
}

void TEditBase::WndProc(TMessage &m)
{
    if (m.Msg == WM_MOUSEWHEEL) {
        TShiftState shift = MouseShiftState(LOWORD(m.WParam));
        // Both the delta and the position are signed 16-bit halves. A high word of 0xFF88 must
        // become -120, a turn towards the user, and not 65416; positions are negative on a monitor
        // left of or above the primary one.
        int delta = static_cast<short>(HIWORD(m.WParam));
        TPoint pos{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        if (DoMouseWheel(shift, delta, pos)) {
            m.Result = 1;
            return;
        }
    }
    TWinControl::WndProc(m);
}

bool TEditBase::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    // A handler that freed the control counts as having handled the wheel, so that WndProc returns
    // without passing the message to a dead object.
    if (!Survives(this, [&] { Fire(OnMouseWheel, this, shift, wheelDelta, mousePos, handled); }))
        return true;
    // The direction events run only if OnMouseWheel left the turn unhandled. Their answer decides
    // whether the message goes on to the base class.
    if (!handled)
        handled = wheelDelta < 0 ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    return handled;
}

bool TEditBase::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    Fire(OnMouseWheelDown, this, shift, mousePos, handled);
    return handled;
}

bool TEditBase::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    Fire(OnMouseWheelUp, this, shift, mousePos, handled);
    return handled;
}

// --- TCustomEdit ---

TCustomEdit::TCustomEdit(TComponent *AOwner) : TEditBase(AOwner) { SetBounds(0, 0, 121, 21); }

void TCustomEdit::CreateParams(TCreateParams &p)
{
    TEditBase::CreateParams(p);
    p.NativeClass = "EDIT";
    p.Style |= ES_AUTOHSCROLL;
    // The system hides the selection of an unfocused edit by default, so the style is needed for
    // the opposite case.
    if (!FHideSelection)
        p.Style |= ES_NOHIDESEL;
    if (FCharCase == ecUpperCase)
        p.Style |= ES_UPPERCASE;
    else if (FCharCase == ecLowerCase)
        p.Style |= ES_LOWERCASE;
    if (FReadOnly)
        p.Style |= ES_READONLY;
    if (FOEMConvert)
        p.Style |= ES_OEMCONVERT;
}

void TCustomEdit::CreateWnd()
{
    TEditBase::CreateWnd();
    HWND wnd = WindowHandle();
    // A length of 0 is no ban on typing: the edit control takes it as its own largest limit.
    SendMessageA(wnd, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    // The cast stops sign extension: a char of -107 goes out as 149 and not as a huge WPARAM.
    if (FPasswordChar)
        SendMessageA(wnd, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
    if (!FSecretKept.Empty()) {
        // The kept text is the edit's own already: its return is no change.
        const TSecret kept = std::move(FSecretKept);
        // SetWindowTextA can send EN_CHANGE before it returns; the flag makes WndProc skip Change
        // for it.
        FRestoringText = true;
        SetWindowTextA(wnd, kept.c_str());
        FRestoringText = false;
    }
}

void TCustomEdit::DestroyWnd()
{
    if (!FSecret || !WindowHandle()) {
        TEditBase::DestroyWnd();
        return;
    }
    // The text has to be read before the base class destroys the window, which is its only holder.
    // CreateWnd hands it to the next window.
    FSecretKept = SecretText();
    // The window's text on its way out lands in the control's plain text:
    // cleansed there at once.
    TEditBase::DestroyWnd();
    CleanseBytes(FText.data(), FText.size());
    FText.clear();
}

TSecret TCustomEdit::SecretText() const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return FSecret ? FSecretKept.Copy() : TSecret(FText);
    TSecret text;
    const int n = GetWindowTextLengthA(wnd);
    if (n <= 0)
        return text;
    text.Resize(static_cast<std::size_t>(n));
    // The announced length can exceed what is copied, so the buffer is cut to the count really
    // returned. A length of 8 asks for 9 bytes with the terminator; if 6 arrive, the result is 6
    // long, and a failed read leaves it empty.
    text.Resize(static_cast<std::size_t>(std::max(GetWindowTextA(wnd, text.Data(), n + 1), 0)));
    return text;
}

bool TCustomEdit::WriteWindowText(const char *text)
{
    // The window's change notification (OnChange) may free the edit.
    return Survives(this, [&] { SetWindowTextA(WindowHandle(), text); });
}

void TCustomEdit::SetSecretText(std::string_view text)
{
    // A string_view need not end in a null, which SetWindowTextA requires, so the text is first
    // copied into a buffer that is cleansed.
    const TSecret terminated(text);
    if (!HandleAllocated()) {
        if (!FSecret) {
            SetText(std::string(text));
            return;
        }
        FSecretKept = terminated.View();
        // FText must be empty before CM_TEXTCHANGED goes out: WndProc would otherwise take the old
        // plain text for newly set text and copy it over the value just kept.
        CleanseBytes(FText.data(), FText.size());
        FText.clear();
        Perform(CM_TEXTCHANGED);
        return;
    }
    // The message is sent only if the edit outlived its change handler.
    if (WriteWindowText(terminated.c_str()))
        Perform(CM_TEXTCHANGED);
}

void TCustomEdit::ClearText()
{
    // All holders are emptied: the kept buffer, the plain field and, if there is one, the window.
    FSecretKept.Clear();
    CleanseBytes(FText.data(), FText.size());
    FText.clear();
    if (HandleAllocated() && WriteWindowText(""))
        Perform(CM_TEXTCHANGED);
}

std::string TCustomEdit::GetText() const
{
    HWND wnd = WindowHandle();
    if (!wnd)
        return FSecret ? std::string(FSecretKept.View()) : FText;
    int n = GetWindowTextLengthA(wnd);
    // One byte more than the length makes room for the terminator, and the resize below drops it
    // again. An empty edit uses a one-byte buffer and yields an empty string.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    s.resize(static_cast<std::size_t>(GetWindowTextA(wnd, s.data(), n + 1)));
    return s;
}

int TCustomEdit::SelStart() const
{
    DWORD start = 0;
    if (WindowHandle())
        SendMessageA(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

int TCustomEdit::SelLength() const
{
    DWORD start = 0, end = 0;
    if (WindowHandle())
        SendMessageA(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelStart(int value)
{
    // Equal ends collapse the selection, leaving just the caret at this position.
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(value), value);
}

void TCustomEdit::SetSelLength(int value)
{
    // The start stays and only the end moves: with a start of 3, a length of 4 selects from 3 up
    // to 7.
    int start = SelStart();
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

void TCustomEdit::SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }

std::string TCustomEdit::SelText() const
{
    std::string t = GetText();
    // Without a window both numbers are 0 and the result is empty.
    int s = SelStart(), l = SelLength();
    return t.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(l));
}

void TCustomEdit::SetMaxLength(int value)
{
    FMaxLength = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomEdit::SetPasswordChar(char value)
{
    if (FPasswordChar == value)
        return;
    FPasswordChar = value;
    if (HandleAllocated()) {
        SendMessageA(WindowHandle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
        Invalidate();
    }
}

void TCustomEdit::SetReadOnly(bool value)
{
    // The message changes the live window in place, while the field serves CreateParams when a
    // window is made later.
    FReadOnly = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    if (FCharCase == value)
        return;
    FCharCase = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value)
{
    if (FHideSelection == value)
        return;
    FHideSelection = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool value)
{
    if (FOEMConvert == value)
        return;
    FOEMConvert = value;
    // The system reads the style only when it makes the window.
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomEdit::WndProc(TMessage &m)
{
    if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == EN_CHANGE) {
        // FText is refreshed before Change so that an OnChange handler finds the new text. A
        // secret edit skips the copy, and nothing touches the edit after Change, which may free
        // it.
        if (!FSecret)
            FText = GetText();
        if (!FRestoringText)
            Change();
        return;
    }
    if (m.Msg == CM_TEXTCHANGED && FSecret && !WindowHandle() && !FText.empty()) {
        // Text set the plain way while there is no window: into the
        // cleansed buffer that the window will take it from.
        FSecretKept = FText;
        CleanseBytes(FText.data(), FText.size());
        FText.clear();
    }
    TEditBase::WndProc(m);
}

void TCustomEdit::Change() { Fire(OnChange, this); }

void TCustomEdit::DoEnter()
{
    // When a mouse click brings the focus, the button is still down and the click is to place the
    // caret, so nothing is selected.
    if (FAutoSelect && !(GetKeyState(VK_LBUTTON) & 0x8000))
        SelectAll();
    TEditBase::DoEnter();
}

// --- TCustomMemo ---

TCustomMemo::TCustomMemo(TComponent *AOwner) : TCustomEdit(AOwner)
{
    FAutoSelect = false;
    SetBounds(0, 0, 185, 89);
}

void TCustomMemo::CreateParams(TCreateParams &p)
{
    TCustomEdit::CreateParams(p);
    // The base class has set this style, but in a multi-line edit it turns wrapping off; it
    // returns below only without WordWrap.
    p.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    p.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!FWordWrap)
        p.Style |= ES_AUTOHSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        p.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        p.Style |= WS_HSCROLL;
}

std::vector<std::string> TCustomMemo::Lines() const
{
    std::vector<std::string> lines;
    std::string text = GetText(), line;
    // The loop runs one step past the end to close a last line that has no line feed. "a\r\n\r\nb"
    // gives "a", "" and "b", while "a\r\n" gives just "a" and an empty text gives no lines.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (i < text.size() || !line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    return lines;
}

void TCustomMemo::SetLines(const std::vector<std::string> &lines)
{
    std::string text;
    // Breaks go between lines and not after the last: "a" and "b" become "a\r\nb".
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    SetText(text);
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (FScrollBars == value)
        return;
    FScrollBars = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value)
{
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomMemo::WndProc(TMessage &m)
{
    if (m.Msg == WM_GETDLGCODE) {
        // The native control answers first and its flags are then adjusted. DLGC_HASSETSEL goes
        // because a dialog would select the whole text on tabbing in; dropping DLGC_WANTALLKEYS
        // lets Enter reach the default button.
        TCustomEdit::WndProc(m);
        m.Result &= ~static_cast<LRESULT>(DLGC_HASSETSEL);
        if (FWantTabs)
            m.Result |= DLGC_WANTTAB;
        else
            m.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
        if (!FWantReturns)
            m.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        return;
    }
    TCustomEdit::WndProc(m);
}

void TCustomMemo::KeyPress(char &key)
{
    // The base class may alter the key, so the tests below look at what it left.
    TCustomEdit::KeyPress(key);
    // Ctrl+Enter arrives as a line feed: a new line whatever WantReturns says.
    if (key == '\n' && HandleAllocated()) {
        key = 0;
        // EM_REPLACESEL writes even into a read-only edit, hence the check here. TRUE lets the
        // user undo the new line.
        if (!FReadOnly)
            SendMessageA(WindowHandle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
        return;
    }
    // Without WantReturns only Ctrl+Enter (a line feed) starts a new line;
    // a plain Enter belongs to the dialog.
    if (key == '\r' && !FWantReturns)
        key = 0;
}

// --- THotKey ---

THotKey::THotKey(TComponent *AOwner) : TEditBase(AOwner)
{
    // The hot-key window class must be registered before a window of it can be created.
    InitCommonClasses(ICC_HOTKEY_CLASS);
    SetBounds(0, 0, 121, 19);
}

void THotKey::CreateParams(TCreateParams &p)
{
    TEditBase::CreateParams(p);
    p.NativeClass = HOTKEY_CLASSA;
}

void THotKey::CreateWnd()
{
    TEditBase::CreateWnd();
    // A new native control starts empty, so the stored combination is handed over here.
    SendMessageA(WindowHandle(), HKM_SETHOTKEY, ShortCutToHotKeyWord(FHotKey), 0);
}

TShortCut THotKey::HotKey() const
{
    if (!WindowHandle())
        return FHotKey;
    return HotKeyWordToShortCut(
        static_cast<std::uint16_t>(SendMessageA(WindowHandle(), HKM_GETHOTKEY, 0, 0)));
}

void THotKey::SetHotKey(TShortCut value)
{
    FHotKey = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), HKM_SETHOTKEY, ShortCutToHotKeyWord(value), 0);
}

void THotKey::WndProc(TMessage &m)
{
    // The control says nothing when the user changes the keys: compare
    // around every key message it handles.
    bool key = m.Msg == WM_KEYDOWN || m.Msg == WM_SYSKEYDOWN || m.Msg == WM_KEYUP || m.Msg == WM_SYSKEYUP ||
               m.Msg == WM_CHAR;
    TShortCut before = key && HandleAllocated() ? HotKey() : 0;
    TEditBase::WndProc(m);
    if (key && HandleAllocated()) {
        TShortCut after = HotKey();
        if (after != before) {
            // Stored before the event, so that a window made again later starts with the user's
            // latest combination.
            FHotKey = after;
            Fire(OnChange, this);
        }
    }
}

} // namespace corvale
