/*
 * Edits an event in a wizard of pages, or on just a part of them when the edit mode asks for it.
 * The event and the mode are set before the form is shown; loading goes from the event into
 * FFields and on to the controls, and Finish takes the same way back. Next works out the following
 * page from the answers and notes where it came from for Back, and each page change refreshes
 * title, buttons and focus. FLoading marks changes made by the code, so that handlers testing it
 * do not take them for the user's.
 */
#include "app/dialogs/EventForm.h"

#include "app/dialogs/PromptForm.h"
#include "app/logic/AccountPage.h"
#include "framework/Builder.h"
#include "framework/ImageList.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/Holidays.h"
#include "platform/Platform.h"

#include <algorithm>

namespace corvale {

namespace {

constexpr int EventHelpContext = 20;
constexpr TColor HintTextColor = 0x808080;
constexpr int SheetWidth = 363, SheetHeight = 182;
constexpr int MinWidth = 363, MinHeight = 238;
// Pictures of the shared image list: an enabled one and its disabled one.
constexpr int OpenImage = 7, OpenDisabledImage = 35;
constexpr int LinkImage = 31, LinkDisabledImage = 12;

// The platform calls take a handle type of their own, so the window handle is carried over as an
// integer.
TWindowHandle WindowOf(TWinControl *Control)
{
    return TWindowHandle{reinterpret_cast<std::uintptr_t>(Control->Handle())};
}

// With a range of 0 to 999 a typed 1200 gives 999.
int SpinValue(TFcSpinEdit *Spin)
{
    // A typed value outside the range is held to it rather than wrapped
    // into the stored unsigned field.
    return std::clamp(Spin->IntValue(), static_cast<int>(Spin->Min()), static_cast<int>(Spin->Max()));
}

} // namespace

// The kinds of control the wizard's pages are made of.
struct TfmEvent::TPageKit {
    TfmEvent &Form;
    TCustomImageList *Images;
    // One reading of the date for all pages, so that pickers, month and year agree even when
    // midnight passes during the build.
    TDateTime Today;

