#pragma once
// What closed a modal window: the result of the button that closed it, or
// mrNone while it is open (and for a button that does not close it).
#include <cstdint>

namespace corvale {

using TModalResult = std::int32_t;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                              mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

} // namespace corvale
