// The account page of the real main window: opening locked, the lockout,
// unlocking, locking on command and when idle, copying, sorting, a damaged
// account at the first unlock, and typing an account by the hot keys.
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "win/mainform/MainFormFixture.h"

#include "app/EventPage.h"
#include "app/dialogs/EventForm.h"
#include "app/dialogs/ExportForm.h"
#include "app/dialogs/MasterPasswordForm.h"
#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "app/dialogs/PromptForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "controls/FcTrayIcon.h"
#include "framework/Timer.h"
#include "model/AccountCipher.h"
#include "model/Clock.h"
#include "model/FileUnit.h"

#include <atomic>
#include <filesystem>
#include <thread>

using namespace corvale;
using corvale::test::MainFormTest;
using corvale::test::PlatformRecorder;
using corvale::test::PromptRecorder;
using corvale::test::RecordedPrompt;

namespace {

constexpr const char *Master = "master secret";

struct TFixtureAccount {
    const char *Desc, *LogonID, *Password, *Link, *Mask;
    TDateTime LastUsed;
};

class TypingTarget;

class AccountPageTest : public MainFormTest {
protected:
    static void TypeLogonInto(TypingTarget &target, std::size_t Length);
    // The page unlocked on a document of one account, whose logon the hot
    // key Ctrl+Shift+L types by Mask.
    void OpenOnOneAccount(const char *Description, const char *LogonID, const std::string &Password,
                          const char *Mask)
    {
        WriteDocument({{Description, LogonID, Password.c_str(), "", Mask, 46000}});
        AppSettings.LogonHotKey = "Ctrl+Shift+L";
        ASSERT_TRUE(Unlock(OpenOnAccounts(), Master));
    }
    void SetUp() override
    {
        // The real clipboard, hot keys and keyboard: these tests type into
        // another program.
        UseRecorder = false;
        MainFormTest::SetUp();
        FailedPasswordAttempts = 0;
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Path = std::string(temp) + "corvale-accounts-test.cvl";
        DeleteFileA(Path.c_str());
        DeleteFileA((Path.substr(0, Path.size() - 4) + ".~cvl").c_str());
        AppSettings.StartupMode = 2;
        AppSettings.LockOnIdle = false;
    }
    void TearDown() override
    {
        MainFormTest::TearDown();
        DeleteFileA(Path.c_str());
        FailedPasswordAttempts = 0;
    }

    // A document with a master password and these accounts (a damaged one
    // with Damage set).
    void WriteDocument(const std::vector<TFixtureAccount> &Accounts, int Damaged = -1)
    {
        TCVStream doc;
        doc.FileName = Path;
        doc.StoreMasterPasswordHash(HashPassword(Master));
        doc.Cipher->KeyFromPassword(Master);
        for (std::size_t i = 0; i < Accounts.size(); ++i) {
            const TFixtureAccount &a = Accounts[i];
            TUserAccntRec rec;
            rec.Desc = a.Desc;
            rec.LogonID = a.LogonID;
            rec.Password = a.Password;
            rec.Link = a.Link;
            rec.Mask = a.Mask;
            auto accnt = std::make_unique<TCustomUserAccnt>(a.LastUsed);
            accnt->Encrypt(*doc.Cipher, rec);
            if (static_cast<int>(i) == Damaged)
                accnt->Notes = "not Base64!";
            doc.UserAccnts->Add(std::move(accnt));
        }
        ASSERT_TRUE(doc.SaveDocument());
        StoreDocumentName(Path);
    }

    TfmMain *OpenOnAccounts()
    {
        TfmMain *fm = Start();
        fm->PageControl->SetActivePage(fm->tsUserAccnts);
        Pump();
        return fm;
    }

    bool Unlock(TfmMain *fm, const std::string &Password)
    {
        fm->edPassword->SetText(Password);
        fm->buUnlockPasswords->Click();
        Pump();
        return fm->AccountListShown();
    }

    static std::vector<std::string> Captions(TfmMain *fm)
    {
        std::vector<std::string> names;
        for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i)
            names.push_back(fm->lvUserAccnts->Items().Item(i)->Caption());
        return names;
    }

    std::string Path;
};

const std::vector<TFixtureAccount> ThreeAccounts = {
    {"mail", "bob", "m41l", "", "{ID}{TAB}{PASSWORD}", 46000},
    {"Bank", "alice", "p@ss(1)+{x}", "https://bank.example", "{ID}{TAB}{PASSWORD}{ENTER}", 46003},
    {"shop", "carol", "", "", "{PASSWORD}", 45990},
};

