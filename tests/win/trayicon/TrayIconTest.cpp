// The notification-area icon through the platform recorder: what it asks of
// the shell when its properties change, what the messages of its hidden
// window run, and the program's minimise to and restore from the icon.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "controls/FcTrayIcon.h"
#include "framework/Form.h"
#include "framework/Menu.h"

#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;
using corvale::test::Steps;

namespace {

// Answers every pop-up menu with a script: what runs while the menu is open,
// then the item chosen.
class TScriptedPresenter : public IMenuPresenter {
public:
    TScriptedPresenter() { FPrevious = SetMenuPresenter(this); }
    ~TScriptedPresenter() override { SetMenuPresenter(FPrevious); }
    TMenuItem *Present(TPopupMenu &, TPoint) override
    {
        ++Shown;
        if (WhileOpen)
            WhileOpen();
        return Choice;
    }
    int Shown = 0;
    std::function<void()> WhileOpen;
    TMenuItem *Choice = nullptr;

private:
    IMenuPresenter *FPrevious = nullptr;
};

class TrayIconTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = app->CreateForm<TForm>();
        form->SetBounds(0, 0, 200, 100);
    }
    void TearDown() override
    {
        delete tray;
        FrameworkTest::TearDown();
    }
    void MakeTray()
    {
        tray = new TFcTrayIcon(form);
        tray->OnRestoreApp = [this](TObject *) { events.push_back("restore"); };
        tray->OnMinimizeApp = [this](TObject *) { events.push_back("minimize"); };
        rec.ClearLog();
    }
    // Enabled written false and then true: the icon goes into the area.
    void AddTray()
    {
        tray->SetEnabled(false);
        tray->SetEnabled(true);
        rec.ClearLog();
    }
    // The log with the icon's identifier as "T", its window as "W" and icon handles as "I".
    Steps Log() const
    {
        const std::string id = std::to_string(reinterpret_cast<std::uintptr_t>(tray));
        const std::string wnd = std::to_string(reinterpret_cast<std::uintptr_t>(tray->WindowHandle()));
        Steps out;
        for (std::string line : rec.Log()) {
            line = std::regex_replace(line, std::regex(" " + id + "( |$)"), " T$1");
            line = std::regex_replace(line, std::regex("wnd=" + wnd), "wnd=W");
            line = std::regex_replace(line, std::regex("icon=[0-9]+"), "icon=I");
            out.push_back(line);
        }
        return out;
    }
    LRESULT Callback(UINT mouse) { return SendMessageA(tray->WindowHandle(), TrayCallbackMessage, 1, mouse); }

    PlatformRecorder rec;
    TForm *form = nullptr;
    TFcTrayIcon *tray = nullptr;
    std::vector<std::string> events;
};

TEST_F(TrayIconTest, EnabledAddsAndRemovesAndDestructionDeletes)
{
    MakeTray();
    EXPECT_TRUE(tray->Enabled()); // created on, but not added until written
    EXPECT_TRUE(rec.TrayIcons().empty());
    tray->SetEnabled(true);
    EXPECT_EQ(Log(), Steps{});
    tray->SetEnabled(false); // never added: nothing to take away, and no wait on the shell
    tray->SetEnabled(true);
    EXPECT_EQ(Log(), (Steps{"tray.add T icon=I msg=0x2422 wnd=W"}));
    EXPECT_EQ(rec.TrayIcons().size(), 1u);
    rec.ClearLog();
    delete tray;
    tray = nullptr;
    EXPECT_EQ(rec.Log().size(), 1u);
    EXPECT_EQ(rec.Log()[0].rfind("tray.delete ", 0), 0u);
    EXPECT_TRUE(rec.TrayIcons().empty());
}

TEST_F(TrayIconTest, RefusedAddLeavesTheIconOffSoThatOnRetries)
{
    rec.RefuseTrayAdd();
    MakeTray();
    tray->SetEnabled(false);
    tray->SetEnabled(true);
    EXPECT_FALSE(tray->Enabled());
}

TEST_F(TrayIconTest, IconIndexAndHintModifyTheIcon)
{
    MakeTray();
    AddTray();
    tray->SetIconIndex(-1); // no list: the program's icon
    tray->SetHint("Corvale");
    tray->SetHint("Corvale"); // unchanged: nothing
    tray->SetHint(std::string(200, 'h'));
    tray->SetHint("");
    EXPECT_EQ(Log(), (Steps{"tray.modify T icon=I msg=0x2422", "tray.modify T icon=I tip=Corvale msg=0x2422",
                            "tray.modify T icon=I tip=" + std::string(127, 'h') + " msg=0x2422",
                            "tray.modify T icon=I msg=0x2422"}));
    EXPECT_NE(rec.TrayIcons().begin()->second.Icon, TIconHandle{});
}

TEST_F(TrayIconTest, IconsAndIconIndexPickTheImageOrTheProgramsIcon)
{
    MakeTray();
    TImageList icons(form);
    tray->SetIcons(&icons); // empty list: the program's icon
    EXPECT_NE(tray->Record().Icon, TIconHandle{});
    tray->SetIcons(nullptr);
    EXPECT_EQ(tray->Icons(), nullptr);
}

