// The real main window and account editor leave neither the master
// password nor an account's password in memory they give back: unlocking
// (the password typed into the box), typing an account by its hot keys,
// editing it, locking; nor the editor's password generator, link browser
// and link test the password, the generated one or the link. This program
// replaces operator new and delete to search every freed block.
#include "support/FreedSecretWatch.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/win32/FormFixture.h"
#include "win/mainform/MainFormFixture.h"

#include "app/dialogs/PasswordGenForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "controls/FcButton.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcToolButton.h"
#include "framework/Builder.h"
#include "model/AccountCipher.h"
#include "model/FileUnit.h"

#include <functional>
#include <utility>
#include <vector>

using namespace corvale;
using corvale::test::FormTest;
using corvale::test::RecordedMainFormTest;
using corvale::test::TFreedBlockQuarantine;
using corvale::test::TFreedSecretWatch;

namespace {

constexpr const char *Master = "Mq7#master-secret-of-the-window-test";
constexpr const char *Password = "Pw9!account-secret-of-the-window-test";

class WindowSecrets : public RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        Path = WriteMasterPasswordDocument("corvale-window-secrets-test.cvl", Master, [this](TCVStream &doc) {
            for (const char *Desc : Accounts) {
                TUserAccntRec rec;
                rec.Desc = Desc;
                rec.LogonID = "ann.example";
                rec.Password = Password;
                rec.Link = Link;
                rec.Mask = "{ID}{TAB}{PASSWORD}{ENTER}";
                TCustomUserAccnt &accnt = doc.UserAccnts->Add(std::make_unique<TCustomUserAccnt>(46000.0));
                accnt.Encrypt(*doc.Cipher, rec);
                accnt.OnOpenLink = OnOpenLink;
            }
        });
        AppSettings.StartupMode = 2;
        AppSettings.LockOnIdle = false;
    }
    void TearDown() override
    {
        RecordedMainFormTest::TearDown();
        DeleteFileA(Path.c_str());
    }
    std::string Path;
    // The accounts' names, every account's link and what opening it copies.
    std::vector<const char *> Accounts{"mail", "bank"};
    std::string Link = "https://bank.example/login";
    std::uint8_t OnOpenLink = ooNothing;
};

// Presses OK of the modal account editor from inside its loop.
void CALLBACK PressEditorOK(HWND, UINT, UINT_PTR Id, DWORD)
{
    if (auto *editor = dynamic_cast<TfmUserAccnt *>(TWinControl::FindControl(GetActiveWindow()))) {
        KillTimer(nullptr, Id);
        editor->buOK->Click();
    }
}

TEST_F(WindowSecrets, NoneIsLeftInFreedMemory)
{
    TfmMain *fm = Start();
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    ASSERT_FALSE(fm->AccountListShown());
    // Half the master password too: what the box held half-way through
    // the typing must not be left behind either.
    const std::string_view Half = std::string_view(Master).substr(0, 18);
    TFreedSecretWatch Watch{Master, Password, Half};

    // The master password as the user types it into the unlock box, one
    // character after the other.
    for (const char *c = Master; *c; ++c)
        SendMessageA(fm->edPassword->Handle(), WM_CHAR, static_cast<unsigned char>(*c), 1);
    Pump();
    fm->buUnlockPasswords->Click();
    Pump();
    ASSERT_TRUE(fm->AccountListShown());
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "unlocking";
    Watch.Reset();

    // The logon and password hot keys on the selected account.
    Recorder->PutInFront(TWindowHandle{42});
    fm->lvUserAccnts->ClearSelection();
    fm->lvUserAccnts->SetSelected(fm->lvUserAccnts->Items().Item(1));
    fm->TypeAccountField(THotKeyAction::TypeLogon);
    fm->TypeAccountField(THotKeyAction::TypePassword);
    Pump();
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "typing";
    Watch.Reset();

    // The account editor, opened on the account and closed with OK.
    SetTimer(nullptr, 0, 100, PressEditorOK);
    fm->buEditUserAccntClick(nullptr);
    Pump();
    EXPECT_TRUE(fm->Document()->Modified) << "the editor closed with OK";
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "editing";
    Watch.Reset();

    fm->buLockUserAccntList->Click();
    Pump();
    EXPECT_FALSE(fm->AccountListShown());
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "locking";
}

