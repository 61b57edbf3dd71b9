/*
 * Steps a number that is held only as edit text, from buttons, keys and the wheel. A click on a
 * child button goes through the pair's UpRightClick or DownLeftClick to an event the edit has
 * wired to IncValue or DecValue; keys and wheel call the same two, and both end in Step. Value
 * parses the text through FRules, and SetValue writes the formatted number back. Size and font
 * changes run through PositionButtons, which sets the buttons' bounds and then the edit margins.
 * Event handlers may free the control, so stepping wraps such calls in Survives and stops when it
 * returns false.
 */
#include "controls/FcSpinEdit.h"

#include "controls/SystemQueries.h"
#include "framework/Bitmap.h"

namespace corvale {

// --- TFcSpinButton ---

void TFcSpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // An unset CanPress lets the press through; calling an empty std::function would throw.
    if (CanPress && !CanPress(button))
        return;
    TFcControlButton::MouseDown(button, shift, x, y);
}

// --- TFcSpinButtons ---

TFcSpinButtons::TFcSpinButtons(TComponent *AOwner) : TWinControl(AOwner)
{
    FColor = clBtnFace;
    FParentColor = false;
    // Both buttons must exist before UpdateStyles, which dereferences them unchecked.
    FUpRight = CreateButton();
    FDownLeft = CreateButton();
    // The lambdas call the virtual methods rather than firing the events themselves, so a derived
    // class can override what a click does.
    FUpRight->OnClick = [this](TObject *) { UpRightClick(); };
    FDownLeft->OnClick = [this](TObject *) { DownLeftClick(); };
    UpdateStyles();
    SetBounds(0, 0, 16, 25);
}

// Drops the pointer to a removed focus control, which CanPress would otherwise dereference on the
// next press.
void TFcSpinButtons::Notification(TComponent *component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

TFcSpinButton *TFcSpinButtons::CreateButton()
{
    // The pair owns the button, so the raw pointers kept here need no delete of their own.
    auto *b = new TFcSpinButton(this);
    b->SetParent(this);
    b->SetRepeatClicks(true);
    b->SetNumGlyphs(2);
    b->CanPress = [this](TMouseButton button) { return CanPress(button); };
    return b;
}

// Derives both styles from FDirection and the two custom flags, so it has to run after a change to
// one of them. Without custom glyphs, sdUpDown gives cbsUp and cbsDown, and the other direction
// gives cbsRight and cbsLeft.
void TFcSpinButtons::UpdateStyles()
{
    // A button with a glyph of its own shows the glyph, else its arrow.
    FUpRight->SetStyle(FCustomUpRight ? cbsNone : FDirection == sdUpDown ? cbsUp : cbsRight);
    FDownLeft->SetStyle(FCustomDownLeft ? cbsNone : FDirection == sdUpDown ? cbsDown : cbsLeft);
}

void TFcSpinButtons::SetGlyph(TFcSpinButton &button, const TBitmap *value)
{
    // Read before the glyph is replaced, so the count can be put back afterwards. A null bitmap
    // becomes an empty one, which GlyphChanged then treats as no custom glyph.
    const int numGlyphs = button.NumGlyphs();
    const TBitmap none;
    button.SetGlyph(value ? *value : none);
    // The glyph's shape does not decide the count here: it is a property.
    button.SetNumGlyphs(numGlyphs);
    GlyphChanged(button);
}

void TFcSpinButtons::GlyphChanged(TFcSpinButton &button)
{
    // The flag comes from the glyph the button now holds, not from what a caller passed, so an
    // empty bitmap also brings back the arrow.
    const bool custom = !button.Glyph().Empty();
    (&button == FUpRight ? FCustomUpRight : FCustomDownLeft) = custom;
    UpdateStyles();
    button.Invalidate();
}

// Decides whether a press may go down, moving the focus first when the left button is used. The
// pair itself is tried when the focus control is missing, cannot take the focus or already has it;
// with no target left, the press goes ahead.
bool TFcSpinButtons::CanPress(TMouseButton button)
{
    if (button != mbLeft)
        return true;
    TWinControl *target = nullptr;
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        target = FFocusControl;
    else if (TabStop() && CanFocus() && !Focused())
        target = this;
    if (!target)
        return true;
    target->SetFocus();
    // Another control's exit handling may keep the focus away: then the
    // press is vetoed quietly (no step, the button does not go down).
    return target->Focused();
}

void TFcSpinButtons::SetDirection(TSpinDirection value)
{
    if (FDirection == value)
        return;
    // Set before the glyphs are cleared, because SetGlyph ends in UpdateStyles, which picks the
    // arrows from this field.
    FDirection = value;
    // Glyphs drawn for the old direction would point the wrong way.
    SetGlyph(*FUpRight, nullptr);
    SetGlyph(*FDownLeft, nullptr);
    UpdateStyles();
    Invalidate();
}

void TFcSpinButtons::SetOrientation(TOrientation value)
{
    if (FOrientation == value)
        return;
    FOrientation = value;
    // Side by side, the pair needs twice the width: 17 becomes 34, and going back gives 17. While
    // loading, the width is left as it stands.
    if (!IsLoading()) {
        SetWidth(value == orVertical ? Width() / 2 : Width() * 2);
        Invalidate();
    }
}

void TFcSpinButtons::SetFlat(bool value)
{
    FFlat = value;
    FUpRight->SetFlat(value);
    FDownLeft->SetFlat(value);
}

void TFcSpinButtons::SetEnabled(bool value)
{
    TWinControl::SetEnabled(value);
    FUpRight->SetEnabled(value);
    FDownLeft->SetEnabled(value);
}

void TFcSpinButtons::SetColor(TColor value)
{
    TWinControl::SetColor(value);
    // Lets the colour be set before the buttons exist.
    if (FUpRight) {
        FUpRight->SetColor(value);
        FDownLeft->SetColor(value);
    }
}

void TFcSpinButtons::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    AdjustButtons();
}

