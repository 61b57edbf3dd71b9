/*
 * Reports the caret of a native multi-line edit as a 1-based line and column, and moves it on
 * request. Positions are not cached: each question goes to the edit control as a message. Key,
 * click and text-change overrides run the inherited handler, then LineColChange, which fires its
 * event and goes on to ClipboardChange. A handler may free the memo, so these chains go on only
 * while Survives returns true. The wheel is turned into scroll messages here unless OnMouseWheel
 * is assigned.
 */
#include "controls/FcMemo.h"

#include "controls/SystemQueries.h"
#include "controls/logic/EditKeysLogic.h"
#include "platform/Platform.h"

namespace corvale {

namespace {
constexpr TFramedPolicy kAskFocusAtPaint{false, false};
} // namespace

TFcMemo::TFcMemo(TComponent *AOwner) : TFcFramed<TCustomMemo>(AOwner, kAskFocusAtPaint) {}

// EM_CHARFROMPOS packs the character index into the low word and the line into the high word, so
// both wrap at 65536. On failure the result and line are both -1.
int TFcMemo::CaretCharIndex(int &line) const
{
    HWND wnd = WindowHandle();
    POINT p{};
    GetCaretPos(&p);
    LRESULT r = SendMessageA(wnd, EM_CHARFROMPOS, 0, MAKELPARAM(p.x, p.y));
    if (r == -1) {
        line = -1;
        return -1;
    }
    line = HIWORD(r);
    return LOWORD(r);
}

int TFcMemo::Column() const
{
    if (!WindowHandle())
        return 1;
    int line = 0;
    int low = CaretCharIndex(line);
    if (low < 0)
        return 1;
    // The line's own number from its full index: the 16-bit answer is only
    // good for unwrapping the character position against the line's start.
    int caretLine =
        static_cast<int>(SendMessageA(WindowHandle(), EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0));
    // With a selection, EM_LINEFROMCHAR with -1 answers for the selection's start, which need not
    // be where the caret is.
    if (SelLength() != 0)
        caretLine = line;
    int start =
        static_cast<int>(SendMessageA(WindowHandle(), EM_LINEINDEX, static_cast<WPARAM>(caretLine), 0));
    // For a caret at character 70005 on a line starting at 70000, low is 4469 and start is 70000.
    return ColumnFromCharPos(static_cast<std::uint16_t>(low), start);
}

int TFcMemo::Line() const
{
    if (!WindowHandle())
        return 1;
    // SelStart is the caret only without a selection; otherwise the caret may stand at the other
    // end.
    if (SelLength() != 0) {
        int line = 0;
        return CaretCharIndex(line) < 0 ? 1 : line + 1;
    }
    return static_cast<int>(
               SendMessageA(WindowHandle(), EM_LINEFROMCHAR, static_cast<WPARAM>(SelStart()), 0)) +
           1;
}

void TFcMemo::SetColumn(int value)
{
    // A column before the first character would land on the previous line.
    if (value < 1)
        return;
    HWND wnd = Handle();
    int start = static_cast<int>(SendMessageA(wnd, EM_LINEINDEX, static_cast<WPARAM>(Line() - 1), 0));
    int length = static_cast<int>(SendMessageA(wnd, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
    // One past the last character is still a caret position: on a line of 5 characters, 6 is
    // accepted and 7 is ignored.
    if (value > length + 1)
        return;
    SendMessageA(wnd, EM_SETSEL, static_cast<WPARAM>(start + value - 1), start + value - 1);
    LineColChange();
}

void TFcMemo::SetLine(int value)
{
    HWND wnd = Handle();
    LRESULT start = SendMessageA(wnd, EM_LINEINDEX, static_cast<WPARAM>(value - 1), 0);
    if (start < 0)
        return;
    SendMessageA(wnd, EM_SETSEL, static_cast<WPARAM>(start), start);
    // EM_LINEINDEX takes -1 as the current line, so a value of 0 does not fail above; reading the
    // line back catches it.
    if (Line() != value)
        return;
    int first = static_cast<int>(SendMessageA(wnd, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageA(wnd, EM_LINESCROLL, 0, value - first - 1);
    LineColChange();
}

void TFcMemo::LineColChange()
{
    if (Survives(this, [&] { Fire(OnLineColChange, this, Line(), Column()); }))
        ClipboardChange();
}

void TFcMemo::ClipboardChange()
{
    // Spares the clipboard query when nobody listens.
    if (!OnClipboardChange)
        return;
    Fire(OnClipboardChange, this, SelLength() != 0, Platform().Clipboard().ClipboardHasText());
}

void TFcMemo::CreateWnd()
{
    TFcFramed<TCustomMemo>::CreateWnd();
    LineColChange();
    ClipboardChange();
}

void TFcMemo::Change()
{
    // The handler may free the memo.
    if (Survives(this, [&] { TFcFramed<TCustomMemo>::Change(); }))
        LineColChange();
}

void TFcMemo::Click()
{
    // The handler may free the memo.
    if (Survives(this, [&] { TFcFramed<TCustomMemo>::Click(); }))
        LineColChange();
}

void TFcMemo::KeyDown(WORD &key, TShiftState shift)
{
    // The handler may free the memo.
    if (Survives(this, [&] { TFcFramed<TCustomMemo>::KeyDown(key, shift); }))
        LineColChange();
}

void TFcMemo::KeyUp(WORD &key, TShiftState shift)
{
    // The handler may free the memo.
    if (Survives(this, [&] { TFcFramed<TCustomMemo>::KeyUp(key, shift); }))
        LineColChange();
}

void TFcMemo::KeyPress(char &key)
{
    if (FTabOnEnter && key == '\r') {
        // A zero key inserts no line break. The Tab is posted, so it passes through the message
        // queue like a typed key.
        key = 0;
        PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    TFcFramed<TCustomMemo>::KeyPress(key);
}

void TFcMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (Survives(this, [&] { TFcFramed<TCustomMemo>::MouseUp(button, shift, x, y); }))
        ClipboardChange();
}

bool TFcMemo::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (OnMouseWheel)
        return TFcFramed<TCustomMemo>::DoMouseWheel(shift, wheelDelta, mousePos);
    const unsigned lines = WheelScrollLines();
    TWheelScroll s = WheelScrollFor(wheelDelta, lines);
    WPARAM code = s.Count < 1 ? (s.Pages ? SB_PAGEDOWN : SB_LINEDOWN) : (s.Pages ? SB_PAGEUP : SB_LINEUP);
    int n = s.Count < 0 ? -s.Count : s.Count;
    for (int i = 0; i < n; ++i) {
        LRESULT r = SendMessageA(Handle(), EM_SCROLL, code, 0);
        // EM_SCROLL returns TRUE in the high word and the lines moved in the low word; a zero in
        // either means there is nothing more to scroll.
        if (HIWORD(r) == 0 || LOWORD(r) == 0)
            break;
    }
    return true;
}

TFcHotKeyEdit::TFcHotKeyEdit(TComponent *AOwner) : TFcFramed<THotKey>(AOwner, kAskFocusAtPaint)
{
    SetBounds(Left(), Top(), Width(), 21);
}

} // namespace corvale
