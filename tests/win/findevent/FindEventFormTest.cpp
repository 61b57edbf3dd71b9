// The find window over a list of events: Find enabling, the history, the
// search with its wrap question, and hiding when found.
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"

#include "app/dialogs/FindEventForm.h"
#include "controls/FcListView.h"
#include "model/DateTime.h"
#include "model/EventUnit.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;

TEST_F(FrameworkTest, FindEventSearchesTheRowsAndKeepsItsHistory)
{
    TForm host(nullptr);
    host.SetBounds(0, 0, 300, 200);
    TFcListView list(nullptr);
    list.SetParent(&host);
    list.SetViewStyle(vsReport);
    std::vector<TCustomEvent> events(3);
    const char *names[] = {"Birthday", "Christmas Day", "Payday"};
    for (int i = 0; i < 3; ++i) {
        events[i].PredefIndex = -1;
        events[i].Name = names[i];
        events[i].EventDate = EncodeDate(2026, 12, 20 + i);
        TListItem *row = list.Items().Add();
        row->SetCaption(names[i]);
        row->SetData(&events[i]);
    }
    host.Show();
    TfmFindEvent find(nullptr, list, &host);
    find.Show();
    Pump();
    EXPECT_EQ(find.HelpContext(), 35);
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
}
