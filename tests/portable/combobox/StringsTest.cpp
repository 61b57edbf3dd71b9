// The string list the list controls share: objects travel with their lines,
// the sorted list's duplicate rules, the text form and name=value lines.
#include "framework/logic/Strings.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(StringList, ObjectsTravelWithTheirLines)
{
    // The objects are local variables and are compared by address; the list must not delete them.
    int a = 1, b = 2;
    TStringList list;
    list.AddObject("Alpha", &a);
    list.AddObject("Beta", &b);
    list.Insert(0, "Zero");
    EXPECT_EQ(list.Objects(1), &a);
    EXPECT_EQ(list.IndexOfObject(&b), 2);
    // Insert pushed Beta from 1 to 2. Moving it to the front shifts the other two down, each with
    // its object.
    list.Move(2, 0);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Beta", "Zero", "Alpha"}));
    EXPECT_EQ(list.Objects(0), &b);
    TStringList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Objects(2), &a);
    EXPECT_THROW(list.Get(3), EStringListError);
    EXPECT_THROW(list.Insert(5, "x"), EStringListError);
}

TEST(StringList, SortedDuplicateRules)
{
    // "banana" equals the stored "Banana" at 1, as case is ignored. dupIgnore returns that index
    // without adding, dupAccept puts the new line before the old one, and dupError throws, so its
    // index is not used.
    struct Case {
        TDuplicates rule;
        int secondIndex;
        int count;
        bool throws;
    } cases[] = {{dupIgnore, 1, 3, false}, {dupAccept, 1, 4, false}, {dupError, -1, 3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.rule);
        list.Add("cherry");
        list.Add("apple");
        list.Add("Banana");
        if (c.throws) {
            EXPECT_THROW(list.Add("banana"), EStringListError);
        } else {
            EXPECT_EQ(list.Add("banana"), c.secondIndex);
        }
        EXPECT_EQ(list.Count(), c.count);
        // Ignoring case gives apple, Banana, cherry; by character code Banana would come first.
        EXPECT_EQ(list[0], "apple");
        EXPECT_EQ(list.IndexOf("CHERRY"), list.Count() - 1);
        // A position chosen by the caller could break the sort order, so Insert is refused
        // whatever the index.
        EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    }
}

TEST(StringList, TextFormAndValues)
{
    TStringList list;
    // All three line endings are accepted, and the last line needs none. Text writes CR LF after
    // each line, the last included.
    list.SetText("a=1\r\nb=2\nc\rd=");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Text(), "a=1\r\nb=2\r\nc\r\nd=\r\n");
    EXPECT_EQ(list.Values("B"), "2");
    EXPECT_EQ(list.Names(2), "");
    list.SetValue("a", "9");
    // An empty value removes the line, while "d=" stays because nobody set it.
    list.SetValue("b", "");
    list.SetValue("e", "5");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a=9", "c", "d=", "e=5"}));
}

TEST(StringList, ChangeIsAnnouncedOnceAroundAnUpdate)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TStringList &) { ++changes; };
    list.Add("x");
    EXPECT_EQ(changes, 1);
    // Two additions inside the update raise the count from 1 to 2, not to 3.
    list.BeginUpdate();
    list.Add("y");
    list.Add("z");
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
}
