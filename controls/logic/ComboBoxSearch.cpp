/*
 * Runs the type-ahead search of a combo box, turning keys into a prefix, SearchText, and selecting
 * or completing the item that begins with it. The list styles go through ListKeyDown and ListChar
 * to SelectByPrefix; the edit styles go through EditKeyDown and EditChar to CompleteText, which
 * paste, cut and text edits reach as well. Key-down handling comes before the character, because
 * it sets flags and prefix text that the character handling reads. The control itself is reached
 * only through FHost. When a host call that reports success returns false, the method returns
 * krFreed at once and touches no member again; callers must do the same.
 */
#include "controls/logic/ComboBoxSearch.h"

#include "controls/logic/ListBoxLogic.h"

#include <algorithm>

namespace corvale {

namespace {
// The system's virtual keys the rules look at.
constexpr unsigned vkInsert = 0x2D, vkDelete = 0x2E, vkF4 = 0x73, vkEscape = 0x1B;
constexpr unsigned vkPrior = 0x21, vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24;
constexpr unsigned vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27, vkDown = 0x28;
constexpr char chBack = 8, chEnter = 13, chEscape = 27, chCopy = 3, chPaste = 22, chCut = 24;

// The cast matters where char is signed: bytes from 0x80 up would be negative and be taken for
// control characters.
bool Printable(char ch) { return static_cast<unsigned char>(ch) >= 32; }

// Gives a valid position for erase and insert: negative values become 0, values past the end
// become size.
std::size_t Clamp(int value, std::size_t size)
{
    return value < 0 ? 0 : std::min(static_cast<std::size_t>(value), size);
}
} // namespace

void TComboSearch::RemoveLastChar(std::string &text)
{
    if (text.empty())
        return;
    // A trail byte goes with its lead byte: find where the last character starts.
    std::size_t start = 0;
    // The walk starts at the front because a trail byte may have the value of a lead byte, so the
    // last bytes alone don't tell. A lead byte with nothing after it counts as one character.
    for (std::size_t i = 0; i < text.size();) {
        start = i;
        i += (FHost.IsLeadByte(text[i]) && i + 1 < text.size()) ? 2 : 1;
    }
    text.erase(start);
}

int TComboSearch::FindItem(const std::string &text)
{
    return BeginsNoItem(text) ? -1 : FHost.FindItemByPrefix(text);
}

// --- list styles ---

TComboKeyResult TComboSearch::ListKeyDown(unsigned key)
{
    // Remembers that this Escape closes the list, so that ListChar swallows the character that
    // follows instead of selecting item 0.
    if (key == vkEscape && FHost.DroppedDown())
        EscapeClosed = true;
    if (Options.ReadOnly)
        return krConsume;
    // The same keys make the list box forget its typed prefix.
    if (TListPrefixSearch::ForgetsOnKey(key))
        SearchText.clear();
    return krPass;
}

TComboKeyResult TComboSearch::SelectByPrefix(const std::string &text, char key)
{
    int i = FindItem(text);
    if (i < 0)
        return FHost.InvalidKey() ? krConsume : krFreed;
    FHost.SetItemIndex(i);
    // The prefix is stored only once an item is found, so a key that matches nothing leaves the
    // search as it was. It is stored before the handlers run, since no member may be touched after
    // they fail.
    SearchText = text;
    if (!FHost.ClickAndChange() || !FHost.KeyPress(key))
        return krFreed;
    return krConsume;
}

TComboKeyResult TComboSearch::ListChar(char ch, bool inCodePage)
{
    if (Options.ReadOnly)
        return krConsume;
    std::string s = SearchText;
    if (ch == chBack) {
        if (s.empty()) {
            if (!FHost.InvalidKey())
                return krFreed;
        } else {
            RemoveLastChar(s);
            // Deleting the last character selects the first item instead of searching for an empty
            // text.
            if (s.empty()) {
                FHost.SetItemIndex(0);
                if (!FHost.ClickAndChange())
                    return krFreed;
                SearchText.clear();
                return FHost.KeyPress(ch) ? krConsume : krFreed;
            }
        }
        // An empty text finds nothing: Backspace on an empty search beeps twice.
        return SelectByPrefix(s, ch);
    }
    if (ch == chEscape) {
        if (EscapeClosed) {
            EscapeClosed = false;
            return krConsume;
        }
        FHost.SetItemIndex(0);
        return FHost.ClickAndChange() ? krConsume : krFreed;
    }
    if (!Printable(ch))
        return krPass;
    // While set, this keeps SearchTimerTick from clearing the prefix, should the timer fire while
    // handlers run.
    FSearching = true;
    TComboKeyResult r = SelectByPrefix(s + SearchedChar(ch, inCodePage), ch);
    if (r == krFreed)
        return r;
    FHost.RestartSearchTimer();
    FSearching = false;
    return r;
}

bool TComboSearch::SearchTimerTick()
{
    if (FSearching)
        return false;
    SearchText.clear();
    return true;
}

// --- edit styles ---

TComboKeyResult TComboSearch::CompleteText(const std::string &text, char *key, bool *keyPressed, bool &matched)
{
    matched = false;
    int i = FindItem(text);
    if (i < 0)
        return krPass;
    std::string item = FHost.ItemText(i);
    if (Options.KeepSearchCase) {
        // Keeps the letters as typed and adds the rest of the item: "re" matched to "Red" shows
        // "red", where the other branch shows "Red".
        FHost.SetTextNoComplete(text + item.substr(std::min(text.size(), item.size())));
    } else {
        // Deselecting first makes the next call a real change even when item i was already
        // selected.
        FHost.SetItemIndex(-1);
        FHost.SetItemIndex(i);
    }
    if (!FHost.ClickAndChange())
        return krFreed;
    // keyPressed makes sure one key raises KeyPress once: EditPrintable has raised it already,
    // Backspace has not. Paste and cut pass null because no character is behind them.
    if (key && keyPressed && !*keyPressed) {
        *keyPressed = true;
        if (!FHost.KeyPress(*key))
            return krFreed;
    }
    int start = static_cast<int>(text.size());
    // Selects the completed tail so that the next character replaces it: "re" completed to "Red"
    // selects one character from position 2.
    FHost.SetEditSel(start, std::max(0, static_cast<int>(item.size()) - start));
    if (!FHost.Match())
        return krFreed;
    matched = true;
    return krConsume;
}

TComboKeyResult TComboSearch::EditKeyDown(unsigned &key, bool shift)
{
    FSystemKey = false;
    switch (key) {
    case vkUp:
    case vkDown:
    case vkPrior:
    case vkNext:
        // The text change these keys cause must not be completed; TextSetByCode uses up the flag.
        SuppressCompletion = true;
        SearchText.clear();
        return Options.ReadOnly ? krConsume : krPass;
    case vkHome:
    case vkEnd:
    case vkLeft:
    case vkRight:
        // Moving the caret accepts the completed tail as typed: after "re" became "Red", End makes
        // the next character extend "Red", not "re".
        SearchText = FHost.Text();
        return krPass;
    case vkInsert:
        if (shift)
            FPastePending = true;
        if (!Options.AllowEdit) {
            FPastePending = false;
            key = 0;
            return krConsume;
        }
        return krPass;
    case vkDelete: {
        std::string text = FHost.Text();
        int start = 0, length = 0;
        FHost.GetEditSel(start, length);
        // Without AllowEdit, Delete works only on a selection of the whole text, since removing a
        // part could leave a text that is no item.
        if (!Options.AllowEdit && !(start == 0 && length >= static_cast<int>(text.size()))) {
            key = 0;
            return krConsume;
        }
        std::size_t from = Clamp(start, text.size());
        std::size_t n = static_cast<std::size_t>(std::max(length, 0));
        // The key is passed on, so this works out the text it will leave. With no selection the
        // character at the caret goes: "Red" with the caret at 1 becomes "Rd".
        if (n == 0)
            n = (from < text.size() && FHost.IsLeadByte(text[from])) ? 2 : 1;
        text.erase(from, std::min(n, text.size() - from));
        SearchText = text;
        return krPass;
    }
    case vkF4:
        return Options.ReadOnly ? krConsume : krPass;
    default:
        return krPass;
    }
}

TComboKeyResult TComboSearch::EditSysKeyDown(unsigned key)
{
    FSystemKey = true;
    return Options.ReadOnly && key != vkF4 ? krConsume : krPass;
}

TComboKeyResult TComboSearch::EditChar(char &ch, bool &keyPressed, bool inCodePage)
{
    keyPressed = false;
    // The character that follows a system key is passed on without being searched for.
    if (FSystemKey) {
        FSystemKey = false;
        return krPass;
    }
    if (Options.ReadOnly)
        return ch == chCopy ? krPass : krConsume;
    switch (ch) {
    case chBack:
        return EditBackspace(ch, keyPressed);
    case chEnter:
        if (FHost.DroppedDown() && !FHost.SelEndOk())
            return krFreed;
        // Makes the next TextSetByCode search with the present prefix instead of reading the text
        // back.
        EnterPressed = true;
        return krPass;
    case chEscape: {
        bool dropped = FHost.DroppedDown();
        if (!dropped)
            FHost.SetItemIndex(-1);
        SearchText.clear();
        if (!FHost.ClickAndChange())
            return krFreed;
        keyPressed = true;
        if (!FHost.KeyPress(ch))
            return krFreed;
        // Passed on only to close the open list.
        return dropped ? krPass : krConsume;
    }
    case chPaste:
    case chCut:
        if (!Options.AllowEdit) {
            ch = 0;
            return krConsume;
        }
        // The text changes only after the key has been passed on, so AfterEditMessage does the
        // completion.
        FPastePending = true;
        return krPass;
    default:
        break;
    }
    if (!Printable(ch))
        return krPass;
    return EditPrintable(ch, keyPressed, inCodePage);
}

TComboKeyResult TComboSearch::EditBackspace(char &ch, bool &keyPressed)
{
    std::string s = SearchText;
    if (s.empty()) {
        if (!FHost.InvalidKey())
            return krFreed;
    } else {
        int start = 0, length = 0;
        FHost.GetEditSel(start, length);
        // A caret inside the prefix edits it there. Otherwise the last typed character goes: "red"
        // shown as "Red wine" with the tail selected becomes "re" and is completed afresh.
        if (start < static_cast<int>(s.size())) {
            std::size_t from = Clamp(start, s.size());
            if (length > 0 && Options.AllowEdit) {
                s.erase(from, std::min(static_cast<std::size_t>(length), s.size() - from));
                FHost.ClearListSelection();
                FHost.SetEditSel(static_cast<int>(from), 0);
            } else if (Options.AllowEdit && from > 0) {
                // The whole character before the caret.
                std::size_t n = 1;
                // The byte two before the caret may itself be a trail byte, so this test only
                // hints at a pair; RemoveLastChar decides by walking the text.
                if (from >= 2 && FHost.IsLeadByte(s[from - 2])) {
                    std::string head = s.substr(0, from);
                    RemoveLastChar(head);
                    n = from - head.size();
                }
                s.erase(from - n, n);
            }
        } else {
            RemoveLastChar(s);
        }
        if (!FHost.Change())
            return krFreed;
        // With nothing left to search for, the box is emptied and KeyPress is raised here, as
        // CompleteText is not reached.
        if (s.empty()) {
            FHost.SetItemIndex(-1);
            if (Options.KeepSearchCase)
                FHost.SetTextNoComplete("");
            SearchText.clear();
            if (!FHost.ClickAndChange())
                return krFreed;
            keyPressed = true;
            return FHost.KeyPress(ch) ? krConsume : krFreed;
        }
    }
    SearchText = s;
    bool matched = false;
    return CompleteText(s, &ch, &keyPressed, matched);
}

TComboKeyResult TComboSearch::EditPrintable(char &ch, bool &keyPressed, bool inCodePage)
{
    keyPressed = true;
    // The handler may replace the character or set it to 0 to swallow it; the copy shows whether
    // it did.
    const char typed = ch;
    if (!FHost.KeyPress(ch))
        return krFreed;
    if (ch == 0)
        return krConsume;
    if (!Printable(ch))
        return krPass;
    int start = 0, length = 0;
    FHost.GetEditSel(start, length);
    // The caret may lie beyond the search text (the text was edited by
    // other means): the character goes at the end of what was typed.
    std::size_t from = Clamp(start, SearchText.size());
    // A selected completion tail lies past the prefix, so usually nothing is erased here; only a
    // selection reaching into the typed part shortens it.
    SearchText.erase(from, std::min(static_cast<std::size_t>(std::max(length, 0)), SearchText.size() - from));
    const std::string before = SearchText;
    // A character a handler put in is one of the code page's.
    std::string inserted(1, SearchedChar(ch, inCodePage || ch != typed));
    char trail = 0;
    // The trail byte is only peeked at until a match is certain; without one it is left for the
    // normal handling of the next character.
    bool tookTrail = FHost.IsLeadByte(inserted[0]) && FHost.PeekTrailByte(trail, false);
    if (tookTrail)
        inserted += trail;
    SearchText.insert(from, inserted);
    bool matched = false;
    TComboKeyResult r = CompleteText(SearchText, &ch, &keyPressed, matched);
    if (r == krFreed)
        return r;
    if (matched) {
        if (tookTrail)
            FHost.PeekTrailByte(trail, true);
        return krConsume;
    }
    if (Options.AllowEdit) {
        // Takes the completed tail away and lets the edit control insert the character itself:
        // "Red" completed from "re", then "x", gives "rex", which SearchText already holds.
        FHost.SetTextNoComplete(before);
        FHost.SetEditSel(start, 0);
        return krPass;
    }
    if (!FHost.InvalidKey())
        return krFreed;
    // Without AllowEdit a character that matches no item is undone in the prefix and swallowed.
    SearchText = before;
    ch = 0;
    return krConsume;
}

TComboKeyResult TComboSearch::AfterEditMessage()
{
    if (!FPastePending)
        return krPass;
    // Cleared before completing, so that messages caused by the completion don't start it again.
    FPastePending = false;
    if (!Options.AllowEdit)
        return krPass;
    SearchText = FHost.Text();
    bool matched = false;
    return CompleteText(SearchText, nullptr, nullptr, matched);
}

TComboKeyResult TComboSearch::BeforeCut()
{
    if (!Options.AllowEdit)
        return krConsume;
    SearchText = FHost.Text();
    bool matched = false;
    // A match must not swallow the cut, so every result but krFreed becomes krPass.
    return CompleteText(SearchText, nullptr, nullptr, matched) == krFreed ? krFreed : krPass;
}

TComboKeyResult TComboSearch::AfterPaste()
{
    SearchText = FHost.Text();
    bool matched = false;
    return CompleteText(SearchText, nullptr, nullptr, matched);
}

void TComboSearch::TextSetByCode(bool dropDownStyle)
{
    // The flag is cleared before any test can return, so it holds back one text change and no
    // more.
    const bool suppressed = SuppressCompletion;
    SuppressCompletion = false;
    // Selecting the item changes the text again: that change is ours.
    if (suppressed || FUpdatingFromText || !Options.AutoComplete || FHost.DroppedDown() || !dropDownStyle)
        return;
    if (EnterPressed)
        EnterPressed = false;
    else
        SearchText = FHost.Text();
    int i = FindItem(SearchText);
    if (i < 0)
        return;
    // Selecting the item can call this method again; the flag makes that inner call return before
    // it replaces SearchText with the full item text.
    FUpdatingFromText = true;
    FHost.SetItemIndex(i);
    int start = static_cast<int>(SearchText.size());
    FHost.SetEditSel(start, std::max(0, static_cast<int>(FHost.ItemText(i).size()) - start));
    FUpdatingFromText = false;
}

} // namespace corvale
