/*
 * Works out a list box's group headings, type-ahead search, wheel steps and hint placement,
 * reaching the control only through the item and host interfaces. In the search, Char turns a key
 * into a candidate text, Search looks it up through the host, and FText keeps the last text that
 * matched an item. A typed character restarts the host's timer, and TimerFired forgets the text. A
 * false from the host's KeyPressed ends the handling and is passed back to the caller.
 */
#include "controls/logic/ListBoxLogic.h"

#include "controls/logic/EditKeysLogic.h"

#include <climits>

namespace corvale {

bool TListGroups::IsGroupItem(const IListItems &items, int index) const
{
    return index >= 0 && index < items.ItemCount() && IsGroupText(items.ItemText(index));
}

int TListGroups::ItemGroupIndex(const IListItems &items, int index) const
{
    // An index past the end counts as the last item. A heading is its own group, and items before
    // the first heading give -1, as does an empty list.
    if (index >= items.ItemCount())
        index = items.ItemCount() - 1;
    for (int i = index; i >= 0; --i)
        if (IsGroupItem(items, i))
            return i;
    return -1;
}

std::string TListGroups::StripPrefix(const std::string &text) const
{
    // substr throws if Prefix is longer than the text, so IsGroupText must hold only for texts at
    // least that long.
    return IsGroupText(text) ? text.substr(Prefix.size()) : text;
}

std::string TListGroups::ItemCaption(const IListItems &items, int index) const
{
    if (index < 0 || index >= items.ItemCount())
        return {};
    return StripPrefix(items.ItemText(index));
}

// --- TListPrefixSearch ---

bool TListPrefixSearch::Char(IListSearchHost &host, unsigned char key, const TListSearchOptions &options,
                             bool inCodePage)
{
    switch (key) {
    case '\b':
        if (FText.empty()) {
            // Kept as users know it: the beep here, and the empty search beeps again.
            if (options.BeepOnInvalidKey)
                host.Beep();
            return Search(host, FText, static_cast<char>(key), options);
        }
        {
            // FText is shortened only if Search finds the shorter text. Removing the last
            // character selects the first item instead of searching.
            std::string s = FText.substr(0, FText.size() - 1);
            if (s.empty()) {
                FText.clear();
                host.SetItemIndex(0);
                return host.KeyPressed(static_cast<char>(key));
            }
            return Search(host, s, static_cast<char>(key), options);
        }
    case '\r':
        if (options.TabOnEnter) {
            host.PostTab();
            return true;
        }
        return host.KeyPressed(static_cast<char>(key));
    case 27:
        host.SetItemIndex(-1);
        return true;
    default:
        break;
    }
    if (key < 32)
        return true;
    if (key == ' ' && options.SpaceSelects)
        return true;
    // Keeps TimerFired from clearing FText while the host's callbacks run inside Search.
    FSearching = true;
    const char typed = static_cast<char>(key);
    if (!Search(host, FText + SearchedChar(typed, inCodePage), typed, options))
        return false;
    host.RestartTimer();
    FSearching = false;
    return true;
}

bool TListPrefixSearch::Search(IListSearchHost &host, const std::string &text, char key,
                               const TListSearchOptions &options)
{
    const int found = text.empty() || BeginsNoItem(text) ? -1 : host.FindItemByPrefix(text);
    if (found < 0) {
        if (options.BeepOnInvalidKey)
            host.Beep();
        // FText stays as it was, so after "ab" an unmatched "x" is dropped and the next key again
        // extends "ab".
        return true;
    }
    host.SelectFound(found);
    FText = text;
    if (!host.KeyPressed(key))
        return false;
    return host.Matched();
}

void TListPrefixSearch::TimerFired(IListSearchHost &host)
{
    if (FSearching)
        return;
    host.StopTimer();
    FText.clear();
}

bool TListPrefixSearch::ForgetsOnKey(unsigned vk)
{
    // Char leaves FText alone on Escape, so forgetting it there depends on the caller acting on
    // this answer.
    switch (vk) {
    case 0x1B: // Escape
    case 0x21: // Page Up
    case 0x22: // Page Down
    case 0x23: // End
    case 0x24: // Home
    case 0x25: // the arrows
    case 0x26:
    case 0x27:
    case 0x28:
        return true;
    default:
        return false;
    }
}

TListWheelStep ListWheelStep(int pos, std::uint32_t scrollLines, bool down)
{
    TListWheelStep s;
    s.NewPos = pos;
    // 120 is the wheel delta of one notch.
    const TWheelScroll notch = WheelScrollFor(120, scrollLines);
    if (notch.Pages) {
        s.Page = true;
        return s;
    }
    int n = notch.Count;
    if (down) {
        s.Lines = n;
        // Compared by subtraction because pos + n could overflow.
        s.NewPos = pos > INT_MAX - n ? INT_MAX : pos + n;
    } else {
        // Stops at the top: from 2 with 3 lines, n becomes 2 and NewPos 0. A negative pos stays
        // where it is.
        if (pos - n < 0)
            n = pos < 0 ? 0 : pos;
        s.Lines = n;
        s.NewPos = pos - n;
    }
    return s;
}

std::string HintText(const std::string &itemText)
{
    std::string out;
    for (char c : itemText) {
        if (c == '\t')
            out += "        ";
        else
            out += c;
    }
    return out;
}

TRect ItemHintRect(TPoint itemScreenTopLeft, int itemHeight, TSize hintSize)
{
    const int left = itemScreenTopLeft.X - 1;
    // Centred on the item, then raised by 2: at Y 100, height 20 and hint height 16 give 100 + 2 -
    // 2 = 100.
    const int top = itemScreenTopLeft.Y + (itemHeight - hintSize.cy) / 2 - 2;
    return TRect{left, top, left + hintSize.cx, top + hintSize.cy};
}

int ClampExtent(long long pixels)
{
    if (pixels < 0)
        return 0;
    // Saturates, since a plain cast would not preserve a larger total.
    return pixels > INT_MAX ? INT_MAX : static_cast<int>(pixels);
}

} // namespace corvale
