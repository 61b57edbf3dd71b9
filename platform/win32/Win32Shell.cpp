/*
 * Opens or runs a file through the shell and hands back the shell's own result code. An empty verb
 * goes as null, which selects the file type's default action.
 */
#include "platform/win32/Win32Parts.h"

#include <shellapi.h>

namespace corvale::win32 {

namespace {

class TWin32Shell : public IShell {
public:
    std::intptr_t Execute(TWindowHandle Parent, const std::string &Verb, const std::string &File,
                          const std::string &Parameters, const std::string &Directory,
                          std::int32_t ShowCommand) override
    {
        HINSTANCE code = ShellExecuteA(ToHwnd(Parent), OrNull(Verb), File.c_str(), OrNull(Parameters),
                                       OrNull(Directory), ShowCommand);
        // Not a real handle: above 32 means success, otherwise it is an error code.
        return reinterpret_cast<std::intptr_t>(code);
    }
};

} // namespace

IShell &Shell()
{
    static TWin32Shell shell;
    return shell;
}

} // namespace corvale::win32
