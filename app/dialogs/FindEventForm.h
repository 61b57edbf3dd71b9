#pragma once
// TfmFindEvent: finds an event in the main window's event list by a piece of
// its name, forward or backward, with wrap-around. Made hidden at start-up
// and kept until the end; shown without blocking, and searched again with
// the last text by Find Next and Find Previous.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/logic/FindEventRules.h"
#include "controls/FcComboBox.h"
#include "controls/FcRadioButton.h"

#include <string>

namespace corvale {

class TFcListView;

inline constexpr THelpContext FindEventHelpContext = 35;

class TfmFindEvent : public TForm {
public:
    TfmFindEvent(TComponent *AOwner, TFcListView &Events, TWinControl *MainWindow);

    bool HasSearchString() const { return !SearchString.empty(); }
    // Searches from the selected row; true when a row was found and selected.
    bool FindNext(bool Backward);

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laSearchFor;
    TFcComboBox *cbSearchString;
    TLabel *laDirection;
    TFcRadioButton *rbForward, *rbBackward;
    TFcButton *buFind, *buCancel, *buHelp;

private:
    void buFindClick(TObject *Sender);
    void cbSearchStringChange(TObject *Sender);
    void buCancelClick(TObject *Sender);
    void FormShow(TObject *Sender);

    TFcListView &FEvents;
    TWinControl *FMainWindow;
    TSearchHistory FHistory;
    std::string SearchString;
};

} // namespace corvale