TEST_F(AccountPageTest, OpensLockedAndUnlocksWithTheLockout)
{
    WriteDocument(ThreeAccounts);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    EXPECT_FALSE(fm->AccountListShown());
    EXPECT_TRUE(fm->paUnlockUserAccntList->Visible());
    EXPECT_FALSE(fm->tbUserAccnt->Visible());
    EXPECT_EQ(GetFocus(), fm->edPassword->Handle());
    EXPECT_FALSE(fm->Document()->Cipher->Initialized());

    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Unlock(fm, "wrong"));
    const TPromptOwner panel = PromptOwner(fm->paUnlockUserAccntList);
    ASSERT_EQ(prompts.Records().size(), 5u);
    EXPECT_EQ(prompts.Records().back(), RecordedPrompt::Delay(PasswordLockoutSeconds, panel))
        << "the delay stands over the unlock panel";
    EXPECT_EQ(fm->edPassword->SelLength(), 5) << "the text stays selected for another try";

    EXPECT_TRUE(Unlock(fm, Master));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"mail", "Bank", "shop"}));
    EXPECT_EQ(fm->lvUserAccnts->Items().Item(1)->SubItems().at(1), "https://bank.example");
    EXPECT_EQ(fm->Document()->UserAccnts->Count(), 0u) << "the rows own the accounts now";
    EXPECT_NE(fm->Document()->AccntView, nullptr);
    EXPECT_EQ(fm->edPassword->GetText(), "");
    EXPECT_EQ(GetFocus(), fm->lvUserAccnts->Handle());
    EXPECT_TRUE(fm->buLockUserAccntList->Enabled());
    EXPECT_TRUE(fm->buEditUserAccnt->Enabled()) << "the first row is selected";
    EXPECT_FALSE(fm->buOpenLink->Enabled()) << "it has no link";
}

