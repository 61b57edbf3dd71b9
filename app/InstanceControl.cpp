/*
 * Marks the running program with two named kernel objects and lets a later start find and bring
 * forward the first one's window. IsAlreadyRunning takes the mutex, CreateInstanceMap publishes
 * the window handle in shared memory, and ActivatePrevInstance reads it back in the other process.
 * The handles sit in one static object, so the names last until it is released or the process
 * ends.
 */
#include "app/InstanceControl.h"

#include <cstdint>
#include <cstring>
#include <system_error>

namespace corvale {

namespace {

struct TInstanceObjects {
    HANDLE Mutex = nullptr;
    HANDLE Map = nullptr;
    void *View = nullptr;
    ~TInstanceObjects() { Release(); }
    // Clears the handles after closing them, so the destructor at process end finds nothing left
    // to do when ReleaseInstanceObjects has run before.
    void Release()
    {
        if (View)
            UnmapViewOfFile(View);
        if (Map)
            CloseHandle(Map);
        if (Mutex)
            CloseHandle(Mutex);
        View = nullptr;
        Map = Mutex = nullptr;
    }
};

TInstanceObjects Objects;

[[noreturn]] void RaiseLastError(const char *What)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), What);
}

} // namespace

bool IsAlreadyRunning()
{
    HANDLE Mutex = CreateMutexA(nullptr, TRUE, InstanceMutexName);
    // Read at once: an existing mutex still gives a valid handle, and only the last error tells
    // the two cases apart.
    const DWORD Error = GetLastError();
    if (!Mutex)
        return Error == ERROR_ACCESS_DENIED; // it exists, made by someone we may not open it as
    if (Objects.Mutex)
        CloseHandle(Objects.Mutex);
    Objects.Mutex = Mutex;
    return Error == ERROR_ALREADY_EXISTS;
}

void CreateInstanceMap(HWND Wnd)
{
    HANDLE Map = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, InstanceMapSize, InstanceMapName);
    if (!Map)
        RaiseLastError("Cannot create the instance map");
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another instance made it between our mutex and now: never
        // overwrite its window.
        CloseHandle(Map);
        // CloseHandle may change the last error, which RaiseLastError turns into the exception's
        // code, so it is set again.
        SetLastError(ERROR_ALREADY_EXISTS);
        RaiseLastError("Another instance holds the instance map");
    }
    void *View = MapViewOfFile(Map, FILE_MAP_ALL_ACCESS, 0, 0, InstanceMapSize);
    if (!View) {
        const DWORD Error = GetLastError();
        CloseHandle(Map);
        SetLastError(Error);
        RaiseLastError("Cannot map the instance map");
    }
    // Window handles fit in 32 bits on 64-bit Windows too.
    const std::uint32_t Handle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(Wnd));
    // Handle 0x00012345 is stored as 45 23 01 00 00.
    unsigned char Bytes[InstanceMapSize] = {static_cast<unsigned char>(Handle), static_cast<unsigned char>(Handle >> 8),
                                            static_cast<unsigned char>(Handle >> 16),
                                            static_cast<unsigned char>(Handle >> 24), 0};
    std::memcpy(View, Bytes, sizeof Bytes);
    // Handed over only once both calls have succeeded, so a failure leaves nothing half set.
    Objects.Map = Map;
    Objects.View = View;
}

HWND ReadInstanceWindow()
{
    HANDLE Map = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, InstanceMapName);
    if (!Map)
        return nullptr;
    void *View = MapViewOfFile(Map, FILE_MAP_ALL_ACCESS, 0, 0, InstanceMapSize);
    HWND Wnd = nullptr;
    if (View) {
        unsigned char Bytes[4];
        std::memcpy(Bytes, View, sizeof Bytes);
        const std::int32_t Handle = static_cast<std::int32_t>(static_cast<std::uint32_t>(Bytes[0]) |
                                                              static_cast<std::uint32_t>(Bytes[1]) << 8 |
                                                              static_cast<std::uint32_t>(Bytes[2]) << 16 |
                                                              static_cast<std::uint32_t>(Bytes[3]) << 24);
        // Going through a signed type copies bit 31 upwards: 0xFFFF0010 becomes 0xFFFFFFFFFFFF0010
        // in a 64-bit process.
        Wnd = reinterpret_cast<HWND>(static_cast<std::intptr_t>(Handle));
        UnmapViewOfFile(View);
    }
    CloseHandle(Map);
    return Wnd;
}

bool ActivatePrevInstance()
{
    HWND Wnd = ReadInstanceWindow();
    // The window may have been destroyed since its handle was stored.
    if (!Wnd || !IsWindow(Wnd))
        return false;
    // Asked, not waited for: the first instance's thread may be busy or hung,
    // and a second start must end all the same.
    if (IsIconic(Wnd))
        ShowWindowAsync(Wnd, SW_RESTORE);
    SetForegroundWindow(Wnd);
    return true;
}

void ReleaseInstanceObjects() { Objects.Release(); }

} // namespace corvale
