// The account page's rules: command enabling, texts, the column sort, the
// page switch and the first hand-over of a document's accounts to the rows.
#include "app/logic/AccountPage.h"
#include "model/AccountCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Checks the account page's decisions through calls that need no window. The command, text and
// page-switch tests compare returned values with literals. The sort test drives one TAccountSort
// through a run of clicks and sorts sample rows with it after most of them; CaseFold is the text
// comparison it is given. The hand-over tests encipher accounts into a list with a keyed cipher,
// then let TakeAccountsForRows decipher them with that same cipher and move them out.
int CaseFold(std::string_view A, std::string_view B)
{
    // Stops at the shorter text; the first differing letter decides, so "Mail" against "bank"
    // compares m with b and gives 1.
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I) {
        // tolower is undefined for negative values other than EOF, so a plain char above 0x7F has
        // to go through unsigned char first.
        const int X = std::tolower(static_cast<unsigned char>(A[I]));
        const int Y = std::tolower(static_cast<unsigned char>(B[I]));
        if (X != Y)
            return X < Y ? -1 : 1;
    }
    // One text is a prefix of the other here, and the shorter sorts first: "bank" comes before
    // "banker".
    return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

TEST(AccountPage, CommandsFollowTheSelection)
{
    // By position, the first and third flags need exactly one selected account, the second needs
    // at least one, and the fourth needs a single account that has a link. An invisible list
    // clears all four, whatever is selected.
    const struct {
        bool Visible;
        std::size_t Selected;
        bool Link;
        TAccountCommands Expected;
    } Cases[] = {
        {true, 0, false, {false, false, false, false}},
        {true, 1, false, {true, true, true, false}},
        {true, 1, true, {true, true, true, true}},
        {true, 2, true, {false, true, false, false}},
        {false, 1, true, {false, false, false, false}},
        {false, 3, false, {false, false, false, false}},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(AccountCommandsFor(C.Visible, C.Selected, C.Link), C.Expected)
            << "visible " << C.Visible << " selected " << C.Selected << " link " << C.Link;
}

TEST(AccountPage, Texts)
{
    EXPECT_EQ(DeleteAccountsQuestion(1), "Delete selected user account?");
    EXPECT_EQ(DeleteAccountsQuestion(2), "Delete selected user accounts?");
    EXPECT_EQ(NothingToCopyText(TAccountField::Password), "No password to copy.");
    EXPECT_EQ(NothingToCopyText(TAccountField::LogonID), "No logon ID to copy.");
    EXPECT_EQ(NothingToCopyText(TAccountField::Link), "No link to copy.");
    EXPECT_EQ(NothingToCopyText(TAccountField::Notes), "No notes to copy.");
    EXPECT_EQ(OpenLinkErrorText(2), "Error (#2) executing file or Internet shortcut!");
    EXPECT_EQ(MasterPasswordAcceptedText(false), "Master password accepted!");
    EXPECT_EQ(MasterPasswordAcceptedText(true), "New master password accepted!");
    // Changed is the one result without a text. The two failures only have to say something, so
    // their wording is free to change.
    EXPECT_EQ(ChangePasswordFailureText(TChangePasswordResult::Changed), "");
    EXPECT_NE(ChangePasswordFailureText(TChangePasswordResult::WrongPassword), "");
    EXPECT_NE(ChangePasswordFailureText(TChangePasswordResult::DamagedAccount), "");

    EXPECT_EQ(FieldCopiedOnOpenLink(ooNothing), std::nullopt);
    EXPECT_EQ(FieldCopiedOnOpenLink(ooCopyLogonID), TAccountField::LogonID);
    EXPECT_EQ(FieldCopiedOnOpenLink(ooCopyPassword), TAccountField::Password);
    EXPECT_EQ(FieldCopiedOnOpenLink(ooCopyNotes), TAccountField::Notes);
    EXPECT_EQ(FieldCopiedOnOpenLink(7), std::nullopt) << "an unknown value copies nothing";
}

// Rows comes in by value, so each call sorts a fresh copy and starts from the same order.
std::vector<std::string> SortedDescriptions(const TAccountSort &Sort, std::vector<TAccountSortKeys> Rows)
{
    // A stable sort keeps rows that compare equal in their given order, which makes the expected
    // lists definite even with ties.
    std::stable_sort(Rows.begin(), Rows.end(),
                     [&](const TAccountSortKeys &A, const TAccountSortKeys &B) { return Sort.Compare(A, B) < 0; });
    std::vector<std::string> Names;
    for (const auto &Row : Rows)
        Names.emplace_back(Row.Description);
    return Names;
}

TEST(AccountPage, ColumnClicksSortAndFlip)
{
    // LastUsed: Mail less than a day after bank (equal, as the difference is
    // truncated to whole days), alpha more than a day after both.
    const std::vector<TAccountSortKeys> Rows = {
        {"bank", 45000.25, "https://Z.example"},
        {"Mail", 45000.75, "https://a.example"},
        {"alpha", 45002.0, "https://m.example"},
    };
    // The same object lives through the whole test, so each expectation depends on all the clicks
    // before it.
    TAccountSort Sort(CaseFold);
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"bank", "Mail", "alpha"}))
        << "unsorted keeps the order";

    // The result tells whether the clicked column now sorts descending.
    EXPECT_FALSE(Sort.ColumnClick(0)) << "first click on Description ascends";
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"alpha", "bank", "Mail"}));
    EXPECT_TRUE(Sort.ColumnClick(0)) << "second click flips";
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"Mail", "bank", "alpha"}));

    EXPECT_TRUE(Sort.ColumnClick(1)) << "first click on Last Used is newest first";
    // Mail minus bank is 0.5 days, truncated to 0, so they tie; alpha is 1.25 days after Mail,
    // truncated to 1, and goes first.
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"alpha", "bank", "Mail"}))
        << "one day's two uses are equal: their order stays";
    EXPECT_FALSE(Sort.ColumnClick(1));
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"bank", "Mail", "alpha"}));

    // Description was left descending by its second click. Coming back from another column does
    // not flip it, so the answer is true again.
    EXPECT_TRUE(Sort.ColumnClick(0)) << "back on Description: its direction was kept";
    EXPECT_FALSE(Sort.ColumnClick(2));
    // By raw bytes "Z" (90) would come before "a" (97) and put bank first; folded, the order is a,
    // m, z.
    EXPECT_EQ(SortedDescriptions(Sort, Rows), (std::vector<std::string>{"Mail", "alpha", "bank"}))
        << "links compared without case";
    EXPECT_FALSE(Sort.ColumnClick(5)) << "a column outside the list changes nothing";
    // The ignored click leaves column 2 in charge.
    EXPECT_EQ(Sort.SortColumn(), 2);
}

