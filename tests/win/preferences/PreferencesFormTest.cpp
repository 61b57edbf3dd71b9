// The preferences window: it opens on its first page with every tab shown,
// loading writes nothing, only changed pages are applied, the date format's
// sample and stored form, the hot-key clash, the event styles edited through
// the sample list, and the shortcut list's commands (buttons and menu).
#include "support/AppSettingsScope.h"
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"
#include "win/dialogkit/ModalAnswer.h"

#include "app/dialogs/KeyboardShortcutForm.h"
#include "app/dialogs/PreferencesForm.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/KeyboardShortcut.h"
#include "model/Locale.h"
#include "model/MainData.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PromptRecorder;
using corvale::test::TModalAnswer;

namespace {

// Shows no menu: notes what the menu held when asked and chooses the item
// with the caption Choose (none when empty).
struct ChoosingPresenter : IMenuPresenter {
    std::string Choose;
    std::vector<TPopupMenu *> Menus;
    std::vector<std::string> Items; // "caption" or "caption (disabled)", last menu shown
    TMenuItem *Present(TPopupMenu &Menu, TPoint) override
    {
        // Menus gains one entry for each menu shown, so its size counts them, while Items
        // describes only the latest one.
        Menus.push_back(&Menu);
        Items.clear();
        TMenuItem *Chosen = nullptr;
        for (int I = 0; I < Menu.Items()->Count(); ++I) {
            TMenuItem *Item = Menu.Items()->Items(I);
            Items.push_back(Item->Caption() + (Item->Enabled() ? "" : " (disabled)"));
            // A disabled item is passed over even when its caption matches, and the result is then
            // null, the same as when nothing was chosen.
            if (Item->Caption() == Choose && Item->Enabled())
                Chosen = Item;
        }
        return Chosen;
    }
};

// Packs x into the low word and y into the high word, the layout in which mouse messages carry
// client coordinates.
LPARAM At(TPoint P) { return MAKELPARAM(P.X, P.Y); }

// A click of the mouse on a point of a window, as the system posts it.
void ClickAt(TWinControl &Control, TPoint P, UINT Down = WM_LBUTTONDOWN, UINT Up = WM_LBUTTONUP)
{
    // The real cursor is moved as well, so code that asks for the cursor position instead of
    // reading the message finds the same point.
    const TPoint Screen = Control.ClientToScreen(P);
    SetCursorPos(Screen.X, Screen.Y);
    // The messages are posted, not sent, so nothing has happened when this returns. Callers run
    // Pump() before they look at the result. Any Down message other than WM_LBUTTONDOWN is sent
    // with the right button's flag.
    PostMessageA(Control.Handle(), Down, Down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, At(P));
    PostMessageA(Control.Handle(), Up, 0, At(P));
}

// Halves are cut off by integer division: Left 10 and Right 21 give x = 15.
TPoint Middle(const TRect &R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// The colours a window shows inside a rectangle of its client area.
std::vector<COLORREF> ShownColors(TWinControl &Control, const TRect &R)
{
    HWND Wnd = Control.Handle();
    // RDW_UPDATENOW paints before the call returns, so the pixels read below belong to the current
    // state and not to a paint still waiting in the queue.
    RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::vector<COLORREF> Colors;
    HDC Dc = GetDC(Wnd);
    // Right and Bottom are exclusive, as in Windows rectangles. An empty rectangle gives an empty
    // list, in which no colour is ever found.
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            Colors.push_back(GetPixel(Dc, X, Y));
    ReleaseDC(Wnd, Dc);
    return Colors;
}

bool Shows(const std::vector<COLORREF> &Colors, TColor Color)
{
    // System colours such as clWindow are resolved to real RGB values first, since GetPixel
    // returns only those. The match is exact, so a single pixel of the pure colour is enough and a
    // blended shade does not count.
    return std::find(Colors.begin(), Colors.end(), static_cast<COLORREF>(ColorToRGB(Color))) != Colors.end();
}

// Stands in for the main window and notes each change the form asks for as text, in order. A test
// can thus compare the whole log and catch calls that are missing, extra or out of order. Colour
// changes are noted without their value.
class HostLog : public IPreferencesHost {
public:
    std::vector<std::string> Calls;
    void RefillEventList() override { Calls.push_back("refill"); }
    void SetMainFontSize(int Size) override { Calls.push_back("font " + std::to_string(Size)); }
    // A query, not a change, so it leaves no entry; otherwise merely asking for the colour would
    // spoil the checks for an empty log.
    TColor EventListColor() override { return clWhite; }
    void SetEventListColor(TColor) override { Calls.push_back("event color"); }
    void RepaintEventList() override { Calls.push_back("repaint"); }
    void SetUserAccntListColor(TColor) override { Calls.push_back("account color"); }
    void SetIdleInterval(int Ms) override { Calls.push_back("idle " + std::to_string(Ms)); }
    void SetCountdownEndSound(const std::string &File) override { Calls.push_back("end sound " + File); }
};

// Puts known settings, shortcuts, formats and time behind the globals that the form works with.
// Forms opened by a test are locals of its body, so they are gone before TearDown takes these
// objects away again.
class PreferencesFormTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Later checks lean on these values: this format is item 0 of the date list, and the
        // activation key is the one the logon key is made to clash with.
        AppSettings.DateFormat = "yyyy-MM-dd";
        AppSettings.ActivateHotKey = "Ctrl+Shift+M";
        AppSettings.LogonHotKey = "Ctrl+Shift+L";
        // The global is a plain pointer, so the previous list is remembered here and put back in
        // TearDown, before Shortcuts is destroyed.
        PreviousList = KeyboardShortcutList;
        KeyboardShortcutList = &Shortcuts;
        Shortcuts.Add("Ctrl+Alt+1", "one");
        // A shortcut without a hot key; its row shows "None", which must turn back into an empty
        // string when stored.
        Shortcuts.Add("", "two");
        Shortcuts.Add("Ctrl+Alt+3", "three");
        // English names are fixed so that a sample such as "Dec 12, 2025" does not depend on the
        // machine's language.
        SetFormatSettings(&EnglishFormatSettings());
        Clock.Set(46003.0); // 2025-12-12
        SetClock(&Clock);
    }
    void TearDown() override
    {
        // The global still points at the Clock member, so it is cleared while that member exists.
        SetClock(nullptr);
        SetFormatSettings(nullptr);
        KeyboardShortcutList = PreviousList;
        FrameworkTest::TearDown();
    }
    std::unique_ptr<TfmPreferences> Open()
    {
        auto form = std::make_unique<TfmPreferences>(nullptr, Host, TPreferencesSources{9, clWhite, clWhite, 120000});
        form->Show();
        // Show alone leaves messages waiting; pumping them lets the window settle before a test
        // measures or clicks it.
        Pump();
        return form;
    }

