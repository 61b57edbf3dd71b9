/*
 * Shows the system's modal colour picker, carrying the chosen colour and sixteen custom colours in
 * and out. Cancel and failure both give nullopt, and custom colours edited before a cancel are
 * dropped.
 */
#include "platform/win32/Win32Parts.h"

#include <commdlg.h>

namespace corvale::win32 {

namespace {

class TWin32ColorDialog : public IColorDialog {
public:
    std::optional<TColorDialogAnswer> ExecuteColorDialog(const TColorDialogRequest &Request) override
    {
        // The dialog writes edited custom colours back into this array, so it works on a copy of
        // the const request.
        COLORREF custom[16];
        for (int i = 0; i < 16; ++i)
            custom[i] = static_cast<COLORREF>(Request.CustomColors[i]);
        CHOOSECOLORA cc{};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = ToHwnd(Request.Owner);
        cc.rgbResult = static_cast<COLORREF>(ColorToRGB(Request.Color));
        cc.lpCustColors = custom;
        // Without CC_RGBINIT the dialog ignores the starting colour in rgbResult.
        cc.Flags = Request.Options | CC_RGBINIT;
        if (!ChooseColorA(&cc))
            return std::nullopt;
        TColorDialogAnswer answer;
        answer.Color = static_cast<TColor>(cc.rgbResult);
        for (int i = 0; i < 16; ++i)
            answer.CustomColors[i] = static_cast<TColor>(custom[i]);
        return answer;
    }
};

} // namespace

IColorDialog &ColorDialog()
{
    static TWin32ColorDialog dialog;
    return dialog;
}

} // namespace corvale::win32
