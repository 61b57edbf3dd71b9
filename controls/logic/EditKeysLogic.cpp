#include "controls/logic/EditKeysLogic.h"

namespace corvale {

TWheelScroll WheelScrollFor(int wheelDelta, std::uint32_t wheelLines)
{
    TWheelScroll s;
    int notches = wheelDelta / 120;
    if (wheelLines == WheelPageScroll) {
        s.Pages = true;
        s.Count = notches;
    } else {
        // Clamped so that a huge setting cannot overflow into the other direction.
        long long n = static_cast<long long>(notches) * (wheelLines > 100000 ? 100000 : wheelLines);
        s.Count = static_cast<int>(n);
    }
    return s;
}

int ColumnFromCharPos(std::uint16_t charIndexLow, int lineStart)
{
    return static_cast<int>(
               static_cast<std::uint16_t>(charIndexLow - static_cast<std::uint16_t>(lineStart))) +
           1;
}

} // namespace corvale
