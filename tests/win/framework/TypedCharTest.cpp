// A typed character as the key handlers see it: in the user's ANSI code page,
// converted as the system converts it, and handed on to the window as it was
// typed unless a handler changed it (converted back) or swallowed it.
#include "support/win32/TypingFixture.h"

#include "framework/TypedChar.h"

#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::CodePageHolds;
using corvale::test::InCodePage;

TEST(TypedChar, AUnicodeWindowsCharacterInTheCodePageAndBack)
{
    SCOPED_TRACE("ANSI code page " + std::to_string(GetACP()));
    const std::string euro = InCodePage(L"\u20AC");
    ASSERT_EQ(euro.size(), 1u);
    for (const wchar_t typed :
         {L'a', L'\r', L'\u00E9', L'\u20AC', L'\u0160', L'\u0105', L'\u0141', L'\u4E2D'}) {
        SCOPED_TRACE(static_cast<unsigned>(typed));
        const TTypedChar ch(typed, true);
        const std::string converted = InCodePage(std::wstring(1, typed));
        ASSERT_EQ(converted.size(), 1u) << "a code page of one byte a character";
        EXPECT_EQ(ch.Key(), converted[0]) << "as the system converts it";
        EXPECT_EQ(ch.InCodePage(), CodePageHolds(typed));
        EXPECT_EQ(ch.After(ch.Key()), typed) << "left alone: on as typed";
        EXPECT_EQ(ch.After(0), 0u) << "swallowed";
        EXPECT_EQ(ch.After(euro[0]), 0x20ACu) << "changed: converted back";
        EXPECT_EQ(ch.After('Q'), static_cast<WPARAM>(L'Q'));
    }
}

TEST(TypedChar, AnAnsiWindowsByteIsTheKeyItself)
{
    const std::string euro = InCodePage(L"\u20AC");
    const TTypedChar ch(static_cast<unsigned char>(euro[0]), false);
    EXPECT_EQ(ch.Key(), euro[0]);
    EXPECT_TRUE(ch.InCodePage());
    EXPECT_EQ(ch.After(euro[0]), static_cast<unsigned char>(euro[0]));
    EXPECT_EQ(ch.After('e'), static_cast<WPARAM>('e'));
}
