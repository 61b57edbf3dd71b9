// The day icon in the real notification area: Wine draws it in its own tray
// window, so clicks posted there reach the program as the shell's callback
// messages. A left click brings the program back from the notification area;
// the right button's press opens the icon's menu through the menu presenter
// (its release alone opens nothing), and its first command shows the event
// list. In the system's own menu the release that follows the press picks
// no item, even over one; a left click does.
#include "MainFormFixture.h"
#include "support/win32/RealInput.h"

#include "controls/FcPageControl.h"
#include "controls/FcTrayIcon.h"
#include "framework/Menu.h"

#include <vector>

using namespace corvale;
using corvale::test::RecordedMainFormTest;
using corvale::test::SendMouse;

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

// Plays the user inside the system's menu loop, one step a tick: over the
// first item with the right button still down, the right button's release
// there, then (the menu still open) a left click on that item. What it saw
// goes into the fields; a menu left open is closed at the end.
struct TMenuHand {
    static inline TMenuHand *Current = nullptr;
    int Step = 0;
    bool OpenWithTheRightButtonDown = false;
    bool OpenAfterTheRightRelease = false;
    TPoint Item{};

    static HWND MenuWindow()
    {
        HWND menu = FindWindowA("#32768", nullptr);
        return menu && IsWindowVisible(menu) ? menu : nullptr;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        TMenuHand &hand = *Current;
        HWND menu = MenuWindow();
        if (!menu) {
            if (hand.Step > 0)
                hand.Step = 99; // closed
            return;
        }
        switch (hand.Step++) {
        case 0: {
            hand.OpenWithTheRightButtonDown = GetAsyncKeyState(VK_RBUTTON) < 0;
            RECT r{};
            GetMenuItemRect(nullptr, reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)), 0, &r);
            hand.Item = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            SendMouse(0, hand.Item);
            break;
        }
        case 1: SendMouse(MOUSEEVENTF_RIGHTUP, hand.Item); break;
        case 2: break; // the release's turn to be handled
        case 3:
            hand.OpenAfterTheRightRelease = true;
            SendMouse(MOUSEEVENTF_LEFTDOWN, hand.Item);
            SendMouse(MOUSEEVENTF_LEFTUP, hand.Item);
            break;
        default: EndMenu(); break;
        }
    }
};

} // namespace

TEST_F(RecordedMainFormTest, TheRightButtonsPressOpensTheIconsMenuAndItsReleaseAloneNothing)
{
    TfmMain *fm = StartInTheTrayOnSample();
    EXPECT_EQ(fm->TrayIcon->PopupMenuOn(), ticRightClick);
    TAnsweringPresenter presenter;
    IMenuPresenter *previous = SetMenuPresenter(&presenter);
    const HWND icon = fm->TrayIcon->WindowHandle();
    struct TCase {
        const char *Name;
        std::vector<UINT> Mouse;
        bool Shown;
    } cases[] = {
        {"a lone release", {WM_RBUTTONUP}, false},
        {"a press", {WM_RBUTTONDOWN}, true},
        {"a left click", {WM_LBUTTONDOWN, WM_LBUTTONUP}, false},
    };
    for (const TCase &c : cases) {
        presenter.Shown = nullptr;
        for (UINT mouse : c.Mouse)
            SendMessageA(icon, TrayCallbackMessage, 1, mouse);
        EXPECT_EQ(presenter.Shown, c.Shown ? fm->pmTrayIcon : nullptr) << c.Name;
    }
    SetMenuPresenter(previous);
}

TEST_F(RealTrayTest, TheReleaseAfterTheRightPressPicksNoItemALeftClickDoes)
{
    TfmMain *fm = StartInTheTrayOnSample();
    HWND wnd = fm->WindowHandle();
    ASSERT_FALSE(IsWindowVisible(wnd));
    fm->PageControl->SetActivePage(fm->tsUserAccnts);

    // The right button goes down where the icon would be, and the shell
    // tells the icon; the system's menu opens there.
    const TPoint at{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    SendMouse(0, at);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, at);
    TMenuHand hand;
    TMenuHand::Current = &hand;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, TMenuHand::Tick);
    PostMessageA(fm->TrayIcon->WindowHandle(), TrayCallbackMessage, 1, WM_RBUTTONDOWN);
    EXPECT_TRUE(PumpUntil([&] { return hand.Step == 99; })) << "the menu closed";
    KillTimer(nullptr, timer);
    TMenuHand::Current = nullptr;
    if (GetAsyncKeyState(VK_RBUTTON) < 0)
        SendMouse(MOUSEEVENTF_RIGHTUP, at);

    EXPECT_TRUE(hand.OpenWithTheRightButtonDown) << "the menu opens on the press";
    EXPECT_TRUE(hand.OpenAfterTheRightRelease) << "the right button's release over an item picked it";
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(wnd); })) << "the left click picked the event list";
    EXPECT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
}

TEST_F(RealTrayTest, LeftClickRestoresAndRightClickOpensTheMenu)
{
    TfmMain *fm = StartInTheTrayOnSample();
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
