/*
 * Checks and formats a spin edit's value, filters its keys, and places its buttons and text
 * margins. A value going to the screen passes through CheckValue inside ValueText; one read back
 * by TextValue is converted but not range-checked, so callers apply CheckValue themselves. After a
 * rewrite, CaretAfterRewrite needs the old caret and length, which must be taken before the text
 * is replaced.
 */
#include "controls/logic/SpinEditLogic.h"

#include <algorithm>

namespace corvale {

Extended TSpinEditLogic::CheckValue(Extended value) const
{
    if (Min == Max && !CheckRange)
        return value;
    // Testing Min first is enough because SetMin and SetMax keep Min <= Max.
    return value < Min ? Min : value > Max ? Max : value;
}

std::string TSpinEditLogic::ValueText(Extended value) const
{
    // Decimals = 2 gives "0.00", so 3.5 shows as "3.50"; the "." stands for the locale's
    // separator, which FormatFloat puts in.
    std::string pattern = Decimals > 0 ? "0." + std::string(static_cast<std::size_t>(Decimals), '0') : "0";
    return FormatFloat(pattern, CheckValue(value), Separators);
}

Extended TSpinEditLogic::TextValue(const std::string &text) const
{
    Extended v = 0;
    return TryTextToFloat(text, v, Separators) ? v : Min;
}

bool TSpinEditLogic::IsValidChar(char key, const TEditSelection &sel) const
{
    const unsigned char k = static_cast<unsigned char>(key);
    bool isSep = !IntegersOnly && key == Separators.Decimal;
    bool isDigit = key >= '0' && key <= '9';
    bool inSet = isDigit || key == '+' || key == '-' || isSep;
    if (!inSet && !(k < 32 && key != '\r'))
        return false;
    bool ok = true;
    if (isSep) {
        ok = DecimalSeparatorAllowed(sel, Separators.Decimal);
    } else if (key == '+' || key == '-') {
        // Stricter than the numeric edit: where the text already has a sign, another is accepted
        // only over the whole text, not over a part holding the old one.
        ok = (sel.SelStart == 0 && sel.Text.find_first_of("+-") == std::string::npos) ||
             sel.WholeTextSelected();
    }
    // Without AllowKeyEdit, printable keys and backspace are refused, while the other control keys
    // accepted above still pass.
    if (!AllowKeyEdit && (k >= 32 || key == '\b'))
        ok = false;
    return ok;
}

void TSpinEditLogic::SetMin(Extended value)
{
    Min = value;
    if (Min > Max)
        Max = Min;
}

void TSpinEditLogic::SetMax(Extended value)
{
    Max = value;
    if (Max < Min)
        Min = Max;
}

int CaretAfterRewrite(int oldSelStart, int oldLength, int newLength)
{
    int caret = oldSelStart;
    // Going from "99" to "100" with the caret at 2 moves it to 3, still behind the last digit. The
    // clamp below stops a caret at 0 from becoming -1 when the text shrinks.
    if (newLength > oldLength)
        ++caret;
    else if (newLength < oldLength)
        --caret;
    return std::clamp(caret, 0, std::max(newLength, 0));
}

TSpinButtonRects SpinButtonRects(TOrientation orientation, int width, int height)
{
    TSpinButtonRects r;
    if (orientation == orVertical) {
        int h2 = height / 2;
        r.UpRight = Bounds(0, 0, width, h2);
        // The lower button takes the odd pixel but leaves the last row free: height 21 gives two
        // buttons of 10.
        r.DownLeft = Bounds(0, h2, width, height - h2 - 1);
    } else {
        int w2 = width / 2;
        r.UpRight = Bounds(w2, 0, width - w2, height - 1);
        r.DownLeft = Bounds(0, 0, w2, height - 1);
    }
    return r;
}

TSpinPlacement PlaceSpinButtons(int fontHeight, int width, int height, int buttonsWidth, bool scrollBarLeft,
                                bool framedOr3D, bool themesActive)
{
    TSpinPlacement p;
    if (fontHeight > height) {
        // Bounds stays at its default here, so it must not be used while GrowToHeight is non-zero.
        p.GrowToHeight = fontHeight;
        return p;
    }
    const int w = buttonsWidth;
    // A left scroll bar outranks the frame and theme cases. Otherwise, with width 100 and buttons
    // of 15, the left edge is 82 when framed and themed, 81 when only framed, and 84 when plain.
    if (scrollBarLeft)
        p.Bounds = Bounds(0, 0, w, height - 3);
    else if (framedOr3D && themesActive)
        p.Bounds = Bounds(width - w - 3, -1, w, height - 1);
    else if (framedOr3D)
        p.Bounds = Bounds(width - w - 4, 0, w, height - 3);
    else
        p.Bounds = Bounds(width - w - 1, 1, w, height - 3);
    return p;
}

TPoint SpinEditMargins(int buttonsWidth, bool scrollBarLeft)
{
    // X carries the left margin and Y the right one, with 2 pixels beyond the buttons' width.
    return scrollBarLeft ? TPoint{buttonsWidth + 2, 0} : TPoint{0, buttonsWidth + 2};
}

} // namespace corvale
