#pragma once
// The account editor's rules: its title, a new account's starting fields,
// when a link can be tested, and inserting a keyboard-string entry into a
// text at its selection (also used by the shortcut editor).
#include "base/Secret.h"

#include <string>
#include <string_view>

namespace corvale {

struct TAppSettings;

inline constexpr const char *AccountEditorCaption = "User Account Details";
std::string AccountEditorTitle(bool NewAccount);

// A new account's password (a secret from the start) and keyboard string,
// from the settings.
struct TNewAccountFields {
    TSecret Password;
    std::string Mask;
};
TNewAccountFields NewAccountFields(const TAppSettings &Settings);

// "Test link" needs a link of more than blanks.
bool CanTestLink(std::string_view Link);

// Text with Insert put in place of the selection (or at the caret), and the
// caret after it.
struct TInsertion {
    std::string Text;
    int Caret = 0;
    friend bool operator==(const TInsertion &, const TInsertion &) = default;
};
TInsertion InsertAtSelection(std::string_view Text, int SelStart, int SelLength, std::string_view Insert);

// A menu item's caption as text to insert: its first "&" removed.
std::string MenuCaptionText(std::string_view Caption);

} // namespace corvale
