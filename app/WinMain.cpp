// The program's entry point.
#include <windows.h>

#include "app/ClockText.h"
#include "app/dialogs/WindowPrompts.h"
#include "controls/SystemQueries.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "model/AppSettings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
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
        auto *main = application.CreateForm<TForm>();
        main->SetCaption("Corvale");
        main->SetBounds(0, 0, 640, 480);
        main->SetPosition(poScreenCenter);
        HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        SendMessageA(main->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(main->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        application.Run();
        SetPrompts(previousPrompts);
    }
    DoneControlLibrary();
    return 0;
}
