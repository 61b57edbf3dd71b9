// The main window in the test process: its frame, the first idle moment by
// start-up mode, the timer's ticks, the close with its settings written, the
// welcome loop's end, the close button that minimises, and a keyboard-string
// shortcut's error.
#include "MainFormFixture.h"
#include "support/PromptRecorder.h"

#include "app/EventPage.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"

#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "controls/FcButton.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "controls/FcToolbar.h"
#include "controls/FcStatusBar.h"
#include "controls/FcStatusPane.h"
#include "framework/Label.h"
#include "controls/FcTrayIcon.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "model/Clock.h"
#include "model/DateTime.h"
#include "model/FileUnit.h"
#include "model/KeyboardShortcut.h"
#include "model/MainData.h"
#include "resources/sample/SampleDocument.h"

using namespace corvale;
using corvale::test::PromptRecorder;
using corvale::test::RecordedMainFormTest;
using corvale::test::Steps;

namespace {

// Runs the real main window inside the test process and checks what it shows, what it asks of the
// platform and what it stores. A test names a document in the redirected registry, starts the
// window through the fixture, acts on it by clicks, messages or direct handler calls, and pumps
// the queue so that posted work is done before it looks. Sounds, help calls and system message
// boxes end up in the recorder's log, which is cleared just before the step under test. Tests of
// the stored settings close the window and reset app before they read the registry.
const char *const MainKey = "Software\\Velquor\\Corvale 2";

// Joins the captions of the direct children with bars, so that one comparison covers both wording
// and order; submenus are not entered. A separator counts as an item and appears as "-". A menu
// without items gives an empty string.
std::string Captions(TMenuItem *Parent)
{
    std::string text;
    for (int i = 0; i < Parent->Count(); ++i)
        text += (i ? "|" : "") + Parent->Items(i)->Caption();
    return text;
}

} // namespace

