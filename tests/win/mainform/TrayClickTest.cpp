// The day icon in the real notification area: Wine draws it in its own tray
// window, so clicks posted there reach the program as the shell's callback
// messages. A left click brings the program back from the notification area;
// a right click opens the icon's menu through the menu presenter, and its
// first command shows the event list.
#include "MainFormFixture.h"

#include "controls/FcPageControl.h"
#include "controls/FcTrayIcon.h"
#include "framework/Menu.h"

using namespace corvale;
using corvale::test::SamplePath;

namespace {

class RealTrayTest : public corvale::test::MainFormTest {
protected:
    // The window that draws our icon: Wine's tray window, or the icon's own
    // window inside it; polled, since the tray shows icons late.
    static HWND IconWindow()
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
            if (HWND tray = FindWindowA("__winex11_standalone_tray", nullptr)) {
                if (HWND icon = FindWindowExA(tray, nullptr, nullptr, nullptr))
                    return icon;
                return tray;
            }
            Sleep(20);
            Pump();
        }
        return nullptr;
    }

    static void Click(HWND Icon, UINT Down, UINT Up, WPARAM Button)
    {
        RECT r{};
        GetClientRect(Icon, &r);
        // The first icon's middle: ours is the only one.
        const int side = GetSystemMetrics(SM_CXSMICON);
        const LPARAM at = MAKELPARAM(std::min<LONG>(r.right, side) / 2, std::min<LONG>(r.bottom, side) / 2);
        PostMessageA(Icon, WM_MOUSEMOVE, 0, at);
        PostMessageA(Icon, Down, Button, at);
        PostMessageA(Icon, Up, 0, at);
    }

    template <class Done> static bool PumpUntil(Done &&done)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(20)) {
            Pump();
            if (done())
                return true;
        }
        return false;
    }
};

// Answers the pop-up menu with one of its items, and notes which menu it was.
class TAnsweringPresenter : public IMenuPresenter {
public:
    TMenuItem *Present(TPopupMenu &menu, TPoint) override
    {
        Shown = &menu;
        return Answer;
    }
    TPopupMenu *Shown = nullptr;
    TMenuItem *Answer = nullptr;
};

} // namespace

TEST_F(RealTrayTest, LeftClickRestoresAndRightClickOpensTheMenu)
{
    AppSettings.StartupMode = 1;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    HWND wnd = fm->WindowHandle();
    ASSERT_FALSE(IsWindowVisible(wnd));
    HWND icon = IconWindow();
    ASSERT_NE(icon, nullptr) << "Wine's tray window did not show the icon";

    Click(icon, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(wnd) && !IsIconic(wnd); }));
    EXPECT_FALSE(fm->MinimizedToTray());

    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    fm->TrayIcon->MinimizeApp();
    Pump();
    ASSERT_TRUE(fm->MinimizedToTray());
    TAnsweringPresenter presenter;
    presenter.Answer = fm->pmiShowEventList;
    IMenuPresenter *previous = SetMenuPresenter(&presenter);
    Click(icon, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
    EXPECT_TRUE(PumpUntil([&] { return presenter.Shown != nullptr; }));
    SetMenuPresenter(previous);
    EXPECT_EQ(presenter.Shown, fm->pmTrayIcon);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(wnd); }));
    EXPECT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
}
