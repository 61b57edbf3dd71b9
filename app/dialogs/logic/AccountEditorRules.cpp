/*
 * Plain functions that work on values and settings without touching a window. A new account's
 * password is drawn from a pool built out of the settings' character choices; the text helpers
 * work on byte positions and leave their input unchanged.
 */
#include "app/dialogs/logic/AccountEditorRules.h"

#include "app/dialogs/logic/PasswordGenRules.h"
#include "model/AppSettings.h"
#include "model/CommonUnit.h"
#include "model/UserAccnt.h"

#include <algorithm>

namespace corvale {

std::string AccountEditorTitle(bool NewAccount)
{
    return NewAccount ? std::string("New ") + AccountEditorCaption : AccountEditorCaption;
}

TNewAccountFields NewAccountFields(const TAppSettings &Settings)
{
    const std::string Pool =
        BuildCharSet(Settings.DefaultUpperChars, Settings.DefaultLowerChars, Settings.DefaultDigitChars,
                     Settings.DefaultSpecialChars, Settings.IsUpperChars, Settings.IsLowerChars,
                     Settings.IsDigitChars, Settings.IsSpecialChars);
    // A stored length outside the generator's range is read within it.
    const auto Length = static_cast<std::uint8_t>(ClampPasswordLength(Settings.DefaultPassLen));
    std::string Generated = GeneratePassword(Length, Pool);
    TNewAccountFields Fields{TSecret(Generated), DefaultHotKeyMask};
    // The plain string is wiped only after the secret has been made from it; left alone, its
    // memory would be released with the password still readable.
    WipeString(Generated);
    return Fields;
}

bool CanTestLink(std::string_view Link)
{
    // The cast keeps bytes of 128 and above from comparing as negative where char is signed. Tabs
    // and other control characters count as blanks.
    return std::any_of(Link.begin(), Link.end(), [](char Ch) { return static_cast<unsigned char>(Ch) > ' '; });
}

TInsertion InsertAtSelection(std::string_view Text, int SelStart, int SelLength, std::string_view Insert)
{
    const auto Size = static_cast<int>(Text.size());
    const int Start = std::clamp(SelStart, 0, Size);
    // Start is already inside the text here, so both substr calls stay in range. In a text of 5,
    // start 3 with length 10 replaces bytes 3 and 4; a negative length acts as a bare caret.
    const int End = std::clamp(Start + std::max(SelLength, 0), Start, Size);
    std::string Result(Text.substr(0, Start));
    Result += Insert;
    Result += Text.substr(End);
    return {Result, Start + static_cast<int>(Insert.size())};
}

std::string MenuCaptionText(std::string_view Caption)
{
    std::string Text(Caption);
    if (const auto Amp = Text.find('&'); Amp != std::string::npos)
        Text.erase(Amp, 1);
    return Text;
}

} // namespace corvale