// The unlock button is the locked page's default button: Enter through the
// message loop goes to it whichever control of the page has the focus, and
// unlocks once (the box's own Enter handler does not see it as well). Where
// the button is hidden, on the events page or behind the unlocked list,
// Enter stays with the control that has the focus.
TEST_F(AccountPageTest, EnterOnTheLockedPageClicksTheUnlockButtonOnce)
{
    WriteDocument(ThreeAccounts);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    EXPECT_TRUE(fm->buUnlockPasswords->Default());
    auto enter = [&](TWinControl &Control) {
        PostMessageA(Control.Handle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(Control.Handle(), WM_KEYUP, VK_RETURN, 0xC01C0001);
        Pump();
    };

    ASSERT_EQ(GetFocus(), fm->edPassword->Handle());
    fm->edPassword->SetText("wrong");
    enter(*fm->edPassword);
    EXPECT_EQ(FailedPasswordAttempts, 1) << "one attempt, not two";
    EXPECT_EQ(prompts.Records().size(), 1u) << "one message";

    // On the events page the button is hidden: Enter in the event list
    // tries no password.
    fm->PageControl->SetActivePage(fm->tsEvents);
    Pump();
    fm->EventPage().lvEvents->SetFocus();
    enter(*fm->EventPage().lvEvents);
    EXPECT_EQ(FailedPasswordAttempts, 1) << "Enter on the events page";
    EXPECT_EQ(prompts.Records().size(), 1u);

    // Back on the locked page, the focus on its tabs: Enter unlocks.
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    fm->edPassword->SetText(Master);
    fm->PageControl->SetFocus();
    ASSERT_EQ(GetFocus(), fm->PageControl->Handle());
    enter(*fm->PageControl);
    EXPECT_TRUE(fm->AccountListShown()) << "Enter with the focus on the tabs";
    EXPECT_EQ(prompts.Records().size(), 1u);

    // Unlocked, the list's Enter edits the account; no password is tried.
    int editors = 0;
    corvale::test::WhenActive<TfmUserAccnt>([&](TfmUserAccnt &editor) {
        ++editors;
        editor.buCancel->Click();
    });
    fm->lvUserAccnts->SetFocus();
    enter(*fm->lvUserAccnts);
    EXPECT_EQ(editors, 1) << "Enter in the unlocked list opens the editor";
    EXPECT_TRUE(fm->AccountListShown());
    EXPECT_EQ(FailedPasswordAttempts, 0) << "reset by the unlock, and nothing tried since";
}

TEST_F(AccountPageTest, LockingWipesTheKeyAndTheTextsAndStopsTheIdleTimer)
{
    WriteDocument(ThreeAccounts);
    AppSettings.LockOnIdle = true;
    TfmMain *fm = OpenOnAccounts();
    ASSERT_TRUE(Unlock(fm, Master));
    ASSERT_TRUE(static_cast<bool>(app->OnIdle)) << "the idle lock is armed";

    // Idle: the timer runs; any input but the timers' stops it.
    bool done = true;
    app->OnIdle(app.get(), done);
    EXPECT_TRUE(fm->IdleTimer->Enabled());
    MSG key{};
    key.hwnd = fm->lvUserAccnts->Handle();
    key.message = WM_KEYDOWN;
    key.wParam = VK_DOWN;
    bool handled = false;
    app->OnMessage(key, handled);
    EXPECT_FALSE(fm->IdleTimer->Enabled());
    MSG tick{};
    tick.hwnd = fm->WindowHandle();
    tick.message = WM_TIMER;
    tick.wParam = 1;
    app->OnIdle(app.get(), done);
    app->OnMessage(tick, handled);
    EXPECT_TRUE(fm->IdleTimer->Enabled()) << "a timer message is no input";

    // The idle period ends: locked, key and texts wiped, nothing re-armed.
    fm->IdleTimer->OnTimer()(fm->IdleTimer);
    EXPECT_FALSE(fm->AccountListShown());
    EXPECT_FALSE(fm->Document()->Cipher->Initialized());
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(fm->IdleTimer->Enabled());
    EXPECT_FALSE(static_cast<bool>(app->OnIdle));

    ASSERT_TRUE(Unlock(fm, Master));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"mail", "Bank", "shop"})) << "the same rows, deciphered again";

    // Locking ends an account export as if cancelled; an event export stays.
    {
        TfmExport events(nullptr), accounts(nullptr);
        events.SetListView(fm->lvUserAccnts);
        events.SetExportKind(false);
        accounts.SetListView(fm->lvUserAccnts);
        accounts.SetExportKind(true);
        fm->buLockUserAccntList->Click();
        EXPECT_EQ(accounts.ModalResult(), mrCancel);
        EXPECT_EQ(events.ModalResult(), mrNone);
        ASSERT_TRUE(Unlock(fm, Master));
    }
    fm->buLockUserAccntList->Click();
    EXPECT_FALSE(fm->AccountListShown());
    EXPECT_EQ(GetFocus(), fm->edPassword->Handle());
}

TEST_F(AccountPageTest, ADamagedAccountAtTheFirstUnlockKeepsEveryAccount)
{
    WriteDocument(ThreeAccounts, 1);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    // Only descriptions and links are deciphered for the list: the damaged
    // notes are met later, when the account is used.
    ASSERT_TRUE(Unlock(fm, Master));
    EXPECT_EQ(fm->lvUserAccnts->Items().Count(), 3);
    fm->buLockUserAccntList->Click();
    app.reset();

    // A damaged description: the list stays locked and nothing moves.
    TCVStream doc;
    doc.FileName = Path;
    ASSERT_TRUE(doc.LoadDocument());
    doc.UserAccnts->GetItem(1).Desc = "not Base64!";
    ASSERT_TRUE(doc.SaveDocument());
    app = std::make_unique<TApplication>();
    fm = OpenOnAccounts();
    prompts.Clear();
    EXPECT_FALSE(Unlock(fm, Master));
    EXPECT_EQ(prompts.Records().size(), 1u) << "one error";
    EXPECT_EQ(fm->Document()->UserAccnts->Count(), 3u) << "every account kept by the document";
    EXPECT_EQ(fm->Document()->AccntView, nullptr);
    EXPECT_EQ(fm->lvUserAccnts->Items().Count(), 0);
}

