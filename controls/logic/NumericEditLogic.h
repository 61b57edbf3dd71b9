#pragma once
// The rules of the numeric edit: which typed keys can belong to a number,
// how the text is read as a number and formatted from one, and how the range
// check corrects or refuses a value on leaving.
#include "controls/logic/NumberText.h"

#include <functional>
#include <string>

namespace corvale {

// The text and selection a typed key would change.
struct TEditSelection {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
    std::string Selected() const;
    bool WholeTextSelected() const { return SelStart == 0 && SelLength == static_cast<int>(Text.size()); }
};

// The decimal separator may be typed where the text has none yet, or over a
// selection that holds the one it has.
bool DecimalSeparatorAllowed(const TEditSelection &sel, char separator);

// (EnteredValue, AdjustedValue, var AutoCorrect)
using TRangeErrorHandler = std::function<void(Extended, Extended, bool &)>;

class TNumericEditLogic {
public:
    bool AllowBlank = false;
    Extended BlankValue = 0;
    bool CheckRange = false;
    bool IntegersOnly = true;
    Extended Min = 0;
    Extended Max = 0;
    std::string DisplayFormat = ",0;(,0)";
    Extended LastValue = 0;
    TNumberSeparators Separators;

    bool IsValidChar(char key, const TEditSelection &sel) const;
    // The characters of a paste that typing would accept, in order, each
    // judged against the text as the ones before it left it.
    std::string FilterPaste(const std::string &pasted, TEditSelection sel) const;
    std::string FormatText(Extended value) const { return FormatFloat(DisplayFormat, value, Separators); }
    // Sign from any "-" or "(", digits and decimal separators kept in order;
    // a text that keeps nothing, or cannot be converted, gives 0.
    Extended ParseText(const std::string &text) const;
    bool RangeInForce() const { return Min != Max || CheckRange; }
    // The value to keep; `refused` is set when the handler turned AutoCorrect
    // off for a value out of range. The result becomes the last value.
    Extended CheckValue(bool &refused, Extended value, const TRangeErrorHandler &onRangeError);
    // Min and Max writers: the other end follows so that Min <= Max.
    void SetMin(Extended value);
    void SetMax(Extended value);
};

// A refused value takes the focus back into its edit. While one edit is doing
// so, another edit's leave check must not take it back again, or two edits
// holding refused values would pass the focus to and fro for ever.
class TFocusReclaim {
public:
    // True when this edit may take the focus back now (and marks it doing so).
    static bool Begin();
    static void End();
    static bool Active();
};

} // namespace corvale
