#pragma once
// The password manager's accounts. Every text field of an account is held
// enciphered (Base64 of the cipher bytes) in memory and in the file; the plain
// record exists only while a window or a hot key needs it, and is wiped after.
// Also the master-password check and its change.
#include "base/Secret.h"
#include "model/AccountCipher.h"
#include "model/DateTime.h"
#include "model/Prompts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

// Overwrites the characters of Text, then empties it.
void WipeString(std::string &Text);

// One account in plain form, every field a secret: cleansed when replaced and
// when the record goes, never copied unless asked. Note Notes before Mask,
// unlike the account.
struct TUserAccntRec {
    TSecret Link;
    TSecret LogonID;
    TSecret Password;
    TSecret Desc;
    TSecret Notes;
    TSecret Mask;

    void Wipe();
    friend bool operator==(const TUserAccntRec &, const TUserAccntRec &) = default;
};

// What opening an account's link also copies to the clipboard.
enum : std::uint8_t { ooNothing = 0, ooCopyLogonID = 1, ooCopyPassword = 2, ooCopyNotes = 3 };

class TCustomUserAccnt {
public:
    // A new account used last today (by the clock in force); every other
    // field empty or 0.
    TCustomUserAccnt();
    explicit TCustomUserAccnt(TDateTime Today) : LastUsed(Today) {}

    // LastUsed in the DateFormat setting.
    std::string GetDateStr() const;

    // Deciphers Desc and Link into Rec, and with All the other four as well;
    // without All those four are left as they were. Starts the chain afresh.
    // A damaged field raises EAccountDataError and leaves Rec as it was.
    void Decrypt(TAccountCipher &Cipher, TUserAccntRec &Rec, bool All) const;
    // Enciphers all six fields of Rec into the account, starting the chain
    // afresh. On failure the account keeps its old texts.
    void Encrypt(TAccountCipher &Cipher, const TUserAccntRec &Rec);

    // Enciphered fields (Base64 text; an empty plain field is an empty text).
    std::string Link;
    std::string LogonID;
    std::string Password;
    std::string Desc;
    std::string Mask;
    std::string Notes;
    std::uint8_t OnOpenLink = ooNothing;
    TDateTime LastUsed = 0;
};

// Where accounts are kept in order: the document's list, or the rows of the
// account list view once the accounts have moved there.
class IUserAccntSource {
public:
    virtual ~IUserAccntSource() = default;
    virtual std::size_t AccntCount() const = 0;
    virtual TCustomUserAccnt &GetAccnt(std::size_t Index) = 0;
};

// The document's accounts; owns them.
class TUserAccntList : public IUserAccntSource {
public:
    TUserAccntList() = default;
    TUserAccntList(const TUserAccntList &) = delete;
    TUserAccntList &operator=(const TUserAccntList &) = delete;

    TCustomUserAccnt &Add(std::unique_ptr<TCustomUserAccnt> Accnt);
    std::size_t Count() const { return FItems.size(); }
    TCustomUserAccnt &GetItem(std::size_t Index) { return *FItems.at(Index); }
    const TCustomUserAccnt &GetItem(std::size_t Index) const { return *FItems.at(Index); }
    // Hands every account over (to the rows of the account list view) and
    // leaves the list empty.
    std::vector<std::unique_ptr<TCustomUserAccnt>> TakeAll();
    // Frees every account.
    void Clear() { FItems.clear(); }

    std::size_t AccntCount() const override { return Count(); }
    TCustomUserAccnt &GetAccnt(std::size_t Index) override { return GetItem(Index); }

private:
    std::vector<std::unique_ptr<TCustomUserAccnt>> FItems;
};

// The SHA-256 digest of a master password, as the document stores it.
using TPasswordDigest = std::array<std::uint8_t, 32>;

// SHA-256 over the bytes of Text: no terminator, no salt.
TPasswordDigest HashPassword(std::string_view Text);

// Compares two digests in time independent of where they differ.
bool SameDigest(const TPasswordDigest &A, const TPasswordDigest &B);

// Consecutive wrong master passwords, program-wide; 0 at start.
extern std::uint8_t FailedPasswordAttempts;

inline constexpr const char *WrongPasswordText = "Wrong password entered, please try again.";
inline constexpr const char *MaxAttemptsText =
    "Maximum number of attempts reached.\r\n\nIn order to prevent brute force attacks on your master "
    "password, \r\na five-second delay will now be imposed before you can continue \r\nworking with Corvale.";
inline constexpr std::int32_t PasswordLockoutSeconds = 5;

// True when Password's digest is Digest. Otherwise tells the user, counts the
// failure and, at the third in a row, imposes the delay over Owner.
bool VerifyMasterPassword(TPromptOwner Owner, std::string_view Password, const TPasswordDigest &Digest);

enum class TChangePasswordResult {
    Changed,
    WrongPassword,  // no master password, or Old does not match it
    DamagedAccount, // an account field could not be deciphered
};

// Re-enciphers every account of Accnts under New, all or nothing: Old is
// checked against the stored digest first, and every account's new texts are
// built before any is replaced. On success the document's cipher is left
// unkeyed (the caller keys it again with New when the list stays open) and the
// caller stores HashPassword(New). On failure nothing has changed, the
// document's cipher included.
TChangePasswordResult ChangeMasterPassword(TAccountCipher &DocumentCipher, IUserAccntSource &Accnts,
                                           bool HasPassword, const TPasswordDigest &PasswordHash,
                                           std::string_view OldPassword, std::string_view NewPassword);

// Copies Digest into the document's PasswordHash and sets HasPassword.
void StoreMasterPasswordHash(bool &HasPassword, TPasswordDigest &PasswordHash, const TPasswordDigest &Digest);

} // namespace corvale
