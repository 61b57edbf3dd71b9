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
#include "platform/StartupTrace.h"

__attribute__((constructor(101))) static void EarlyMark() { corvale::StartupMark("process and libraries"); }

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace corvale;
    StartupMark("WinMain");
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
