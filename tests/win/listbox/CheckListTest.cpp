// The check list and the tabbed list box under Wine: the texts their window
// holds, toggling by glyph, item and space bar, the veto, disabled items and
// headings, states kept across a re-creation of the window and a sort, the
// packed text form, glyph pixels, cells and automatic tab stops.
#include "ListBoxFixture.h"

#include "support/AppSettingsScope.h"

#include "app/dialogs/ExportForm.h"
#include "app/dialogs/logic/ExportWizard.h"
#include "controls/FcCheckList.h"

#include <algorithm>
#include <functional>
#include <sstream>

using namespace corvale;
using corvale::test::ListBoxTest;

namespace {

// Works real list box windows with mouse and key messages and compares three views of the same
// items: the control's own lists, the texts the window answers with, and painted pixels. Most
// tests build their list with MakeList, whose handler writes reported state changes to one log,
// then call Show to bring the window up. Texts, states and flags are set sometimes before that
// call and sometimes after, since the control has to carry them over from one phase to the other.
// The input helpers pump messages before they return, so an expectation can follow them directly.
class CheckListTest : public ListBoxTest {
protected:
    // Fills the list before the change handler is attached, so the log starts empty. An empty list
    // of items suits tests that add their own later or need to control what exists before the
    // window.
    TFcCheckList *MakeList(std::initializer_list<std::string> items)
    {
        auto *list = Place<TFcCheckList>(form.get(), Bounds(10, 10, 200, 120));
        for (const auto &s : items)
            list->Items().Add(s);
        // An entry is the item index and the state's number: "1=1" means item 1 became checked.
        // The numbers are 0 for unchecked, 1 for checked and 2 for grayed, which the space bar
        // test relies on too.
        list->OnChange = [this](TObject *, int index, TCheckBoxState state) {
            changes.push_back(std::to_string(index) + "=" + std::to_string(state));
        };
        return list;
    }
    // The middle of an item's glyph, and of its text.
    TPoint GlyphPoint(TFcCheckList *list, int index)
    {
        // The rectangle is asked for at call time, so scrolling and columns are already in it.
        // Eight pixels from its left edge lands inside the 13-pixel glyph.
        TRect r = list->ItemRect(index);
        return {r.Left + 8, (r.Top + r.Bottom) / 2};
    }
    TPoint TextPoint(TFcCheckList *list, int index)
    {
        // Sixty pixels in is past the glyph and its indent, so the press counts as one on the
        // text.
        TRect r = list->ItemRect(index);
        return {r.Left + 60, (r.Top + r.Bottom) / 2};
    }
    void Click(TFcCheckList *list, TPoint down, TPoint up)
    {
        // Press and release take separate points so that a test can let go somewhere else than it
        // pressed.
        Mouse(list, WM_LBUTTONDOWN, down.X, down.Y);
        Mouse(list, WM_LBUTTONUP, up.X, up.Y);
    }
    void Space(TFcCheckList *list)
    {
        // A real press reaches a window as key down, character and key up. Sending the whole
        // sequence also runs the character past the typed-prefix search, which must not take the
        // space for itself.
        KeyDown(list, VK_SPACE);
        Chars(list, " ");
        KeyUp(list, VK_SPACE);
    }

    // Starts empty in each test, because the test framework builds a new fixture object for every
    // one.
    std::vector<std::string> changes;
};

} // namespace

