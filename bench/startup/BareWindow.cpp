// The yardstick of the start-up benchmark: the least a Win32 program does to
// show a window of the main window's size, painted. It reads nothing, loads
// nothing beyond what the system brings, and ends when its window is closed.
#include "Yardstick.h"

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show)
{
    HWND wnd = yardstick::MakeWindow(Instance, yardstick::WindowProc, "BareWindow", "Bare window",
                                     WS_OVERLAPPEDWINDOW, nullptr);
    return yardstick::Run(wnd, Show);
}