TEST_F(TrayIconTest, LoadedAddsAnEnabledIconAndAnimationCyclesTheImages)
{
    TImageList icons(form);
    icons.SetSize(16, 16);
    // Three images of different colours in one strip.
    std::vector<std::uint32_t> strip(48 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            strip[y * 48 + x] = 0xFF000000u | (0xFFu << (8 * (x / 16)));
    ASSERT_EQ(icons.AddPixels(48, 16, strip, clFuchsia), 0);
    ASSERT_EQ(icons.Count(), 3);

    form->BeginLoading();
    MakeTray();
    tray->SetIcons(&icons);
    tray->SetIconIndex(2);
    tray->SetHint("Day 12");
    rec.ClearLog();
    form->EndLoading(); // an enabled icon goes in at the end of loading
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0], "tray.add T icon=I tip=Day 12 msg=0x2422 wnd=W");
    EXPECT_EQ(rec.TrayIcons().size(), 1u);

    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        tray->SetAnimate(true);
        for (TTimer *timer : TTimer::RunningTimers())
            if (timer->Owner() == tray)
                timer->Fire();
        seen.push_back(tray->IconIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(tray->Animate());
    EXPECT_NE(tray->Record().Icon, TIconHandle{});

    // The list going away leaves the program's icon.
    tray->SetAnimate(false);
    tray->SetIcons(nullptr);
    EXPECT_EQ(tray->Icons(), nullptr);
    EXPECT_NE(tray->Record().Icon, TIconHandle{});
}

TEST_F(TrayIconTest, BalloonsNeedTheVersion5Shell)
{
    MakeTray();
    AddTray();
    tray->ShowBalloonHint("A new day started", "Your event list has been updated.", 10, 1);
    EXPECT_EQ(Log(), (Steps{"tray.balloon.hide T",
                            "tray.balloon T A new day started|Your event list has been updated. timeout=10000 kind=1"}));
    EXPECT_EQ(tray->Record().Flags, trayflags::AfterBalloon);

    delete tray;
    tray = nullptr;
    rec.SetShellMajorVersion(4);
    MakeTray();
    tray->ShowBalloonHint("A", "B", 10, 1);
    tray->HideBalloonHint();
    EXPECT_EQ(rec.Log(), Steps{});
    EXPECT_FALSE(tray->Record().Version5);
}

// The shell's version is asked when the icon first goes to the shell, not
// when the icon is made (asking loads the shell): a tip written before then
// is cut to the short record's 63 characters once an older shell answers.
TEST_F(TrayIconTest, ShellVersionIsAskedWhenTheIconIsAdded)
{
    rec.SetShellMajorVersion(4);
    MakeTray();
    tray->SetEnabled(false);
    tray->SetHint(std::string(100, 'h'));
    EXPECT_TRUE(tray->Record().Version5) << "not asked yet";
    EXPECT_EQ(tray->Record().Tip.size(), 100u);
    tray->SetEnabled(true);
    EXPECT_FALSE(tray->Record().Version5);
    EXPECT_EQ(tray->Record().Tip, std::string(63, 'h'));
    ASSERT_EQ(rec.TrayIcons().size(), 1u);
}

