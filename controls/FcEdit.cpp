/*
 * Implements the framed single-line edit with an optional drop button in its non-client area, and
 * the numeric edit built on top of it. WM_NCCALCSIZE cuts the button's strip out of the client
 * area, WM_NCHITTEST records whether the pointer is over it, and the later mouse messages rely on
 * that record to choose between a button press and normal editing. A press takes the capture in
 * PressDropButton, and ReleaseDropButton gives it back. The numeric edit has its text as the
 * number and leaves parsing, formatting and range checks to FRules. It passes the exit message on
 * to the base only when Leaving accepts the value.
 */
#include "controls/FcEdit.h"

#include "controls/logic/DropButtonLogic.h"

#include <vssym32.h>

#include <stdexcept>

namespace corvale {

// --- TFcCustomEdit ---

TFcCustomEdit::TFcCustomEdit(TComponent *AOwner) : TFcFramed<TCustomEdit>(AOwner) {}

// The alignment is a window style that CreateParams picks, so an existing window has to be made
// again; before that, storing the value is enough.
void TFcCustomEdit::SetAlignment(TAlignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    if (HandleAllocated())
        RecreateWnd();
}

void TFcCustomEdit::CreateParams(TCreateParams &p)
{
    TFcFramed<TCustomEdit>::CreateParams(p);
    p.Style |= WS_CLIPCHILDREN;
    // ES_LEFT is zero, so left alignment exists only because the right and centre bits are cleared
    // here. Any value other than taRightJustify ends up left.
    p.Style &= ~static_cast<DWORD>(ES_MULTILINE | ES_RIGHT | ES_CENTER);
    p.Style |= FAlignment == taRightJustify ? ES_RIGHT : ES_LEFT;
}

void TFcCustomEdit::CreateWnd()
{
    TFcFramed<TCustomEdit>::CreateWnd();
    // The system control was made before it was subclassed: its frame is
    // calculated again, now with the button's strip.
    if (FDropButtonVisible)
        SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TFcCustomEdit::ButtonsAtLeft() const
{
    return GetSystemMetrics(SM_MIDEASTENABLED) && BiDiMode() == bdRightToLeft;
}

void TFcCustomEdit::SetDropButtonVisible(bool value)
{
    if (FDropButtonVisible == value)
        return;
    FDropButtonVisible = value;
    // Making the window again runs WM_NCCALCSIZE afresh, which cuts the strip out of the client
    // area or gives it back.
    if (HandleAllocated())
        RecreateWnd();
}

void TFcCustomEdit::SetDropButtonState(int value)
{
    if (!FDropButtonVisible || FDropButtonState == value)
        return;
    FDropButtonState = value;
    // The button lies outside the client area, so invalidating the client would not redraw it. A
    // WM_NCPAINT with 1 as its region asks for the whole frame.
    if (HandleAllocated())
        SendMessageA(WindowHandle(), WM_NCPAINT, 1, 0);
}

void TFcCustomEdit::SetFlatButtons(bool value)
{
    if (FFrame.Props.FlatButtons == value)
        return;
    FFrame.Props.FlatButtons = value;
    if (HandleAllocated())
        SendMessageA(WindowHandle(), WM_NCPAINT, 1, 0);
}

// Runs a whole press in one call: both events fire on the way down, not when the mouse button
// comes up. If a handler causes ReleaseDropButton to run, for instance by moving the focus, the
// capture is given up but the button keeps state 2 until the click handler returns.
void TFcCustomEdit::PressDropButton()
{
    if (!FDropButtonVisible)
        return;
    TLifeGuard alive(this);
    FPressRunning = true;
    SetCapture(Handle());
    SetDropButtonState(2);
    // The handlers may free the edit.
    DropButtonDown();
    if (!alive)
        return;
    DropButtonClick();
    if (!alive)
        return;
    SetDropButtonState(0);
    FPressRunning = false;
}

void TFcCustomEdit::ReleaseDropButton()
{
    if (!FPressRunning)
        SetDropButtonState(0);
    // Only a capture held by this window is released; one that a handler gave to another window,
    // such as a drop-down list, stays where it is.
    if (HandleAllocated() && GetCapture() == WindowHandle())
        ReleaseCapture();
}

// An empty message, whether there is no handler or the handler left it empty, is replaced by the
// built-in text. When Fire returns false, the method ends without a beep or an exception, so
// callers must not assume that it always throws.
void TFcCustomEdit::ValidateError()
{
    std::string message;
    if (OnValidateError && !Fire(OnValidateError, this, message))
        return;
    RefuseBeep();
    throw EDBEditError(message.empty() ? "Invalid input value" : message);
}

void TFcCustomEdit::KeyDown(WORD &key, TShiftState shift)
{
    // The key belongs to the caller, so it can still be cleared when the edit itself has gone; no
    // member may be touched after that.
    if (!Survives(this, [&] { TFcFramed<TCustomEdit>::KeyDown(key, shift); })) {
        key = 0;
        return;
    }
    // The shift state must be Alt alone: Ctrl+Alt+Down does not press the button. The key is
    // cleared before the handlers run, so it counts as used whatever they do.
    if (FDropButtonVisible && key == VK_DOWN && shift == TShiftState{ssAlt}) {
        key = 0;
        if (Survives(this, [&] { PressDropButton(); }))
            // No mouse button is down to release the capture taken for the press.
            ReleaseDropButton();
    }
}

void TFcCustomEdit::FrameStateChanged(bool viaMouse, bool inFrame)
{
    if (!FDropButtonVisible) {
        TFcFramed<TCustomEdit>::FrameStateChanged(viaMouse, inFrame);
        return;
    }
    FFrame.FrameStateChanged(viaMouse, inFrame);
    // With frame hot tracking no strip is given, as more than the button changes; otherwise only
    // the button's strip is named for redrawing. A pressed button skips the redraw, but the state
    // colour below is still applied.
    if ((FlatButtons() || FrameHotTrack() || ThemeServices().ThemesEnabled()) && FDropButtonState != 2) {
        const TRect strip = EditDropButtonHotStrip(ClientRect(), GetSystemMetrics(SM_CXVSCROLL), ButtonsAtLeft());
        RedrawHotLook(FrameHotTrack() ? nullptr : &strip);
    }
    ApplyStateColor();
}

void TFcCustomEdit::PaintFrameExtras(TCanvas &canvas)
{
    if (!FDropButtonVisible)
        return;
    const bool themes = ThemeServices().ThemesEnabled();
    const int inset = themes ? 1 : 2;
    const TRect r{inset, inset, Width() - inset, Height() - inset};
    const TRect b = EditDropButtonRect(Width(), Height(), inset, GetSystemMetrics(SM_CXVSCROLL), ButtonsAtLeft());
    TCanvasStateScope scope(canvas);
    canvas.IntersectClipRect(r);
    DrawDropButton(canvas, b);
    // The ring between the border and the client area, never the text.
    canvas.ExcludeClipRect(b);
    // The canvas counts from the window's corner and ClientRect from the client's, so the client
    // rectangle is shifted before it is excluded. With the window at x = 100 and the client origin
    // at 102, dx is 2 and a client spanning 0 to 60 is excluded as 2 to 62.
    POINT origin{0, 0};
    ::ClientToScreen(WindowHandle(), &origin);
    RECT wr;
    GetWindowRect(WindowHandle(), &wr);
    const TRect c = ClientRect();
    const int dx = origin.x - wr.left, dy = origin.y - wr.top;
    canvas.ExcludeClipRect({c.Left + dx, c.Top + dy, c.Right + dx, c.Bottom + dy});
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
}

// The order of the branches decides the look: a themed flat button at rest must be caught first,
// or the general themed branch would draw it raised. Focus counts as hot, just as the pointer
// does.
void TFcCustomEdit::DrawDropButton(TCanvas &canvas, const TRect &b)
{
    const bool themes = ThemeServices().ThemesEnabled();
    const bool hot = FFrame.FocusFlag || FFrame.MouseOver;
    const bool pressed = FDropButtonState == 2;
    if (themes && FlatButtons() && !hot) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(b);
        DrawDropDownArrow(canvas, b, true, false, Enabled());
    } else if (themes) {
        // Disabled outranks pressed, and pressed outranks hot, so a disabled edit under the
        // pointer still shows the disabled button.
        const int state = !Enabled() ? CBXS_DISABLED : pressed ? CBXS_PRESSED : hot ? CBXS_HOT : CBXS_NORMAL;
        ThemeServices().DrawElement(canvas.Handle(), L"COMBOBOX", CP_DROPDOWNBUTTON, state, b);
    } else if (!FlatButtons()) {
        UINT flags = DFCS_SCROLLCOMBOBOX;
        if (pressed)
            flags |= DFCS_FLAT | DFCS_PUSHED;
        if (!Enabled())
            flags |= DFCS_INACTIVE;
        canvas.Brush().SetColor(clBtnFace);
        RECT rc{b.Left, b.Top, b.Right, b.Bottom};
        DrawFrameControl(canvas.Handle(), &rc, DFC_SCROLL, flags);
    } else if (!hot) {
        canvas.Brush().SetColor(FFrame.StateColor(Enabled(), Focused()));
        canvas.FillRect(b);
        DrawDropDownArrow(canvas, b, false, false, Enabled());
    } else {
        PaintFlatButtonFace(canvas, b, FFlatButtonColor, pressed);
        DrawDropDownArrow(canvas, b, false, pressed, Enabled());
    }
}

void TFcCustomEdit::WndProc(TMessage &m)
{
    if (!FDropButtonVisible) {
        TFcFramed<TCustomEdit>::WndProc(m);
        return;
    }
    using Base = TFcFramed<TCustomEdit>;
    switch (m.Msg) {
    case WM_NCCALCSIZE: {
        // The first rectangle of either form is the one the client takes.
        auto *r = reinterpret_cast<RECT *>(m.LParam);
        // The strip is cut before the base runs, so whatever the base takes for its frame comes
        // off the narrowed rectangle. A proposed width of 100 with a cut of 17 reaches the base as
        // 83.
        const int w = EditDropButtonClientCut(GetSystemMetrics(SM_CXVSCROLL), ThemeServices().ThemesEnabled());
        if (ButtonsAtLeft())
            r->left += w;
        else
            r->right -= w;
        Base::WndProc(m);
        return;
    }
    case WM_NCHITTEST: {
        Base::WndProc(m);
        // Over the button when the point falls in its strip of the window.
        RECT wr;
        GetWindowRect(WindowHandle(), &wr);
        // Screen coordinates are negative on a monitor left of or above the primary one, so each
        // half must be widened as signed: 0xFFF6 means -10, not 65526.
        const int x = static_cast<short>(LOWORD(m.LParam)) - wr.left;
        const int y = static_cast<short>(HIWORD(m.LParam)) - wr.top;
        const TRect b = EditDropButtonRect(Width(), Height(), ThemeServices().ThemesEnabled() ? 1 : 2,
                                           GetSystemMetrics(SM_CXVSCROLL), ButtonsAtLeft());
        FOverButton = b.Contains({x, y});
        // The strip is not part of the client area. Answering HTCLIENT makes Windows send the
        // ordinary client mouse messages for it, which the cases below handle.
        if (FOverButton)
            m.Result = HTCLIENT;
        return;
    }
    case WM_SETCURSOR:
        // The arrow over the button, not the text cursor.
        if (FOverButton && LOWORD(m.LParam) == HTCLIENT)
            m.LParam = MAKELPARAM(HTNOWHERE, HIWORD(m.LParam));
        Base::WndProc(m);
        return;
    // The second click of a quick pair can arrive as a double-click message in place of a
    // button-down, so both count as a press.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (FOverButton) {
            // Taking the focus runs other handlers, which may free the edit; the press goes ahead
            // only if it is still there.
            if (!Focused() && !Survives(this, [&] { SetFocus(); }))
                return;
            PressDropButton();
            m.Result = 0;
            return;
        }
        if (!Survives(this, [&] { Base::WndProc(m); }))
            return;
        // If the click did not bring the focus here, any capture is given up at once.
        if (m.Msg == WM_LBUTTONDOWN && !Focused())
            ReleaseDropButton();
        return;
    case WM_RBUTTONDOWN:
        if (FOverButton) {
            m.Result = 0;
            return;
        }
        Base::WndProc(m);
        return;
    case WM_LBUTTONUP:
        ReleaseDropButton();
        Base::WndProc(m);
        return;
    case WM_KILLFOCUS:
        // The base goes first and may free the edit through its handlers, so the release depends
        // on its survival.
        if (Survives(this, [&] { Base::WndProc(m); }))
            ReleaseDropButton();
        return;
    default:
        Base::WndProc(m);
    }
}

