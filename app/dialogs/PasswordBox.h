#pragma once
// A password box: every character shows as a bullet, the letter "l" in the
// symbol font that draws one, and the text is a secret that the program
// reads only into a cleansed buffer.
#include "controls/FcEdit.h"

namespace corvale {

inline void MakePasswordBox(TFcEdit &Edit)
{
    Edit.SetParentFont(false);
    Edit.Font().SetName("Wingdings");
    Edit.Font().SetHeight(-12);
    Edit.Font().SetCharset(SYMBOL_CHARSET);
    Edit.SetPasswordChar('l');
    Edit.SetSecret(true);
}

} // namespace corvale