    corvale::test::AppSettingsScope Settings;
    TKeyboardShortcutList Shortcuts;
    TKeyboardShortcutList *PreviousList = nullptr;
    TFixedClock Clock;
    HostLog Host;
};

TEST_F(PreferencesFormTest, OpensOnItsFirstPageWithEveryTabShown)
{
    auto form = Open();
    TFcPageControl &pages = *form->PageControl;
    EXPECT_EQ(pages.ActivePage(), form->tsGeneral);
    EXPECT_EQ(pages.TabIndex(), 0) << "the first tab selected";
    EXPECT_TRUE(IsWindowVisible(form->tsGeneral->Handle())) << "its page shown";
    EXPECT_EQ(form->HelpContext(), 100);
    // At the dialog's own font, as the tab strip measures its captions.
    EXPECT_FALSE(pages.NeedScroller());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pages.IsTabShown(i)) << i;
        // A tab can count as shown and still run past the edge, so its right side is measured
        // against the strip's width too.
        EXPECT_LE(pages.TabRect(i).Right, pages.ClientWidth()) << i;
    }

    // A tab clicked shows its page; the first tab brings the first page back.
    ClickAt(pages, Middle(pages.TabRect(4)));
    Pump();
    EXPECT_EQ(pages.ActivePage(), form->tsHotKeys);
    // The form's help context follows the active page: 100 on the first, 140 on the fifth.
    EXPECT_EQ(form->HelpContext(), 140);
    ClickAt(pages, Middle(pages.TabRect(0)));
    Pump();
    EXPECT_EQ(pages.ActivePage(), form->tsGeneral);
}

