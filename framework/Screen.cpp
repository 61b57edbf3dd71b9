/*
 * Reports monitor geometry by asking Windows afresh on each call, so a changed display layout
 * needs no refresh here. Each lookup picks one monitor handle, and Describe turns it into a
 * TMonitor copy. The only state kept is the table of cursors by identifier.
 */
#include "framework/Screen.h"

#include "framework/Graphics.h"

#include <vector>

namespace corvale {

TScreen Screen;

HCURSOR TScreen::Cursors(int id) const
{
    auto it = FCursors.find(id);
    return it == FCursors.end() ? nullptr : it->second;
}

// Registering an identifier again replaces the earlier handle, which is not destroyed here.
void TScreen::SetCursors(int id, HCURSOR handle) { FCursors[id] = handle; }

namespace {

TMonitor Describe(HMONITOR handle)
{
    TMonitor m;
    MONITORINFO info{};
    // GetMonitorInfoA fails unless cbSize is set first.
    info.cbSize = sizeof info;
    if (!handle || !GetMonitorInfoA(handle, &info)) {
        // No monitor to ask (a system without the call): the primary display.
        RECT work{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        m.BoundsRect = Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        m.WorkareaRect = ToTRect(work);
        m.Primary = true;
        return m;
    }
    // Handle is set only on this path; the fallback above leaves it null.
    m.Handle = handle;
    m.BoundsRect = ToTRect(info.rcMonitor);
    m.WorkareaRect = ToTRect(info.rcWork);
    m.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    return m;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    reinterpret_cast<std::vector<HMONITOR> *>(data)->push_back(monitor);
    // FALSE would end the enumeration after the first monitor.
    return TRUE;
}

std::vector<HMONITOR> AllMonitors()
{
    std::vector<HMONITOR> list;
    EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

} // namespace

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }
TRect TScreen::WorkAreaRect() const { return PrimaryMonitor().WorkareaRect; }

int TScreen::MonitorCount() const
{
    const int n = GetSystemMetrics(SM_CMONITORS);
    // At least 1, in step with Monitors, where index 0 gives the primary monitor even if the list
    // is empty.
    return n > 0 ? n : 1;
}

TMonitor TScreen::Monitors(int index) const
{
    const std::vector<HMONITOR> list = AllMonitors();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return PrimaryMonitor();
    return Describe(list[static_cast<std::size_t>(index)]);
}

// The primary monitor's top-left corner is the origin of screen coordinates, so (0, 0) lies on it.
TMonitor TScreen::PrimaryMonitor() const { return Describe(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

TMonitor TScreen::MonitorFromWindow(HWND wnd) const
{
    if (!wnd || !IsWindow(wnd))
        return PrimaryMonitor();
    return Describe(::MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST));
}

TMonitor TScreen::MonitorFromPoint(TPoint p) const
{
    return Describe(::MonitorFromPoint({p.X, p.Y}, MONITOR_DEFAULTTONEAREST));
}

TMonitor TScreen::MonitorFromRect(const TRect &r) const
{
    const RECT rect = ToRECT(r);
    // The largest overlap wins: with two monitors 1920 wide side by side, a rectangle from x =
    // 1800 to 2100 has 120 pixels on the first and 180 on the second, so the second is described.
    return Describe(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

} // namespace corvale
