#pragma once
// The password generator's rules: what each character-set box accepts, and
// how its check box and the generate command follow the sets.
#include <array>
#include <string_view>

namespace corvale {

enum class TCharSetKind { Upper, Lower, Digits, Special };

// The 30 special characters a set may hold.
inline constexpr std::string_view SpecialCharacters = "!@#$%^&*()_+-=[]|\\:;\"'<,>.?/~`";

// The key a set's box receives for a typed Key, or 0 when it is refused.
// Upper and lower case are converted first; Backspace always passes. A
// character already in Text outside the selection (which the key replaces)
// is refused, so no set holds a character twice.
char FilterSetKey(TCharSetKind Kind, char Key, std::string_view Text, int SelStart, int SelLength);

// A set's check box after its text changed: checked when the set has
// characters, and enabled only while checked.
struct TSetBoxState {
    bool Checked = false;
    bool Enabled = false;
    friend bool operator==(const TSetBoxState &, const TSetBoxState &) = default;
};
TSetBoxState SetBoxAfterChange(std::string_view Text);

// Generating needs at least one set ticked.
bool CanGenerate(const std::array<bool, 4> &Checked);

// The tool window's close button is centred in the window.
inline int CentredLeft(int ClientWidth, int Width) { return (ClientWidth - Width) / 2; }

} // namespace corvale
