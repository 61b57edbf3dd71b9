#pragma once
// TfmFileInfo: the open document's file (name, folder, size, last save),
// whether it has unsaved changes, and how many events and accounts it holds.
// Modal; the main window fills it, shows it and frees it.
#include "app/dialogs/DialogChrome.h"
#include "framework/NativeEdits.h"

#include <cstddef>
#include <string>

namespace corvale {

inline constexpr THelpContext FileInfoHelpContext = 25;

// A read-only edit without border or bevel: a text that can be selected
// and copied, looking like a label.
class TPlainEdit : public TCustomEdit {
public:
    explicit TPlainEdit(TComponent *AOwner);

protected:
    void CreateParams(TCreateParams &Params) override;
};

class TfmFileInfo : public TForm {
public:
    explicit TfmFileInfo(TComponent *AOwner);

    void SetFileName(const std::string &FileName);
    void SetPendingChanges(bool Pending);
    void SetEventCnt(std::size_t Count);
    void SetUserAccntCnt(std::size_t Count);

    // The document path shown.
    std::string DocFileName;

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laFileNameCaption;
    TPlainEdit *edFileName;
    TLabel *laFilePathCaption;
    TPlainEdit *edFilePath;
    TLabel *laFileSizeCaption, *laFileSize;
    TLabel *laLastSaveCaption, *laLastSave;
    TLabel *laPendingChangesCaption, *laPendingChanges;
    TLabel *laEventCntCaption, *laEventCnt;
    TLabel *laUserAccntCntCaption, *laUserAccntCnt;
    TFcButton *buOK;

private:
    void Build();
    void FitCaptions();
};

} // namespace corvale
