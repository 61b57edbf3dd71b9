/*
 * Enciphers and deciphers text one byte at a time: each byte is XORed with the first byte of the
 * encrypted chaining value, and the cipher byte is then shifted into that value. KeyFromPassword
 * has to succeed before text is handled. EncryptText and DecryptText both move the shared FCV on,
 * so fields must be deciphered in the order they were enciphered, from the same starting point.
 */
#include "model/AccountCipher.h"

#include "model/Base64.h"
#include "model/Haval.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace corvale {

TAccountCipher::TAccountCipher()
{
    FIV.fill(0xFF);
    FCV.fill(0xFF);
}

TAccountCipher::~TAccountCipher()
{
    Wipe();
    EVP_CIPHER_CTX_free(FContext);
}

void TAccountCipher::KeyFromPassword(std::string_view Password)
{
    // Wipe resets the context but keeps it allocated, so keying again reuses it; only the
    // destructor frees it.
    if (FInitialized)
        Wipe();
    if (!FContext) {
        FContext = EVP_CIPHER_CTX_new();
        if (!FContext)
            throw ECipherError("Out of memory for the cipher");
    }
    THavalDigest key = Haval256Pass5(Password.data(), Password.size(), HavalDocumentPadByte);
    bool keyed = EVP_EncryptInit_ex(FContext, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1 &&
                 EVP_CIPHER_CTX_set_padding(FContext, 0) == 1;
    // The context holds its own key schedule by now, so the digest is erased at once, ahead of the
    // throw below, and a failed keying leaves no copy of it here either.
    OPENSSL_cleanse(key.data(), key.size());
    if (!keyed) {
        EVP_CIPHER_CTX_reset(FContext);
        throw ECipherError("The cipher could not be keyed");
    }
    FInitialized = true;
    Block zero{};
    EncryptBlock(zero, FIV);
    FCV = FIV;
}

void TAccountCipher::RequireKey() const
{
    if (!FInitialized)
        throw ECipherError(CipherNotInitializedText);
}

void TAccountCipher::ResetChain()
{
    RequireKey();
    FCV = FIV;
}

void TAccountCipher::EncryptBlock(const Block &In, Block &Out)
{
    int written = 0;
    if (EVP_EncryptUpdate(FContext, Out.data(), &written, In.data(), static_cast<int>(In.size())) != 1 ||
        written != static_cast<int>(Out.size()))
        throw ECipherError("AES encryption failed");
}

// The first byte of the encryption of CV: the key byte for the next text byte.
std::uint8_t TAccountCipher::NextKeyByte(Block &Scratch)
{
    EncryptBlock(FCV, Scratch);
    return Scratch[0];
}

namespace {

// CV shifted one byte to the left with the cipher byte appended.
void Shift(std::array<std::uint8_t, 16> &cv, std::uint8_t cipherByte)
{
    // The two ranges overlap, hence memmove. After sixteen shifts the value consists of cipher
    // bytes only.
    std::memmove(cv.data(), cv.data() + 1, cv.size() - 1);
    cv.back() = cipherByte;
}

} // namespace

std::string TAccountCipher::EncryptText(std::string_view Text)
{
    RequireKey();
    std::string cipherBytes(Text.size(), '\0');
    Block scratch;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        auto c = static_cast<std::uint8_t>(static_cast<std::uint8_t>(Text[i]) ^ NextKeyByte(scratch));
        cipherBytes[i] = static_cast<char>(c);
        Shift(FCV, c);
    }
    OPENSSL_cleanse(scratch.data(), scratch.size());
    return Base64Encode(cipherBytes);
}

TSecret TAccountCipher::DecryptText(std::string_view Text)
{
    RequireKey();
    std::string cipherBytes;
    if (!Base64Decode(Text, cipherBytes))
        throw EAccountDataError("An account field is damaged: it is not Base64 text");
    TSecret plain;
    plain.Resize(cipherBytes.size());
    Block scratch;
    for (std::size_t i = 0; i < cipherBytes.size(); ++i) {
        auto c = static_cast<std::uint8_t>(cipherBytes[i]);
        // AES runs in the encrypting direction here too, since both sides need the same key byte.
        // The cipher byte is what gets shifted in, as in EncryptText; feeding back the plain byte
        // would garble the text that follows.
        plain.Data()[i] = static_cast<char>(c ^ NextKeyByte(scratch));
        Shift(FCV, c);
    }
    OPENSSL_cleanse(scratch.data(), scratch.size());
    return plain;
}

void TAccountCipher::Wipe()
{
    FIV.fill(0xFF);
    FCV.fill(0xFF);
    if (FContext)
        EVP_CIPHER_CTX_reset(FContext); // clears the key schedule
    FInitialized = false;
}

} // namespace corvale
