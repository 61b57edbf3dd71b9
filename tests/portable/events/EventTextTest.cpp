// The texts of an event: what they hold through copies, moves and
// assignments, and that many of them, coming and going in any order, keep
// their characters (the shared blocks they live in are reused and given
// back under them).
#include "model/EventText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace corvale;

TEST(EventText, HoldsWhatItIsGiven)
{
    TEventText t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.view(), "");

    t = "Birthday";
    EXPECT_FALSE(t.empty());
    EXPECT_EQ(t.size(), 8u);
    EXPECT_EQ(t, "Birthday");
    EXPECT_EQ(t, std::string("Birthday"));
    EXPECT_FALSE(t == "Birthday ");

    t = std::string("with a \0 inside", 15);
    EXPECT_EQ(t.size(), 15u);
    EXPECT_EQ(t.str(), std::string("with a \0 inside", 15));

    t = "";
    EXPECT_TRUE(t.empty()) << "an empty text holds nothing";
    t.assign("abc", 3);
    t.clear();
    EXPECT_TRUE(t.empty());
}

TEST(EventText, CopiesAndMovesAreTheirOwn)
{
    TEventText a("first");
    TEventText b(a);
    b = "second";
    EXPECT_EQ(a, "first");
    EXPECT_EQ(b, "second");

    TEventText c(std::move(b));
    EXPECT_EQ(c, "second");
    EXPECT_TRUE(b.empty()); // NOLINT(bugprone-use-after-move): a moved-from text is empty

    a = c;
    c = "third";
    EXPECT_EQ(a, "second");
    a = std::move(c);
    EXPECT_EQ(a, "third");

    // Self-assignment, and a piece of itself.
    const TEventText &same = a;
    a = same;
    EXPECT_EQ(a, "third");
    a = a.view().substr(1, 3);
    EXPECT_EQ(a, "hir");
}

TEST(EventText, ReadsLikeAString)
{
    const TEventText t("Notes");
    std::string s = t;
    EXPECT_EQ(s, "Notes");
    s = t;
    EXPECT_EQ(s, "Notes");
    EXPECT_EQ("Notes: " + t, "Notes: Notes");
    EXPECT_EQ(t + " and more", "Notes and more");
    EXPECT_EQ(std::string("[") + t + ']', "[Notes]");
    std::string_view v = t;
    EXPECT_EQ(v, "Notes");
    EXPECT_EQ(TEventText("Notes"), t);
}

// Texts short and long (a long one takes a block of its own), many more than
// one shared block holds, freed in a shuffled order while new ones come: each
// live text keeps its own characters throughout. Two in three are assigned
// through a maker, as a document's reader assigns them, which is replaced
// now and then and is still out while texts are freed.
TEST(EventText, ManyTextsKeepTheirCharacters)
{
    std::mt19937 rng(7);
    std::vector<std::unique_ptr<TEventText>> texts;
    std::vector<std::string> expected;
    auto maker = std::make_unique<TEventTextMaker>();
    auto make = [&](int I) {
        // Most short, some past the one-byte count, a few past what a
        // shared block takes.
        const std::size_t length = I % 97 == 0 ? 5000 + I % 13 : I % 31 == 0 ? 250 + I % 20 : 1 + I % 40;
        std::string s(length, static_cast<char>('a' + I % 26));
        s += std::to_string(I);
        if (I % 3 == 0) {
            texts.push_back(std::make_unique<TEventText>(s));
        } else {
            texts.push_back(std::make_unique<TEventText>("to be replaced"));
            maker->Assign(*texts.back(), s);
        }
        if (I % 1000 == 999)
            maker = std::make_unique<TEventTextMaker>();
        expected.push_back(s);
    };
    auto check = [&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_EQ(*texts[i], expected[i]) << "text " << i;
    };
    for (int i = 0; i < 20000; ++i)
        make(i);
    check();
    for (int round = 0; round < 3; ++round) {
        // Free two thirds, in no particular order, then make as many anew.
        std::vector<std::size_t> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        order.resize(order.size() * 2 / 3);
        for (std::size_t i : order) {
            texts[i].reset();
            expected[i].clear();
        }
        std::erase(expected, std::string());
        std::erase(texts, nullptr);
        check();
        for (int i = 0; i < 13000; ++i)
            make(100000 * (round + 1) + i);
        check();
    }
    maker.reset();
    texts.clear();
    TEventText after("after every other text went");
    EXPECT_EQ(after, "after every other text went");
}

// A maker's stretch stays its own while the texts taken from it come and go,
// and the room it did not use goes on to the texts assigned after it ends.
TEST(EventText, AMakersStretchOutlivesItsTexts)
{
    {
        // The stretch given back: the next text goes right after the last.
        TEventText empty("not empty before");
        auto maker = std::make_unique<TEventTextMaker>();
        std::vector<TEventText> made(50);
        for (std::size_t i = 0; i < made.size(); ++i)
            maker->Assign(made[i], "made " + std::to_string(i));
        maker->Assign(empty, "");
        EXPECT_TRUE(empty.empty());
        maker.reset();
        TEventText after("after the maker");
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i], "made " + std::to_string(i));
        EXPECT_EQ(after, "after the maker");
    }
    {
        // A text made while the stretch is out takes a block of its own;
        // every text of the stretch, the stretch filled, goes while it is
        // still out.
        TEventTextMaker maker;
        TEventText t;
        maker.Assign(t, "abc");
        TEventText outside("made while the stretch is out");
        t.clear();
        for (int i = 0; i < 40000; ++i) {
            maker.Assign(t, "xyz");
            ASSERT_EQ(t, "xyz");
            t.clear();
        }
        EXPECT_EQ(outside, "made while the stretch is out");
    }
}