void TFcSpinButtons::Loaded()
{
    TWinControl::Loaded();
    // Sizes set while the window was built placed no button.
    AdjustButtons();
}

void TFcSpinButtons::AdjustButtons()
{
    // Loaded repeats the call that is skipped here during loading.
    if (IsLoading() || !FUpRight)
        return;
    TSpinButtonRects r = SpinButtonRects(FOrientation, Width(), Height());
    FUpRight->SetBoundsRect(r.UpRight);
    FDownLeft->SetBoundsRect(r.DownLeft);
}

void TFcSpinButtons::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Without this answer a dialog would use the arrow keys to move between controls, and
        // KeyDown would not get them.
        m.Result = DLGC_WANTARROWS;
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // The two buttons cover the whole window, so the window's own mouse
        // handling, which goes to the button under the pointer, never asks to
        // hear when the pointer leaves it: asked here, a button the pointer
        // leaves straight off the window (or that a release left hot) cools.
        TLifeGuard alive(this);
        TWinControl::WndProc(m);
        // A handler run by the base call may have freed the window, so the guard is tested before
        // the handle is used. Leave tracking ends after one notice, hence the new request on each
        // move.
        if (alive && HandleAllocated()) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, WindowHandle(), 0};
            TrackMouseEvent(&track);
        }
        return;
    }
    case WM_SIZE:
        TWinControl::WndProc(m);
        AdjustButtons();
        return;
    default:
        TWinControl::WndProc(m);
    }
}

void TFcSpinButtons::KeyDown(WORD &key, TShiftState shift)
{
    // Up and Down work in both directions: with sideways arrows, Up clicks the right button and
    // Down the left one. The key is passed on to the base unchanged.
    if (key == VK_UP)
        FUpRight->Click();
    else if (key == VK_DOWN)
        FDownLeft->Click();
    TWinControl::KeyDown(key, shift);
}

// --- TFcSpinEdit ---

