/*
 * Checks a new password against its confirmation and turns the outcome into the message to show.
 */
#include "app/dialogs/logic/MasterPasswordRules.h"

namespace corvale {

TNewPasswordCheck CheckNewPassword(std::string_view NewPassword, std::string_view Confirmation)
{
    // Length is tested first, so "abc" confirmed as "abd" gives TooShort, not NotConfirmed.
    if (NewPassword.size() < MinMasterPasswordLength)
        return TNewPasswordCheck::TooShort;
    if (NewPassword != Confirmation)
        return TNewPasswordCheck::NotConfirmed;
    return TNewPasswordCheck::Accepted;
}

const char *NewPasswordRefusal(TNewPasswordCheck Check)
{
    switch (Check) {
    case TNewPasswordCheck::Accepted: return "";
    case TNewPasswordCheck::TooShort: return "New password must be at least 6 characters long.\r\n\nPlease try again.";
    case TNewPasswordCheck::NotConfirmed:
        return "New password not confirmed. The password in the 'New password' box does not match the password "
               "in the 'Confirm new password' box.\r\n\nPlease try again.";
    }
    // Reached when Check holds none of the enumerators, as the switch has no default.
    return "";
}

} // namespace corvale
