#pragma once
// Keyboard-string shortcuts: global hot keys that each type a keyboard string,
// kept in a list that owns them and that travels as text (one line per
// shortcut: hot-key text, tab, keyboard string, CR LF).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TKeyboardShortcut {
public:
    // The global atom under which the main window registered the hot key; 0
    // while it is not registered.
    std::int32_t HotKeyId = 0;
    // The shortcut text, such as "Ctrl+Shift+L"; empty for none.
    std::string HotKey;
    // The keyboard string to type.
    std::string Keys;
};

class TKeyboardShortcutList {
public:
    TKeyboardShortcutList() = default;
    TKeyboardShortcutList(const TKeyboardShortcutList &) = delete;
    TKeyboardShortcutList &operator=(const TKeyboardShortcutList &) = delete;

    // Appends a shortcut with HotKeyId 0 and returns its position. Line ends
    // are dropped from both texts, and tabs from the hot-key text, so that
    // the text form always reads back as written.
    int Add(const std::string &HotKey, const std::string &Keys);
    // The shortcut at Index; throws std::out_of_range outside 0..Count-1.
    TKeyboardShortcut *GetItem(int Index) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    // Frees every shortcut and empties the list.
    void Clear();

    std::string GetAsText() const;
    // Appends one shortcut per line of Text (without clearing first): the
    // hot-key text up to the first tab, the keyboard string after it. Lines
    // may end in CR LF, CR or LF, the last one in nothing; empty lines and
    // lines without a tab are skipped.
    void SetAsText(const std::string &Text);

private:
    std::vector<std::unique_ptr<TKeyboardShortcut>> FItems;
};

} // namespace corvale
