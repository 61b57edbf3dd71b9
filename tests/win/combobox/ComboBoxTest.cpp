// The framed combo box under Wine with classic colours: prefix search and
// completion typed through posted messages, refused keys beeping through the
// platform seam, items with objects across a re-creation of the window, the
// frame painted inside the client area, and the values list.
#include "support/win32/FormFixture.h"

#include "controls/FcComboBox.h"
#include "framework/Builder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace corvale;

namespace {

// Combo places a framed combo box of the wanted style with five sorted items: Alpha 0, Beta 1,
// Mango 2, Maple 3 and Melon 4, the indexes that the tests expect. Three of them share the "M" and
// two the "Ma", which gives the prefix search something to tell apart. Tests place their boxes,
// call Show, move the focus and then type, one posted character at a time. A second box, placed
// lower down, often serves just to take the focus away, as leaving a box is what triggers some
// events and changes its look.
class ComboBoxTest : public test::FormTest {
protected:
    TFcComboBox *Combo(TComboBoxStyle style, int top = 10)
    {
        return Place<TFcComboBox>(form.get(), Bounds(10, top, 150, 21), [&](TFcComboBox &c) {
            c.SetStyle(style);
            c.SetFrameVisible(true);
            for (const char *s : {"Alpha", "Beta", "Mango", "Maple", "Melon"})
                c.Add(s);
        });
    }
    // Characters go where the system would send them: the edit part, if any.
    static void Type(TFcCustomComboBox *c, const std::string &text)
    {
        HWND target = c->EditHandle() ? c->EditHandle() : c->Handle();
        for (char ch : text) {
            // The cast keeps characters above 127 from being sign-extended into a wrong code.
            // Pumping after each one lets the search take it in before the next arrives.
            PostMessageA(target, WM_CHAR, static_cast<unsigned char>(ch), 1);
            Pump();
        }
    }
};

} // namespace

TEST_F(ComboBoxTest, ListStyleSelectsByTypedPrefix)
{
    auto *combo = Combo(csDropDownList);
    int changes = 0;
    combo->OnChange = [&](TObject *) { ++changes; };
    Show();
    Focus(combo);
    EXPECT_EQ(changes, 0);
    Type(combo, "m");
    EXPECT_EQ(changes, 1);
    // "ma" finds Mango again. The index stays at 2, yet OnChange fires a second time, as it does
    // for each typed character that finds an item.
    Type(combo, "a");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->GetText(), "Mango");
    EXPECT_EQ(changes, 2);
    Type(combo, "z");
    EXPECT_EQ(combo->ItemIndex(), 2) << "a prefix that finds nothing keeps the selection";
    EXPECT_EQ(Beeps(), 1);
    // Fired by hand instead of waiting. It clears the search text; otherwise the "b" would be
    // added to the prefix typed so far and find nothing.
    combo->SearchTimer().Fire();
    Type(combo, "b");
    EXPECT_EQ(combo->ItemIndex(), 1) << "after the timer a new search starts";
}

TEST_F(ComboBoxTest, EditStyleCompletesTypedText)
{
    auto *combo = Combo(csDropDown);
    int matches = 0;
    combo->OnMatch = [&](TObject *) { ++matches; };
    Show();
    Focus(combo);
    Type(combo, "b");
    EXPECT_EQ(combo->GetText(), "Beta");
    // The typed "b" stays in front of the selection and the added "eta" is selected, so the next
    // character typed replaces it.
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 3);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(matches, 1);

    combo->SetText("");
    combo->SetKeepSearchCase(true);
    Type(combo, "b");
    // The typed letter keeps its case and only the rest comes from the item.
    EXPECT_EQ(combo->GetText(), "beta");
    EXPECT_EQ(combo->SelLength(), 3);
}