TEST_F(PreferencesFormTest, EveryPagesBoxesAreFramed)
{
    corvale::test::ClassicLook look;
    auto form = Open();
    TFcPageControl &pages = *form->PageControl;
    for (int i = 0; i < 5; ++i) {
        ClickAt(pages, Middle(pages.TabRect(i)));
        Pump();
        // Stops the test if the click did not switch pages; otherwise the previous page would be
        // examined again and pass in place of this one.
        ASSERT_EQ(pages.ActivePageIndex(), i);
        // Compared with an empty list, not tested with empty(), so a failure prints what was
        // found.
        EXPECT_EQ(corvale::test::UnframedBoxes(*pages.ActivePage()), std::vector<std::string>{}) << i;
    }
    EXPECT_TRUE(form->buSelectStartSound->ShowHint()) << "the sound buttons show their hints";
    EXPECT_TRUE(form->buTestEndSound->ShowHint());
}

TEST_F(PreferencesFormTest, OpeningAndClosingWritesNothing)
{
    // A copy, since the form writes into the global itself and a reference would change along with
    // it.
    const TAppSettings before = AppSettings;
    const std::string list = Shortcuts.GetAsText();
    auto form = Open();
    EXPECT_FALSE(form->buApply->Enabled()) << "loading left no mark";
    EXPECT_EQ(form->cbDateFormat->ItemIndex(), 0);
    EXPECT_EQ(form->laSDFSample->Caption(), "2025-12-12");
    EXPECT_EQ(form->lvShortcuts->Items().Count(), 3);
    EXPECT_EQ(form->lvShortcuts->Items().Item(1)->Caption(), "None");
    // OK is pressed, not Cancel, because OK is the path that writes. With no page marked as
    // changed, even that must leave settings, list and host untouched.
    form->buOK->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(AppSettings.DateFormat, before.DateFormat);
    EXPECT_EQ(AppSettings.LogonHotKey, before.LogonHotKey);
    EXPECT_EQ(Shortcuts.GetAsText(), list);
}

TEST_F(PreferencesFormTest, OnlyTheChangedPagesAreApplied)
{
    auto form = Open();
    form->cbDateFormat->SetItemIndex(9);
    // The handler is called by hand because setting the index from code stands in for a user's
    // choice, which would raise the event.
    form->cbDateFormat->OnChange(form->cbDateFormat);
    EXPECT_EQ(form->laSDFSample->Caption(), "Dec 12, 2025") << "\"m\" shown as months";
    EXPECT_TRUE(form->buApply->Enabled());
    form->buApply->Click();
    EXPECT_EQ(AppSettings.DateFormat, "MMM dd, yyyy");
    // Comparing the whole log also proves that no sound, idle or colour call was made.
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"refill", "font 9"}));
    // Applying clears the mark. The OK further down relies on this: it must not apply the date
    // format a second time.
    EXPECT_FALSE(form->buApply->Enabled());

    // Only the sounds: nothing else is written.
    Host.Calls.clear();
    const std::string logon = AppSettings.LogonHotKey;
    // Here setting the text is enough to mark the page, with no handler called by hand.
    form->edEndSound->SetText("C:\\end.wav");
    form->buOK->Click();
    EXPECT_EQ(AppSettings.CntDnEndSound, "C:\\end.wav");
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"end sound C:\\end.wav"}));
    EXPECT_EQ(AppSettings.LogonHotKey, logon);

    // Reopened: the same format item is selected again.
    auto again = Open();
    // Checks the way back: the stored "MMM dd, yyyy" must be matched to item 9, although the list
    // displays its formats in another spelling.
    EXPECT_EQ(again->cbDateFormat->ItemIndex(), 9);
}

