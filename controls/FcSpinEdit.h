#pragma once
// TFcSpinButtons: a pair of repeating arrow buttons, stacked or side by side.
// TFcSpinEdit: a framed edit with the buttons inside its right edge; the
// buttons, the arrow and page keys and the wheel step a number kept in range
// and shown with a fixed number of decimals.
#include "controls/FcEdit.h"
#include "controls/FcToolButton.h"
#include "controls/logic/SpinEditLogic.h"

#include <functional>

namespace corvale {

// A spin button whose press can be vetoed before it goes down (the focus
// could not be moved to the edit): no error, no step.
class TFcSpinButton : public TFcControlButton {
public:
    using TFcControlButton::TFcControlButton;
    std::function<bool(TMouseButton)> CanPress;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
};

class TFcSpinButtons : public TWinControl {
public:
    explicit TFcSpinButtons(TComponent *AOwner);

    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    void SetEnabled(bool value) override;
    void SetColor(TColor value) override;
    // Takes the focus when a button is pressed; forgotten when it is freed.
    TWinControl *FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl *value) { SetWatched(FFocusControl, value); }
    TFcSpinButton *UpRightButton() const { return FUpRight; }
    TFcSpinButton *DownLeftButton() const { return FDownLeft; }
    // Glyphs of the buttons' own in place of the arrows: a bitmap is copied
    // in; none (or an empty one) brings the arrow back.
    const TBitmap &GlyphUpRight() const { return FUpRight->Glyph(); }
    void SetGlyphUpRight(const TBitmap *value) { SetGlyph(*FUpRight, value); }
    const TBitmap &GlyphDownLeft() const { return FDownLeft->Glyph(); }
    void SetGlyphDownLeft(const TBitmap *value) { SetGlyph(*FDownLeft, value); }
    int NumGlyphsUpRight() const { return FUpRight->NumGlyphs(); }
    void SetNumGlyphsUpRight(int value) { FUpRight->SetNumGlyphs(value); }
    int NumGlyphsDownLeft() const { return FDownLeft->NumGlyphs(); }
    void SetNumGlyphsDownLeft(int value) { FDownLeft->SetNumGlyphs(value); }
    // Whether a button shows a glyph of its own (and a layout stores it).
    bool CustomGlyphUpRight() const { return FCustomUpRight; }
    bool CustomGlyphDownLeft() const { return FCustomDownLeft; }
    // The custom-glyph flag and the style of a button follow its glyph.
    void GlyphChanged(TFcSpinButton &button);
    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnUpRightClick;
    TNotifyEvent OnDownLeftClick;

protected:
    void WndProc(TMessage &message) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void Notification(TComponent *component, TOperation operation) override;
    void Loaded() override;
    virtual void UpRightClick() { Fire(OnUpRightClick, this); }
    virtual void DownLeftClick() { Fire(OnDownLeftClick, this); }
    void AdjustButtons();
    void UpdateStyles();

private:
    TFcSpinButton *CreateButton();
    bool CanPress(TMouseButton button);
    void SetGlyph(TFcSpinButton &button, const TBitmap *value);

    TSpinDirection FDirection = sdUpDown;
    TOrientation FOrientation = orVertical;
    TFcSpinButton *FUpRight = nullptr;
    TFcSpinButton *FDownLeft = nullptr;
    TWinControl *FFocusControl = nullptr;
    bool FFlat = false;
    bool FCustomUpRight = false;
    bool FCustomDownLeft = false;
};

using TSpinChangingEvent = TEvent<void(TObject *Sender, Extended NewValue, bool &AllowChange)>;
using TSpinButtonEvent = TEvent<void(TObject *Sender, TSpinButtonType Button)>;

class TFcSpinEdit : public TFcCustomEdit {
public:
    explicit TFcSpinEdit(TComponent *AOwner);

    TSpinEditLogic &Rules() { return FRules; }
    bool AllowKeyEdit() const { return FRules.AllowKeyEdit; }
    void SetAllowKeyEdit(bool value) { FRules.AllowKeyEdit = value; }
    bool AllowBlank() const { return FRules.AllowBlank; }
    void SetAllowBlank(bool value) { FRules.AllowBlank = value; }
    Extended BlankValue() const { return FRules.BlankValue; }
    void SetBlankValue(Extended value) { FRules.BlankValue = value; }
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    bool CheckRange() const { return FRules.CheckRange; }
    void SetCheckRange(bool value);
    int Decimals() const { return FRules.Decimals; }
    void SetDecimals(int value);
    Extended Increment() const { return FRules.Increment; }
    void SetIncrement(Extended value) { FRules.Increment = value; }
    bool IntegersOnly() const { return FRules.IntegersOnly; }
    void SetIntegersOnly(bool value);
    Extended Min() const { return FRules.Min; }
    void SetMin(Extended value);
    Extended Max() const { return FRules.Max; }
    void SetMax(Extended value);
    Extended PageSize() const { return FRules.PageSize; }
    void SetPageSize(Extended value) { FRules.PageSize = value; }
    void SetFlatButtons(bool value) override;
    TOrientation Orientation() const { return FButtons->Orientation(); }
    void SetOrientation(TOrientation value);
    TSpinDirection Direction() const { return FButtons->Direction(); }
    void SetDirection(TSpinDirection value) { FButtons->SetDirection(value); }
    const TBitmap &ButtonUpGlyph() const { return FButtons->GlyphUpRight(); }
    void SetButtonUpGlyph(const TBitmap *value) { FButtons->SetGlyphUpRight(value); }
    const TBitmap &ButtonDownGlyph() const { return FButtons->GlyphDownLeft(); }
    void SetButtonDownGlyph(const TBitmap *value) { FButtons->SetGlyphDownLeft(value); }
    int ButtonUpNumGlyphs() const { return FButtons->NumGlyphsUpRight(); }
    void SetButtonUpNumGlyphs(int value) { FButtons->SetNumGlyphsUpRight(value); }
    int ButtonDownNumGlyphs() const { return FButtons->NumGlyphsDownLeft(); }
    void SetButtonDownNumGlyphs(int value) { FButtons->SetNumGlyphsDownLeft(value); }
    void SetFrameStyle(TFrameStyle value) override;

    Extended Value();
    void SetValue(Extended value);
    std::int32_t IntValue() { return RoundToInt32(Value()); }
    void SetIntValue(std::int32_t value) { SetValue(value); }

    TFcSpinButtons *Buttons() const { return FButtons; }
    TFcSpinButton *GetSpinButton(int index) const
    {
        return index == 1 ? FButtons->DownLeftButton() : FButtons->UpRightButton();
    }
    TRect GetEditRect() const override;
    void DefineProperties(TFiler &filer) override;

    TSpinChangingEvent OnChanging;
    TSpinButtonEvent OnButtonClick;

protected:
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage &message) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void KeyPress(char &key) override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    void FrameStateChanged(bool viaMouse, bool inFrame) override;

    virtual bool CanChange(Extended newValue);
    virtual void ButtonClick(TSpinButtonType button) { Fire(OnButtonClick, this, button); }
    virtual bool IsValidChar(char key);
    void IncValue(Extended amount) { Step(amount, sbUp); }
    void DecValue(Extended amount) { Step(-amount, sbDown); }
    void PositionButtons();
    void SetEditRect();

private:
    void Step(Extended amount, TSpinButtonType button);

    TSpinEditLogic FRules;
    TFcSpinButtons *FButtons = nullptr;
    int FButtonWidth = 17;
    bool FGrowing = false;
};

} // namespace corvale