    // The page's place in the wizard gives its hint, the last part of the title.
    TFcTabSheet *Sheet(TEventPage Page) const
    {
        TFcPageControl *Pages = Form.PageControl;
        return Place<TFcTabSheet>(Pages, Bounds(0, 0, SheetWidth, SheetHeight), [&](TFcTabSheet &t) {
            t.SetPageControl(Pages);
            t.SetTabVisible(false);
            t.SetColor(ChromeBodyColor);
            t.SetHint(EventPageHint(Page));
        });
    }
    // A page's explanation: as tall as its lines at the page's width.
    TLabel *Message(TFcTabSheet *Sheet, const char *Caption) const
    {
        return Place<TLabel>(Sheet, Bounds(12, 8, 340, 17), [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetWordWrap(true);
            l.SetAutoSize(true);
            l.SetTransparent(true);
        });
    }
    TFcComboBox *List(TWinControl *Parent, const TRect &Where, const std::vector<const char *> &Items,
                      int Selected, TComboBoxStyle Style = csDropDownList) const
    {
        return Place<TFcComboBox>(Parent, Where, [&](TFcComboBox &c) {
            c.SetFrameVisible(true);
            c.SetStyle(Style);
            for (const char *Item : Items)
                c.Add(Item);
            // Chosen after the items are added, since an index needs its item to be there.
            c.SetItemIndex(Selected);
        });
    }
    TFcSpinEdit *Spin(TWinControl *Parent, const TRect &Where, int Min, int Max, int Value,
                      void (TfmEvent::*Change)(TObject *) = nullptr) const
    {
        return Place<TFcSpinEdit>(Parent, Where, [&](TFcSpinEdit &s) {
            s.SetFrameVisible(true);
            s.SetMin(Min);
            s.SetMax(Max);
            s.SetIntValue(Value);
            s.SetAllowKeyEdit(true);
            // Joined after range and value are set, so that building the page does not run the
            // handler. The boxes and radio buttons below do the same.
            if (Change)
                s.OnChange = Method(&Form, Change);
        });
    }
    TFcCheckBox *Check(TWinControl *Parent, const char *Caption, const TRect &Where, bool Checked,
                       void (TfmEvent::*Click)(TObject *)) const
    {
        return Place<TFcCheckBox>(Parent, Where, [&](TFcCheckBox &c) {
            c.SetCaption(Caption);
            c.SetChecked(Checked);
            if (Click)
                c.OnClick = Method(&Form, Click);
        });
    }
    TFcRadioButton *Radio(TWinControl *Parent, const char *Caption, const TRect &Where, bool Checked,
                          void (TfmEvent::*Click)(TObject *) = nullptr) const
    {
        return Place<TFcRadioButton>(Parent, Where, [&](TFcRadioButton &r) {
            r.SetCaption(Caption);
            r.SetChecked(Checked);
            if (Click)
                r.OnClick = Method(&Form, Click);
        });
    }
    TFcDateTimePicker *Picker(TWinControl *Parent, const TRect &Where, bool TimeKind,
                              void (TfmEvent::*Change)(TObject *) = nullptr) const
    {
        return Place<TFcDateTimePicker>(Parent, Where, [&](TFcDateTimePicker &d) {
            d.SetFrameVisible(true);
            d.SetKind(TimeKind ? dtkTime : dtkDate);
            d.SetFormat(TimeKind ? std::string("h:mm tt") : AppSettings.DateFormat);
            // Today is a date at midnight, so a time picker starts at 12:00 am, which the time
            // page describes as the setting for events without a time.
            d.SetDateTime(Today);
            if (Change)
                d.OnChange = Method(&Form, Change);
        });
    }
    TLabel *Label(TWinControl *Parent, const char *Caption, int Left, int Top) const
    {
        // Callers pass the Top of the control beside the label; the 4 pixels bring the text level
        // with that control's text.
        return Place<TLabel>(Parent, Bounds(Left, Top + 4, 100, 17), [&](TLabel &l) {
            l.SetCaption(Caption);
            l.SetAutoSize(true);
            l.SetTransparent(true);
        });
    }
    TFcToolButton *ToolButton(TWinControl *Parent, const char *Hint, int Left, int Top, int Image,
                              int DisabledImage, void (TfmEvent::*Click)(TObject *)) const
    {
        return Place<TFcToolButton>(Parent, Bounds(Left, Top, 25, 25), [&](TFcToolButton &b) {
            b.SetImages(Images);
            b.SetImageIndex(Image);
            b.SetDisabledIndex(DisabledImage);
            b.SetHint(Hint);
            b.SetShowHint(true);
            b.OnClick = Method(&Form, Click);
        });
    }
};

TfmEvent::TfmEvent(TComponent *AOwner, TEventGroupList &Groups, TCustomImageList *Images)
    : TForm(AOwner), FGroups(Groups)
{
    TLoadingScope loading(this);
    // Stays on until the end of the build, for the handlers that a setting below may run.
    FLoading = true;
    SetPosition(poOwnerFormCenter);
    SetBounds(0, 0, 379, 270); // borderless: the client is the whole window
    SetConstraints({MinWidth, MinHeight, 0, 0});
    SetHelpContext(EventHelpContext);
    Chrome.Build(*this, "", {DialogTitleHeight, ChromeFooterHeight, ChromeFooterColor, fsFlatRounded});
    OnShow = Method(this, &TfmEvent::FormShow);
    const TDateTime Today = Date();
    // The page area has 8 pixels on each side (379 - 363 - 8 = 8). It ends at 44 + 182 = 226, 4
    // above the footer, which starts at 270 - 40 = 230.
    PageControl = Place<TFcPageControl>(paMain, Bounds(8, DialogTitleHeight + 4, SheetWidth, SheetHeight),
                                        [&](TFcPageControl &p) {
                                            p.SetShowCardFrame(false);
                                            p.SetShowShadow(false);
                                            p.SetTabStop(false);
                                            p.OnChange = Method(this, &TfmEvent::PageControlChange);
                                        });
    // The pages in the wizard's order, which is also the order of the tab keys.
    const TPageKit Kit{*this, Images, Today};
    BuildNamePage(Kit);
    BuildGroupPage(Kit);
    BuildDaysNoticePage(Kit);
    BuildAutoClearPage(Kit);
    BuildFrequencyPage(Kit);
    BuildSameOrChangingDayPage(Kit);
    BuildMonthlyCriteriaPage(Kit);
    BuildWeekDaysPage(Kit);
    BuildDatePage(Kit);
    BuildTimePage(Kit);
    BuildAlarmPage(Kit);
    BuildAlarmActionPage(Kit);
    BuildDispositionPage(Kit);
    BuildNotesPage(Kit);
    BuildConfirmationPage(Kit);
    BuildFooter();
    PageControl->SetActivePageIndex(epName);
    // Gives the dates a usable value before anything is loaded or chosen.
    FFields.NextDate = Today;
    FFields.EventTime = Today;
    FFields.AlarmTime = Today;
    FLoading = false;
}

void TfmEvent::BuildNamePage(const TPageKit &Kit)
{
    tsEventName = Kit.Sheet(epName);
    // Kept in a field because FormShow rewords it when only the name is edited.
    laNameMsg = Kit.Message(
        tsEventName,
        "Enter a name for this event or select one from the drop-down list of predefined events.");
    Kit.Label(tsEventName, "Name", 12, 60);
    cbEventName = Place<TFcComboBox>(tsEventName, Bounds(60, 60, 280, 25), [&](TFcComboBox &c) {
        c.SetFrameVisible(true);
        c.SetStyle(csDropDown);
        c.SetAutoComplete(true);
        for (int I = 0; I < kHolidayCount; ++I)
            c.Add(std::string(HolidayName(I))); // the item index is the holiday index
        c.OnChange = Method(this, &TfmEvent::cbEventNameChange);
    });
    // Lies in the same place as the drop-down box. FormShow swaps the two when only the name is
    // edited, so that no holiday can be picked there.
    edEventName = Place<TFcEdit>(tsEventName, Bounds(60, 60, 280, 25), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.SetVisible(false);
        e.OnChange = Method(this, &TfmEvent::edEventNameChange);
    });
}

void TfmEvent::BuildGroupPage(const TPageKit &Kit)
{
    tsEventGroup = Kit.Sheet(epGroup);
    // Kept in a field, like the days notice text, for SetMultipleEvents to reword.
    laGroupMsg =
        Kit.Message(tsEventGroup, "Events can be listed by group (Anniversaries, Appointments, etc). If this "
                                  "event belongs to a specific group, enter or select it here.");
    Kit.Label(tsEventGroup, "Group Name", 12, 70);
    // The items stand in the order of FGroups, and ControlsToFields stores the item's number as
    // GroupIndex. Keep the two orders the same.
    cbEventGroup = Place<TFcComboBox>(tsEventGroup, Bounds(104, 70, 236, 25), [&](TFcComboBox &c) {
        c.SetFrameVisible(true);
        c.SetStyle(csDropDown);
        for (const TEventGroup *Group : FGroups)
            c.Add(Group->Name);
        // Shares the name's handler, which tells the two boxes apart by Sender.
        c.OnChange = Method(this, &TfmEvent::cbEventNameChange);
    });
}

