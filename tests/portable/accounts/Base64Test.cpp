// Base64 of account fields: the strict decoder accepts exactly what the
// encoder writes.
#include "model/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace corvale {
namespace {

TEST(Base64, RoundTripsEveryLengthAndByteValue)
{
    std::string bytes;
    for (int n = 0; n <= 300; ++n) {
        std::string text = Base64Encode(bytes);
        ASSERT_EQ(text.size(), (bytes.size() + 2) / 3 * 4) << "length " << n;
        std::string back = "stale";
        ASSERT_TRUE(Base64Decode(text, back)) << text;
        ASSERT_EQ(back, bytes) << "length " << n;
        bytes += static_cast<char>((n * 97 + 13) & 0xFF);
    }
}

TEST(Base64, KnownTexts)
{
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        std::string back;
        EXPECT_TRUE(Base64Decode(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes) << c.text;
    }
}

TEST(Base64, RejectsWhatTheEncoderNeverWrites)
{
    using namespace std::literals;
    const std::string_view bad[] = {
        "Z"sv,     "Zg"sv,       "Zg="sv,      "Zm9"sv,   // length not a multiple of 4
        "Zg=\n"sv, "Zm9v\r\n"sv, " Zm9"sv,     "Zm 9"sv,  // line breaks and spaces
        "Zm9-"sv,  "Zm9_"sv,     "Zm9\x80"sv,  "Zm9\0"sv, // outside the alphabet
        "===="sv,  "Z==="sv,     "Zg==Zm9v"sv, "Z=g="sv,  // padding misplaced or too long
        "Zh=="sv,  "Zm9="sv,     "AB=="sv,     "AAB="sv,  // non-zero leftover bits
    };
    for (std::string_view text : bad) {
        std::string bytes = "stale";
        EXPECT_FALSE(Base64Decode(text, bytes)) << testing::PrintToString(std::string(text));
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(IsBase64(text));
    }
}

} // namespace
} // namespace corvale
