// The main window in the test process: its frame, the first idle moment by
// start-up mode, the timer's ticks, the close with its settings written, the
// welcome loop's end, and the close button that minimises.
#include "MainFormFixture.h"

#include "app/dialogs/WelcomeForm.h"
#include "controls/FcButton.h"
#include "controls/FcPageControl.h"
#include "controls/StatusPane.h"
#include "controls/TrayIcon.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "model/Clock.h"
#include "model/DateTime.h"
#include "model/FileUnit.h"

using namespace corvale;
using corvale::test::MainFormTest;
using corvale::test::SamplePath;

namespace {

const char *const MainKey = "Software\\Velquor\\Corvale 2";

std::string Captions(TMenuItem *Parent)
{
    std::string text;
    for (int i = 0; i < Parent->Count(); ++i)
        text += (i ? "|" : "") + Parent->Items(i)->Caption();
    return text;
}

} // namespace

TEST_F(MainFormTest, FrameMenusPagesAndStatusBar)
{
    AppSettings.StartupMode = 2;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();

    EXPECT_TRUE(IsWindowVisible(fm->WindowHandle()));
    EXPECT_EQ(fm->Caption(), "Sample.cvl - Corvale 2");
    EXPECT_EQ(Captions(fm->MainMenu->Items()), "&Application|&File|&Event|&User Account|&Tools|Help");
    EXPECT_EQ(Captions(fm->miApplication), "&Preferences...|-|&Check for Updates|-|&Minimize|E&xit");
    EXPECT_EQ(Captions(fm->File1), "&New...|&Open...|-|&Save|Save &as...|Save &Copy as...|-|&Information...");
    EXPECT_EQ(Captions(fm->pmTrayIcon->Items()),
              "&Event List...|&User Account List|-|&Calendar...|&Date Calculator...|Countdown &Timer...|"
              "Random &Password Generator...|-|E&xit");
    EXPECT_EQ(fm->miAppExit->ShortCut(), ShortCut(VK_F4, scAlt));
    EXPECT_EQ(fm->miFileOpen->ImageIndex(), 7);
    EXPECT_EQ(fm->miFindPreviousEvent->ShortCut(), ShortCut(VK_F3, scShift));
    // The account menu shows only with the account page.
    EXPECT_FALSE(fm->miUserAccnts->Visible());
    ASSERT_EQ(fm->PageControl->PageCount(), 2);
    EXPECT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
    EXPECT_EQ(fm->tsUserAccnts->Caption(), "&User Accounts");
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    EXPECT_TRUE(fm->miUserAccnts->Visible());
    EXPECT_EQ(fm->ImageList()->Count(), 40);
    EXPECT_EQ(fm->ilDateIcons->Count(), 93);

    // The first idle moment switched the day icon on, filled the year-days
    // pane and started the timer and the message filter.
    EXPECT_TRUE(fm->TrayIcon->Enabled());
    EXPECT_EQ(fm->TrayIcon->IconIndex() % 31, DayOf(Date()) - 1);
    EXPECT_EQ(fm->spYearDays->Caption(), YearDaysText(Date()));
    EXPECT_NE(fm->TrayIcon->Hint(), "");
    EXPECT_TRUE(fm->Timer->Running());
    EXPECT_TRUE(static_cast<bool>(app->OnMessage));
    EXPECT_FALSE(static_cast<bool>(app->OnIdle));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainFormTest, TwoTicksThenCloseWritesTheSettings)
{
    AppSettings.StartupMode = 2;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    ASSERT_TRUE(fm->Timer->Running());
    // Two ticks of the real timer.
    int ticks = 0;
    TNotifyEvent tick = fm->Timer->OnTimer();
    fm->Timer->SetOnTimer([&](TObject *sender) {
        ++ticks;
        tick(sender);
    });
    for (DWORD start = GetTickCount(); ticks < 2 && GetTickCount() - start < 5000;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(fm->Timer->Running()) << "a tick turns the timer back on";

    fm->Close();
    EXPECT_TRUE(app->Terminated());
    app.reset();
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), SamplePath());
    EXPECT_TRUE(StoredIntegerExists(MainKey, "MainFormWidth"));
    EXPECT_TRUE(StoredIntegerExists(MainKey, "IdleTime"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\EventListView").c_str(), "FilterIndex"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\PasswordGen").c_str(), "DefaultPassLen"));
}

TEST_F(MainFormTest, WithoutADocumentClosingTheWelcomeEndsTheProgram)
{
    StoreDocumentName("Z:\\nowhere\\Missing.cvl");
    // The user asks for an existing file, cancels the open dialog, gets the
    // welcome window back and closes it.
    int shown = 0;
    AnswerWelcome = [&](TfmWelcome &w) {
        if (++shown == 1)
            w.buOpenFile->Click();
        else
            w.Close();
    };
    Recorder->AnswerFileDialog(std::nullopt);
    TfmMain *fm = Start();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(fm->Timer->Running()) << "no tick without a document";
    EXPECT_FALSE(static_cast<bool>(app->OnMessage));
    app.reset();
    // The settings are written all the same, with the document's name kept.
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), "Z:\\nowhere\\Missing.cvl");
}

TEST_F(MainFormTest, StartingInTheNotificationAreaNeverShowsTheWindow)
{
    AppSettings.StartupMode = 1;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    HWND wnd = fm->WindowHandle();
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_TRUE(IsIconic(wnd)) << "minimised, so that a second start restores it";
    EXPECT_TRUE(fm->MinimizedToTray());

    fm->TrayIcon->RestoreApp();
    Pump();
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_FALSE(IsIconic(wnd));
    EXPECT_FALSE(fm->MinimizedToTray());
    RECT r{};
    GetWindowRect(wnd, &r);
    EXPECT_EQ(r.right - r.left, fm->Width()) << "restored at its own size";
}

TEST_F(MainFormTest, CloseButtonMinimisesWhenAskedTo)
{
    AppSettings.StartupMode = 2;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    AppSettings.MinimizeOnClose = true;
    // The low four bits of a system command belong to the system.
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE | 2, 0);
    Pump();
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(fm->MinimizedToTray());
    EXPECT_FALSE(IsWindowVisible(fm->WindowHandle()));

    AppSettings.MinimizeOnClose = false;
    fm->TrayIcon->RestoreApp();
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(app->Terminated());
}
