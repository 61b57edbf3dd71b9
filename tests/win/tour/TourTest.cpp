// The program from its first run to its second, driven through its own
// windows: the sample document on a fresh start, an event added through the
// wizard whose alarm then fires, a master password, an account added, locked,
// unlocked and typed by its hot key, both lists exported, preferences
// changed, the trip to the notification area and back, the close with the
// document saved under a name, and the start again with the same settings
// and document. The platform recorder stands in for what cannot be watched
// (sound, shell, notification area, hot keys, typed keys, file dialogs) and
// carries the clock. Every window met is pictured on the way.
#include "Tour.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "app/dialogs/DelayForm.h"
#include "app/dialogs/EventForm.h"
#include "app/dialogs/ExportForm.h"
#include "app/dialogs/FileInfoForm.h"
#include "app/dialogs/FindEventForm.h"
#include "app/dialogs/KeyboardShortcutForm.h"
#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/MessageForm.h"
#include "app/EventPage.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "app/dialogs/RunningMsgForm.h"
#include "app/dialogs/ShowAlarmForm.h"
#include "app/dialogs/TimerForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "app/dialogs/WelcomeForm.h"
#include "app/dialogs/WindowPrompts.h"
#include "controls/FcButton.h"
#include "controls/FcCheckBox.h"
#include "controls/FcDateTimePicker.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcComboBox.h"
#include "controls/FcPageControl.h"
#include "controls/FcRadioButton.h"
#include "controls/FcTrayIcon.h"
#include "model/UserAccnt.h"
#include "model/FileUnit.h"
#include "model/Clock.h"
#include "model/DateFormat.h"
#include "support/win32/Painting.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace corvale;
using corvale::test::FindShown;
using corvale::test::PostMenuCommand;
using corvale::test::PumpUntil;
using corvale::test::TGallery;
using corvale::test::TModalScript;

