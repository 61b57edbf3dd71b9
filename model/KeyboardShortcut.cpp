/*
 * Keeps the shortcuts in an owning vector and converts the list to text and back. SetAsText adds
 * through Add, which strips the characters that separate fields and lines, so text written by
 * GetAsText splits at the same places. GetItem hands out the live item, and strings changed
 * through it skip that stripping.
 */
#include "model/KeyboardShortcut.h"

#include <stdexcept>
#include <string_view>

namespace corvale {

namespace {

std::string Without(const std::string &text, const char *drop)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (std::string_view(drop).find(c) == std::string_view::npos)
            result += c;
    return result;
}

} // namespace

int TKeyboardShortcutList::Add(const std::string &HotKey, const std::string &Keys)
{
    auto item = std::make_unique<TKeyboardShortcut>();
    item->HotKey = Without(HotKey, "\t\r\n");
    item->Keys = Without(Keys, "\r\n");
    FItems.push_back(std::move(item));
    return Count() - 1;
}

TKeyboardShortcut *TKeyboardShortcutList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    // The pointer survives later additions, since the vector moves only the owners; Clear ends it.
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TKeyboardShortcutList::Clear() { FItems.clear(); }

std::string TKeyboardShortcutList::GetAsText() const
{
    std::string text;
    for (const auto &item : FItems) {
        text += item->HotKey;
        text += '\t';
        text += item->Keys;
        text += "\r\n";
    }
    return text;
}

void TKeyboardShortcutList::SetAsText(const std::string &Text)
{
    std::size_t pos = 0;
    while (pos < Text.size()) {
        std::size_t end = Text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = Text.size();
        const std::string line = Text.substr(pos, end - pos);
        pos = end;
        // CR LF counts as one line end, and either character alone also does.
        if (pos < Text.size() && Text[pos] == '\r')
            ++pos;
        if (pos < Text.size() && Text[pos] == '\n')
            ++pos;
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        // Later tabs belong to the keyboard string.
        Add(line.substr(0, tab), line.substr(tab + 1));
    }
}

} // namespace corvale