TEST_F(PreferencesFormTest, AStartupModeOfNoChoiceIsStoredAsNormalWhenTheGeneralPageIsApplied)
{
    // 7 belongs to none of the three radio buttons, so all of them stay unchecked after loading.
    AppSettings.StartupMode = 7;
    auto form = Open();
    EXPECT_FALSE(form->rbStartConditional->Checked());
    EXPECT_FALSE(form->rbStartMinimized->Checked());
    EXPECT_FALSE(form->rbStartNormal->Checked());
    form->buOK->Click();
    EXPECT_EQ(AppSettings.StartupMode, 7) << "nothing changed, nothing applied";

    auto again = Open();
    // The click serves only to mark the page as changed. Applying then writes all of the page's
    // values, and with no radio button checked the startup mode becomes 2.
    again->ckAutoSave->Click();
    again->buOK->Click();
    EXPECT_EQ(AppSettings.StartupMode, 2);

    // The counterpart: 1 has a radio button, so applying the page for the same unrelated reason
    // keeps it instead of falling back to 2.
    AppSettings.StartupMode = 1;
    auto known = Open();
    EXPECT_TRUE(known->rbStartMinimized->Checked());
    known->ckAutoSave->Click();
    known->buOK->Click();
    EXPECT_EQ(AppSettings.StartupMode, 1);
}

TEST_F(PreferencesFormTest, IdleMinutesCheckTheLockAndAClashingHotKeyIsRefused)
{
    // Starts unchecked, so the check mark seen below can come only from the change of minutes.
    AppSettings.LockOnIdle = false;
    auto form = Open();
    form->seIdleTime->SetValue(5);
    EXPECT_TRUE(form->ckLockOnIdle->Checked());
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Shift+M"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    EXPECT_EQ(form->hkAutoLogon->HotKey(), scNone) << "the activation key's";
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Alt+3"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    EXPECT_EQ(form->hkAutoLogon->HotKey(), scNone) << "a shortcut row's";
    // A free combination is kept, which shows that the two refusals above were due to the clash
    // and not to the control rejecting everything.
    form->hkAutoLogon->SetHotKey(TextToShortCut("Ctrl+Alt+9"));
    form->hkAutoLogon->OnChange(form->hkAutoLogon);
    form->buOK->Click();
    EXPECT_EQ(AppSettings.LogonHotKey, "Ctrl+Alt+9");
    EXPECT_TRUE(AppSettings.LockOnIdle);
    // 5 minutes * 60 * 1000 = 300000 ms. The entry is searched for because the applied pages may
    // make other calls too.
    EXPECT_NE(std::find(Host.Calls.begin(), Host.Calls.end(), "idle 300000"), Host.Calls.end());
}

TEST_F(PreferencesFormTest, DeletingShortcutsAsksAndMarksThePage)
{
    PromptRecorder prompts;
    auto form = Open();
    TListItems &rows = form->lvShortcuts->Items();
    rows.Item(0)->SetSelected(true);
    EXPECT_TRUE(form->buModifyShortcut->Enabled());
    // The answer is set before the click, as the question is asked while Click() is still running.
    prompts.Answer(mrNo);
    form->buDeleteShortcuts->Click();
    EXPECT_EQ(rows.Count(), 3);
    // Row 0 is still selected after the refusal, so this makes two selected rows. Modify works on
    // a single row and is switched off, while Delete changes its question to the plural.
    rows.Item(2)->SetSelected(true);
    EXPECT_FALSE(form->buModifyShortcut->Enabled()) << "two rows";
    prompts.Answer(mrYes);
    form->buDeleteShortcuts->Click();
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Delete selected shortcut?", "Delete selected shortcuts?"}));
    EXPECT_EQ(rows.Count(), 1);
    form->buOK->Click();
    ASSERT_EQ(Shortcuts.Count(), 1);
    EXPECT_EQ(Shortcuts.GetItem(0)->Keys, "two");
    EXPECT_EQ(Shortcuts.GetItem(0)->HotKey, "") << "\"None\" stored empty";
}

