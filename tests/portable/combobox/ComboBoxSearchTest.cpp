// The combo box's typing rules against a fake combo: the prefix search of the
// list styles (timer fired by hand) and the completion of the edit styles.
#include "controls/logic/ComboBoxSearch.h"
#include "controls/logic/ListBoxLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

// A combo box as the rules see it: setting the item index shows the item's
// text (or clears it), and each event is logged.
class FakeCombo : public IComboSearchHost {
public:
    // Three items share the first letter and two of them share "ma", so the tests can tell a first
    // match from a later one and watch a longer prefix move the selection from Mango to Melon.
    std::vector<std::string> items{"Alpha", "Beta", "Mango", "Maple", "Melon"};
    int index = -1;
    std::string text;
    int selStart = 0, selLength = 0;
    bool dropped = false;
    // Holds events and timer restarts. Changes of text, index or edit selection leave no entry, so
    // the tests check those through the fields.
    std::vector<std::string> log;
    // Frees the control in the handler of this event.
    std::string freeOn;
    // Nothing is really destroyed. The flag stays set, so rules that carry on after the handler
    // leave a trace in the log instead of crashing the test.
    bool freed = false;

    // Ignores case and returns the lowest matching index. An empty prefix matches nothing,
    // although strictly every item begins with it.
    int FindItemByPrefix(const std::string &prefix) override
    {
        if (prefix.empty())
            return -1;
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string head = items[i].substr(0, prefix.size());
            // An item shorter than the prefix gives a shorter head; without the length check
            // "Mango" would match "Mangos".
            bool same = head.size() == prefix.size();
            for (std::size_t k = 0; same && k < head.size(); ++k)
                same = std::tolower(head[k]) == std::tolower(prefix[k]);
            if (same)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Asking for the text of item -1 throws here, so a rule that forgets to check for "no match"
    // fails its test.
    std::string ItemText(int i) override { return items.at(static_cast<std::size_t>(i)); }
    int ItemIndex() override { return index; }
    void SetItemIndex(int i) override
    {
        index = i;
        text = i < 0 ? "" : items[static_cast<std::size_t>(i)];
        // The edit selection is lost with each new item, so the rules have to mark the completed
        // tail after setting the index, not before.
        selStart = selLength = 0;
    }
    // Leaves the text alone, unlike SetItemIndex(-1), which empties it.
    void ClearListSelection() override { index = -1; }
    std::string Text() override { return text; }
    void SetTextNoComplete(const std::string &t) override { text = t; }
    void GetEditSel(int &s, int &l) override
    {
        s = selStart;
        l = selLength;
    }
    void SetEditSel(int s, int l) override
    {
        selStart = s;
        selLength = l;
    }
    bool DroppedDown() override { return dropped; }
    // Logs first and frees afterwards, so the event that freed the control is the last entry when
    // the rules stop in time. False tells them that the control is gone.
    bool Event(const std::string &what)
    {
        log.push_back(what);
        if (what == freeOn)
            freed = true;
        return !freed;
    }
    // The short circuit matters: if the click handler frees the control, no change event may
    // follow.
    bool ClickAndChange() override { return Event("click") && Event("change"); }
    bool Change() override { return Event("change"); }
    bool KeyPress(char &key) override { return Event(std::string("key ") + key); }
    bool InvalidKey() override { return Event("beep"); }
    bool Match() override { return Event("match"); }
    bool SelEndOk() override { return Event("selendok"); }
    // Goes past Event, so a timer restart can neither free the control nor report that it is gone.
    void RestartSearchTimer() override { log.push_back("timer"); }
    // By default the code page has single-byte characters; the double-byte test overrides this and
    // the next method.
    bool IsLeadByte(char) override { return false; }
    bool PeekTrailByte(char &, bool) override { return false; }
};

using Log = std::vector<std::string>;

} // namespace