void TFcCustomEdit::KeyPress(char &key)
{
    // Enter turned into Tab is gone before anything sees it: OnKeyPress, and
    // the number edits' filter, which would refuse it with a beep.
    if (FTabOnEnter && key == '\r') {
        key = 0;
        // Posted rather than sent, so the Tab is handled from the queue after this key press has
        // finished.
        PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    TFcFramed<TCustomEdit>::KeyPress(key);
}

// --- TFcNumericEdit ---

TNumberSeparators LocaleSeparators()
{
    TNumberSeparators sep;
    char buf[8] = {};
    // The returned length includes the closing null: 0 is a failure and 1 an empty separator, and
    // both keep the default. Only the first character of a longer separator is used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1)
        sep.Decimal = buf[0];
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, sizeof buf) > 1)
        sep.Thousands = buf[0];
    return sep;
}

TFcNumericEdit::TFcNumericEdit(TComponent *AOwner) : TFcEdit(AOwner)
{
    FRules.Separators = LocaleSeparators();
    SetBounds(Left(), Top(), 65, 21);
    FAlignment = taRightJustify;
    // The flag keeps Change silent while the first text is set. The separators are read before
    // this, since formatting depends on them.
    FFormatting = true;
    SetText(FRules.FormatText(FRules.LastValue));
    FFormatting = false;
}

