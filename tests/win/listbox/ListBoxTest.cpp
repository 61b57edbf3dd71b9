// The framed list box under Wine: the typed-prefix search and its beeps,
// Escape and Backspace, headings painted in their band, items kept across a
// re-creation of the window, and the horizontal extent.
#include "ListBoxFixture.h"

#include "controls/FcListBox.h"

using namespace corvale;
using corvale::test::ListBoxTest;

namespace {

TFcListBox *MakeList(TWinControl *parent, std::initializer_list<std::string> items, int width = 150)
{
    auto *list = Place<TFcListBox>(parent, Bounds(10, 10, width, 120));
    for (const auto &s : items)
        list->Items().Add(s);
    return list;
}

} // namespace

TEST_F(ListBoxTest, TypedPrefixSelectsTheFirstItemBeginningWithIt)
{
    auto *list = MakeList(form.get(), {"Apple", "Banana", "mango", "Maple", "Melon"});
    Show();
    int matches = 0;
    list->OnMatch = [&](TObject *) { ++matches; };
    int clicks = 0;
    list->OnClick = [&](TObject *) { ++clicks; };
    Chars(list, "ma");
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->SearchText(), "ma");
    Chars(list, "p");
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(matches, 3);
    EXPECT_EQ(clicks, 0);

    Chars(list, "z"); // nothing begins with "mapz": one beep, all kept
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->SearchText(), "map");

    Chars(list, "\b");
    EXPECT_EQ(list->ItemIndex(), 2);
    list->SearchTimer().Fire(); // the memory runs out
    EXPECT_EQ(list->SearchText(), "");
    EXPECT_FALSE(list->SearchTimer().Running());
    Chars(list, "b");
    EXPECT_EQ(list->ItemIndex(), 1);
    Chars(list, "\b"); // emptying the prefix selects the first item
    EXPECT_EQ(list->ItemIndex(), 0);
    Chars(list, "\x1b");
    EXPECT_EQ(list->ItemIndex(), -1);
    rec.ClearLog();
    Chars(list, "\b"); // on nothing: kept as users know it, two beeps
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(ListBoxTest, NavigationKeysAndPressesForgetThePrefix)
{
    auto *list = MakeList(form.get(), {"Apple", "Banana", "Berry"});
    Show();
    Chars(list, "be");
    EXPECT_EQ(list->SearchText(), "be");
    KeyDown(list, VK_HOME);
    EXPECT_EQ(list->SearchText(), "");
    Chars(list, "b");
    Mouse(list, WM_LBUTTONDOWN, 5, 5);
    Mouse(list, WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(list->SearchText(), "");
}

TEST_F(ListBoxTest, HeadingsAreDrawnInTheirBandWithoutPrefixOrIndent)
{
    auto *list = MakeList(form.get(), {"//Events", "Birthday", "Meeting"});
    list->SetShowGroups(true);
    list->SetUseGradients(false);
    list->SetGroupColor(clYellow);
    list->SetItemIndent(12);
    Show();
    EXPECT_EQ(list->ItemCaption(0), "Events");
    EXPECT_EQ(list->ItemCaption(1), "Birthday");
    EXPECT_EQ(list->ItemGroupIndex(2), 0);
    auto shot = Snapshot(*list);
    const TRect heading = list->ItemRect(0);
    // The band fills the heading row (inside the focus rectangle of the caret
    // item); the text is in the heading font's colour.
    EXPECT_EQ(Pixel(*shot, 1, heading.Top + 1), ColorToRGB(clYellow));
    EXPECT_EQ(Pixel(*shot, heading.Right - 2, heading.Bottom - 2), ColorToRGB(clYellow));
    bool headingText = false;
    for (int x = 2; x < 60 && !headingText; ++x)
        for (int y = heading.Top; y < heading.Bottom && !headingText; ++y)
            headingText = Pixel(*shot, x, y) == ColorToRGB(clHighlight);
    EXPECT_TRUE(headingText);
    // An ordinary item leaves the indent in the window colour: no text there.
    const TRect item = list->ItemRect(1);
    for (int x = 0; x < 12; ++x)
        for (int y = item.Top; y < item.Bottom; ++y)
            ASSERT_EQ(Pixel(*shot, x, y), ColorToRGB(clWindow)) << x << "," << y;
}

TEST_F(ListBoxTest, ItemsSelectionAndScrollSurviveRecreation)
{
    auto *list = MakeList(form.get(), {});
    for (int i = 0; i < 40; ++i)
        list->Items().AddObject("Item " + std::to_string(i), reinterpret_cast<void *>(static_cast<intptr_t>(-1 - i)));
    Show();
    list->SetItemIndex(25);
    list->SetTopIndex(20);
    list->SetHorzScrollBar(true); // re-creates the window
    Pump();
    EXPECT_EQ(list->Count(), 40);
    EXPECT_EQ(list->Items().Get(39), "Item 39");
    EXPECT_EQ(list->Items().GetObject(0), reinterpret_cast<void *>(static_cast<intptr_t>(-1))); // data -1 is no error
    EXPECT_EQ(list->ItemIndex(), 25);
    EXPECT_EQ(list->TopIndex(), 20);
    EXPECT_THROW(list->Items().Get(40), EStringListError);
}

TEST_F(ListBoxTest, TheHorizontalBarIsThereOnlyWhenAskedFor)
{
    // Items wider than the control, in more columns than it shows: the
    // multi-column style would bring the bar too, HorzScrollBar alone decides.
    const struct {
        int Columns;
        bool HorzScrollBar;
    } Cases[] = {{0, false}, {0, true}, {2, false}, {2, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(std::to_string(C.Columns) + (C.HorzScrollBar ? " with the bar" : " without"));
        auto *list = MakeList(form.get(), {});
        for (int i = 0; i < 30; ++i)
            list->Items().Add("An item wider than the control, number " + std::to_string(i));
        list->SetColumns(C.Columns);
        list->SetHorzScrollBar(C.HorzScrollBar);
        Show();
        const bool hasBar = (GetWindowLongA(list->Handle(), GWL_STYLE) & WS_HSCROLL) != 0;
        EXPECT_EQ(hasBar, C.HorzScrollBar);
        delete list;
    }
}

TEST_F(ListBoxTest, LongItemTextsAreReadWholeAndWidenTheExtent)
{
    auto *list = MakeList(form.get(), {"short"});
    list->SetHorzScrollBar(true);
    Show();
    const std::string longText(12000, 'w');
    list->Items().Add(longText);
    EXPECT_EQ(list->Items().Get(1), longText);
    // Far beyond 16 bits: the extent is the width, not what is left of it after 65536.
    EXPECT_GT(list->HorzExtent(), 65536);
    list->Items().Delete(1);
    EXPECT_LT(list->HorzExtent(), 200);
}

TEST_F(ListBoxTest, ItemsTooWideForTheControlShowAHint)
{
    auto *list = MakeList(form.get(), {"", ""}, 100);
    Show();
    SetActiveWindow(form->Handle());
    Pump();
    // Texts measured as the control measures them: 150 and 90 pixels wide.
    HDC dc = GetDC(nullptr);
    std::string wide = "W", narrow = "W";
    {
        TCanvas c(dc);
        c.Font().Assign(list->Font());
        while (c.TextWidth(wide) < 150)
            wide += "W";
        while (c.TextWidth(narrow + "i") <= 90 - (100 - list->ClientWidth()))
            narrow += "i";
        c.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    list->Items().Put(0, wide);
    list->Items().Put(1, narrow);
    const TRect first = list->ItemRect(0), second = list->ItemRect(1);
    SendMessageA(list->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, (first.Top + first.Bottom) / 2));
    Pump();
    ASSERT_NE(list->ItemHintWindow(), nullptr);
    EXPECT_TRUE(list->ItemHintWindow()->Showing());
    EXPECT_EQ(list->ItemHintWindow()->Text(), wide);
    SendMessageA(list->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, (second.Top + second.Bottom) / 2));
    Pump();
    EXPECT_FALSE(list->ItemHintWindow()->Showing());
    list->SetShowItemHints(false);
    SendMessageA(list->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, (first.Top + first.Bottom) / 2));
    Pump();
    EXPECT_FALSE(list->ItemHintWindow()->Showing());
}

TEST_F(ListBoxTest, TheWheelScrollsLinesAndStopsAtTheTop)
{
    auto *list = MakeList(form.get(), {});
    for (int i = 0; i < 50; ++i)
        list->Items().Add("Item " + std::to_string(i));
    Show();
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    bool fired = false;
    list->OnMouseWheelDown = [&](TObject *, TShiftState, TPoint, bool &) { fired = true; };
    const LPARAM at = MAKELPARAM(list->ClientOrigin().X + 5, list->ClientOrigin().Y + 5);
    SendMessageA(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), at);
    Pump();
    EXPECT_EQ(list->TopIndex(), static_cast<int>(lines));
    EXPECT_FALSE(fired);
    SendMessageA(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
    SendMessageA(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
    Pump();
    EXPECT_EQ(list->TopIndex(), 0);
}
