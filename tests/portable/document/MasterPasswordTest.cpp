// The document's master-password operations work on the accounts the document
// saves: the list view's rows once it holds them, else the document's list;
// and enciphered accounts survive the file.
#include "DocHelpers.h"

using namespace corvale;
using namespace corvale::test;

namespace {

class DocumentPassword : public DocumentTest {};

TUserAccntRec Plain(const std::string &Tag)
{
    TUserAccntRec r;
    r.Desc = "desc " + Tag;
    r.Link = "https://example.com/" + Tag;
    r.LogonID = "user" + Tag;
    r.Password = "secret " + Tag;
    r.Notes = "";
    r.Mask = "{ID}{TAB}{PASSWORD}";
    return r;
}

TUserAccntRec Deciphered(const TCustomUserAccnt &A, const std::string &Password)
{
    TAccountCipher c;
    c.KeyFromPassword(Password);
    TUserAccntRec r;
    A.Decrypt(c, r, true);
    return r;
}

} // namespace

TEST_F(DocumentPassword, ChangeReachesTheSavedAccountsAndTheFile)
{
    TCVStream doc;
    doc.StoreMasterPasswordHash(HashPassword("old"));
    EXPECT_TRUE(doc.HasPassword);
    EXPECT_EQ(doc.PasswordHash, HashPassword("old"));
    doc.Cipher->KeyFromPassword("old");
    for (const char *tag : {"a", "b"}) {
        auto a = std::make_unique<TCustomUserAccnt>(45000.0);
        a->Encrypt(*doc.Cipher, Plain(tag));
        doc.UserAccnts->Add(std::move(a));
    }

    // A wrong old password changes nothing.
    std::string before = doc.UserAccnts->GetItem(0).Password;
    EXPECT_EQ(doc.ChangeMasterPassword("wrong", "new"), TChangePasswordResult::WrongPassword);
    EXPECT_EQ(doc.UserAccnts->GetItem(0).Password, before);

    // Once the rows hold the accounts, they are the ones changed.
    ViewRows rows;
    rows.Rows = {&doc.UserAccnts->GetItem(1)};
    doc.AccntView = &rows;
    ASSERT_EQ(doc.ChangeMasterPassword("old", "new"), TChangePasswordResult::Changed);
    doc.StoreMasterPasswordHash(HashPassword("new"));
    EXPECT_FALSE(doc.Cipher->Initialized());
    EXPECT_EQ(doc.UserAccnts->GetItem(0).Password, before);
    EXPECT_EQ(Deciphered(doc.UserAccnts->GetItem(1), "new"), Plain("b"));

    Bytes saved = Save(doc);
    bool ok = false;
    auto back = Read(saved, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back->PasswordHash, HashPassword("new"));
    ASSERT_EQ(back->UserAccnts->Count(), 1u);
    EXPECT_EQ(Deciphered(back->UserAccnts->GetItem(0), "new"), Plain("b"));
    EXPECT_EQ(back->UserAccnts->GetItem(0).LastUsed, 45000.0);
}
