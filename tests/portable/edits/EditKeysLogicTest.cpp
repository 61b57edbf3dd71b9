// The memo's wheel scroll, its column from 16-bit character positions, and the
// hot-key control's key word as a shortcut value.
#include "controls/logic/EditKeysLogic.h"
#include "framework/logic/HotKeyWord.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(MemoWheel, ScrollPerNotch)
{
    struct Case {
        int delta;
        std::uint32_t lines;
        int count;
        bool pages;
    };
    const Case cases[] = {
        {-120, 3, -3, false},
        {120, 3, 3, false},
        {240, 3, 6, false},
        {60, 3, 0, false},
        {-120, WheelPageScroll, -1, true},
        {120, WheelPageScroll, 1, true},
        {120, 0x7FFFFFFF, 100000, false}, // a huge setting does not wrap round
    };
    for (const Case &c : cases) {
        TWheelScroll s = WheelScrollFor(c.delta, c.lines);
        EXPECT_EQ(s.Count, c.count) << c.delta << " " << c.lines;
        EXPECT_EQ(s.Pages, c.pages);
    }
}

TEST(MemoColumn, UnwrapsSixteenBitPositions)
{
    EXPECT_EQ(ColumnFromCharPos(14, 10), 5);
    // Line starting at 65,530, caret at 65,540 (low word 4).
    EXPECT_EQ(ColumnFromCharPos(4, 65530), 11);
    EXPECT_EQ(ColumnFromCharPos(static_cast<std::uint16_t>(200004), 200000), 5);
}

TEST(HotKeyWord, RoundTrip)
{
    struct Case {
        std::uint16_t word, shortCut;
    };
    const Case cases[] = {
        {0x0300 | 'M', 0x6000 | 'M'},   // Ctrl+Shift+M
        {0x0400 | 0x74, 0x8000 | 0x74}, // Alt+F5
        {0x0000, 0x0000},
        {0x0700 | 'P', 0xE000 | 'P'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HotKeyWordToShortCut(c.word), c.shortCut);
        EXPECT_EQ(ShortCutToHotKeyWord(c.shortCut), c.word);
    }
}