TFcSpinEdit::TFcSpinEdit(TComponent *AOwner) : TFcCustomEdit(AOwner)
{
    // Needed before SetValue(0) below, which formats its text through FRules.
    FRules.Separators = LocaleSeparators();
    FButtons = new TFcSpinButtons(this);
    FButtons->SetBounds(0, 0, 17, 17);
    FButtons->SetParent(this);
    FButtons->SetFocusControl(this);
    // The increment is read at each click, so a later SetIncrement takes effect without wiring the
    // event again.
    FButtons->OnUpRightClick = [this](TObject *) { IncValue(FRules.Increment); };
    FButtons->OnDownLeftClick = [this](TObject *) { DecValue(FRules.Increment); };
    SetBounds(Left(), Top(), 47, Height());
    FAlignment = taRightJustify;
    SetValue(0);
}

void TFcSpinEdit::CreateWnd()
{
    // The margins belong to the edit's window, so a newly created window needs them set again.
    TFcCustomEdit::CreateWnd();
    SetEditRect();
    PositionButtons();
}

void TFcSpinEdit::Loaded()
{
    TFcCustomEdit::Loaded();
    PositionButtons();
}

void TFcSpinEdit::DefineProperties(TFiler &filer)
{
    TFcCustomEdit::DefineProperties(filer);
    filer.DefineProperty("FlatButtonParentColor", &TFcOldPropReader::ReadOldBooleanProp);
}

TRect TFcSpinEdit::GetEditRect() const
{
    TRect r = ClientRect();
    // Leaves a gap of 2 beside the buttons: a client width of 47 with buttons of 17 puts the right
    // edge at 28.
    r.Right -= FButtons->Width() + 2;
    return r;
}

void TFcSpinEdit::SetEditRect()
{
    if (IsLoading() || !HandleAllocated())
        return;
    // X is the left margin and Y the right one, matching the low and high words that EM_SETMARGINS
    // expects.
    TPoint m = SpinEditMargins(FButtons->Width(), ButtonsAtLeft());
    SendMessageA(WindowHandle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(m.X, m.Y));
}

// Places the buttons and sets the margins, first growing the control if the font needs more
// height. SetHeight can re-enter this method through WM_SIZE; FGrowing keeps that inner pass from
// growing again. If the wanted height is reached, the outer pass returns, as the inner one has
// done the placing.
void TFcSpinEdit::PositionButtons()
{
    if (IsLoading())
        return;
    TSpinPlacement p =
        PlaceSpinButtons(GetFontHeight(Font()), Width(), Height(), FButtons->Width(), ButtonsAtLeft(),
                         FrameVisible() || Ctl3D(), ThemeServices().ThemesEnabled());
    if (p.GrowToHeight != 0 && !FGrowing) {
        // The resize places the buttons again; when alignment or constraints
        // hold the height, the second pass places them in what there is.
        FGrowing = true;
        SetHeight(p.GrowToHeight);
        FGrowing = false;
        if (Height() >= p.GrowToHeight)
            return;
    }
    // Reached when the height could not grow. If 24 is wanted but a constraint holds 20, the
    // placement is computed again with a font height of 0 and uses the 20 there are.
    if (p.GrowToHeight != 0)
        p = PlaceSpinButtons(0, Width(), Height(), FButtons->Width(), ButtonsAtLeft(),
                             FrameVisible() || Ctl3D(), ThemeServices().ThemesEnabled());
    FButtons->SetBoundsRect(p.Bounds);
    SetEditRect();
}

void TFcSpinEdit::SetButtonWidth(int value)
{
    if (value < 0)
        value = 0;
    if (FButtonWidth == value)
        return;
    FButtonWidth = value;
    // FButtonWidth is the width of one button, so a horizontal pair gets double: 17 gives 34.
    FButtons->SetWidth(Orientation() == orHorizontal ? value * 2 : value);
    PositionButtons();
    Invalidate();
}

void TFcSpinEdit::SetOrientation(TOrientation value)
{
    FButtons->SetOrientation(value);
    PositionButtons();
    Invalidate();
}

void TFcSpinEdit::SetFlatButtons(bool value)
{
    if (FlatButtons() == value)
        return;
    TFcCustomEdit::SetFlatButtons(value);
    FButtons->SetFlat(value);
    SetEditRect();
}

