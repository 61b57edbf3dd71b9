/*
 * Answers the controls' questions about display, fonts, monitors and versions with Win32 calls,
 * and starts and ends COM. Font measurements share a helper that borrows the screen's device
 * context; the colour-depth and TrueType questions go to an installed query first. The comctl32
 * version and the COM state are kept in variables of this file, which tie the start and end
 * routines together.
 */
#include "controls/SystemQueries.h"

#include <objbase.h>

#include <cmath>
#include <utility>
#include <vector>

namespace corvale {

namespace {

std::uint64_t g_comCtlVersion = 0;
// A flag of its own, because 0 is also the result of a failed read, which would otherwise be
// repeated on every call.
bool g_comCtlVersionRead = false;
bool g_comInitialized = false;

// Runs f with the font selected into a screen device context.
template <typename F> auto WithScreenFont(TFont &font, F f)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font.Handle());
    auto result = f(dc);
    // The caller's font must be out of the device context before that goes back to the system; f's
    // result is therefore held in a variable.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return result;
}

} // namespace

namespace {

THighColorQuery &HighColorQuery()
{
    // Built on first use, so a query can be installed even while other static objects are still
    // being constructed.
    static THighColorQuery query;
    return query;
}

TTrueTypeQuery &TrueTypeQuery()
{
    static TTrueTypeQuery query;
    return query;
}

} // namespace

TTrueTypeQuery SetTrueTypeQuery(TTrueTypeQuery query) { return std::exchange(TrueTypeQuery(), std::move(query)); }

THighColorQuery SetHighColorQuery(THighColorQuery query) { return std::exchange(HighColorQuery(), std::move(query)); }

bool IsHighColorDisplay()
{
    if (HighColorQuery())
        return HighColorQuery()();
    // NUMCOLORS is -1 on displays of more than 8 bits per pixel.
    HDC dc = GetDC(nullptr);
    int colors = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(nullptr, dc);
    return colors == -1;
}

HFONT MakeAngledFont(TFont &font, int angle) { return MakeTurnedFont(font, angle * 10); }

HFONT MakeTurnedFont(TFont &font, int tenths)
{
    LOGFONTA lf = font.LogFont();
    lf.lfWidth = 0;
    // Escapement counts tenths of a degree: MakeAngledFont(font, 90) arrives here as 900.
    lf.lfEscapement = tenths;
    lf.lfOrientation = 0;
    lf.lfOutPrecision = 0;
    lf.lfClipPrecision = 0;
    lf.lfQuality = 0;
    return CreateFontIndirectA(&lf);
}

unsigned WheelScrollLines()
{
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines;
}

bool IsTrueTypeFont(TFont &font)
{
    if (TrueTypeQuery())
        return TrueTypeQuery()(font);
    return WithScreenFont(font, [](HDC dc) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        return (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
    });
}

int GetFontHeight(TFont &font)
{
    return WithScreenFont(font, [](HDC dc) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        return static_cast<int>(tm.tmHeight) + 2;
    });
}

int GetAvgCharWidth(TFont &font)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return WithScreenFont(font, [](HDC dc) {
        SIZE s{};
        GetTextExtentPoint32A(dc, letters, 52, &s);
        // With the default rounding mode a total of 338 is 6.5 and gives 6, while 390 is 7.5 and
        // gives 8.
        return static_cast<int>(std::nearbyint(s.cx / 52.0));
    });
}

bool IsWindowsVersion(int code)
{
    // The system is asked once, on the first call; later calls compare against the kept answer.
    static const OSVERSIONINFOA info = [] {
        OSVERSIONINFOA v{};
        v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        GetVersionExA(&v);
#pragma GCC diagnostic pop
        return v;
    }();
    int platform = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? kPlatformNT
                   : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? kPlatformWin9x
                                                                     : 0;
    return MatchesWindowsVersion(code, platform, static_cast<int>(info.dwMajorVersion),
                                 static_cast<int>(info.dwMinorVersion));
}

TRect GetMonitorWorkRect(HMONITOR monitor)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi; // 40 bytes
    // A null monitor or a failed query gives a default rectangle, so callers must be ready for one
    // without a work area.
    if (!monitor || !GetMonitorInfoA(monitor, &mi))
        return {};
    return ToTRect(mi.rcWork);
}

TRect GetMonitorRect(HMONITOR monitor)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!monitor || !GetMonitorInfoA(monitor, &mi))
        return {};
    return ToTRect(mi.rcMonitor);
}

TRect GetMonitorWorkArea(HWND wnd)
{
    return GetMonitorWorkRect(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST));
}

int GetMonitorWorkAreaWidth(HWND wnd) { return GetMonitorWorkArea(wnd).Width(); }

TRect GetMonitorWorkArea(TWinControl *control)
{
    return GetMonitorWorkArea(control ? control->Handle() : nullptr);
}

int GetMonitorWorkAreaWidth(TWinControl *control) { return GetMonitorWorkArea(control).Width(); }

std::uint64_t ReadFileVersion(const char *fileName)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(fileName, &handle);
    if (size == 0)
        return 0;
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoA(fileName, 0, size, buffer.data()))
        return 0;
    VS_FIXEDFILEINFO *info = nullptr;
    UINT len = 0;
    // info points into buffer, so the numbers are packed into the result before buffer goes out of
    // scope.
    if (!VerQueryValueA(buffer.data(), "\\", reinterpret_cast<void **>(&info), &len) || !info ||
        len < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return PackFileVersion(info->dwFileVersionMS, info->dwFileVersionLS);
}

std::uint64_t ComCtlVersion()
{
    if (!g_comCtlVersionRead) {
        g_comCtlVersion = ReadFileVersion("comctl32.dll");
        g_comCtlVersionRead = true;
    }
    return g_comCtlVersion;
}

void InitControlLibrary()
{
    // Clearing the flag forces a fresh read even if ComCtlVersion was already called.
    g_comCtlVersionRead = false;
    ComCtlVersion();
}

void InitUserInterfaceCom()
{
    // S_FALSE, meaning COM was already set up on this thread, counts as success and also needs its
    // CoUninitialize. After a failure the flag stays false, so the next call tries again.
    if (!g_comInitialized)
        g_comInitialized = SUCCEEDED(CoInitialize(nullptr));
}

void DoneControlLibrary()
{
    // Balances only a successful CoInitialize, and has to run on the thread that made it.
    if (g_comInitialized) {
        CoUninitialize();
        g_comInitialized = false;
    }
}

} // namespace corvale
