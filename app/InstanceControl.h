#pragma once
// One instance per session: a named mutex tells a second start that the
// program already runs, and a five-byte named shared memory tells it which
// window to bring back (bytes 0 to 3 the first instance's application window,
// little-endian; byte 4 written 0). The objects live until the process ends.
#include <windows.h>

namespace corvale {

inline constexpr const char *InstanceMutexName = "CorvaleMutex";
inline constexpr const char *InstanceMapName = "CorvaleMutexMap";
inline constexpr DWORD InstanceMapSize = 5;

// Creates (owned) or opens the mutex and keeps its handle; true when another
// instance holds it. A mutex that exists but may not be opened counts as
// running; any other failure as not running (the shared memory then still
// keeps a second start from overwriting the first's window).
bool IsAlreadyRunning();

// Stores Wnd in a new shared memory. Raises std::system_error when the
// memory cannot be created or mapped, or when another instance made it first.
void CreateInstanceMap(HWND Wnd);

// The window stored by the first instance, or none when the memory cannot be
// opened or mapped. The stored 32 bits are sign-extended, as window handles
// are on 64-bit Windows.
HWND ReadInstanceWindow();

// Restores the first instance's window when it is minimised and brings it to
// the front; false when there is none to bring.
bool ActivatePrevInstance();

// Unmaps the view and closes the mapping and the mutex, in that order (the
// mutex is never released explicitly). Runs at process end; safe to call twice.
void ReleaseInstanceObjects();

} // namespace corvale
