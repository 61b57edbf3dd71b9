// The keyboard-shortcut list: ownership, its text form and the data module.
#include "model/MainData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using namespace corvale;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Items(const TKeyboardShortcutList &list)
{
    Pairs out;
    for (int i = 0; i < list.Count(); ++i)
        out.emplace_back(list.GetItem(i)->HotKey, list.GetItem(i)->Keys);
    return out;
}

} // namespace

TEST(KeyboardShortcutList, AddGetAndClear)
{
    TKeyboardShortcutList list;
    EXPECT_EQ(list.Add("Ctrl+Shift+1", "{ID}{TAB}"), 0);
    EXPECT_EQ(list.Add("", "hello"), 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->HotKeyId, 0);
    EXPECT_EQ(list.GetItem(1)->HotKey, "");
    EXPECT_THROW(list.GetItem(2), std::out_of_range);
    EXPECT_THROW(list.GetItem(-1), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetAsText(), "");
    EXPECT_THROW(list.GetItem(0), std::out_of_range);
}

TEST(KeyboardShortcutList, TextOfTwoItemsReadsBackAppended)
{
    TKeyboardShortcutList list;
    list.Add("Ctrl+Shift+1", "{ID}{TAB}{PASSWORD}{ENTER}");
    list.Add("Alt+F2", "with\ttab");
    const std::string text = list.GetAsText();
    EXPECT_EQ(text, "Ctrl+Shift+1\t{ID}{TAB}{PASSWORD}{ENTER}\r\nAlt+F2\twith\ttab\r\n");

    list.GetItem(0)->HotKeyId = 0xC001;
    list.SetAsText(text); // appends, does not replace
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(Items(list), (Pairs{{"Ctrl+Shift+1", "{ID}{TAB}{PASSWORD}{ENTER}"},
                                  {"Alt+F2", "with\ttab"},
                                  {"Ctrl+Shift+1", "{ID}{TAB}{PASSWORD}{ENTER}"},
                                  {"Alt+F2", "with\ttab"}}));
    EXPECT_EQ(list.GetItem(0)->HotKeyId, 0xC001);
    EXPECT_EQ(list.GetItem(2)->HotKeyId, 0);
}

TEST(KeyboardShortcutList, SetAsTextOfForeignText)
{
    const struct {
        const char *Name;
        std::string Text;
        Pairs Expected;
    } cases[] = {
        {"empty", "", {}},
        {"last line without CR LF", "A\tone\r\nB\ttwo", {{"A", "one"}, {"B", "two"}}},
        {"empty lines skipped", "\r\n\r\nA\tone\r\n\r\n", {{"A", "one"}}},
        {"line without tab skipped", "no tab here\r\nA\tone\r\n", {{"A", "one"}}},
        {"empty hot key", "\tkeys\r\n", {{"", "keys"}}},
        {"empty keys", "A\t\r\n", {{"A", ""}}},
        {"tab alone", "\t", {{"", ""}}},
        {"later tabs belong to the keys", "A\tx\ty\t\r\n", {{"A", "x\ty\t"}}},
        {"bare LF and CR end lines too",
         "A\tone\nB\ttwo\rC\tthree",
         {{"A", "one"}, {"B", "two"}, {"C", "three"}}},
        {"LF CR is two line ends", "A\tone\n\rB\ttwo", {{"A", "one"}, {"B", "two"}}},
    };
    for (const auto &c : cases) {
        TKeyboardShortcutList list;
        list.SetAsText(c.Text);
        EXPECT_EQ(Items(list), c.Expected) << c.Name;
    }
}

TEST(KeyboardShortcutList, AddedTextsAlwaysReadBackAsWritten)
{
    // Line ends inside a keyboard string, or a tab or line end inside a
    // hot-key text, would split or shift the line when the text is read back.
    TKeyboardShortcutList list;
    list.Add("Ctrl+\tQ\r\n", "line one\r\nline two\rthree\nfour\tand tab");
    EXPECT_EQ(list.GetItem(0)->HotKey, "Ctrl+Q");
    EXPECT_EQ(list.GetItem(0)->Keys, "line oneline twothreefour\tand tab");

    TKeyboardShortcutList copy;
    copy.SetAsText(list.GetAsText());
    EXPECT_EQ(Items(copy), Items(list));
    EXPECT_EQ(copy.GetAsText(), list.GetAsText());
}

TEST(TdmMain, CreatesAndFreesTheShortcutList)
{
    EXPECT_EQ(KeyboardShortcutList, nullptr);
    {
        TdmMain dm;
        ASSERT_NE(KeyboardShortcutList, nullptr);
        KeyboardShortcutList->Add("Ctrl+Shift+K", "{ID}");
        EXPECT_EQ(KeyboardShortcutList->Count(), 1);
    } // the leak checker of the native build sees an item left behind
    EXPECT_EQ(KeyboardShortcutList, nullptr);
}

TEST(KeyboardShortcutList, EveryShortTextReadsBackStable)
{
    // Every text of up to seven characters over the characters that matter to
    // the reader: whatever SetAsText makes of it, its text form reads back to
    // the same shortcuts and the same text.
    const char alphabet[] = {'a', '\t', '\r', '\n'};
    for (int length = 0; length <= 7; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= 4;
        for (int n = 0; n < combinations; ++n) {
            std::string text;
            for (int i = 0, v = n; i < length; ++i, v /= 4)
                text += alphabet[v % 4];
            TKeyboardShortcutList first;
            first.SetAsText(text);
            TKeyboardShortcutList second;
            second.SetAsText(first.GetAsText());
            ASSERT_EQ(Items(second), Items(first)) << testing::PrintToString(text);
            ASSERT_EQ(second.GetAsText(), first.GetAsText()) << testing::PrintToString(text);
        }
    }
}