TEST_F(ComboBoxTest, TextThatMatchesNothing)
{
    auto *combo = Combo(csDropDown);
    auto *strict = Combo(csDropDown, 50);
    strict->SetAllowEdit(false);
    int notInList = 0;
    combo->OnNotInList = [&](TObject *) { ++notInList; };
    Show();
    Focus(combo);
    // The "m" is completed to "Mango" with "ango" selected; the "x" replaces that part and leaves
    // "mx".
    Type(combo, "mx");
    EXPECT_EQ(combo->GetText(), "mx") << "editing allowed: the text stays as typed";
    EXPECT_EQ(Beeps(), 0);
    // Moving the focus away is what checks the text against the list and fires OnNotInList.
    Focus(strict);
    EXPECT_EQ(notInList, 1);

    Type(strict, "mx");
    // The "m" was completed as before, but "mx" begins no item, so the "x" is dropped and the
    // completed text stays.
    EXPECT_EQ(strict->GetText(), "Mango");
    EXPECT_EQ(Beeps(), 1) << "the refused character beeps";
    Focus(combo);
    combo->SetText("");
    Focus(strict);
    EXPECT_EQ(notInList, 1) << "an empty text is no stranger";
}

TEST_F(ComboBoxTest, ItemsAndObjectsSurviveARecreation)
{
    auto *combo = Combo(csDropDownList);
    int group = 7;
    // The sixth item, at index 5, carries a pointer that has to come through the new window
    // unharmed.
    combo->Items().AddObject("[Group]", &group);
    Show();
    combo->SetItemIndex(5);
    int deleted = 0;
    combo->OnDeleteItem = [&](TObject *, void *) { ++deleted; };
    combo->SetSorted(true); // creates the window again
    EXPECT_EQ(combo->Count(), 6);
    // Sorting may have moved the item, so it is looked up by its text.
    int at = combo->IndexOf("[Group]");
    EXPECT_EQ(combo->Items().Objects(at), &group);
    EXPECT_EQ(deleted, 0) << "re-creation deletes nothing";
    combo->Delete(at);
    EXPECT_EQ(deleted, 1);

    auto *edit = Combo(csDropDown, 50);
    Show();
    edit->SetText("Typed");
    edit->SetSorted(true); // creates the window again (the items are in order already)
    EXPECT_EQ(edit->GetText(), "Typed") << "a text that is no item";
    EXPECT_EQ(edit->ItemIndex(), -1);
    edit->SetItemIndex(3);
    // Changing the style back also has to keep text and selection, this time for a text that is an
    // item.
    edit->SetSorted(false);
    EXPECT_EQ(edit->GetText(), "Maple");
    EXPECT_EQ(edit->ItemIndex(), 3);
}

TEST_F(ComboBoxTest, ItemsCarryingDataAreReportedOnceWhenTheComboBoxGoes)
{
    int a = 1, b = 2, c = 3;
    std::vector<void *> reported;
    auto make = [&](TForm *parent) {
        auto *combo = Place<TFcComboBox>(parent, Bounds(10, 10, 150, 21), [](TFcComboBox &) {});
        combo->Items().AddObject("A", &a);
        // An item without data must not be reported, so three of the four are expected.
        combo->Items().AddObject("plain", nullptr);
        combo->Items().AddObject("B", &b);
        combo->Items().AddObject("C", &c);
        combo->OnDeleteItem = [&](TObject *, void *item) { reported.push_back(item); };
        return combo;
    };
    struct Case {
        const char *name;
        bool shown;
        // Ends the combo box's life in the way the case names; the pointer passed in is dead
        // afterwards.
        std::function<void(std::unique_ptr<TForm> &, TFcComboBox *)> free;
    };
    const Case cases[] = {
        {"the combo box freed", true, [](std::unique_ptr<TForm> &, TFcComboBox *combo) { delete combo; }},
        {"freed with its form", true, [](std::unique_ptr<TForm> &f, TFcComboBox *) { f.reset(); }},
        {"freed before it had a window", false,
         [](std::unique_ptr<TForm> &, TFcComboBox *combo) { delete combo; }},
        {"its window made again, then freed", true,
         [&](std::unique_ptr<TForm> &, TFcComboBox *combo) {
             combo->SetSorted(true); // creates the window again
             EXPECT_TRUE(reported.empty()) << "a new window deletes nothing";
             EXPECT_EQ(combo->Items().Objects(combo->IndexOf("B")), &b);
             delete combo;
         }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the form of the previous case, which is either empty or has already lost its
        // combo box.
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
        TFcComboBox *combo = make(form.get());
        if (k.shown)
            Show();
        // Makes sure the case tests what it says: freeing with a window and without one are
        // different paths.
        EXPECT_EQ(combo->HandleAllocated(), k.shown);
        reported.clear();
        k.free(form, combo);
        // The order of the reports is not part of the rule, so both lists are sorted. An item
        // reported twice would make the list longer and still fail.
        std::sort(reported.begin(), reported.end());
        std::vector<void *> expected{&a, &b, &c};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reported, expected) << "each item that carries data, once";
    }
}