TEST(ComboListSearch, TypedPrefixSelectsTheFirstMatchingItem)
{
    FakeCombo combo;
    TComboSearch search(combo);
    // "m" finds Mango at 2 before Maple and Melon; "me" then leaves Melon at 4. In the list styles
    // the key event comes after click and change, the reverse of the edit styles' order.
    EXPECT_EQ(search.ListChar('m'), krConsume);
    EXPECT_EQ(combo.index, 2);
    EXPECT_EQ(search.ListChar('e'), krConsume);
    EXPECT_EQ(combo.index, 4);
    EXPECT_EQ(search.SearchText, "me");
    EXPECT_EQ(combo.log, (Log{"click", "change", "key m", "timer", "click", "change", "key e", "timer"}));

    // A letter that extends the prefix to nothing beeps and keeps the selection.
    combo.log.clear();
    EXPECT_EQ(search.ListChar('x'), krConsume);
    EXPECT_EQ(combo.index, 4);
    EXPECT_EQ(search.SearchText, "me");
    EXPECT_EQ(combo.log, (Log{"beep", "timer"}));

    // After the timer the next letter starts a new search.
    EXPECT_TRUE(search.SearchTimerTick());
    // Without the tick this letter would extend "me" to "mea", match nothing and beep.
    search.ListChar('a');
    EXPECT_EQ(combo.index, 0);
    EXPECT_EQ(search.SearchText, "a");
}