void TFcSpinEdit::SetFrameStyle(TFrameStyle value)
{
    TFcCustomEdit::SetFrameStyle(value);
    SetEditRect();
}

void TFcSpinEdit::SetCheckRange(bool value)
{
    if (FRules.CheckRange == value)
        return;
    FRules.CheckRange = value;
    // Reads the text and writes it back, so the number on show follows the new rule at once. The
    // setters for decimals and limits do the same.
    SetValue(Value());
}

void TFcSpinEdit::SetDecimals(int value)
{
    if (FRules.Decimals == value)
        return;
    FRules.Decimals = value;
    // Digits dropped here are gone, as the text is the only store: 1.25 shown with no decimals
    // becomes 1, and going back to two gives 1.00.
    SetValue(Value());
}

void TFcSpinEdit::SetIntegersOnly(bool value)
{
    if (FRules.IntegersOnly == value)
        return;
    FRules.IntegersOnly = value;
    // Turning the rule off leaves the text alone and Decimals at 0.
    if (value) {
        FRules.Decimals = 0;
        SetValue(RoundToWhole(Value()));
    }
}

void TFcSpinEdit::SetMin(Extended value)
{
    if (FRules.Min == value)
        return;
    FRules.SetMin(value);
    SetValue(Value());
    Invalidate();
}

void TFcSpinEdit::SetMax(Extended value)
{
    if (FRules.Max == value)
        return;
    FRules.SetMax(value);
    SetValue(Value());
    Invalidate();
}

// Not a pure read: when the text is empty and blanks are not allowed, the minimum is written into
// the edit first. The format shows decimals only where needed, so a minimum of 0.5 appears with
// one digit after the separator.
Extended TFcSpinEdit::Value()
{
    std::string text = GetText();
    if (text.empty()) {
        if (FRules.AllowBlank)
            return FRules.BlankValue;
        text = FormatFloat("0.##################", FRules.Min, FRules.Separators);
        SetText(text);
    }
    return FRules.TextValue(text);
}

void TFcSpinEdit::SetValue(Extended value)
{
    // Caret and length are taken before SetText replaces the text. A selection, or an edit without
    // a window, gets no caret restored.
    bool restore = Parent() && HandleAllocated() && SelLength() == 0;
    int selStart = restore ? SelStart() : 0;
    int oldLength = static_cast<int>(GetText().size());
    if (!Survives(this, [&] { SetText(FRules.ValueText(value)); }))
        return;
    if (restore)
        SetSelStart(CaretAfterRewrite(selStart, oldLength, static_cast<int>(GetText().size())));
}

bool TFcSpinEdit::CanChange(Extended newValue)
{
    // Starts as true, so a step goes ahead when no handler is set.
    bool allow = true;
    Fire(OnChanging, this, newValue, allow);
    return allow;
}

// Common end of button, key and wheel steps, so OnButtonClick fires for all three, after the text
// has changed. OnChanging gets the plain sum, before SetValue applies the rules: 99 stepped by 5
// is offered as 104 even with a maximum of 100.
void TFcSpinEdit::Step(Extended amount, TSpinButtonType button)
{
    if (ReadOnly()) {
        RefuseBeep();
        return;
    }
    Extended n = Value() + amount;
    bool allowed = false;
    // OnChanging and OnChange may free the control.
    if (!Survives(this, [&] { allowed = CanChange(n); }) || !allowed)
        return;
    if (Survives(this, [&] { SetValue(n); }))
        ButtonClick(button);
}

void TFcSpinEdit::KeyDown(WORD &key, TShiftState shift)
{
    if (!Survives(this, [&] { TFcCustomEdit::KeyDown(key, shift); })) {
        key = 0;
        return;
    }
    switch (key) {
    case VK_UP:
        IncValue(FRules.Increment);
        break;
    case VK_DOWN:
        DecValue(FRules.Increment);
        break;
    case VK_PRIOR:
        IncValue(FRules.PageSize);
        break;
    case VK_NEXT:
        DecValue(FRules.PageSize);
        break;
    // Delete produces no character, so KeyPress cannot stop it; it is refused here when key
    // editing is off. Otherwise the return leaves the key for the edit.
    case VK_DELETE:
        if (!FRules.AllowKeyEdit)
            RefuseBeep();
        else
            return;
        break;
    default:
        return;
    }
    // Marks the key as used, so the edit does not also move its caret. This writes the caller's
    // variable, not a member, and so holds even if a step freed the control.
    key = 0;
}