TEST_F(ComboBoxTest, ValuesGiveEachItemAValue)
{
    auto *combo = Combo(csDropDownList);
    // Lines pair with items by index: Alpha has the value "A" and Mango "M". Beta's line is empty,
    // so its own text serves as its value, both when looking up and when reading.
    combo->Values().SetLines({"A", "", "M"});
    Show();
    combo->SetValue("M");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SetValue("Beta");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Value(), "Beta");
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Value(), "A");
}

TEST_F(ComboBoxTest, WritingValueFiresOnChangeOncePerNewValue)
{
    auto *combo = Combo(csDropDownList);
    combo->Values().SetLines({"A", "", "M"});
    Show();
    std::vector<std::string> changes;
    combo->OnChange = [&](TObject *) { changes.push_back(combo->Value()); };
    combo->SetValue("M");
    combo->SetValue("M"); // the same value: nothing
    // No item has this value, so the selection is cleared and the value reads as empty. That is a
    // change from "M" and fires once.
    combo->SetValue("none of them");
    EXPECT_EQ(changes, (std::vector<std::string>{"M", ""}));
    EXPECT_EQ(combo->ItemIndex(), -1);
    changes.clear();
    combo->Values().SetLines({"A", "B", "M"}); // the value is kept, quietly
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, FrameIsPaintedInsideTheClientArea)
{
    auto *combo = Combo(csDropDownList);
    auto *other = Combo(csDropDownList, 50);
    Show();
    // The focus goes to the other box, so that the first one is painted in its plain state.
    Focus(other);
    const TColor shadow = ColorToRGB(clBtnShadow), window = ColorToRGB(clWindow);
    auto px = WindowPixels(*combo);
    const int w = combo->Width(), h = combo->Height();
    EXPECT_EQ(Pixel(*px, 0, h / 2), shadow);
    EXPECT_EQ(Pixel(*px, 1, h / 2), window);
    // A third of the width, 50 of 150 pixels, is well clear of the drop-down button at the right.
    EXPECT_EQ(Pixel(*px, w / 3, 0), shadow);
    EXPECT_EQ(Pixel(*px, w / 3, h - 1), shadow);
    EXPECT_EQ(Pixel(*px, w / 3, h - 2), window);

    combo->SetFrameHotTrack(true);
    Focus(combo);
    px = WindowPixels(*combo);
    // This pixel was window colour before: the bold frame is two pixels thick instead of one.
    EXPECT_EQ(Pixel(*px, 1, h / 2), shadow) << "focused: the bold frame";
}

TEST_F(ComboBoxTest, KeysOfTheListStyles)
{
    auto *combo = Combo(csDropDownList);
    int changes = 0;
    combo->OnChange = [&](TObject *) { ++changes; };
    Show();
    Focus(combo);
    Type(combo, "mel");
    EXPECT_EQ(combo->ItemIndex(), 4);
    Type(combo, "\b");
    EXPECT_EQ(combo->ItemIndex(), 4) << "\"me\" still finds Melon";
    EXPECT_EQ(combo->SearchText(), "me");
    // The first Backspace leaves "m", which finds Mango; the second empties the search and goes to
    // Alpha at index 0.
    Type(combo, "\b\b");
    EXPECT_EQ(combo->ItemIndex(), 0) << "emptied: the first item";
    // Drops the beeps recorded so far, so that only those of the next key are counted.
    rec.ClearLog();
    Type(combo, "\b");
    EXPECT_EQ(Beeps(), 2) << "Backspace on an empty search beeps twice";
    combo->SetItemIndex(3);
    // Starts the count afresh, as the typing above has raised it.
    changes = 0;
    Type(combo, "\x1b");
    EXPECT_EQ(combo->ItemIndex(), 0) << "Escape with the list closed";
    EXPECT_EQ(changes, 1);
}

