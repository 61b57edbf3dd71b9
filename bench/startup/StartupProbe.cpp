// Times the start of Windows programs up to their painted main window, from
// inside the same Wine session, alternating between them round by round:
//
//     StartupProbe <rounds> <program> [<program> ...]
//
// Each round starts the program (in its own folder), watches for its first
// visible captioned top-level window, and stops the clock once that window
// and every window inside it have been painted (no update region is left).
// The program is then asked to close (WM_CLOSE), and ended if it has not
// after ten seconds. Prints one line per program: its median, fastest and
// slowest start in milliseconds, and the time to its window's first showing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Millis(LARGE_INTEGER From, LARGE_INTEGER To)
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    return 1000.0 * static_cast<double>(To.QuadPart - From.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct TSearch {
    DWORD Process;
    HWND Found;
};

// The program's main window: visible, top-level, with a caption. (The
// callbacks are plain functions: a lambda is no stdcall function on x86.)
BOOL CALLBACK FindMainWindow(HWND wnd, LPARAM data)
{
    auto *s = reinterpret_cast<TSearch *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner != s->Process || !IsWindowVisible(wnd) || (GetWindowLongA(wnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
        return TRUE;
    s->Found = wnd;
    return FALSE;
}

HWND MainWindowOf(DWORD Process)
{
    TSearch search{Process, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool NeedsPaint(HWND wnd) { return GetUpdateRect(wnd, nullptr, FALSE) != FALSE; }

BOOL CALLBACK FindUnpaintedChild(HWND child, LPARAM data)
{
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE) != FALSE) {
        *reinterpret_cast<bool *>(data) = true;
        return FALSE;
    }
    return TRUE;
}

// The window and every visible window inside it have been painted.
bool Painted(HWND wnd)
{
    if (NeedsPaint(wnd))
        return false;
    bool pending = false;
    EnumChildWindows(wnd, FindUnpaintedChild, reinterpret_cast<LPARAM>(&pending));
    return !pending;
}

struct TTiming {
    double Shown = 0;
    double Painted = 0;
};

bool TimeOneStart(const std::string &Program, TTiming &Timing)
{
    std::string folder = Program.substr(0, Program.find_last_of("\\/") + 1);
    std::string commandLine = "\"" + Program + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER start, now;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", Program.c_str(), GetLastError());
        return false;
    }
    HWND wnd = nullptr;
    bool done = false;
    for (;;) {
        QueryPerformanceCounter(&now);
        if (Millis(start, now) > 30000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
            break;
        if (!wnd && (wnd = MainWindowOf(pi.dwProcessId)) != nullptr)
            Timing.Shown = Millis(start, now);
        if (wnd && Painted(wnd)) {
            Timing.Painted = Millis(start, now);
            done = true;
            break;
        }
        Sleep(1);
    }
    if (wnd)
        PostMessageA(wnd, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, INFINITE);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    if (!done)
        std::fprintf(stderr, "%s showed no painted main window\n", Program.c_str());
    return done;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupProbe <rounds> <program> [<program> ...]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> shown(programs.size()), painted(programs.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < programs.size(); ++i) {
            TTiming t;
            if (!TimeOneStart(programs[i], t))
                return 1;
            shown[i].push_back(t.Shown);
            painted[i].push_back(t.Painted);
        }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const auto [lo, hi] = std::minmax_element(painted[i].begin(), painted[i].end());
        std::printf("%s median %.1f min %.1f max %.1f shown %.1f\n", programs[i].c_str(), Median(painted[i]), *lo,
                    *hi, Median(shown[i]));
    }
    return 0;
}
