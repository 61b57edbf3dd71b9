/*
 * Translates the icon's callback value into a portable event with one stateless switch. The whole
 * value is compared, not just its low word: 0x0201 is a button press, but 0x10201 matches no case
 * and gives nullopt.
 */
#include "platform/InboundEvents.h"

namespace corvale {

std::optional<TNotifyIconEvent> NotifyIconEventOf(std::uintptr_t LParam)
{
    // The system's mouse messages and balloon notifications.
    switch (LParam) {
    case 0x0201:
        return TNotifyIconEvent::nieLButtonDown;
    case 0x0202:
        return TNotifyIconEvent::nieLButtonUp;
    case 0x0203:
        return TNotifyIconEvent::nieLButtonDblClick;
    case 0x0204:
        return TNotifyIconEvent::nieRButtonDown;
    case 0x0205:
        return TNotifyIconEvent::nieRButtonUp;
    case 0x0206:
        return TNotifyIconEvent::nieRButtonDblClick;
    case 0x0403:
        return TNotifyIconEvent::nieBalloonHide;
    case 0x0404:
        return TNotifyIconEvent::nieBalloonTimeout;
    case 0x0405:
        return TNotifyIconEvent::nieBalloonClick;
    default:
        return std::nullopt;
    }
}

} // namespace corvale