void TfmEvent::BuildDaysNoticePage(const TPageKit &Kit)
{
    tsDaysNotice = Kit.Sheet(epDaysNotice);
    laDaysNoticeMsg = Kit.Message(
        tsDaysNotice, "In order to appear in the list of 'Events due for notice', an event must occur in no "
                      "more than a certain number of days prior to the current system date. Select the "
                      "number of days that will determine when this event is due for notice.");
    seDaysNotice = Kit.Spin(tsDaysNotice, Bounds(12, 110, 60, 23), 0, 999, 15);
    Kit.Label(tsDaysNotice, "days notice", 80, 110);
}

void TfmEvent::BuildAutoClearPage(const TPageKit &Kit)
{
    tsAutoClear = Kit.Sheet(epAutoClear);
    Kit.Message(
        tsAutoClear,
        "By default, when the date of an event is passed, Corvale calculates its next occurrence date "
        "(rollover) automatically. You can uncheck the Auto-Clear check box to prevent the rollover from "
        "happening until you have manually cleared the event.");
    ckAutoClear = Kit.Check(tsAutoClear, "Auto-Clear", Bounds(12, 120, 200, 20), true, nullptr);
}

void TfmEvent::BuildFrequencyPage(const TPageKit &Kit)
{
    tsEventFreq = Kit.Sheet(epFrequency);
    Kit.Message(tsEventFreq, "How often will this event occur?");
    rbOnceOnly =
        Kit.Radio(tsEventFreq, "Once only", Bounds(24, 40, 200, 20), false, &TfmEvent::rbOnceOnlyClick);
    rbEvery = Kit.Radio(tsEventFreq, "Every", Bounds(24, 68, 60, 20), true, &TfmEvent::rbEveryClick);
    seFreqUnitCnt = Kit.Spin(tsEventFreq, Bounds(90, 66, 50, 23), 1, 100, 1, &TfmEvent::seFreqUnitCntChange);
    // ffMonth serves as an item index here, so the unit constants and the items must keep one
    // order.
    cbFreqFactor = Kit.List(tsEventFreq, Bounds(146, 66, 100, 25), FreqUnitItems(), ffMonth);
}

void TfmEvent::BuildSameOrChangingDayPage(const TPageKit &Kit)
{
    tsSameOrChangingDay = Kit.Sheet(epSameOrChangingDay);
    rbFixDay =
        Kit.Radio(tsSameOrChangingDay,
                  "Simple Event Date: This event is always on the same day of the month (for example, on the "
                  "24th of every month)",
                  Bounds(12, 12, 340, 60), true);
    rbChangingDay =
        Kit.Radio(tsSameOrChangingDay,
                  "Formulated Event Date: The exact day (1..31) must be calculated for each occurrence of "
                  "this event (for example, 3rd Sunday of every month)",
                  Bounds(12, 84, 340, 60), false);
}

void TfmEvent::BuildMonthlyCriteriaPage(const TPageKit &Kit)
{
    tsMonthlyCriteria = Kit.Sheet(epMonthlyCriteria);
    Kit.Message(tsMonthlyCriteria, "When is the next time this event will occur?");
    Kit.Label(tsMonthlyCriteria, "On the", 12, 44);
    cbDayAdj = Kit.List(tsMonthlyCriteria, Bounds(70, 44, 90, 25), DayAdjItems(), 4); // "last"
    cbDayOfWeek = Kit.List(tsMonthlyCriteria, Bounds(166, 44, 120, 25), DayOfWeekItems(), 0);
    Kit.Label(tsMonthlyCriteria, "of", 12, 78);
    // A list rather than an editable box: typed text matching no month
    // would otherwise leave no month to compute the date with.
    cbMonth = Kit.List(tsMonthlyCriteria, Bounds(70, 78, 120, 25),
                       {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                        "October", "November", "December"},
                       MonthOf(Kit.Today) - 1);
    cbMonth->SetDropDownCount(12);
    seYear = Kit.Spin(tsMonthlyCriteria, Bounds(196, 78, 70, 23), 2000, 2999, YearOf(Kit.Today));
    seYear->SetAlignment(taLeftJustify);
    // The year is stepped with its buttons and keys only.
    seYear->SetAllowKeyEdit(false);
}

void TfmEvent::BuildWeekDaysPage(const TPageKit &Kit)
{
    tsWeekDays = Kit.Sheet(epWeekDays);
    Kit.Message(tsWeekDays, "Select the days of the week on which this event occurs.");
    // Monday to Friday start checked, so a new weekly event can leave this page without a click.
    ckSunday = Kit.Check(tsWeekDays, "Sunday", Bounds(24, 48, 110, 20), false, &TfmEvent::ckDayClick);
    ckMonday = Kit.Check(tsWeekDays, "Monday", Bounds(24, 70, 110, 20), true, &TfmEvent::ckDayClick);
    ckTuesday = Kit.Check(tsWeekDays, "Tuesday", Bounds(24, 92, 110, 20), true, &TfmEvent::ckDayClick);
    ckWednesday = Kit.Check(tsWeekDays, "Wednesday", Bounds(24, 114, 110, 20), true, &TfmEvent::ckDayClick);
    ckThursday = Kit.Check(tsWeekDays, "Thursday", Bounds(180, 48, 110, 20), true, &TfmEvent::ckDayClick);
    ckFriday = Kit.Check(tsWeekDays, "Friday", Bounds(180, 70, 110, 20), true, &TfmEvent::ckDayClick);
    ckSaturday = Kit.Check(tsWeekDays, "Saturday", Bounds(180, 92, 110, 20), false, &TfmEvent::ckDayClick);
}

