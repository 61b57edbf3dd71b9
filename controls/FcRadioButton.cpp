/*
 * Makes a glyph button exclusive among the radio buttons of its parent. Clicks and keyboard focus
 * lead to SetChecked, which clears the siblings and then runs Click. Handlers may destroy the
 * button, so life guards are tested before it is used again.
 */
#include "controls/FcRadioButton.h"

#include "framework/ThemeServices.h"

#include <vssym32.h>

namespace corvale {

TFcRadioButton::TFcRadioButton(TComponent *AOwner) : TFcCustomGlyphButton(AOwner)
{
    SetAlignmentVertical(avTop);
    SetGlyphCount(6);
    SetTabStop(false);
    FColor = clWindow;
}

void TFcRadioButton::SetChecked(bool value)
{
    if (value == FChecked)
        return;
    // Set before the siblings are cleared. Clearing one stops at the test below and runs no Click,
    // so the calls can't go round in circles.
    FChecked = value;
    // Only the checked button is a tab stop, so Tab enters the group there.
    SetTabStop(value);
    Repaint();
    if (!value)
        return;
    TLifeGuard alive(this);
    UncheckSiblings();
    if (alive.Alive() && !FClicksDisabled)
        Click();
}

// The group is the parent's direct children; a second independent group needs its own parent.
void TFcRadioButton::UncheckSiblings()
{
    TWinControl *parent = Parent();
    if (!parent)
        return;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto *other = dynamic_cast<TFcRadioButton *>(parent->Controls(i)); other && other != this)
            other->SetChecked(false);
}

bool TFcRadioButton::ClickButton()
{
    TLifeGuard alive(this);
    if (!FChecked)
        SetChecked(true);
    // False tells the caller that the button was destroyed on the way and must not be touched.
    return alive.Alive();
}

void TFcRadioButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        FMouseClicking = true;
    TFcCustomGlyphButton::MouseDown(button, shift, x, y);
}

void TFcRadioButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        FMouseClicking = false;
    TFcCustomGlyphButton::MouseUp(button, shift, x, y);
}

void TFcRadioButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_SETFOCUS: {
        TLifeGuard alive(this);
        TFcCustomGlyphButton::WndProc(m);
        if (alive.Alive() && !FMouseClicking)
            SetChecked(true);
        return;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<unsigned>(m.WParam), Caption()) && CanFocus()) {
            // Gaining focus does the checking, through WM_SETFOCUS above.
            SetFocus();
            m.Result = 1;
            return;
        }
        break;
    case CM_DIALOGKEY: {
        TShiftState shift = KeyboardShiftState();
        if (m.WParam == VK_DOWN && !shift.Contains(ssShift) && !shift.Contains(ssCtrl) &&
            !shift.Contains(ssAlt) && !(m.LParam & (1 << 29)) && CanFocus()) {
            // With clicks disabled the key still counts as handled. Bit 29 of LParam, tested
            // above, is set while Alt is held.
            if (!FClicksDisabled)
                Click();
            m.Result = 1;
            return;
        }
        break;
    }
    }
    TFcCustomGlyphButton::WndProc(m);
}

TGlyphSources TFcRadioButton::DescribeGlyph() const
{
    TGlyphSources src;
    src.CustomCell = RadioGlyphCell(FChecked, ShowPressed(), Enabled());
    src.ThemePart = BP_RADIOBUTTON;
    src.ThemeNormalState = FChecked ? RBS_CHECKEDNORMAL : RBS_UNCHECKEDNORMAL;
    src.Kind = TGlyphKind::RadioButton;
    src.Resource = FChecked ? "FCCOMMON_RADIOBUTTON_CHECKED" : "FCCOMMON_RADIOBUTTON_UNCHECKED";
    src.Colors = RadioGlyphColors;
    src.FrameFlags = DFCS_BUTTONRADIO | DFCS_TRANSPARENT | (FChecked ? DFCS_CHECKED : 0);
    return src;
}

} // namespace corvale
