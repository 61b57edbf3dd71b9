// The find window's search over the rows, its questions and its history.
#include "app/dialogs/logic/FindEventRules.h"
#include "model/Locale.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvale;
using corvale::test::PromptRecorder;

namespace {

// Runs FindEventRow over a local copy of the list, handing it callbacks for the row count and the
// row text so that the list can shrink in the middle of a search, and compares the row found and
// the questions recorded with a table. The matching tests first put a set of format settings in
// force, since MatchesSearch takes its letter table and lead bytes from there. The history test
// records texts with a list index or -1 and checks the order that results.
const std::vector<std::string> Rows = {"Birthday of Ann", "Team meeting at 9:30am", "Christmas Day", "Payday",
                                       "5th Wedding anniversary"};

TEST(FindEvent, SearchWrapsOnlyWhenTheUserSaysYes)
{
    const std::string RestartAtStart =
        "Event for \"day\" not found.\r\n\nRestart search from the beginning of the list?";
    const struct {
        const char *What;
        int Selected;
        bool Backward;
        const char *Text;
        std::vector<std::int32_t> Answers;
        // Rows count from 0 and -1 means none. From selection 0, "DAY" passes over the selected
        // "Birthday of Ann" and lands on row 2; the selected row itself is read again only after a
        // wrap.
        int Expected;
        // With Selected -1 the first pass already covers every row, so "xyz" goes straight to the
        // plain message without the restart question.
        std::vector<std::string> Asked;
        // The default equals the number of rows, so a case that leaves it out keeps the whole
        // list.
        std::size_t RowsLeftAfterQuestion = 5;
    } Cases[] = {
        {"forward from the selection", 0, false, "DAY", {}, 2, {}},
        {"no selection: from the top", -1, false, "day", {}, 0, {}},
        {"backward with no selection: from the end", -1, true, "day", {}, 3, {}},
        {"after the last match: wrap on Yes", 3, false, "day", {mrYes}, 0, {RestartAtStart}},
        {"after the last match: No ends it", 3, false, "day", {mrNo}, -1, {RestartAtStart}},
        {"the selected row is the only match", 2, false, "christmas", {mrYes}, 2,
         {"Event for \"christmas\" not found.\r\n\nRestart search from the beginning of the list?"}},
        {"backward wraps from the end", 0, true, "of ann", {mrYes}, 0,
         {"Event for \"of ann\" not found.\r\n\nRestart search from the end of the list?"}},
        {"not found at all", -1, false, "xyz", {}, -1, {"Event for \"xyz\" not found!"}},
        {"a text at the start of a name", -1, false, "5th", {}, 4, {}},
        // The list shrinks while the restart question is up: the restarted
        // pass reads only the rows that are left.
        {"shortened: a match among the rows left", 3, false, "day", {mrYes}, 0, {RestartAtStart}, 2},
        {"shortened below the selection, forward", 3, false, "payday", {mrYes}, -1,
         {"Event for \"payday\" not found.\r\n\nRestart search from the beginning of the list?",
          "Event for \"payday\" not found!"},
         2},
        {"shortened below the selection, backward", 3, true, "wedding", {mrYes}, -1,
         {"Event for \"wedding\" not found.\r\n\nRestart search from the end of the list?",
          "Event for \"wedding\" not found!"},
         2},
        {"shortened above the selection, backward", 1, true, "wedding", {mrYes}, -1,
         {"Event for \"wedding\" not found.\r\n\nRestart search from the end of the list?",
          "Event for \"wedding\" not found!"},
         2},
        {"emptied", 3, false, "day", {mrYes}, -1,
         {RestartAtStart, "Event for \"day\" not found!"}, 0},
    };
    for (const auto &C : Cases) {
        std::vector<std::string> Shown = Rows;
        PromptRecorder Prompts;
        // Captures Shown by reference, so the two callbacks below see the shortened list as soon
        // as the question has been up. The min lets the list shrink but never grow.
        Prompts.WhileAsked = [&] { Shown.resize(std::min(Shown.size(), C.RowsLeftAfterQuestion)); };
        for (std::int32_t A : C.Answers)
            Prompts.Answer(A);
        // The count is a callback, not a number, because it can change during the call. at()
        // throws for a row past the end, so a restarted pass that kept the old count of 5 would
        // fail the test. With two rows left, "day" is found again in row 0, while "payday" was in
        // row 3 and ends in the second message.
        const int Found =
            FindEventRow([&] { return static_cast<int>(Shown.size()); },
                         [&](int Row) { return Shown.at(static_cast<std::size_t>(Row)); }, C.Selected,
                         C.Backward, C.Text, nullptr);
        EXPECT_EQ(Found, C.Expected) << C.What;
        // The number and order of the questions count too: a needless question fails the case even
        // if the right row was found.
        EXPECT_EQ(Prompts.Texts(), C.Asked) << C.What;
    }
}

TEST(FindEvent, MatchAndFindEnabling)
{
    TScopedFormatSettings english(EnglishFormatSettings());
    // 0xCA and 0xEA are the capital and small form of one letter, 0x20 apart.
    EXPECT_TRUE(MatchesSearch("F\xEAte de la Musique", "F\xCATE")) << "Latin-1 letters";
    // The capitals Windows-1252 adds to Latin-1: Š, Œ, Ž, Ÿ.
    EXPECT_TRUE(MatchesSearch("\x9A" "kofja L\x9Cuvre \x9Eupa \xFF", "\x8A" "KOFJA L\x8CUVRE \x8EUPA \x9F"));
    // 0xD7 + 0x20 is 0xF7, the same distance as between a capital and its small letter, so folding
    // the whole range by adding 0x20 would match these two.
    EXPECT_FALSE(MatchesSearch("\xD7", "\xF7")) << "the multiplication and division signs are no letters";
    EXPECT_FALSE(MatchesSearch("abc", "abcd"));
    EXPECT_TRUE(MatchesSearch("abc", ""));
    // MatchesSearch accepts an empty text, so it falls to CanFind to turn down one that holds only
    // spaces.
    EXPECT_FALSE(CanFind("   "));
    EXPECT_TRUE(CanFind(" a "));
}

// The letters are the user's code page's: in Windows-1251 0xD7/0xF7 are
// Ч/ч and 0xDF/0xFF Я/я.
TEST(FindEvent, MatchFollowsTheCodePagesLetters)
{
    TFormatSettings cyrillic = EnglishFormatSettings();
    // Sends 0xC0..0xDF to 0xE0..0xFF, so 0xD7 now folds to 0xF7, a pair that the English table
    // keeps apart.
    for (int Ch = 0xC0; Ch <= 0xDF; ++Ch)
        cyrillic.LowerCase[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch + 32);
    TScopedFormatSettings use(cyrillic);
    EXPECT_TRUE(MatchesSearch("\xF7\xE0\xFF", "\xD7\xC0\xDF"));
}

// In a double-byte code page (here one whose lead bytes are 0x81..0xFE, as
// Chinese GBK's, with Windows-1252's letter table, which would fold lead
// byte 0xC1 to 0xE1) a two-byte character is compared as it is, and a match
// begins only where a character begins; single-byte letters stay case-blind.
TEST(FindEvent, MatchWalksTheCharactersOfADoubleByteCodePage)
{
    TFormatSettings doubleByte = EnglishFormatSettings();
    for (int Ch = 0x81; Ch <= 0xFE; ++Ch)
        doubleByte.LeadBytes.set(static_cast<std::size_t>(Ch));
    TFormatSettings cyrillic = EnglishFormatSettings();
    for (int Ch = 0xC0; Ch <= 0xDF; ++Ch)
        cyrillic.LowerCase[static_cast<std::size_t>(Ch)] = static_cast<unsigned char>(Ch + 32);
    const struct {
        const char *What;
        // A reference member: a temporary named in the braces of the table lives as long as the
        // table itself.
        const TFormatSettings &Settings;
        std::string Name, Text;
        // In 81 81 41 the characters are 81 81 and 41. A plain byte search for 81 41 would hit at
        // offset 1, inside the first character, so the walk has to step two bytes after a lead
        // byte.
        bool Matches;
    } Cases[] = {
        {"lead bytes that differ by Windows-1252's case", doubleByte, "\xC1\x40", "\xE1\x40", false},
        {"trail bytes A and a under one lead byte", doubleByte, "\x81\x41", "\x81\x61", false},
        {"a match that would begin at a trail byte", doubleByte, "\x81\x81\x41", "\x81\x41", false},
        {"a letter that is a trail byte", doubleByte, "x\x82\x61", "a", false},
        {"the same two-byte characters", doubleByte, "Party \x88\xA0\x89\xA1!", "\x88\xA0\x89\xA1", true},
        {"a letter after a character whose trail byte is one", doubleByte,
         "\x81\x61"
         "Day",
         "aDAY", false},
        {"ASCII letters beside two-byte characters", doubleByte,
         "\x81\x61"
         "Day",
         "day", true},
        {"ASCII letters", EnglishFormatSettings(), "Team Meeting", "MEETING", true},
        {"Windows-1252's letters", EnglishFormatSettings(), "\xC1rea", "\xE1REA", true},
        {"Windows-1251's letters", cyrillic, "\xF7\xE0\xFF", "\xD7\xC0\xDF", true},
    };
    for (const auto &C : Cases) {
        // Declared inside the loop so that each case is matched under its own settings.
        TScopedFormatSettings use(C.Settings);
        EXPECT_EQ(MatchesSearch(C.Name, C.Text), C.Matches) << C.What;
    }
}

TEST(FindEvent, HistoryPutsTheLatestOnTop)
{
    TSearchHistory History;
    // -1 stands for a typed text, which is put on top without looking for an equal entry.
    History.Record("day", -1);
    History.Record("meeting", -1);
    History.Record("day", -1);
    EXPECT_EQ(History.Items(), (std::vector<std::string>{"day", "meeting", "day"})) << "typed twice, added twice";
    // Index 1 of "day", "meeting", "day" is "meeting"; it moves up instead of being added, so the
    // count stays 3.
    History.Record("meeting", 1);
    EXPECT_EQ(History.Items(), (std::vector<std::string>{"meeting", "day", "day"})) << "picked: moved to the top";
}

} // namespace
