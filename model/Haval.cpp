/*
 * Computes a 256-bit HAVAL digest in one call, with no state kept between calls. Whole 128-byte
 * blocks go straight from the caller's buffer into Compress; the remainder is copied to a local
 * tail, padded, given a 10-byte trailer and compressed last. Compress mixes each block into the
 * eight-word chaining value through five passes of 32 steps, taking its nonlinear function from
 * phi and its word order and constants from the tables. Blocks must be fed in message order, since
 * each starts from the chaining value the previous one left.
 */
#include "model/Haval.h"

#include <openssl/crypto.h>

#include <cstring>

namespace corvale {

namespace {

using Word = std::uint32_t;

// n must be from 1 to 31, because n = 0 would shift by the full 32 bits, which is undefined. The
// callers use 7 and 11.
constexpr Word rotr(Word x, unsigned n) { return (x >> n) | (x << (32 - n)); }

// The boolean functions of the five passes.
constexpr Word f1(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    // Works on each bit separately: the first and last terms together pick x4 where x1 is set and
    // x0 where it is clear.
    return (x1 & (x0 ^ x4)) ^ (x2 & x5) ^ (x3 & x6) ^ x0;
}
constexpr Word f2(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x2 & ((x1 & ~x3) ^ (x4 & x5) ^ x6 ^ x0)) ^ (x4 & (x1 ^ x5)) ^ (x3 & x5) ^ x0;
}
constexpr Word f3(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x3 & ((x1 & x2) ^ x6 ^ x0)) ^ (x1 & x4) ^ (x2 & x5) ^ x0;
}
constexpr Word f4(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    return (x4 & ((x5 & ~x2) ^ (x3 & ~x6) ^ x1 ^ x6 ^ x0)) ^ (x3 & ((x1 & x2) ^ x5 ^ x6)) ^ (x2 & x6) ^ x0;
}
constexpr Word f5(Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    // The lone x0 that ends the other four functions is folded in here: x0 & ~x5 equals x0 ^ (x0 &
    // x5).
    return (x0 & ((x1 & x2 & x3) ^ ~x5)) ^ (x1 & x4) ^ (x2 & x5) ^ (x3 & x6);
}

// Each pass's function applied to the permutation of the seven words that the
// five-pass variant prescribes.
Word phi(int pass, Word x6, Word x5, Word x4, Word x3, Word x2, Word x1, Word x0)
{
    // Passes count from 0, and the default branch serves pass 4. Argument order matters: in pass
    // 0, register 3 arrives as f1's x6.
    switch (pass) {
    case 0:
        return f1(x3, x4, x1, x0, x5, x2, x6);
    case 1:
        return f2(x6, x2, x1, x0, x3, x4, x5);
    case 2:
        return f3(x2, x6, x0, x4, x3, x1, x5);
    case 3:
        return f4(x1, x5, x3, x2, x0, x4, x6);
    default:
        return f5(x2, x5, x0, x6, x4, x3, x1);
    }
}

// Each row is a permutation of 0 to 31, so every message word enters once per pass.
constexpr std::uint8_t WordOrder[5][32] = {
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31},
    {5,  14, 26, 18, 11, 28, 7,  16, 0,  23, 20, 22, 1, 10, 4,  8,
     30, 3,  21, 9,  17, 24, 29, 6,  19, 12, 15, 13, 2, 25, 31, 27},
    {19, 9,  4, 20, 28, 17, 8,  22, 29, 14, 25, 12, 24, 30, 16, 26,
     31, 15, 7, 3,  1,  0,  18, 27, 13, 6,  21, 10, 23, 11, 5,  2},
    {24, 4,  0,  14, 2, 7,  28, 23, 26, 6,  30, 20, 18, 25, 19, 3,
     22, 11, 31, 21, 8, 27, 12, 9,  1,  29, 5,  15, 17, 10, 16, 13},
    {27, 3, 21, 26, 17, 11, 20, 29, 19, 0,  12, 7,  13, 8, 31, 10,
     5,  9, 14, 30, 18, 6,  28, 24, 2,  23, 16, 22, 4,  1, 25, 15},
};

