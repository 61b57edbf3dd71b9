// The find window over a list of events: Find enabling, the history, the
// search with its wrap question, and hiding when found.
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include "app/dialogs/FindEventForm.h"
#include "controls/FcListView.h"
#include "model/DateTime.h"
#include "model/EventUnit.h"

#include <memory>
#include <string>
#include <vector>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;

namespace {

// Types Text into the search box as the user would (replacing what is there),
// so that the box's list has no item selected.
void TypeSearch(TfmFindEvent &Find, const char *Text)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(Find.cbSearchString->Handle(), &info));
    Find.cbSearchString->SetText("");
    for (const char *p = Text; *p; ++p)
        SendMessageA(info.hwndItem, WM_CHAR, static_cast<unsigned char>(*p), 0);
    ASSERT_EQ(Find.cbSearchString->GetText(), Text);
}

std::vector<std::string> HistoryOf(TfmFindEvent &Find)
{
    std::vector<std::string> Items;
    for (int i = 0; i < Find.cbSearchString->Items().Count(); ++i)
        Items.push_back(Find.cbSearchString->Items()[i]);
    return Items;
}

// A host window with a report list of events, and the find window over it.
class FindEventTest : public FrameworkTest {
protected:
    std::unique_ptr<TForm> Host;
    std::unique_ptr<TFcListView> List;
    std::vector<TCustomEvent> Events;
    std::unique_ptr<TfmFindEvent> Find;

    void Start(std::initializer_list<const char *> Names)
    {
        Host = std::make_unique<TForm>(nullptr);
        Host->SetBounds(0, 0, 300, 200);
        List = std::make_unique<TFcListView>(nullptr);
        List->SetParent(Host.get());
        List->SetViewStyle(vsReport);
        Events.resize(Names.size());
        int i = 0;
        for (const char *Name : Names) {
            Events[i].PredefIndex = -1;
            Events[i].Name = Name;
            Events[i].EventDate = EncodeDate(2026, 12, 20 + i);
            AddRow(i++);
        }
        Host->Show();
        Find = std::make_unique<TfmFindEvent>(nullptr, *List, Host.get());
        Find->Show();
        Pump();
    }
    // The row of Events[Index], at the end.
    void AddRow(int Index)
    {
        TListItem *row = List->Items().Add();
        row->SetCaption(Events[Index].Name);
        row->SetData(&Events[Index]);
    }
    void TearDown() override
    {
        Find.reset();
        List.reset();
        Host.reset();
        FrameworkTest::TearDown();
    }
};

} // namespace

TEST_F(FindEventTest, SearchesTheRowsAndKeepsItsHistory)
{
    Start({"Birthday", "Christmas Day", "Payday"});
    TfmFindEvent &find = *Find;
    TFcListView &list = *List;
    EXPECT_EQ(find.HelpContext(), 35);
    {
        corvale::test::ClassicLook look;
        EXPECT_EQ(corvale::test::UnframedBoxes(find), std::vector<std::string>{}) << "the search box";
    }
    EXPECT_FALSE(find.buFind->Enabled());
    find.cbSearchString->SetText("   ");
    find.cbSearchString->OnChange(find.cbSearchString);
    EXPECT_FALSE(find.buFind->Enabled()) << "blanks only";
    find.cbSearchString->SetText("day");
    find.cbSearchString->OnChange(find.cbSearchString);
    EXPECT_TRUE(find.buFind->Enabled());

    PromptRecorder prompts;
    list.SetSelected(list.Items().Item(1));
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), list.Items().Item(2)) << "the next match after the selection";
    EXPECT_FALSE(find.Visible()) << "found: the window hides";
    EXPECT_TRUE(find.HasSearchString());
    ASSERT_EQ(find.cbSearchString->Items().Count(), 1);

    prompts.Answer(mrYes);
    EXPECT_TRUE(find.FindNext(false));
    EXPECT_EQ(list.Selected(), list.Items().Item(0)) << "wrapped on Yes";
    EXPECT_EQ(prompts.Texts().size(), 1u);

    // The history: each typed search goes on top;
    // a picked one moves to the top.
    TypeSearch(find, "pay");
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), list.Items().Item(2));
    EXPECT_EQ(HistoryOf(find), (std::vector<std::string>{"pay", "day"}));
    TypeSearch(find, "birth");
    prompts.Answer(mrYes);
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), list.Items().Item(0));
    EXPECT_EQ(HistoryOf(find), (std::vector<std::string>{"birth", "pay", "day"}));
    find.cbSearchString->SetItemIndex(2);
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), list.Items().Item(1));
    EXPECT_EQ(HistoryOf(find), (std::vector<std::string>{"day", "birth", "pay"}));
}

// The day changes while the restart question is up and the refilled list is
// shorter than the row the search started from: the restarted pass searches
// the rows that are left.
TEST_F(FindEventTest, RestartsOverTheRowsLeftAfterTheQuestion)
{
    Start({"Payday", "Birthday", "Christmas Day", "Anniversary"});
    TfmFindEvent &find = *Find;
    TFcListView &list = *List;

    const struct {
        const char *What;
        const char *Text;
        int RowsLeft;
        int Expected; // the row selected afterwards; -1: the search found none
    } Cases[] = {
        {"the rows left hold a match", "day", 2, 0},
        {"nothing left matches", "christmas", 1, -1},
        {"emptied", "christmas", 0, -1},
    };
    for (const auto &C : Cases) {
        while (list.Items().Count() < 4)
            AddRow(list.Items().Count());
        list.ClearSelection();
        list.SetSelected(list.Items().Item(2));
        PromptRecorder prompts;
        prompts.WhileAsked = [&] {
            while (list.Items().Count() > C.RowsLeft)
                list.Items().Delete(list.Items().Count() - 1);
        };
        prompts.Answer(mrYes);
        TypeSearch(find, C.Text);
        find.buFind->Click();
        ASSERT_EQ(list.Items().Count(), C.RowsLeft) << C.What;
        if (C.Expected < 0) {
            EXPECT_TRUE(find.Visible()) << C.What << ": not found, the window stays";
            EXPECT_EQ(prompts.Texts().back(), "Event for \"" + std::string(C.Text) + "\" not found!") << C.What;
        } else {
            EXPECT_EQ(list.Selected(), list.Items().Item(C.Expected)) << C.What;
            find.Show();
        }
    }
}

// An anniversary shows its ordinal where its name holds the year in square
// brackets: the search matches what the row shows, not the stored year.
TEST_F(FindEventTest, AnAnniversaryIsFoundByItsOrdinalNotItsYear)
{
    Start({"Payday", "[2021] Wedding anniversary"}); // on 21 December 2026: the 5th
    TfmFindEvent &find = *Find;
    TFcListView &list = *List;
    ASSERT_EQ(Events[1].GetDisplayName(), "5th Wedding anniversary");
    PromptRecorder prompts;
    TypeSearch(find, "5th wedding");
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), list.Items().Item(1));
    EXPECT_TRUE(prompts.Texts().empty());

    find.Show();
    list.ClearSelection();
    TypeSearch(find, "2021");
    find.buFind->Click();
    EXPECT_EQ(list.Selected(), nullptr);
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Event for \"2021\" not found!"}));
}
