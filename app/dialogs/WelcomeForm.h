#pragma once
// TfmWelcome: offered at start-up when no document opens: start a new file,
// open an existing one, or close the program. The start-up's welcome loop
// shows it again after each choice that opened nothing.
#include "app/dialogs/DialogChrome.h"
#include "app/dialogs/StandaloneForm.h"

#include <cstdint>

namespace corvale {

class TfmWelcome : public TStandaloneForm {
public:
    explicit TfmWelcome(TComponent *AOwner);

    // Shows the window modally and returns the choice it closed with
    // (WelcomeClose, WelcomeNewFile or WelcomeOpenFile).
    std::uint8_t Ask();

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *Label1;
    TFcButton *buStartFile, *buOpenFile, *buCloseCorvale;

    // 0 close, 1 new file, 2 existing file.
    std::uint8_t Choice = 0;

private:
    void FormShow(TObject *Sender);
    void buStartFileClick(TObject *Sender);
    void buOpenFileClick(TObject *Sender);
};

} // namespace corvale
