// No freed block of memory may still hold the master password or an
// account's password once the program is done with them: the account logic
// of unlocking, typing an account by its hot key, editing an account and
// locking, watched through this program's own operator new and delete.
#include "support/FreedSecretWatch.h"
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"

#include "app/logic/AccountPage.h"
#include "app/logic/KeySender.h"
#include "model/AccountCipher.h"
#include "model/UserAccnt.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

// Long enough that no string keeps them inside its own object, and found
// nowhere else.
constexpr const char *Master = "Mq7#master-secret-of-the-test";
constexpr const char *Password = "Pw9!account-secret-of-the-test";

class TypingHost : public IKeySenderHost {
public:
    void Pause(int) override {}
    void PumpKeyboardMessages() override {}
    void ShowSendKeysError(const std::string &) override { ++Errors; }
    void ShowCountError(const std::string &) override { ++Errors; }
    void ShowTypingWarning(const std::string &) override { ++Errors; }
    int Errors = 0;
};

class FreedSecrets : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAccountCipher Cipher;
        Cipher.KeyFromPassword(Master);
        for (const char *Desc : {"mail", "a bank with a long description"}) {
            TUserAccntRec Rec;
            Rec.Desc = Desc;
            Rec.Link = "https://bank.example/login";
            Rec.LogonID = "ann.example";
            Rec.Password = Password;
            Rec.Notes = "notes";
            Rec.Mask = "{ID}{TAB}{WAIT 1}{PASSWORD}{ENTER}";
            Accnts.Add(std::make_unique<TCustomUserAccnt>(46000.0)).Encrypt(Cipher, Rec);
        }
        Digest = HashPassword(Master);
        Rec.PutInFront(TWindowHandle{42});
    }

    TUserAccntList Accnts;
    TPasswordDigest Digest{};
    TAccountCipher Cipher;
    std::vector<TAccountRow> Rows;
    PlatformRecorder Rec;
    PromptRecorder Prompts;
};

TEST_F(FreedSecrets, NoneAfterUnlockingTypingEditingAndLocking)
{
    TFreedSecretWatch Watch{Master, Password};

    // Unlocking: the text of the unlock box checks and keys the cipher;
    // the rows take the accounts with their descriptions and links.
    {
        const TSecret Typed(Master);
        ASSERT_TRUE(VerifyMasterPassword(nullptr, Typed.View(), Digest));
        Cipher.KeyFromPassword(Typed.View());
        Rows = TakeAccountsForRows(Accnts, Cipher);
    }
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "unlocking";

    // The logon hot key: every field deciphered, the keyboard string filled,
    // checked in a dry run, cut at its pause and typed.
    {
        TypingHost Host;
        TKeySender Sender(Rec, Host);
        TAutoTyper Typer(Rec, Host, Sender, [&](TWindowHandle Wnd) { return Rec.SetForeground(Wnd); });
        TUserAccntRec Plain;
        Rows[1].Accnt->Decrypt(Cipher, Plain, true);
        const TSecret Keys =
            FillAccountKeys(Plain.Mask.View(), Plain.LogonID.View(), Plain.Password.View(), Plain.Notes.View());
        EXPECT_EQ(Typer.TypePrepared(Keys.View()), TAutoTyper::TResult::Typed);
        EXPECT_EQ(Host.Errors, 0);
        // The password key: the password alone.
        EXPECT_EQ(Typer.TypePrepared(LiteralKeys(Plain.Password.View()).View()), TAutoTyper::TResult::Typed);
    }
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "typing";

    // Editing: deciphered, changed and enciphered again; the field that the
    // clipboard would take.
    {
        TUserAccntRec Plain;
        Rows[0].Accnt->Decrypt(Cipher, Plain, true);
        Plain.Desc = "mail, changed";
        Rows[0].Accnt->Encrypt(Cipher, Plain);
        Rows[0].Description = Plain.Desc.View();
        EXPECT_EQ(AccountFieldText(Plain, TAccountField::Password), Password);
    }
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "editing";

    // Locking: the rows' texts and the key go.
    for (TAccountRow &Row : Rows) {
        Row.Description.Clear();
        Row.Link.Clear();
    }
    Cipher.Wipe();
    Rows.clear();
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{}) << "locking";
}

TEST(Secret, EveryBufferIsCleansedBeforeItIsFreed)
{
    TFreedSecretWatch Watch{Password};
    {
        TSecret A(Password);
        A.Append(" grows beyond its first buffer, and again and again");
        A.Assign("replaced by a longer text than the password ever was");
        A.Assign(Password);
        TSecret B(std::move(A));
        EXPECT_TRUE(A.Empty());
        EXPECT_EQ(B, Password);
        A = std::move(B);
        TSecret C(Password);
        C = std::move(A); // C's own buffer goes
        C.Resize(4);
        EXPECT_EQ(C.View(), std::string_view(Password).substr(0, 4));
        C.Assign(Password);
        C.Assign(C.View().substr(3)); // from inside itself
        EXPECT_EQ(C.View(), std::string_view(Password).substr(3));
        C.Append(C.View()); // doubles, from inside itself
        EXPECT_EQ(C.Size(), 2 * (std::string_view(Password).size() - 3));
        const TSecret D = C.Copy();
        EXPECT_EQ(D, C);
        C.Clear();
        EXPECT_STREQ(C.c_str(), "");
    }
    EXPECT_EQ(Watch.Findings(), std::vector<std::string>{});
}

TEST_F(FreedSecrets, TheWatchSeesAPlainCopy)
{
    // The watch itself: a plain string holding the password, freed.
    TFreedSecretWatch Watch{Master, Password};
    {
        std::string Copy(Password);
        Copy += " and more";
    }
    EXPECT_FALSE(Watch.Findings().empty());
}

} // namespace