void TfmEvent::BuildDatePage(const TPageKit &Kit)
{
    tsEventDate = Kit.Sheet(epDate);
    Kit.Message(tsEventDate, "Select a date for the next occurrence of this event.");
    Kit.Label(tsEventDate, "Date", 12, 44);
    // Wide enough for a long date format ("Wednesday, September 24, 2025").
    dpEventDate = Kit.Picker(tsEventDate, Bounds(60, 44, 260, 23), false, &TfmEvent::dpEventDateChange);
}

void TfmEvent::BuildTimePage(const TPageKit &Kit)
{
    tsEventTime = Kit.Sheet(epTime);
    Kit.Message(
        tsEventTime,
        "Some events like appointments and meetings occur at a specific time. For such events you can select "
        "the time at which the event occurs. For all other events, simply leave the time as 12:00am.");
    Kit.Label(tsEventTime, "Time", 12, 100);
    // Has no change handler: the alarm pages read this time when they are opened.
    tpEventTime = Kit.Picker(tsEventTime, Bounds(60, 100, 110, 23), true);
}

void TfmEvent::BuildAlarmPage(const TPageKit &Kit)
{
    tsAlarm = Kit.Sheet(epAlarm);
    Kit.Message(
        tsAlarm,
        "If you want to set an alarm for this event, check the alarm box below and set the time for the "
        "alarm to go off, on the day of the event.");
    ckAlarm = Kit.Check(tsAlarm, "Alarm", Bounds(12, 70, 70, 20), false, &TfmEvent::ckAlarmClick);
    ckAlarm->SetAlignment(taLeftJustify);
    Kit.Label(tsAlarm, "Time", 12, 100);
    tpAlarmTime = Kit.Picker(tsAlarm, Bounds(60, 100, 110, 23), true, &TfmEvent::tpAlarmTimeChange);
}

void TfmEvent::BuildAlarmActionPage(const TPageKit &Kit)
{
    tsAlarmAction = Kit.Sheet(epAlarmAction);
    Kit.Message(tsAlarmAction, "Select the actions to be performed with this alarm.");
    // The countdown on a line of its own under its box: box, words and
    // spin edit do not fit in one line of the page.
    ckPopupAlarmWindow = Kit.Check(tsAlarmAction, "Popup window", Bounds(12, 36, 160, 20), false,
                                   &TfmEvent::ckAlarmActionClick);
    Kit.Label(tsAlarmAction, "( With countdown of", 30, 60);
    // The handler ticks the popup box when a countdown is chosen, as the countdown belongs to that
    // window.
    seAlarmMinutes =
        Kit.Spin(tsAlarmAction, Bounds(170, 60, 50, 23), 0, 100, 0, &TfmEvent::seAlarmMinutesChange);
    Kit.Label(tsAlarmAction, "minutes )", 226, 60);
    ckOpenAlarmFile = Kit.Check(tsAlarmAction, "Execute a file or Internet link...", Bounds(12, 94, 300, 20),
                                false, &TfmEvent::ckAlarmActionClick);
    edAlarmShortcut = Place<TFcEdit>(tsAlarmAction, Bounds(30, 120, 260, 25), [&](TFcEdit &e) {
        e.SetFrameVisible(true);
        e.OnChange = Method(this, &TfmEvent::edAlarmShortcutChange);
    });
    buSelectFile = Kit.ToolButton(tsAlarmAction, "Select file", 294, 120, OpenImage, OpenDisabledImage,
                                  &TfmEvent::buSelectFileClick);
    buTest =
        Kit.ToolButton(tsAlarmAction, "Test", 322, 120, LinkImage, LinkDisabledImage, &TfmEvent::buTestClick);
    // There is no link to try yet; the link's change handler and FieldsToControls turn the button
    // on.
    buTest->SetEnabled(false);
}

void TfmEvent::BuildDispositionPage(const TPageKit &Kit)
{
    tsDisposition = Kit.Sheet(epDisposition);
    Kit.Message(tsDisposition, "What to do with this event once it has passed?");
    rbDeleteEvent = Kit.Radio(tsDisposition, "Delete the event", Bounds(24, 40, 300, 20), true);
    rbKeepEventInactive =
        Kit.Radio(tsDisposition, "Keep the event for future reference", Bounds(24, 68, 300, 20), false);
}

void TfmEvent::BuildNotesPage(const TPageKit &Kit)
{
    tsNotes = Kit.Sheet(epNotes);
    Kit.Message(tsNotes, "Any notes you want to keep about this event...");
    moNotes = Place<TFcMemo>(tsNotes, Bounds(12, 30, 340, 124), [&](TFcMemo &m) {
        m.SetFrameVisible(true);
        m.SetScrollBars(ssVertical);
        // Plain Enter is left to the footer's default button.
        m.SetWantReturns(false); // Ctrl+Enter breaks the line
    });
    Place<TLabel>(tsNotes, Bounds(12, 158, 200, 17), [&](TLabel &l) {
        l.SetCaption("New line = Ctrl + Enter");
        l.SetTransparent(true);
        l.Font().SetName("Arial");
        l.Font().SetSize(9);
        l.Font().SetColor(HintTextColor);
    });
}

void TfmEvent::BuildConfirmationPage(const TPageKit &Kit)
{
    tsConfirmation = Kit.Sheet(epConfirmation);
    moConfirmation = Place<TFcMemo>(tsConfirmation, Bounds(8, 4, 346, 172), [&](TFcMemo &m) {
        m.SetFrameVisible(true);
        m.SetReadOnly(true);
        m.SetScrollBars(ssVertical);
        m.SetColor(ChromeSummaryColor);
    });
}

