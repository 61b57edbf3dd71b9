#pragma once
// The cipher of a document's account fields: AES-256 in 8-bit cipher feedback.
// The key is the HAVAL digest of the master password, the initial vector the
// encryption of sixteen zero bytes under that key. The chaining value runs on
// from one field to the next, so the fields of one account form one chain;
// ResetChain starts each account afresh. Cipher bytes travel as Base64 text.
#include "base/Secret.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace corvale {

// Using a cipher that has no key, or an OpenSSL failure.
class ECipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An enciphered field that is not valid Base64 (a damaged document).
class EAccountDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char *CipherNotInitializedText = "Cipher not initialized";

class TAccountCipher {
public:
    TAccountCipher();
    ~TAccountCipher(); // wipes
    TAccountCipher(const TAccountCipher &) = delete;
    TAccountCipher &operator=(const TAccountCipher &) = delete;

    // Keys the cipher (wiping any earlier key) and sets the chain to its start.
    void KeyFromPassword(std::string_view Password);
    // CV := IV.
    void ResetChain();
    // The Base64 text of the enciphered bytes; the chain moves on by Text's length.
    std::string EncryptText(std::string_view Text);
    // Undoes EncryptText from the current chain value: the plain text, held
    // as a secret. A text that is not Base64 raises EAccountDataError and
    // leaves the chain where it was.
    TSecret DecryptText(std::string_view Text);
    // Forgets the key: IV and CV filled with $FF, the key schedule cleared.
    void Wipe();

    bool Initialized() const { return FInitialized; }

private:
    using Block = std::array<std::uint8_t, 16>;
    void RequireKey() const;
    void EncryptBlock(const Block &In, Block &Out);
    std::uint8_t NextKeyByte(Block &Scratch);

    bool FInitialized = false;
    EVP_CIPHER_CTX *FContext = nullptr; // holds the key schedule
    Block FIV;
    Block FCV;
};

} // namespace corvale
