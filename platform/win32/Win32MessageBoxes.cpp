/*
 * Shows a modal message box and returns once the user closes it. OK is the only button, so the
 * answer is dropped.
 */
#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

class TWin32MessageBoxes : public IMessageBoxes {
public:
    void ShowMessageBox(TWindowHandle Owner, const std::string &Caption, const std::string &Text) override
    {
        MessageBoxA(ToHwnd(Owner), Text.c_str(), Caption.c_str(), MB_OK);
    }
};

} // namespace

IMessageBoxes &MessageBoxes()
{
    static TWin32MessageBoxes boxes;
    return boxes;
}

} // namespace corvale::win32