// The fraction of pi continued: its first eight words are the initial chaining
// value, the next 128 are the constants of passes 2 to 5 (pass 1 adds none).
constexpr Word InitialValue[8] = {0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344,
                                  0xA4093822, 0x299F31D0, 0x082EFA98, 0xEC4E6C89};
constexpr Word PassConstants[4][32] = {
    {0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C, 0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917,
     0x9216D5D9, 0x8979FB1B, 0xD1310BA6, 0x98DFB5AC, 0x2FFD72DB, 0xD01ADFB7, 0xB8E1AFED, 0x6A267E96,
     0xBA7C9045, 0xF12C7F99, 0x24A19947, 0xB3916CF7, 0x0801F2E2, 0x858EFC16, 0x636920D8, 0x71574E69,
     0xA458FEA3, 0xF4933D7E, 0x0D95748F, 0x728EB658, 0x718BCD58, 0x82154AEE, 0x7B54A41D, 0xC25A59B5},
    {0x9C30D539, 0x2AF26013, 0xC5D1B023, 0x286085F0, 0xCA417918, 0xB8DB38EF, 0x8E79DCB0, 0x603A180E,
     0x6C9E0E8B, 0xB01E8A3E, 0xD71577C1, 0xBD314B27, 0x78AF2FDA, 0x55605C60, 0xE65525F3, 0xAA55AB94,
     0x57489862, 0x63E81440, 0x55CA396A, 0x2AAB10B6, 0xB4CC5C34, 0x1141E8CE, 0xA15486AF, 0x7C72E993,
     0xB3EE1411, 0x636FBC2A, 0x2BA9C55D, 0x741831F6, 0xCE5C3E16, 0x9B87931E, 0xAFD6BA33, 0x6C24CF5C},
    {0x7A325381, 0x28958677, 0x3B8F4898, 0x6B4BB9AF, 0xC4BFE81B, 0x66282193, 0x61D809CC, 0xFB21A991,
     0x487CAC60, 0x5DEC8032, 0xEF845D5D, 0xE98575B1, 0xDC262302, 0xEB651B88, 0x23893E81, 0xD396ACC5,
     0x0F6D6FF3, 0x83F44239, 0x2E0B4482, 0xA4842004, 0x69C8F04A, 0x9E1F9B5E, 0x21C66842, 0xF6E96C9A,
     0x670C9C61, 0xABD388F0, 0x6A51A0D2, 0xD8542F68, 0x960FA728, 0xAB5133A3, 0x6EEF0B6C, 0x137A3BE4},
    {0xBA3BF050, 0x7EFB2A98, 0xA1F1651D, 0x39AF0176, 0x66CA593E, 0x82430E88, 0x8CEE8619, 0x456F9FB4,
     0x7D84A5C3, 0x3B8B5EBE, 0xE06F75D8, 0x85C12073, 0x401A449F, 0x56C16AA6, 0x4ED3AA62, 0x363F7706,
     0x1BFEDF72, 0x429B023D, 0x37D0D724, 0xD00A1248, 0xDB0FEAD3, 0x49F1C09B, 0x075372C9, 0x80991B7B,
     0x25D479D8, 0xF6E8DEF7, 0xE3FE501A, 0xB6794C3B, 0x976CE0BD, 0x04C006BA, 0xC1A94FB6, 0x409F60C4},
};

constexpr std::size_t BlockSize = 128;