namespace {

const char *const MainKey = "Software\\Velquor\\Corvale 2";
// Typed into the wizard, then looked for in the document, the alarm window, the exported events
// and the second start. The find window searches for its second word, so a new name must keep
// "planning" in it.
const std::string EventName = "Tour planning";
const std::string Master = "tour secret";

// An unset or empty variable gives the current directory.
std::filesystem::path BuildDir()
{
    const char *build = std::getenv("CORVALE_TEST_BINARY_DIR");
    return build && *build ? std::filesystem::path(build) : std::filesystem::current_path();
}

// The folder of this test program, where a fresh start looks for the sample.
std::filesystem::path ProgramFolder()
{
    // A null module stands for the running executable, so this is the test program's own path.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

std::string ReadFile(const std::filesystem::path &Path)
{
    // Binary mode keeps the line ends as they are on disk. In text mode "\r\n" would arrive as
    // "\n" and the check of the exported files' line ends would fail. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Presses the message window's button that gives Result.
void Answer(TfmMessage &Message, TModalResult Result)
{
    // The button itself is clicked, so that its own handling runs as for a user. If none gives
    // Result, the test fails and the window is cancelled, because otherwise its modal loop would
    // go on waiting.
    for (TFcButton *b : Message.Buttons())
        if (b->ModalResult() == Result) {
            b->Click();
            return;
        }
    ADD_FAILURE() << "no such button on " << Message.MessageText();
    Message.SetModalResult(mrCancel);
}

// Presses Next until the wizard shows Finish, letting Visit fill each page
// it comes to first.
template <class Form, class Visit> void WalkToFinish(Form &Wizard, Visit &&VisitPage)
{
    // Twenty rounds bound the walk, so a wizard whose Next button never disappears cannot hold the
    // test for ever.
    for (int guard = 0; guard < 20; ++guard) {
        // Called before the button is looked at, so the last page, where Next is hidden, is
        // visited too.
        VisitPage();
        if (!Wizard.buNext->Visible())
            return;
        EXPECT_TRUE(Wizard.buNext->Enabled()) << "stuck on page " << Wizard.PageControl->ActivePageIndex();
        // The expectation above only records the failure; without this return the loop would go on
        // clicking a disabled button.
        if (!Wizard.buNext->Enabled())
            return;
        Wizard.buNext->Click();
    }
}

// Adds to the recorded main form what a tour needs: an empty folder for its files, a sample beside
// the program, real windows for the prompts and one script that answers them. The helpers below
// act on the main form through the messages the system would send, and leave the checking to the
// tests.
class TourTest : public corvale::test::RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        // The earlier prompts are kept for TearDown to put back, since windowPrompts is a member
        // and is gone once the fixture is.
        previousPrompts = SetPrompts(&windowPrompts);
        files = corvale::test::WindowsPath((BuildDir() / "tour-files").string());
        // Files of an earlier run go first, or an old Tour.cvl would satisfy the check that the
        // close saved one. The second test of missing documents also counts on the folder being
        // empty.
        std::filesystem::remove_all(files);
        std::filesystem::create_directories(files);
        // A fresh start opens the sample beside the program.
        sampleCopy = ProgramFolder() / "Sample.cvl";
        // FALSE lets the copy replace one that an interrupted run left behind. A failure here is
        // fatal, so the test body does not run without the sample.
        ASSERT_TRUE(CopyFileA(corvale::test::BuiltSamplePath().c_str(), sampleCopy.string().c_str(), FALSE));
    }
    void TearDown() override
    {
        // The base is taken down while the window prompts are still installed; only then do the
        // earlier ones come back.
        RecordedMainFormTest::TearDown();
        SetPrompts(previousPrompts);
        std::error_code ec;
        // With an error code, a sample that was never copied does not throw here.
        std::filesystem::remove(sampleCopy, ec);
        // Written after each test, so a run of a few tests leaves an up-to-date page as well.
        TGallery::WriteIndex();
    }

    // A new application object for the second start, as the program's
    // start makes one, with the settings' defaults back in place.
    void NewApplication()
    {
        // Callers reset app before this, so that the old application has ended before the new one
        // is made.
        app = std::make_unique<TApplication>();
        app->SetTitle("Corvale");
        // Errors are gathered instead of shown, so no box waits for an answer; the long tour
        // checks at its end that there were none.
        app->ErrorBox = [this](const std::string &text, const std::string &caption) {
            errors.push_back(caption + ": " + text);
        };
        // What a test reads from AppSettings after the next start has thus come from storage and
        // is not left in memory from the first run.
        InitAppSettings();
    }

    // A click on the day icon in the notification area, as the shell passes it on.
    bool ClickTrayIcon(TfmMain *fm)
    {
        // Without an icon there is nothing to click, and the caller gets false at once.
        const auto &icons = Recorder->TrayIcons();
        if (icons.empty())
            return false;
        const TNotifyIconRecord &icon = icons.begin()->second;
        HWND wnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(icon.Wnd));
        // The message goes to the window and under the message number the program gave with its
        // icon, with the icon's identifier in WPARAM and the mouse message in LPARAM.
        PostMessageA(wnd, icon.CallbackMessage, icon.Id, WM_LBUTTONDOWN);
        PostMessageA(wnd, icon.CallbackMessage, icon.Id, WM_LBUTTONUP);
        // True only when the window is visible and the form no longer counts itself as minimized;
        // one of the two alone may hold halfway through the return.
        return PumpUntil([&] { return IsWindowVisible(fm->WindowHandle()) && !fm->MinimizedToTray(); });
    }

    // Types the password into the unlock panel and presses Enter there.
    void Unlock(TfmMain *fm, const std::string &Password)
    {
        // The text is set directly, while Enter goes through the message queue and so takes the
        // path of a real key press. With a wrong password the message window may open inside the
        // Pump below, so a step that answers it must be queued before the call.
        fm->edPassword->SetText(Password);
        PostMessageA(fm->edPassword->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(fm->edPassword->Handle(), WM_KEYUP, VK_RETURN, 0);
        Pump();
    }

    TCustomEvent *FindEvent(TfmMain *fm, const std::string &Name)
    {
        // Gives the first of several events with the same name, and null when there is none.
        for (TCustomEvent *e : *fm->Document()->Events)
            if (e->GetName() == Name)
                return e;
        return nullptr;
    }
    static std::vector<std::string> AccountRows(TfmMain *fm)
    {
        // The rows come in the order the list shows them, so callers sort before they compare.
        std::vector<std::string> rows;
        for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i)
            rows.push_back(fm->lvUserAccnts->Items().Item(i)->Caption());
        return rows;
    }

    // The identifier the logon hot key was registered under, from the log.
    int LogonHotKeyId()
    {
        // A log line begins with "hotkey.register ", 16 characters, then the identifier, at which
        // stoi starts reading and stops at the first non-digit. 0x4C is the key code of L. The
        // result is 0 when no such line exists.
        for (const std::string &step : Recorder->Log())
            if (step.rfind("hotkey.register ", 0) == 0 && step.find(" 0x4C") != std::string::npos)
                return std::stoi(step.substr(16));
        return 0;
    }

