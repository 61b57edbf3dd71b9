// The list box's rules: group headings, the typed-prefix search against a
// recording host (its timer fired by hand), wheel steps and item hints.
#include "controls/logic/ListBoxLogic.h"

#include "ListItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace corvale;
using namespace corvale::test;

namespace {

// Each call the search makes on its host becomes one entry in log, in call order, so a test
// compares both the steps and their sequence. RestartTimer and StopTimer start nothing; a timeout
// happens only when a test calls TimerFired itself.
struct FakeList : IListSearchHost {
    // The texts share beginnings so that a longer prefix can move the selection: "a" finds Alpha
    // at 0 but "ab" finds abacus at 4, and "ma" finds Mango at 2 but "map" finds Maple at 3.
    Items items{"Alpha", "Beta", "Mango", "Maple", "abacus"};
    std::vector<std::string> log;
    // -1 stands for no selection. Both SelectFound and SetItemIndex write it, and only the log
    // tells which of the two did.
    int itemIndex = -1;
    // Makes KeyPressed answer false, the answer by which a host says that it was freed while
    // handling the key.
    bool freeOnKeyPress = false;

    int FindItemByPrefix(const std::string &text) override
    {
        for (int i = 0; i < items.ItemCount(); ++i) {
            // substr returns fewer characters when the item is shorter than the prefix, and the
            // four-iterator std::equal then fails on the length: "Beta" never matches "betas". An
            // empty text matches item 0.
            std::string t = items.ItemText(i).substr(0, text.size());
            if (std::equal(t.begin(), t.end(), text.begin(), text.end(),
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                return i;
        }
        return -1;
    }
    void Beep() override { log.push_back("beep"); }
    void SelectFound(int index) override
    {
        itemIndex = index;
        log.push_back("select " + std::to_string(index));
    }
    void SetItemIndex(int index) override
    {
        itemIndex = index;
        log.push_back("itemindex " + std::to_string(index));
    }
    bool KeyPressed(char key) override
    {
        // Backspace and enter are spelled BS and CR, so the expected logs stay printable.
        log.push_back(std::string("keypress ") + (key == '\b' ? "BS" : key == '\r' ? "CR" : std::string(1, key)));
        return !freeOnKeyPress;
    }
    bool Matched() override
    {
        log.push_back("match");
        return true;
    }
    void PostTab() override { log.push_back("post tab"); }
    void RestartTimer() override { log.push_back("timer"); }
    void StopTimer() override { log.push_back("stop timer"); }
};

using Log = std::vector<std::string>;

} // namespace

TEST(ListGroups, HeadingsCaptionsAndTheirGroups)
{
    // Indices 1 and 5 are headings, the second with nothing after its prefix. "/single" has one
    // slash only and must stay an ordinary item.
    Items items{"plain", "//Events", "a", "b", "/single", "//", "c"};
    TListGroups g;
    struct Case {
        int index;
        bool group;
        int groupIndex;
        std::string caption;
    };
    // Each item belongs to the nearest heading at or above it, and a heading belongs to itself.
    // Index 7 is one past the end: it has no caption, yet still reports group 5. Item 0 has no
    // heading above it and gives -1.
    const Case cases[] = {{-1, false, -1, ""},     {0, false, -1, "plain"}, {1, true, 1, "Events"},
                          {3, false, 1, "b"},      {4, false, 1, "/single"}, {5, true, 5, ""},
                          {6, false, 5, "c"},      {7, false, 5, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(g.IsGroupItem(items, c.index), c.group);
        EXPECT_EQ(g.ItemGroupIndex(items, c.index), c.groupIndex);
        EXPECT_EQ(g.ItemCaption(items, c.index), c.caption);
    }
    // The prefix is read at each question, so after the change "//Events" is an ordinary item.
    g.Prefix = "#";
    EXPECT_FALSE(g.IsGroupItem(items, 1));
    // The prefix has to stand unbroken at the start; a space between the slashes makes the text
    // ordinary.
    EXPECT_FALSE(TListGroups("//").IsGroupText("/ /x"));
}

TEST(ListPrefixSearch, TypedCharactersFindTheFirstItemBeginningWithThem)
{
    struct Case {
        const char *name;
        std::string keys;
        Log log;
        std::string text;
        int index;
    };
    const TListSearchOptions beeping;
    // A key that finds an item gives four steps in a fixed order: select, key press, match, timer.
    // For "map" the searches are "m", "ma" and "map", selecting 2, 2 and 3. A backspace that
    // leaves some prefix reports its key and match but does not restart the timer.
    const Case cases[] = {
        {"one letter", "m", {"select 2", "keypress m", "match", "timer"}, "m", 2},
        {"two letters", "map",
         {"select 2", "keypress m", "match", "timer", "select 2", "keypress a", "match", "timer", "select 3",
          "keypress p", "match", "timer"},
         "map", 3},
        {"case does not matter", "AB", {"select 0", "keypress A", "match", "timer", "select 4", "keypress B", "match", "timer"}, "AB", 4},
        {"no match beeps and keeps the prefix", "mx",
         {"select 2", "keypress m", "match", "timer", "beep", "timer"}, "m", 2},
        {"backspace searches again for the rest", "ma\b",
         {"select 2", "keypress m", "match", "timer", "select 2", "keypress a", "match", "timer", "select 2",
          "keypress BS", "match"},
         "m", 2},
        {"backspace emptying the prefix selects the first item", "m\b",
         {"select 2", "keypress m", "match", "timer", "itemindex 0", "keypress BS"}, "", 0},
        // Kept as users know it: one beep for the empty prefix, one for the empty search.
        {"backspace on nothing beeps twice", "\b", {"beep", "beep"}, "", -1},
        {"escape clears the selection", "m\x1b", {"select 2", "keypress m", "match", "timer", "itemindex -1"}, "m", -1},
        {"enter is a key press", "\r", {"keypress CR"}, "", -1},
        {"control characters are swallowed", "\x01", {}, "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeList host;
        TListPrefixSearch s;
        for (char k : c.keys)
            EXPECT_TRUE(s.Char(host, static_cast<unsigned char>(k), beeping));
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(s.Text(), c.text);
        EXPECT_EQ(host.itemIndex, c.index);
    }
}

// A character the code page cannot hold comes as the code page's stand-in
// for it ("a" for "\u0105" in code page 1252): no item begins with it, though
// items begin with its stand-in, and the prefix typed before it is kept.
TEST(ListPrefixSearch, ACharacterOutsideTheCodePageBeginsNoItem)
{
    struct Key {
        char key;
        bool inCodePage;
    };
    struct Case {
        const char *name;
        std::vector<Key> keys;
        Log log;
        std::string text;
        int index;
    };
    // The first and last cases send the same byte and differ only in the flag: outside the code
    // page it beeps and leaves the prefix empty, inside it selects Alpha at 0. The rejected key
    // still restarts the timer.
    const Case cases[] = {
        {"alone", {{'a', false}}, {"beep", "timer"}, "", -1},
        {"after a prefix",
         {{'m', true}, {'a', false}},
         {"select 2", "keypress m", "match", "timer", "beep", "timer"},
         "m",
         2},
        {"the same letter in the code page", {{'a', true}}, {"select 0", "keypress a", "match", "timer"}, "a", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeList host;
        TListPrefixSearch s;
        for (const Key &k : c.keys)
            EXPECT_TRUE(s.Char(host, static_cast<unsigned char>(k.key), TListSearchOptions(), k.inCodePage));
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(s.Text(), c.text);
        EXPECT_EQ(host.itemIndex, c.index);
    }
}

TEST(ListPrefixSearch, OptionsTimerAndFreedHost)
{
    FakeList host;
    TListPrefixSearch s;
    TListSearchOptions o;
    o.BeepOnInvalidKey = false;
    o.TabOnEnter = true;
    o.SpaceSelects = true;
    // Three keys leave two entries. No item begins with "z", and with the beep off only the timer
    // shows; enter posts a tab in place of its key press; the space leaves no entry at all.
    s.Char(host, 'z', o);
    s.Char(host, '\r', o);
    s.Char(host, ' ', o);
    EXPECT_EQ(host.log, (Log{"timer", "post tab"}));

    host.log.clear();
    s.Char(host, 'b', o);
    EXPECT_EQ(s.Text(), "b");
    // Once the timer has fired the prefix is empty, so the "m" below searches for "m" and finds
    // Mango at 2. Had "b" been kept, the search would be for "bm", which no item begins with.
    s.TimerFired(host);
    EXPECT_EQ(s.Text(), "");
    s.Char(host, 'm', o); // a pause longer than the memory starts over
    EXPECT_EQ(host.itemIndex, 2);
    EXPECT_TRUE(TListPrefixSearch::ForgetsOnKey(0x24));
    EXPECT_FALSE(TListPrefixSearch::ForgetsOnKey('A'));

    FakeList freeing;
    freeing.freeOnKeyPress = true;
    TListPrefixSearch t;
    // Char passes the host's false on to its caller, and from then on it may not touch the host
    // again.
    EXPECT_FALSE(t.Char(freeing, 'a', o));
    EXPECT_EQ(freeing.log, (Log{"select 0", "keypress a"})); // neither match nor timer after the free
}

TEST(ListWheel, LinesPagesAndTheTop)
{
    // page is the expected Page flag; sent and newPos are the lines to scroll and the position
    // afterwards.
    struct Case {
        int pos;
        unsigned lines;
        bool down;
        bool page;
        int sent, newPos;
    };
    // Upwards the step stops at 0: from 2 with 3 lines it sends 2. A page request sends no lines
    // and leaves the position alone. A huge line count is cut to 100000. ListWheelStep is given no
    // item count, so the downward position is not limited by the list's length.
    const Case cases[] = {
        {0, 3, true, false, 3, 3},      {5, 3, false, false, 3, 2},      {2, 3, false, false, 2, 0},
        {0, 3, false, false, 0, 0},     {4, 0xFFFFFFFFu, true, true, 0, 4}, {4, 0xFFFFFFFFu, false, true, 0, 4},
        {0, 0x10000000u, true, false, 100000, 100000},
    };
    for (const Case &c : cases) {
        TListWheelStep w = ListWheelStep(c.pos, c.lines, c.down);
        EXPECT_EQ(w.Page, c.page);
        EXPECT_EQ(w.Lines, c.sent);
        EXPECT_EQ(w.NewPos, c.newPos);
    }
}

TEST(ListHints, WhenAndWhere)
{
    // The text's width plus 2 is compared with the room: 99 + 2 = 101 passes 100 and needs a hint,
    // while 90 + 2 = 92 fits.
    EXPECT_TRUE(ItemNeedsHint(150, 100));
    EXPECT_FALSE(ItemNeedsHint(90, 100));
    EXPECT_TRUE(ItemNeedsHint(99, 100)); // the 2 pixels of the text's inset
    EXPECT_EQ(HintText("a\tb"), "a        b");
    // The hint keeps its size of 80 by 20 and starts one pixel left of the point, at 99. Its
    // bottom is 216, that is 200 + 16, so the 4 extra pixels of height go upwards and the top is
    // 196.
    EXPECT_EQ(ItemHintRect({100, 200}, 16, {80, 20}), (TRect{99, 196, 179, 216}));
    // 70000 does not fit in 16 bits and must still come through whole; a negative extent becomes
    // 0.
    EXPECT_EQ(ClampExtent(70000), 70000);
    EXPECT_EQ(ClampExtent(-1), 0);
}