TEST_F(ComboBoxTest, WheelStepsThroughTheItems)
{
    auto *combo = Combo(csDropDownList);
    int changes = 0;
    combo->OnChange = [&](TObject *) { ++changes; };
    Show();
    Focus(combo);
    auto wheel = [&](int delta) {
        // The high word carries the turn as a signed number: -120 travels as 0xFF88 and is read
        // back as -120. Positive is away from the user, towards the first item.
        SendMessageA(combo->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        Pump();
    };
    wheel(120);
    EXPECT_EQ(combo->ItemIndex(), 0) << "from no selection: the first item";
    EXPECT_EQ(changes, 0) << "quietly";
    wheel(-120);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    combo->SetItemIndex(4);
    wheel(-120);
    EXPECT_EQ(combo->ItemIndex(), 4) << "the last item stays";
    // Still 1: selecting by code fires nothing, and neither does a turn that finds no further
    // item.
    EXPECT_EQ(changes, 1);
    combo->SetItemIndex(0);
    wheel(120);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ComboBoxTest, ReadOnlyIgnoresKeysAndTheWheel)
{
    auto *list = Combo(csDropDownList);
    auto *edit = Combo(csDropDown, 50);
    Show();
    for (TFcComboBox *combo : {list, edit}) {
        // From Beta, the "m", the Down key and the wheel would each lead to another item, so if
        // one of them got through it would show.
        combo->SetItemIndex(1);
        combo->SetReadOnly(true);
        Focus(combo);
        Type(combo, "m");
        // Keys go to the edit part where there is one, the wheel to the combo box itself.
        HWND keys = combo->EditHandle() ? combo->EditHandle() : combo->Handle();
        PostMessageA(keys, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageA(combo->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
        Pump();
        EXPECT_EQ(combo->ItemIndex(), 1);
        EXPECT_EQ(combo->GetText(), "Beta");
    }
}

TEST_F(ComboBoxTest, TabOnEnterMovesTheFocusOn)
{
    auto *combo = Combo(csDropDown);
    // Placed after the first box, and so the next one in the tab order.
    auto *next = Combo(csDropDown, 50);
    combo->SetTabOnEnter(true);
    Show();
    Focus(combo);
    Type(combo, "\r");
    EXPECT_TRUE(next->Focused());
}

TEST_F(ComboBoxTest, FocusColourFollowsTheEditPart)
{
    auto *combo = Combo(csDropDown);
    auto *other = Combo(csDropDown, 50);
    combo->SetFocusColor(clInfoBk);
    Show();
    Focus(other);
    EXPECT_EQ(combo->Color(), clWindow);
    Focus(combo);
    // In this style the system's focus lies in the edit part, a child window, and still the combo
    // box has to count as focused.
    EXPECT_TRUE(combo->Focused());
    EXPECT_EQ(combo->Color(), clInfoBk);
    combo->SetEnabled(false);
    // Disabled wins over the focus colour.
    EXPECT_EQ(combo->Color(), clBtnFace);
}

TEST_F(ComboBoxTest, OwnerDrawnItemsGetTheWholeDrawingState)
{
    auto *combo = Combo(csOwnerDrawFixed);
    std::vector<TOwnerDrawState> states;
    combo->OnDrawItem = [&](TWinControl *, int, TRect, TOwnerDrawState state) { states.push_back(state); };
    Show();
    // Showing the window may have drawn items already; only the message built below is to count.
    states.clear();
    TBitmap canvas(150, 20);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = 1;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_SELECTED | ODS_FOCUS | ODS_DISABLED | ODS_COMBOBOXEDIT;
    dis.hwndItem = combo->Handle();
    dis.hDC = canvas.Canvas().Handle();
    dis.rcItem = {0, 0, 150, 20};
    // Sent straight to the control in the form in which a parent hands the message back, so that
    // the test decides the state bits. All four set above must arrive together in one call.
    SendMessageA(combo->Handle(), CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    // Has to stop the test on failure, as states[0] is read next.
    ASSERT_EQ(states.size(), 1u);
    for (TOwnerDrawStateFlag flag : {odSelected, odFocused, odDisabled, odComboBoxEdit})
        EXPECT_TRUE(states[0].Contains(flag)) << flag;
}
