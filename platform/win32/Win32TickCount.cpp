/*
 * Supplies the tick count from GetTickCount; unsigned subtraction of two readings stays right
 * across a wrap.
 */
#include "platform/win32/Win32Parts.h"

namespace corvale::win32 {

namespace {

class TWin32TickCount : public ITickCount {
public:
    std::uint32_t TickCount() override { return GetTickCount(); }
};

} // namespace

ITickCount &Ticks()
{
    static TWin32TickCount ticks;
    return ticks;
}

} // namespace corvale::win32