TEST_F(AccountPageTest, CopySortAndDelete)
{
    WriteDocument(ThreeAccounts);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    ASSERT_TRUE(Unlock(fm, Master));
    TListItems &rows = fm->lvUserAccnts->Items();

    fm->lvUserAccnts->SetSelected(rows.Item(1));
    fm->pmiCopyPasswordClick(nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    const char *text = static_cast<const char *>(GlobalLock(GetClipboardData(CF_TEXT)));
    EXPECT_STREQ(text, "p@ss(1)+{x}") << "through the real clipboard";
    GlobalUnlock(GetClipboardData(CF_TEXT));
    CloseClipboard();

    fm->lvUserAccnts->SetSelected(rows.Item(2));
    fm->pmiCopyPasswordClick(nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"No password to copy."}));

    fm->lvUserAccnts->OnColumnClick(fm->lvUserAccnts, fm->lvUserAccnts->Columns().Item(1));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"Bank", "mail", "shop"})) << "Last Used: newest first";
    EXPECT_TRUE(fm->lvUserAccnts->HeaderSortDirection());
    fm->lvUserAccnts->OnColumnClick(fm->lvUserAccnts, fm->lvUserAccnts->Columns().Item(1));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"shop", "mail", "Bank"}));
    fm->lvUserAccnts->OnColumnClick(fm->lvUserAccnts, fm->lvUserAccnts->Columns().Item(0));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"Bank", "mail", "shop"})) << "without case";

    prompts.Clear();
    prompts.Answer(mrYes);
    fm->lvUserAccnts->ClearSelection();
    rows.Item(0)->SetSelected(true);
    rows.Item(2)->SetSelected(true);
    fm->buDeleteUserAccntClick(nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Delete selected user accounts?"}));
    EXPECT_EQ(Captions(fm), (std::vector<std::string>{"mail"}));
    EXPECT_TRUE(fm->Document()->Modified);
    ASSERT_TRUE(fm->Document()->SaveDocument());
    TCVStream saved;
    saved.FileName = Path;
    ASSERT_TRUE(saved.LoadDocument());
    EXPECT_EQ(saved.UserAccnts->Count(), 1u) << "saved from the rows";
}

TEST_F(AccountPageTest, HotKeysTypeTheSelectedAccountOrTheOpenEditor)
{
    WriteDocument(ThreeAccounts);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    ASSERT_TRUE(Unlock(fm, Master));
    PlatformRecorder platform;
    TFixedClock clock(46010.5);
    SetClock(&clock);
    platform.PutInFront(TWindowHandle{42});

    // One account selected: its keyboard string with its fields put in.
    fm->lvUserAccnts->SetSelected(fm->lvUserAccnts->Items().Item(1));
    fm->Document()->Modified = false;
    fm->TypeAccountField(THotKeyAction::TypeLogon);
    EXPECT_EQ(platform.TypedText(), "alice\tp@ss(1)+{x}\r") << "the values typed as they are";
    TCustomUserAccnt *bank = static_cast<TCustomUserAccnt *>(fm->lvUserAccnts->Items().Item(1)->Data());
    EXPECT_EQ(bank->LastUsed, 46010.0) << "stamped with today";
    EXPECT_TRUE(fm->Document()->Modified);
    fm->Document()->Modified = false;
    platform.ClearLog();
    fm->TypeAccountField(THotKeyAction::TypePassword);
    EXPECT_EQ(platform.TypedText(), "p@ss(1)+{x}");
    EXPECT_FALSE(fm->Document()->Modified) << "the same day marks nothing again";

    // Several rows selected: the hot key does nothing.
    platform.ClearLog();
    fm->lvUserAccnts->Items().Item(0)->SetSelected(true);
    fm->TypeAccountField(THotKeyAction::TypeLogon);
    EXPECT_EQ(platform.TypedText(), "");

    // The open editor's fields, as they stand.
    {
        TfmUserAccnt editor(nullptr);
        editor.SetCipher(fm->Document()->Cipher.get());
        editor.SetUserAccnt(nullptr);
        editor.edLogonID->SetText("{PASSWORD}");
        editor.edPassword->SetText("x");
        editor.edMask->SetText("{id}-{password}");
        platform.ClearLog();
        fm->TypeAccountField(THotKeyAction::TypeLogon);
        EXPECT_EQ(platform.TypedText(), "{PASSWORD}-x") << "a logon ID is data, never syntax";
    }

    // Locked: nothing.
    fm->buLockUserAccntList->Click();
    platform.ClearLog();
    fm->TypeAccountField(THotKeyAction::TypePassword);
    EXPECT_EQ(platform.TypedText(), "");
    SetClock(nullptr);
    EXPECT_TRUE(prompts.Records().empty());
}

