// Times the start of Windows programs up to their painted main window, from
// inside the same Wine session, alternating between them round by round:
//
//     StartupProbe <rounds> <program> [<program> ...]
//
// Each round starts the program (in its own folder), watches for its first
// visible captioned top-level window, and stops the clock once that window
// and every window inside it have been painted (no update region is left).
// At that moment it reads the program's working set, the modules it has
// loaded and the number of windows it has made. The program is then asked
// to close (WM_CLOSE), and ended if it has not after ten seconds.
//
// Every program is started with CORVALE_STARTUP_TRACE naming a scratch file:
// Corvale writes its phase marks there when it ends (platform/StartupTrace.h),
// stamped with the monotonic clock that this probe reads too, so each mark
// lands on the round's own time line. Other programs ignore the variable.
//
// Prints, per program, in this order:
//   result <i> median <ms> min <ms> max <ms> shown <ms> ws <KB> windows <n> paired <ratio>
//   phase <i> <median ms at the mark> <median ms since the mark before> <name>
//   module <i> <name>            (loaded at the painted moment, last round)
// with <i> the program's position on the command line, from 0.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

double Millis(TClock::time_point From, TClock::time_point To)
{
    return std::chrono::duration<double, std::milli>(To - From).count();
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

struct TWindowCount {
    DWORD Process;
    int Count;
};

BOOL CALLBACK CountChild(HWND, LPARAM data)
{
    ++reinterpret_cast<TWindowCount *>(data)->Count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND wnd, LPARAM data)
{
    auto *c = reinterpret_cast<TWindowCount *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner == c->Process) {
        ++c->Count;
        EnumChildWindows(wnd, CountChild, data);
    }
    return TRUE;
}

// Every window the program has made, shown or hidden, top-level or inside
// another (message-only windows aside).
int WindowCount(DWORD Process)
{
    TWindowCount count{Process, 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count.Count;
}

std::vector<std::string> LoadedModules(HANDLE Process)
{
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!EnumProcessModules(Process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                            &needed))
        return {};
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::vector<std::string> names;
    for (HMODULE m : modules) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(Process, m, name, MAX_PATH)) {
            std::string n = name;
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
            names.push_back(n);
        }
    }
    return names;
}

struct TMark {
    std::string Phase;
    double At;
};

// The marks the program wrote, on the round's time line.
std::vector<TMark> ReadMarks(const std::string &File, TClock::time_point Start)
{
    std::vector<TMark> marks;
    std::ifstream in(File);
    std::string line;
    const long long start =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Start.time_since_epoch()).count();
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long long ns = 0;
        if (!(fields >> ns))
            continue;
        std::string phase;
        std::getline(fields >> std::ws, phase);
        if (!phase.empty() && phase.back() == '\r')
            phase.pop_back();
        marks.push_back({phase, static_cast<double>(ns - start) / 1e6});
    }
    return marks;
}

struct TTiming {
    double Shown = 0;
    double Painted = 0;
    double WorkingSetKB = 0;
    int Windows = 0;
    std::vector<std::string> Modules;
    std::vector<TMark> Marks;
};

bool TimeOneStart(const std::string &Program, const std::string &TraceFile, TTiming &Timing)
{
    std::string folder = Program.substr(0, Program.find_last_of("\\/") + 1);
    std::string commandLine = "\"" + Program + "\"";
    DeleteFileA(TraceFile.c_str());
    SetEnvironmentVariableA("CORVALE_STARTUP_TRACE", TraceFile.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const TClock::time_point start = TClock::now();
    TClock::time_point now;
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", Program.c_str(), GetLastError());
        return false;
    }
    HWND wnd = nullptr;
    bool done = false;
    for (;;) {
        now = TClock::now();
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
    if (done) {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(pi.hProcess, &memory, sizeof memory))
            Timing.WorkingSetKB = static_cast<double>(memory.WorkingSetSize) / 1024.0;
        Timing.Modules = LoadedModules(pi.hProcess);
        Timing.Windows = WindowCount(pi.dwProcessId);
    }
    if (wnd)
        PostMessageA(wnd, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, INFINITE);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    Timing.Marks = ReadMarks(TraceFile, start);
    DeleteFileA(TraceFile.c_str());
    if (!done)
        std::fprintf(stderr, "%s showed no painted main window\n", Program.c_str());
    return done;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct TProgramRuns {
    std::vector<double> Shown, Painted, WorkingSetKB, Windows;
    std::vector<std::string> Modules;
    // Per phase: the time of its mark, and the time since the mark before
    // it in the same round (marks in the order the round made them).
    std::map<std::string, std::vector<double>> At, Since;
    void Add(const TTiming &t)
    {
        Shown.push_back(t.Shown);
        Painted.push_back(t.Painted);
        WorkingSetKB.push_back(t.WorkingSetKB);
        Windows.push_back(t.Windows);
        Modules = t.Modules;
        double before = 0;
        std::vector<TMark> marks = t.Marks;
        std::stable_sort(marks.begin(), marks.end(), [](const TMark &a, const TMark &b) { return a.At < b.At; });
        for (const TMark &m : marks) {
            At[m.Phase].push_back(m.At);
            Since[m.Phase].push_back(m.At - before);
            before = m.At;
        }
        if (!marks.empty()) {
            // Since the last mark before it: marks may follow the paint.
            double last = 0;
            for (const TMark &m : marks)
                if (m.At <= t.Painted)
                    last = m.At;
            At["all painted (probe)"].push_back(t.Painted);
            Since["all painted (probe)"].push_back(t.Painted - last);
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupProbe <rounds> <program> [<program> ...]\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string traceFile = std::string(temp) + "corvale-startup-trace-" +
                                  std::to_string(GetCurrentProcessId()) + ".txt";
    std::vector<TProgramRuns> runs(programs.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < programs.size(); ++i) {
            TTiming t;
            if (!TimeOneStart(programs[i], traceFile, t))
                return 1;
            runs[i].Add(t);
        }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const TProgramRuns &r = runs[i];
        const auto [lo, hi] = std::minmax_element(r.Painted.begin(), r.Painted.end());
        // Each round's time over the first program's in the same round: the
        // rounds alternate, so a drift of the whole session cancels out.
        std::vector<double> paired;
        for (std::size_t k = 0; k < r.Painted.size() && k < runs[0].Painted.size(); ++k)
            paired.push_back(r.Painted[k] / runs[0].Painted[k]);
        std::printf("result %zu median %.1f min %.1f max %.1f shown %.1f ws %.0f windows %.0f paired %.3f\n", i,
                    Median(r.Painted), *lo, *hi, Median(r.Shown), Median(r.WorkingSetKB), Median(r.Windows),
                    Median(paired));
        std::vector<std::pair<double, std::string>> phases;
        for (const auto &[phase, at] : r.At)
            phases.emplace_back(Median(at), phase);
        std::sort(phases.begin(), phases.end());
        for (const auto &[at, phase] : phases)
            std::printf("phase %zu %.1f %.1f %s\n", i, at, Median(r.Since.at(phase)), phase.c_str());
        for (const std::string &m : r.Modules)
            std::printf("module %zu %s\n", i, m.c_str());
    }
    return 0;
}
