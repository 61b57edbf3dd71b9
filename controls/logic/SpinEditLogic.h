#pragma once
// The rules of the spin edit and its buttons: range check, the fixed-point
// text of a value, where the caret goes after the text was rewritten, which
// typed keys are allowed, and where the two buttons sit.
#include "base/Geometry.h"
#include "controls/logic/NumericEditLogic.h"

namespace corvale {

enum TSpinButtonType { sbUp, sbDown };
enum TSpinDirection { sdUpDown, sdLeftRight };

class TSpinEditLogic {
public:
    bool AllowKeyEdit = false;
    bool AllowBlank = false;
    Extended BlankValue = 0;
    bool CheckRange = false;
    int Decimals = 0;
    Extended Increment = 1;
    bool IntegersOnly = true;
    Extended Min = 0;
    Extended Max = 100;
    Extended PageSize = 10;
    TNumberSeparators Separators;

    // Min = Max without CheckRange means no range at all.
    Extended CheckValue(Extended value) const;
    // The text a Value write shows: the checked value, Decimals digits after
    // the separator, no thousands separators.
    std::string ValueText(Extended value) const;
    // The value of a text; a text that cannot be converted gives Min.
    Extended TextValue(const std::string &text) const;
    bool IsValidChar(char key, const TEditSelection &sel) const;
    void SetMin(Extended value);
    void SetMax(Extended value);
};

// The caret after a Value write replaced a text of oldLength characters by one
// of newLength, the caret having been at oldSelStart with nothing selected:
// it keeps its place from the end of the number, within the new text.
int CaretAfterRewrite(int oldSelStart, int oldLength, int newLength);

// The two buttons inside the spin buttons' W x H: orVertical stacks them,
// orHorizontal puts them side by side (down-or-left at the left).
struct TSpinButtonRects {
    TRect UpRight, DownLeft; // as left, top, width, height in Left/Top/Right/Bottom
};
TSpinButtonRects SpinButtonRects(TOrientation orientation, int width, int height);

// Where the spin buttons sit in a spin edit of width x height, or a height to
// grow to first when the font does not fit.
struct TSpinPlacement {
    int GrowToHeight = 0; // non-zero: set Height and place again after the resize
    TRect Bounds;         // left, top, width, height
};
TSpinPlacement PlaceSpinButtons(int fontHeight, int width, int height, int buttonsWidth, bool scrollBarLeft,
                                bool framedOr3D, bool themesActive);
// The edit's margins (left, right) keeping the text clear of the buttons.
TPoint SpinEditMargins(int buttonsWidth, bool scrollBarLeft);

} // namespace corvale