// Another program, started as a process of its own, with two fields.
class TypingTarget {
public:
    TypingTarget()
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        char command[] = CORVALE_TYPING_TARGET;
        if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &Process))
            return;
        // Its own window: another typing target may run beside it.
        for (DWORD start = GetTickCount(); !Wnd && GetTickCount() - start < 10000; Sleep(50))
            EnumWindows(
                [](HWND Candidate, LPARAM Self) -> BOOL {
                    auto *Target = reinterpret_cast<TypingTarget *>(Self);
                    DWORD Owner = 0;
                    GetWindowThreadProcessId(Candidate, &Owner);
                    char Class[64] = {};
                    GetClassNameA(Candidate, Class, sizeof Class);
                    if (Owner != Target->Process.dwProcessId || std::string(Class) != "CorvaleTypingTarget")
                        return TRUE;
                    Target->Wnd = Candidate;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(this));
        // Started: its window took the front, as a program's first window
        // does, and the program has taken in that change. Until then its
        // start-up can still take the front from a window brought there.
        for (DWORD start = GetTickCount(); Wnd && !InFront() && GetTickCount() - start < 10000;)
            Sleep(50);
    }
    ~TypingTarget()
    {
        if (Wnd)
            PostMessageA(Wnd, WM_CLOSE, 0, 0);
        if (Process.hProcess) {
            if (WaitForSingleObject(Process.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(Process.hProcess, 1);
            CloseHandle(Process.hProcess);
            CloseHandle(Process.hThread);
        }
    }
    // Brings it to the front, and to stay: the system reports the switch at
    // once, but the program may still take in an older focus change that
    // gives the front away again, so the program itself is asked.
    bool ComeToFront()
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(50)) {
            SetForegroundWindow(Wnd);
            if (InFront())
                return true;
        }
        return false;
    }
    // Whether its window is in front with the focus in a field, as the
    // program sees it once it has read the window system's pending events.
    bool InFront() const
    {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutA(Wnd, InFrontQuery, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) && answer == 1;
    }
    std::string Field(int Index) const
    {
        HWND edit = FindWindowExA(Wnd, nullptr, "EDIT", nullptr);
        for (int i = 0; i < Index && edit; ++i)
            edit = FindWindowExA(Wnd, edit, "EDIT", nullptr);
        char text[512] = {};
        DWORD_PTR length = 0;
        if (edit)
            SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                                2000, &length);
        return text;
    }

    PROCESS_INFORMATION Process{};
    HWND Wnd = nullptr;

private:
    // The question the program answers (tests/targets/TypingTarget.cpp).
    static constexpr UINT InFrontQuery = WM_APP + 1;
};

// The helper the typing tests stand on: a program that fell behind (as on a
// busy machine) while another one started and took the front catches up with
// that change only once it runs again. Brought back to the front meanwhile,
// it is in front once it has caught up, not only in the moment.
TEST(TypingTargetTest, AWindowBroughtToTheFrontStaysThereOnceItsProgramCatchesUp)
{
    TypingTarget target;
    ASSERT_NE(target.Wnd, nullptr);
    ASSERT_NE(SuspendThread(target.Process.hThread), static_cast<DWORD>(-1));
    TypingTarget other;
    // It runs again once the front has been handed back to its window.
    std::thread resume([&] {
        for (DWORD start = GetTickCount(); GetForegroundWindow() != target.Wnd && GetTickCount() - start < 5000;)
            Sleep(10);
        ResumeThread(target.Process.hThread);
    });
    const bool cameBack = target.ComeToFront();
    resume.join();
    ASSERT_NE(other.Wnd, nullptr);
    ASSERT_TRUE(cameBack);
    // A round trip: everything it was sent before has been handled.
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(target.Wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored));
    char inFront[64] = {};
    GetClassNameA(GetForegroundWindow(), inFront, sizeof inFront);
    EXPECT_EQ(GetForegroundWindow(), target.Wnd) << "in front: " << inFront;
}

void PressChord(std::initializer_list<BYTE> Keys)
{
    for (BYTE key : Keys)
        keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, 0)), 0, 0);
    for (auto it = std::rbegin(Keys); it != std::rend(Keys); ++it)
        keybd_event(*it, static_cast<BYTE>(MapVirtualKeyA(*it, 0)), KEYEVENTF_KEYUP, 0);
}