TEST(ComboListSearch, BackspaceAndEscape)
{
    // The log holds what the last key alone raised. Shortening "ma" to "m" searches again and
    // finds Mango at 2, while an emptied prefix falls back to item 0 instead of clearing the
    // selection.
    struct Case {
        const char *name;
        std::string typed;
        char key;
        bool escapeClosed;
        int index;
        Log log;
    } cases[] = {
        {"Backspace shortening the prefix", "ma", 8, false, 2, {"click", "change", "key \b"}},
        {"Backspace emptying the prefix selects item 0", "m", 8, false, 0, {"click", "change", "key \b"}},
        {"Backspace on an empty search beeps twice", "", 8, false, 4, {"beep", "beep"}},
        {"Escape with the list closed selects item 0", "me", 27, false, 0, {"click", "change"}},
        {"Escape that closed the list selects nothing", "me", 27, true, 4, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeCombo combo;
        TComboSearch search(combo);
        // A selection to start from, so that the case with nothing typed can show that it is kept.
        combo.index = 4;
        for (char ch : c.typed)
            search.ListChar(ch);
        // The Escape key-down arrives while the list is open, but its character arrives after the
        // list has closed. By then the combo looks as if it had been closed all along, so the
        // key-down has to leave a note in EscapeClosed.
        if (c.escapeClosed) {
            combo.dropped = true;
            search.ListKeyDown(0x1B);
            combo.dropped = false;
        }
        combo.log.clear();
        EXPECT_EQ(search.ListChar(c.key), krConsume);
        EXPECT_EQ(combo.index, c.index);
        EXPECT_EQ(combo.log, c.log);
        // The note serves one character; if it stayed, the next Escape with the list closed would
        // be ignored too.
        EXPECT_FALSE(search.EscapeClosed);
    }
}

TEST(ComboListSearch, NavigationKeysClearTheSearchAndReadOnlySwallows)
{
    FakeCombo combo;
    TComboSearch search(combo);
    search.ListChar('m');
    // 0x28 is the Down arrow. It moves the selection by itself, so the typed prefix no longer fits
    // and is dropped; a letter's key-down keeps the prefix, because its character is still to
    // come.
    EXPECT_EQ(search.ListKeyDown(0x28), krPass);
    EXPECT_EQ(search.SearchText, "");
    search.ListChar('m');
    EXPECT_EQ(search.ListKeyDown('A'), krPass);
    EXPECT_EQ(search.SearchText, "m");
    search.Options.ReadOnly = true;
    EXPECT_EQ(search.ListKeyDown(0x28), krConsume);
    EXPECT_EQ(search.ListChar('b'), krConsume);
    // Mango is still selected: the read-only rule stopped 'b' before it could reach Beta at 1.
    EXPECT_EQ(combo.index, 2);
}

TEST(ComboListSearch, AHandlerThatFreesTheControlStopsTheRules)
{
    // The first three are the events of a matching letter, in the order they are raised. No item
    // begins with 'z', which leads to the beep instead.
    for (std::string event : {"click", "change", "key m", "beep"}) {
        SCOPED_TRACE(event);
        FakeCombo combo;
        combo.freeOn = event;
        TComboSearch search(combo);
        char ch = event == "beep" ? 'z' : 'm';
        EXPECT_EQ(search.ListChar(ch), krFreed);
        // This also covers the search timer: restarting it on a freed control would add one more
        // entry.
        EXPECT_EQ(combo.log.back(), event) << "nothing after the handler that freed it";
    }
}

namespace {
// Types one character into the fake edit part as the system would when the
// rules pass it on.
TComboKeyResult Type(TComboSearch &search, FakeCombo &combo, char ch)
{
    bool pressed = false;
    TComboKeyResult r = search.EditChar(ch, pressed);
    // EditChar takes the character by reference and may replace or cancel it, so the value after
    // the call decides. Control characters are not inserted as text.
    if (r == krPass && ch >= 32) {
        // Typing replaces the selection, which is how a completed tail disappears when the next
        // letter does not fit it.
        combo.text.replace(static_cast<std::size_t>(combo.selStart), static_cast<std::size_t>(combo.selLength),
                           1, ch);
        combo.selStart += 1;
        combo.selLength = 0;
    }
    return r;
}
} // namespace

TEST(ComboCompletion, TypedTextIsCompletedWithTheTailSelected)
{
    // With KeepSearchCase the typed "b" stays and gets the tail "eta". The text is then not the
    // item's own "Beta", and the index stays at -1 although the same events are raised.
    struct Case {
        bool keepCase;
        std::string text;
        int index;
    } cases[] = {{false, "Beta", 1}, {true, "beta", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keepCase);
        FakeCombo combo;
        TComboSearch search(combo);
        search.Options.KeepSearchCase = c.keepCase;
        // Consumed because the rules have already written the whole text; passing the letter on
        // would insert it a second time over the selected tail.
        EXPECT_EQ(Type(search, combo, 'b'), krConsume);
        EXPECT_EQ(combo.text, c.text);
        EXPECT_EQ(combo.index, c.index);
        EXPECT_EQ(combo.selStart, 1);
        EXPECT_EQ(combo.selLength, 3);
        EXPECT_EQ(combo.log, (Log{"key b", "click", "change", "match"}));
    }
}

TEST(ComboCompletion, TextThatMatchesNothing)
{
    FakeCombo combo;
    TComboSearch search(combo);
    Type(search, combo, 'm');
    Type(search, combo, 'a');
    EXPECT_EQ(combo.text, "Mango");
    EXPECT_EQ(Type(search, combo, 'z'), krPass) << "editing allowed: the character goes to the edit";
    // The lower-case "ma" shows that the rules put back the text as typed before passing the key
    // on. Otherwise the 'z' would have replaced the tail of "Mango" and given "Maz".
    EXPECT_EQ(combo.text, "maz");
    EXPECT_EQ(search.SearchText, "maz");

    FakeCombo strict;
    TComboSearch refusing(strict);
    refusing.Options.AllowEdit = false;
    Type(refusing, strict, 'm');
    strict.log.clear();
    bool pressed = false;
    char ch = 'z';
    EXPECT_EQ(refusing.EditChar(ch, pressed), krConsume);
    EXPECT_EQ(ch, 0) << "cancelled";
    EXPECT_EQ(strict.text, "Mango");
    EXPECT_EQ(refusing.SearchText, "m");
    // The key event comes before the refusal, so the handler sees the letter even when it is not
    // accepted.
    EXPECT_EQ(strict.log, (Log{"key z", "beep"}));
}

// A character the code page cannot hold comes as the code page's stand-in
// for it ("a" for "\u0105" in code page 1252); the edit part keeps the
// character itself, which its text shows the rules as chNotInCodePage. No
// item begins with it, nor with anything typed after it.
TEST(ComboCompletion, ACharacterOutsideTheCodePageCompletesNothing)
{
    // What the edit part then holds, as its text shows it to the rules.
    const std::string outside(1, chNotInCodePage);
    auto typeOutside = [&](TComboSearch &search, FakeCombo &combo, char standIn) {
        bool pressed = false;
        TComboKeyResult r = search.EditChar(standIn, pressed, false);
        // The key event has been raised by the time EditChar returns, whatever becomes of the
        // character.
        EXPECT_TRUE(pressed);
        // A cancelled character comes back as 0 and must not reach the text.
        if (r == krPass && standIn != 0) {
            combo.text.insert(static_cast<std::size_t>(combo.selStart), outside);
            combo.selStart += 1;
        }
        return r;
    };
    {
        SCOPED_TRACE("editing allowed: the character goes to the edit part");
        FakeCombo combo;
        TComboSearch search(combo);
        EXPECT_EQ(typeOutside(search, combo, 'a'), krPass);
        EXPECT_EQ(combo.text, outside) << "not completed to Alpha";
        EXPECT_EQ(combo.log, (Log{"key a"}));
        EXPECT_EQ(Type(search, combo, 'l'), krPass);
        EXPECT_EQ(combo.text, outside + "l");
        EXPECT_EQ(search.SearchText, outside + "l");
        EXPECT_EQ(combo.index, -1);
    }
    {
        SCOPED_TRACE("editing refused: a beep");
        FakeCombo combo;
        TComboSearch search(combo);
        search.Options.AllowEdit = false;
        char standIn = 'm';
        bool pressed = false;
        EXPECT_EQ(search.EditChar(standIn, pressed, false), krConsume);
        EXPECT_EQ(standIn, 0);
        EXPECT_EQ(combo.log, (Log{"key m", "beep"}));
        EXPECT_EQ(search.SearchText, "");
    }
    {
        SCOPED_TRACE("a handler's own character is the code page's");
        // The handler changes the key to 'm' before it is logged. From then on the flag passed by
        // the caller no longer applies, and the new letter is completed like a typed one.
        struct Replacing : FakeCombo {
            bool KeyPress(char &key) override
            {
                key = 'm';
                return FakeCombo::KeyPress(key);
            }
        } combo;
        TComboSearch search(combo);
        EXPECT_EQ(typeOutside(search, combo, 'a'), krConsume);
        EXPECT_EQ(combo.text, "Mango");
    }
    {
        SCOPED_TRACE("the list styles' prefix search");
        FakeCombo combo;
        TComboSearch search(combo);
        EXPECT_EQ(search.ListChar('m'), krConsume);
        EXPECT_EQ(search.ListChar('a', false), krConsume);
        EXPECT_EQ(combo.index, 2) << "Mango stays: nothing begins with \"m\" and that character";
        // The index alone would prove little, since "ma" selects Mango as well. The unchanged
        // search text and the beep show that the character was refused.
        EXPECT_EQ(search.SearchText, "m");
        EXPECT_EQ(combo.log.back(), "timer");
        EXPECT_EQ(combo.log[combo.log.size() - 2], "beep");
    }
}

TEST(ComboCompletion, CaretBeyondTheSearchTextIsClamped)
{
    FakeCombo combo;
    TComboSearch search(combo);
    // The text was changed by other means: the caret lies past what was typed.
    combo.text = "something long";
    combo.selStart = 14;
    search.SearchText = "m";
    // Position 14 lies outside the one-letter search text, so the caret is taken as 1. The new
    // letter then gives "me", and the longer text is replaced by Melon.
    EXPECT_EQ(Type(search, combo, 'e'), krConsume);
    EXPECT_EQ(combo.text, "Melon");
    EXPECT_EQ(search.SearchText, "me");
}

TEST(ComboCompletion, BackspaceAndEscape)
{
    {
        SCOPED_TRACE("Backspace over a completed tail removes the last typed letter");
        FakeCombo combo;
        TComboSearch search(combo);
        Type(search, combo, 'm');
        Type(search, combo, 'e');
        combo.log.clear();
        bool pressed = false;
        char ch = 8;
        // Deleting just the selected tail would leave "me", which completes to Melon again, and
        // Backspace would seem to do nothing. So the rules drop the 'e' as well and complete "m"
        // to Mango.
        EXPECT_EQ(search.EditChar(ch, pressed), krConsume);
        EXPECT_EQ(combo.text, "Mango");
        EXPECT_EQ(search.SearchText, "m");
        // The first change belongs to the shortened text; click and the second change belong to
        // the item then found.
        EXPECT_EQ(combo.log, (Log{"change", "click", "change", "key \b", "match"}));
    }
    {
        SCOPED_TRACE("Backspace emptying the text clears the selection");
        FakeCombo combo;
        TComboSearch search(combo);
        Type(search, combo, 'b');
        bool pressed = false;
        char ch = 8;
        EXPECT_EQ(search.EditChar(ch, pressed), krConsume);
        // Unlike the list styles, which go to item 0, an edit style can stand without an item.
        EXPECT_EQ(combo.index, -1);
        EXPECT_EQ(combo.text, "");
        EXPECT_TRUE(pressed);
    }
    {
        SCOPED_TRACE("Escape with the list closed clears the selection");
        FakeCombo combo;
        TComboSearch search(combo);
        Type(search, combo, 'b');
        bool pressed = false;
        char ch = 27;
        EXPECT_EQ(search.EditChar(ch, pressed), krConsume);
        EXPECT_EQ(combo.index, -1);
        combo.dropped = true;
        EXPECT_EQ(search.EditChar(ch, pressed), krPass) << "passed on to close the list";
    }
}

TEST(ComboCompletion, KeysOfTheEditPart)
{
    FakeCombo combo;
    TComboSearch search(combo);
    combo.text = "Mango";
    combo.selStart = 1;
    unsigned key = 0x2E; // Delete
    EXPECT_EQ(search.EditKeyDown(key, false), krPass);
    // The rules work out the text ahead of the edit part: the fake's own text still reads "Mango"
    // here, and the letter after the caret is gone from the search text alone.
    EXPECT_EQ(search.SearchText, "Mngo");

    search.Options.AllowEdit = false;
    // EditKeyDown takes the key by reference and may change it, so it is set again before each
    // call.
    key = 0x2E;
    EXPECT_EQ(search.EditKeyDown(key, false), krConsume) << "Delete only when everything is selected";
    // Deleting one letter would leave text that may match no item. With all five letters selected
    // the result is empty, which is allowed.
    combo.selStart = 0;
    combo.selLength = 5;
    key = 0x2E;
    EXPECT_EQ(search.EditKeyDown(key, false), krPass);
    EXPECT_EQ(search.SearchText, "");

    bool pressed = false;
    // 22 is the character of Ctrl+V and 0x2D the Insert key: both ways to paste would bring in
    // unchecked text, so both are refused while editing is not allowed.
    char paste = 22;
    EXPECT_EQ(search.EditChar(paste, pressed), krConsume);
    key = 0x2D;
    EXPECT_EQ(search.EditKeyDown(key, true), krConsume) << "Shift+Insert refused";

    search.Options.ReadOnly = true;
    // Ctrl+C arrives as character 3 and changes nothing, so read-only lets it through.
    char copy = 3, letter = 'a';
    EXPECT_EQ(search.EditChar(copy, pressed), krPass);
    EXPECT_EQ(search.EditChar(letter, pressed), krConsume);
    key = 0x28;
    EXPECT_EQ(search.EditKeyDown(key, false), krConsume);
    EXPECT_EQ(search.EditSysKeyDown(0x73), krPass) << "Alt+F4 still closes";
    // Alt+Down would open the list, from which another item could be picked.
    EXPECT_EQ(search.EditSysKeyDown(0x28), krConsume);
}

TEST(ComboCompletion, PasteCompletesAfterwards)
{
    FakeCombo combo;
    TComboSearch search(combo);
    bool pressed = false;
    char paste = 22;
    // The pasted text is not there yet when the key arrives. The rules let the edit part do the
    // work, remember that a paste is under way and complete the text in AfterEditMessage.
    EXPECT_EQ(search.EditChar(paste, pressed), krPass);
    combo.text = "mel";
    EXPECT_EQ(search.AfterEditMessage(), krConsume);
    EXPECT_EQ(combo.text, "Melon");
    EXPECT_EQ(search.AfterEditMessage(), krPass) << "only once";
}

TEST(ComboCompletion, TextSetByCodeSelectsTheItemWithoutReentering)
{
    // Selecting the item changes the text, which tells the rules again.
    struct Reentrant : FakeCombo {
        TComboSearch *search = nullptr;
        int calls = 0;
        void SetItemIndex(int i) override
        {
            FakeCombo::SetItemIndex(i);
            ++calls;
            // Reports the new text back as a real control would. Without a guard in the rules this
            // call would select the item again and never end.
            search->TextSetByCode(true);
        }
    } combo;
    TComboSearch search(combo);
    // The search needs the combo to be built first, so the link back is set afterwards, before any
    // text is reported.
    combo.search = &search;
    combo.text = "Map";
    search.TextSetByCode(true);
    EXPECT_EQ(combo.calls, 1);
    // "Map" passes over Mango and finds Maple at 3; the last two of its five letters are selected.
    EXPECT_EQ(combo.index, 3);
    EXPECT_EQ(combo.selStart, 3);
    EXPECT_EQ(combo.selLength, 2);

    combo.calls = 0;
    // Skips one completion and resets itself, so "Be" does not become Beta.
    search.SuppressCompletion = true;
    combo.text = "Be";
    search.TextSetByCode(true);
    EXPECT_EQ(combo.calls, 0);
    EXPECT_FALSE(search.SuppressCompletion);
    // The suppression is used up by now, so it is the false argument that prevents the selection.
    search.TextSetByCode(false);
    EXPECT_EQ(combo.calls, 0) << "list styles have nothing to complete";
}

TEST(ComboSearch, DoubleByteCharactersAreTakenWhole)
{
    // Lead bytes have the high bit set here; the trail byte waits in the queue.
    struct DoubleByteCombo : FakeCombo {
        char waiting = 0;
        bool taken = false;
        // The trail byte 0x9F used below passes this test as well. A byte alone therefore does not
        // tell which half it is; the rules have to walk the text from its start.
        bool IsLeadByte(char c) override { return (static_cast<unsigned char>(c) & 0x80) != 0; }
        bool PeekTrailByte(char &trail, bool remove) override
        {
            if (!waiting)
                return false;
            trail = waiting;
            // The byte stays in waiting even when removal is asked for; the flag alone records the
            // request.
            taken = taken || remove;
            return true;
        }
    } combo;
    const std::string kanji = "\x88\x9f";
    combo.items = {"x" + kanji + "y", "x" + kanji + "z"};
    TComboSearch search(combo);

    search.SearchText = "x" + kanji;
    // Taking one byte would leave a lone lead byte, which would swallow the next character typed.
    EXPECT_EQ(search.ListChar(8), krConsume);
    EXPECT_EQ(search.SearchText, "x") << "Backspace takes the whole character";

    combo.text = kanji + "y";
    combo.selStart = 0;
    unsigned key = 0x2E;
    search.EditKeyDown(key, false);
    EXPECT_EQ(search.SearchText, "y") << "Delete takes both bytes";

    FakeCombo &plain = combo;
    plain.text.clear();
    search.SearchText = "x";
    combo.selStart = 1;
    // The lead byte arrives as its own call, so the rules must fetch the second half at once:
    // searching with half a character would give a wrong prefix.
    combo.waiting = kanji[1];
    bool pressed = false;
    char lead = kanji[0];
    EXPECT_EQ(search.EditChar(lead, pressed), krConsume);
    EXPECT_EQ(combo.text, "x" + kanji + "y");
    EXPECT_EQ(search.SearchText, "x" + kanji);
    // A trail byte left in the queue would come in later as a separate character.
    EXPECT_TRUE(combo.taken) << "the trail byte's message is taken from the queue";
}
