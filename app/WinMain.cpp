// The program's entry point: one instance per session, the main window, the
// message loop, and the single-instance objects released at the very end.
#include <windows.h>

#include "app/ClockText.h"
#include "app/InstanceControl.h"
#include "app/MainForm.h"
#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/WindowPrompts.h"
#include "controls/SystemQueries.h"
#include "framework/Application.h"
#include "model/AppSettings.h"
#include "model/Sockets.h"
#include "model/UpdateFetch.h"
#include "platform/StartupTrace.h"

#include <cstdlib>
#include <optional>
#include <string>

__attribute__((constructor(101))) static void EarlyMark() { corvale::StartupMark("process and libraries"); }

namespace {

// The tests of the built program answer its check for a newer version from
// a server of their own on this machine: CORVALE_UPDATE_LOOPBACK_PORT names
// that server's port, and the maker's host is then reached at 127.0.0.1 on
// it. Only the loopback address can be reached this way, so the variable
// cannot send the check to another machine.
void RouteUpdateCheckToLoopback()
{
    using namespace corvale;
    const char *text = std::getenv("CORVALE_UPDATE_LOOPBACK_PORT");
    if (!text || !*text)
        return;
    char *end = nullptr;
    const unsigned long port = std::strtoul(text, &end, 10);
    if (*end || port == 0 || port > 0xFFFF)
        return;
    SetEndpointOverride([port](const std::string &Host, std::uint16_t) -> std::optional<TIPv4Endpoint> {
        if (Host != UpdateHost)
            return std::nullopt;
        return TIPv4Endpoint{0x7F000001, static_cast<std::uint16_t>(port)};
    });
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace corvale;
    StartupMark("WinMain");
    RouteUpdateCheckToLoopback();
    // Every window reads the settings, so their defaults come first.
    InitAppSettings();
    StartupMark("settings defaults");
    InstallClockText();
    InitControlLibrary();
    StartupMark("control library");
    {
        TApplication application;
        application.SetTitle("Corvale");
        // The model's questions, warnings and errors show as the program's windows.
        TWindowPrompts prompts;
        IPrompts *previousPrompts = SetPrompts(&prompts);
        const bool running = IsAlreadyRunning();
        StartupMark("single instance");
        if (running) {
            // A second start: say so, bring the first one back, and end
            // without a window or an icon of its own.
            ShowCorvaleRunning();
            ActivatePrevInstance();
        } else {
            application.CreateForm<TfmMain>();
            StartupMark("main window created");
            application.Run();
        }
        SetPrompts(previousPrompts);
    }
    ReleaseInstanceObjects();
    DoneControlLibrary();
    WriteStartupTrace();
    return 0;
}
