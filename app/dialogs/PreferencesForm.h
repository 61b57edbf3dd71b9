#pragma once
// TfmPreferences: the program-wide settings that have a user interface, on
// five pages. It works on a copy (TPreferencesState); only the pages the user
// changed are applied, by Apply or OK, through the settings and the host (the
// main window).
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/logic/PreferencesRules.h"
#include "controls/FcCheckBox.h"
#include "controls/FcColorComboBox.h"
#include "controls/FcComboBox.h"
#include "controls/FcEdit.h"
#include "controls/FcListView.h"
#include "controls/FcMemo.h"
#include "controls/FcPageControl.h"
#include "controls/FcRadioButton.h"
#include "controls/FcSpinEdit.h"
#include "framework/Menu.h"

namespace corvale {

class TKeyboardShortcutList;

class TfmPreferences : public TForm {
public:
    TfmPreferences(TComponent *AOwner, IPreferencesHost &Host, const TPreferencesSources &Sources);

    // Applies every marked page, then clears the marks.
    void ApplyChanges();
    void ClearChanges();
    // Opens the shortcut editor for a row (-1 adds one).
    void EditShortcut(int Row);
    const TPreferencesState &State() const { return FState; }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TFcPageControl *PageControl;
    TFcTabSheet *tsGeneral, *tsEventList, *tsUserAccntList, *tsAlarmSounds, *tsHotKeys;
    TFcRadioButton *rbStartConditional, *rbStartMinimized, *rbStartNormal;
    TFcComboBox *cbDateFormat;
    TLabel *laSDFSample;
    TFcCheckBox *ckAutoSave, *ckMinimizeOnClose;
    TFcComboBox *cbMainFontSize;
    TFcComboBox *cbEventStatus;
    TFcColorComboBox *cbEventFontColor;
    TFcCheckBox *ckFontBold, *ckFontItalic, *ckFontUnderline, *ckFontStrikeout;
    TFcColorComboBox *cbEventBackgroundColor;
    TFcListView *lvEventSample;
    TFcColorComboBox *cbUserAccntFontColor;
    TFcComboBox *cbUserAccntFontStyle;
    TFcColorComboBox *cbUserAccntBackColor;
    TFcListView *lvUserAccntSample;
    TFcCheckBox *ckLockOnMinimize, *ckLockOnIdle;
    TFcSpinEdit *seIdleTime;
    TFcEdit *edStartSound, *edEndSound;
    TFcButton *buSelectStartSound, *buTestStartSound, *buSelectEndSound, *buTestEndSound;
    TFcHotKeyEdit *hkActivateCorvale, *hkAutoLogon, *hkAutoFillPassword;
    TFcListView *lvShortcuts;
    TPopupMenu *pmShortcuts;
    TMenuItem *miNewShortcut, *miModifyShortcut, *miDeleteShortcuts;
    TFcButton *buAddShortcut, *buModifyShortcut, *buDeleteShortcuts;
    TFcButton *buOK, *buCancel, *buApply, *buHelp;

private:
    // The builder: one function per page, called in the order of the tabs
    // (which is also the order of the tab key), from the kinds of control one
    // kit places.
    struct TPageKit;
    void BuildGeneralPage(const TPageKit &Kit);
    void BuildEventListPage(const TPageKit &Kit);
    void BuildUserAccntListPage(const TPageKit &Kit);
    void BuildSoundsPage(const TPageKit &Kit);
    void BuildHotKeysPage(const TPageKit &Kit);
    void BuildFooter();

    void FormShow(TObject *Sender);
    void Mark(TPrefsPage Page);
    void GeneralChange(TObject *Sender);
    void DateFormatChange(TObject *Sender);
    void EventStatusChange(TObject *Sender);
    void EventSampleClick(TObject *Sender);
    void EventSampleSelectItem(TObject *Sender, TListItem *Item, bool Selected);
    void EventStyleChange(TObject *Sender);
    void EventBackgroundChange(TObject *Sender);
    void UserAccntChange(TObject *Sender);
    void IdleTimeChange(TObject *Sender);
    void SoundChange(TObject *Sender);
    void SelectSoundClick(TObject *Sender);
    void TestSoundClick(TObject *Sender);
    void HotKeyChange(TObject *Sender);
    void ShortcutsSelectItem(TObject *Sender, TListItem *Item, bool Selected);
    void ShortcutsKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void buAddShortcutClick(TObject *Sender);
    void buModifyShortcutClick(TObject *Sender);
    void buDeleteShortcutsClick(TObject *Sender);
    void buOKClick(TObject *Sender);
    void buApplyClick(TObject *Sender);
    void PageControlChange(TObject *Sender);
    void EventSampleDraw(TObject *Sender, TListItem *Item, TCustomDrawState State, bool &DefaultDraw);
    void UserAccntSampleDraw(TObject *Sender, TListItem *Item, TCustomDrawState State, bool &DefaultDraw);

    void ShowEventStyle();
    void ReadControls();
    void FillShortcutRows();

    IPreferencesHost &FHost;
    TPreferencesSources FSources;
    TPreferencesState FState;
    bool FLoading = false;
    bool LoadingStyle = false;
};

} // namespace corvale
