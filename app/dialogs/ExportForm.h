#pragma once
// TfmExport: writes the events or the user accounts to comma-separated text
// in four steps: which records, which columns, which file, and a summary
// with Finish. The account export writes deciphered fields in plain text.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/logic/ExportWizard.h"
#include "controls/FcCheckList.h"
#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcPageControl.h"
#include "controls/FcRadioButton.h"

#include <string>
#include <vector>

namespace corvale {

class TCVStream;
class TFcListView;

class TfmExport;
// The open export wizard, so that locking the accounts can cancel it.
extern TfmExport *fmExport;

class TfmExport : public TForm {
public:
    explicit TfmExport(TComponent *AOwner);
    ~TfmExport() override;

    // Set before SetExportKind: the list exported from, and the document.
    void SetListView(TFcListView *Value) { ListView = Value; }
    void SetDocument(TCVStream *Value);
    void SetExportKind(bool Accounts);
    bool IsUserAccntExport() const { return !IsEventExport; }

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TFcPageControl *PageControl;
    TFcTabSheet *tsEventRange, *tsEventDetails, *tsUserAccntRange, *tsUserAccntDetails, *tsExportFile,
        *tsConfirmation;
    TFcRadioButton *rbSelectedEventsOnly, *rbAllEvents, *rbListedEventsOnly;
    TFcCheckList *cklEventDetails;
    TFcRadioButton *rbSelectedUserAccntsOnly, *rbAllUserAccnts;
    TFcCheckList *cklUserAccntDetails;
    TFcEdit *edExportFileName;
    TFcButton *buBrowse;
    TFcMemo *moConfirmation;
    TFcButton *buBack, *buNext, *buFinish, *buCancel;

private:
    void PageControlChange(TObject *Sender);
    void buNextClick(TObject *Sender);
    void buBackClick(TObject *Sender);
    void buFinishClick(TObject *Sender);
    void buBrowseClick(TObject *Sender);
    void DetailsChange(TObject *Sender, int Index, TCheckBoxState State);
    void edExportFileNameChange(TObject *Sender);

    TExportPage Page() const { return static_cast<TExportPage>(PageControl->ActivePageIndex()); }
    TFcCheckList *Details() const { return IsEventExport ? cklEventDetails : cklUserAccntDetails; }
    std::vector<bool> CheckedColumns() const;
    TExportRange Range() const;
    bool Export();

    bool IsEventExport = true;
    TFcListView *ListView = nullptr;
    TCVStream *Document = nullptr;
    std::vector<TExportPage> FCameFrom = std::vector<TExportPage>(6, xpEventRange);
    std::vector<std::string> Lines;
};

} // namespace corvale