    // Where the tour is, in the test's output, with the time since its start.
    void Step(const std::string &Name)
    {
        std::printf("tour: %6lu ms  %s\n", GetTickCount() - started, Name.c_str());
        // Flushed at once, so that the last line shows how far a hanging or crashed run came.
        std::fflush(stdout);
    }

    // Taken when the fixture is constructed, so the times printed include SetUp.
    DWORD started = GetTickCount();
    // Answers the windows of the whole tour, and cancels one nobody answers.
    TModalScript script;
    TWindowPrompts windowPrompts;
    IPrompts *previousPrompts = nullptr;
    std::filesystem::path files, sampleCopy;
    // Thursday 10 December 2026, 9:00.
    const TDateTime Morning = EncodeDate(2026, 12, 10) + EncodeTime(9, 0, 0);
};

// One long test in which each part builds on the state the parts before it left: the event from
// the wizard is exported and found later, and the master password and the new account must survive
// the restart. The parts therefore cannot be reordered freely. ASSERT stands where later parts
// could not go on, EXPECT where they can.
TEST_F(TourTest, FromTheFirstRunToTheSecond)
{
    corvale::test::ClassicLook look;
    // Set before Start, so that the program already opens the sample on this date and time.
    Recorder->StartClock(Morning);
    const std::string document = (files / "Tour.cvl").string();

    Step("First run: the sample, after its notice.");
    std::string notice;
    TfmMain *fm = nullptr;
    {
        // Queued before Start because the notice comes up while Start is still running, and only
        // the script's timer can answer it there.
        script.On<TfmMessage>("sample notice", [&](TfmMessage &m) {
            notice = m.MessageText();
            TGallery::Shoot(m, "message-sample-notice", "Message: " + m.laTitle->Caption());
            Answer(m, mrOk);
        });
        fm = Start();
    }
    ASSERT_NE(fm, nullptr);
    // Read now, because the log is cleared before the alarm part and the registration line would
    // be gone by the time the hot key is pressed.
    const int logonKey = LogonHotKeyId();
    EXPECT_NE(notice.find("sample file"), std::string::npos) << notice;
    EXPECT_EQ(fm->Caption(), "Sample.cvl - Corvale 2");
    EXPECT_TRUE(fm->Document()->Untitled) << "the sample is never written over";
    // Depending on the startup settings the window may begin hidden; the pictures need it on the
    // screen.
    if (!IsWindowVisible(fm->WindowHandle())) {
        ASSERT_TRUE(ClickTrayIcon(fm)) << "started in the notification area and did not come back";
    }
    SetWindowPos(fm->WindowHandle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    Pump();
    TGallery::Shoot(*fm, "main-events", "Main window: events");
    // Counted before the wizard, so that the check does not depend on how many events the sample
    // has.
    const int eventsBefore = fm->Document()->Events->Count();

    Step("An event with an alarm a minute ahead, through the wizard.");
    {
        script.On<TfmEvent>("event wizard", [&](TfmEvent &w) {
            TGallery::Shoot(w, "event-wizard-name", "Event wizard: " + w.laTitle->Caption());
            w.cbEventName->SetTextNoComplete(EventName);
            // The handler is called explicitly after the text is set, so that the wizard has taken
            // note of the name before Next is tried.
            w.cbEventName->OnChange(w.cbEventName);
            // The pages are told apart by index and not by count, so a page that needs nothing is
            // simply passed with Next.
            WalkToFinish(w, [&] {
                const int page = w.PageControl->ActivePageIndex();
                if (page == epFrequency) {
                    w.rbOnceOnly->SetChecked(true);
                } else if (page == epTime) {
                    w.tpEventTime->SetTime(EncodeTime(9, 30, 0));
                } else if (page == epAlarm) {
                    w.ckAlarm->SetChecked(true);
                    // The clock stands at 9:00:00, the event is at 9:30 and its alarm at 9:01, so
                    // the alarm lies one minute ahead.
                    w.tpAlarmTime->SetTime(EncodeTime(9, 1, 0));
                    TGallery::Shoot(w, "event-wizard-alarm", "Event wizard: " + w.laTitle->Caption());
                } else if (page == epAlarmAction) {
                    w.ckPopupAlarmWindow->SetChecked(true);
                }
            });
            TGallery::Shoot(w, "event-wizard-confirmation", "Event wizard: " + w.laTitle->Caption());
            w.buFinish->Click();
        });
        // The step is queued first and the command posted after it; the wizard opens only once Run
        // pumps.
        PostMenuCommand(*fm, *fm->miNewEvent);
        script.Run();
    }
    TCustomEvent *added = FindEvent(fm, EventName);
    ASSERT_NE(added, nullptr) << "the wizard's event is in the document";
    EXPECT_EQ(fm->Document()->Events->Count(), eventsBefore + 1);
    EXPECT_TRUE(added->Alarm);
    EXPECT_TRUE(fm->Document()->Modified);

    Step("A minute later the main timer fires the alarm.");
    // Cleared so that a sound found below can only have been played for this alarm.
    Recorder->ClearLog();
    // 61 seconds bring the clock from 9:00:00 to 9:01:01, just past the alarm's time.
    Recorder->AdvanceTime(61000);
    TfmShowAlarm *alarm = nullptr;
    // The condition also stores the window it finds, so alarm is set whenever this assertion
    // passes.
    ASSERT_TRUE(PumpUntil([&] { return (alarm = FindShown<TfmShowAlarm>()) != nullptr; }, 5000))
        << "no alarm window";
    EXPECT_NE(alarm->laEventName->Caption().find(EventName), std::string::npos);
    bool sounded = false;
    for (const std::string &step : Recorder->Log())
        sounded |= step.rfind("sound.play", 0) == 0 && step.find("AlarmStart.wav") != std::string::npos;
    EXPECT_TRUE(sounded) << "the alarm sound";
    TGallery::Shoot(*alarm, "alarm");
    alarm->buCancel->Click();
    Pump();
    EXPECT_EQ(FindShown<TfmShowAlarm>(), nullptr);

    Step("The account page: locked; a wrong password, then the sample's.");
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    ASSERT_FALSE(fm->AccountListShown()) << "the sample has a master password";
    TGallery::Shoot(*fm, "main-accounts-locked", "Main window: user accounts, locked");
    {
        // Declared outside the step because the step runs later, from the timer; the text is
        // compared after Run has seen the step taken.
        std::string said;
        script.On<TfmMessage>("wrong password", [&](TfmMessage &m) {
            said = m.MessageText();
            TGallery::Shoot(m, "message-wrong-password", "Message: " + m.laTitle->Caption());
            Answer(m, mrOk);
        });
        Unlock(fm, "not it");
        script.Run();
        EXPECT_EQ(said, "Wrong password entered, please try again.");
    }
    EXPECT_FALSE(fm->AccountListShown());
    // No step is queued here: the right password must open the list without a message.
    Unlock(fm, "pelmix");
    ASSERT_TRUE(fm->AccountListShown());
    // Kept as the base for the rows expected once the tour has added its own account.
    const std::vector<std::string> sampleAccounts = AccountRows(fm);
    EXPECT_EQ(sampleAccounts.size(), 1u) << "one sample account";

    Step("A master password of our own.");
    {
        // The two steps stand in the order the windows appear. The message comes only after OK has
        // accepted the old password and the two matching new ones.
        script.On<TfmMasterPassword>("master password", [&](TfmMasterPassword &w) {
            w.edOldPassword->SetText("pelmix");
            w.edNewPassword->SetText(Master);
            w.edConfirmNewPassword->SetText(Master);
            TGallery::Shoot(w, "master-password");
            w.buOK->Click();
        });
        script.On<TfmMessage>("password accepted", [&](TfmMessage &m) {
            EXPECT_NE(m.MessageText().find("accepted"), std::string::npos) << m.MessageText();
            TGallery::Shoot(m, "message-password-accepted", "Message: " + m.laTitle->Caption());
            Answer(m, mrOk);
        });
        PostMenuCommand(*fm, *fm->miMasterPassword);
        script.Run();
    }
    // The document keeps a digest and not the password, so the digest of the expected one is
    // compared.
    EXPECT_TRUE(SameDigest(fm->Document()->PasswordHash, HashPassword(Master)));

    Step("An account added through the editor, its password from the generator.");
    {
        script.On<TfmUserAccnt>("account editor", [&](TfmUserAccnt &w) {
            w.edDesc->SetText("Tour bank");
            w.edLogonID->SetText("tourist");
            w.edLink->SetText("https://bank.example");
            TGallery::Shoot(w, "account-editor");
            // This click opens the generator, which is left to the next step. That step cancels
            // it, so the generator supplies no password for the account.
            w.buGeneratePassword->Click();
            // A known password is set in place of a generated one, because the hot key part
            // compares the typed text exactly.
            w.edPassword->SetText("Tour&Pass1");
            w.buOK->Click();
        });
        script.On<TfmPasswordGen>("password generator", [&](TfmPasswordGen &w) {
            EXPECT_FALSE(w.Password().Empty());
            TGallery::Shoot(w, "generator");
            w.buCancel->Click();
        });
        PostMenuCommand(*fm, *fm->miNewUserAccnt);
        script.Run();
    }
    std::vector<std::string> expectedRows = sampleAccounts;
    expectedRows.push_back("Tour bank");
    // Both sides are sorted, so the order in which the list shows its accounts does not matter.
    // The same expected rows serve again after the second start.
    std::sort(expectedRows.begin(), expectedRows.end());
    std::vector<std::string> rows = AccountRows(fm);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expectedRows);
    TGallery::Shoot(*fm, "main-accounts", "Main window: user accounts");

    Step("Lock, and unlock with the new password.");
    PostMenuCommand(*fm, *fm->miLockUserAccntList);
    Pump();
    EXPECT_FALSE(fm->AccountListShown());
    // Only the new password is tried, which shows that the change holds for unlocking and not just
    // for the stored digest.
    Unlock(fm, Master);
    ASSERT_TRUE(fm->AccountListShown());

    Step("The logon hot key types the selected account into the window in front.");
    // The hot key types the selected account, so the row is chosen by its caption, wherever the
    // list has put it.
    for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i)
        if (fm->lvUserAccnts->Items().Item(i)->Caption() == "Tour bank")
            fm->lvUserAccnts->SetSelected(fm->lvUserAccnts->Items().Item(i));
    ASSERT_NE(logonKey, 0) << "the logon hot key was registered";
    // Tells the recorder which window is in front, as the keys are meant for that window and not
    // for the program's own.
    Recorder->PutInFront(TWindowHandle{4242});
    Recorder->ClearLog();
    // WPARAM carries the identifier the key was registered under, LPARAM the modifiers in its low
    // word and the key in its high word, as the system fills them.
    PostMessageA(fm->WindowHandle(), WM_HOTKEY, static_cast<WPARAM>(logonKey),
                 MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'L'));
    Pump();
    // The logon name, a tab to the next field, then the password; the account's link is not typed.
    EXPECT_EQ(Recorder->TypedText(), "tourist\tTour&Pass1");

    Step("Both lists exported through the export wizard.");
    // One row for each list: the page to show, the command, the name for the pictures, the file to
    // write and a text the file must contain. The second row needs the account list unlocked, as
    // the lock part above leaves it.
    const struct {
        TFcTabSheet *Page;
        TMenuItem *Command;
        const char *Name, *File, *Expected;
    } Exports[] = {{fm->tsEvents, fm->miExportEvents, "export-events", "Events.csv", EventName.c_str()},
                   {fm->tsUserAccnts, fm->miExportUserAccnts, "export-accounts", "UserAccnts.csv", "tourist"}};
    for (const auto &X : Exports) {
        SCOPED_TRACE(X.Name);
        Step(X.Name);
        fm->PageControl->SetActivePage(X.Page);
        Pump();
        const std::filesystem::path file = files / X.File;
        // The step captures X and file by reference. That holds because Run takes the step before
        // this round of the loop ends.
        script.On<TfmExport>(X.Name, [&](TfmExport &w) {
            TGallery::Shoot(w, std::string(X.Name) + "-range", "Export wizard: " + w.laTitle->Caption());
            // Both commands open the same wizard, so the form is asked which list it exports. All
            // entries are chosen, so the rows selected in the lists do not affect the file.
            if (w.IsUserAccntExport())
                w.rbAllUserAccnts->SetChecked(true);
            else
                w.rbAllEvents->SetChecked(true);
            WalkToFinish(w, [&] {
                // The target is set on its own page, so no file dialog is needed for the export.
                if (w.PageControl->ActivePage() == w.tsExportFile)
                    w.edExportFileName->SetText(file.string());
            });
            TGallery::Shoot(w, std::string(X.Name) + "-confirmation", "Export wizard: " + w.laTitle->Caption());
            w.buFinish->Click();
        });
        script.On<TfmMessage>("open the export?", [&](TfmMessage &m) {
            TGallery::Shoot(m, "message-open-export", "Message: " + m.laTitle->Caption());
            // Answered with No, so that the exported file is not opened.
            Answer(m, mrNo);
        });
        PostMenuCommand(*fm, *X.Command);
        script.Run();
        // Read only after Run, when the wizard and the closing message have both been answered and
        // the file has been written.
        const std::string text = ReadFile(file);
        EXPECT_NE(text.find(X.Expected), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n"), std::string::npos);
    }

    Step("Preferences: start with the window shown, the close button the other way, and a keyboard string on "
         "Ctrl+Shift+K.");
    // The opposite of the present setting is expected, so the check notices a change whatever the
    // default is.
    const bool minimizeOnClose = !AppSettings.MinimizeOnClose;
    {
        script.On<TfmPreferences>("preferences", [&](TfmPreferences &w) {
            const struct {
                TFcTabSheet *Page;
                const char *Name;
            } Pages[] = {{w.tsGeneral, "preferences-general"},
                         {w.tsEventList, "preferences-event-list"},
                         {w.tsUserAccntList, "preferences-user-accounts"},
                         {w.tsAlarmSounds, "preferences-alarm-sounds"},
                         {w.tsHotKeys, "preferences-hot-keys"}};
            // Every page is made active before its picture is taken, and its tab caption goes into
            // the picture's caption.
            for (const auto &P : Pages) {
                w.PageControl->SetActivePage(P.Page);
                TGallery::Shoot(w, P.Name, "Preferences: " + P.Page->Caption());
            }
            w.PageControl->SetActivePage(w.tsGeneral);
            w.rbStartNormal->SetChecked(true);
            w.ckMinimizeOnClose->SetChecked(!w.ckMinimizeOnClose->Checked());
            w.PageControl->SetActivePage(w.tsHotKeys);
            // The shortcut editor this click opens is answered by the next step; OK here then
            // stores the preferences with the new shortcut in them.
            w.buAddShortcut->Click();
            w.buOK->Click();
        });
        script.On<TfmKeyboardShortcut>("shortcut editor", [&](TfmKeyboardShortcut &w) {
            w.SetHotKeyText("Ctrl+Shift+K");
            w.SetKeyboardString("Kind regards{ENTER}");
            TGallery::Shoot(w, "shortcut-editor");
            w.buOK->Click();
        });
        // Cleared so that the registration looked for below comes from these preferences and not
        // from the start.
        Recorder->ClearLog();
        PostMenuCommand(*fm, *fm->miAppPreferences);
        script.Run();
    }
    EXPECT_EQ(AppSettings.StartupMode, 2);
    EXPECT_EQ(AppSettings.MinimizeOnClose, minimizeOnClose);
    {
        bool registered = false;
        // 0x4B is the key code of K, from the shortcut set in the editor.
        for (const std::string &step : Recorder->Log())
            registered |= step.rfind("hotkey.register ", 0) == 0 && step.find(" 0x4B") != std::string::npos;
        EXPECT_TRUE(registered) << "the new shortcut's hot key";
    }

    Step("The tools and information windows.");
    fm->PageControl->SetActivePage(fm->tsEvents);
    Pump();
    {
        script.On<TfmFileInfo>("file information", [&](TfmFileInfo &w) {
            // The window's count is compared with the document's own, which already includes the
            // event added by the tour.
            EXPECT_EQ(w.laEventCnt->Caption(), std::to_string(fm->Document()->Events->Count()));
            TGallery::Shoot(w, "file-info");
            w.buOK->Click();
        });
        PostMenuCommand(*fm, *fm->miFileInfo);
        script.Run();
    }
    {
        TFcListView *events = fm->EventPage().lvEvents;
        // With a single row, finding it would not show that the search had picked the right one.
        ASSERT_GT(events->Items().Count(), 1);
        // No row selected: the search runs through the whole list (the
        // tour's event, today's, may well be the first row).
        events->ClearSelection();
        script.On<TfmFindEvent>("find", [&](TfmFindEvent &w) {
            w.cbSearchString->SetText("planning");
            // The handler is called by hand after the text is set, and only if there is one; the
            // Find button is expected to be enabled afterwards.
            if (w.cbSearchString->OnChange)
                w.cbSearchString->OnChange(w.cbSearchString);
            TGallery::Shoot(w, "find");
            EXPECT_TRUE(w.buFind->Enabled()) << "a text to find";
            w.buFind->Click();
        });
        PostMenuCommand(*fm, *fm->miFindEVent);
        script.Run();
        Pump();
        TListItem *found = events->Selected();
        ASSERT_NE(found, nullptr) << "found and selected";
        // Each row carries its event in Data, so the match is checked on the event itself and not
        // on the text shown.
        EXPECT_EQ(static_cast<TCustomEvent *>(found->Data())->GetName(), EventName);
        // The find window may still be open after a search; it is hidden so that it does not stand
        // in the way of the next parts.
        if (TfmFindEvent *find = FindShown<TfmFindEvent>())
            find->Hide();
    }
    // Each tool window opened by its command, pictured and closed again.
    const auto Tool = [&](TMenuItem *Command, const char *Name, auto Window) {
        // Window is called anew for each check, because there may be no window before the command
        // has run and none again after the close.
        SCOPED_TRACE(Name);
        PostMenuCommand(*fm, *Command);
        // A failed assertion leaves only this lambda, so the other tools still get their turn.
        ASSERT_TRUE(PumpUntil([&] { return Window() && IsWindowVisible(Window()->Handle()); }));
        TGallery::Shoot(*Window(), Name);
        PostMessageA(Window()->Handle(), WM_CLOSE, 0, 0);
        // A window that is gone and one that is merely hidden both count as closed.
        EXPECT_TRUE(PumpUntil([&] { return !Window() || !IsWindowVisible(Window()->Handle()); })) << "closed";
    };
    Tool(fm->miToolsCalendar, "calendar", [] { return fmCalendar.Window(); });
    Tool(fm->miToolsDateCalc, "date-calculator", [] { return fmDateCalc.Window(); });
    Tool(fm->miToolsTimer, "countdown-timer", [] { return fmTimer.Window(); });
    Tool(fm->miToolsPasswordGen, "generator-tool", [] { return fmPasswordGen.Window(); });

    Step("To the notification area and back by a click on the icon.");
    PostMenuCommand(*fm, *fm->miAppHide);
    // Waits for the form's own flag, since the posted command takes effect only while messages are
    // pumped.
    ASSERT_TRUE(PumpUntil([&] { return fm->MinimizedToTray(); }));
    EXPECT_FALSE(IsWindowVisible(fm->WindowHandle()));
    EXPECT_FALSE(Recorder->TrayIcons().empty()) << "the day icon stays";
    EXPECT_TRUE(ClickTrayIcon(fm));

    Step("Close: the sample is saved under a name of its own.");
    // Given before the exit, because the file dialog follows directly on the Yes below and must
    // find its answer waiting.
    Recorder->AnswerFileDialog(document);
    {
        script.On<TfmMessage>("save changes?", [&](TfmMessage &m) {
            TGallery::Shoot(m, "message-save-changes", "Message: " + m.laTitle->Caption());
            Answer(m, mrYes);
        });
        PostMenuCommand(*fm, *fm->miAppExit);
        script.Run();
    }
    // Run ends once the question is answered; the saving and the end of the program may need more
    // pumping.
    ASSERT_TRUE(PumpUntil([&] { return app->Terminated(); }));
    // Between here and the next Start nothing of the first run is touched: fm is assigned anew
    // before it is used again.
    app.reset();
    EXPECT_TRUE(std::filesystem::exists(document));
    // This stored name is what leads the second start to the tour's document instead of the
    // sample.
    EXPECT_EQ(ReadStoredString(MainKey, "FileName"), document);

    Step("The second start: the same settings and the same document.");
    NewApplication();
    // Cleared before Start, so that the K hot key found below was registered by this second start.
    Recorder->ClearLog();
    fm = Start();
    ASSERT_NE(fm, nullptr);
    EXPECT_EQ(AppSettings.StartupMode, 2);
    EXPECT_EQ(AppSettings.MinimizeOnClose, minimizeOnClose);
    EXPECT_TRUE(IsWindowVisible(fm->WindowHandle())) << "started shown, as the preferences said";
    EXPECT_EQ(fm->Caption(), "Tour.cvl - Corvale 2");
    EXPECT_NE(FindEvent(fm, EventName), nullptr);
    bool shortcut = false;
    for (const std::string &step : Recorder->Log())
        shortcut |= step.rfind("hotkey.register ", 0) == 0 && step.find(" 0x4B") != std::string::npos;
    EXPECT_TRUE(shortcut) << "the keyboard string's hot key again";
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    // The unlocked state does not outlast the program: the list starts locked and needs the tour's
    // own password again.
    EXPECT_FALSE(fm->AccountListShown());
    Unlock(fm, Master);
    ASSERT_TRUE(fm->AccountListShown());
    rows = AccountRows(fm);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expectedRows);
    TGallery::Shoot(*fm, "main-accounts-second-start", "Main window after the second start");
    // The message after the check is evaluated only when the check fails, so front is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace

