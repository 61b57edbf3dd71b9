/*
 * Converts bytes to Base64 text and back. Encoding is handed to OpenSSL in chunks, while decoding
 * looks characters up in a table built at compile time and packs four of them into a 24-bit group.
 * Decoded bytes gather in a local string that reaches the caller only once the whole text has
 * passed.
 */
#include "model/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace corvale {

std::string Base64Encode(const void *Data, std::size_t Size)
{
    const auto *bytes = static_cast<const unsigned char *>(Data);
    std::string text;
    // Four characters for each started group of three: 4 bytes give 8. The zero byte
    // EVP_EncodeBlock writes after its output is overwritten by the next chunk or lands on the
    // string's own terminator.
    text.resize((Size + 2) / 3 * 4);
    // EVP_EncodeBlock counts in int: feed it whole groups of three bytes at a time.
    constexpr std::size_t chunk = std::size_t(3) << 20;
    std::size_t out = 0;
    for (std::size_t at = 0; at < Size; at += chunk) {
        std::size_t n = std::min(chunk, Size - at);
        out += static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()) + out,
                                                        bytes + at, static_cast<int>(n)));
    }
    text.resize(out);
    return text;
}

namespace {

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto &v : table)
        v = -1;
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto DecodeTable = MakeDecodeTable();

} // namespace

bool Base64Decode(std::string_view Text, std::string &Bytes)
{
    Bytes.clear();
    if (Text.size() % 4 != 0)
        return false;
    std::string out;
    out.reserve(Text.size() / 4 * 3);
    for (std::size_t at = 0; at < Text.size(); at += 4) {
        bool last = at + 4 == Text.size();
        int padding = 0;
        if (last) {
            // The third character counts as padding only together with the fourth. Any other "="
            // is -1 in the table and fails below, as in "QU=C".
            padding = (Text[at + 3] == '=') + (Text[at + 3] == '=' && Text[at + 2] == '=');
        }
        std::uint32_t group = 0;
        for (int i = 0; i < 4; ++i) {
            std::int8_t v = i < 4 - padding ? DecodeTable[static_cast<unsigned char>(Text[at + i])] : 0;
            if (v < 0)
                return false;
            // "QUI=" has the values 16, 20, 8 and 0, giving 0x414200, the bytes of "AB"; "QUJ="
            // gives 0x414240, whose low byte is not zero, so it is refused.
            group = group << 6 | static_cast<std::uint32_t>(v);
        }
        // Bits that fall outside the decoded bytes must be zero, or two texts
        // would decode to the same bytes.
        if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF)))
            return false;
        out += static_cast<char>(group >> 16);
        if (padding < 2)
            out += static_cast<char>(group >> 8);
        if (padding < 1)
            out += static_cast<char>(group);
    }
    Bytes = std::move(out);
    return true;
}

bool IsBase64(std::string_view Text)
{
    std::string bytes;
    return Base64Decode(Text, bytes);
}

} // namespace corvale
