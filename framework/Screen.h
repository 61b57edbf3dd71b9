#pragma once
// The screen as the windows see it: the monitors, their full and work
// rectangles (the work area leaves out the task bar), and which monitor holds
// a window or a point.
#include "base/Geometry.h"

#include <windows.h>

#include <map>

namespace corvale {

struct TMonitor {
    HMONITOR Handle = nullptr;
    TRect BoundsRect;
    TRect WorkareaRect;
    bool Primary = false;
};

class TScreen {
public:
    // The primary monitor's size and work area.
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;

    int MonitorCount() const;
    // Monitors in the system's order; an index out of range gives the primary one.
    TMonitor Monitors(int index) const;
    TMonitor PrimaryMonitor() const;
    // The monitor that holds most of the window, point or rectangle, or the
    // nearest one when none does.
    TMonitor MonitorFromWindow(HWND wnd) const;
    TMonitor MonitorFromPoint(TPoint p) const;
    TMonitor MonitorFromRect(const TRect &r) const;
    // Work area of the monitor of a window or point.
    TRect WorkAreaOf(HWND wnd) const { return MonitorFromWindow(wnd).WorkareaRect; }
    TRect WorkAreaOf(TPoint p) const { return MonitorFromPoint(p).WorkareaRect; }

    // The program's own cursors by identifier (positive numbers); a control
    // whose Cursor is such a number shows the registered handle.
    HCURSOR Cursors(int id) const;
    void SetCursors(int id, HCURSOR handle);

private:
    std::map<int, HCURSOR> FCursors;
};

extern TScreen Screen;

} // namespace corvale