// The shell, the file dialog and the clipboard of a recorder that keeps no
// copy of what it is handed (the recorder's log would hold the secrets the
// watch looks for): each says only whether it was handed what it expected.
class CopylessPlatform : public corvale::test::PlatformRecorder {
public:
    std::intptr_t Execute(TWindowHandle, const std::string &, const std::string &File, const std::string &,
                          const std::string &, std::int32_t) override
    {
        OpenedLink = File == ExpectedLink;
        return 42;
    }
    std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest &Request) override
    {
        // Compared in place: a joined copy would be a plain copy of the link.
        BrowsedFromLink = ExpectedLink.size() == Request.InitialDir.size() + Request.FileName.size() &&
                          ExpectedLink.starts_with(Request.InitialDir) &&
                          ExpectedLink.ends_with(Request.FileName);
        return std::string(Chosen);
    }
    bool SetClipboardText(std::string_view Text) override
    {
        CopiedPassword = Text == ExpectedCopy;
        return true;
    }

    std::string_view ExpectedLink, ExpectedCopy;
    const char *Chosen = "";
    bool OpenedLink = false, BrowsedFromLink = false, CopiedPassword = false;
};

constexpr const char *Generated = "Gn4!generated-secret-of-the-window-test";
constexpr const char *LinkName = "Lk5!link-secret-of-the-window-test.url";
constexpr const char *Browsed = "C:\\links\\Br6!browsed-link-of-the-window-test.url";

// An account whose link names an existing file, whose opening copies the
// password: the editor's Browse starts in the link's folder, and Test link
// copies.
class EditorSecrets : public WindowSecrets {
protected:
    EditorSecrets()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        Link = std::string(temp) + LinkName;
        OnOpenLink = ooCopyPassword;
    }
    void SetUp() override
    {
        WindowSecrets::SetUp();
        HANDLE file = CreateFileA(Link.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        Recorder.reset();
        auto platform = std::make_unique<CopylessPlatform>();
        Copyless = platform.get();
        Copyless->ExpectedLink = Link;
        Copyless->ExpectedCopy = Generated; // the editor's password once the generator's is taken
        Copyless->Chosen = Browsed;
        Recorder = std::move(platform);
    }
    void TearDown() override
    {
        WindowSecrets::TearDown();
        DeleteFileA(Link.c_str());
    }
    CopylessPlatform *Copyless = nullptr;
};

// Inside the editor's loop: the generator (inside its own loop: a drawn
// password, then one the watch knows, taken with OK), Test link, Browse,
// and Cancel.
void CALLBACK DriveEditor(HWND, UINT, UINT_PTR Id, DWORD)
{
    static bool inEditor = false;
    TWinControl *active = TWinControl::FindControl(GetActiveWindow());
    if (auto *generator = dynamic_cast<TfmPasswordGen *>(active)) {
        generator->buGenerate->Click();
        generator->SetPassword(Generated);
        generator->buOK->Click();
        return;
    }
    auto *editor = dynamic_cast<TfmUserAccnt *>(active);
    if (!editor || inEditor)
        return;
    inEditor = true;
    editor->buGeneratePassword->Click();
    EXPECT_TRUE(editor->GetPassword() == Generated) << "the generator's password taken";
    editor->buTestLink->Click();
    editor->buBrowseLinks->Click();
    EXPECT_TRUE(editor->GetLink() == Browsed) << "the chosen file taken";
    KillTimer(nullptr, Id);
    inEditor = false;
    editor->buCancel->Click();
}

TEST_F(EditorSecrets, GeneratorBrowseAndTestLinkLeaveNoneInFreedMemory)
{
    TfmMain *fm = Start();
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    fm->edPassword->SetSecretText(Master);
    fm->buUnlockPasswords->Click();
    Pump();
    ASSERT_TRUE(fm->AccountListShown());
    fm->lvUserAccnts->ClearSelection();
    fm->lvUserAccnts->SetSelected(fm->lvUserAccnts->Items().Item(0));

    TFreedSecretWatch Watch{Password, Generated, LinkName, std::string_view(Browsed).substr(9)};
    SetTimer(nullptr, 0, 100, DriveEditor);
    fm->buEditUserAccntClick(nullptr);
    Pump();
    EXPECT_TRUE(Copyless->BrowsedFromLink) << "Browse started in the link's folder, with its name";
    EXPECT_TRUE(Copyless->OpenedLink);
    EXPECT_TRUE(Copyless->CopiedPassword) << "Test link copied the password";
    EXPECT_FALSE(fm->Document()->Modified) << "the editor closed with Cancel";
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{});
}

// Typing lets the program's own keyboard messages through, and a key typed
// into its account list may delete the very account being typed: the
// recorder's keyboard runs that deletion as the first key goes out.
class TKeyRunningRecorder : public corvale::test::PlatformRecorder {
public:
    std::function<void()> OnFirstKey;
    void SendKeyEvent(std::uint8_t VirtualKey, std::uint8_t ScanCode, std::uint32_t Flags) override
    {
        PlatformRecorder::SendKeyEvent(VirtualKey, ScanCode, Flags);
        RunFirst();
    }
    bool SendUnicodeKeyEvent(char16_t Unit, std::uint32_t Flags) override
    {
        const bool sent = PlatformRecorder::SendUnicodeKeyEvent(Unit, Flags);
        RunFirst();
        return sent;
    }

private:
    void RunFirst()
    {
        if (auto run = std::exchange(OnFirstKey, nullptr))
            run();
    }
};

