// Accounts: the chain per account and its field order, partial deciphering,
// the master-password check with its lockout, and the all-or-nothing change
// of the master password.
#include "model/AppSettings.h"
#include "model/Base64.h"
#include "model/Clock.h"
#include "model/UserAccnt.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {
namespace {

using test::PromptRecorder;
using test::RecordedPrompt;

// Enciphers accounts and reads them back, then runs the password check and the password change on
// top. Rec and SampleRec build plain records, and Texts exposes the six stored texts, so tests can
// compare both sides of the cipher. FailedPasswordAttempts, the clock and the date format are
// shared by the whole process, so they are reset or restored around the tests that depend on them.
// The change tests keep the plain records beside the enciphered accounts, in the same order, to
// prove that each account is still readable.
constexpr TDateTime Today = 46000; // 2025-12-09

// The arguments follow the chain order, so a call reads like the stored account.
TUserAccntRec Rec(std::string_view Desc, std::string_view Link, std::string_view LogonID, std::string_view Password,
                  std::string_view Notes, std::string_view Mask)
{
    TUserAccntRec r;
    r.Desc = Desc;
    r.Link = Link;
    r.LogonID = LogonID;
    r.Password = Password;
    r.Notes = Notes;
    r.Mask = Mask;
    return r;
}

// Gives a fresh record each time, for tests that alter or wipe it; Sample is the constant one to
// compare with.
TUserAccntRec SampleRec()
{
    return Rec("Bank", "https://bank.example", "jdoe", "s3cr3t!", "PIN in the safe", "{ID}{TAB}{PASSWORD}{ENTER}");
}
const TUserAccntRec Sample = SampleRec();

// The six texts of an account in chain order.
std::vector<std::string> Texts(const TCustomUserAccnt &a)
{
    return {a.Desc, a.Link, a.LogonID, a.Password, a.Notes, a.Mask};
}

class UserAccntTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The count outlives a single test, so one test's wrong attempts would otherwise count in
        // the next.
        FailedPasswordAttempts = 0;
        cipher.KeyFromPassword("master");
    }
    TAccountCipher cipher;
};

TEST_F(UserAccntTest, NewAccountIsEmptyAndDatedToday)
{
    // The 0.75 is 18:00; the new account must keep only the day.
    TFixedClock clock(EncodeDate(2026, 3, 7) + 0.75);
    SetClock(&clock);
    std::string savedFormat = AppSettings.DateFormat;
    AppSettings.DateFormat = "dd/mm/yyyy";
    TCustomUserAccnt a;
    // The constructor has read the clock by now. The clock is a local object, so the global
    // pointer to it has to go before the test ends.
    SetClock(nullptr);
    EXPECT_EQ(a.LastUsed, EncodeDate(2026, 3, 7));
    EXPECT_EQ(a.GetDateStr(), "07/03/2026");
    AppSettings.DateFormat = savedFormat;
    EXPECT_EQ(a.OnOpenLink, 0);
    EXPECT_EQ(Texts(a), std::vector<std::string>(6));
}

TEST_F(UserAccntTest, FieldsFormOneChainInStoredOrder)
{
    // The document format: one stream per account over Desc, Link, LogonID,
    // Password, Notes, Mask, each field cut out of it as Base64.
    TCustomUserAccnt a(Today);
    a.Encrypt(cipher, Sample);
    std::string joined, bytes, whole;
    for (const std::string &t : Texts(a)) {
        // Decoded field by field, since each text has its own padding.
        ASSERT_TRUE(Base64Decode(t, bytes));
        joined += bytes;
    }
    // Encrypt leaves the chain at the end of the account; the comparison stream must start where
    // the account did.
    cipher.ResetChain();
    std::string plain;
    for (const TSecret *field : {&Sample.Desc, &Sample.Link, &Sample.LogonID, &Sample.Password, &Sample.Notes,
                                 &Sample.Mask})
        plain += field->View();
    ASSERT_TRUE(Base64Decode(cipher.EncryptText(plain), whole));
    // The 4 + 20 + 4 + 7 + 15 + 26 bytes of the sample come out the same in six pieces as in one
    // run of 76.
    EXPECT_EQ(joined, whole);

    TUserAccntRec back;
    // The chain stands at the end of the 76 bytes here, so this works only because Decrypt
    // restarts it by itself.
    a.Decrypt(cipher, back, true);
    EXPECT_EQ(back, Sample);
}