TEST_F(RecordedMainFormTest, FrameMenusPagesAndStatusBar)
{
    TfmMain *fm = StartOnSample();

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
    std::vector<int> accountImages;
    for (int i = 0; i < fm->miUserAccnts->Count(); ++i)
        accountImages.push_back(fm->miUserAccnts->Items(i)->ImageIndex());
    // One number for each item in menu order, so an item added, removed or moved shifts the list.
    // The items that report -1 keep their place in it.
    EXPECT_EQ(accountImages, (std::vector<int>{0, 3, 1, 27, -1, 31, 29, -1, 33, 34}));
    int grooves = 0;
    // The cast passes over the buttons and other controls on the bar, and a spacer without a
    // groove adds nothing.
    for (int i = 0; i < fm->EventPage().tbEvents->ControlCount(); ++i)
        if (auto *spacer = dynamic_cast<TFcSpacer *>(fm->EventPage().tbEvents->Controls(i)))
            grooves += spacer->Grooved() ? 1 : 0;
    EXPECT_EQ(grooves, 2) << "the events tool bar's two grooved spacers";
    EXPECT_TRUE(fm->buUnlockPasswords->HotTrack());
    EXPECT_EQ(fm->miFindPreviousEvent->ShortCut(), ShortCut(VK_F3, scShift));
    // The account menu shows only with the account page.
    EXPECT_FALSE(fm->miUserAccnts->Visible());
    ASSERT_EQ(fm->PageControl->PageCount(), 2);
    EXPECT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
    EXPECT_EQ(fm->tsUserAccnts->Caption(), "&User Accounts");
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    // The account menu follows the page change, so the queue is emptied before its visibility is
    // read.
    Pump();
    EXPECT_TRUE(fm->miUserAccnts->Visible());
    EXPECT_EQ(fm->ImageList()->Count(), 40);
    EXPECT_EQ(fm->ilDateIcons->Count(), 93);

    // The first idle moment switched the day icon on, filled the year-days
    // pane and started the timer and the message filter.
    EXPECT_TRUE(fm->TrayIcon->Enabled());
    EXPECT_EQ(fm->TrayIcon->RestoreOn(), ticLeftClick);
    EXPECT_EQ(fm->TrayIcon->PopupMenuOn(), ticRightClick) << "the menu opens as the right button goes down";
    // The remainder is the day of the month counted from zero. On the 10th it must be 9, so the
    // indexes 9, 40 and 71 would all pass: the test does not fix which run of 31 icons is in use.
    EXPECT_EQ(fm->TrayIcon->IconIndex() % 31, DayOf(Date()) - 1);
    EXPECT_EQ(fm->spYearDays->Caption(), YearDaysText(Date()));
    EXPECT_NE(fm->TrayIcon->Hint(), "");
    EXPECT_TRUE(fm->Timer->Running());
    EXPECT_TRUE(static_cast<bool>(app->OnMessage));
    // Start calls a copy of the idle handler. The member being empty afterwards shows that the
    // first idle moment happens once and is not repeated at the next idle.
    EXPECT_FALSE(static_cast<bool>(app->OnIdle));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RecordedMainFormTest, TheEventListHasTheFocusFirstAndWheneverItsPageIsChosen)
{
    TfmMain *fm = StartOnSample();
    const HWND list = fm->EventPage().lvEvents->WindowHandle();
    // Pumps until the wanted window has the focus or three seconds have passed, since the focus
    // may arrive by way of posted messages. The unsigned subtraction stays right when the tick
    // counter wraps. The focus is read again at the end, so running out of time gives false
    // instead of a hang.
    auto focusOn = [&](HWND Wnd) {
        for (DWORD t = GetTickCount(); GetFocus() != Wnd && GetTickCount() - t < 3000;)
            Pump();
        return GetFocus() == Wnd;
    };
    EXPECT_TRUE(focusOn(list)) << "at the first show";

    // The sample is locked: its page gives the password field the focus.
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    EXPECT_TRUE(focusOn(fm->edPassword->WindowHandle()));
    // A click on the events tab.
    const TRect tab = fm->PageControl->TabRect(0);
    // Mouse messages carry client coordinates, and the middle of the tab is given in those of the
    // page control. Both halves of the click are posted, so they pass through the message loop
    // like a user's.
    const LPARAM at = MAKELPARAM((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
    PostMessageA(fm->PageControl->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(fm->PageControl->WindowHandle(), WM_LBUTTONUP, 0, at);
    Pump();
    ASSERT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
    EXPECT_TRUE(focusOn(list)) << "the events tab clicked";

    // From the notification area: the icon's menu restores, then chooses the
    // page; the balloon chooses it while the window is still hidden.
    for (const bool balloon : {false, true}) {
        SCOPED_TRACE(balloon ? "balloon" : "icon menu");
        // Each round starts on the account page; from the events page the check of the active page
        // would pass even if nothing had chosen it.
        fm->PageControl->SetActivePage(fm->tsUserAccnts);
        fm->miAppHideClick(nullptr);
        Pump();
        ASSERT_TRUE(fm->MinimizedToTray());
        if (balloon)
            fm->TrayIconBalloonHintClick(nullptr);
        else
            fm->pmiShowEventListClick(nullptr);
        Pump();
        ASSERT_EQ(fm->PageControl->ActivePage(), fm->tsEvents);
        EXPECT_TRUE(focusOn(list));
    }
}

TEST_F(RecordedMainFormTest, TwoTicksThenCloseWritesTheSettings)
{
    TfmMain *fm = StartOnSample();
    ASSERT_TRUE(fm->Timer->Running());
    // Two ticks of the real timer.
    int ticks = 0;
    // The original handler is fetched before it is replaced, and the wrapper must call it: the
    // handler turns the timer back on, and without that call there would be no second tick to
    // count.
    TNotifyEvent tick = fm->Timer->OnTimer();
    fm->Timer->SetOnTimer([&](TObject *sender) {
        ++ticks;
        tick(sender);
    });
    // Waits for a message or 50 ms at a time, so the loop does not spin. After five seconds it
    // gives up, and a timer that stopped fails the count below instead of hanging the run.
    for (DWORD start = GetTickCount(); ticks < 2 && GetTickCount() - start < 5000;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(fm->Timer->Running()) << "a tick turns the timer back on";

    fm->Close();
    EXPECT_TRUE(app->Terminated());
    // The registry is read only once the application is gone, when everything that the close and
    // the destruction write is in place.
    app.reset();
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), Sample);
    EXPECT_TRUE(StoredIntegerExists(MainKey, "MainFormWidth"));
    EXPECT_TRUE(StoredIntegerExists(MainKey, "IdleTime"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\EventListView").c_str(), "FilterIndex"));
    EXPECT_TRUE(StoredIntegerExists((std::string(MainKey) + "\\PasswordGen").c_str(), "DefaultPassLen"));
}

// The widths as the column objects report them, in index order, so that a whole list is compared
// in one step and a failure prints all of its widths.
std::vector<int> ColumnWidths(const TFcListView &List)
{
    std::vector<int> widths;
    for (int i = 0; i < List.Columns().Count(); ++i)
        widths.push_back(List.Columns().Item(i)->Width());
    return widths;
}

// Reads a number from the redirected hive. A value that is missing or of another type is reported
// with its key and name, but the failure does not end the test: the caller goes on to compare the
// number returned.
DWORD StoredInteger(const std::string &Key, const char *Name)
{
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, Key.c_str(), Name, RRF_RT_REG_DWORD, nullptr, &value, &size),
              ERROR_SUCCESS)
        << Key << " " << Name;
    return value;
}

TEST_F(RecordedMainFormTest, ListColumnWidthsAndBackgroundsAreKeptFromOneRunToTheNext)
{
    TfmMain *fm = StartOnSample();
    const std::vector<int> eventDefaults(DefaultEventColWidths.begin(), DefaultEventColWidths.end());
    const std::vector<int> accntDefaults(DefaultAccntColWidths.begin(), DefaultAccntColWidths.end());
    EXPECT_EQ(ColumnWidths(*fm->EventPage().lvEvents), eventDefaults) << "a first start: the layout's widths";
    EXPECT_EQ(ColumnWidths(*fm->lvUserAccnts), accntDefaults);
    EXPECT_EQ(fm->EventListColor(), clWhite);
    EXPECT_EQ(fm->lvUserAccnts->Color(), clWhite);

    // A column dragged in the window, another set while the page is hidden,
    // and the backgrounds the preferences set.
    SendMessageA(fm->EventPage().lvEvents->WindowHandle(), LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(222, 0));
    fm->lvUserAccnts->Columns().Item(2)->SetWidth(150);
    fm->SetEventListColor(0xFFC0C0);
    fm->lvUserAccnts->SetColor(0xC0FFC0);
    fm->Close();
    ASSERT_TRUE(app->Terminated());
    app.reset();
    const std::string events = std::string(MainKey) + "\\EventListView";
    const std::string accounts = std::string(MainKey) + "\\UserAccntListView";
    EXPECT_EQ(StoredInteger(events, "ColLen1"), 222u);
    // A column that nobody touched is stored as well, at its default width.
    EXPECT_EQ(StoredInteger(events, "ColLen0"), DWORD(DefaultEventColWidths[0]));
    EXPECT_EQ(StoredInteger(events, "Color"), 0xFFC0C0u);
    EXPECT_EQ(StoredInteger(accounts, "ColLen2"), 150u);
    EXPECT_EQ(StoredInteger(accounts, "BackColor"), 0xC0FFC0u);

    // The next start shows them.
    app = std::make_unique<TApplication>();
    // The new application has none of the handlers the old one was given. Without this one its
    // error messages would not reach the list that the last line checks.
    app->ErrorBox = [this](const std::string &text, const std::string &caption) {
        errors.push_back(caption + ": " + text);
    };
    // Puts the settings in memory back to their defaults, so that what the second run shows must
    // come from the registry and not from the first run's globals. The start-up mode is set after
    // this, or it would be reset too.
    InitAppSettings();
    AppSettings.StartupMode = 2;
    // Start is called directly because the scratch hive still holds the document's name;
    // StartOnSample would copy and name the sample again.
    fm = Start();
    std::vector<int> eventWidths = eventDefaults;
    eventWidths[1] = 222;
    std::vector<int> accntWidths = accntDefaults;
    accntWidths[2] = 150;
    EXPECT_EQ(ColumnWidths(*fm->EventPage().lvEvents), eventWidths);
    EXPECT_EQ(ColumnWidths(*fm->lvUserAccnts), accntWidths);
    EXPECT_EQ(fm->EventListColor(), 0xFFC0C0);
    EXPECT_EQ(fm->lvUserAccnts->Color(), 0xC0FFC0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RecordedMainFormTest, TheMainFontSizeMovesThePasswordLabelAndSizesTheStatusBar)
{
    TfmMain *fm = StartOnSample();
    const int before = fm->laMasterPassword->Height();
    fm->SetMainFontSize(14);
    Pump();
    EXPECT_EQ(fm->Font().Size(), 14);
    EXPECT_GT(fm->laMasterPassword->Height(), before);
    // The label grows upwards from a gap of 4 above the field. With the field at 100 and a label
    // 20 high, the label's top is 76 and the status bar below is 28 high.
    EXPECT_EQ(fm->laMasterPassword->Top(), fm->edPassword->Top() - fm->laMasterPassword->Height() - 4);
    EXPECT_EQ(fm->statusBar->Height(), fm->laMasterPassword->Height() + 8);
    EXPECT_EQ(fm->statusBar->Top() + fm->statusBar->Height(), fm->ClientHeight()) << "still at the bottom";
}

// The width a column needs to show its whole caption: the text in the
// header's font and the header's margins, three window edges each side.
std::vector<int> CaptionWidthsNeeded(TFcListView &List)
{
    const HWND header = reinterpret_cast<HWND>(SendMessageA(List.Handle(), LVM_GETHEADER, 0, 0));
    HDC dc = GetDC(header);
    // A device context fresh from GetDC has the system font selected, so the header's own font
    // goes in before measuring. The old one is put back before the context is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(header, WM_GETFONT, 0, 0)));
    std::vector<int> needed;
    for (int i = 0; i < List.Columns().Count(); ++i) {
        const std::string caption = List.Columns().Item(i)->Caption();
        SIZE size{};
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        // With window edges 2 pixels wide, a caption that measures 50 needs a column of 62.
        needed.push_back(size.cx + 6 * GetSystemMetrics(SM_CXEDGE));
    }
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    return needed;
}

TEST_F(RecordedMainFormTest, EveryColumnShowsItsWholeCaptionAtItsDefaultWidth)
{
    TfmMain *fm = StartOnSample();
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    fm->edPassword->SetText(std::string(SampleMasterPassword));
    // Unlocks the sample, so that the account list is measured as the user sees it, in place of
    // the password field.
    fm->buUnlockPasswords->Click();
    Pump();
    int total = 0;
    for (TFcListView *list : {fm->EventPage().lvEvents, fm->lvUserAccnts}) {
        const std::vector<int> needed = CaptionWidthsNeeded(*list);
        // Each list has a sum of its own; without the reset the second list would be charged with
        // the first one's columns.
        total = 0;
        for (int i = 0; i < list->Columns().Count(); ++i) {
            SCOPED_TRACE(list->Columns().Item(i)->Caption());
            EXPECT_LE(needed[static_cast<std::size_t>(i)], list->Columns().Item(i)->Width());
            total += list->Columns().Item(i)->Width();
        }
        // And all of them side by side in the list, beside its vertical
        // scroll bar (in the client area while the bar is not shown).
        const bool bar = GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL;
        // A scroll bar on show has already been taken out of the client width; one not shown is
        // subtracted here. In a client area of 400 with a bar 17 wide, the columns may take 383.
        EXPECT_LE(total, list->ClientWidth() - (bar ? 0 : GetSystemMetrics(SM_CXVSCROLL)))
            << list->Columns().Item(0)->Caption();
    }
}

TEST_F(RecordedMainFormTest, WithoutADocumentClosingTheWelcomeEndsTheProgram)
{
    // The name leads to no file, so the start has no document to open and must fall back on the
    // welcome window.
    StoreDocumentName("Z:\\nowhere\\Missing.cvl");
    // The user asks for an existing file, cancels the open dialog, gets the
    // welcome window back and closes it.
    int shown = 0;
    // The fixture's watch timer calls this for a visible welcome window it finds, one call at a
    // time, so the count tells the first window from the one that comes back after the cancelled
    // dialog.
    AnswerWelcome = [&](TfmWelcome &w) {
        if (++shown == 1)
            w.buOpenFile->Click();
        else
            w.Close();
    };
    // The answer has to be waiting before Start, because the open dialog runs inside that call; no
    // value means that the user cancelled.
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

TEST_F(RecordedMainFormTest, StartingInTheNotificationAreaNeverShowsTheWindow)
{
    TfmMain *fm = StartInTheTrayOnSample();
    // The handle is kept for the checks after the restore, which therefore also require that the
    // same window comes back and not a new one.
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
    // Compares the system's figure with the form's own: a form that had taken over its minimised
    // size would come back too small.
    EXPECT_EQ(r.right - r.left, fm->Width()) << "restored at its own size";
}

TEST_F(RecordedMainFormTest, CloseButtonMinimisesWhenAskedTo)
{
    TfmMain *fm = StartOnSample();
    // Set after the start, which reads the stored settings and could replace a value given
    // earlier.
    AppSettings.MinimizeOnClose = true;
    // The low four bits of a system command belong to the system.
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE | 2, 0);
    Pump();
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(fm->MinimizedToTray());
    EXPECT_FALSE(IsWindowVisible(fm->WindowHandle()));

    AppSettings.MinimizeOnClose = false;
    fm->TrayIcon->RestoreApp();
    // SC_CLOSE is 0xF060 and the command sent above was 0xF062; with the low four bits masked off
    // both are the same command, and only the setting makes the outcome differ.
    SendMessageA(fm->WindowHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(RecordedMainFormTest, AnAlarmDueInATickShowsItsWindowAndPlaysOnce)
{
    // Dates count in days, so 10.0 / 24 is ten o'clock. The event below falls at 10:30 and its
    // alarm at 10:05. The clock is set before the start, so the program has this time from its
    // first moment.
    const TDateTime morning = EncodeDate(2026, 3, 10) + 10.0 / 24;
    Recorder->StartClock(morning);
    TfmMain *fm = StartOnSample();
    auto *event = new TCustomEvent;
    event->Name = "Dentist";
    event->PredefIndex = -1;
    event->EventDate = morning + 30.0 / 1440;
    event->Alarm = true;
    event->PopupAlarmWindow = true;
    event->AlarmTime = morning + 5.0 / 1440;
    fm->Document()->Events->AddSorted(event);
    // The event went straight into the document, so the timer's list of pending alarms has to be
    // rebuilt before a tick can find it.
    fm->MainTimer().BuildAlarmList();
    Recorder->ClearLog();

    // Six minutes bring the clock to 10:06, one minute past the alarm. The tick is then fired by
    // hand, with no wait for the real timer.
    Recorder->AdvanceTime(6 * 60 * 1000);
    fm->Timer->Fire();
    Pump();
    TfmShowAlarm *alarm = nullptr;
    // The callback captures nothing, as the system call needs a plain function, so the result
    // travels through the pointer in its second argument. Returning TRUE keeps the search going
    // past windows of other classes and hidden ones.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM found) {
            if (auto *a = dynamic_cast<TfmShowAlarm *>(TWinControl::FindControl(wnd));
                a && IsWindowVisible(wnd))
                *reinterpret_cast<TfmShowAlarm **>(found) = a;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&alarm));
    ASSERT_NE(alarm, nullptr) << "no alarm window";
    EXPECT_EQ(alarm->laEventName->Caption(), event->GetDisplayName());
    EXPECT_EQ(alarm->EndSound, AppSettings.CntDnEndSound);
    // Compares the whole log, so a second sound or any other recorded call in the same tick would
    // fail here too.
    EXPECT_EQ(Recorder->Log(), test::Steps{"sound.play " + AppSettings.AlarmStartSound});

    // The next tick finds nothing left to fire.
    Recorder->ClearLog();
    // The clock has not moved since the first tick: the alarm stays silent because it has been
    // dealt with, not because its time has gone by.
    fm->Timer->Fire();
    EXPECT_TRUE(Recorder->Log().empty());
    // The window has no owner: it frees itself when closed.
    alarm->Close();
    Pump();
}

TEST_F(RecordedMainFormTest, HelpCommandsGoToTheProgramsHelpFile)
{
    TfmMain *fm = StartOnSample();
    Recorder->ClearLog();
    fm->miHelpGettingStarted->Click();
    fm->miHelpContents->Click();
    ASSERT_EQ(Recorder->Log().size(), 2u);
    // A search backwards from position 0 can match only at the very start, so this tests a prefix.
    // The help file's folder, which depends on the machine, is left open.
    EXPECT_EQ(Recorder->Log()[0].rfind("help.context ", 0), 0u) << Recorder->Log()[0];
    EXPECT_NE(Recorder->Log()[0].find("Corvale.chm 10"), std::string::npos) << Recorder->Log()[0];
    EXPECT_EQ(Recorder->Log()[1].rfind("help.toc ", 0), 0u) << Recorder->Log()[1];
}

TEST_F(RecordedMainFormTest, MessageFilterStopsTheIdleTimerAndRoutesTheWheel)
{
    TfmMain *fm = StartOnSample();
    bool handled = false;
    // Switched on by hand, so that it is plain which of the two messages stops it.
    fm->IdleTimer->SetEnabled(true);
    MSG timer{fm->WindowHandle(), WM_TIMER, 0, 0, 0, {}};
    fm->AppMessage(timer, handled);
    EXPECT_TRUE(fm->IdleTimer->Enabled()) << "a timer message is not the user";
    MSG key{fm->WindowHandle(), WM_KEYDOWN, VK_SHIFT, 0, 0, {}};
    fm->AppMessage(key, handled);
    EXPECT_FALSE(fm->IdleTimer->Enabled());
    // The filter only watches the key: it must leave the message unhandled, or the key would not
    // reach its window.
    EXPECT_FALSE(handled);

    // A wheel turn over the events page, while the message goes to the
    // window with the focus, reaches the page.
    int wheels = 0;
    // The events page is covered by its list: the wheel goes to the list.
    TWinControl *target = fm->EventPage().lvEvents;
    TWndMethod original = target->WindowProc;
    // Counts the wheel messages and passes every message on to the original procedure. That one is
    // put back right after the call, because this one refers to local variables of the test.
    target->WindowProc = [&](TMessage &m) {
        if (m.Msg == WM_MOUSEWHEEL)
            ++wheels;
        original(m);
    };
    RECT r{};
    GetWindowRect(target->Handle(), &r);
    // A wheel message carries screen coordinates, unlike the click messages, so the middle of the
    // window's rectangle is used unconverted. The turn is in the high word of the first parameter.
    MSG wheel{fm->WindowHandle(),
              WM_MOUSEWHEEL,
              MAKEWPARAM(0, WHEEL_DELTA),
              MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2),
              0,
              {}};
    fm->AppMessage(wheel, handled);
    target->WindowProc = original;
    // A message marked as handled is not dispatched again, so the turn does not also reach the
    // window it was addressed to.
    EXPECT_TRUE(handled);
    EXPECT_EQ(wheels, 1);
}

TEST_F(RecordedMainFormTest, AShortcutsKeyNameErrorIsTheSendKeysMessageBox)
{
    TfmMain *fm = StartOnSample();
    PromptRecorder prompts;
    // The hot keys are released before the list changes and registered anew afterwards, which
    // gives the added shortcut its identifier.
    fm->UnregisterHotKeys();
    // Two ordinary letters come before the unknown name. That neither is typed shows that the
    // whole string is checked before the first key goes out.
    KeyboardShortcutList->Add("Ctrl+Shift+Q", "ab{NOSUCHKEY}");
    fm->RegisterHotKeys();
    const std::int32_t id = KeyboardShortcutList->GetItem(KeyboardShortcutList->Count() - 1)->HotKeyId;
    ASSERT_NE(id, 0) << "the shortcut's hot key was registered";
    // Gives the shortcut a window in front to type into, so that an activation or a key would
    // appear in the log if one were sent.
    Recorder->PutInFront(TWindowHandle{4242});
    Recorder->ClearLog();
    // The same form as the system's own message: the identifier first, then the modifiers in the
    // low word and the key in the high word.
    PostMessageA(fm->WindowHandle(), WM_HOTKEY, static_cast<WPARAM>(id),
                 MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'Q'));
    Pump();
    // The system's box with no owner, caption "SendKeys" and OK only; not a
    // key typed, not even the activation.
    EXPECT_EQ(Recorder->Log(), (Steps{"msgbox.ok SendKeys|Invalid Key Name"}));
    EXPECT_TRUE(prompts.Records().empty()) << "not the program's own message window";
}
