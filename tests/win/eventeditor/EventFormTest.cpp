// The event editor's window: routes walked with its own buttons, the
// buttons of each mode, and events read back after Finish.
#include "support/PlatformRecorder.h"
#include "support/PromptRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "win/dialogkit/FramedBoxes.h"

#include "app/dialogs/EventDialogs.h"
#include "app/dialogs/EventForm.h"
#include "app/dialogs/logic/EventWizard.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/EventUnit.h"

#include <algorithm>
#include <vector>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Sunday 2025-12-07, 08:00.
const TDateTime Today = EncodeDate(2025, 12, 7);

// Each test gets a new fixture, so the fixed clock, the settings and the single group "Work" start
// the same every time. Tests open forms on the shared group list and drive them through their own
// controls and handlers.
class EventFormTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The defaults come first, so that the short date format set next is not overwritten. A
        // test that needs another format sets it in its own body, as the layout test does.
        InitAppSettings();
        AppSettings.DateFormat = "yyyy-MM-dd";
        // A date plus a time of day makes one moment: the 7th at 08:00. The scoped clock is built
        // on this one, so this one has to exist first.
        Clock.emplace(Today + EncodeTime(8, 0, 0));
        Installed.emplace(*Clock);
        Groups.Add("Work");
    }
    void TearDown() override
    {
        // The scoped clock goes before the base class tears down, the reverse of the order in
        // SetUp, and while the clock it was given still exists.
        Installed.reset();
        FrameworkTest::TearDown();
    }

    // Opens the window on an event, or on none for a new one. The event stays the caller's: Finish
    // writes into that same object, so it must live as long as the form is used. Event and mode
    // are set before Show, so the first page is already right when the form appears.
    std::unique_ptr<TfmEvent> Open(TCustomEvent *Event, int Mode)
    {
        auto Form = std::make_unique<TfmEvent>(nullptr, Groups);
        Form->SetEvent(Event);
        Form->SetEditMode(Mode);
        Form->Show();
        Pump();
        return Form;
    }
    static int Page(TfmEvent &Form) { return Form.PageControl->ActivePageIndex(); }
    // Presses Next until Finish shows, recording each page.
    static std::vector<int> NextToFinish(TfmEvent &Form)
    {
        // The page showing at the start is the first entry, so a walk begun halfway lists only the
        // rest of the route, beginning with the page it started from.
        std::vector<int> Pages{Page(Form)};
        // The longest route checked here has 12 pages, that is 11 presses. The limit of 20 ends
        // the loop if Next never hides, and the page list then fails the comparison instead of
        // hanging the run.
        for (int Guard = 0; Form.buNext->Visible() && Guard < 20; ++Guard) {
            EXPECT_TRUE(Form.buNext->Enabled()) << "on page " << Page(Form);
            Form.buNext->Click();
            Pages.push_back(Page(Form));
        }
        return Pages;
    }
    static void TypeName(TfmEvent &Form, const std::string &Name)
    {
        Form.cbEventName->SetTextNoComplete(Name);
        // The handler is called directly, with the box as its sender, so that the rule that
        // enables Next has run on the new text before the caller looks at the button.
        Form.cbEventName->OnChange(Form.cbEventName);
    }

    // Declared before the scoped clock, so that it is destroyed after it, even when TearDown did
    // not get that far.
    std::optional<TFixedClock> Clock;
    std::optional<TScopedClock> Installed;
    TEventGroupList Groups;
};