// With the target in front, presses the logon hot key (Ctrl+Shift+L) and
// waits, bounded, until the target's second field holds Length characters.
void AccountPageTest::TypeLogonInto(TypingTarget &target, std::size_t Length)
{
    ASSERT_NE(target.Wnd, nullptr) << "the other program started";
    ASSERT_TRUE(target.ComeToFront());
    PressChord({VK_CONTROL, VK_SHIFT, 'L'});
    for (DWORD start = GetTickCount(); target.Field(1).size() < Length && GetTickCount() - start < 30000;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
}

TEST_F(AccountPageTest, TheLogonHotKeyTypesIntoAnotherProgram)
{
    std::string every;
    for (char c = ' '; c <= '~'; ++c)
        every += c;
    PromptRecorder prompts;
    ASSERT_NO_FATAL_FAILURE(OpenOnOneAccount("everything", "user.name", every, "{ID}{TAB}{PASSWORD}"));

    TypingTarget target;
    TypeLogonInto(target, every.size());
    EXPECT_EQ(target.Field(0), "user.name");
    EXPECT_EQ(target.Field(1), every) << "every printable character, Tab moving to the second field";
    EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(AccountPageTest, ACharacterWithoutAKeyArrivesInAnotherProgramAsItself)
{
    // "\xE9", "\x80" (the euro sign) and "\xA7" have no key on the test
    // display's layout: they go as Unicode keystrokes, between the others.
    const std::string password = "caf\xE9 5\x80 \xA7(1)";
    PromptRecorder prompts;
    ASSERT_NO_FATAL_FAILURE(OpenOnOneAccount("shop", "jos\xE9", password, "{ID}{TAB}{PASSWORD}"));

    TypingTarget target;
    TypeLogonInto(target, password.size());
    EXPECT_EQ(target.Field(0), "jos\xE9");
    EXPECT_EQ(target.Field(1), password);
    EXPECT_TRUE(prompts.Records().empty()) << "neither an error nor a warning";
}

TEST_F(AccountPageTest, AWindowThatComesToTheFrontDuringAPauseReceivesNothing)
{
    PromptRecorder prompts;
    ASSERT_NO_FATAL_FAILURE(
        OpenOnOneAccount("site", "user.name", "pass+Word(1)", "{ID}{TAB}{WAIT 1}{PASSWORD}"));

    TypingTarget target, intruder;
    ASSERT_NE(target.Wnd, nullptr);
    ASSERT_NE(intruder.Wnd, nullptr);
    ASSERT_NE(target.Wnd, intruder.Wnd);
    ASSERT_TRUE(target.ComeToFront());
    // While the program sleeps in the pause, another program's window takes
    // the front: the logon ID has arrived, the password has not.
    std::atomic<bool> stolen{false}, early{false};
    std::thread thief([&] {
        for (DWORD start = GetTickCount(); target.Field(0) != "user.name" && GetTickCount() - start < 30000;)
            Sleep(10);
        Sleep(200); // the Tab goes out, the pause begins
        early = !target.Field(1).empty();
        stolen = intruder.ComeToFront();
    });
    // A chord lost on a busy machine is pressed again, until the typing begins.
    for (int press = 0; press < 3 && target.Field(0).empty(); ++press) {
        PressChord({VK_CONTROL, VK_SHIFT, 'L'});
        for (DWORD start = GetTickCount(); target.Field(0).empty() && GetTickCount() - start < 5000;) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
    }
    for (DWORD start = GetTickCount(); target.Field(1).size() < 12 && GetTickCount() - start < 30000;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    thief.join();
    ASSERT_TRUE(stolen) << "the other window came to the front";
    EXPECT_FALSE(early) << "it came before the password";
    EXPECT_EQ(intruder.Field(0), "") << "it received nothing";
    EXPECT_EQ(intruder.Field(1), "");
    EXPECT_EQ(target.Field(0), "user.name");
    EXPECT_EQ(target.Field(1), "pass+Word(1)") << "the target came back for the rest";
    EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(AccountPageTest, AHotKeyHeldByAnotherProgramIsReportedAndTypesNothing)
{
    WriteDocument(ThreeAccounts);
    AppSettings.LogonHotKey = "Ctrl+Shift+K";
    // Another holder of the same keys.
    HWND holder = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(RegisterHotKey(holder, 0xB000, MOD_CONTROL | MOD_SHIFT, 'K'));
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{"Unable to register hot key Ctrl+Shift+K.\r\n\nThis hot key may have been "
                                        "already registered by another application."}));
    ASSERT_TRUE(Unlock(fm, Master));
    UnregisterHotKey(holder, 0xB000);
    DestroyWindow(holder);
}

TEST_F(AccountPageTest, GoingToTheNotificationAreaLocksAndClosesTheGenerator)
{
    WriteDocument(ThreeAccounts);
    const struct {
        bool LockOnMinimize;
        bool StillShown;
    } Cases[] = {{true, false}, {false, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.LockOnMinimize);
        app = std::make_unique<TApplication>();
        TfmMain *fm = OpenOnAccounts();
        AppSettings.LockOnMinimize = C.LockOnMinimize; // after the settings were read
        ASSERT_TRUE(Unlock(fm, Master));
        fm->miToolsPasswordGenClick(nullptr);
        ASSERT_NE(fmPasswordGen.Window(), nullptr);
        EXPECT_TRUE(fmPasswordGen.Window()->ToolMode());
        TfmPasswordGen *first = fmPasswordGen.Window();
        fm->miToolsPasswordGenClick(nullptr);
        EXPECT_EQ(fmPasswordGen.Window(), first) << "shown again, not a second one";

        fm->miAppHideClick(nullptr);
        PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0); // never wait in the handler
        app->HandleMessage(); // released windows go here
        Pump();
        EXPECT_TRUE(fm->MinimizedToTray());
        EXPECT_EQ(fm->AccountListShown(), C.StillShown);
        EXPECT_EQ(fmPasswordGen.Window(), nullptr) << "closed on the way";
        fm->TrayIcon->RestoreApp();
        Pump();
        EXPECT_FALSE(fm->MinimizedToTray());
        if (!C.StillShown) {
            EXPECT_EQ(GetFocus(), fm->edPassword->Handle());
        }
        app.reset();
    }
}

} // namespace

