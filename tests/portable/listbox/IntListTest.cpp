// The integer list: its range, its duplicate rule in sorted and unsorted
// lists, the refused operations (with their messages) that leave it whole.
#include "controls/logic/IntList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Exercises the integer list through its public calls: bounds, duplicates, ordering, storage
// through a filer, and the change callback of the tab stop list. Refused operations are run
// through a helper that turns the exception into its message, after which the tests check that
// contents and bounds are as before. This function builds the integer tokens that the storage test
// feeds to its readers.
TStoredToken Int(int v)
{
    TStoredToken t;
    t.Kind = TStoredToken::tkInteger;
    t.Integer = v;
    return t;
}

std::vector<std::int32_t> Of(const TFcIntegerList &l) { return l.Values(); }

// E is named by the caller and F is deduced. An exception of an unrelated type is not caught here
// and fails the test, so a match proves the type as well as the message.
template <class E, class F> std::string Raised(F f)
{
    try {
        f();
    } catch (const E &e) {
        return e.what();
    }
    return "(nothing raised)";
}

} // namespace

TEST(IntegerList, RangeAppliesOnlyWhileMinDiffersFromMax)
{
    // Both bounds of a new list are equal, so even INT_MAX is accepted.
    TFcIntegerList l;
    l.Add(-5);
    l.Add(INT_MAX);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{-5, INT_MAX}));
    l.Clear();
    // The list must be empty of outside values at this point: SetMin(1) lifts the maximum to 1 as
    // well, and SetMax(10) then opens the range 1..10.
    l.SetMin(1);
    l.SetMax(10);
    EXPECT_EQ(Raised<EOutOfRange>([&] { l.Add(11); }), "Value must be within 1..10");
    EXPECT_EQ(Raised<EOutOfRange>([&] { l.Insert(0, 0); }), "Value must be within 1..10");
    l.Add(4);
    EXPECT_EQ(Raised<EOutOfRange>([&] { l.Put(0, 12); }), "Value must be within 1..10");
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{4}));
}

TEST(IntegerList, MovingABoundIsRefusedWhenAValueWouldFallOutside)
{
    // For a refused change, newMin and newMax repeat the starting bounds, because a failed setter
    // must leave both untouched.
    struct Case {
        const char *name;
        std::int32_t min, max; // before
        std::vector<std::int32_t> values;
        bool setMin;
        std::int32_t to;
        const char *error; // empty: accepted
        std::int32_t newMin, newMax;
    };
    const Case cases[] = {
        {"min above a value", 0, 0, {3}, true, 5, "Unable to set new minimum value.\rList contains values below 5", 0, 0},
        {"min drags max along", 0, 10, {}, true, 20, "", 20, 20},
        {"max below a value", 0, 10, {8}, false, 6, "Unable to set new maximum value.\rList contains values above 6", 0, 10},
        {"max drags min along", 5, 10, {}, false, 2, "", 2, 2},
        // A range coming into force must hold the values on its other side too.
        {"max brings a range that a value lies below", 0, 0, {-5}, false, 3,
         "Unable to set new minimum value.\rList contains values below 0", 0, 0},
        {"min brings a range that a value lies above", 0, 0, {50}, true, -3,
         "Unable to set new maximum value.\rList contains values above 0", 0, 0},
        {"min on an empty range", 0, 0, {7}, true, 7, "", 7, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFcIntegerList l;
        // Bounds go in before the values, so each value is checked against the starting range.
        // With 5 and 10, SetMin first drags the maximum to 5, then SetMax raises it to 10.
        l.SetMin(c.min);
        l.SetMax(c.max);
        for (auto v : c.values)
            l.Add(v);
        // The message names the bound that is violated, not the setter called: SetMax(3) on 0, 0
        // with -5 in the list would create 0..3, and -5 fails its minimum.
        auto set = [&] { c.setMin ? l.SetMin(c.to) : l.SetMax(c.to); };
        if (*c.error) {
            EXPECT_EQ(Raised<EOutOfRange>(set), c.error);
        } else {
            set();
        }
        EXPECT_EQ(l.Min(), c.newMin);
        EXPECT_EQ(l.Max(), c.newMax);
        EXPECT_EQ(Of(l), c.values);
    }
}

TEST(IntegerList, DuplicatesInSortedLists)
{
    TFcIntegerList l;
    l.SetSorted(true);
    for (int v : {5, 1, 3})
        l.Add(v);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{1, 3, 5}));
    // By default a repeat is ignored and Add answers the index of the value already there.
    EXPECT_EQ(l.Add(3), 1);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{1, 3, 5}));
    l.SetDuplicates(dupError);
    EXPECT_EQ(Raised<EListError>([&] { l.Add(5); }), "Duplicates not allowed");
    l.SetDuplicates(dupAccept);
    // An accepted repeat goes in front of its equals, at index 1 and not 2, which pushes 5 to
    // index 3.
    EXPECT_EQ(l.Add(3), 1);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{1, 3, 3, 5}));
    EXPECT_EQ(l.IndexOf(5), 3);
    EXPECT_EQ(l.IndexOf(4), -1);
    // A caller's index could break the sort order, so Insert is refused whatever the value.
    EXPECT_EQ(Raised<EListError>([&] { l.Insert(0, 9); }), "Operation not allowed on sorted list");
}

