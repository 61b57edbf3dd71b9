#pragma once
// The window-free rules of the library's list boxes: group headings (items
// whose text begins with a prefix), the typed-prefix search with its memory,
// wheel scrolling, item hints and the horizontal extent.
#include "base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace corvale {

// The items as the rules see them.
class IListItems {
public:
    virtual ~IListItems() = default;
    virtual int ItemCount() const = 0;
    virtual std::string ItemText(int index) const = 0;
};

// Group headings: items whose text begins with GroupPrefix (case-sensitive).
class TListGroups {
public:
    explicit TListGroups(std::string prefix = "//") : Prefix(std::move(prefix)) {}
    bool IsGroupText(const std::string &text) const { return text.compare(0, Prefix.size(), Prefix) == 0; }
    bool IsGroupItem(const IListItems &items, int index) const;
    // From index downwards, the first heading; -1 for none or a negative index.
    int ItemGroupIndex(const IListItems &items, int index) const;
    bool ItemHasGroup(const IListItems &items, int index) const { return ItemGroupIndex(items, index) != -1; }
    // The text with the prefix cut from a heading; empty outside the items.
    std::string ItemCaption(const IListItems &items, int index) const;
    // A heading's text without its prefix; other texts unchanged.
    std::string StripPrefix(const std::string &text) const;

    std::string Prefix;
};

// A typed character that the code page cannot hold stands in a search text
// as NUL. The items are the program's text, kept in the code page: none
// holds that character, so no item begins with such a text, and the text
// keeps one place per typed character.
constexpr char chNotInCodePage = '\0';
inline char SearchedChar(char key, bool inCodePage) { return inCodePage ? key : chNotInCodePage; }
inline bool BeginsNoItem(const std::string &text) { return text.find(chNotInCodePage) != std::string::npos; }

// What the prefix search asks of its list box.
class IListSearchHost {
public:
    virtual ~IListSearchHost() = default;
    // The first item beginning with the text, regardless of case; -1 for none.
    virtual int FindItemByPrefix(const std::string &text) = 0;
    virtual void Beep() = 0;
    // Makes a found item the selection (and, in a multi-select list, the caret item).
    virtual void SelectFound(int index) = 0;
    virtual void SetItemIndex(int index) = 0;
    // The key-press handling (OnKeyPress) of the character; false when a
    // handler freed the list box (its search with it).
    virtual bool KeyPressed(char key) = 0;
    // The list box's Match (OnMatch); false when its handler freed the list box.
    virtual bool Matched() = 0;
    // Enter with TabOnEnter: a Tab key posted to the control.
    virtual void PostTab() = 0;
    virtual void RestartTimer() = 0;
    virtual void StopTimer() = 0;
};

struct TListSearchOptions {
    bool BeepOnInvalidKey = true;
    bool TabOnEnter = false;
    // MultiSelect without ExtendedSelect: the space bar selects, it does not search.
    bool SpaceSelects = false;
};

// The typed prefix and its 1.5-second memory. The search lives in the list
// box, and the key-press handler may free both: after a false KeyPressed
// nothing of either is touched again.
class TListPrefixSearch {
public:
    static constexpr unsigned TimeoutMs = 1500;

    const std::string &Text() const { return FText; }
    bool Searching() const { return FSearching; }

    // A typed character (WM_CHAR) while IncrementalSearch is on, in the code
    // page (`inCodePage` false: key stands in for a character the code page
    // cannot hold, which no item begins with); false when the list box was
    // freed by a handler.
    bool Char(IListSearchHost &host, unsigned char key, const TListSearchOptions &options,
              bool inCodePage = true);
    // The memory timer fired.
    void TimerFired(IListSearchHost &host);
    // A left-button press or a navigation key: the typed prefix is forgotten.
    void Forget() { FText.clear(); }
    // Whether a key down forgets the prefix (Escape, paging, Home, End, arrows).
    static bool ForgetsOnKey(unsigned virtualKey);

private:
    bool Search(IListSearchHost &host, const std::string &text, char key, const TListSearchOptions &options);

    std::string FText;
    bool FSearching = false;
};

// One wheel notch of a list box as scroll-bar steps.
struct TListWheelStep {
    bool Page = false; // the system's page setting: one page, not a count of lines
    int Lines = 0;     // SB_LINEDOWN or SB_LINEUP messages to send
    int NewPos = 0;    // the scroll position written back
};
// The page setting scrolls a page: counting lines up to it would not end.
// Upwards the position stops at 0.
TListWheelStep ListWheelStep(int pos, std::uint32_t scrollLines, bool down);

// Whether an item needs a hint: its text (plus 2) is wider than the client.
inline bool ItemNeedsHint(int textWidth, int clientWidth) { return textWidth + 2 > clientWidth; }
// The hint text: every Tab expanded to eight spaces.
std::string HintText(const std::string &itemText);
// The hint window over the item: one pixel left of it, centred on its height, 2 higher.
TRect ItemHintRect(TPoint itemScreenTopLeft, int itemHeight, TSize hintSize);

// A horizontal extent in pixels, kept whole (never wrapped into 16 bits) and never negative.
int ClampExtent(long long pixels);

} // namespace corvale
