#pragma once
// The rules of the account page: which commands the selection allows, the
// page's texts, the sort by column, the page switch, and handing a
// document's accounts over to the list's rows when it is first unlocked.
#include "model/DateTime.h"
#include "model/UserAccnt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvale {

class TAccountCipher;

// The commands that depend on the selection.
struct TAccountCommands {
    bool Edit = false;
    bool Delete = false;
    bool Copy = false;
    bool OpenLink = false;
    friend bool operator==(const TAccountCommands &, const TAccountCommands &) = default;
};

// With the list hidden (locked) nothing is allowed.
TAccountCommands AccountCommandsFor(bool ListVisible, std::size_t Selected, bool LinkNotEmpty);

// The fields that can be copied, and that opening a link may also copy.
enum class TAccountField { LogonID, Password, Link, Notes };

// "logon ID", "password", "link", "notes".
const char *AccountFieldName(TAccountField What);
// The plain text of one field of Rec.
const TSecret &AccountFieldText(const TUserAccntRec &Rec, TAccountField What);
// "No password to copy." and its siblings.
std::string NothingToCopyText(TAccountField What);
// What opening an account's link also copies, by its OnOpenLink value.
std::optional<TAccountField> FieldCopiedOnOpenLink(std::uint8_t OnOpenLink);
// The warning for a shell result of 32 or less.
std::string OpenLinkErrorText(std::intptr_t Result);

std::string DeleteAccountsQuestion(std::size_t Selected);

inline constexpr const char *SetMasterPasswordFirstQuestion =
    "You must set a master password before you can start adding entries to your user account list."
    "\r\n\nWould you like to set a master password now?";
inline constexpr const char *NoAccountToExportText = "No User Account to export!";

// "Master password accepted!", or for a change "New master password accepted!".
std::string MasterPasswordAcceptedText(bool Changed);
// Why a change of the master password did not happen; empty when it did.
std::string ChangePasswordFailureText(TChangePasswordResult Result);

// The columns of the account list, in order.
enum class TAccountColumn { Description = 0, LastUsed = 1, Link = 2 };
inline constexpr int AccountColumnCount = 3;

// What a row is sorted by: views of the row's own texts, which are
// deciphered fields and are not copied for a comparison.
struct TAccountSortKeys {
    std::string_view Description;
    TDateTime LastUsed = 0;
    std::string_view Link;
};

// Text comparison without regard to case (the system's order in the program).
using TTextCompare = int (*)(std::string_view, std::string_view);

// The sort state of the list: which column sorts, and each column's
// direction (its tag: 0 ascending, 1 descending). "Last Used" starts at 1, so
// its first click sorts newest first.
class TAccountSort {
public:
    explicit TAccountSort(TTextCompare Compare) : FCompare(Compare) {}

    // A click on Column: a new sort column keeps its direction, the current
    // one flips it. Returns whether the list now sorts descending.
    bool ColumnClick(int Column);

    int SortColumn() const { return FSortColumn; }
    bool Descending() const { return FSortColumn >= 0 && FTags[FSortColumn] == 1; }
    int Tag(int Column) const { return FTags.at(Column); }

    // Negative when A comes before B under the current sort; 0 when unsorted.
    int Compare(const TAccountSortKeys &A, const TAccountSortKeys &B) const;

private:
    TTextCompare FCompare;
    int FSortColumn = -1;
    std::array<int, AccountColumnCount> FTags{0, 1, 0};
};

// What changes when the page control switches between the two pages.
struct TPageSwitch {
    int HelpContext = 0;
    bool EventsMenuVisible = false;
    bool AccountsMenuVisible = false;
    std::string EventsCaption;
    std::string AccountsCaption;
    friend bool operator==(const TPageSwitch &, const TPageSwitch &) = default;
};
TPageSwitch PageSwitchFor(bool AccountsPageActive);

// One row of the account list at its first fill.
struct TAccountRow {
    std::unique_ptr<TCustomUserAccnt> Accnt;
    TSecret Description;
    TSecret Link;
};

// Deciphers the description and link of every account of Accnts and only
// then takes the accounts out of it, all in one step: a damaged account
// raises EAccountDataError and leaves every account in Accnts, so nothing is
// lost or owned twice.
std::vector<TAccountRow> TakeAccountsForRows(TUserAccntList &Accnts, TAccountCipher &Cipher);

} // namespace corvale
