// The local time of day as Windows keeps it.
#include "model/Clock.h"

#include <windows.h>

namespace corvale {

namespace {
class TWindowsClock : public TClock {
public:
    TDateTime Now() const override
    {
        SYSTEMTIME st;
        GetLocalTime(&st);
        TDateTime day = 0, time = 0;
        TryEncodeDate(st.wYear, st.wMonth, st.wDay, day);
        TryEncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, time);
        return ComposeDateTime(day, time);
    }
};
} // namespace

TClock &SystemClock()
{
    static TWindowsClock clock;
    return clock;
}

} // namespace corvale
