/*
 * Runs the system's open or save dialog from a portable request and returns the chosen path, or
 * nullopt when the user cancels or the call fails. One buffer carries the suggested name in and
 * the chosen path out.
 */
#include "platform/win32/Win32Parts.h"

#include "base/Secret.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace corvale::win32 {

namespace {

// "Name|*.x|All|*.*" becomes the system's list of zero-terminated strings,
// ended by an empty one.
std::string SystemFilter(const std::string &Filter)
{
    std::string list = Filter;
    std::replace(list.begin(), list.end(), '|', '\0');
    // One zero ends the last string, the other is the empty string that ends the list:
    // "Text|*.txt" becomes "Text\0*.txt\0\0".
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

class TWin32FileDialogs : public IFileDialogs {
public:
    std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest &Request) override
    {
        std::vector<char> name(32768, '\0');
        // A longer name is cut at 32767 bytes, which leaves the final zero in place as terminator.
        std::copy_n(Request.FileName.begin(), std::min(Request.FileName.size(), name.size() - 1),
                    name.begin());
        // The structure keeps only a pointer to this text, so it must live until the dialog
        // returns.
        const std::string filter = SystemFilter(Request.Filter);
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = ToHwnd(Request.Owner);
        ofn.lpstrFilter = Request.Filter.empty() ? nullptr : filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size());
        ofn.lpstrInitialDir = OrNull(Request.InitialDir);
        ofn.lpstrTitle = OrNull(Request.Title);
        ofn.lpstrDefExt = OrNull(Request.DefaultExt);
        ofn.Flags = Request.Options | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
        BOOL chosen =
            Request.Kind == TFileDialogKind::fdSave ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        std::optional<std::string> result;
        if (chosen)
            result = std::string(name.data());
        // The name may be an account's link: the buffer is not left behind.
        CleanseBytes(name.data(), name.size());
        return result;
    }
};

} // namespace

IFileDialogs &FileDialogs()
{
    static TWin32FileDialogs dialogs;
    return dialogs;
}

} // namespace corvale::win32
