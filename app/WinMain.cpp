// The program's entry point.
#include <windows.h>

#include "controls/ColorUtils.h"
#include "framework/Application.h"
#include "framework/Form.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    using namespace corvale;
    InitControlLibrary();
    {
        TApplication application;
        application.SetTitle("Corvale");
        auto *main = application.CreateForm<TForm>();
        main->SetCaption("Corvale");
        main->SetBounds(0, 0, 640, 480);
        main->SetPosition(poScreenCenter);
        HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        SendMessageA(main->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(main->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        application.Run();
    }
    DoneControlLibrary();
    return 0;
}
