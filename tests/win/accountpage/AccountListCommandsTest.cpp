// Two commands of the account list in the real main window: editing the
// selected account through the real account editor (the row's texts, the
// re-sort, the open-link commands, the document modified, the account
// enciphered anew), and opening an account's link (the shell call, the
// warning when it fails, the field copied after it succeeded).
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "win/mainform/MainFormFixture.h"

#include "app/dialogs/PromptForm.h"
#include "app/dialogs/UserAccntForm.h"
#include "controls/FcButton.h"
#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcPageControl.h"
#include "controls/FcToolButton.h"
#include "framework/Menu.h"
#include "model/AccountCipher.h"
#include "model/FileUnit.h"

#include <functional>

using namespace corvale;
using corvale::test::PromptRecorder;

namespace {

// Runs the account list's edit and open-link commands against a document written for the test.
// OpenUnlocked enciphers the given accounts into a temporary file, starts the main window on it
// and unlocks the list with this password; the tests then select rows and trigger the commands.
// What follows is read from the rows, the saved file, the recorded platform calls and the recorded
// prompts. The same password must key the document and unlock the page, or the rows could not be
// deciphered.
constexpr const char *Master = "list secret";

// One account in plain text, as a test writes it; OpenUnlocked enciphers it. OnOpenLink takes one
// of the oo constants.
struct TAccountFields {
    const char *Desc, *Link, *LogonID, *Password, *Notes;
    std::uint8_t OnOpenLink;
};

class AccountListCommandsTest : public corvale::test::RecordedMainFormTest {
protected:
    void SetUp() override
    {
        RecordedMainFormTest::SetUp();
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test runs going on at the same time from sharing one file.
        Path = std::string(temp) + "corvale-account-list-" + std::to_string(GetCurrentProcessId()) + ".cvl";
        AppSettings.StartupMode = 2;
        // Keeps the list from locking itself in the middle of a test.
        AppSettings.LockOnIdle = false;
    }
    void TearDown() override
    {
        // The main window goes first, so it is done with the document before the files are
        // deleted.
        RecordedMainFormTest::TearDown();
        // The second name swaps the 4 characters of ".cvl" for ".~cvl", so "list-12.cvl" gives
        // "list-12.~cvl".
        for (const std::string &file : {Path, Path.substr(0, Path.size() - 4) + ".~cvl"}) {
            // DeleteFileA refuses a read-only file, so the attributes are reset first.
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file.c_str());
        }
    }

    // Opens a document of these accounts on the account page, unlocked.
    TfmMain *OpenUnlocked(const std::vector<TAccountFields> &Accounts)
    {
        TCVStream doc;
        doc.FileName = Path;
        // The hash is what a typed password is checked against; the key made from the same
        // password on the next line enciphers the accounts. The key has to be set before the loop
        // below calls Encrypt.
        doc.StoreMasterPasswordHash(HashPassword(Master));
        doc.Cipher->KeyFromPassword(Master);
        for (const TAccountFields &a : Accounts) {
            TUserAccntRec rec;
            rec.Desc = a.Desc;
            rec.Link = a.Link;
            rec.LogonID = a.LogonID;
            rec.Password = a.Password;
            rec.Notes = a.Notes;
            auto accnt = std::make_unique<TCustomUserAccnt>(46000);
            accnt->OnOpenLink = a.OnOpenLink;
            accnt->Encrypt(*doc.Cipher, rec);
            doc.UserAccnts->Add(std::move(accnt));
        }
        // An ASSERT cannot be used here, as it returns without a value and this function returns a
        // pointer.
        EXPECT_TRUE(doc.SaveDocument());
        // Start takes no path: the window finds the document by this stored name, so it must be
        // stored first.
        StoreDocumentName(Path);
        TfmMain *fm = Start();
        fm->PageControl->SetActivePage(fm->tsUserAccnts);
        fm->edPassword->SetText(Master);
        fm->buUnlockPasswords->Click();
        Pump();
        EXPECT_TRUE(fm->AccountListShown());
        return fm;
    }

