/*
 * Decides what the password generator's set boxes accept. FilterSetKey judges one typed key
 * against the text outside the selection, and NormalizeSet feeds pasted text through the same
 * filter one character at a time, so typing and pasting follow one set of rules. Nothing is kept
 * between calls.
 */
#include "app/dialogs/logic/PasswordGenRules.h"

#include <algorithm>

namespace corvale {

namespace {

constexpr char Backspace = '\b';

bool InSet(TCharSetKind Kind, char Key)
{
    switch (Kind) {
    case TCharSetKind::Upper: return Key >= 'A' && Key <= 'Z';
    case TCharSetKind::Lower: return Key >= 'a' && Key <= 'z';
    case TCharSetKind::Digits: return Key >= '0' && Key <= '9';
    case TCharSetKind::Special: return Key != 0 && SpecialCharacters.find(Key) != std::string_view::npos;
    }
    return false;
}

} // namespace

char FilterSetKey(TCharSetKind Kind, char Key, std::string_view Text, int SelStart, int SelLength)
{
    if (Key == Backspace)
        return Key;
    if (Kind == TCharSetKind::Upper && Key >= 'a' && Key <= 'z')
        Key = static_cast<char>(Key - 'a' + 'A');
    else if (Kind == TCharSetKind::Lower && Key >= 'A' && Key <= 'Z')
        Key = static_cast<char>(Key - 'A' + 'a');
    // Tested after the case conversion: 'b' in the Upper box counts as 'B', while '1' gives 0.
    if (!InSet(Kind, Key))
        return 0;
    // The selection is about to be replaced: only the rest counts.
    const auto Size = static_cast<int>(Text.size());
    // Held to the text so that substr cannot throw. With "ABC", start 1 and length 1, the rest is
    // "A" and "C": 'B' passes, 'C' is refused.
    const int Start = std::clamp(SelStart, 0, Size);
    const int End = std::clamp(Start + std::max(SelLength, 0), Start, Size);
    if (Text.substr(0, Start).find(Key) != std::string_view::npos ||
        Text.substr(End).find(Key) != std::string_view::npos)
        return 0;
    return Key;
}

std::string NormalizeSet(TCharSetKind Kind, std::string_view Text)
{
    std::string Normal;
    for (char Ch : Text) {
        // FilterSetKey would let Backspace through, and it would end up in the set.
        if (Ch == Backspace)
            continue;
        // An empty selection at the end makes the whole set so far count: "aAb1" for Upper gives
        // "AB".
        const auto End = static_cast<int>(Normal.size());
        if (char Key = FilterSetKey(Kind, Ch, Normal, End, 0))
            Normal += Key;
    }
    return Normal;
}

int ClampPasswordLength(int Length) { return std::clamp(Length, MinPasswordLength, MaxPasswordLength); }

TSetBoxState SetBoxAfterChange(std::string_view Text)
{
    const bool Has = !Text.empty();
    return {Has, Has};
}

bool CanGenerate(const std::array<bool, 4> &Checked)
{
    return std::any_of(Checked.begin(), Checked.end(), [](bool C) { return C; });
}

} // namespace corvale
