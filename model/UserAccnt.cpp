/*
 * Turns accounts between enciphered texts and plain records, checks the master password by its
 * digest, and re-enciphers every account when that password changes. Decrypt and Encrypt both
 * restart the cipher chain and take the fields in the same order, so each account can be read
 * without its neighbours. ChangeMasterPassword runs that pair with two ciphers of its own and
 * replaces stored texts only after all new ones exist. A wrong old password there does not add to
 * FailedPasswordAttempts, which VerifyMasterPassword keeps.
 */
#include "model/UserAccnt.h"

#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/DateFormat.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <utility>

namespace corvale {

std::uint8_t FailedPasswordAttempts = 0;

void WipeString(std::string &Text)
{
    // The characters are overwritten first because clear() only resets the length and would leave
    // them in the buffer.
    if (!Text.empty())
        OPENSSL_cleanse(Text.data(), Text.size());
    Text.clear();
}

void TUserAccntRec::Wipe()
{
    for (TSecret *Field : {&Link, &LogonID, &Password, &Desc, &Notes, &Mask})
        Field->Clear();
}

TCustomUserAccnt::TCustomUserAccnt() : LastUsed(Date()) {}

std::string TCustomUserAccnt::GetDateStr() const { return FormatDateTime(AppSettings.DateFormat, LastUsed); }

// The chain runs through the fields in this order: Desc, Link, LogonID,
// Password, Notes, Mask. Desc and Link come first so that the list can show an
// account without deciphering its secrets.
void TCustomUserAccnt::Decrypt(TAccountCipher &Cipher, TUserAccntRec &Rec, bool All) const
{
    Cipher.ResetChain();
    // After the swaps this record holds Rec's former values, which are cleansed when it goes out
    // of scope.
    TUserAccntRec plain;
    plain.Desc = Cipher.DecryptText(Desc);
    plain.Link = Cipher.DecryptText(Link);
    if (All) {
        plain.LogonID = Cipher.DecryptText(LogonID);
        plain.Password = Cipher.DecryptText(Password);
        plain.Notes = Cipher.DecryptText(Notes);
        plain.Mask = Cipher.DecryptText(Mask);
    }
    // Nothing reaches Rec until every field has been deciphered.
    std::swap(Rec.Desc, plain.Desc);
    std::swap(Rec.Link, plain.Link);
    if (All) {
        std::swap(Rec.LogonID, plain.LogonID);
        std::swap(Rec.Password, plain.Password);
        std::swap(Rec.Notes, plain.Notes);
        std::swap(Rec.Mask, plain.Mask);
    }
}

void TCustomUserAccnt::Encrypt(TAccountCipher &Cipher, const TUserAccntRec &Rec)
{
    Cipher.ResetChain();
    // These calls must keep the order Decrypt uses, or the chain no longer matches. The locals
    // keep the account's old texts intact if a later field throws.
    std::string desc = Cipher.EncryptText(Rec.Desc.View());
    std::string link = Cipher.EncryptText(Rec.Link.View());
    std::string logonID = Cipher.EncryptText(Rec.LogonID.View());
    std::string password = Cipher.EncryptText(Rec.Password.View());
    std::string notes = Cipher.EncryptText(Rec.Notes.View());
    std::string mask = Cipher.EncryptText(Rec.Mask.View());
    Desc = std::move(desc);
    Link = std::move(link);
    LogonID = std::move(logonID);
    Password = std::move(password);
    Notes = std::move(notes);
    Mask = std::move(mask);
}

TCustomUserAccnt &TUserAccntList::Add(std::unique_ptr<TCustomUserAccnt> Accnt)
{
    FItems.push_back(std::move(Accnt));
    return *FItems.back();
}

std::vector<std::unique_ptr<TCustomUserAccnt>> TUserAccntList::TakeAll() { return std::exchange(FItems, {}); }

TPasswordDigest HashPassword(std::string_view Text)
{
    TPasswordDigest digest{};
    unsigned int size = 0;
    if (EVP_Digest(Text.data(), Text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size())
        throw ECipherError("SHA-256 failed");
    return digest;
}

bool SameDigest(const TPasswordDigest &A, const TPasswordDigest &B)
{
    return CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

bool VerifyMasterPassword(TPromptOwner Owner, std::string_view Password, const TPasswordDigest &Digest)
{
    if (SameDigest(HashPassword(Password), Digest)) {
        FailedPasswordAttempts = 0;
        return true;
    }
    MessageDialog(WrongPasswordText, TMessageKind::mtInformation, mbOKOnly, 0, Owner);
    ++FailedPasswordAttempts;
    // Wrong, wrong, right, wrong leaves the count at 1, with no delay. Three wrong in a row reach
    // 3, impose the delay and return to 0, so the next delay takes three more failures.
    if (FailedPasswordAttempts >= 3) {
        MessageDialog(MaxAttemptsText, TMessageKind::mtInformation, mbOKOnly, 0, Owner);
        ShowDelay(Owner, PasswordLockoutSeconds);
        FailedPasswordAttempts = 0;
    }
    return false;
}

namespace {

// The six enciphered texts of one account, built before any account changes.
struct NewTexts {
    std::string Link, LogonID, Password, Desc, Mask, Notes;
};

} // namespace

TChangePasswordResult ChangeMasterPassword(TAccountCipher &DocumentCipher, IUserAccntSource &Accnts,
                                           bool HasPassword, const TPasswordDigest &PasswordHash,
                                           std::string_view OldPassword, std::string_view NewPassword)
{
    // HasPassword is tested first, so a digest that was never set is not compared.
    if (!HasPassword || !SameDigest(HashPassword(OldPassword), PasswordHash))
        return TChangePasswordResult::WrongPassword;

    // Own ciphers for both sides, so that the document's cipher stays as it is
    // until every account has been re-enciphered.
    TAccountCipher oldCipher;
    TAccountCipher newCipher;
    oldCipher.KeyFromPassword(OldPassword);
    newCipher.KeyFromPassword(NewPassword);

    std::vector<NewTexts> texts;
    texts.reserve(Accnts.AccntCount());
    {
        TUserAccntRec rec;
        for (std::size_t i = 0; i < Accnts.AccntCount(); ++i) {
            TCustomUserAccnt &accnt = Accnts.GetAccnt(i);
            // A scratch account receives the new texts, so accnt stays untouched during this loop.
            TCustomUserAccnt renewed(accnt.LastUsed);
            try {
                accnt.Decrypt(oldCipher, rec, true);
            } catch (const EAccountDataError &) {
                return TChangePasswordResult::DamagedAccount;
            }
            renewed.Encrypt(newCipher, rec);
            // The order here is that of NewTexts, not of the cipher chain. All six are strings, so
            // two exchanged fields would still compile.
            texts.push_back({std::move(renewed.Link), std::move(renewed.LogonID), std::move(renewed.Password),
                             std::move(renewed.Desc), std::move(renewed.Mask), std::move(renewed.Notes)});
        }
    } // rec wipes the last plain account here

    // Nothing is enciphered from here on, only strings moved. Accnts must return the same accounts
    // in the same order as in the first loop, since texts[i] belongs to index i.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TCustomUserAccnt &accnt = Accnts.GetAccnt(i);
        accnt.Link = std::move(texts[i].Link);
        accnt.LogonID = std::move(texts[i].LogonID);
        accnt.Password = std::move(texts[i].Password);
        accnt.Desc = std::move(texts[i].Desc);
        accnt.Mask = std::move(texts[i].Mask);
        accnt.Notes = std::move(texts[i].Notes);
    }
    // A cipher still keyed with the old password could not read the texts just stored.
    DocumentCipher.Wipe();
    return TChangePasswordResult::Changed;
}

void StoreMasterPasswordHash(bool &HasPassword, TPasswordDigest &PasswordHash, const TPasswordDigest &Digest)
{
    PasswordHash = Digest;
    HasPassword = true;
}

} // namespace corvale