// A weekly event at 10:00 with an alarm at 9:30, a countdown and a note.
std::unique_ptr<TCustomEvent> TimedEvent()
{
    // The fields get values that are easy to tell apart, so that a page which loses or resets one
    // shows up when the event is compared after an edit or a copy.
    auto Event = std::make_unique<TCustomEvent>();
    // Minus one marks an event with a name of its own. An event made from a holiday carries the
    // holiday's index here and an empty name.
    Event->PredefIndex = -1;
    Event->Name = "Stand-up";
    Event->EventDate = EncodeDate(2025, 12, 10) + EncodeTime(10, 0, 0);
    Event->Recurring = true;
    Event->FreqUnitCnt = 1;
    // The unit is 0 for years, 1 for months and 2 for weeks, so a count of 1 with unit 2 reads
    // "Every week".
    Event->FreqFactor = 2;
    Event->FixDay = true;
    Event->DayOfMonth = 10;
    Event->SetWeekDay(4, true); // Wednesday
    Event->DaysNotice = 3;
    Event->AutoClear = true;
    Event->Alarm = true;
    Event->AlarmTime = EncodeDate(2025, 12, 10) + EncodeTime(9, 30, 0);
    Event->AlarmMinutes = 12; // not the 30 minutes between them: chosen by the user
    Event->PopupAlarmWindow = false;
    Event->RunAlarmShortcut = true;
    Event->AlarmShortcut = "https://meet.example";
    Event->DeleteEvent = true;
    Event->Notes = "room 4";
    return Event;
}

TEST_F(EventFormTest, ANewEventWalksTheFullRouteOnceANameIsTyped)
{
    auto Form = Open(nullptr, emFull);
    EXPECT_EQ(Page(*Form), epName);
    EXPECT_EQ(Form->laTitle->Caption(), "New Event Name");
    EXPECT_TRUE(Form->buNext->Visible());
    EXPECT_FALSE(Form->buNext->Enabled()) << "no name yet";
    EXPECT_FALSE(Form->buBack->Visible());
    EXPECT_FALSE(Form->buFinish->Visible());
    TypeName(*Form, "D");
    EXPECT_TRUE(Form->buNext->Enabled());
    TypeName(*Form, "");
    EXPECT_FALSE(Form->buNext->Enabled()) << "cleared again";
    TypeName(*Form, "Dentist");

    // Once only: the route passes the date and the disposition pages.
    Form->buNext->Click();
    // Four presses in all lead from the name over the group, days of notice and auto-clear pages
    // to the frequency page.
    Form->buNext->Click();
    Form->buNext->Click();
    Form->buNext->Click();
    EXPECT_EQ(Page(*Form), epFrequency);
    EXPECT_EQ(Form->laTitle->Caption(), "New Event Frequency");
    Form->rbOnceOnly->SetChecked(true); // runs its click rule
    EXPECT_FALSE(Form->seFreqUnitCnt->Enabled());
    EXPECT_FALSE(Form->cbFreqFactor->Enabled());
    Form->buNext->Click();
    EXPECT_EQ(Page(*Form), epDate);
    Form->dpEventDate->SetDate(EncodeDate(2025, 12, 24));
    Form->buNext->Click();
    // The picker is given the 7th while the date page was set to the 24th. The finished event is
    // at 14:30 on the 24th, so only the time of day counts here.
    Form->tpEventTime->SetDateTime(EncodeDate(2025, 12, 7) + EncodeTime(14, 30, 0));
    const std::vector<int> Rest = NextToFinish(*Form);
    // The alarm stays off, so no alarm action page follows the alarm page. The disposition page is
    // there because the event happens once; the recurring routes in the tests below go without it.
    EXPECT_EQ(Rest, (std::vector<int>{epTime, epAlarm, epDisposition, epNotes, epConfirmation}));
    EXPECT_TRUE(Form->buFinish->Visible());
    EXPECT_EQ(Form->buFinish->Caption(), "&Finish");
    EXPECT_TRUE(Form->buBack->Visible());
    const std::vector<std::string> Summary = Form->moConfirmation->Lines();
    // An assertion that stops the test, because the indexes below would read past the end of a
    // shorter summary.
    ASSERT_GE(Summary.size(), 9u);
    EXPECT_EQ(Summary[2], "Event: Dentist");
    EXPECT_EQ(Summary[6], "Time: 2:30 pm");

    // Back returns to the page each page was entered from.
    Form->buBack->Click();
    EXPECT_EQ(Page(*Form), epNotes);
    Form->buBack->Click();
    EXPECT_EQ(Page(*Form), epDisposition);
    Form->buBack->Click();
    EXPECT_EQ(Page(*Form), epAlarm);
    // The choice is made after the walk has gone back past the disposition page, so the pages have
    // to be walked again for Finish to return. It ends up as DeleteEvent being false.
    Form->rbKeepEventInactive->SetChecked(true);
    NextToFinish(*Form);

    EXPECT_EQ(Form->Event(), nullptr) << "nothing exists before Finish";
    Form->buFinish->Click();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Finish only builds the event. Taking it hands its ownership to the test, so it outlives the
    // form.
    std::unique_ptr<TCustomEvent> Made = Form->TakeNewEvent();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->Name, "Dentist");
    EXPECT_EQ(Made->PredefIndex, -1);
    EXPECT_FALSE(Made->Recurring);
    EXPECT_EQ(Made->EventDate, EncodeDate(2025, 12, 24) + EncodeTime(14, 30, 0));
    // No step above touched the days of notice, so this is the value a new event starts with.
    EXPECT_EQ(Made->DaysNotice, 15);
    EXPECT_TRUE(Made->AutoClear);
    EXPECT_TRUE(Made->Cleared) << "a new event's cleared flag follows auto-clear";
    EXPECT_FALSE(Made->DeleteEvent);
    EXPECT_EQ(Made->WeekDays, 0) << "no week was chosen";
}