bool TFcSpinEdit::IsValidChar(char key)
{
    return FRules.IsValidChar(key, {GetText(), SelStart(), SelLength()});
}

void TFcSpinEdit::KeyPress(char &key)
{
    if (!Survives(this, [&] { TFcCustomEdit::KeyPress(key); })) {
        key = 0;
        return;
    }
    // A zero key was already consumed by the base, so it is neither judged nor answered with a
    // beep.
    if (key != 0 && !IsValidChar(key)) {
        key = 0;
        RefuseBeep();
    }
}

bool TFcSpinEdit::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    // The base's result is ignored: the step follows as long as the control survives, and the
    // wheel is reported as handled either way.
    if (!Survives(this, [&] { TFcCustomEdit::DoMouseWheelDown(shift, mousePos); }))
        return true;
    DecValue(shift.Contains(ssCtrl) ? FRules.PageSize : FRules.Increment);
    return true;
}

bool TFcSpinEdit::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    if (!Survives(this, [&] { TFcCustomEdit::DoMouseWheelUp(shift, mousePos); }))
        return true;
    IncValue(shift.Contains(ssCtrl) ? FRules.PageSize : FRules.Increment);
    return true;
}

void TFcSpinEdit::FrameStateChanged(bool viaMouse, bool inFrame)
{
    TFcCustomEdit::FrameStateChanged(viaMouse, inFrame);
    if (!FlatButtons())
        return;
    // An edit that keeps the focus stays warm when the pointer leaves. With themes the state shows
    // as flatness, without them as button colour.
    bool cold = !inFrame && !Focused();
    if (ThemeServices().ThemesEnabled()) {
        FButtons->SetFlat(cold);
        FButtons->SetColor(Color());
    } else {
        FButtons->SetColor(cold ? Color() : FlatButtonColor());
    }
}

void TFcSpinEdit::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_ENTER:
        TFcCustomEdit::WndProc(m);
        SetEditRect();
        return;
    case CM_EXIT:
        if (!Survives(this, [&] { TFcCustomEdit::WndProc(m); }))
            return;
        SetEditRect();
        if (FRules.AllowBlank && GetText().empty())
            return;
        // Puts typed text into its standard form on leaving: 5 with two decimals becomes 5.00. An
        // allowed blank has already returned above.
        SetValue(FRules.TextValue(GetText()));
        return;
    case CM_ENABLEDCHANGED:
        TFcCustomEdit::WndProc(m);
        SetEditRect();
        FButtons->SetEnabled(Enabled());
        if (FlatButtons())
            FButtons->SetColor(Color());
        return;
    case CM_FONTCHANGED:
        TFcCustomEdit::WndProc(m);
        SetEditRect();
        FButtons->SetEnabled(Enabled());
        // A taller font grows the control at once.
        if (HandleAllocated())
            PositionButtons();
        return;
    case WM_SIZE:
        TFcCustomEdit::WndProc(m);
        PositionButtons();
        return;
    case WM_NCPAINT:
        TFcCustomEdit::WndProc(m);
        // The common controls' edit draws the visual style's border, as its
        // focus or hot state changes, on a device context of its whole window
        // that does not leave child windows out: the style's edit background
        // covers the buttons, which nothing else tells to paint again.
        if (FButtons->HandleAllocated())
            RedrawWindow(FButtons->WindowHandle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    // A menu or another program can send these without a keystroke, so the checks in KeyDown and
    // KeyPress would not see them.
    case WM_PASTE:
    case WM_CUT:
        if (FRules.AllowKeyEdit && !ReadOnly())
            TFcCustomEdit::WndProc(m);
        return;
    default:
        TFcCustomEdit::WndProc(m);
    }
}

} // namespace corvale
