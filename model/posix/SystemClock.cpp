// The local time of day from the C library (native builds: tests and tools).
#include "model/Clock.h"

#include <ctime>
#include <sys/time.h>

namespace corvale {

namespace {
class TPosixClock : public TClock {
public:
    TDateTime Now() const override
    {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        std::time_t secs = tv.tv_sec;
        std::tm local{};
        localtime_r(&secs, &local);
        TDateTime day = 0, time = 0;
        TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day);
        // A leap second reads as the last second of its minute.
        int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
        TryEncodeTime(local.tm_hour, local.tm_min, sec, static_cast<int>(tv.tv_usec / 1000), time);
        return ComposeDateTime(day, time);
    }
};
} // namespace

TClock &SystemClock()
{
    static TPosixClock clock;
    return clock;
}

} // namespace corvale