TEST_F(EventFormTest, AHolidaySkipsTheFrequencyPagesAndTakesItsOwnRecurrence)
{
    struct Case {
        int Holiday;
        int Count;
    };
    // Two holidays with different counts, one every 4 years and one every year, so that a count
    // fixed at one, or left over from the form, would fail.
    for (const Case C : {Case{22, 4}, Case{0, 1}}) {
        auto Form = Open(nullptr, emFull);
        Form->cbEventName->SetItemIndex(C.Holiday);
        Form->cbEventName->OnChange(Form->cbEventName);
        // Seven pages: the holiday leaves out not only the frequency but also the weekday, date,
        // time and disposition pages, while the alarm page stays.
        EXPECT_EQ(NextToFinish(*Form), (std::vector<int>{epName, epGroup, epDaysNotice, epAutoClear, epAlarm,
                                                          epNotes, epConfirmation}))
            << C.Holiday;
        Form->buFinish->Click();
        std::unique_ptr<TCustomEvent> Made = Form->TakeNewEvent();
        ASSERT_NE(Made, nullptr);
        EXPECT_EQ(Made->PredefIndex, C.Holiday);
        EXPECT_TRUE(Made->Name.empty());
        EXPECT_TRUE(Made->Recurring);
        EXPECT_EQ(Made->FreqUnitCnt, C.Count);
        EXPECT_EQ(Made->FreqFactor, 0) << "years";
        // The date depends on the holiday, so the test only asks that it does not lie before the
        // fixed clock's day.
        EXPECT_GE(Made->EventDate, Today);
    }
}