// Next and Finish share one place: one of the two shows.
void TfmEvent::BuildFooter()
{
    buBack = Chrome.FooterButton("< &Back", mrNone, Bounds(163, 7, 66, 26));
    buBack->SetVisible(false);
    buBack->OnClick = Method(this, &TfmEvent::buBackClick);
    buNext = Chrome.FooterButton("Ne&xt >", mrNone, Bounds(233, 7, 66, 26));
    buNext->SetDefault(true);
    // Off until there is a name: typing one turns it on, and so does loading an event.
    buNext->SetEnabled(false);
    buNext->OnClick = Method(this, &TfmEvent::buNextClick);
    buFinish = Chrome.FooterButton("&Finish", mrNone, Bounds(233, 7, 66, 26));
    buFinish->SetDefault(true);
    buFinish->SetVisible(false);
    buFinish->OnClick = Method(this, &TfmEvent::buFinishClick);
    // Closes by its result alone. The event is written only in buFinishClick, so nothing has to be
    // undone here.
    buCancel = Chrome.FooterButton("Ca&ncel", mrCancel, Bounds(305, 7, 66, 26));
    buCancel->SetCancel(true);
}

TfmEvent::~TfmEvent() = default;

// Sunday comes first, at index 0. FFields.WeekDays is read and written by the same index, so the
// order must not change.
std::array<TFcCheckBox *, 7> TfmEvent::DayBoxes() const
{
    return {ckSunday, ckMonday, ckTuesday, ckWednesday, ckThursday, ckFriday, ckSaturday};
}

bool TfmEvent::AnyDayChecked() const
{
    const auto Boxes = DayBoxes();
    return std::any_of(Boxes.begin(), Boxes.end(), [](TFcCheckBox *Box) { return Box->Checked(); });
}

// Every control that holds a field; the wizard's own state (NextDate,
// WeekDays, the holiday index and the two "set" flags) stays in FFields.
void TfmEvent::FieldsToControls()
{
    FLoading = true;
    // An index of 0 or more is a holiday in the list. Any other name is set without completion, so
    // that a name that merely begins like a holiday is not turned into it.
    if (FFields.HolidayIndex >= 0)
        cbEventName->SetItemIndex(FFields.HolidayIndex);
    else
        cbEventName->SetTextNoComplete(FFields.NameText);
    if (FFields.GroupIndex >= 0)
        cbEventGroup->SetItemIndex(FFields.GroupIndex);
    else
        cbEventGroup->SetTextNoComplete(FFields.GroupText);
    seDaysNotice->SetIntValue(FFields.DaysNotice);
    ckAutoClear->SetChecked(FFields.AutoClear);
    (FFields.Every ? rbEvery : rbOnceOnly)->SetChecked(true);
    // Called directly, so that count and unit match the loaded choice whether or not the radio
    // button runs its click handler.
    SetFrequencyEnabled(FFields.Every);
    seFreqUnitCnt->SetIntValue(FFields.FreqUnitCnt);
    // The unit names depend on the count, so the list is made anew. Clearing it loses the
    // selection, which is why the index is set last.
    cbFreqFactor->Items().Clear();
    for (int Unit = 0; Unit < 4; ++Unit)
        cbFreqFactor->Add(FreqUnitItem(Unit, FFields.FreqUnitCnt));
    cbFreqFactor->SetItemIndex(FFields.FreqFactor);
    (FFields.ChangingDay ? rbChangingDay : rbFixDay)->SetChecked(true);
    cbDayAdj->SetItemIndex(FFields.DayAdj);
    cbDayOfWeek->SetItemIndex(FFields.DayOfWeek);
    cbMonth->SetItemIndex(FFields.Month);
    seYear->SetIntValue(FFields.Year);
    dpEventDate->SetDate(FFields.NextDate);
    tpEventTime->SetDateTime(FFields.EventTime);
    ckAlarm->SetChecked(FFields.Alarm);
    tpAlarmTime->SetDateTime(FFields.AlarmTime);
    ckPopupAlarmWindow->SetChecked(FFields.PopupAlarmWindow);
    seAlarmMinutes->SetIntValue(FFields.AlarmMinutes);
    edAlarmShortcut->SetText(FFields.AlarmShortcut);
    // The link's change handler returns early while FLoading is on, so the Test button is set
    // here.
    buTest->SetEnabled(!FFields.AlarmShortcut.empty());
    ckOpenAlarmFile->SetChecked(FFields.OpenAlarmFile);
    (FFields.DeleteEvent ? rbDeleteEvent : rbKeepEventInactive)->SetChecked(true);
    moNotes->SetText(FFields.Notes);
    FLoading = false;
}

// NextDate and WeekDays are missing here on purpose: buNextClick takes them over when their page
// is left. HolidayIndex is kept by cbEventNameChange.
void TfmEvent::ControlsToFields()
{
    FFields.NameText = cbEventName->GetText();
    FFields.EditName = edEventName->GetText();
    // No selected item gives -1, and GroupText then carries the name of the group.
    FFields.GroupIndex = cbEventGroup->ItemIndex();
    FFields.GroupText = cbEventGroup->GetText();
    FFields.DaysNotice = SpinValue(seDaysNotice);
    FFields.AutoClear = ckAutoClear->Checked();
    FFields.EventTime = tpEventTime->DateTime();
    FFields.Every = rbEvery->Checked();
    FFields.FreqUnitCnt = SpinValue(seFreqUnitCnt);
    // A list without a selection gives -1, which is raised to the first item so that the value can
    // serve as an index.
    FFields.FreqFactor = std::max(cbFreqFactor->ItemIndex(), 0);
    FFields.ChangingDay = rbChangingDay->Checked();
    FFields.DayAdj = std::max(cbDayAdj->ItemIndex(), 0);
    FFields.DayOfWeek = std::max(cbDayOfWeek->ItemIndex(), 0);
    FFields.Month = std::max(cbMonth->ItemIndex(), 0);
    FFields.Year = SpinValue(seYear);
    FFields.Alarm = ckAlarm->Checked();
    FFields.AlarmTime = tpAlarmTime->DateTime();
    FFields.PopupAlarmWindow = ckPopupAlarmWindow->Checked();
    FFields.AlarmMinutes = SpinValue(seAlarmMinutes);
    FFields.OpenAlarmFile = ckOpenAlarmFile->Checked();
    FFields.AlarmShortcut = edAlarmShortcut->GetText();
    FFields.DeleteEvent = rbDeleteEvent->Checked();
    FFields.Notes = moNotes->GetText();
}