void TFcNumericEdit::SetIntegersOnly(bool value)
{
    if (FRules.IntegersOnly == value)
        return;
    // The rule is switched before the rounded value is set, so that the text is written under the
    // new rule.
    FRules.IntegersOnly = value;
    if (value)
        SetValue(RoundToWhole(Value()));
}

void TFcNumericEdit::SetMin(Extended value)
{
    if (FRules.Min == value)
        return;
    // The present text is not checked against the new limit here; the range check runs when the
    // edit is left.
    FRules.SetMin(value);
    Invalidate();
}

void TFcNumericEdit::SetMax(Extended value)
{
    if (FRules.Max == value)
        return;
    FRules.SetMax(value);
    Invalidate();
}

void TFcNumericEdit::SetDisplayFormat(const std::string &value)
{
    if (FRules.DisplayFormat == value)
        return;
    // The value is read while the old format still applies, because the text was written with it.
    Extended v = Value();
    FRules.DisplayFormat = value;
    SetValue(v);
    // SetValue leaves a text alone that already reads as the value, so the new format needs this
    // write of its own. During loading it is left to Loaded.
    if (!IsLoading())
        SetText(FRules.FormatText(v));
}

// Reading can change the control: an empty text without AllowBlank is replaced by the formatted
// Min before it is parsed. A text that cannot be parsed yields Min and stays as it is.
Extended TFcNumericEdit::Value()
{
    try {
        std::string text = GetText();
        if (!text.empty())
            return FRules.ParseText(text);
        if (FRules.AllowBlank)
            return FRules.BlankValue;
        SetText(FRules.FormatText(FRules.Min));
        return ParseText();
    } catch (const std::exception &) {
        return FRules.Min;
    }
}

