/*
 * Adds a state of two or three values to a glyph button and picks the glyph that shows it. Mouse,
 * space bar and accelerator all end in ClickButton, which moves to the next state; SetState stores
 * it, repaints and raises the click. Setting the state from code thus clicks too, unless
 * FClicksDisabled is set.
 */
#include "controls/FcCheckBox.h"

#include "framework/ThemeServices.h"

#include <vssym32.h>

namespace corvale {

TFcCustomCheckBox::TFcCustomCheckBox(TComponent *AOwner) : TFcCustomGlyphButton(AOwner)
{
    SetAlignmentVertical(avTop);
    SetGlyphCount(9);
    FColor = clWindow;
}

void TFcCustomCheckBox::SetState(TCheckBoxState value)
{
    if (value == FState)
        return;
    FState = value;
    Repaint();
    // Comes last: the handler sees the new state, and it may free the control.
    if (!FClicksDisabled)
        Click();
}

bool TFcCustomCheckBox::ClickButton()
{
    TLifeGuard alive(this);
    SetState(NextCheckState(FState, FAllowGrayed));
    return alive.Alive();
}

void TFcCustomCheckBox::KeyDown(WORD &key, TShiftState shift)
{
    if (!Survives(this, [&] { TFcCustomGlyphButton::KeyDown(key, shift); }))
        return;
    if (key == VK_ESCAPE) {
        // Escape drops a press begun with the space bar, so releasing the key later does not
        // change the state.
        FPress.SpacePressed = false;
        FPress.ShowPressed = false;
        Repaint();
    } else if (key == VK_SPACE) {
        FPress.SpacePressed = true;
        FPress.ShowPressed = true;
        Repaint();
    }
}

void TFcCustomCheckBox::KeyUp(WORD &key, TShiftState shift)
{
    if (key == VK_SPACE) {
        FPress.ShowPressed = false;
        if (FPress.SpacePressed) {
            FPress.SpacePressed = false;
            if (!ClickButton())
                return;
        }
        Repaint();
    }
    TFcCustomGlyphButton::KeyUp(key, shift);
}

void TFcCustomCheckBox::DoExit()
{
    if (!Survives(this, [this] { TFcCustomGlyphButton::DoExit(); }))
        return;
    FPress.ShowPressed = false;
    Repaint();
}

void TFcCustomCheckBox::WndProc(TMessage &m)
{
    if (m.Msg == CM_DIALOGCHAR && IsAccel(static_cast<unsigned>(m.WParam), Caption()) && CanFocus()) {
        TLifeGuard alive(this);
        SetFocus();
        // Taking the focus can run handlers that free the box or move the focus on, so both are
        // checked before the click.
        if (alive.Alive() && Focused() && ClickButton())
            Repaint();
        m.Result = 1;
        return;
    }
    TFcCustomGlyphButton::WndProc(m);
}

TGlyphSources TFcCustomCheckBox::DescribeGlyph() const
{
    // Both tables are indexed by FState, so their order must be unchecked, checked, grayed.
    static const int themeStates[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL};
    static const unsigned frameFlags[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED,
                                          DFCS_BUTTONCHECK | DFCS_BUTTON3STATE | DFCS_CHECKED};
    TGlyphSources src;
    src.CustomCell = CheckGlyphCell(FState, ShowPressed(), Enabled());
    src.ThemePart = BP_CHECKBOX;
    src.ThemeNormalState = themeStates[FState];
    src.Kind = TGlyphKind::CheckBox;
    src.Resource = CheckGlyphResource(FState);
    src.Colors = CheckGlyphColors;
    src.FrameFlags = frameFlags[FState];
    return src;
}

} // namespace corvale