TEST_F(EventFormTest, DateAndFrequencyModeFinishesOnTheTimePageOfARecurringEvent)
{
    auto Monthly = std::make_unique<TCustomEvent>();
    Monthly->PredefIndex = -1;
    Monthly->Name = "Rent";
    Monthly->EventDate = EncodeDate(2025, 12, 28);
    Monthly->Recurring = true;
    Monthly->FreqUnitCnt = 1;
    Monthly->FreqFactor = 1;
    Monthly->FixDay = true;
    Monthly->Notes = "bank";
    auto Form = Open(Monthly.get(), emDateAndFrequency);
    EXPECT_EQ(Page(*Form), epFrequency);
    EXPECT_EQ(Form->laTitle->Caption(), "Event Frequency");
    EXPECT_FALSE(Form->buBack->Visible());
    // Going from 1 to 2 changes the wording of the unit list. The unit itself must survive that,
    // which the check for unit 1 after Finish confirms.
    Form->seFreqUnitCnt->SetIntValue(2);
    EXPECT_EQ(Form->cbFreqFactor->GetText(), "months") << "plural above one, same unit";
    // A monthly event gets the page for the same or a changing day where a weekly one gets the
    // weekdays. The route ends at the time page because the event recurs.
    EXPECT_EQ(NextToFinish(*Form), (std::vector<int>{epFrequency, epSameOrChangingDay, epDate, epTime}));
    EXPECT_TRUE(Form->buFinish->Visible());
    EXPECT_TRUE(Form->buBack->Visible());
    Form->buFinish->Click();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Editing works in place: the form still holds the caller's object, and there is no new event
    // to take.
    EXPECT_EQ(Form->Event(), Monthly.get());
    EXPECT_EQ(Form->TakeNewEvent(), nullptr);
    EXPECT_EQ(Monthly->FreqUnitCnt, 2);
    EXPECT_EQ(Monthly->FreqFactor, 1);
    EXPECT_EQ(Monthly->EventDate, EncodeDate(2025, 12, 28));
    EXPECT_EQ(Monthly->Notes, "bank");

    // A once-only event goes on from the time page to the disposition page.
    auto Once = std::make_unique<TCustomEvent>();
    Once->PredefIndex = -1;
    Once->Name = "Flight";
    Once->EventDate = EncodeDate(2025, 12, 20);
    auto OnceForm = Open(Once.get(), emDateAndFrequency);
    EXPECT_EQ(NextToFinish(*OnceForm), (std::vector<int>{epFrequency, epDate, epTime, epDisposition}));
    EXPECT_TRUE(OnceForm->buFinish->Visible());

    // A once-only event that kept a weekly unit picks any date.
    Once->FreqFactor = 2;
    // A second form on the same event. The first one was never finished, so the leftover weekly
    // unit set just above is the only difference.
    auto Picked = Open(Once.get(), emDateAndFrequency);
    Picked->buNext->Click();
    ASSERT_EQ(Page(*Picked), epDate);
    // The 23rd is a Tuesday, and the event sets no weekday. If the rule for weekly events looked
    // at the unit without asking whether the event recurs, it would refuse this date and disable
    // Next.
    Picked->dpEventDate->SetDate(EncodeDate(2025, 12, 23));
    Picked->dpEventDate->OnChange(Picked->dpEventDate);
    EXPECT_TRUE(Picked->buNext->Enabled());
}

TEST_F(EventFormTest, EditingOnlyTheNotesKeepsEveryOtherField)
{
    std::unique_ptr<TCustomEvent> Event = TimedEvent();
    // A real group is set, so that the comparison at the end would notice a form that drops it.
    Event->Group = Groups.GetItem(0);
    // A copy by value, taken before the form opens, because Finish writes into the event itself.
    const TCustomEvent Before = *Event;
    auto Form = Open(Event.get(), emNotes);
    EXPECT_EQ(Page(*Form), epNotes);
    EXPECT_EQ(Form->laTitle->Caption(), "Event Notes");
    // The event has 12 alarm minutes and the popup switched off. If filling in the minutes ran the
    // rule for a user's choice, the box would be ticked and saving the notes would switch the
    // popup on.
    EXPECT_FALSE(Form->ckPopupAlarmWindow->Checked()) << "loading the countdown is not choosing it";
    Form->moNotes->SetText("room 5");
    Form->buFinish->Click();
    EXPECT_EQ(Event->Notes, "room 5");
    EXPECT_EQ(Event->EventDate, Before.EventDate);
    EXPECT_EQ(Event->AlarmTime, Before.AlarmTime);
    EXPECT_EQ(Event->Alarm, Before.Alarm);
    EXPECT_EQ(Event->AlarmMinutes, Before.AlarmMinutes);
    EXPECT_EQ(Event->PopupAlarmWindow, Before.PopupAlarmWindow);
    EXPECT_EQ(Event->RunAlarmShortcut, Before.RunAlarmShortcut);
    EXPECT_EQ(Event->AlarmShortcut, Before.AlarmShortcut);
    EXPECT_EQ(Event->WeekDays, Before.WeekDays);
    EXPECT_EQ(Event->Recurring, Before.Recurring);
    EXPECT_EQ(Event->FreqUnitCnt, Before.FreqUnitCnt);
    EXPECT_EQ(Event->FreqFactor, Before.FreqFactor);
    EXPECT_EQ(Event->DaysNotice, Before.DaysNotice);
    EXPECT_EQ(Event->Group, Before.Group);
    EXPECT_EQ(Event->Name, Before.Name);
    EXPECT_EQ(Event->PredefIndex, Before.PredefIndex);
}