class TypedAccountDeleted : public WindowSecrets {
protected:
    TypedAccountDeleted()
    {
        // Three accounts without a link: two to delete while they are
        // typed, one to stay.
        Accounts = {"mail", "bank", "shop"};
        Link.clear();
    }
    void SetUp() override
    {
        WindowSecrets::SetUp();
        Recorder.reset(); // puts the system back first
        Recorder = std::make_unique<TKeyRunningRecorder>();
    }
};

TEST_F(TypedAccountDeleted, NothingIsWrittenToItAndNoAccountIsStamped)
{
    TfmMain *fm = Start();
    fm->PageControl->SetActivePage(fm->tsUserAccnts);
    Pump();
    for (const char *c = Master; *c; ++c)
        SendMessageA(fm->edPassword->Handle(), WM_CHAR, static_cast<unsigned char>(*c), 1);
    fm->buUnlockPasswords->Click();
    Pump();
    ASSERT_TRUE(fm->AccountListShown());
    TFcListView &list = *fm->lvUserAccnts;
    ASSERT_EQ(list.Items().Count(), 3);
    const auto *staying = static_cast<const TCustomUserAccnt *>(list.Items().Item(0)->Data());

    auto &keyboard = static_cast<TKeyRunningRecorder &>(*Recorder);
    keyboard.PutInFront(TWindowHandle{42});
    corvale::test::PromptRecorder prompts;
    for (THotKeyAction action : {THotKeyAction::TypeLogon, THotKeyAction::TypePassword}) {
        SCOPED_TRACE(action == THotKeyAction::TypeLogon ? "logon" : "password");
        list.ClearSelection();
        list.SetSelected(list.Items().Item(list.Items().Count() - 1));
        // The Delete key in the list, and Yes to its question.
        keyboard.OnFirstKey = [fm] { fm->buDeleteUserAccntClick(nullptr); };
        prompts.Answer(mrYes);
        TFreedBlockQuarantine quarantine;
        fm->TypeAccountField(action);
        EXPECT_FALSE(keyboard.OnFirstKey) << "no key went out";
        EXPECT_GT(quarantine.KeptBlocks(), 0u) << "the account was not freed";
        EXPECT_EQ(quarantine.WrittenBlocks(), 0u) << "written to after it was freed";
        EXPECT_EQ(staying->LastUsed, 46000.0) << "another account stamped";
    }
    Pump();
    EXPECT_EQ(list.Items().Count(), 1);
    EXPECT_EQ(list.Items().Item(0)->Data(), staying);
}

// A secret edit holds its text in its window only, and in a cleansed buffer
// while it has none: before its window exists, across a new window, and
// when it is emptied.
class SecretEdit : public FormTest {};

TEST_F(SecretEdit, KeepsItsTextOutOfPlainStrings)
{
    // Set the plain way before it has a window (as tests do), the text
    // still goes to the buffer the window takes it from.
    auto *plain = Place<TFcEdit>(form.get(), Bounds(10, 40, 200, 22), [](TFcEdit &e) { e.SetSecret(true); });
    plain->SetText("set the plain way");
    EXPECT_EQ(plain->SecretText(), "set the plain way");

    // Nothing below makes a plain copy of the password, the checks neither.
    TFreedSecretWatch Watch{Password};
    TSecret Longer(Password);
    Longer.Append("abc");
    auto *edit = Place<TFcEdit>(form.get(), Bounds(10, 10, 200, 22), [](TFcEdit &e) { e.SetSecret(true); });
    edit->SetSecretText(Password);
    EXPECT_TRUE(edit->SecretText() == Password) << "before the window";
    Show();
    EXPECT_TRUE(plain->SecretText() == "set the plain way") << "the window took it";
    char text[64] = {};
    GetWindowTextA(edit->Handle(), text, sizeof text);
    EXPECT_TRUE(std::string_view(text) == Password) << "the window took it";
    CleanseBytes(text, sizeof text);
    SendMessageA(edit->Handle(), EM_SETSEL, 100, 100);
    for (const char *c = "abc"; *c; ++c)
        SendMessageA(edit->Handle(), WM_CHAR, static_cast<unsigned char>(*c), 1);
    EXPECT_TRUE(edit->SecretText() == Longer) << "typed at its end";
    edit->SetHideSelection(false); // a new window
    EXPECT_TRUE(edit->SecretText() == Longer) << "across a new window";
    edit->ClearText();
    EXPECT_TRUE(edit->SecretText().Empty());
    EXPECT_EQ(GetWindowTextLengthA(edit->Handle()), 0);
    edit->SetSecretText(Password);
    form.reset(); // and the window goes with its text
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{});
}

} // namespace
