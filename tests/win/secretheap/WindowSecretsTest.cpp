// The real main window and account editor leave neither the master
// password nor an account's password in memory they give back: unlocking
// (the password typed into the box), typing an account by its hot keys,
// editing it, locking. This program replaces operator new and delete to
// search every freed block.
#include "support/FreedSecretWatch.h"
#include "support/PlatformRecorder.h"
#include "support/win32/FormFixture.h"
#include "win/mainform/MainFormFixture.h"

#include "app/dialogs/UserAccntForm.h"
#include "controls/FcButton.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcToolButton.h"
#include "framework/Builder.h"
#include "model/AccountCipher.h"
#include "model/FileUnit.h"

using namespace corvale;
using corvale::test::FormTest;
using corvale::test::RecordedMainFormTest;
using corvale::test::TFreedSecretWatch;

namespace {

constexpr const char *Master = "Mq7#master-secret-of-the-window-test";
constexpr const char *Password = "Pw9!account-secret-of-the-window-test";

class WindowSecrets : public RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        Path = WriteMasterPasswordDocument("corvale-window-secrets-test.cvl", Master, [](TCVStream &doc) {
            for (const char *Desc : {"mail", "bank"}) {
                TUserAccntRec rec;
                rec.Desc = Desc;
                rec.LogonID = "ann.example";
                rec.Password = Password;
                rec.Link = "https://bank.example/login";
                rec.Mask = "{ID}{TAB}{PASSWORD}{ENTER}";
                doc.UserAccnts->Add(std::make_unique<TCustomUserAccnt>(46000.0)).Encrypt(*doc.Cipher, rec);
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
