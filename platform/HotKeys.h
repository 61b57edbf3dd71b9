#pragma once
// System-wide hot keys, identified by global atoms.
#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace corvale {

// Hot-key modifiers (the system's values).
inline constexpr std::uint32_t modAlt = 1;
inline constexpr std::uint32_t modControl = 2;
inline constexpr std::uint32_t modShift = 4;

class IHotKeys {
public:
    virtual ~IHotKeys() = default;
    // A global atom for Name, 0 on failure. Adding a name again gives the same
    // atom and one more reference to it.
    virtual std::uint16_t AddGlobalAtom(const std::string &Name) = 0;
    virtual void DeleteGlobalAtom(std::uint16_t Atom) = 0;
    // Wnd receives the hot-key message with Id. Fails when the key is refused
    // or another program holds it.
    virtual bool RegisterKey(TWindowHandle Wnd, std::int32_t Id, std::uint32_t Modifiers,
                             std::uint32_t VirtualKey) = 0;
    virtual bool UnregisterKey(TWindowHandle Wnd, std::int32_t Id) = 0;
};

} // namespace corvale
