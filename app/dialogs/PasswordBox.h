#pragma once
// A password box: every character shows as a bullet, the letter "l" in the
// symbol font that draws one.
#include "controls/FcEdit.h"

namespace corvale {

inline void MakePasswordBox(TFcEdit &Edit)
{
    Edit.SetParentFont(false);
    Edit.Font().SetName("Wingdings");
    Edit.Font().SetHeight(-12);
    Edit.Font().SetCharset(SYMBOL_CHARSET);
    Edit.SetPasswordChar('l');
}

} // namespace corvale