TEST_F(EventFormTest, ADuplicateIsANewEventWithTheTemplatesValues)
{
    std::unique_ptr<TCustomEvent> Template = TimedEvent();
    auto Form = std::make_unique<TfmEvent>(nullptr, Groups);
    Form->SetEvent(Template.get());
    // The order matters: the first call fills the pages from the template, and the second lets go
    // of it but keeps the values. Finish then makes a new event instead of changing the template.
    Form->SetEvent(nullptr);
    Form->Show();
    Pump();
    EXPECT_EQ(Form->laTitle->Caption(), "New Event Name");
    EXPECT_TRUE(Form->buNext->Enabled());
    // The weekly template brings in the weekday page and its alarm the alarm action page. Being
    // recurring, it has no disposition page.
    EXPECT_EQ(NextToFinish(*Form), (std::vector<int>{epName, epGroup, epDaysNotice, epAutoClear, epFrequency,
                                                      epWeekDays, epDate, epTime, epAlarm, epAlarmAction, epNotes,
                                                      epConfirmation}));
    const std::vector<std::string> Summary = Form->moConfirmation->Lines();
    EXPECT_NE(std::find(Summary.begin(), Summary.end(), "Frequency: Every week on Wednesday"), Summary.end());
    Form->buFinish->Click();
    std::unique_ptr<TCustomEvent> Copy = Form->TakeNewEvent();
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Name, "Stand-up");
    EXPECT_EQ(Copy->EventDate, Template->EventDate);
    EXPECT_EQ(Copy->WeekDays, Template->WeekDays);
    EXPECT_EQ(Copy->AlarmMinutes, Template->AlarmMinutes);
    EXPECT_EQ(Copy->AlarmShortcut, Template->AlarmShortcut);
    EXPECT_EQ(Template->Notes, "room 4");
}

TEST_F(EventFormTest, SinglePageModesCentreOkAndCancelEightApart)
{
    std::unique_ptr<TCustomEvent> Event = TimedEvent();
    // The modes whose first page is also their last, so Finish shows at once, as OK, and neither
    // Next nor Back is needed.
    for (const int Mode : {emName, emGroup, emDaysNotice, emTime, emDisposition, emNotes}) {
        auto Form = Open(Event.get(), Mode);
        EXPECT_EQ(Page(*Form), FirstPage(Mode)) << Mode;
        EXPECT_FALSE(Form->buNext->Visible()) << Mode;
        EXPECT_FALSE(Form->buBack->Visible()) << Mode;
        ASSERT_TRUE(Form->buFinish->Visible()) << Mode;
        EXPECT_EQ(Form->buFinish->Caption(), "&OK");
        const int Footer = Form->paFooter->Width();
        EXPECT_EQ(Form->buCancel->Left() - (Form->buFinish->Left() + Form->buFinish->Width()), 8) << Mode;
        // Both buttons and the gap are centred as one block. In a footer 400 wide with buttons of
        // 75, OK starts at (400 - 75 - 75 - 8) / 2 = 121 and Cancel ends at 279, leaving 121 on
        // either side.
        EXPECT_EQ(Form->buFinish->Left(), (Footer - Form->buFinish->Width() - Form->buCancel->Width() - 8) / 2);
    }
    // The name mode edits a plain box, and OK needs a name.
    auto Name = Open(Event.get(), emName);
    EXPECT_TRUE(Name->edEventName->Visible());
    EXPECT_FALSE(Name->cbEventName->Visible());
    EXPECT_EQ(Name->edEventName->GetText(), "Stand-up");
    EXPECT_EQ(Name->laNameMsg->Caption(), "Enter a name for this event.");
    Name->edEventName->SetText("");
    // Here the handler is not called by hand: the messages are handled first, and only then is the
    // state of OK read.
    Pump();
    EXPECT_FALSE(Name->buFinish->Enabled());
    Name->edEventName->SetText("Daily stand-up");
    Pump();
    EXPECT_TRUE(Name->buFinish->Enabled());
    Name->buFinish->Click();
    EXPECT_EQ(Event->Name, "Daily stand-up");
}

