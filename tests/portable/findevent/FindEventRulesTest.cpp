// The find window's search over the rows, its questions and its history.
#include "app/dialogs/logic/FindEventRules.h"
#include "support/PromptRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvale;
using corvale::test::PromptRecorder;

namespace {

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
        int Expected;
        std::vector<std::string> Asked;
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
        Prompts.WhileAsked = [&] { Shown.resize(std::min(Shown.size(), C.RowsLeftAfterQuestion)); };
        for (std::int32_t A : C.Answers)
            Prompts.Answer(A);
        const int Found =
            FindEventRow([&] { return static_cast<int>(Shown.size()); },
                         [&](int Row) { return Shown.at(static_cast<std::size_t>(Row)); }, C.Selected,
                         C.Backward, C.Text, nullptr);
        EXPECT_EQ(Found, C.Expected) << C.What;
        EXPECT_EQ(Prompts.Texts(), C.Asked) << C.What;
    }
}

TEST(FindEvent, MatchAndFindEnabling)
{
    EXPECT_TRUE(MatchesSearch("F\xEAte de la Musique", "F\xCATE")) << "Latin-1 letters";
    EXPECT_FALSE(MatchesSearch("abc", "abcd"));
    EXPECT_TRUE(MatchesSearch("abc", ""));
    EXPECT_FALSE(CanFind("   "));
    EXPECT_TRUE(CanFind(" a "));
}

TEST(FindEvent, HistoryPutsTheLatestOnTop)
{
    TSearchHistory History;
    History.Record("day", -1);
    History.Record("meeting", -1);
    History.Record("day", -1);
    EXPECT_EQ(History.Items(), (std::vector<std::string>{"day", "meeting", "day"})) << "typed twice, added twice";
    History.Record("meeting", 1);
    EXPECT_EQ(History.Items(), (std::vector<std::string>{"meeting", "day", "day"})) << "picked: moved to the top";
}

} // namespace
