/*
 * Counts GDI objects, menus and icons by probing handle values, windows by enumerating those of
 * the calling thread, and private memory by asking the process or walking its address space.
 * CountResources runs these passes in turn into a fresh TResourceCounts, which Text formats as one
 * line. Nothing is kept between calls, so growth shows only by comparing two results.
 */
#include "ResourceCounts.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>

namespace corvale::test {

namespace {

// Both tables index their entries by the handle's low word; USER handles
// start at 0x20 and step by two.
constexpr UINT_PTR HandleRange = 0x10000;
constexpr UINT_PTR FirstUserHandle = 0x20;

// user32's answer for an icon or cursor handle, with no side effect (the
// documented GetIconInfo makes two bitmaps to answer).
using TCursorFrameInfo = HCURSOR(WINAPI *)(HCURSOR, DWORD, DWORD, DWORD *, DWORD *);

BOOL CALLBACK CountChild(HWND, LPARAM Count)
{
    ++*reinterpret_cast<int *>(Count);
    return TRUE;
}

// EnumChildWindows also visits children of children, so CountChild need not recurse: a top-level
// window with two children, one holding a child of its own, adds 1 + 3 = 4.
BOOL CALLBACK CountTopLevel(HWND Wnd, LPARAM Count)
{
    ++*reinterpret_cast<int *>(Count);
    EnumChildWindows(Wnd, CountChild, Count);
    return TRUE;
}

std::size_t CommittedPrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                             sizeof counters) &&
        counters.PrivateUsage != 0)
        return counters.PrivateUsage;
    // Reached when the call fails or reports 0. Each step jumps to the end of the region found,
    // and VirtualQuery failing past the last user address ends the walk.
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char *at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
        // An end address that wraps round would otherwise restart the walk and never finish.
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

} // namespace

std::string TResourceCounts::Text() const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "GDI %d (dc %d, bitmap %d, font %d, brush %d, pen %d, region %d), USER %d (window %d, menu %d, "
                  "icon %d), private %.2f MB",
                  Gdi, Dcs, Bitmaps, Fonts, Brushes, Pens, Regions, User(), Windows, Menus, Icons,
                  static_cast<double>(PrivateBytes) / (1024.0 * 1024.0));
    return text;
}

TResourceCounts CountResources()
{
    TResourceCounts counts;
    for (UINT_PTR i = 0; i < HandleRange; ++i) {
        switch (GetObjectType(reinterpret_cast<HGDIOBJ>(i))) {
        // Continues the for loop, skipping the Gdi increment below; unlisted types do reach it, so
        // Gdi can exceed the sum of the kinds.
        case 0: continue;
        case OBJ_DC:
        case OBJ_MEMDC:
        case OBJ_METADC:
        case OBJ_ENHMETADC: ++counts.Dcs; break;
        case OBJ_BITMAP: ++counts.Bitmaps; break;
        case OBJ_FONT: ++counts.Fonts; break;
        case OBJ_BRUSH: ++counts.Brushes; break;
        case OBJ_PEN:
        case OBJ_EXTPEN: ++counts.Pens; break;
        case OBJ_REGION: ++counts.Regions; break;
        default: break;
        }
        ++counts.Gdi;
    }

    // If user32 lacks this export the pointer is null and Icons stays 0.
    const auto frameInfo = reinterpret_cast<TCursorFrameInfo>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetCursorFrameInfo")));
    for (UINT_PTR i = FirstUserHandle; i < HandleRange; i += 2) {
        if (IsMenu(reinterpret_cast<HMENU>(i)))
            ++counts.Menus;
        DWORD rate = 0, steps = 0;
        if (frameInfo && frameInfo(reinterpret_cast<HCURSOR>(i), 0, 0, &rate, &steps))
            ++counts.Icons;
    }
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&counts.Windows));

    counts.PrivateBytes = CommittedPrivateBytes();
    return counts;
}

} // namespace corvale::test