// What the user does in the modal wizard once it is up: raises the days of
// notice to 9, then closes the window one way or another.
enum TCloseBy { cbEscKey, cbEnterKey, cbCloseButton, cbCancelButton };
// A timer callback takes no argument of the caller's, so the way to close is passed through this
// variable. It has to be set before the dialog runs.
TCloseBy CloseBy = cbEscKey;
// Runs from the dialog's own message loop, since the test itself is blocked inside the modal call
// until the window closes.
void CALLBACK ChangeAndClose(HWND, UINT, UINT_PTR Id, DWORD)
{
    auto *Wizard = dynamic_cast<TfmEvent *>(TWinControl::FindControl(GetActiveWindow()));
    // The wizard may not be the active window yet. The timer is left running then, and the next
    // tick tries again.
    if (!Wizard)
        return;
    // Stopped before anything else, so that a later tick cannot act on this window again or on the
    // next dialog. A timer without a window gets its number from the system, which is why the
    // number passed in is used.
    KillTimer(nullptr, Id);
    Wizard->seDaysNotice->SetIntValue(9);
    // The keys are posted, not sent: they wait in the queue until this callback has returned, and
    // then pass through the modal loop as typed keys do.
    const auto Press = [](WPARAM Key) {
        HWND Focus = GetFocus();
        PostMessageA(Focus, WM_KEYDOWN, Key, 1);
        // The repeat count of 1 with the two top bits set, as Windows reports a key that was down
        // and is now released.
        PostMessageA(Focus, WM_KEYUP, Key, 0xC0000001);
    };
    switch (CloseBy) {
    case cbEscKey:
        Press(VK_ESCAPE);
        break;
    case cbEnterKey:
        Press(VK_RETURN);
        break;
    case cbCloseButton:
        Wizard->tbClose->Click();
        break;
    case cbCancelButton:
        Wizard->buCancel->Click();
        break;
    }
}

TEST_F(EventFormTest, OkAndEnterSaveWhileEscCancelAndTheCloseButtonLeaveTheEvent)
{
    const struct {
        TCloseBy By;
        bool Saved;
    } Cases[] = {{cbEscKey, false}, {cbEnterKey, true}, {cbCloseButton, false}, {cbCancelButton, false}};
    for (const auto &C : Cases) {
        std::unique_ptr<TCustomEvent> Event = TimedEvent();
        CloseBy = C.By;
        // Started before the call below, which does not return until the window is closed.
        SetTimer(nullptr, 0, 100, ChangeAndClose);
        EXPECT_EQ(RunEditEventDialog(nullptr, Groups, *Event, emDaysNotice, false), C.Saved) << C.By;
        // The callback always enters 9, so the 3 of the original shows that the entry was thrown
        // away.
        EXPECT_EQ(Event->DaysNotice, C.Saved ? 9 : 3) << C.By;
        EXPECT_EQ(Event->Notes, "room 4") << C.By;
    }
    // A new event or a duplicate: nothing is made unless Finish is pressed.
    std::unique_ptr<TCustomEvent> Template = TimedEvent();
    for (const TCloseBy By : {cbEscKey, cbCloseButton}) {
        CloseBy = By;
        SetTimer(nullptr, 0, 100, ChangeAndClose);
        EXPECT_EQ(RunNewEventDialog(nullptr, Groups, Template.get()), nullptr) << By;
        // Each dialog needs a timer of its own, because the callback stops the one that fired.
        SetTimer(nullptr, 0, 100, ChangeAndClose);
        EXPECT_EQ(RunNewEventDialog(nullptr, Groups, nullptr), nullptr) << By;
    }
    EXPECT_EQ(Template->Name, "Stand-up");
    EXPECT_EQ(Template->DaysNotice, 3);
    // Still only "Work": the abandoned wizards added no group.
    EXPECT_EQ(Groups.Count(), 1);
}

