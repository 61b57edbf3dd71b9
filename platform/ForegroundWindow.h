#pragma once
#include "platform/Handles.h"

#include <cstdint>

namespace corvale {

class IForegroundWindow {
public:
    virtual ~IForegroundWindow() = default;
    // The window in front, NoWindow when none.
    virtual TWindowHandle ForegroundWindow() = 0;
    // Asks for Wnd to come to the front. The switch may complete after the
    // call returns: WaitForeground tells when it has.
    virtual bool SetForeground(TWindowHandle Wnd) = 0;
    // Polls until Wnd is in front, for at most TimeoutMs; true when it is.
    virtual bool WaitForeground(TWindowHandle Wnd, std::uint32_t TimeoutMs) = 0;
};

} // namespace corvale