namespace {

// An item's text as the window answers for it.
std::string WindowText(HWND list, int index)
{
    // The length leaves out the terminator, and a bad index gives LB_ERR, which is negative.
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return "<no item>";
    // One byte more than the length, for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // Cuts the terminator off again. An error return of -1 is raised to 0 first, as it would
    // otherwise turn into a huge unsigned size.
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

} // namespace

TEST_F(CheckListTest, TheExportWizardsDetailsPagesHoldTheirColumnNames)
{
    corvale::test::AppSettingsScope settings;
    struct Case {
        bool accounts;
        std::vector<std::string> names;
    };
    // Copies either caption container into a vector of strings, so both kinds of export fit the
    // same Case.
    const auto names = [](const auto &captions) { return std::vector<std::string>(captions.begin(), captions.end()); };
    for (const Case &c : {Case{false, names(EventColumnCaptions())}, Case{true, names(UserAccntColumnCaptions())}}) {
        SCOPED_TRACE(c.accounts ? "accounts" : "events");
        // A new wizard per case, so the second one starts from its first page again.
        TfmExport wizard(nullptr);
        wizard.SetExportKind(c.accounts);
        wizard.Show();
        Pump();
        // Runs the button's click without a mouse. The page it leads to depends on the export kind
        // set before Show.
        wizard.buNext->Click();
        Pump();
        TFcCheckList *list = c.accounts ? wizard.cklUserAccntDetails : wizard.cklEventDetails;
        ASSERT_EQ(wizard.PageControl->ActivePage(), c.accounts ? wizard.tsUserAccntDetails : wizard.tsEventDetails);
        const HWND window = list->Handle();
        EXPECT_TRUE(IsWindowUnicode(window)) << "the list box of the program's common controls";
        // Must hold before the loop, which asks the window for exactly this many indexes.
        ASSERT_EQ(SendMessageA(window, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(c.names.size()));
        for (int i = 0; i < static_cast<int>(c.names.size()); ++i) {
            // The window and the string list are checked apart, since the window could hold a
            // damaged text while the strings still read correctly.
            EXPECT_EQ(WindowText(window, i), c.names[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(list->Items().Get(i), c.names[static_cast<std::size_t>(i)]) << i;
        }
        wizard.Hide();
    }
}

TEST_F(CheckListTest, EveryListBoxHoldsTheTextsGivenToIt)
{
    struct Case {
        const char *name;
        // Returns the common base class, so one body of checks serves all four kinds of list.
        std::function<TFcCustomListBox *(TForm *)> make;
    };
    const Case cases[] = {
        {"list box", [](TForm *f) { return Place<TFcListBox>(f, Bounds(10, 10, 200, 120)); }},
        {"tabbed list box", [](TForm *f) { return Place<TFcTabbedListBox>(f, Bounds(10, 10, 200, 120)); }},
        {"check list", [](TForm *f) { return Place<TFcCheckList>(f, Bounds(10, 10, 200, 120)); }},
        {"sorted check list", [](TForm *f) {
             auto *list = Place<TFcCheckList>(f, Bounds(10, 10, 200, 120));
             // Sorting is switched on while the list is still empty, so the later additions have
             // to find their own places.
             list->SetSorted(true);
             return list;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFcCustomListBox *list = c.make(form.get());
        // This text is given before the window exists and has to be handed over to it on Show; the
        // next two go to a living window.
        list->Items().Add("Before the window\tone");
        Show();
        list->Items().Add("After it\ttwo");
        list->Items().Insert(1, "Inserted");
        // Add sorts but Insert takes its index literally, even in a sorted list. "After it" and
        // "Before the window" are in order when "Inserted" goes in at 1, so it lands between them
        // although the alphabet would put it last.
        const std::vector<std::string> expected = list->Sorted()
            ? std::vector<std::string>{"After it\ttwo", "Inserted", "Before the window\tone"}
            : std::vector<std::string>{"Before the window\tone", "Inserted", "After it\ttwo"};
        ASSERT_EQ(list->Items().Count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(WindowText(list->Handle(), i), expected[static_cast<std::size_t>(i)]) << i;
        // The next case places its list at the same spot on the same form.
        delete list;
    }
}

TEST_F(CheckListTest, SortingCarriesStatesAndFlagsWithTheirItems)
{
    // "\xC9" "cho" sorts after every plain letter byte by byte but beside "e..."
    // for the window, and "_under" before the letters byte by byte.
    const std::vector<std::string> texts{"delta", "Alpha", "charlie", "bravo", "\xC9" "cho", "_under", "echo"};
    // Finds the expected state by text, not by index, so it holds for whatever order the sort
    // produced. A failed ASSERT in here leaves just this lambda.
    auto expectCarried = [](TFcCheckList *list) {
        ASSERT_EQ(list->Items().Count(), 7);
        for (int i = 0; i < 7; ++i) {
            const std::string text = list->Items().Get(i);
            SCOPED_TRACE(text);
            EXPECT_EQ(list->ItemState(i), text == "charlie" ? cbChecked : text == "bravo" ? cbGrayed : cbUnchecked);
            EXPECT_EQ(list->ItemEnabled(i), text != "\xC9" "cho" && text != "_under");
        }
    };
    // The indexes refer to the unsorted order: 2 is "charlie", 3 is "bravo", and 4 and 5 are the
    // two items to disable. It therefore has to run before sorting is switched on.
    auto fill = [&](TFcCheckList *list) {
        for (const std::string &t : texts)
            list->Items().Add(t);
        list->SetItemState(2, cbChecked);
        list->SetItemState(3, cbGrayed);
        list->SetItemEnabled(4, false);
        list->SetItemEnabled(5, false);
    };
    {
        SCOPED_TRACE("sorted with a window, then re-created");
        auto *list = MakeList({});
        Show();
        fill(list);
        list->SetSorted(true);
        expectCarried(list);
        EXPECT_EQ(list->Items().Get(0), "_under");
        list->SetFrameVisible(!list->FrameVisible()); // re-creates the window
        expectCarried(list);
        delete list;
    }
    {
        SCOPED_TRACE("sorted before the window");
        auto *list = MakeList({});
        // Here the control must sort without a window's help, and the order must still fit the
        // states once Show has created the window.
        fill(list);
        list->SetSorted(true);
        expectCarried(list);
        Show();
        expectCarried(list);
        list->Items().Add("aardvark");
        // "aardvark" moves the items behind it down by one, so the item is looked up by text
        // instead of by a fixed index.
        EXPECT_EQ(list->ItemState(list->Items().IndexOf("charlie")), cbChecked) << "an item added later moves none";
        list->SetFrameVisible(!list->FrameVisible());
        EXPECT_EQ(list->ItemState(list->Items().IndexOf("charlie")), cbChecked);
        EXPECT_FALSE(list->ItemEnabled(list->Items().IndexOf("\xC9" "cho")));
        delete list;
    }
}

TEST_F(CheckListTest, AGlyphClickTogglesOnReleaseInsideOnly)
{
    auto *list = MakeList({"Alpha", "Beta", "Gamma"});
    Show();
    Click(list, TextPoint(list, 1), TextPoint(list, 1));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->ItemState(1), cbUnchecked) << "a click on the text only selects";
    const TPoint g = GlyphPoint(list, 1);
    // Press and release are sent one by one, to look at the state between them.
    Mouse(list, WM_LBUTTONDOWN, g.X, g.Y);
    EXPECT_EQ(list->ItemState(1), cbUnchecked) << "nothing before the release";
    Mouse(list, WM_LBUTTONUP, g.X, g.Y);
    EXPECT_EQ(list->ItemState(1), cbChecked);
    EXPECT_EQ(changes, (std::vector<std::string>{"1=1"}));
    // The point lies left of and below the 200 x 120 control, so the press on the glyph is given
    // up and no change is logged.
    Click(list, g, {-20, 300}); // released outside the control
    EXPECT_EQ(list->ItemState(1), cbChecked);
    EXPECT_EQ(changes.size(), 1u);

    list->SetToggleOnItemClick(true);
    Click(list, TextPoint(list, 2), TextPoint(list, 2));
    EXPECT_TRUE(list->ItemChecked(2));
    // Item 1 from the glyph click and item 2 from the click on its text.
    EXPECT_EQ(list->CheckedCount(), 2);
}

TEST_F(CheckListTest, SpaceBarCyclesWithAndWithoutGrayedAndAVetoStopsIt)
{
    auto *list = MakeList({"Alpha", "Beta"});
    Show();
    list->SetFocus();
    list->SetItemIndex(0);
    Pump();
    std::string seen;
    for (int i = 0; i < 2; ++i) {
        Space(list);
        seen += std::to_string(list->ItemState(0));
    }
    // Checked, then unchecked again: without grayed there are two states to go round.
    EXPECT_EQ(seen, "10");
    list->SetAllowGrayed(true);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Space(list);
        seen += std::to_string(list->ItemState(0));
    }
    // With grayed allowed the round from unchecked is grayed, checked, unchecked.
    EXPECT_EQ(seen, "210");
    EXPECT_EQ(list->SearchText(), "") << "the space bar is no search";

    changes.clear();
    list->OnChanging = [](TObject *, int, TCheckBoxState, bool &allow) { allow = false; };
    Space(list);
    EXPECT_EQ(list->ItemState(0), cbUnchecked);
    EXPECT_TRUE(changes.empty());
    // A refused toggle must not stay armed, or a later key or release could still carry it out.
    EXPECT_FALSE(list->TogglePending());
}

TEST_F(CheckListTest, DisabledItemsAndHeadingsDoNotToggle)
{
    // The leading slashes make item 0 a heading; ItemCaption leaves them out.
    auto *list = MakeList({"//Fields", "Alpha", "Beta"});
    list->SetToggleOnItemClick(true);
    Show();
    Click(list, TextPoint(list, 0), TextPoint(list, 0));
    list->SetItemChecked(0, true); // set by hand: still no count for a heading
    EXPECT_EQ(list->CheckedCount(), 0);
    EXPECT_EQ(list->ItemCaption(0), "Fields");
    list->SetItemEnabled(2, false);
    Click(list, TextPoint(list, 2), TextPoint(list, 2));
    EXPECT_EQ(list->ItemState(2), cbUnchecked);
    // Covers SetItemChecked as well as the clicks: a state set from code raises no OnChange.
    EXPECT_TRUE(changes.empty());

    // Enabling or disabling the control overwrites the flags of its items, so the one disabled on
    // item 2 above is gone afterwards.
    list->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(list->ItemEnabled(i));
    list->SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(list->ItemEnabled(i)) << i << ": enabling again enables every item";
}

TEST_F(CheckListTest, RecreationKeepsTextsStatesFlagsSelectionAndScroll)
{
    auto *list = MakeList({});
    for (int i = 0; i < 30; ++i)
        list->Items().Add("Item " + std::to_string(i));
    Show();
    list->SetItemState(3, cbGrayed);
    list->SetItemChecked(25, true);
    list->SetItemEnabled(26, false);
    list->SetItemIndex(27);
    // Comes after the selection, because selecting an item may scroll the list to show it.
    list->SetTopIndex(20);
    list->SetFrameVisible(true); // re-creates the window
    Pump();
    ASSERT_EQ(list->Items().Count(), 30);
    EXPECT_EQ(list->Items().Get(29), "Item 29");
    EXPECT_EQ(list->ItemState(3), cbGrayed);
    EXPECT_TRUE(list->ItemChecked(25));
    EXPECT_FALSE(list->ItemEnabled(26));
    EXPECT_TRUE(list->ItemEnabled(25));
    EXPECT_EQ(list->ItemIndex(), 27);
    EXPECT_EQ(list->TopIndex(), 20);
}

TEST_F(CheckListTest, StringsCarryStatesThroughTheirTextFormAndEdits)
{
    auto *list = MakeList({"Alpha", "Beta"});
    list->SetItemChecked(0, true);
    list->SetItemEnabled(1, false);
    std::ostringstream out;
    list->Items().SaveToStream(out);
    // A line holds "&", the checked digit, a space, the enabled digit, a space and the text.
    EXPECT_EQ(out.str(), "&1 1 Alpha\r\n&0 0 Beta\r\n");

    std::istringstream in(out.str() + "Plain\r\n&1 7 Odd\r\n&1\r\n");
    list->Items().LoadFromStream(in);
    // Loading replaces the old items: two saved lines and three added ones give 5, not 7.
    ASSERT_EQ(list->Items().Count(), 5);
    EXPECT_EQ(list->Items().Get(0), "Alpha");
    EXPECT_TRUE(list->ItemChecked(0));
    EXPECT_FALSE(list->ItemEnabled(1));
    EXPECT_EQ(list->Items().Get(2), "Plain");
    // Lines that only look packed are kept as they are, unchecked and enabled.
    EXPECT_EQ(list->Items().Get(3), "&1 7 Odd");
    EXPECT_EQ(list->Items().Get(4), "&1");
    EXPECT_TRUE(list->ItemEnabled(4));

    list->Items().Put(0, "Alpha 2");
    EXPECT_TRUE(list->ItemChecked(0));
    // State and flag travel with the text, so the check moves to index 1 and the disabled flag to
    // index 0.
    list->Items().Exchange(0, 1);
    EXPECT_EQ(list->Items().Get(1), "Alpha 2");
    EXPECT_TRUE(list->ItemChecked(1));
    EXPECT_FALSE(list->ItemEnabled(0));
    list->Items().Delete(0);
    EXPECT_TRUE(list->ItemChecked(0));
}

TEST_F(CheckListTest, GlyphsAreTheCheckBoxGlyphsInTheListColours)
{
    auto *list = MakeList({"Alpha", "Beta"});
    list->SetItemChecked(1, true);
    Show();
    auto shot = Snapshot(*list);
    auto markPixels = [&](int index) {
        TRect r = list->ItemRect(index);
        // The glyph is placed from the text rectangle, hence the indent added to the left edge
        // first.
        TPoint at = GlyphPosition({r.Left + list->ItemIndent(), r.Top, r.Right, r.Bottom}, 13, 13,
                                  list->ItemHeight(), false);
        int n = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                n += Pixel(*shot, at.X + x, at.Y + y) == ColorToRGB(clHighlight);
        // The frame of the glyph in FrameColor.
        EXPECT_EQ(Pixel(*shot, at.X, at.Y + 6), ColorToRGB(list->FrameColor()));
        return n;
    };
    EXPECT_EQ(markPixels(0), 0);
    EXPECT_GT(markPixels(1), 10);
}

TEST_F(CheckListTest, CellsAndAutomaticTabStops)
{
    auto *list = MakeList({"x\ty\tz", "wide cell\tb"});
    Show();
    // The column comes first, then the item. Item 0 has columns 0 to 2 and the list has items 0
    // and 1, so column 3 and item 2 both throw.
    EXPECT_EQ(list->Cells(1, 0), "y");
    EXPECT_THROW(list->Cells(3, 0), EListError);
    EXPECT_THROW(list->Cells(0, 2), EListError);
    list->SetCells(1, 0, "why");
    EXPECT_EQ(list->Items().Get(0), "x\twhy\tz");
    EXPECT_TRUE(list->TabStops().Count() == 0);
    list->SetTabStopsMode(tsmAutomatic);
    // The longest row has three cells, which need two stops between them.
    ASSERT_EQ(list->TabStops().Count(), 2);
    HDC dc = GetDC(nullptr);
    int wide;
    {
        TCanvas c(dc);
        c.Font().Assign(list->Font());
        wide = c.TextWidth("wide cell") + list->GlyphWidth();
        // The canvas has to let go of the device context before ReleaseDC gives it back.
        c.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    // Stops count in tab units, not pixels: a first cell 100 pixels wide with a unit of 5 would
    // give 100 / 5 + 4 = 24.
    EXPECT_EQ(list->TabStops().Items(0), wide / list->TabUnit() + 4);
    list->Items().Add("a much wider first cell\tq");
    EXPECT_GT(list->TabStops().Items(0), wide / list->TabUnit() + 4);
}

TEST_F(CheckListTest, ColumnsOfTheExportWindowToggleTheItemUnderTheGlyph)
{
    auto *list = MakeList({"Event name", "Event date", "Event time", "Days notice", "Days left", "Frequency",
                           "Auto-clear", "Alarm time", "Alarm link", "Event notes"});
    list->SetColumns(3);
    list->SetItemHeight(19);
    list->SetToggleOnItemClick(true);
    list->SetFrameVisible(true);
    list->SetBounds(10, 10, 390, 80);
    Show();
    // At 19 pixels a row, about four rows fit into the height of 80, so item 7 belongs to the
    // second column.
    const TRect r = list->ItemRect(7);
    ASSERT_GT(r.Left, 100) << "item 7 lies in a later column";
    Click(list, {r.Left + 8, r.Top + 9}, {r.Left + 8, r.Top + 9});
    EXPECT_TRUE(list->ItemChecked(7));
    EXPECT_EQ(list->CheckedCount(), 1);
    EXPECT_EQ(list->ItemCaption(7), "Alarm time");
}

TEST_F(CheckListTest, CustomGlyphsGiveTheCellOfStateAndEnabledFlag)
{
    auto *list = MakeList({"Alpha", "Beta"});
    // Six 10 x 10 cells, each one colour: unchecked, checked, grayed, then disabled.
    const TColor cells[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    TBitmap strip(60, 10);
    for (int c = 0; c < 6; ++c) {
        strip.Canvas().Brush().SetColor(cells[c]);
        strip.Canvas().FillRect(Bounds(c * 10, 0, 10, 10));
    }
    list->SetCustomGlyphs(strip);
    EXPECT_TRUE(list->UseCustomGlyphs());
    EXPECT_EQ(list->GlyphWidth(), 10);
    EXPECT_EQ(list->ItemIndent(), 18);
    list->SetItemChecked(0, true);
    list->SetItemEnabled(1, false);
    Show();
    auto shot = Snapshot(*list);
    auto glyphColour = [&](int index) {
        TRect r = list->ItemRect(index);
        TPoint at = GlyphPosition({r.Left + list->ItemIndent(), r.Top, r.Right, r.Bottom}, 10, 10,
                                  list->ItemHeight(), false);
        return Pixel(*shot, at.X + 5, at.Y + 5);
    };
    // Cells run by state, with the disabled ones three further on: enabled and checked is 0 + 1,
    // disabled and unchecked is 3 + 0.
    EXPECT_EQ(glyphColour(0), cells[1]);
    EXPECT_EQ(glyphColour(1), cells[3]);
    // An empty bitmap brings back the built-in 13-pixel glyph.
    list->SetCustomGlyphs(TBitmap());
    EXPECT_FALSE(list->UseCustomGlyphs());
    EXPECT_EQ(list->GlyphWidth(), 13);
}

TEST_F(CheckListTest, StopsAndExtentFollowItemsAddedBeforeTheWindow)
{
    auto *list = MakeList({});
    list->SetTabStopsMode(tsmAutomatic);
    list->SetHorzScrollBar(true);
    list->Items().Add("a rather wide first cell\tb");
    list->Items().Add("c\td");
    // Adding items and measuring them must not create the window early.
    EXPECT_FALSE(list->HandleAllocated());
    Show();
    ASSERT_EQ(list->TabStops().Count(), 1);
    EXPECT_GT(list->TabStops().Items(0), 20);
    // The extent is in pixels and the stop in tab units, so the stop is multiplied out before they
    // are compared.
    EXPECT_GT(list->HorzExtent(), list->TabStops().Items(0) * list->TabUnit());
}
