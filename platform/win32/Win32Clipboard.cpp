#include "platform/win32/Win32Parts.h"

#include <cstring>

namespace corvale::win32 {

namespace {

class TWin32Clipboard : public IClipboard {
public:
    ~TWin32Clipboard() override
    {
        if (FOwner)
            DestroyWindow(FOwner);
    }

    bool SetClipboardText(std::string_view Text) override
    {
        if (!Open())
            return false;
        bool done = false;
        if (EmptyClipboard()) {
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, Text.size() + 1);
            if (memory) {
                char *p = static_cast<char *>(GlobalLock(memory));
                std::memcpy(p, Text.data(), Text.size());
                p[Text.size()] = '\0';
                GlobalUnlock(memory);
                // The clipboard owns the memory once it has taken it.
                done = SetClipboardData(CF_TEXT, memory) != nullptr;
                if (!done)
                    GlobalFree(memory);
            }
        }
        CloseClipboard();
        return done;
    }

    std::optional<std::string> ClipboardText() override
    {
        if (!IsClipboardFormatAvailable(CF_TEXT) || !Open())
            return std::nullopt;
        std::optional<std::string> text;
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (auto *p = static_cast<const char *>(GlobalLock(data))) {
                // Never read past the block, whatever another program put there.
                text = std::string(p, strnlen(p, GlobalSize(data)));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }

    bool ClipboardHasText() override { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

private:
    // Emptying a clipboard opened without a window leaves it without an owner,
    // and then the system may refuse the data: open it for a hidden window of
    // our own. Another program may hold the clipboard for a moment: retry.
    bool Open()
    {
        if (!FOwner)
            FOwner = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (OpenClipboard(FOwner))
                return true;
            Sleep(10);
        }
        return false;
    }

    HWND FOwner = nullptr;
};

} // namespace

IClipboard &Clipboard()
{
    static TWin32Clipboard clipboard;
    return clipboard;
}

} // namespace corvale::win32