void TfmEvent::SetEvent(TCustomEvent *Value)
{
    // Finish writes to this event and makes a new one when it is null. The form does not own it,
    // so it must stay alive until the form has closed.
    FEvent = Value;
    if (!Value)
        return; // a new event, or a duplicate of what the controls show
    ControlsToFields(); // what the event does not set keeps what the controls show
    LoadEventFields(*Value, FGroups, FFields);
    FieldsToControls();
    // Only a weekly recurring event that is not a holiday sets the boxes; for others they keep
    // what they show.
    if (FFields.HolidayIndex < 0 && FFields.Every && FFields.FreqFactor == ffWeek) {
        const auto Boxes = DayBoxes();
        for (std::size_t Day = 0; Day < Boxes.size(); ++Day)
            Boxes[Day]->SetChecked(FFields.WeekDays[Day]);
    }
    // Comes after the boxes, whose click handler may set Next from a half-loaded set of days. The
    // name's handler kept quiet during loading, so Next has to be turned on here.
    buNext->SetEnabled(true);
}

// To be called with true at most once for a form, since a second call would reword the reworded
// texts. False does not restore them.
void TfmEvent::SetMultipleEvents(bool Value)
{
    if (!Value)
        return;
    laGroupMsg->SetCaption(ForMultipleEvents(laGroupMsg->Caption()));
    laDaysNoticeMsg->SetCaption(ForMultipleEvents(laDaysNoticeMsg->Caption()));
}

void TfmEvent::FormShow(TObject *)
{
    if (IsSinglePageMode(FEditMode)) {
        buFinish->SetCaption("&OK");
        buFinish->SetVisible(true);
        buNext->SetVisible(false);
        // Back and Next do not show here, so the two remaining buttons are moved from the right to
        // the middle of the footer.
        const TCentredPair At = CentredButtons(paFooter->Width(), buFinish->Width(), buCancel->Width());
        buFinish->SetLeft(At.FirstLeft);
        buCancel->SetLeft(At.SecondLeft);
    }
    if (FEditMode == emName) {
        laNameMsg->SetCaption("Enter a name for this event.");
        // Takes the name from the drop-down box, where SetEvent has put it.
        edEventName->SetText(cbEventName->GetText());
        edEventName->SetVisible(true);
        cbEventName->SetVisible(false);
    }
    PageControl->SetActivePageIndex(FirstPage(FEditMode));
    // Brings the buttons in line with the loaded state of the box, which the handler ignored
    // during loading. It also sets AlarmTimeSet, which keeps the page change below from replacing
    // the stored alarm time with the event's time.
    if (FEditMode == emAlarm)
        ckAlarmClick(ckAlarm);
    // Called directly because the first page may already be the active one, and its title, buttons
    // and focus are still to be set.
    PageControlChange(PageControl);
}

void TfmEvent::PageControlChange(TObject *)
{
    const TEventPage Current = Page();
    laTitle->SetCaption(EventPageTitle(FEvent == nullptr, PageControl->ActivePage()->Hint()));
    // The two answers are passed because they can decide whether another page follows, and so
    // whether Next or Finish shows.
    const TWizardButtons Buttons = WizardButtons(FEditMode, Current, rbOnceOnly->Checked(), ckAlarm->Checked());
    buNext->SetVisible(Buttons.Next);
    buFinish->SetVisible(Buttons.Finish);
    buBack->SetVisible(Buttons.Back);
    TWinControl *Focus = nullptr;
    switch (Current) {
    case epName: Focus = FEditMode == emFull ? static_cast<TWinControl *>(cbEventName) : edEventName; break;
    case epGroup: Focus = cbEventGroup; break;
    case epDaysNotice: Focus = seDaysNotice; break;
    case epAutoClear: Focus = ckAutoClear; break;
    case epFrequency: Focus = rbEvery->Checked() ? rbEvery : rbOnceOnly; break;
    case epSameOrChangingDay: Focus = rbFixDay->Checked() ? rbFixDay : rbChangingDay; break;
    case epMonthlyCriteria: Focus = cbDayAdj; break;
    case epWeekDays:
        // Tested on arrival as well, since buBackClick turns Next on without looking at the days.
        buNext->SetEnabled(AnyDayChecked());
        Focus = ckMonday;
        break;
    case epDate: Focus = dpEventDate; break;
    case epTime: Focus = tpEventTime; break;
    case epAlarm:
        // Until AlarmTimeSet is on, each visit starts from the event's time: an event at 2:30 pm
        // offers an alarm at 2:30 pm, even after the event's time was changed.
        if (!FFields.AlarmTimeSet)
            tpAlarmTime->SetDateTime(tpEventTime->DateTime());
        Focus = ckAlarm;
        break;
    case epAlarmAction:
        if (!FFields.AlarmMinutesSet) {
            const int Minutes = DefaultCountdown(tpEventTime->DateTime(), tpAlarmTime->DateTime());
            // An unchanged countdown is left alone, because the handler called below would tick
            // the popup box.
            if (Minutes != SpinValue(seAlarmMinutes)) {
                seAlarmMinutes->SetIntValue(Minutes);
                seAlarmMinutesChange(seAlarmMinutes); // a computed countdown is a chosen one
            }
            // The handler has just set the flag. It is cleared again so that a later visit works
            // the countdown out anew from changed times; only a change by the user leaves it on.
            FFields.AlarmMinutesSet = false;
        }
        // Must follow the countdown, which may have ticked the popup box that the rule looks at.
        ApplyAlarmActionRule();
        Focus = ckPopupAlarmWindow;
        break;
    case epDisposition: Focus = rbDeleteEvent->Checked() ? rbDeleteEvent : rbKeepEventInactive; break;
    case epNotes: Focus = moNotes; break;
    case epConfirmation:
        // Made on each arrival, so that answers changed after going back show in the summary.
        BuildConfirmation();
        Focus = buFinish;
        break;
    default: break;
    }
    // A hidden or disabled control cannot take the focus, so it is asked first.
    if (Focus && Focus->CanFocus())
        Focus->SetFocus();
}

