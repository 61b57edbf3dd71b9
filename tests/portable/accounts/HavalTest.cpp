// The key derivation's HAVAL: the check values of the document variant, and
// the published test value to show the rest of the algorithm is the published one.
#include "model/Haval.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace corvale {
namespace {

std::string Hex(const THavalDigest &d)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : d) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

TEST(Haval, DocumentVariantCheckValues)
{
    struct Case {
        const char *text;
        const char *digest;
    } cases[] = {
        {"", "5981d3f8cce7f5674752595f4ad24c184ba1c738c986d4d2eddf2bd86c3f8679"},
        {"abcdefghijklmnopqrstuvwxyz", "1a1dc8099bdaa7f35b4da4e805f1a28fee909d8dee920198185cbcaed8a10a8d"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "c5647fc6c1877fff96742f27e9266b6874894f41a08f5913033d9d532aeddb39"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Hex(Haval256Pass5(c.text)), c.digest) << "text \"" << c.text << "\"";
}

TEST(Haval, PublishedPaddingGivesThePublishedDigest)
{
    EXPECT_EQ(Hex(Haval256Pass5("", HavalPublishedPadByte)),
              "be417bb4dd5cfb76c7126f4f8eeb1553a449039307b1a3cd451dbfdc0fbbe330");
}

TEST(Haval, EveryLengthAroundTheBlockAndPaddingLimitsGivesItsOwnDigest)
{
    // Lengths 117 and 118 put the pad byte last in the block or push the
    // trailer into a second one; 128 and 256 start new blocks.
    std::string text;
    std::set<std::string> seen;
    for (int n = 0; n <= 300; ++n) {
        EXPECT_TRUE(seen.insert(Hex(Haval256Pass5(text))).second) << "length " << n;
        text += static_cast<char>('a' + n % 26);
    }
}

} // namespace
} // namespace corvale