TEST_F(PreferencesFormTest, StylesAreEditedForTheStatusOfTheClickedSampleRow)
{
    // One number serves as the sample row, the index in the status box and the index in the style
    // array.
    constexpr int Future = 4, DueForNotice = 1;
    // The two styles differ in colour, bold and underline, so a form that kept showing the
    // previous row's style would be caught. The fields after the colour begin with bold, italic
    // and underline.
    AppSettings.EventListStyles[Future] = {static_cast<std::int32_t>(clGreen), true, false, false, false};
    AppSettings.EventListStyles[DueForNotice] = {static_cast<std::int32_t>(clNavy), false, false, true,
                                                 false};
    const auto before = AppSettings.EventListStyles;
    auto form = Open();
    TFcPageControl &pages = *form->PageControl;
    ClickAt(pages, Middle(pages.TabRect(1)));
    Pump();
    ASSERT_EQ(pages.ActivePage(), form->tsEventList);
    EXPECT_EQ(form->cbEventStatus->ItemIndex(), 0) << "the first status on entry";
    TFcListView &sample = *form->lvEventSample;

    ClickAt(sample, Middle(sample.Items().Item(Future)->DisplayRect(LVIR_BOUNDS)));
    Pump();
    EXPECT_EQ(form->cbEventStatus->ItemIndex(), Future) << "the status follows the row";
    EXPECT_EQ(form->cbEventFontColor->SelectedColor(), clGreen);
    EXPECT_TRUE(form->ckFontBold->Checked());
    EXPECT_FALSE(form->ckFontUnderline->Checked());
    // Filling the boxes from a style must not count as the user editing them, or merely looking at
    // a row would mark the page.
    EXPECT_FALSE(form->buApply->Enabled()) << "showing a style changes nothing";
    EXPECT_FALSE(sample.Items().Item(Future)->Focused()) << "the selected row has no focus mark";

    // The style boxes and the colour write into the clicked status only.
    ClickAt(*form->ckFontItalic, {5, form->ckFontItalic->Height() / 2});
    Pump();
    form->cbEventFontColor->SetSelectedColor(clRed);
    form->cbEventFontColor->OnChange(form->cbEventFontColor);
    Pump();
    EXPECT_TRUE(form->buApply->Enabled());
    // The form's working copy is checked before OK; bold is kept from the old style while italic
    // and red are new.
    EXPECT_EQ(form->State().EventStyles[Future],
              (TListItemStyle{static_cast<std::int32_t>(clRed), true, true, false, false}));
    const TRect futureRow = sample.Items().Item(Future)->DisplayRect(LVIR_LABEL);
    const TRect pastRow = sample.Items().Item(0)->DisplayRect(LVIR_LABEL);
    // A selected row is drawn in highlight colours, which would hide the red text, so the
    // selection is cleared before the pixels are read.
    sample.ClearSelection();
    Pump();
    EXPECT_TRUE(Shows(ShownColors(sample, futureRow), clRed)) << "the sample shows the new colour";
    // Without this check, a sample that painted all its rows red would pass.
    EXPECT_FALSE(Shows(ShownColors(sample, pastRow), clRed));

    // Another row: its own style is shown, and showing it changes neither.
    ClickAt(sample, Middle(sample.Items().Item(DueForNotice)->DisplayRect(LVIR_BOUNDS)));
    Pump();
    EXPECT_EQ(form->cbEventStatus->ItemIndex(), DueForNotice);
    EXPECT_EQ(form->cbEventFontColor->SelectedColor(), clNavy);
    EXPECT_FALSE(form->ckFontItalic->Checked());
    EXPECT_TRUE(form->ckFontUnderline->Checked());
    EXPECT_EQ(form->State().EventStyles[DueForNotice], before[DueForNotice]);
    EXPECT_EQ(form->State().EventStyles[Future].Color, static_cast<std::int32_t>(clRed));

    // A click below the rows leaves no row selected and changes nothing.
    ClickAt(sample, {sample.ClientWidth() / 2, sample.ClientHeight() - 3});
    Pump();
    EXPECT_EQ(form->cbEventStatus->ItemIndex(), DueForNotice);

    form->buOK->Click();
    EXPECT_EQ(AppSettings.EventListStyles[Future],
              (TListItemStyle{static_cast<std::int32_t>(clRed), true, true, false, false}));
    // Status 1 was displayed but not edited, so it has to be unchanged like those never clicked.
    for (int Status : {0, 1, 2, 3})
        EXPECT_EQ(AppSettings.EventListStyles[static_cast<std::size_t>(Status)],
                  before[static_cast<std::size_t>(Status)])
            << Status;
    EXPECT_NE(std::find(Host.Calls.begin(), Host.Calls.end(), "repaint"), Host.Calls.end());
}

