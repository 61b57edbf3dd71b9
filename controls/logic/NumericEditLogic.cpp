/*
 * Decides which keys and pasted characters may enter a numeric edit, reads its text as a number,
 * and corrects values outside Min..Max. Typing and pasting share one rule: FilterPaste puts each
 * character through IsValidChar against a private copy of the text that changes as characters are
 * accepted. ParseText is looser, dropping whatever is neither digit nor decimal separator before
 * it converts. CheckValue leaves its result in LastValue and relies on SetMin and SetMax keeping
 * the range in order. The focus flag at the end is shared by all edits.
 */
#include "controls/logic/NumericEditLogic.h"

#include <algorithm>

namespace corvale {

std::string TEditSelection::Selected() const
{
    // A selection reaching past the text is cut to what exists: start 9 in "123" becomes 3 with
    // length 0, so substr cannot throw.
    int start = std::clamp(SelStart, 0, static_cast<int>(Text.size()));
    int len = std::clamp(SelLength, 0, static_cast<int>(Text.size()) - start);
    return Text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
}

namespace {
bool HasSign(const std::string &s) { return s.find_first_of("+-") != std::string::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool TNumericEditLogic::IsValidChar(char key, const TEditSelection &sel) const
{
    const unsigned char k = static_cast<unsigned char>(key);
    bool isSep = !IntegersOnly && key == Separators.Decimal;
    bool inSet = IsDigit(key) || key == '+' || key == '-' || isSep;
    bool control = k < 32 && key != '\r';
    if (!inSet && !control)
        return false;
    if (IsDigit(key) || (control && !isSep && key != '+' && key != '-')) {
        // With the caret at 0 and nothing selected, a digit before "-5" is refused; with a
        // selection it is accepted.
        if (sel.SelStart > 0 || sel.SelLength != 0)
            return true;
        // Nothing may be typed in front of the sign.
        return sel.Text.empty() || (sel.Text[0] != '+' && sel.Text[0] != '-');
    }
    if (key == '+' || key == '-') {
        if (sel.SelStart == 0 && !HasSign(sel.Text))
            return true;
        if (sel.WholeTextSelected())
            return true;
        // Typing over a leading selection that holds the sign replaces it: "-12" with "-1"
        // selected accepts "+".
        return sel.SelStart == 0 && sel.SelLength != 0 && HasSign(sel.Selected());
    }
    return DecimalSeparatorAllowed(sel, Separators.Decimal);
}

bool DecimalSeparatorAllowed(const TEditSelection &sel, char separator)
{
    bool textHas = sel.Text.find(separator) != std::string::npos;
    if (sel.SelLength != 0)
        return !textHas || sel.Selected().find(separator) != std::string::npos;
    return !textHas;
}

std::string TNumericEditLogic::FilterPaste(const std::string &pasted, TEditSelection sel) const
{
    std::string kept;
    for (char c : pasted) {
        // IsValidChar lets control characters through as editing keys, so a paste has to drop them
        // first.
        if (static_cast<unsigned char>(c) < 32 || !IsValidChar(c, sel))
            continue;
        int start = std::clamp(sel.SelStart, 0, static_cast<int>(sel.Text.size()));
        int len = std::clamp(sel.SelLength, 0, static_cast<int>(sel.Text.size()) - start);
        // Applying each accepted character moves the caret for the next test: "1-2" pasted into an
        // empty edit keeps "12", because the "-" no longer stands at the start.
        sel.Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), 1, c);
        sel.SelStart = start + 1;
        sel.SelLength = 0;
        kept += c;
    }
    return kept;
}

Extended TNumericEditLogic::ParseText(const std::string &text) const
{
    if (text.empty())
        return 0;
    // "(" counts as a minus because the default DisplayFormat writes negatives in parentheses:
    // "(1,234)" reads as -1234.
    bool negative = text.find_first_of("-(") != std::string::npos;
    std::string kept;
    for (char c : text)
        if (IsDigit(c) || c == Separators.Decimal)
            kept += c;
    if (kept.empty())
        return 0;
    Extended v = 0;
    if (!TryTextToFloat((negative ? "-" : "") + kept, v, Separators))
        return 0;
    return v;
}

Extended TNumericEditLogic::CheckValue(bool &refused, Extended value, const TRangeErrorHandler &onRangeError)
{
    Extended result = value;
    if (RangeInForce() && (value < Min || value > Max)) {
        Extended adjusted = value < Min ? Min : Max;
        bool autoCorrect = true;
        // The handler gets the adjusted value by copy, so its only say is autoCorrect. `refused`
        // is set but not cleared here; the caller must start it at false.
        if (onRangeError)
            onRangeError(value, adjusted, autoCorrect);
        if (autoCorrect)
            result = adjusted;
        else
            refused = true;
    }
    LastValue = result;
    return result;
}

void TNumericEditLogic::SetMin(Extended value)
{
    Min = value;
    // SetMin(20) on 0..10 gives 20..20, a range that RangeInForce then honours only with
    // CheckRange on.
    if (Min > Max)
        Max = Min;
}

void TNumericEditLogic::SetMax(Extended value)
{
    Max = value;
    if (Max < Min)
        Min = Max;
}

namespace {
bool g_reclaiming = false;
}

bool TFocusReclaim::Begin()
{
    // Only a caller that got true may call End; otherwise it would clear the mark of the edit
    // still reclaiming.
    if (g_reclaiming)
        return false;
    g_reclaiming = true;
    return true;
}
void TFocusReclaim::End() { g_reclaiming = false; }
bool TFocusReclaim::Active() { return g_reclaiming; }

} // namespace corvale
