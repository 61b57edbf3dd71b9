#pragma once
// TfmEvent: adds, duplicates and edits an event on fifteen hidden pages,
// walked with Back and Next in full mode, or one aspect at a time with OK.
// The window only binds its controls: routing, buttons and the transfers
// to and from the event are the rules of EventWizard and EventEditorData.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/logic/EventEditorData.h"
#include "app/dialogs/logic/EventWizard.h"
#include "controls/FcCheckBox.h"
#include "controls/FcComboBox.h"
#include "controls/FcDateTimePicker.h"
#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcPageControl.h"
#include "controls/FcRadioButton.h"
#include "controls/FcSpinEdit.h"

#include <array>
#include <memory>

namespace corvale {

class TCustomEvent;
class TCustomImageList;
class TEventGroupList;

class TfmEvent : public TForm {
public:
    // Groups: the document's groups, listed in the group box and joined or
    // added to by Finish. Images: the shared image list, for the pictures
    // of the alarm page's tool buttons.
    TfmEvent(TComponent *AOwner, TEventGroupList &Groups, TCustomImageList *Images = nullptr);
    ~TfmEvent() override;

    // Loads Event into the controls; none marks the dialog as adding a new
    // event and keeps what the controls show (a duplicate).
    void SetEvent(TCustomEvent *Value);
    // After Finish: the edited event, or the new one (the caller owns it).
    TCustomEvent *Event() const { return FEvent; }
    // The event Finish created for a new one, handed to the caller.
    std::unique_ptr<TCustomEvent> TakeNewEvent();
    int EditMode() const { return FEditMode; }
    void SetEditMode(int Value) { FEditMode = Value; }
    void SetMultipleEvents(bool Value);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TFcPageControl *PageControl;
    TFcTabSheet *tsEventName, *tsEventGroup, *tsDaysNotice, *tsAutoClear, *tsEventFreq, *tsSameOrChangingDay,
        *tsMonthlyCriteria, *tsWeekDays, *tsEventDate, *tsEventTime, *tsAlarm, *tsAlarmAction, *tsDisposition,
        *tsNotes, *tsConfirmation;
    TLabel *laNameMsg, *laGroupMsg, *laDaysNoticeMsg;
    TFcComboBox *cbEventName;
    TFcEdit *edEventName;
    TFcComboBox *cbEventGroup;
    TFcSpinEdit *seDaysNotice;
    TFcCheckBox *ckAutoClear;
    TFcRadioButton *rbOnceOnly, *rbEvery;
    TFcSpinEdit *seFreqUnitCnt;
    TFcComboBox *cbFreqFactor;
    TFcRadioButton *rbFixDay, *rbChangingDay;
    TFcComboBox *cbDayAdj, *cbDayOfWeek, *cbMonth;
    TFcSpinEdit *seYear;
    TFcCheckBox *ckSunday, *ckMonday, *ckTuesday, *ckWednesday, *ckThursday, *ckFriday, *ckSaturday;
    TFcDateTimePicker *dpEventDate, *tpEventTime;
    TFcCheckBox *ckAlarm;
    TFcDateTimePicker *tpAlarmTime;
    TFcCheckBox *ckPopupAlarmWindow;
    TFcSpinEdit *seAlarmMinutes;
    TFcCheckBox *ckOpenAlarmFile;
    TFcEdit *edAlarmShortcut;
    TFcToolButton *buSelectFile, *buTest;
    TFcRadioButton *rbDeleteEvent, *rbKeepEventInactive;
    TFcMemo *moNotes, *moConfirmation;
    TFcButton *buBack, *buNext, *buFinish, *buCancel;

private:
    // The builder: one function per page, called in the pages' order (which
    // is also the order of the tab key), from the kinds of control one kit
    // places.
    struct TPageKit;
    void BuildNamePage(const TPageKit &Kit);
    void BuildGroupPage(const TPageKit &Kit);
    void BuildDaysNoticePage(const TPageKit &Kit);
    void BuildAutoClearPage(const TPageKit &Kit);
    void BuildFrequencyPage(const TPageKit &Kit);
    void BuildSameOrChangingDayPage(const TPageKit &Kit);
    void BuildMonthlyCriteriaPage(const TPageKit &Kit);
    void BuildWeekDaysPage(const TPageKit &Kit);
    void BuildDatePage(const TPageKit &Kit);
    void BuildTimePage(const TPageKit &Kit);
    void BuildAlarmPage(const TPageKit &Kit);
    void BuildAlarmActionPage(const TPageKit &Kit);
    void BuildDispositionPage(const TPageKit &Kit);
    void BuildNotesPage(const TPageKit &Kit);
    void BuildConfirmationPage(const TPageKit &Kit);
    void BuildFooter();

    void FormShow(TObject *Sender);
    void PageControlChange(TObject *Sender);
    void buNextClick(TObject *Sender);
    void buBackClick(TObject *Sender);
    void buFinishClick(TObject *Sender);
    void cbEventNameChange(TObject *Sender);
    void edEventNameChange(TObject *Sender);
    void seFreqUnitCntChange(TObject *Sender);
    void rbEveryClick(TObject *Sender);
    void rbOnceOnlyClick(TObject *Sender);
    void ckDayClick(TObject *Sender);
    void dpEventDateChange(TObject *Sender);
    void ckAlarmClick(TObject *Sender);
    void tpAlarmTimeChange(TObject *Sender);
    void ckAlarmActionClick(TObject *Sender);
    void seAlarmMinutesChange(TObject *Sender);
    void edAlarmShortcutChange(TObject *Sender);
    void buSelectFileClick(TObject *Sender);
    void buTestClick(TObject *Sender);

    // The two transfers between the controls and FFields; NextDate,
    // WeekDays and the two "set" flags are the wizard's own state, kept in
    // FFields and never read from a control.
    void FieldsToControls();
    void ControlsToFields();
    // The holiday's count and unit into the controls; its next date.
    TDateTime SetHolidayDefaults();
    void BuildConfirmation();
    void SaveEvent();

    TEventPage Page() const { return static_cast<TEventPage>(PageControl->ActivePageIndex()); }
    std::array<TFcCheckBox *, 7> DayBoxes() const;
    bool AnyDayChecked() const;
    void SetFrequencyEnabled(bool Value);
    void ApplyAlarmActionRule();

    TEventGroupList &FGroups;
    TCustomEvent *FEvent = nullptr;
    std::unique_ptr<TCustomEvent> FCreated; // made by Finish until the caller takes it
    int FEditMode = emFull;
    bool FLoading = false;
    TEventEditorFields FFields;
    std::array<int, EventPageCount> FCameFrom{}; // each page's Tag
};

} // namespace corvale
