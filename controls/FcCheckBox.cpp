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
        if (alive.Alive() && Focused() && ClickButton())
            Repaint();
        m.Result = 1;
        return;
    }
    TFcCustomGlyphButton::WndProc(m);
}

void TFcCustomCheckBox::GetStateGlyph(TBitmap &g)
{
    g.SetSize(GlyphWidth(), GlyphHeight());
    const TRect r = Bounds(0, 0, GlyphWidth(), GlyphHeight());
    if (UseCustomGlyphs()) {
        ExtractCustomGlyph(CheckGlyphCell(FState, ShowPressed(), Enabled()), g);
        return;
    }
    if (StylesActive()) {
        static const int base[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_MIXEDNORMAL};
        int state = base[FState] + (!Enabled() ? 3 : ShowPressed() ? 2 : MouseOver() ? 1 : 0);
        if (Transparent())
            PaintParentBackground(this, g.Canvas(), false);
        else {
            g.Canvas().Brush().SetColor(Color());
            g.Canvas().FillRect(r);
        }
        ThemeServices().DrawElement(g.Canvas().Handle(), L"BUTTON", BP_CHECKBOX, state, r);
        return;
    }
    if (HotTrack()) {
        if (LoadKeyedGlyph(CheckGlyphResource(FState), CheckGlyphColors(ColorInputs()), g))
            return;
    }
    g.Canvas().Brush().SetColor(TransparentColor());
    g.Canvas().FillRect(r);
    UINT flags = DFCS_BUTTONCHECK;
    if (FState == cbChecked)
        flags |= DFCS_CHECKED;
    else if (FState == cbGrayed)
        flags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (ShowPressed())
        flags |= DFCS_PUSHED;
    if (!Enabled())
        flags |= DFCS_INACTIVE;
    RECT rc = ToRECT(r);
    ::DrawFrameControl(g.Canvas().Handle(), &rc, DFC_BUTTON, flags);
}

} // namespace corvale
