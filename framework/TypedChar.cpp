#include "framework/TypedChar.h"

namespace corvale {

namespace {
char DefaultChar()
{
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) && info.DefaultChar[0] ? static_cast<char>(info.DefaultChar[0]) : '?';
}
} // namespace

TTypedChar::TTypedChar(WPARAM Typed, bool Wide) : FTyped(Typed), FWide(Wide)
{
    if (!Wide) {
        FKey = static_cast<char>(Typed);
        return;
    }
    const auto typed = static_cast<wchar_t>(Typed);
    // Up to four bytes: a code page of several bytes per character (a
    // double-byte one, or UTF-8 where a system uses it for ANSI).
    char bytes[4] = {};
    const int n = WideCharToMultiByte(CP_ACP, 0, &typed, 1, bytes, sizeof bytes, nullptr, nullptr);
    if (n != 1) {
        FKey = DefaultChar();
        FInCodePage = false;
        return;
    }
    FKey = bytes[0];
    // Held exactly when the byte converts back to the same character.
    wchar_t back = 0;
    FInCodePage = MultiByteToWideChar(CP_ACP, 0, bytes, 1, &back, 1) == 1 && back == typed;
}

WPARAM TTypedChar::After(char Key) const
{
    if (Key == FKey)
        return FTyped;
    if (!FWide || Key == 0)
        return static_cast<unsigned char>(Key);
    wchar_t wide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &Key, 1, &wide, 1) != 1)
        return static_cast<unsigned char>(Key);
    return wide;
}

} // namespace corvale
