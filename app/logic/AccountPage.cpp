/*
 * Holds the decisions of the account page apart from its window: permitted commands, message
 * texts, sorting and the page switch. TAccountSort is the part with lasting state: ColumnClick
 * changes the sort column or its direction, and Compare then orders rows by that state.
 * TakeAccountsForRows moves a document's accounts into list rows in two passes, so that a failure
 * in the first leaves the accounts where they were.
 */
#include "app/logic/AccountPage.h"

#include "model/AccountCipher.h"

#include <cmath>
#include <stdexcept>

namespace corvale {

TAccountCommands AccountCommandsFor(bool ListVisible, std::size_t Selected, bool LinkNotEmpty)
{
    TAccountCommands Commands;
    // The commands start out false, so a hidden list allows none of them, even with a row still
    // selected.
    if (!ListVisible)
        return Commands;
    Commands.Edit = Selected == 1;
    Commands.Delete = Selected >= 1;
    Commands.Copy = Selected == 1;
    Commands.OpenLink = Selected == 1 && LinkNotEmpty;
    return Commands;
}

const char *AccountFieldName(TAccountField What)
{
    switch (What) {
    case TAccountField::LogonID: return "logon ID";
    case TAccountField::Password: return "password";
    case TAccountField::Link: return "link";
    case TAccountField::Notes: return "notes";
    }
    return "";
}

const TSecret &AccountFieldText(const TUserAccntRec &Rec, TAccountField What)
{
    switch (What) {
    case TAccountField::LogonID: return Rec.LogonID;
    case TAccountField::Password: return Rec.Password;
    case TAccountField::Link: return Rec.Link;
    case TAccountField::Notes: return Rec.Notes;
    }
    // The result is a reference, so an unknown field has no text to refer to and must throw, where
    // AccountFieldName can return an empty one.
    throw std::invalid_argument("account field");
}

std::string NothingToCopyText(TAccountField What)
{
    return std::string("No ") + AccountFieldName(What) + " to copy.";
}

std::optional<TAccountField> FieldCopiedOnOpenLink(std::uint8_t OnOpenLink)
{
    switch (OnOpenLink) {
    case ooCopyLogonID: return TAccountField::LogonID;
    case ooCopyPassword: return TAccountField::Password;
    case ooCopyNotes: return TAccountField::Notes;
    // A value that names no field means that opening the link copies nothing.
    default: return std::nullopt;
    }
}

std::string OpenLinkErrorText(std::intptr_t Result)
{
    return "Error (#" + std::to_string(Result) + ") executing file or Internet shortcut!";
}

std::string DeleteAccountsQuestion(std::size_t Selected)
{
    return std::string("Delete selected user account") + (Selected >= 2 ? "s" : "") + "?";
}

std::string MasterPasswordAcceptedText(bool Changed)
{
    return std::string(Changed ? "New m" : "M") + "aster password accepted!";
}

std::string ChangePasswordFailureText(TChangePasswordResult Result)
{
    switch (Result) {
    case TChangePasswordResult::Changed: return "";
    case TChangePasswordResult::WrongPassword:
        return "The current master password is wrong: the master password was not changed.";
    case TChangePasswordResult::DamagedAccount:
        return "A user account could not be deciphered: the master password was not changed "
               "and every account is kept as it was.";
    }
    return "";
}

bool TAccountSort::ColumnClick(int Column)
{
    // An unknown column leaves the sort as it was; the check also keeps the index into FTags in
    // range.
    if (Column < 0 || Column >= AccountColumnCount)
        return Descending();
    // Last Used has tag 1 at the start, so its first click sorts descending and a second click
    // flips the tag to 0. Going to another column and back keeps that 0.
    if (Column != FSortColumn)
        FSortColumn = Column;
    else
        FTags[Column] = FTags[Column] == 1 ? 0 : 1;
    return Descending();
}

int TAccountSort::Compare(const TAccountSortKeys &A, const TAccountSortKeys &B) const
{
    // Before the first click the column is -1 and rows compare equal.
    if (FSortColumn < 0)
        return 0;
    // Descending swaps the two rows.
    const TAccountSortKeys &First = Descending() ? B : A;
    const TAccountSortKeys &Second = Descending() ? A : B;
    switch (static_cast<TAccountColumn>(FSortColumn)) {
    case TAccountColumn::Description: return FCompare(First.Description, Second.Description);
    case TAccountColumn::Link: return FCompare(First.Link, Second.Link);
    case TAccountColumn::LastUsed: {
        // Whole days: two uses on one day are equal, whatever their hours.
        const double Days = std::trunc(First.LastUsed - Second.LastUsed);
        return Days < 0 ? -1 : Days > 0 ? 1 : 0;
    }
    }
    return 0;
}

TPageSwitch PageSwitchFor(bool AccountsPageActive)
{
    // The ampersand, which marks the access key in a caption, goes to the page that is not
    // showing.
    if (AccountsPageActive)
        return {14, false, true, "&Events", "User Accounts"};
    return {12, true, false, "Events", "&User Accounts"};
}

std::vector<TAccountRow> TakeAccountsForRows(TUserAccntList &Accnts, TAccountCipher &Cipher)
{
    std::vector<TAccountRow> Rows(Accnts.Count());
    for (std::size_t I = 0; I < Accnts.Count(); ++I) {
        // A new record for each account, so no text of the one before can be left in it. If
        // Decrypt throws, the rows built so far are dropped and Accnts still owns its accounts.
        TUserAccntRec Rec;
        Accnts.GetItem(I).Decrypt(Cipher, Rec, false);
        Rows[I].Description = std::move(Rec.Desc);
        Rows[I].Link = std::move(Rec.Link);
    }
    // Every account deciphered: now, and only now, the rows take them.
    std::vector<std::unique_ptr<TCustomUserAccnt>> Taken = Accnts.TakeAll();
    for (std::size_t I = 0; I < Rows.size(); ++I)
        Rows[I].Accnt = std::move(Taken[I]);
    return Rows;
}

} // namespace corvale
