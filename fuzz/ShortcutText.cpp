// Shortcut texts as the settings and the shortcut list store them, on any
// text: reading one never faults; a text that reads as a shortcut is written
// back as a text that reads as the same shortcut; a shortcut value with a
// written text reads back as itself; and the shortcut list's text form, set
// from any text, writes a text that sets the same list again.
#include "base/ShortCuts.h"
#include "model/CommonUnit.h"
#include "model/KeyboardShortcut.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corvale;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const std::string text(reinterpret_cast<const char *>(Data), Size);

    const TShortCut value = TextToShortCut(text);
    if (value != scNone) {
        const std::string written = ShortCutToText(value);
        if (written.empty() || TextToShortCut(written) != value)
            std::abort();
        std::uint16_t key;
        std::uint32_t modifiers;
        ShortCutToHotKey(value, key, modifiers);
        if (key != ShortCutKey(value) || modifiers > 7)
            std::abort();
    }

    if (Size >= 2) {
        const auto raw = static_cast<TShortCut>(Data[0] | (Data[1] << 8));
        const std::string written = ShortCutToText(raw);
        const TShortCut meant = ShortCut(ShortCutKey(raw), ShortCutModifiers(raw));
        if (!written.empty() && TextToShortCut(written) != meant)
            std::abort();
    }

    TKeyboardShortcutList list;
    list.SetAsText(text);
    const std::string once = list.GetAsText();
    TKeyboardShortcutList again;
    again.SetAsText(once);
    if (again.Count() != list.Count() || again.GetAsText() != once)
        std::abort();
    for (int i = 0; i < list.Count(); ++i)
        TextToShortCut(list.GetItem(i)->HotKey);
    return 0;
}
