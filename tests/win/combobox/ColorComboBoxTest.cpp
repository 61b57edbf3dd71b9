// The colour combo box under Wine: its entries, the selected colour, names
// that survive a re-creation of the window, the Custom entry's colour dialog
// through the platform seam, and the swatch borders as painted.
#include "support/win32/FormFixture.h"

#include "controls/FcColorComboBox.h"
#include "framework/Builder.h"

using namespace corvale;

namespace {

// The fixture places one framed colour combo box on the form and counts its OnChange calls; a test
// calls Show when it needs the window. With every group shown the list has 43 entries: Default at
// index 0, the 16 basic colours from 1, the system colours, and Custom last at 42. Colours are
// chosen by value or by index, while CloseList plays the end of a choice made in the open list,
// which is what leads to the colour dialog. That dialog is answered by the recorder rec, so the
// answer has to be set before the list closes.
class ColorComboBoxTest : public test::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        combo = Place<TFcColorComboBox>(form.get(), Bounds(10, 10, 150, 21), [](TFcColorComboBox &c) {
            c.SetFrameVisible(true);
            c.SetItemHeight(19);
        });
        combo->OnChange = [this](TObject *) { ++changes; };
    }
    // The list closing after a choice in it, as the system tells it.
    void CloseList(WORD code)
    {
        HWND wnd = combo->Handle();
        WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(wnd));
        // A combo box reports to its parent, with its id in the low word, the code in the high
        // word and its handle in the last parameter. The choice or its cancelling comes first,
        // CBN_CLOSEUP after it.
        SendMessageA(GetParent(wnd), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(wnd));
        SendMessageA(GetParent(wnd), WM_COMMAND, MAKEWPARAM(id, CBN_CLOSEUP), reinterpret_cast<LPARAM>(wnd));
        Pump();
    }

    TFcColorComboBox *combo = nullptr;
    int changes = 0;
};

} // namespace

TEST_F(ColorComboBoxTest, EntriesFollowTheShowFlags)
{
    Show();
    EXPECT_EQ(combo->Items().Count(), 43);
    EXPECT_EQ(combo->ItemIndex(), 0) << "Default selected from the start";
    combo->SetShowSysColors(false);
    // 43 less the 25 system colours; without Default and Custom the 16 basic ones remain, and
    // Black moves up to index 0.
    EXPECT_EQ(combo->Items().Count(), 18);
    combo->SetShowDefaultColor(false);
    combo->SetShowCustomColor(false);
    EXPECT_EQ(combo->Items().Count(), 16);
    EXPECT_EQ(combo->Items()[0], "Black");
}

TEST_F(ColorComboBoxTest, SelectedColor)
{
    Show();
    combo->SetSelectedColor(clWindowText);
    EXPECT_EQ(combo->GetText(), "WindowText");
    EXPECT_EQ(combo->SelectedColor(), clWindowText);
    // Black is 0 as well, but Default stands before it in the list and is the one found.
    combo->SetSelectedColor(0);
    EXPECT_EQ(combo->ItemIndex(), 0) << "Default holds 0";
    // No entry has this colour, so it becomes the custom colour and the last entry is selected.
    combo->SetSelectedColor(0x123456);
    EXPECT_EQ(combo->ItemIndex(), 42);
    EXPECT_EQ(combo->CustomColor(), 0x123456);
    EXPECT_EQ(combo->SelectedColor(), 0x123456);
    EXPECT_EQ(changes, 3);
}

TEST_F(ColorComboBoxTest, RenamedItemSurvivesRecreation)
{
    Show();
    combo->SetSelectedColor(0x0000FF);
    // The name is replaced under its built-in key. Black is at index 1 here because Default comes
    // first.
    combo->ColorNames().Set("Black", "Schwarz");
    EXPECT_EQ(combo->Items()[1], "Schwarz");
    combo->Perform(CM_FONTCHANGED); // the window is made again
    EXPECT_EQ(combo->Items()[1], "Schwarz");
    EXPECT_EQ(combo->SelectedColor(), 0x0000FF);
}

TEST_F(ColorComboBoxTest, CustomEntryOpensTheColourDialog)
{
    TStringList custom{"ColorA=ff"};
    combo->SetCustomColors(custom);
    // Entries are brought to six capital hex digits as they are set.
    EXPECT_EQ(combo->CustomColors()[0], "ColorA=0000FF");
    Show();
    combo->SetSelectedColor(0x00FF00); // Lime
    // Choosing the entry by index opens nothing yet; the dialog comes with the notifications from
    // CloseList.
    combo->SetItemIndex(42);
    TColorDialogAnswer answer;
    answer.Color = 0x102030;
    answer.CustomColors.fill(0xFFFFFF);
    answer.CustomColors[1] = 0xABCDEF;
    rec.AnswerColorDialog(answer);
    rec.ClearLog();
    CloseList(CBN_SELENDOK);
    ASSERT_TRUE(rec.LastColorDialog().has_value());
    // ColorA fills the dialog's first slot, and the answer's second slot comes back as ColorB.
    EXPECT_EQ(rec.LastColorDialog()->CustomColors[0], 0x0000FF);
    EXPECT_EQ(rec.LastColorDialog()->Options, cdFullOpen);
    EXPECT_EQ(combo->SelectedColor(), 0x102030);
    EXPECT_EQ(combo->CustomColors()[1], "ColorB=ABCDEF");

    // Cancelling the list opens nothing.
    rec.ClearLog();
    CloseList(CBN_SELENDCANCEL);
    EXPECT_TRUE(rec.Log().empty());
}

TEST_F(ColorComboBoxTest, SwatchBordersShowDarkAndLightColours)
{
    combo->SetStyle(csOwnerDrawFixed);
    Show();
    struct Case {
        TColor color;
        // Written out for each case, not computed, so the test does not repeat the control's own
        // arithmetic.
        TColor border;
    } cases[] = {{0x800000, 0x000000}, {0xC0C0C0, 0x808080}};
    for (const auto &c : cases) {
        combo->SetSelectedColor(c.color);
        auto px = Snapshot(*combo);
        // The swatch of the edit part: 16 pixels wide, near the left edge.
        TColor left = static_cast<TColor>(GetPixel(px->Canvas().Handle(), 5, combo->Height() / 2));
        // x = 5 falls on the swatch's left border, x = 10 well inside it.
        TColor inside = static_cast<TColor>(GetPixel(px->Canvas().Handle(), 10, combo->Height() / 2));
        EXPECT_EQ(inside, c.color);
        EXPECT_EQ(left, c.border) << std::hex << c.color;
    }
}

TEST_F(ColorComboBoxTest, DefaultColourStandsInForWhatIsNoColour)
{
    combo->SetDefaultColor(0x00FF00);
    EXPECT_EQ(combo->SelectedColor(), 0x00FF00) << "the Default entry takes the colour";
    EXPECT_EQ(combo->GetItemColor(0), 0x00FF00);
    // "zz" is no hex number and gives way to the default colour; "$1A" is read as hex, with the
    // leading dollar sign.
    TStringList custom{"ColorA=zz", "ColorB=$1A"};
    combo->SetCustomColors(custom);
    EXPECT_EQ(combo->CustomColors()[0], "ColorA=00FF00");
    EXPECT_EQ(combo->CustomColors()[1], "ColorB=00001A");
    combo->SetCustomColor(-1);
    // Here -1 becomes 0, not the default colour set above.
    EXPECT_EQ(combo->CustomColor(), 0);
}
