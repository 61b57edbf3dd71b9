#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace corvale {

// Plain text in the system code page.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Replaces the clipboard's contents with Text; false when the clipboard
    // could not be opened. Text may be a secret's view (an account's
    // password): no copy of it is made on the way.
    virtual bool SetClipboardText(std::string_view Text) = 0;
    // The clipboard's text; nothing when it holds none or cannot be opened.
    virtual std::optional<std::string> ClipboardText() = 0;
    virtual bool ClipboardHasText() = 0;
};

} // namespace corvale
