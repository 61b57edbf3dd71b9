#pragma once
// TFcCustomEdit / TFcEdit: the library's single-line framed edit, with a left
// or right text alignment and Enter as Tab. TFcNumericEdit keeps a number in
// its text: it refuses keys that cannot belong to one, formats the text on
// entering and leaving, and checks a range on leaving.
#include "controls/FramedControl.h"
#include "controls/NativeEdits.h"
#include "controls/logic/NumericEditLogic.h"

namespace corvale {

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

protected:
    void CreateParams(TCreateParams &params) override;
    void KeyPress(char &key) override;

    TAlignment FAlignment = taLeftJustify;
    bool FTabOnEnter = false;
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