TEST(IntegerList, AnIgnoredRepeatOfAnUnsortedListAnswersWhereTheValueIs)
{
    TFcIntegerList l;
    l.Add(7);
    l.Add(2);
    EXPECT_EQ(l.Add(7), 0);
    EXPECT_EQ(l.Count(), 2);
    l.SetDuplicates(dupAccept);
    // With repeats accepted, the same call appends and answers the new last index.
    EXPECT_EQ(l.Add(7), 2);
}

TEST(IntegerList, IndexErrorsSortAssignAndEquality)
{
    TFcIntegerList l;
    l.SetDuplicates(dupAccept);
    for (int v : {4, 9, 1, 9})
        l.Add(v);
    EXPECT_EQ(Raised<EListError>([&] { l.Insert(5, 0); }), "List index out of bounds (5)");
    EXPECT_EQ(Raised<EListError>([&] { l.Items(-1); }), "List index out of bounds (-1)");
    // The target index counts after removal: taking out 4 leaves 9, 1, 9, and index 3 is then the
    // end.
    l.Move(0, 3);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{9, 1, 9, 4}));
    l.Exchange(0, 1);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{1, 9, 9, 4}));
    l.Sort();
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{1, 4, 9, 9}));
    TFcIntegerList copy;
    copy.Assign(l); // the copy ignores repeats: its own rule holds
    EXPECT_EQ(Of(copy), (std::vector<std::int32_t>{1, 4, 9}));
    EXPECT_FALSE(copy.Equals(l));
    // Dropping the second 9 leaves 1, 4, 9, the same values the copy kept.
    l.Delete(3);
    EXPECT_TRUE(copy.Equals(l));
}

TEST(IntegerList, StoredLayoutIsReadBack)
{
    TFcIntegerList l;
    TFiler filer;
    l.DefineProperties(filer);
    TReader min({Int(-4)});
    TReader max({Int(10)});
    TReader ints({Int(3), Int(1), Int(3)});
    // The bounds are read ahead of the integers, so the values meet the range -4..10. The second 3
    // is dropped by the default duplicate rule, leaving 3, 1.
    EXPECT_TRUE(filer.ReadProperty("Min", min));
    EXPECT_TRUE(filer.ReadProperty("Max", max));
    EXPECT_TRUE(filer.ReadProperty("Integers", ints));
    EXPECT_EQ(l.Min(), -4);
    EXPECT_EQ(Of(l), (std::vector<std::int32_t>{3, 1}));

    // Written back as it was read; a bound of 0 and an empty list are not stored.
    TFiler out;
    l.DefineProperties(out);
    const auto stored = out.WriteProperties();
    // Min, Max and Integers: both bounds differ from 0 and the list has values.
    ASSERT_EQ(stored.size(), 3u);
    TFcIntegerList copy;
    TFiler in;
    copy.DefineProperties(in);
    // Properties are replayed in the order they were written.
    for (const auto &[name, tokens] : stored) {
        TReader r(tokens);
        EXPECT_TRUE(in.ReadProperty(name, r)) << name;
    }
    EXPECT_EQ(copy.Min(), -4);
    EXPECT_EQ(copy.Max(), 10);
    EXPECT_TRUE(copy.Equals(l));
    TFcIntegerList empty;
    TFiler none;
    empty.DefineProperties(none);
    EXPECT_TRUE(none.WriteProperties().empty());
}

TEST(TabStopList, AcceptsAllButTheLowestIntegerAndReportsChanges)
{
    int changes = 0;
    TFcTabStopList l([&] { ++changes; });
    l.Add(INT_MAX);
    l.Add(-INT_MAX);
    // INT_MIN is one below -INT_MAX, which was just accepted.
    EXPECT_THROW(l.Add(INT_MIN), EOutOfRange);
    l.Insert(0, 5);
    l.Put(0, 6);
    l.Delete(0);
    // Two accepted Adds, then Insert, Put and Delete make five.
    EXPECT_EQ(changes, 5); // the refused Add reports nothing: it raised first
    l.Exchange(0, 1);
    l.Clear();
    // Neither Exchange nor Clear calls the callback, so the count stays.
    EXPECT_EQ(changes, 5);
}
