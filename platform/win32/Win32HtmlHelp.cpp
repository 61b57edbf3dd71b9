/*
 * Binds to the HTML Help control at run time, so the program starts without it. HtmlHelpAvailable
 * loads the library on demand, CallHtmlHelp goes through it, and UnloadHtmlHelp returns the object
 * to its unloaded state, from which a later call loads it again.
 */
#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

using THtmlHelpProc = HWND(WINAPI *)(HWND, LPCSTR, UINT, DWORD_PTR);

class TWin32HtmlHelp : public IHtmlHelp {
public:
    ~TWin32HtmlHelp() override { UnloadHtmlHelp(); }

    bool HtmlHelpAvailable() override
    {
        // A failed load leaves FLibrary null and is tried again next time. A library lacking the
        // function stays loaded, so HtmlHelpLoaded is then true while this answers false.
        if (!FLibrary) {
            FLibrary = LoadLibraryA("hhctrl.ocx");
            if (FLibrary)
                FProc = reinterpret_cast<THtmlHelpProc>(
                    reinterpret_cast<void (*)()>(GetProcAddress(FLibrary, "HtmlHelpA")));
        }
        return FProc != nullptr;
    }

    bool HtmlHelpLoaded() override { return FLibrary != nullptr; }

    TWindowHandle CallHtmlHelp(TWindowHandle Wnd, const std::string &File, std::uint32_t Command,
                               std::uintptr_t Data) override
    {
        if (!HtmlHelpAvailable())
            return NoWindow;
        return FromHwnd(FProc(ToHwnd(Wnd), File.empty() ? nullptr : File.c_str(), Command, Data));
    }

    void UnloadHtmlHelp() override
    {
        if (!FLibrary)
            return;
        // Help windows still open would run code of the freed library.
        if (FProc)
            FProc(nullptr, nullptr, hhCloseAll, 0);
        FreeLibrary(FLibrary);
        FLibrary = nullptr;
        FProc = nullptr;
    }

private:
    HMODULE FLibrary = nullptr;
    THtmlHelpProc FProc = nullptr;
};

} // namespace

IHtmlHelp &Help()
{
    static TWin32HtmlHelp help;
    return help;
}

} // namespace corvale::win32
