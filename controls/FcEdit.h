#pragma once
// TFcCustomEdit / TFcEdit: the library's single-line framed edit, with a left
// or right text alignment and Enter as Tab. TFcNumericEdit keeps a number in
// its text: it refuses keys that cannot belong to one, formats the text on
// entering and leaving, and checks a range on leaving.
#include "controls/FramedControl.h"
#include "framework/NativeEdits.h"
#include "controls/logic/NumericEditLogic.h"

#include <stdexcept>
#include <string>

namespace corvale {

// The error of an input its edit refuses.
class EDBEditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TValidateErrorEvent = TEvent<void(TObject *Sender, std::string &Message)>;

class TFcCustomEdit : public TFcFramed<TCustomEdit> {
public:
    explicit TFcCustomEdit(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment value);
    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool value) { FTabOnEnter = value; }
    // The text area; narrowed by controls with buttons inside.
    virtual TRect GetEditRect() const { return ClientRect(); }
    virtual void DefineProperties(TFiler &filer) { DefineFrameProperties(filer); }

    // A drop button in the non-client area, at the right edge (the left one
    // where the scroll bar sits at the left); shown only when asked for.
    bool DropButtonVisible() const { return FDropButtonVisible; }
    virtual void SetDropButtonVisible(bool value);
    // 0 normal, 2 pressed.
    int DropButtonState() const { return FDropButtonState; }
    virtual void SetDropButtonState(int value);
    bool FlatButtons() const { return FFrame.Props.FlatButtons; }
    virtual void SetFlatButtons(bool value);
    TColor FlatButtonColor() const { return FFlatButtonColor; }
    void SetFlatButtonColor(TColor value) { FFlatButtonColor = value; }
    // The pointer was over the drop button at the last hit test.
    bool OverDropButton() const { return FOverButton; }

    // A press of the drop button: down, then click.
    TNotifyEvent OnDropButtonDown;
    TNotifyEvent OnDropButtonClick;
    // Supplies the text of an input the edit refuses.
    TValidateErrorEvent OnValidateError;

protected:
    void CreateParams(TCreateParams &params) override;
    void CreateWnd() override;
    void KeyPress(char &key) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void WndProc(TMessage &message) override;
    void FrameStateChanged(bool viaMouse, bool inFrame) override;
    void PaintFrameExtras(TCanvas &canvas) override;
    virtual void DrawDropButton(TCanvas &canvas, const TRect &bounds);
    virtual void DropButtonDown() { Fire(OnDropButtonDown, this); }
    virtual void DropButtonClick() { Fire(OnDropButtonClick, this); }
    void PressDropButton();
    void ReleaseDropButton();
    // An input was refused: OnValidateError may give the message; the edit
    // beeps and raises EDBEditError with it, or with its own.
    virtual void ValidateError();
    // The scroll bar, and so the buttons, sit at the left (right-to-left
    // reading on a system with Middle East support).
    bool ButtonsAtLeft() const;

    TAlignment FAlignment = taLeftJustify;
    bool FTabOnEnter = false;

private:
    bool FDropButtonVisible = false;
    bool FOverButton = false;
    bool FPressRunning = false;
    int FDropButtonState = 0;
    TColor FFlatButtonColor = clBtnFace;
};

class TFcEdit : public TFcCustomEdit {
public:
    using TFcCustomEdit::TFcCustomEdit;
};

// The system's decimal and thousands separators.
TNumberSeparators LocaleSeparators();

using TFcRangeErrorEvent =
    TEvent<void(TObject *Sender, Extended EnteredValue, Extended AdjustedValue, bool &AutoCorrect)>;

class TFcNumericEdit : public TFcEdit {
public:
    explicit TFcNumericEdit(TComponent *AOwner);

    TNumericEditLogic &Rules() { return FRules; }
    bool AllowBlank() const { return FRules.AllowBlank; }
    void SetAllowBlank(bool value) { FRules.AllowBlank = value; }
    Extended BlankValue() const { return FRules.BlankValue; }
    void SetBlankValue(Extended value) { FRules.BlankValue = value; }
    bool CheckRange() const { return FRules.CheckRange; }
    void SetCheckRange(bool value) { FRules.CheckRange = value; }
    bool IntegersOnly() const { return FRules.IntegersOnly; }
    void SetIntegersOnly(bool value);
    Extended Min() const { return FRules.Min; }
    void SetMin(Extended value);
    Extended Max() const { return FRules.Max; }
    void SetMax(Extended value);
    const std::string &DisplayFormat() const { return FRules.DisplayFormat; }
    void SetDisplayFormat(const std::string &value);
    Extended Value();
    void SetValue(Extended value);
    std::int32_t IntValue() { return RoundToInt32(Value()); }
    void SetIntValue(std::int32_t value) { SetValue(value); }

    virtual bool IsValidChar(char key);
    std::string FormatText(Extended value) const { return FRules.FormatText(value); }
    Extended ParseText() const { return FRules.ParseText(GetText()); }

    TFcRangeErrorEvent OnRangeError;

protected:
    void KeyPress(char &key) override;
    void Change() override;
    void Loaded() override;
    void WndProc(TMessage &message) override;
    virtual void RangeError(Extended entered, Extended adjusted, bool &autoCorrect);
    Extended CheckValue(bool &refused, Extended value);

private:
    void Entering();
    // False when the value was refused and the focus taken back.
    bool Leaving();
    void Paste();

    TNumericEditLogic FRules;
    bool FFormatting = false;
};

} // namespace corvale
