#pragma once
// The password generator's rules: what each character-set box accepts, and
// how its check box and the generate command follow the sets.
#include <array>
#include <string>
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

// Set as the key filter would have let it be typed: each character
// converted to its set's case, those outside the set dropped, and only the
// first of each kept. Pasted text passes no key filter; this puts it right.
std::string NormalizeSet(TCharSetKind Kind, std::string_view Text);

// The password length, within 4..32 however it was typed or stored.
inline constexpr int MinPasswordLength = 4;
inline constexpr int MaxPasswordLength = 32;
int ClampPasswordLength(int Length);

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
