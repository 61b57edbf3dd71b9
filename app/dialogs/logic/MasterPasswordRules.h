#pragma once
// What the master-password window asks of a new password before it closes.
#include <cstddef>
#include <string_view>

namespace corvale {

inline constexpr std::size_t MinMasterPasswordLength = 6;

enum class TNewPasswordCheck { Accepted, TooShort, NotConfirmed };

// At least six characters, and the confirmation exactly alike (case counts).
TNewPasswordCheck CheckNewPassword(std::string_view NewPassword, std::string_view Confirmation);

// The information shown for a refused password; empty for an accepted one.
const char *NewPasswordRefusal(TNewPasswordCheck Check);

} // namespace corvale
