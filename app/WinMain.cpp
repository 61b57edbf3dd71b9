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

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    using namespace corvale;
    // Every window reads the settings, so their defaults come first.
    InitAppSettings();
    InstallClockText();
    InitControlLibrary();
    {
        TApplication application;
        application.SetTitle("Corvale");
        // The model's questions, warnings and errors show as the program's windows.
        TWindowPrompts prompts;
        IPrompts *previousPrompts = SetPrompts(&prompts);
        if (IsAlreadyRunning()) {
            // A second start: say so, bring the first one back, and end
            // without a window or an icon of its own.
            ShowCorvaleRunning();
            ActivatePrevInstance();
        } else {
            application.CreateForm<TfmMain>();
            application.Run();
        }
        SetPrompts(previousPrompts);
    }
    ReleaseInstanceObjects();
    DoneControlLibrary();
    return 0;
}