// Each page's texts shown whole and its controls kept apart, measured with
// the fonts and the calls the controls paint with.
TSize WrappedTextSize(const TFont &Font, const std::string &Text, int Width)
{
    // A memory device context is enough, since the text is only measured and nothing is drawn on
    // the screen.
    HDC Dc = CreateCompatibleDC(nullptr);
    TSize Size;
    {
        TCanvas Canvas(Dc);
        Canvas.Font().Assign(Font);
        TRect R = Rect(0, 0, Width, 0);
        // With DT_CALCRECT the call draws nothing and sets the rectangle to the size needed.
        // Wrapping makes it taller, but a single word wider than the given width makes it wider,
        // so callers check both directions.
        Canvas.DrawText(Text, R, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
        Size = {R.Width(), R.Height()};
        // The canvas lets go of the device context here and is destroyed at the end of this block,
        // before the context is deleted.
        Canvas.SetHandle(nullptr);
    }
    DeleteDC(Dc);
    return Size;
}

TEST_F(EventFormTest, EveryPageShowsItsTextsWholeAndItsControlsApart)
{
    // Replaces the fixture's short format with a long one: "2025-12-10" becomes "Wednesday,
    // December 10, 2025", which puts the labels holding a date to a harder test.
    AppSettings.DateFormat = "dddd, MMMM d, yyyy";
    std::unique_ptr<TCustomEvent> Event = TimedEvent();
    for (const bool Multiple : {false, true}) {
        // Built by hand because Open has no step for the multiple events setting, which changes
        // the texts and so is made before the form shows.
        auto Form = std::make_unique<TfmEvent>(nullptr, Groups);
        Form->SetEvent(Event.get());
        Form->SetMultipleEvents(Multiple); // longer texts on the group and notice pages
        Form->Show();
        Pump();
        for (int Index = 0; Index < Form->PageControl->PageCount(); ++Index) {
            TFcTabSheet &Sheet = *Form->PageControl->Pages(Index);
            const TRect Inside = Sheet.ClientRect();
            std::vector<TControl *> Shown;
            for (int I = 0; I < Sheet.ControlCount(); ++I)
                if (Sheet.Controls(I)->Visible())
                    Shown.push_back(Sheet.Controls(I));
            for (TControl *Control : Shown) {
                const TRect At = Control->BoundsRect();
                const std::string What = (Multiple ? "several, page " : "page ") + std::to_string(Index) +
                                         " at " + std::to_string(At.Left) + "," + std::to_string(At.Top);
                EXPECT_TRUE(At.Left >= Inside.Left && At.Top >= Inside.Top && At.Right <= Inside.Right &&
                            At.Bottom <= Inside.Bottom)
                    << What << " leaves the page";
                for (TControl *Other : Shown) {
                    const TRect B = Other->BoundsRect();
                    // The comparisons are strict, so controls may touch: one that ends at 50 and
                    // one that starts at 50 do not overlap. A control is not compared with itself,
                    // which would always overlap.
                    const bool Overlap = Other != Control && At.Left < B.Right && B.Left < At.Right &&
                                         At.Top < B.Bottom && B.Top < At.Bottom;
                    EXPECT_FALSE(Overlap) << What << " overlaps the control at " << B.Left << "," << B.Top;
                }
                if (auto *Label = dynamic_cast<TLabel *>(Control)) {
                    const TSize Text = WrappedTextSize(Label->Font(), Label->Caption(), Label->Width());
                    EXPECT_LE(Text.cy, Label->Height()) << What << ": " << Label->Caption();
                    EXPECT_LE(Text.cx, Label->Width()) << What << ": " << Label->Caption();
                } else if (auto *Box = dynamic_cast<TFcCustomGlyphButton *>(Control)) {
                    // The caption is held against the part of the button meant for it, not the
                    // whole control, which would let a text pass that runs out of its place.
                    const TRect Caption = Box->CaptionRect();
                    const TSize Text = WrappedTextSize(Box->Font(), Box->Caption(), Caption.Width());
                    EXPECT_LE(Text.cy, Caption.Height()) << What << ": " << Box->Caption();
                    EXPECT_LE(Text.cx, Caption.Width()) << What << ": " << Box->Caption();
                }
            }
        }
    }
}

} // namespace