namespace {

// Presses Cancel of the modal preferences window from inside its loop.
void CALLBACK CancelPreferences(HWND, UINT, UINT_PTR Id, DWORD)
{
    if (auto *window = dynamic_cast<TfmPreferences *>(TWinControl::FindControl(GetActiveWindow()))) {
        KillTimer(nullptr, Id);
        window->buCancel->Click();
    }
}

TEST_F(AccountPageTest, PreferencesGiveTheHotKeysBackWhenTheyClose)
{
    WriteDocument(ThreeAccounts);
    PlatformRecorder platform;
    TfmMain *fm = OpenOnAccounts();
    platform.ClearLog();
    SetTimer(nullptr, 0, 100, CancelPreferences);
    fm->miAppPreferencesClick(nullptr);
    int unregistered = 0, registered = 0;
    for (const std::string &step : platform.Log()) {
        unregistered += step.rfind("hotkey.unregister", 0) == 0;
        registered += step.rfind("hotkey.register", 0) == 0;
    }
    EXPECT_EQ(unregistered, 3) << "the three application keys";
    EXPECT_EQ(registered, 3) << "and back again";
    EXPECT_EQ(platform.Log().back().rfind("hotkey.register", 0), 0u) << "registered last";
    app.reset(); // the window gives its keys back to the recorder it took them from
}

} // namespace

namespace {

std::string NewMasterOld, NewMasterNew;

// Fills the modal master-password window and presses OK from inside its loop.
void CALLBACK AnswerMasterPassword(HWND, UINT, UINT_PTR Id, DWORD)
{
    if (auto *window = dynamic_cast<TfmMasterPassword *>(TWinControl::FindControl(GetActiveWindow()))) {
        KillTimer(nullptr, Id);
        window->edOldPassword->SetText(NewMasterOld);
        window->edNewPassword->SetText(NewMasterNew);
        window->edConfirmNewPassword->SetText(NewMasterNew);
        window->buOK->Click();
    }
}

TEST_F(AccountPageTest, AChangedMasterPasswordEnciphersEveryAccountAgain)
{
    WriteDocument(ThreeAccounts);
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    ASSERT_TRUE(Unlock(fm, Master));
    NewMasterOld = Master;
    NewMasterNew = "a new secret";
    SetTimer(nullptr, 0, 100, AnswerMasterPassword);
    fm->miMasterPasswordClick(nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"New master password accepted!"}));
    EXPECT_TRUE(fm->Document()->Modified);
    EXPECT_TRUE(fm->AccountListShown()) << "still unlocked, keyed with the new password";
    ASSERT_TRUE(fm->Document()->SaveDocument());
    app.reset();

    TCVStream saved;
    saved.FileName = Path;
    ASSERT_TRUE(saved.LoadDocument());
    EXPECT_TRUE(SameDigest(saved.PasswordHash, HashPassword("a new secret")));
    saved.Cipher->KeyFromPassword("a new secret");
    ASSERT_EQ(saved.UserAccnts->Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        TUserAccntRec rec;
        saved.UserAccnts->GetItem(i).Decrypt(*saved.Cipher, rec, true);
        EXPECT_EQ(rec.Desc, ThreeAccounts[i].Desc);
        EXPECT_EQ(rec.Password, ThreeAccounts[i].Password);
    }
}

