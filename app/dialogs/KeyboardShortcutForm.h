#pragma once
// TfmKeyboardShortcut: one keyboard-string shortcut, a global hot key (which
// may be none) and the keyboard string it types. The caller passes the hot
// keys already taken, so that no two shortcuts share a key.
#include "app/dialogs/DialogChrome.h"
#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcMenuButton.h"
#include "framework/Menu.h"

#include <string>
#include <vector>

namespace corvale {

inline constexpr THelpContext KeyboardShortcutHelpContext = 150;

class TfmKeyboardShortcut : public TForm {
public:
    explicit TfmKeyboardShortcut(TComponent *AOwner);

    void SetHotKeyText(const std::string &Text);
    void SetKeyboardString(const std::string &Text);
    // "Ctrl+Shift+L"; empty for none.
    std::string GetHotKeyText() const;
    std::string GetKeyboardString() const { return edShortcutString->GetText(); }
    bool IsHotKeyUsed() const;

    // The keys the hot key must not equal; 0 entries never match.
    std::vector<TShortCut> UsedHotKeys;

    TDialogChrome Chrome;
    TFcPanel *paMain, *paTitle, *paFooter;
    TLabel *laTitle;
    TFcToolButton *tbClose;
    TLabel *laHotKey;
    TFcHotKeyEdit *hkShortcut;
    TLabel *laShortcutString;
    TFcEdit *edShortcutString;
    TFcMenuButton *buInsertInMask;
    TPopupMenu *popMaskEntries;
    TMenuItem *miTabKey, *miEnterKey, *miWait;
    TFcButton *buOK, *buCancel, *buHelp;

private:
    void hkShortcutChange(TObject *Sender);
    void edShortcutStringChange(TObject *Sender);
    void miSpecialCharClick(TObject *Sender);
};

} // namespace corvale