TEST_F(PreferencesFormTest, TheShortcutListsMenuDoesWhatTheButtonsDo)
{
    ChoosingPresenter menu;
    IMenuPresenter *previous = SetMenuPresenter(&menu);
    PromptRecorder prompts;
    auto form = Open();
    TFcPageControl &pages = *form->PageControl;
    ClickAt(pages, Middle(pages.TabRect(4)));
    Pump();
    TFcListView &list = *form->lvShortcuts;
    const TRect row0 = list.Items().Item(0)->DisplayRect(LVIR_BOUNDS);

    // A right click on a row selects it and offers the three commands.
    ClickAt(list, Middle(row0), WM_RBUTTONDOWN, WM_RBUTTONUP);
    Pump();
    // One right click must open exactly one menu; the assertion also guards the access to Menus[0]
    // below.
    ASSERT_EQ(menu.Menus.size(), 1u);
    EXPECT_EQ(menu.Menus[0], form->pmShortcuts);
    EXPECT_EQ(menu.Items,
              (std::vector<std::string>{"&New shortcut...", "&Modify shortcut...", "&Delete shortcuts..."}));

    // Modify opens the editor on the row, ready to accept it.
    menu.Choose = "&Modify shortcut...";
    bool okEnabled = false;
    std::string shown;
    {
        // The editor runs modally inside Pump(), so the callback has to close it whatever it
        // finds: Cancel is clicked if OK is disabled. OK's state is read before the text is
        // replaced, so it tells about the row as it was. The findings are kept in locals and
        // checked after the editor has closed.
        auto editor = TModalAnswer::For<TfmKeyboardShortcut>([&](TfmKeyboardShortcut &f) {
            okEnabled = f.buOK->Enabled();
            shown = f.GetHotKeyText() + " " + f.GetKeyboardString();
            f.SetKeyboardString("uno");
            (okEnabled ? f.buOK : f.buCancel)->Click();
        });
        ClickAt(list, Middle(row0), WM_RBUTTONDOWN, WM_RBUTTONUP);
        Pump();
        // Confirms that the editor really appeared, so a failure here is told apart from wrong
        // contents.
        EXPECT_TRUE(editor.Met);
    }
    EXPECT_EQ(shown, "Ctrl+Alt+1 one");
    EXPECT_TRUE(okEnabled) << "the row's string is valid as it stands";
    // The hot key is the row's caption and the string to type is its first subitem.
    EXPECT_EQ(list.Items().Item(0)->SubItems().at(0), "uno");
    EXPECT_TRUE(form->buApply->Enabled());

    // Two rows: Modify is offered disabled, Delete asks about both.
    list.Items().Item(0)->SetSelected(true);
    list.Items().Item(2)->SetSelected(true);
    menu.Choose = "&Delete shortcuts...";
    prompts.Answer(mrYes);
    list.Items().Item(2)->SetFocused(true);
    // The keyboard's way to a context menu: Windows asks for it when the menu key is released. In
    // the second message the two top bits say that the key was down and is now going up, and the
    // low 1 is the repeat count.
    PostMessageA(list.Handle(), WM_KEYDOWN, VK_APPS, 1);
    PostMessageA(list.Handle(), WM_KEYUP, VK_APPS, 0xC0000001);
    Pump();
    EXPECT_EQ(menu.Items, (std::vector<std::string>{"&New shortcut...", "&Modify shortcut... (disabled)",
                                                    "&Delete shortcuts..."}));
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Delete selected shortcuts?"}));
    ASSERT_EQ(list.Items().Count(), 1);
    EXPECT_EQ(list.Items().Item(0)->SubItems().at(0), "two");

    // New, from a click on the empty part of the list.
    menu.Choose = "&New shortcut...";
    {
        auto editor = TModalAnswer::For<TfmKeyboardShortcut>([&](TfmKeyboardShortcut &f) {
            f.SetKeyboardString("added");
            f.buOK->Click();
        });
        ClickAt(list, {list.ClientWidth() / 2, list.ClientHeight() - 5}, WM_RBUTTONDOWN, WM_RBUTTONUP);
        Pump();
        EXPECT_TRUE(editor.Met);
    }
    ASSERT_EQ(list.Items().Count(), 2);
    // The new row goes to the end, and as the editor was given no hot key, it shows "None".
    EXPECT_EQ(list.Items().Item(1)->Caption(), "None");
    EXPECT_EQ(list.Items().Item(1)->SubItems().at(0), "added");
    SetMenuPresenter(previous);
}

} // namespace