TEST_F(TrayIconTest, HiddenWindowIsTopLevelAndAnswersTheDefault)
{
    MakeTray();
    HWND wnd = tray->WindowHandle();
    ASSERT_TRUE(IsWindow(wnd));
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(GetAncestor(wnd, GA_PARENT), GetDesktopWindow()); // not message-only
    // An unlisted message takes the default answer.
    EXPECT_EQ(SendMessageA(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), TRUE);
    char text[8] = {};
    EXPECT_EQ(SendMessageA(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 1);
}

TEST_F(TrayIconTest, TaskbarCreatedPutsAnEnabledIconBack)
{
    MakeTray();
    AddTray();
    tray->SetHint("tip");
    // The shell restarted: its icons are gone.
    rec.DeleteIcon(tray->Record());
    rec.ClearLog();
    // A broadcast reaches the hidden window, as it reaches every top-level window.
    PostMessageA(HWND_BROADCAST, TFcTrayIcon::TaskbarCreatedMessage(), 0, 0);
    Pump();
    EXPECT_EQ(Log(), (Steps{"tray.add T icon=I tip=tip msg=0x2422 wnd=W"}));
    EXPECT_TRUE(tray->Enabled());

    // Still there: the refused add does not switch the icon off.
    rec.ClearLog();
    SendMessageA(tray->WindowHandle(), TFcTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(Log(), (Steps{"tray.add T icon=I tip=tip msg=0x2422 wnd=W", "tray.modify T icon=I tip=tip msg=0x2422"}));
    EXPECT_TRUE(tray->Enabled());
    EXPECT_EQ(rec.TrayIcons().size(), 1u);

    tray->SetEnabled(false);
    rec.ClearLog();
    SendMessageA(tray->WindowHandle(), TFcTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(rec.Log(), Steps{});
    EXPECT_FALSE(tray->Enabled());
}

TEST_F(TrayIconTest, EndOfSession)
{
    MakeTray();
    AddTray();
    bool allow = false;
    tray->OnQueryEndSession = [&](TObject *, bool &Allow) { Allow = allow; };
    EXPECT_EQ(SendMessageA(tray->WindowHandle(), WM_QUERYENDSESSION, 0, 0), 0);
    allow = true;
    EXPECT_EQ(SendMessageA(tray->WindowHandle(), WM_QUERYENDSESSION, 0, 0), 1);
    int ended = 0;
    tray->OnEndSession = [&](TObject *) { ++ended; };
    SendMessageA(tray->WindowHandle(), WM_ENDSESSION, 0, 0); // cancelled: the icon stays
    EXPECT_EQ(rec.Log(), Steps{});
    SendMessageA(tray->WindowHandle(), WM_ENDSESSION, 1, 0);
    EXPECT_EQ(Log(), (Steps{"tray.delete T"}));
    EXPECT_EQ(ended, 2);
}

TEST_F(TrayIconTest, MouseRestoresOpensTheMenuAndFiresItsEvent)
{
    TScriptedPresenter presenter;
    MakeTray();
    AddTray();
    TPopupMenu menu(form);
    tray->SetPopupMenu(&menu);
    tray->SetRestoreOn(ticLeftClick);
    tray->SetPopupMenuOn(ticRightClick);
    tray->OnLButtonDown = [this](TObject *) { events.push_back("ldown"); };
    tray->OnRButtonDown = [this](TObject *) { events.push_back("rdown"); };
    presenter.WhileOpen = [this] { events.push_back("menu"); };

    EXPECT_EQ(Callback(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"restore", "ldown"}));
    events.clear();
    Callback(WM_RBUTTONDOWN);
    EXPECT_EQ(events, (std::vector<std::string>{"menu", "rdown"}));
    EXPECT_EQ(presenter.Shown, 1);
    events.clear();
    Callback(WM_LBUTTONUP);
    Callback(WM_MOUSEMOVE);
    EXPECT_EQ(events, std::vector<std::string>{});

    // Both on the left press: the restore first, then the menu.
    tray->SetPopupMenuOn(ticLeftClick);
    Callback(WM_LBUTTONDOWN);
    EXPECT_EQ(events, (std::vector<std::string>{"restore", "menu", "ldown"}));
}

TEST_F(TrayIconTest, RestoreWhileTheMenuShowsIsIgnored)
{
    TScriptedPresenter presenter;
    MakeTray();
    AddTray();
    TPopupMenu menu(form);
    TMenuItem *item = menu.Items()->Add("Restore", [this](TObject *) {
        events.push_back("command");
        tray->RestoreApp();
    });
    tray->SetPopupMenu(&menu);
    tray->SetRestoreOn(ticLeftClick);
    tray->SetPopupMenuOn(ticRightClick);
    presenter.WhileOpen = [this] {
        Callback(WM_LBUTTONDOWN);
        tray->RestoreApp();
    };
    presenter.Choice = item;
    Callback(WM_RBUTTONDOWN);
    // The restores while open did nothing; the command, run after the menu
    // closed, restores.
    EXPECT_EQ(events, (std::vector<std::string>{"command", "restore"}));

    // A menu that throws still lowers the flag.
    events.clear();
    presenter.Choice = nullptr;
    presenter.WhileOpen = [] { throw std::runtime_error("menu failed"); };
    Callback(WM_RBUTTONDOWN);
    tray->RestoreApp();
    EXPECT_EQ(events, (std::vector<std::string>{"restore"}));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TrayIconTest, MinimizeAndRestoreTheProgram)
{
    MakeTray();
    AddTray();
    form->Show();
    Pump();
    tray->MinimizeApp();
    Pump();
    // Visible when asked: the application's own notification runs it once
    // more inside, so the event comes twice.
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "minimize"}));
    EXPECT_FALSE(IsWindowVisible(form->WindowHandle()));
    EXPECT_TRUE(IsIconic(form->WindowHandle()));

    events.clear();
    rec.ClearLog();
    tray->RestoreApp();
    Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"restore"}));
    EXPECT_TRUE(IsWindowVisible(form->WindowHandle()));
    EXPECT_FALSE(IsIconic(form->WindowHandle()));
    const std::string wnd = std::to_string(reinterpret_cast<std::uintptr_t>(form->WindowHandle()));
    EXPECT_EQ(rec.Log(), (Steps{"foreground.set " + wnd}));
}

TEST_F(TrayIconTest, HandlerMayFreeTheIcon)
{
    MakeTray();
    AddTray();
    tray->SetRestoreOn(ticLeftClick);
    tray->OnRestoreApp = [this](TObject *) {
        delete tray;
        tray = nullptr;
    };
    int downs = 0;
    tray->OnLButtonDown = [&](TObject *) { ++downs; };
    HWND wnd = tray->WindowHandle();
    SendMessageA(wnd, TrayCallbackMessage, 1, WM_LBUTTONDOWN);
    EXPECT_EQ(tray, nullptr);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_TRUE(errors.empty());
}

} // namespace
