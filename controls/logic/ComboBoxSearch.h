#pragma once
// The typing rules of the library's combo boxes: the prefix search of the
// list styles (what was typed in the last 1500 ms selects the first item that
// begins with it) and the completion of the edit styles (typed text is
// completed from the first matching item, the completed tail selected). The
// window implements IComboSearchHost; every host call that can run an event
// handler answers whether the control lived through it, and the rules touch
// nothing more once it did not.
#include <string>

namespace corvale {

class IComboSearchHost {
public:
    virtual ~IComboSearchHost() = default;
    // The first item whose text begins with `prefix`, without regard to case; -1 when none.
    virtual int FindItemByPrefix(const std::string &prefix) = 0;
    virtual std::string ItemText(int index) = 0;
    virtual int ItemIndex() = 0;
    virtual void SetItemIndex(int index) = 0;
    // The list selection cleared without touching the edit text.
    virtual void ClearListSelection() = 0;
    // The text, in the code page; a character it cannot hold as NUL
    // (chNotInCodePage), one place per character.
    virtual std::string Text() = 0;
    // Sets the text without completing it; a text that Text gave keeps the
    // characters it has as NUL.
    virtual void SetTextNoComplete(const std::string &text) = 0;
    virtual void GetEditSel(int &start, int &length) = 0;
    virtual void SetEditSel(int start, int length) = 0;
    virtual bool DroppedDown() = 0;
    // The events; false when a handler freed the control.
    virtual bool ClickAndChange() = 0;
    virtual bool Change() = 0;
    // The control's key-press handling (OnKeyPress and what the control adds);
    // may change or cancel (0) the key.
    virtual bool KeyPress(char &key) = 0;
    // Beeps when the control is set to.
    virtual bool InvalidKey() = 0;
    virtual bool Match() = 0;
    virtual bool SelEndOk() = 0;
    virtual void RestartSearchTimer() = 0;
    // Double-byte text: whether a byte leads a two-byte character, and the
    // character message waiting right behind the current one (its trail
    // byte), taken from the queue only when `remove` is set.
    virtual bool IsLeadByte(char c) = 0;
    virtual bool PeekTrailByte(char &trail, bool remove) = 0;
};

enum TComboStyleKind { skEdit, skList };

// What to do with a message after the rules saw it.
enum TComboKeyResult {
    krPass,    // on to the ordinary handling (the key may have been changed)
    krConsume, // handled (or cancelled): nothing more
    krFreed,   // a handler freed the control: touch nothing
};

struct TComboSearchOptions {
    bool AutoComplete = true;
    bool AllowEdit = true;
    bool KeepSearchCase = false;
    bool ReadOnly = false;
};

class TComboSearch {
public:
    explicit TComboSearch(IComboSearchHost &host) : FHost(host) {}

    TComboSearchOptions Options;
    // What the user has typed for completion or prefix search.
    std::string SearchText;
    // The next text change made by code is not completed.
    bool SuppressCompletion = false;
    // Escape closed the drop-down list (its character selects nothing).
    bool EscapeClosed = false;
    // Enter was pressed in the edit part.
    bool EnterPressed = false;

    // --- list styles (messages of the combo window) ---
    TComboKeyResult ListKeyDown(unsigned key);
    // A typed character in the code page; `inCodePage` false: ch stands in
    // for a character the code page cannot hold, which no item begins with.
    TComboKeyResult ListChar(char ch, bool inCodePage = true);
    // The search timer ticked: true when it is to stop (the text is cleared).
    bool SearchTimerTick();
    void FocusLost() { SearchText.clear(); }

    // --- edit styles (messages of the edit part) ---
    TComboKeyResult EditKeyDown(unsigned &key, bool shift);
    TComboKeyResult EditSysKeyDown(unsigned key);
    // `keyPressed` is set when the control's key-press handling already ran
    // for this character, so that the ordinary handling does not run it again;
    // `inCodePage` as for ListChar.
    TComboKeyResult EditChar(char &ch, bool &keyPressed, bool inCodePage = true);
    // After the ordinary handling of a message: a paste or cut completes.
    TComboKeyResult AfterEditMessage();
    // WM_CUT and WM_PASTE: krConsume when refused (no editing allowed).
    TComboKeyResult BeforeCut();
    TComboKeyResult AfterPaste();
    // The text was set by code (not while designing); `dropDownStyle` says
    // the control has an edit part and a list (csDropDown).
    void TextSetByCode(bool dropDownStyle);

    // Completes `text` from the first item it begins; false when none does.
    // `keyPressed` as above (nullptr: no key message is being handled).
    TComboKeyResult CompleteText(const std::string &text, char *key, bool *keyPressed, bool &matched);
    // Selects the first item beginning with `text` (list styles).
    TComboKeyResult SelectByPrefix(const std::string &text, char key);

private:
    TComboKeyResult EditBackspace(char &ch, bool &keyPressed);
    TComboKeyResult EditPrintable(char &ch, bool &keyPressed, bool inCodePage);
    // The first item `text` begins, without regard to case; -1 when none.
    int FindItem(const std::string &text);
    // Removes the last whole character of a text.
    void RemoveLastChar(std::string &text);

    IComboSearchHost &FHost;
    // A character is being searched (the timer leaves the text alone).
    bool FSearching = false;
    // The last key down was a system key (its character passes untouched).
    bool FSystemKey = false;
    // A paste or cut is under way; completed after the ordinary handling.
    bool FPastePending = false;
    // The text is being completed from a code change (no re-entry).
    bool FUpdatingFromText = false;
};

} // namespace corvale