TEST_F(AccountPageTest, AFirstMasterPasswordLetsAccountsBeAdded)
{
    // A document without a master password: adding asks for one first.
    {
        TCVStream doc;
        doc.FileName = Path;
        ASSERT_TRUE(doc.SaveDocument());
        StoreDocumentName(Path);
    }
    PromptRecorder prompts;
    TfmMain *fm = OpenOnAccounts();
    EXPECT_TRUE(fm->AccountListShown()) << "no password: the list is shown";
    EXPECT_FALSE(fm->buLockUserAccntList->Enabled());
    prompts.Answer(mrYes);
    NewMasterOld = "";
    NewMasterNew = "first secret";
    SetTimer(nullptr, 0, 100, AnswerMasterPassword);
    fm->buAddUserAccntClick(nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{SetMasterPasswordFirstQuestion, "Master password accepted!"}));
    EXPECT_TRUE(fm->Document()->HasPassword);
    EXPECT_NE(fm->Document()->AccntView, nullptr) << "the rows hold the accounts from now on";
    EXPECT_TRUE(fm->buLockUserAccntList->Enabled());
    EXPECT_TRUE(fm->Document()->Cipher->Initialized());
    app.reset();
}

} // namespace

namespace {

std::string ExportSeen;

// Notes what the modal export window shows and cancels it.
void CALLBACK CancelExport(HWND, UINT, UINT_PTR Id, DWORD)
{
    if (auto *window = dynamic_cast<TfmExport *>(TWinControl::FindControl(GetActiveWindow()))) {
        KillTimer(nullptr, Id);
        ExportSeen = window->laTitle->Caption() + (window->rbAllUserAccnts->Checked() ? " / all" : " / selected");
        window->buCancel->Click();
    }
}

TEST_F(AccountPageTest, ExportOpensTheAccountExportWindow)
{
    WriteDocument(ThreeAccounts);
    TfmMain *fm = OpenOnAccounts();
    ASSERT_TRUE(Unlock(fm, Master));
    ExportSeen.clear();
    SetTimer(nullptr, 0, 100, CancelExport);
    fm->miExportUserAccntsClick(nullptr);
    EXPECT_EQ(ExportSeen, "User Account Export Range / selected") << "the first row is selected";
    EXPECT_EQ(fmExport, nullptr);
}

} // namespace

namespace {

// Types a name into the modal event wizard and walks it to Finish.
void CALLBACK WalkEventWizard(HWND, UINT, UINT_PTR Id, DWORD)
{
    auto *wizard = dynamic_cast<TfmEvent *>(TWinControl::FindControl(GetActiveWindow()));
    if (!wizard)
        return;
    KillTimer(nullptr, Id);
    wizard->cbEventName->SetText("Dentist");
    wizard->cbEventName->OnChange(wizard->cbEventName);
    for (int step = 0; step < 20 && wizard->buNext->Visible(); ++step)
        wizard->buNext->Click();
    wizard->buFinish->Click();
}

TEST_F(AccountPageTest, AddingAnEventGoesThroughTheRealWizard)
{
    WriteDocument(ThreeAccounts);
    TfmMain *fm = Start();
    const int before = fm->Document()->Events->Count();
    SetTimer(nullptr, 0, 100, WalkEventWizard);
    fm->buAddEventClick(nullptr);
    ASSERT_EQ(fm->Document()->Events->Count(), before + 1);
    bool found = false;
    for (const TCustomEvent *event : *fm->Document()->Events)
        found = found || event->Name == "Dentist";
    EXPECT_TRUE(found);
    EXPECT_TRUE(fm->Document()->Modified);
}

} // namespace