// One 1024-bit block into the chaining value, with the feed-forward.
void Compress(Word (&fingerprint)[8], const std::uint8_t *block, Word (&w)[32])
{
    // Words are read low byte first whatever the host's byte order: 01 02 03 04 gives 0x04030201.
    // The casts come before the shifts so that a high byte is not shifted into the sign bit of an
    // int.
    for (int i = 0; i < 32; ++i)
        w[i] = Word(block[4 * i]) | Word(block[4 * i + 1]) << 8 | Word(block[4 * i + 2]) << 16 |
               Word(block[4 * i + 3]) << 24;
    // The passes work on a copy, as the old chaining value is still needed for the final addition.
    Word t[8];
    std::memcpy(t, fingerprint, sizeof t);
    for (int pass = 0; pass < 5; ++pass) {
        for (int step = 0; step < 32; ++step) {
            // The eight registers rotate one place per step: register k of the
            // step is t[(k - step) mod 8], and register 7 takes the result.
            auto x = [&](int k) -> Word & { return t[(k - step + 64) % 8]; };
            Word temp = phi(pass, x(6), x(5), x(4), x(3), x(2), x(1), x(0));
            Word k = pass == 0 ? 0 : PassConstants[pass - 1][step];
            // Step 0 overwrites t[7], which step 1 then sees as register 0. After 32 steps the
            // rotation has come full circle, so every pass starts with register k in t[k].
            x(7) = rotr(temp, 7) + rotr(x(7), 11) + w[WordOrder[pass][step]] + k;
        }
    }
    for (int i = 0; i < 8; ++i)
        fingerprint[i] += t[i];
    // Unlike a plain memset, this wipe is not optimised away. The word buffer w belongs to the
    // caller, which reuses it for each block and wipes it once at the end.
    OPENSSL_cleanse(t, sizeof t);
}

} // namespace

THavalDigest Haval256Pass5(const void *Data, std::size_t Size, std::uint8_t PadByte)
{
    Word fingerprint[8];
    std::memcpy(fingerprint, InitialValue, sizeof fingerprint);
    Word w[32];
    const auto *bytes = static_cast<const std::uint8_t *>(Data);

    // For 300 bytes, whole is 256 and the remaining 44 go to the tail.
    std::size_t whole = Size - Size % BlockSize;
    for (std::size_t at = 0; at < whole; at += BlockSize)
        Compress(fingerprint, bytes + at, w);

    std::uint8_t tail[2 * BlockSize] = {};
    std::size_t rest = Size - whole;
    // An empty message skips the copy, so Data may be null when Size is 0.
    if (rest)
        std::memcpy(tail, bytes + whole, rest);
    tail[rest] = PadByte;
    // The last 10 bytes of the final block carry the version, passes, output
    // length and bit count; when the pad byte leaves no room, one more block.
    std::size_t tailSize = rest + 1 <= BlockSize - 10 ? BlockSize : 2 * BlockSize;
    // With rest = 117 the pad byte lands at 117 and the trailer fills 118 to 127; with rest = 118
    // the trailer moves to 246 in a second block. The bytes between stay zero from the
    // initialiser.
    std::uint8_t *trailer = tail + tailSize - 10;
    // 1 + 5 * 8 = 41, or 0x29.
    trailer[0] = 0x29; // version 1, five passes, low bits of the 256-bit length
    trailer[1] = 0x40; // rest of the output length: 256 >> 2
    // Widened before multiplying, so a 32-bit size cannot overflow. 300 bytes give 2400 bits,
    // stored as 60 09 and six zeros.
    std::uint64_t bits = static_cast<std::uint64_t>(Size) * 8;
    for (int i = 0; i < 8; ++i)
        trailer[2 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += BlockSize)
        Compress(fingerprint, tail + at, w);

    THavalDigest digest;
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            digest[4 * i + b] = static_cast<std::uint8_t>(fingerprint[i] >> (8 * b));
    OPENSSL_cleanse(tail, sizeof tail);
    OPENSSL_cleanse(w, sizeof w);
    OPENSSL_cleanse(fingerprint, sizeof fingerprint);
    return digest;
}

} // namespace corvale