    // Gives each row as its description and its link, in the order shown. Subitem 1 is the link
    // and subitem 0 the last-used date; a row without a link ends after the bar, as in "alpha | ".
    static std::vector<std::string> Rows(TfmMain *fm)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i) {
            const TListItem *item = fm->lvUserAccnts->Items().Item(i);
            rows.push_back(item->Caption() + " | " + item->SubItems().at(1));
        }
        return rows;
    }
    // The old selection is cleared first because the open-link command is off when two rows are
    // selected. If no row has the caption, nothing is selected.
    static void SelectRow(TfmMain *fm, const std::string &Caption)
    {
        fm->lvUserAccnts->ClearSelection();
        for (int i = 0; i < fm->lvUserAccnts->Items().Count(); ++i)
            if (fm->lvUserAccnts->Items().Item(i)->Caption() == Caption)
                fm->lvUserAccnts->SetSelected(fm->lvUserAccnts->Items().Item(i));
        Pump();
    }

    std::string Path;
};

TEST_F(AccountListCommandsTest, EditingTheSelectedAccountUpdatesItsRowAndSortsItAgain)
{
    TfmMain *fm = OpenUnlocked({{"alpha", "", "a", "pa", "", ooNothing},
                                {"mail", "", "bob", "m41l", "", ooNothing},
                                {"zeta", "", "z", "pz", "", ooNothing}});
    // Sorted by description.
    fm->lvUserAccnts->OnColumnClick(fm->lvUserAccnts, fm->lvUserAccnts->Columns().Item(0));
    SelectRow(fm, "mail");
    ASSERT_FALSE(fm->buOpenLink->Enabled()) << "no link yet";
    // Cleared so that the check after the edit can only pass if the edit itself set it.
    fm->Document()->Modified = false;
    const std::string lastUsed = fm->lvUserAccnts->Selected()->SubItems().at(0);

    std::string shown;
    // Has to be set up before the Enter key is posted: the editor opens while Pump handles that
    // message, and this callback is what fills it in and closes it.
    corvale::test::WhenActive<TfmUserAccnt>([&](TfmUserAccnt &editor) {
        shown = editor.edDesc->GetText() + "/" + editor.edLogonID->GetText() + "/" + editor.edPassword->GetText();
        editor.edDesc->SetText("Webmail");
        editor.edLink->SetText("https://mail.example");
        editor.edPassword->SetText("n3w");
        editor.buOK->Click();
    });
    // Enter in the list edits the selected row.
    PostMessageA(fm->lvUserAccnts->WindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
    // The two top bits of the last argument mark a key that was down and is now released, as in a
    // real key-up message.
    PostMessageA(fm->lvUserAccnts->WindowHandle(), WM_KEYUP, VK_RETURN, 0xC0000000);
    Pump();
    EXPECT_EQ(shown, "mail/bob/m41l") << "the editor opened on the selected account, deciphered";

    // The order also shows that sorting ignores case: by character codes the capital W of
    // "Webmail" would come before "alpha".
    EXPECT_EQ(Rows(fm), (std::vector<std::string>{"alpha | ", "Webmail | https://mail.example", "zeta | "}))
        << "the row's texts, sorted again";
    ASSERT_NE(fm->lvUserAccnts->Selected(), nullptr);
    EXPECT_EQ(fm->lvUserAccnts->Selected()->Caption(), "Webmail");
    EXPECT_EQ(fm->lvUserAccnts->Selected()->SubItems().at(0), lastUsed);
    for (const bool enabled : {fm->buOpenLink->Enabled(), fm->miOpenLink->Enabled(), fm->pmiOpenLink->Enabled()})
        EXPECT_TRUE(enabled) << "the row has a link now";
    EXPECT_TRUE(fm->Document()->Modified);

    // The account itself holds the new fields, enciphered, and they are
    // what the document saves.
    ASSERT_TRUE(fm->Document()->SaveDocument());
    // A second document object read back from the file, so the check covers what was written and
    // not what the window still holds in memory.
    TCVStream saved;
    saved.FileName = Path;
    ASSERT_TRUE(saved.LoadDocument());
    saved.Cipher->KeyFromPassword(Master);
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < saved.UserAccnts->Count(); ++i) {
        TUserAccntRec rec;
        saved.UserAccnts->GetItem(i).Decrypt(*saved.Cipher, rec, true);
        fields.push_back(std::string(rec.Desc.View()) + "/" + std::string(rec.LogonID.View()) + "/" +
                         std::string(rec.Password.View()) + "/" + std::string(rec.Link.View()));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"alpha/a/pa/", "Webmail/bob/n3w/https://mail.example", "zeta/z/pz/"}));
    // The streamed part is evaluated only when the check fails, so front is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AccountListCommandsTest, OpeningALinkCallsTheShellThenCopiesTheChosenField)
{
    // Each row covers one choice of what to copy. "empty" asks for its password to be copied but
    // has none, so only the shell call is expected.
    TfmMain *fm = OpenUnlocked({{"bank", "https://bank.example", "alice", "pw", "pin 1234", ooCopyPassword},
                                {"forum", "https://forum.example", "carol", "pf", "", ooCopyLogonID},
                                {"notes", "C:\\notes.txt", "dave", "pd", "read me", ooCopyNotes},
                                {"plain", "https://plain.example", "erin", "pp", "", ooNothing},
                                {"empty", "https://empty.example", "frank", "", "", ooCopyPassword}});
    PromptRecorder prompts;
    const std::string shell = " show=10 wnd=" + std::to_string(reinterpret_cast<std::uintptr_t>(fm->WindowHandle()));
    struct Case {
        const char *Row;
        std::intptr_t ShellAnswer;
        test::Steps Log;
        std::vector<std::string> Prompts;
    };
    // The answers 33 and 32 sit on either side of the limit: 33 is the lowest that counts as
    // success, 32 the highest that counts as failure.
    const Case cases[] = {
        {"bank", 42, {"shell.default https://bank.example" + shell, "clipboard.set pw"}, {}},
        {"forum", 33, {"shell.default https://forum.example" + shell, "clipboard.set carol"}, {}},
        {"notes", 42, {"shell.default C:\\notes.txt" + shell, "clipboard.set read me"}, {}},
        {"plain", 42, {"shell.default https://plain.example" + shell}, {}},
        {"empty", 42, {"shell.default https://empty.example" + shell}, {}},
        // 32 and below: the shell failed; the warning, and nothing copied.
        {"bank", 32, {"shell.default https://bank.example" + shell}, {"Error (#32) executing file or Internet shortcut!"}},
        {"bank", 2, {"shell.default https://bank.example" + shell}, {"Error (#2) executing file or Internet shortcut!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Row) + " " + std::to_string(c.ShellAnswer));
        SelectRow(fm, c.Row);
        ASSERT_TRUE(fm->buOpenLink->Enabled());
        // The answer is given anew and both records are emptied for each case, so nothing carries
        // over from the case before.
        Recorder->AnswerShell(c.ShellAnswer);
        Recorder->ClearLog();
        prompts.Clear();
        fm->buOpenLink->Click();
        Pump();
        // The whole log is compared, so this checks the order, shell before clipboard, and that
        // nothing was copied after a failure.
        EXPECT_EQ(Recorder->Log(), c.Log);
        EXPECT_EQ(prompts.Texts(), c.Prompts);
        for (const auto &record : prompts.Records())
            EXPECT_EQ(record.Owner, PromptOwner(fm)) << "owned by the main window";
    }
    // Two rows selected: the command is off and does nothing.
    fm->lvUserAccnts->Items().Item(0)->SetSelected(true);
    // Every account in this document has a link, so only the number of selected rows can turn the
    // command off.
    fm->lvUserAccnts->Items().Item(1)->SetSelected(true);
    Pump();
    EXPECT_FALSE(fm->buOpenLink->Enabled());
    Recorder->ClearLog();
    // The handler is called directly because a disabled button would not pass a click on; this
    // tests the handler's own check of the selection.
    fm->buOpenLinkClick(nullptr);
    EXPECT_TRUE(Recorder->Log().empty());
}

} // namespace
