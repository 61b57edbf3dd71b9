#include "controls/FcEdit.h"

#include <stdexcept>

namespace corvale {

// --- TFcCustomEdit ---

TFcCustomEdit::TFcCustomEdit(TComponent *AOwner) : TFcFramed<TCustomEdit>(AOwner) {}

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
    p.Style &= ~static_cast<DWORD>(ES_MULTILINE | ES_RIGHT | ES_CENTER);
    p.Style |= FAlignment == taRightJustify ? ES_RIGHT : ES_LEFT;
}

void TFcCustomEdit::KeyPress(char &key)
{
    if (!Survives(this, [&] { TFcFramed<TCustomEdit>::KeyPress(key); })) {
        key = 0;
        return;
    }
    if (FTabOnEnter && key == '\r') {
        key = 0;
        PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
}

// --- TFcNumericEdit ---

TNumberSeparators LocaleSeparators()
{
    TNumberSeparators sep;
    char buf[8] = {};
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
    FFormatting = true;
    SetText(FRules.FormatText(FRules.LastValue));
    FFormatting = false;
}

void TFcNumericEdit::SetIntegersOnly(bool value)
{
    if (FRules.IntegersOnly == value)
        return;
    FRules.IntegersOnly = value;
    if (value)
        SetValue(RoundToInt32(Value()));
}

void TFcNumericEdit::SetMin(Extended value)
{
    if (FRules.Min == value)
        return;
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
    Extended v = Value();
    FRules.DisplayFormat = value;
    SetValue(v);
    if (!IsLoading())
        SetText(FRules.FormatText(v));
}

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
    if (ParseText() != value || GetText().empty())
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
    if (key != 0 && !IsValidChar(key)) {
        key = 0;
        RefuseBeep();
    }
}

void TFcNumericEdit::Change()
{
    if (IsLoading() || FFormatting)
        return;
    TFcEdit::Change();
}

void TFcNumericEdit::Loaded()
{
    TFcEdit::Loaded();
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
    return FRules.CheckValue(refused, value,
                             [this](Extended e, Extended a, bool &ac) { RangeError(e, a, ac); });
}

void TFcNumericEdit::Entering()
{
    FRules.LastValue = ParseText();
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
    SetText(FRules.FormatText(v));
    return true;
}

void TFcNumericEdit::Paste()
{
    if (ReadOnly() || !OpenClipboard(Handle()))
        return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto *p = static_cast<const char *>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::string kept = FRules.FilterPaste(text, {GetText(), SelStart(), SelLength()});
    if (kept.size() != text.size())
        RefuseBeep();
    if (!kept.empty())
        SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
}

void TFcNumericEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_ENTER:
        Entering();
        TFcEdit::WndProc(m);
        return;
    case CM_EXIT: {
        TLifeGuard alive(this);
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