void TfmEvent::buNextClick(TObject *)
{
    const TEventPage Current = Page();
    // What the page being left decides is stored first; the route is worked out after that.
    if (Current == epMonthlyCriteria) {
        ControlsToFields();
        // Month and place in the month are list indexes from 0 but are passed counting from 1:
        // January goes from 0 to 1, and "last" from 4 to 5. The week day is passed as its index.
        FFields.NextDate = NthDayOfMonth(FFields.Year, FFields.Month + 1, FFields.DayAdj + 1, FFields.DayOfWeek);
    } else if (Current == epWeekDays) {
        const auto Boxes = DayBoxes();
        for (std::size_t Day = 0; Day < Boxes.size(); ++Day)
            FFields.WeekDays[Day] = Boxes[Day]->Checked();
        // Moves the date to suit the days just checked before the date page opens, where
        // dpEventDateChange tests dates against the same days.
        dpEventDate->SetDate(MoveToCheckedWeekDay(dpEventDate->Date(), FFields.WeekDays, Date()));
    } else if (Current == epDate) {
        // NextDate holds whole days; the time of the event is kept in EventTime.
        FFields.NextDate = DateOf(dpEventDate->Date());
    }
    TRouteAnswers Answers;
    // A holiday brings its own count, unit and date through SetHolidayDefaults, so the route has
    // to know about it.
    Answers.HolidaySelected = FFields.HolidayIndex >= 0;
    Answers.OnceOnly = rbOnceOnly->Checked();
    Answers.FreqFactor = std::max(cbFreqFactor->ItemIndex(), 0);
    Answers.FixDay = rbFixDay->Checked();
    Answers.Alarm = ckAlarm->Checked();
    const TEventPage Target = NextPage(Current, FEditMode, Answers);
    // Stored under the page being opened, because the page before it depends on the answers. If
    // the frequency page leads straight to the date page, Back on the date page returns to the
    // frequency page.
    FCameFrom[static_cast<std::size_t>(Target)] = Current;
    PageControl->SetActivePageIndex(Target);
    PageControlChange(PageControl);
}

void TfmEvent::buBackClick(TObject *)
{
    // The page returned to was left with Next and so was complete. PageControlChange may turn Next
    // off again where a page has a rule of its own.
    buNext->SetEnabled(true);
    PageControl->SetActivePageIndex(FCameFrom[static_cast<std::size_t>(Page())]);
    PageControlChange(PageControl);
}

// Needs a HolidayIndex of 0 or more. Count and unit go into the controls, where ControlsToFields
// finds them; the date is returned because ControlsToFields does not read NextDate.
TDateTime TfmEvent::SetHolidayDefaults()
{
    const THolidayDefaults Defaults = HolidayDefaults(FFields.HolidayIndex, Date());
    seFreqUnitCnt->SetIntValue(Defaults.FreqUnitCnt);
    // Called directly so that the unit names suit the new count before the unit is chosen.
    seFreqUnitCntChange(seFreqUnitCnt);
    cbFreqFactor->SetItemIndex(Defaults.FreqFactor);
    return Defaults.NextDate;
}

void TfmEvent::BuildConfirmation()
{
    // Must come before ControlsToFields, which would otherwise store the count and unit from
    // before the holiday's own.
    if (FFields.HolidayIndex >= 0)
        FFields.NextDate = SetHolidayDefaults();
    ControlsToFields();
    // The qualified name reaches the free function; without it the call would mean this method.
    moConfirmation->SetLines(corvale::BuildConfirmation(FFields));
}

void TfmEvent::SaveEvent()
{
    ControlsToFields();
    // FCreated is set only when buFinishClick made the event, so the test tells a new event from
    // an edited one. FEvent must not be null here.
    SaveEventFields(FFields, FEditMode, FCreated != nullptr, *FEvent, FGroups);
}

void TfmEvent::buFinishClick(TObject *)
{
    // FCreated owns the new event and FEvent only points to it, so that SaveEvent treats both
    // cases alike.
    if (!FEvent) {
        FCreated = std::make_unique<TCustomEvent>();
        FEvent = FCreated.get();
    }
    SaveEvent();
    SetModalResult(mrOk);
}

// Hands the event over to the caller. The result is null when an existing event was edited, when
// the wizard was cancelled, and on a second call.
std::unique_ptr<TCustomEvent> TfmEvent::TakeNewEvent() { return std::move(FCreated); }