void TFcNumericEdit::SetValue(Extended value)
{
    // A blank that may stay blank is left alone when it already reads as the
    // value; without AllowBlank an empty text always shows the value.
    if (ParseText() != value || (GetText().empty() && !FRules.AllowBlank))
        SetText(FRules.FormatText(value));
}

bool TFcNumericEdit::IsValidChar(char key)
{
    return FRules.IsValidChar(key, {GetText(), SelStart(), SelLength()});
}

void TFcNumericEdit::KeyPress(char &key)
{
    if (!Survives(this, [&] { TFcEdit::KeyPress(key); })) {
        key = 0;
        return;
    }
    // The base has already run OnKeyPress and the Enter-to-Tab step. A key cleared there is
    // finished with, so it is neither tested nor answered with a beep.
    if (key != 0 && !IsValidChar(key)) {
        key = 0;
        RefuseBeep();
    }
}

void TFcNumericEdit::Change()
{
    // FFormatting is raised only by the constructor and Loaded, so text set on entering or leaving
    // is not silenced here.
    if (IsLoading() || FFormatting)
        return;
    TFcEdit::Change();
}

void TFcNumericEdit::Loaded()
{
    TFcEdit::Loaded();
    // The stored properties are in place by now, so the text is parsed and rewritten under the
    // final format and rules without firing OnChange.
    FFormatting = true;
    FRules.LastValue = ParseText();
    SetText(FRules.FormatText(FRules.LastValue));
    FFormatting = false;
}