TEST(AccountPage, PageSwitchMovesTheAccelerator)
{
    // The ampersand marks the accelerator letter in a caption. Exactly one caption carries it in
    // each state, and the two flags swap along with it.
    EXPECT_EQ(PageSwitchFor(false), (TPageSwitch{12, true, false, "Events", "&User Accounts"}));
    EXPECT_EQ(PageSwitchFor(true), (TPageSwitch{14, false, true, "&Events", "User Accounts"}));
}

class AccountHandOver : public ::testing::Test {
protected:
    // Must come before any Add, as enciphering with an unkeyed cipher throws.
    void SetUp() override { Cipher.KeyFromPassword("master secret"); }

    // Enciphers a record with the fixture's cipher and gives the account to the list, which owns
    // it from then on. LogonID, Notes and Mask stay empty.
    void Add(const std::string &Desc, const std::string &Link)
    {
        TUserAccntRec Rec;
        Rec.Desc = Desc;
        Rec.Link = Link;
        Rec.Password = "p@ss{word}";
        auto Accnt = std::make_unique<TCustomUserAccnt>(45000.0);
        Accnt->Encrypt(Cipher, Rec);
        Accnts.Add(std::move(Accnt));
    }

    TAccountCipher Cipher;
    TUserAccntList Accnts;
};

TEST_F(AccountHandOver, RowsTakeEveryAccountInOrder)
{
    Add("bank", "https://bank.example");
    Add("mail", "");
    // Taken before the hand-over, to show below that the row holds the very same object and not a
    // copy.
    const TCustomUserAccnt *First = &Accnts.GetItem(0);
    std::vector<TAccountRow> Rows = TakeAccountsForRows(Accnts, Cipher);
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Rows[0].Accnt.get(), First);
    EXPECT_EQ(Rows[0].Description, "bank");
    EXPECT_EQ(Rows[0].Link, "https://bank.example");
    EXPECT_EQ(Rows[1].Description, "mail");
    EXPECT_EQ(Accnts.Count(), 0u);
}

TEST_F(AccountHandOver, ADamagedAccountLeavesEveryAccountInTheDocument)
{
    Add("bank", "https://bank.example");
    Add("mail", "");
    Add("shop", "");
    // Spaces and "!" lie outside the Base64 alphabet. The damage sits in the middle, so "bank"
    // deciphers before the failure and would already be gone if accounts were moved one by one.
    Accnts.GetItem(1).Desc = "not Base64 at all!";
    EXPECT_THROW(TakeAccountsForRows(Accnts, Cipher), EAccountDataError);
    ASSERT_EQ(Accnts.Count(), 3u) << "nothing moved to rows";
    TUserAccntRec Rec;
    // The account behind the damaged one can still be read, since each account starts its own
    // chain.
    Accnts.GetItem(2).Decrypt(Cipher, Rec, true);
    EXPECT_EQ(Rec.Desc, "shop");
}

} // namespace
