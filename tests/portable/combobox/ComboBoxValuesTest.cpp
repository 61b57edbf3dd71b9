// The combo box's values: each item's value, and the item a value selects.
#include "controls/logic/ComboBoxValues.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(ComboValues, ItemValueFallsBackToTheItemText)
{
    TStringList items{"Daily", "Weekly", "Monthly", "Yearly"};
    // One line shorter than the items: Yearly has no value line and Weekly an empty one, and both
    // fall back to the item's text. An index outside the items gives an empty value.
    TStringList values{"D", "", "M"};
    struct Case {
        int index;
        std::string value;
    } cases[] = {{0, "D"}, {1, "Weekly"}, {2, "M"}, {3, "Yearly"}, {4, ""}, {-1, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(ComboItemValue(items, values, c.index), c.value) << c.index;
}

TEST(ComboValues, ValueSelectsTheFirstItemCarryingIt)
{
    // The last two items share "M", so the lower index must win.
    TStringList items{"Daily", "Weekly", "Monthly", "Again"};
    TStringList values{"D", "", "M", "M"};
    EXPECT_EQ(ComboIndexOfValue(items, values, "M"), 2);
    // Found by its text, since its value line is empty.
    EXPECT_EQ(ComboIndexOfValue(items, values, "Weekly"), 1);
    EXPECT_EQ(ComboIndexOfValue(items, values, "weekly"), -1) << "case counts";
    // That empty line must not count as a match for an empty value.
    EXPECT_EQ(ComboIndexOfValue(items, values, ""), -1);
}

TEST(ComboValues, ValueOfTheControl)
{
    TStringList values{"D", ""};
    EXPECT_EQ(ComboValueAt(values, 0, "Daily"), "D");
    EXPECT_EQ(ComboValueAt(values, 1, "Weekly"), "Weekly");
    // Past the values or without an item, the text passed in is the value, as with typed text.
    EXPECT_EQ(ComboValueAt(values, 5, "Typed"), "Typed");
    EXPECT_EQ(ComboValueAt(values, -1, "Typed"), "Typed");
}