void TFcNumericEdit::RangeError(Extended entered, Extended adjusted, bool &autoCorrect)
{
    Fire(OnRangeError, this, entered, adjusted, autoCorrect);
}

Extended TFcNumericEdit::CheckValue(bool &refused, Extended value)
{
    // The callback goes through the virtual RangeError, so a descendant or OnRangeError can change
    // autoCorrect, and the rules see the answer through the reference.
    return FRules.CheckValue(refused, value,
                             [this](Extended e, Extended a, bool &ac) { RangeError(e, a, ac); });
}

void TFcNumericEdit::Entering()
{
    FRules.LastValue = ParseText();
    // With AllowBlank the text is left as it stands, so a blank is not turned into a number just
    // by entering.
    if (!FRules.AllowBlank)
        SetText(FRules.FormatText(FRules.LastValue));
}

bool TFcNumericEdit::Leaving()
{
    if (FRules.AllowBlank && GetText().empty())
        return true;
    // The edit that lost the focus to another's reclaim lets its value stand
    // for now, or two refused values would pass the focus to and fro.
    if (TFocusReclaim::Active())
        return true;
    Extended v = FRules.Min;
    TLifeGuard alive(this);
    try {
        bool refused = false;
        v = CheckValue(refused, ParseText());
        // OnRangeError may free the edit.
        if (!alive)
            return false;
        if (refused) {
            // Begin and End bracket the focus change. If edit A refuses its value and takes the
            // focus back from edit B, B's own exit finds the reclaim active and lets its value
            // stand.
            if (TFocusReclaim::Begin()) {
                SetFocus();
                TFocusReclaim::End();
            }
            return false;
        }
    } catch (const std::exception &) {
        v = FRules.Min;
        SetValue(v);
    }
    // The checked value is written, not the typed one, so a corrected number becomes visible here.
    SetText(FRules.FormatText(v));
    return true;
}

void TFcNumericEdit::Paste()
{
    if (ReadOnly() || !OpenClipboard(Handle()))
        return;
    // The text is copied while the clipboard is open, because the data handle belongs to the
    // clipboard and must not be used after closing.
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto *p = static_cast<const char *>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::string kept = FRules.FilterPaste(text, {GetText(), SelStart(), SelLength()});
    // A partly fitting paste still goes in: if two of six characters are dropped, the edit beeps
    // and inserts the other four. TRUE below makes the insertion undoable.
    if (kept.size() != text.size())
        RefuseBeep();
    if (!kept.empty())
        SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

void TFcNumericEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_ENTER:
        // Runs before the base, so that whatever the base does on entering finds LastValue and the
        // text up to date.
        Entering();
        TFcEdit::WndProc(m);
        return;
    case CM_EXIT: {
        TLifeGuard alive(this);
        // A refused value stops the exit message here, so the base does not treat the edit as
        // left. The guard covers handlers that free the edit during the check.
        if (Leaving() && alive)
            TFcEdit::WndProc(m);
        return;
    }
    case WM_PASTE:
        Paste();
        return;
    case WM_CUT:
        if (!ReadOnly())
            TFcEdit::WndProc(m);
        return;
    default:
        TFcEdit::WndProc(m);
    }
}

} // namespace corvale
