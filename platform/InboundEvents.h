#pragma once
// What the system tells the program on its own: a hot key was pressed, the
// user acted on the notification-area icon, the task bar was re-created. The
// windows that receive these messages turn them into plain calls on these
// interfaces, which the application implements and tests call directly.
#include <cstdint>
#include <optional>

namespace corvale {

class IHotKeyEvents {
public:
    virtual ~IHotKeyEvents() = default;
    // Id is the one the hot key was registered with (its atom).
    virtual void HotKeyPressed(std::int32_t Id) = 0;
};

enum class TNotifyIconEvent : std::uint8_t {
    nieLButtonDown,
    nieLButtonUp,
    nieLButtonDblClick,
    nieRButtonDown,
    nieRButtonUp,
    nieRButtonDblClick,
    nieBalloonHide,
    nieBalloonTimeout,
    nieBalloonClick,
};

class INotifyIconEvents {
public:
    virtual ~INotifyIconEvents() = default;
    virtual void NotifyIconEvent(TNotifyIconEvent Event) = 0;
    // The shell's task bar was created again (the shell restarted): icons
    // must be added anew.
    virtual void TaskbarCreated() = 0;
};

// The event carried by the icon's callback message (its lParam: a mouse
// message or a balloon notification); nothing for any other value.
std::optional<TNotifyIconEvent> NotifyIconEventOf(std::uintptr_t LParam);

} // namespace corvale