TEST_F(UserAccntTest, EmptyAccountGivesEmptyTextsAndLeavesTheChainAtItsStart)
{
    TCustomUserAccnt a(Today);
    a.Encrypt(cipher, TUserAccntRec{});
    EXPECT_EQ(Texts(a), std::vector<std::string>(6));
    // No reset before this line: the text equals the one after a reset only if the empty account
    // moved nothing.
    std::string afterEmpty = cipher.EncryptText("x");
    cipher.ResetChain();
    EXPECT_EQ(cipher.EncryptText("x"), afterEmpty);
}

TEST_F(UserAccntTest, EveryAccountStartsItsChainAfresh)
{
    TCustomUserAccnt a(Today), b(Today), c(Today);
    a.Encrypt(cipher, Sample);
    // Puts the chain somewhere else, to show that the next Encrypt does not depend on where it
    // stood.
    cipher.EncryptText("moves the chain on");
    b.Encrypt(cipher, Sample);
    EXPECT_EQ(Texts(a), Texts(b));
    TUserAccntRec sameDesc = Rec(Sample.Desc.View(), "other", "", "", "", "");
    c.Encrypt(cipher, sameDesc);
    // Desc comes first in the chain, so its text depends on nothing but the key and Desc itself.
    EXPECT_EQ(c.Desc, a.Desc);
}

TEST_F(UserAccntTest, ChangingDescChangesEveryLaterField)
{
    TCustomUserAccnt a(Today), b(Today);
    a.Encrypt(cipher, Sample);
    TUserAccntRec changed = SampleRec();
    // Changes one byte in place, index 2 of "Bank".
    changed.Desc.Data()[2] = 'm'; // "Bamk"
    b.Encrypt(cipher, changed);
    auto ta = Texts(a), tb = Texts(b);
    // Link to Mask are the same plain texts in both accounts; they differ once enciphered because
    // each byte feeds back into those after it.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(ta[i], tb[i]) << "field " << i;
}

TEST_F(UserAccntTest, DecryptingWithoutAllFillsOnlyDescAndLink)
{
    TCustomUserAccnt a(Today);
    a.Encrypt(cipher, Sample);
    // The dashes must be replaced and the four "keep" values must survive. Desc and Link come
    // first in the chain, so they can be read without the rest.
    TUserAccntRec r = Rec("-", "-", "keep1", "keep2", "keep3", "keep4");
    a.Decrypt(cipher, r, false);
    EXPECT_EQ(r, Rec(Sample.Desc.View(), Sample.Link.View(), "keep1", "keep2", "keep3", "keep4"));
}

TEST_F(UserAccntTest, DamagedFieldLeavesTheRecordAsItWas)
{
    TCustomUserAccnt a(Today);
    a.Encrypt(cipher, Sample);
    // Notes is the fifth field, so four fields decipher well before this one fails. None of them
    // may reach the record.
    a.Notes += "!";
    TUserAccntRec r = Rec("d", "l", "i", "p", "n", "m");
    EXPECT_THROW(a.Decrypt(cipher, r, true), EAccountDataError);
    EXPECT_EQ(r, Rec("d", "l", "i", "p", "n", "m"));
}

TEST_F(UserAccntTest, EncryptingWithAnUnkeyedCipherLeavesTheAccountAsItWas)
{
    TCustomUserAccnt a(Today);
    a.Encrypt(cipher, Sample);
    auto before = Texts(a);
    cipher.Wipe();
    // The exception has to come before the first text is replaced, or the account would be left
    // half enciphered.
    EXPECT_THROW(a.Encrypt(cipher, Rec("x", "x", "x", "x", "x", "x")), ECipherError);
    EXPECT_EQ(Texts(a), before);
}