void TfmEvent::cbEventNameChange(TObject *Sender)
{
    if (FLoading)
        return;
    // A typed name has no item, so the index becomes -1 and an earlier choice of a holiday is
    // dropped.
    if (Sender == cbEventName)
        FFields.HolidayIndex = cbEventName->ItemIndex();
    // Looks at the name even when the group was changed: the group may stay empty, the name may
    // not.
    buNext->SetEnabled(!cbEventName->GetText().empty());
}

void TfmEvent::edEventNameChange(TObject *)
{
    // Finish is the button to guard here, because this box shows only when the name is edited on
    // its own.
    if (!FLoading)
        buFinish->SetEnabled(!edEventName->GetText().empty());
}

void TfmEvent::seFreqUnitCntChange(TObject *)
{
    // Read before the list is cleared, which loses the selection.
    const int Selected = cbFreqFactor->ItemIndex();
    const int Count = SpinValue(seFreqUnitCnt);
    // The first name shows whether the list already suits the count. If it does, the list is left
    // as it is.
    if (cbFreqFactor->Count() == 4 && cbFreqFactor->Items()[0] == FreqUnitItem(0, Count))
        return;
    cbFreqFactor->Items().Clear();
    for (int Unit = 0; Unit < 4; ++Unit)
        cbFreqFactor->Add(FreqUnitItem(Unit, Count));
    cbFreqFactor->SetItemIndex(Selected);
}

// Only enables or disables the two: their values stay, so choosing "Every" again brings the
// earlier count and unit back.
void TfmEvent::SetFrequencyEnabled(bool Value)
{
    seFreqUnitCnt->SetEnabled(Value);
    cbFreqFactor->SetEnabled(Value);
}

void TfmEvent::rbEveryClick(TObject *) { SetFrequencyEnabled(true); }

void TfmEvent::rbOnceOnlyClick(TObject *) { SetFrequencyEnabled(false); }

void TfmEvent::ckDayClick(TObject *)
{
    if (!FLoading)
        buNext->SetEnabled(AnyDayChecked());
}

void TfmEvent::dpEventDateChange(TObject *)
{
    // Only a recurring weekly event is tied to its week days; a once-only
    // event keeps a weekly unit it no longer uses.
    const int Unit = rbEvery->Checked() ? std::max(cbFreqFactor->ItemIndex(), 0) : -1;
    // Tests against the days stored when the week day page was left. A date that does not fit
    // keeps Next off and the user on this page.
    buNext->SetEnabled(DateFitsWeekDays(Unit, dpEventDate->Date(), FFields.WeekDays));
}

void TfmEvent::ckAlarmClick(TObject *)
{
    if (FLoading)
        return;
    // In this mode the alarm decides the length of the wizard: without one this page is the last
    // and ends with OK, with one Next leads on to the actions.
    if (FEditMode == emAlarm) {
        const bool On = ckAlarm->Checked();
        buNext->SetVisible(On);
        buFinish->SetVisible(!On);
        // With the alarm on, Finish stays off until ApplyAlarmActionRule allows it on the action
        // page.
        buFinish->SetEnabled(!On);
        buFinish->SetCaption(On ? "&Finish" : "&OK");
    }
    // Ticking or clearing the box settles the alarm, so its time no longer follows the event's
    // time.
    FFields.AlarmTimeSet = true;
}

void TfmEvent::tpAlarmTimeChange(TObject *)
{
    // Choosing a time is taken as wanting the alarm.
    ckAlarm->SetChecked(true);
    FFields.AlarmTimeSet = true;
}

void TfmEvent::ApplyAlarmActionRule()
{
    // The full wizard has more pages after this one, so Next waits for the rule; in a shorter mode
    // Finish does.
    TFcButton *Target = FEditMode == emFull ? buNext : buFinish;
    Target->SetEnabled(AlarmActionsComplete(ckOpenAlarmFile->Checked(), !edAlarmShortcut->GetText().empty(),
                                            ckPopupAlarmWindow->Checked()));
}

void TfmEvent::ckAlarmActionClick(TObject *)
{
    if (!FLoading)
        ApplyAlarmActionRule();
}

void TfmEvent::seAlarmMinutesChange(TObject *)
{
    if (FLoading)
        return; // a loaded countdown is not the user's choice: the popup flag stays as stored
    ckPopupAlarmWindow->SetChecked(true);
    FFields.AlarmMinutesSet = true;
}

void TfmEvent::edAlarmShortcutChange(TObject *)
{
    if (FLoading)
        return;
    const bool HasLink = !edAlarmShortcut->GetText().empty();
    buTest->SetEnabled(HasLink);
    FLoading = true; // set the box without its click rule
    // The box follows the link: entering one ticks it, and emptying the text clears it.
    ckOpenAlarmFile->SetChecked(HasLink);
    FLoading = false;
    // Applied once, when box and link agree again.
    ApplyAlarmActionRule();
}

void TfmEvent::buSelectFileClick(TObject *)
{
    TFileDialogRequest Request;
    Request.Kind = TFileDialogKind::fdOpen;
    Request.Owner = WindowOf(this);
    Request.Options = ofFileMustExist;
    // A cancelled dialog gives no value, and the link stays as it was.
    if (std::optional<std::string> Chosen = Platform().FileDialogs().ExecuteFileDialog(Request))
        edAlarmShortcut->SetText(*Chosen);
}

void TfmEvent::buTestClick(TObject *)
{
    // Opens the text as it stands in the box now, saved or not.
    const std::intptr_t Result =
        Platform().Shell().Execute(WindowOf(this), "open", edAlarmShortcut->GetText(), "", "", swShowMaximized);
    // Only a failure is reported; on success the opened file or page speaks for itself.
    if (!ShellSucceeded(Result))
        MessageDialog(OpenLinkErrorText(Result), TMessageKind::mtWarning, mbOKOnly, 0, nullptr);
}

} // namespace corvale