namespace {

// The untouched sample needs no save on a first look, whatever the day: its
// events roll on to their coming occurrences as it opens, but nothing of the
// user's changed, so the first exit ends the program without a question. Its
// once-only event stays, also once its day has passed.
TEST_F(TourTest, TheUntouchedSampleNeedsNoSaveOnAFirstLookOnAnyDay)
{
    const TDateTime Days[] = {
        EncodeDate(2026, 1, 1) + EncodeTime(9, 0, 0),   // the day it was written
        EncodeDate(2026, 1, 8) + EncodeTime(9, 0, 0),   // the day after the parcel's
        Morning,                                        // most events rolled on
        EncodeDate(2031, 7, 15) + EncodeTime(20, 0, 0), // years later
    };
    // Each round is a complete first start and exit, on its own date and with the settings removed
    // before it.
    for (const TDateTime Day : Days) {
        SCOPED_TRACE(FormatDateTime("yyyy-mm-dd hh:nn", Day));
        // A first start each time: no document named by the settings.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Velquor");
        // Must come before Start, as the events roll on from this date while the sample opens.
        Recorder->StartClock(Day);
        // The notice comes in every round, because each one begins without stored settings.
        script.On<TfmMessage>("sample notice", [&](TfmMessage &m) { Answer(m, mrOk); });
        TfmMain *fm = Start();
        ASSERT_NE(fm, nullptr);
        EXPECT_EQ(fm->Caption(), "Sample.cvl - Corvale 2");
        EXPECT_FALSE(fm->Document()->Modified) << "opening changed the sample";
        EXPECT_NE(FindEvent(fm, "Collect the parcel"), nullptr) << "the once-only event stays";

        PostMenuCommand(*fm, *fm->miAppExit);
        PumpUntil([&] { return app->Terminated() || FindShown<TfmMessage>() != nullptr; }, 5000);
        if (TfmMessage *asked = FindShown<TfmMessage>()) {
            ADD_FAILURE() << "the first exit asked: " << asked->MessageText();
            Answer(*asked, mrNo);
        }
        EXPECT_TRUE(PumpUntil([&] { return app->Terminated(); }));
        // The old application goes before the next is made. The last round also leaves a fresh one
        // behind, so the fixture ends with an application in place.
        app.reset();
        NewApplication();
    }
}

// The windows the road above does not pass: the welcome window of a start
// whose document is gone, the notice of a second start and the wait after
// wrong passwords.
TEST_F(TourTest, TheWindowsOffTheRoad)
{
    corvale::test::ClassicLook look;
    // SetUp has just emptied the folder, so this stored name leads to a file that does not exist.
    StoreDocumentName((files / "Gone.cvl").string());
    std::string said;
    // Answering No to the missing document leads on to the welcome window, which is handled by the
    // callback below and not by a step.
    script.On<TfmMessage>("document missing", [&](TfmMessage &m) {
        said = m.MessageText();
        TGallery::Shoot(m, "message-document-missing", "Message: " + m.laTitle->Caption());
        Answer(m, mrNo);
    });
    int welcomed = 0;
    // Counts its calls, so that the test can tell a welcome window shown once from one that never
    // came or came again.
    AnswerWelcome = [&](TfmWelcome &w) {
        ++welcomed;
        TGallery::Shoot(w, "welcome");
        w.Close();
    };
    // The result is not used: closing the welcome window ends the program within this start, and
    // the checks below look at the application instead.
    Start();
    EXPECT_NE(said.find((files / "Gone.cvl").string()), std::string::npos) << said;
    EXPECT_EQ(welcomed, 1);
    EXPECT_TRUE(app->Terminated()) << "closing the welcome window ends the program";
    app.reset();
    NewApplication();

    // Queued before the call that opens the window, since the notice may hold that call until it
    // is answered.
    script.On<TfmCorvaleRunning>("running notice", [&](TfmCorvaleRunning &w) {
        TGallery::Shoot(w, "running");
        w.buOK->Click();
    });
    ShowCorvaleRunning();
    script.Run();

    // Shown without a modal loop, so it needs no step: the test pumps once to have it painted,
    // takes the picture and hides it itself.
    TfmDelay delay(nullptr, nullptr);
    delay.SetDelaySeconds(5);
    delay.Show();
    Pump();
    TGallery::Shoot(delay, "delay", "Delay after wrong passwords");
    delay.Hide();
}

} // namespace