// Each page as the window shows it: its boxes framed, its hint the one of its
// place in the route, the summary in the inactive caption's gradient colour,
// the title where the strip centres it and a line above the buttons.
TEST_F(EventFormTest, PagesAndChromeAsTheWindowShowsThem)
{
    corvale::test::ClassicLook Look;
    auto Event = TimedEvent();
    auto Form = Open(Event.get(), emFull);
    EXPECT_EQ(Form->laTitle->Left(), 12);
    EXPECT_EQ(Form->laTitle->Top(), 10);
    for (int Index = 0; Index < EventPageCount; ++Index) {
        SCOPED_TRACE(Index);
        Form->PageControl->SetActivePageIndex(Index);
        // The page is set directly and not through Next, so the change handler is called by hand
        // before the hint is compared.
        Form->PageControl->OnChange(Form->PageControl);
        Pump();
        EXPECT_EQ(Form->PageControl->ActivePage()->Hint(), EventPageHint(static_cast<TEventPage>(Index)));
        // The list names the boxes found without a frame, so an empty one is the pass and a
        // failure prints which they are.
        EXPECT_EQ(corvale::test::UnframedBoxes(*Form->PageControl->ActivePage()), std::vector<std::string>{});
    }
    // The summary, framed, shows its colour inside its frame.
    EXPECT_EQ(Form->moConfirmation->Color(), SysColor(COLOR_INDEX_GRADIENTINACTIVECAPTION));
    auto Shown = corvale::test::ShownWindowImage(Form->Handle());
    const TPoint Origin = Form->ClientToScreen({0, 0});
    // The difference of two screen positions gives the footer's top counted from the top of the
    // client area, which serves as the row in the image.
    const int FooterTop = Form->paFooter->ClientToScreen({0, 0}).Y - Origin.Y;
    // The line must be clearly darker than the footer: its green part lies more than 32 levels
    // lower, so with a footer at 200 it has to be below 168. One row further down the plain footer
    // colour begins.
    EXPECT_LT(GetGValue(Shown->PixelColor(Form->Width() / 2, FooterTop)),
              GetGValue(ColorToRGB(ChromeFooterColor)) - 0x20)
        << "the footer's top line";
    EXPECT_EQ(Shown->PixelColor(Form->Width() / 2, FooterTop + 1), ColorToRGB(ChromeFooterColor));

    // The name box of the name mode, hidden in the others.
    auto Named = Open(Event.get(), emName);
    EXPECT_EQ(corvale::test::UnframedBoxes(*Named->PageControl->ActivePage()), std::vector<std::string>{});
}

// The alarm page's Test button opens the link through the shell, maximised;
// a failure is told with its number.
TEST_F(EventFormTest, TestOpensTheLinkAndTellsAFailure)
{
    // Both recorders are in place before the form opens. The shell calls are read back from the
    // first and the messages shown to the user from the second.
    corvale::test::PlatformRecorder Platform;
    corvale::test::PromptRecorder Prompts;
    auto Event = TimedEvent();
    auto Form = Open(Event.get(), emAlarm);
    Form->edAlarmShortcut->SetText("C:\\tools\\report.lnk");
    ASSERT_TRUE(Form->buTest->Enabled());
    Form->buTest->Click();
    EXPECT_TRUE(Prompts.Texts().empty()) << "opened";
    // The shell reports failure with values up to 32. The 2 set here must come back as the number
    // in the message.
    Platform.AnswerShell(2);
    Form->buTest->Click();
    EXPECT_EQ(Prompts.Texts(), (std::vector<std::string>{"Error (#2) executing file or Internet shortcut!"}));
    std::vector<std::string> Opened;
    // Only shell entries count. Cutting at " show=3", the value for a maximised window, also
    // checks it: an entry with another value is not cut, keeps its ending and fails the
    // comparison.
    for (const std::string &Entry : Platform.Log())
        if (Entry.rfind("shell.", 0) == 0)
            Opened.push_back(Entry.substr(0, Entry.find(" show=3")));
    // Two entries, because the press that failed had reached the shell as well.
    EXPECT_EQ(Opened, (std::vector<std::string>{"shell.open C:\\tools\\report.lnk",
                                                "shell.open C:\\tools\\report.lnk"}));
}

TEST_F(EventFormTest, EverySpinEditTakesTypedDigitsButTheYear)
{
    auto Form = Open(nullptr, emFull);
    EXPECT_FALSE(Form->seYear->AllowKeyEdit());
    for (TFcSpinEdit *Spin : {Form->seDaysNotice, Form->seFreqUnitCnt, Form->seAlarmMinutes})
        EXPECT_TRUE(Spin->AllowKeyEdit()) << Spin->Name();
}
