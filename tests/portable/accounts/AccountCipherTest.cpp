// The account cipher against OpenSSL's own 8-bit cipher feedback: the same key
// (HAVAL of the password), the same vector (AES of sixteen zero bytes) and one
// stream per chain.
#include "model/AccountCipher.h"
#include "model/Base64.h"
#include "model/Haval.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

namespace corvale {
namespace {

// The bytes OpenSSL's AES-256-CFB8 makes of Plain under Password's key.
std::string ReferenceCfb8(std::string_view Password, std::string_view Plain)
{
    // The 32-byte digest serves directly as the AES-256 key.
    THavalDigest key = Haval256Pass5(Password);
    // The context is freed through the deleter on every way out.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    unsigned char zero[16] = {}, iv[16];
    int n = 0;
    EXPECT_EQ(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr), 1);
    // The one zero block is the whole message, so no padding is wanted and the update alone
    // delivers the 16 bytes of the vector.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    EXPECT_EQ(EVP_EncryptUpdate(ctx.get(), iv, &n, zero, 16), 1);
    // Reuses the context for the stream itself. CFB8 gives one byte out for each byte in, so the
    // output has exactly the size of Plain.
    EXPECT_EQ(EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cfb8(), nullptr, key.data(), iv), 1);
    std::string out(Plain.size(), '\0');
    if (!Plain.empty()) {
        EXPECT_EQ(EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &n,
                                    reinterpret_cast<const unsigned char *>(Plain.data()),
                                    static_cast<int>(Plain.size())),
                  1);
    }
    return out;
}

std::string Unbase64(const std::string &Text)
{
    std::string bytes;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(Base64Decode(Text, bytes)) << Text;
    return bytes;
}

TEST(AccountCipher, ChainMatchesOpenSslCfb8AcrossFields)
{
    // One chain over several texts is one CFB8 stream over their concatenation;
    // the empty text in the middle moves nothing.
    const std::vector<std::string> fields = {"Bank", "https://bank.example/login",     "",
                                             "jdoe", std::string("p\0ss\xff\x80w", 7), std::string(300, 'x')};
    TAccountCipher cipher;
    cipher.KeyFromPassword("correct horse");
    std::string joined, produced;
    for (const std::string &f : fields) {
        joined += f;
        std::string text = cipher.EncryptText(f);
        // Integer division rounds up to whole groups of three: the 4 bytes of "Bank" give 6 / 3 *
        // 4 = 8 characters, and the empty text gives 0.
        EXPECT_EQ(text.size(), (f.size() + 2) / 3 * 4);
        // Each text is decoded by itself, as each carries its own padding; joined Base64 would
        // have "=" in the middle.
        produced += Unbase64(text);
    }
    EXPECT_EQ(produced, ReferenceCfb8("correct horse", joined));
}

TEST(AccountCipher, DecryptingMovesTheChainAsEncryptingDid)
{
    // Lengths 1, 0, 2, 3, 1, 4 and 7 cover each remainder of three, the empty text and a lone zero
    // byte.
    const std::vector<std::string> fields = {"a", "", "bc", "def", std::string(1, '\0'), "ghij", "klmnopq"};
    TAccountCipher cipher;
    cipher.KeyFromPassword("pw");
    std::vector<std::string> texts;
    for (const std::string &f : fields)
        texts.push_back(cipher.EncryptText(f));
    // Enciphering has moved the chain over 18 bytes; deciphering has to begin where that began.
    cipher.ResetChain();
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(cipher.DecryptText(texts[i]), fields[i]) << "field " << i;
    // Deciphering out of order breaks every field but the first.
    cipher.ResetChain();
    // "bc" was enciphered after "a" had gone through the chain. From the start of the chain its
    // text is still valid Base64, so it yields wrong bytes and no exception.
    EXPECT_NE(cipher.DecryptText(texts[2]), fields[2]);
}

TEST(AccountCipher, ResetChainRestartsAndKeyingAgainReplacesTheKey)
{
    TAccountCipher cipher;
    cipher.KeyFromPassword("one");
    std::string first = cipher.EncryptText("secret");
    EXPECT_NE(cipher.EncryptText("secret"), first); // the chain moved on
    cipher.ResetChain();
    EXPECT_EQ(cipher.EncryptText("secret"), first);

    cipher.KeyFromPassword("two");
    std::string other = cipher.EncryptText("secret");
    EXPECT_NE(other, first);
    // No ResetChain here: keying restarts the chain as well, otherwise the text below could not
    // equal the first one.
    cipher.KeyFromPassword("one");
    EXPECT_EQ(cipher.EncryptText("secret"), first);
}

TEST(AccountCipher, UnkeyedOrWipedCipherRefusesEveryOperation)
{
    TAccountCipher cipher;
    // Runs for a new cipher and again for a wiped one; the trace names which of the two failed.
    auto expectRefused = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(cipher.Initialized());
        // Each operation gets its own try block, so the exception of one does not keep the others
        // from being tried.
        for (int op = 0; op < 4; ++op) {
            try {
                switch (op) {
                case 0:
                    cipher.ResetChain();
                    break;
                case 1:
                    cipher.EncryptText("x");
                    break;
                case 2:
                    // Empty texts have no byte to encipher, yet they must be refused too, and not
                    // pass as a success without a key.
                    cipher.EncryptText("");
                    break;
                default:
                    cipher.DecryptText("");
                    break;
                }
                // Reached only when the call returned normally.
                ADD_FAILURE() << "operation " << op << " did not fail";
            } catch (const ECipherError &e) {
                EXPECT_STREQ(e.what(), "Cipher not initialized");
            }
        }
    };
    expectRefused("new");
    cipher.KeyFromPassword("pw");
    EXPECT_TRUE(cipher.Initialized());
    cipher.Wipe();
    expectRefused("wiped");
}

TEST(AccountCipher, DamagedTextIsRefusedWithoutMovingTheChain)
{
    TAccountCipher cipher;
    cipher.KeyFromPassword("pw");
    std::string a = cipher.EncryptText("first");
    std::string b = cipher.EncryptText("second");
    // Back to the start, so that "second" can be read only if the chain stands right after
    // "first".
    cipher.ResetChain();
    EXPECT_EQ(cipher.DecryptText(a), "first");
    // "second" is 6 bytes and so 8 characters; with the line break it is 10, and without its first
    // character 7. Neither is a multiple of four.
    EXPECT_THROW(cipher.DecryptText(b + "\r\n"), EAccountDataError);
    EXPECT_THROW(cipher.DecryptText(b.substr(1)), EAccountDataError);
    // Succeeds only because the two refused texts left the chain alone.
    EXPECT_EQ(cipher.DecryptText(b), "second");
}

} // namespace
} // namespace corvale
