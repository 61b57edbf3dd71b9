#pragma once
// TFcCustomCheckBox / TFcCheckBox: a glyph button with three states; a click
// cycles them (grayed only when AllowGrayed), Space presses and releases it,
// Escape cancels a Space press.
#include "controls/FcGlyphButton.h"

namespace corvale {

class TFcCustomCheckBox : public TFcCustomGlyphButton {
public:
    explicit TFcCustomCheckBox(TComponent *AOwner);

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    TCheckBoxState State() const { return FState; }
    // A change repaints and clicks (unless an action set it).
    virtual void SetState(TCheckBoxState value);
    bool Checked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    bool SpacePressed() const { return FPress.SpacePressed; }

protected:
    void WndProc(TMessage &message) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void KeyUp(WORD &key, TShiftState shift) override;
    void DoExit() override;
    bool ClickButton() override;
    TGlyphSources DescribeGlyph() const override;

private:
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TFcCheckBox : public TFcCustomCheckBox {
public:
    using TFcCustomCheckBox::TFcCustomCheckBox;
};

} // namespace corvale
