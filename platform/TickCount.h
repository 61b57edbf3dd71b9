#pragma once
#include <cstdint>

namespace corvale {

class ITickCount {
public:
    virtual ~ITickCount() = default;
    // Milliseconds since the system started, wrapping after 49.7 days.
    virtual std::uint32_t TickCount() = 0;
};

} // namespace corvale