TEST(UserAccntRecTest, WipeEmptiesEveryField)
{
    TUserAccntRec r = SampleRec();
    r.Wipe();
    EXPECT_EQ(r, TUserAccntRec{});
}

TEST(UserAccntList, HandsItsAccountsOverAndFreesWhatItKeeps)
{
    TUserAccntList list;
    // Add returns a reference to the account now held by the list, so it can still be filled in
    // after the move.
    list.Add(std::make_unique<TCustomUserAccnt>(1.0)).Desc = "a";
    list.Add(std::make_unique<TCustomUserAccnt>(2.0)).Desc = "b";
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetItem(1).Desc, "b");
    EXPECT_THROW(list.GetItem(2), std::out_of_range);
    auto taken = list.TakeAll();
    EXPECT_EQ(list.Count(), 0u);
    // Fatal, because taken[0] below would be out of bounds in an empty result.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->Desc, "a");
}

TEST(HashPasswordTest, IsPlainSha256OfTheText)
{
    auto hex = [](const TPasswordDigest &d) {
        std::string s;
        // High half first, so the byte 0xba is written as "ba".
        for (auto b : d)
            s += "0123456789abcdef"[b >> 4], s += "0123456789abcdef"[b & 15];
        return s;
    };
    EXPECT_EQ(hex(HashPassword("")), "e3b021cf675f0899c37facfd21ee4521f41936ef885fcc8988be15649731e707");
    EXPECT_EQ(hex(HashPassword("abc")), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
}

// The recorder is a member, so it is in place for the whole test and catches each message and
// delay; no real five-second wait takes place. The messages are all OK-only, so no answers need
// scripting.
class VerifyMasterPasswordTest : public testing::Test {
protected:
    void SetUp() override { FailedPasswordAttempts = 0; }
    void TearDown() override { FailedPasswordAttempts = 0; }
    PromptRecorder prompts;
    int ownerObject = 0;
    // The address of a plain int is enough, since the owner is only passed along and compared.
    TPromptOwner owner = &ownerObject;
    TPasswordDigest digest = HashPassword("right one");
    RecordedPrompt Wrong() const
    {
        return RecordedPrompt::Message("Wrong password entered, please try again.",
                                       TMessageKind::mtInformation, mbOKOnly, 0, owner);
    }
    RecordedPrompt MaxAttempts() const
    {
        return RecordedPrompt::Message(
            "Maximum number of attempts reached.\r\n\nIn order to prevent brute force attacks on your master "
            "password, \r\na five-second delay will now be imposed before you can continue \r\nworking with "
            "Corvale.",
            TMessageKind::mtInformation, mbOKOnly, 0, owner);
    }
};

TEST_F(VerifyMasterPasswordTest, ThreeWrongBringTheDelayAndTheFourthStartsAgain)
{
    // The count goes 1, 2, 3; at 3 the limit message and the delay follow, and the count returns
    // to 0. The fourth attempt then makes it 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(VerifyMasterPassword(owner, "wrong", digest));
    // The third attempt shows its own "wrong password" message first, then the limit message, then
    // the delay.
    std::vector<RecordedPrompt> expected = {
        Wrong(), Wrong(), Wrong(), MaxAttempts(), RecordedPrompt::Delay(5, owner), Wrong()};
    EXPECT_EQ(prompts.Records(), expected);
    EXPECT_EQ(FailedPasswordAttempts, 1);
}

TEST_F(VerifyMasterPasswordTest, RightPasswordIsSilentAndClearsTheCount)
{
    EXPECT_FALSE(VerifyMasterPassword(owner, "wrong", digest));
    // Differs from the right password in the case of one letter only.
    EXPECT_FALSE(VerifyMasterPassword(owner, "Right one", digest));
    EXPECT_TRUE(VerifyMasterPassword(owner, "right one", digest));
    EXPECT_EQ(FailedPasswordAttempts, 0);
    // Had the count stayed at 2, this attempt would bring the delay. After the reset, two more
    // attempts stay below the limit.
    EXPECT_FALSE(VerifyMasterPassword(owner, "wrong", digest));
    EXPECT_FALSE(VerifyMasterPassword(owner, "wrong", digest));
    // Four wrong attempts, four messages; the successful one adds nothing.
    EXPECT_EQ(prompts.Records(), std::vector<RecordedPrompt>(4, Wrong()));
}

TEST_F(VerifyMasterPasswordTest, EmptyPasswordIsHashedLikeAnyOther)
{
    EXPECT_TRUE(VerifyMasterPassword(owner, "", HashPassword("")));
    EXPECT_FALSE(VerifyMasterPassword(owner, "", digest));
    TPasswordDigest zeros{};
    EXPECT_FALSE(VerifyMasterPassword(owner, "", zeros));
    EXPECT_EQ(prompts.Records().size(), 2u);
}

// The rows of the account list view, as the list view will offer them.
class RowSource : public IUserAccntSource {
public:
    std::vector<std::unique_ptr<TCustomUserAccnt>> Rows;
    std::size_t AccntCount() const override { return Rows.size(); }
    // The row keeps owning the account, and at() throws for an index past the end.
    TCustomUserAccnt &GetAccnt(std::size_t Index) override { return *Rows.at(Index); }
};

// Holds a document's parts: five accounts enciphered under "old password", the matching hash and a
// cipher that starts unkeyed. The record plain[i] belongs to account i, so tests must keep the
// order of the accounts.
class ChangeMasterPasswordTest : public testing::Test {
protected:
    void SetUp() override
    {
        hash = HashPassword("old password");
        cipher.KeyFromPassword("old password");
        for (int i = 0; i < 5; ++i) {
            plain.push_back(
                Rec("Desc " + std::to_string(i), "link", "id" + std::to_string(i), "pw", "", "mask"));
            // The dates run from Today upwards, and OnOpenLink goes 0, 1, 2, 3, 0, so the accounts
            // differ in more than their texts.
            auto a = std::make_unique<TCustomUserAccnt>(Today + i);
            a->Encrypt(cipher, plain.back());
            a->OnOpenLink = static_cast<std::uint8_t>(i % 4);
            accounts.Add(std::move(a));
        }
        // Only now, as Encrypt needs the key. Each test thus begins with a locked list and keys
        // the cipher itself where it wants an unlocked one.
        cipher.Wipe();
    }
    // Copies the enciphered texts, so even an account enciphered again with the same contents
    // under another key would show up as a change.
    std::vector<std::vector<std::string>> Snapshot()
    {
        std::vector<std::vector<std::string>> s;
        for (std::size_t i = 0; i < accounts.Count(); ++i)
            s.push_back(Texts(accounts.GetItem(i)));
        return s;
    }
    // Uses a cipher of its own, so the result does not depend on the state in which the change
    // left the document's cipher. It also checks that the change kept the dates.
    void ExpectReadableWith(std::string_view Password)
    {
        TAccountCipher c;
        c.KeyFromPassword(Password);
        for (std::size_t i = 0; i < accounts.Count(); ++i) {
            TUserAccntRec r;
            accounts.GetItem(i).Decrypt(c, r, true);
            EXPECT_EQ(r, plain[i]) << "account " << i;
            EXPECT_EQ(accounts.GetItem(i).LastUsed, Today + static_cast<double>(i));
        }
    }
    TAccountCipher cipher;
    TPasswordDigest hash;
    TUserAccntList accounts;
    std::vector<TUserAccntRec> plain;
};

TEST_F(ChangeMasterPasswordTest, ReEnciphersEveryAccountAndLeavesTheCipherUnkeyed)
{
    for (bool keyedBefore : {false, true}) {
        SCOPED_TRACE(keyedBefore ? "list unlocked" : "list locked");
        if (keyedBefore)
            cipher.KeyFromPassword("old password");
        // hash still holds the old digest after a successful change, which is why the way back
        // passes the new one explicitly. Storing the new digest is left to the caller.
        EXPECT_EQ(ChangeMasterPassword(cipher, accounts, true, hash, "old password", "new password"),
                  TChangePasswordResult::Changed);
        // Holds in both rounds: a cipher that was keyed before is not left with the old key.
        EXPECT_FALSE(cipher.Initialized());
        ExpectReadableWith("new password");
        // and back, for the second round
        EXPECT_EQ(ChangeMasterPassword(cipher, accounts, true, HashPassword("new password"), "new password",
                                       "old password"),
                  TChangePasswordResult::Changed);
        ExpectReadableWith("old password");
    }
}

TEST_F(ChangeMasterPasswordTest, TakesTheAccountsFromTheListViewRowsWhenGiven)
{
    RowSource rows;
    // Empties the document's own list, so the change can find the accounts only through the rows.
    rows.Rows = accounts.TakeAll();
    EXPECT_EQ(ChangeMasterPassword(cipher, rows, true, hash, "old password", "new"),
              TChangePasswordResult::Changed);
    // Back into the list in row order, because ExpectReadableWith reads from there and compares by
    // index.
    for (auto &row : rows.Rows)
        accounts.Add(std::move(row));
    ExpectReadableWith("new");
}

TEST_F(ChangeMasterPasswordTest, FailureChangesNothing)
{
    auto before = Snapshot();
    cipher.KeyFromPassword("old password");
    // Moves the chain off its start, so that a reset or a new key during a failed change can be
    // noticed at the end.
    std::string chainProbe = cipher.EncryptText("probe");

    // a wrong old password, and a document without one
    EXPECT_EQ(ChangeMasterPassword(cipher, accounts, true, hash, "Old password", "new"),
              TChangePasswordResult::WrongPassword);
    // The password is the right one here; the false flag alone, meaning no master password is set,
    // makes it fail.
    EXPECT_EQ(ChangeMasterPassword(cipher, accounts, false, hash, "old password", "new"),
              TChangePasswordResult::WrongPassword);
    EXPECT_EQ(Snapshot(), before);

    // an account in the middle that cannot be deciphered
    accounts.GetItem(3).Password = "not base64!";
    // Taken anew because the test itself has just changed a text. Accounts 0 to 2 come before the
    // damaged one and must not have been enciphered again either.
    before = Snapshot();
    EXPECT_EQ(ChangeMasterPassword(cipher, accounts, true, hash, "old password", "new"),
              TChangePasswordResult::DamagedAccount);
    EXPECT_EQ(Snapshot(), before);

    // the document's cipher is still keyed, its chain where it was
    ASSERT_TRUE(cipher.Initialized());
    // Should be the second "probe" in a row, following the one made before the failed changes.
    std::string next = cipher.EncryptText("probe");
    cipher.ResetChain();
    cipher.EncryptText("probe");
    // Replays both from the start: the second probe equals the text above only if the key and the
    // position were both kept.
    EXPECT_EQ(cipher.EncryptText("probe"), next);
    // Shows that the two positions give different texts; otherwise the comparison above would
    // prove nothing.
    EXPECT_NE(next, chainProbe);
}

TEST_F(ChangeMasterPasswordTest, DocumentWithoutAccountsChangesToo)
{
    // With nothing to decipher, the hash check alone decides, and an empty list is no failure.
    accounts.Clear();
    EXPECT_EQ(ChangeMasterPassword(cipher, accounts, true, hash, "old password", "new"),
              TChangePasswordResult::Changed);
}

TEST(StoreMasterPasswordHashTest, CopiesTheDigestAndSetsTheFlag)
{
    // Both start out different from the expected result, so the checks can't pass unless the call
    // writes them.
    bool has = false;
    TPasswordDigest stored{};
    StoreMasterPasswordHash(has, stored, HashPassword("x"));
    EXPECT_TRUE(has);
    EXPECT_EQ(stored, HashPassword("x"));
}

} // namespace
} // namespace corvale
