// The colour combo box's rules: which entries the list holds, which entry a
// colour selects, the names and their renaming, the custom colours' text
// form and an item's layout.
#include "controls/logic/ColorComboItems.h"

#include <gtest/gtest.h>

#include <map>

using namespace corvale;

namespace {
// Drops the names but keeps the order, so an index found in the result is also the index of the
// list entry.
std::vector<TColor> Colors(const std::vector<TColorItem> &items)
{
    std::vector<TColor> colors;
    for (const auto &item : items)
        colors.push_back(item.Color);
    return colors;
}

// A names object without an owner. InitFromTable has to run first: an object that skipped it holds
// empty names, which the Assign test below relies on.
TFcColorNames TableNames()
{
    TFcColorNames names;
    names.InitFromTable();
    return names;
}
} // namespace

TEST(ColorComboItems, ListHoldsTheShownEntries)
{
    // The shape's flags stand for Default, the system colours and Custom, in that order; no flag
    // hides the 16 standard colours. With 25 system colours the full list is 1 + 16 + 25 + 1 = 43,
    // and 18 without them.
    struct Case {
        TColorListShape shape;
        int count;
        std::string first, last;
    } cases[] = {
        {{true, true, true}, 43, "Default", "Custom"},
        {{true, false, true}, 18, "Default", "Custom"},
        {{false, false, false}, 16, "Black", "White"},
        {{false, true, false}, 41, "Black", "InfoBk"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        auto items = BuildColorItems(TableNames(), c.shape, 0x123456, 0x654321);
        ASSERT_EQ(static_cast<int>(items.size()), c.count);
        EXPECT_EQ(c.shape.Count(), c.count);
        EXPECT_EQ(items.front().Name, c.first);
        EXPECT_EQ(items.back().Name, c.last);
    }
    // Empty braces give the default shape, which shows everything: Default at 0, the standard
    // colours from 1, the system colours from 17 and Custom at 42. The two colour arguments end up
    // in the first and the last entry.
    auto items = BuildColorItems(TableNames(), {}, 0x123456, 0x654321);
    EXPECT_EQ(items[0].Color, 0x123456);
    EXPECT_EQ(items[42].Color, 0x654321);
    EXPECT_EQ(items[1 + 9].Name, "Red");
    EXPECT_EQ(items[1 + 9].Color, 0x0000FF);
    EXPECT_EQ(items[17 + 21].Name, "3DDkShadow");
    // A system entry holds the system colour's constant, not the RGB value it currently stands
    // for, so it can be found again by that constant.
    EXPECT_EQ(items[17 + 8].Color, clWindowText);
}

TEST(ColorComboItems, AColourSelectsTheFirstEntryHoldingItOrCustom)
{
    // Default, Black and Custom all hold 0 here, which makes the order of the search visible: 0
    // must give index 0, not 1 or 42. 0x123456 is held by no entry and so falls to Custom, with
    // the flag set.
    auto colors = Colors(BuildColorItems(TableNames(), {}, 0, 0));
    struct Case {
        TColor color;
        int index;
        bool custom;
    } cases[] = {
        {clWindowText, 17 + 8, false},
        {0, 0, false}, // Default comes first and holds 0
        {0x0000FF, 10, false},
        {0x123456, 42, true},
    };
    for (const auto &c : cases) {
        bool custom = false;
        EXPECT_EQ(ColorItemFor(colors, c.color, custom), c.index) << std::hex << c.color;
        EXPECT_EQ(custom, c.custom);
    }
    bool custom = false;
    // An empty list has no Custom entry to fall back on, hence -1.
    EXPECT_EQ(ColorItemFor({}, 5, custom), -1);
    EXPECT_EQ(StoredCustomColor(-1), 0);
}

TEST(ColorComboItems, RenamingFollowsTheShownEntries)
{
    // Records the renamings by list index. Because the whole map is compared, a call for any other
    // index fails the test, including one made while the names are filled from the table.
    struct Owner : IColorNamesOwner {
        std::map<int, std::string> renamed;
        void RenameColorItem(int index, const std::string &name) override { renamed[index] = name; }
    } owner;
    TFcColorNames names(&owner);
    names.InitFromTable();
    EXPECT_TRUE(names.Set("Black", "Schwarz"));
    // The key given to Set is not the name shown: this entry appears as 3DDkShadow. It is system
    // colour 21, so its index is 17 + 21 = 38.
    EXPECT_TRUE(names.Set("DkShadow3D", "Dark"));
    EXPECT_TRUE(names.Set("Custom", "Other..."));
    EXPECT_FALSE(names.Set("Nothing", "x"));
    EXPECT_EQ(owner.renamed, (std::map<int, std::string>{{1, "Schwarz"}, {38, "Dark"}, {42, "Other..."}}));
    EXPECT_EQ(names.Get("Black"), "Schwarz");

    owner.renamed.clear();
    // With Default hidden the standard colours move up by one, so Black is now item 0 instead of
    // 1. Hidden names are still stored, just not passed to the owner.
    names.Shape = {false, false, false};
    names.SetSystem(0, "Bar");
    names.SetDefault("Auto");
    names.SetStandard(0, "Noir");
    EXPECT_EQ(owner.renamed, (std::map<int, std::string>{{0, "Noir"}})) << "hidden entries are not renamed";
    EXPECT_EQ(names.Default(), "Auto");
    EXPECT_EQ(names.ItemName(0), "Noir");
}

TEST(ColorComboItems, AssigningTakesWhatTheTargetShows)
{
    TFcColorNames source = TableNames();
    source.SetStandard(3, "Oliv");
    source.SetSystem(2, "Title");
    source.SetDefault("Auto");
    TFcColorNames target;
    // The target never loads the table, so a name it does not take over stays empty. Its shape
    // hides Default and the system colours; the standard names and Custom come from the source.
    target.Shape = {false, false, true};
    target.Assign(source);
    EXPECT_EQ(target.Standard(3), "Oliv");
    EXPECT_EQ(target.System(2), "");
    EXPECT_EQ(target.Default(), "");
    EXPECT_EQ(target.Custom(), "Custom");
}

TEST(ColorComboItems, CustomColourLines)
{
    // The last six hex digits count, so 1234567 becomes 234567, and short values are padded with
    // zeros. A leading $ is accepted. Text that is not hex gives the fallback colour, here 0.
    struct Case {
        std::string line, normal;
    } cases[] = {
        {"ColorA=ff", "ColorA=0000FF"},
        {"ColorB=1234567", "ColorB=234567"},
        {"ColorC=$abcdef", "ColorC=ABCDEF"},
        {"ColorD=zz", "ColorD=000000"},
        {"ColorE=", "ColorE=000000"},
        {"ColorF=FFFFFFFFFFFFFFFFFFFF12", "ColorF=FFFF12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeCustomColorLine(c.line, 0), c.normal);
    EXPECT_EQ(NormalizeCustomColorLine("ColorD=not hex", 0x0000FF), "ColorD=0000FF");

    // The letters A to P stand for the slots 0 to 15. A missing line gives white, not the fallback
    // colour passed as 0.
    TStringList lines{"ColorB=00FF00", "ColorP=12"};
    auto colors = CustomColorsFromLines(lines, 0);
    EXPECT_EQ(colors[0], 0xFFFFFF) << "missing: white";
    EXPECT_EQ(colors[1], 0x00FF00);
    EXPECT_EQ(colors[15], 0x12);
    TStringList back;
    CustomColorsToLines(colors, back);
    EXPECT_EQ(back.Count(), 16);
    EXPECT_EQ(back[1], "ColorB=00FF00");
    EXPECT_EQ(back[15], "ColorP=000012");
}

TEST(ColorComboItems, ItemLayout)
{
    // The item rectangle with names shown has already been moved 24 pixels right.
    auto named = LayoutColorItem({24, 0, 150, 19}, false, true, false, 15);
    // The swatch lies in the 24 pixels left free by the shift: 24 - 20 = 4 to 24 - 4 = 20. The
    // text starts 2 pixels inside the shifted rectangle, at 26.
    EXPECT_EQ(named.Swatch, (TRect{4, 2, 20, 17}));
    EXPECT_TRUE(named.Text);
    EXPECT_EQ(named.TextAt, (TPoint{26, 2}));
    EXPECT_FALSE(named.Dots);

    auto edit = LayoutColorItem({24, 0, 150, 19}, true, true, false, 15);
    EXPECT_EQ(edit.Swatch.Left, 2);

    auto custom = LayoutColorItem({0, 0, 150, 19}, false, false, true, 15);
    // Without names the swatch fills the item up to 150 - 20 = 130. The dots follow at 134, 138
    // and 142, each 2 pixels wide.
    EXPECT_EQ(custom.Swatch, (TRect{4, 2, 130, 17}));
    EXPECT_TRUE(custom.Dots);
    EXPECT_EQ(custom.DotRects[0], (TRect{134, 12, 136, 15}));
    EXPECT_EQ(custom.DotRects[2], (TRect{142, 12, 144, 15}));
    EXPECT_FALSE(custom.Text);

    EXPECT_EQ(SwatchBorderColor(0x800000), 0x000000) << "navy";
    EXPECT_EQ(SwatchBorderColor(0xC0C0C0), 0x808080) << "silver";
    // Grey itself gets a black border, since a grey one could not be told from the swatch.
    EXPECT_EQ(SwatchBorderColor(0x808080), 0x000000);
}
