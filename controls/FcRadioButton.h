#pragma once
// TFcRadioButton: a glyph button that, once checked, unchecks the radio
// buttons of its own parent; taking the focus other than by a mouse press
// checks it. A tab stop only while checked.
#include "controls/FcGlyphButton.h"

namespace corvale {

class TFcRadioButton : public TFcCustomGlyphButton {
public:
    explicit TFcRadioButton(TComponent *AOwner);

    bool Checked() const override { return FChecked; }
    void SetChecked(bool value) override;

protected:
    void WndProc(TMessage &message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool ClickButton() override;
    TGlyphSources DescribeGlyph() const override;

private:
    void UncheckSiblings();

    bool FChecked = false;
    bool FMouseClicking = false;
};

} // namespace corvale
