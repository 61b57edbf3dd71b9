// The program as the build made it (or another build of it that
// CORVALE_PROGRAM names: the 32-bit release), started as a process of its
// own with no settings yet: it opens the sample beside it (after the sample's
// notice), shows it in its main window, and ends cleanly when that window is
// closed; and driven from outside through the commands that make its first
// call into each library it loads only then, it serves each and lives on.
// It runs from a copy of the program's folder, so that whatever it writes
// beside itself (the sample saved on closing) leaves the build untouched.
#include "Tour.h"

#include "controls/logic/TrayIconLogic.h"
#include "model/UpdateFetch.h"
#include "support/TlsTestServer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using corvale::test::ProgramPath;
using corvale::test::WindowText;

namespace {

const char *const SettingsKeys[] = {"Software\\Velquor\\Corvale 2", "Software\\Velquor\\Corvale"};

struct TProcessWindows {
    DWORD ProcessId = 0;
    std::vector<HWND> Shown;
    std::vector<HWND> All;
};

BOOL CALLBACK NoteShown(HWND Wnd, LPARAM Data)
{
    auto &seen = *reinterpret_cast<TProcessWindows *>(Data);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    if (pid != seen.ProcessId)
        return TRUE;
    seen.All.push_back(Wnd);
    if (IsWindowVisible(Wnd))
        seen.Shown.push_back(Wnd);
    return TRUE;
}

std::vector<HWND> ShownWindows(DWORD ProcessId)
{
    TProcessWindows seen;
    seen.ProcessId = ProcessId;
    EnumWindows(NoteShown, reinterpret_cast<LPARAM>(&seen));
    return seen.Shown;
}

std::string ClassOf(HWND Wnd)
{
    char name[256] = {};
    GetClassNameA(Wnd, name, sizeof name);
    return name;
}

// The process's top-level window of that class (shown, unless Hidden too), if any.
HWND FindProcessWindow(DWORD ProcessId, const std::string &Class, bool Hidden = false)
{
    TProcessWindows seen;
    seen.ProcessId = ProcessId;
    EnumWindows(NoteShown, reinterpret_cast<LPARAM>(&seen));
    for (HWND w : Hidden ? seen.All : seen.Shown)
        if (ClassOf(w) == Class)
            return w;
    return nullptr;
}

std::string Captions(DWORD ProcessId)
{
    std::string all;
    for (HWND w : ShownWindows(ProcessId))
        all += "[" + WindowText(w) + " (" + ClassOf(w) + ")]";
    return all;
}

BOOL CALLBACK CountTrayIcon(HWND Wnd, LPARAM Count)
{
    if (ClassOf(Wnd) == "__winex11_tray_icon")
        ++*reinterpret_cast<int *>(Count);
    return TRUE;
}

BOOL CALLBACK CountTrayIcons(HWND Wnd, LPARAM Count)
{
    if (ClassOf(Wnd) == "__winex11_standalone_tray")
        EnumChildWindows(Wnd, CountTrayIcon, Count);
    return TRUE;
}

// The icons in the notification area: on these displays, which have no tray
// of their own, Wine shows them in a stand-alone window, one child each.
int TrayIcons()
{
    int count = 0;
    EnumWindows(CountTrayIcons, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Presses Enter in the other program's focused control: the default button
// of the window in front (the sample's notice) takes it.
void PressEnter(DWORD ThreadId)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(ThreadId, &info) || !info.hwndFocus)
        return;
    PostMessageA(info.hwndFocus, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(info.hwndFocus, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

struct TChildSearch {
    const char *Text;
    HWND Found = nullptr;
};

BOOL CALLBACK NoteChild(HWND Wnd, LPARAM Data)
{
    auto &search = *reinterpret_cast<TChildSearch *>(Data);
    if (WindowText(Wnd) != search.Text || !IsWindowVisible(Wnd))
        return TRUE;
    search.Found = Wnd;
    return FALSE;
}

HWND FindChild(HWND Wnd, const char *Text)
{
    TChildSearch search{Text};
    EnumChildWindows(Wnd, NoteChild, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

struct TClassSearch {
    const char *Class;
    std::vector<HWND> Found;
};

BOOL CALLBACK NoteOfClass(HWND Wnd, LPARAM Data)
{
    auto &search = *reinterpret_cast<TClassSearch *>(Data);
    if (ClassOf(Wnd) == search.Class)
        search.Found.push_back(Wnd);
    return TRUE;
}

// The windows of that class within Wnd, from left to right.
std::vector<HWND> ChildrenOfClass(HWND Wnd, const char *Class)
{
    TClassSearch search{Class, {}};
    EnumChildWindows(Wnd, NoteOfClass, reinterpret_cast<LPARAM>(&search));
    const auto left = [](HWND W) {
        RECT r{};
        GetWindowRect(W, &r);
        return r.left;
    };
    std::sort(search.Found.begin(), search.Found.end(), [&](HWND A, HWND B) { return left(A) < left(B); });
    return search.Found;
}

// Clicks the other program's button of that caption in Wnd, if it has one.
void ClickChild(HWND Wnd, const char *Text)
{
    HWND button = FindChild(Wnd, Text);
    if (!button)
        return;
    RECT r{};
    GetClientRect(button, &r);
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(button, WM_LBUTTONUP, 0, centre);
}

class ProgramStartTest : public corvale::test::FrameworkTest {
protected:
    // No settings: the start of a new user.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        for (const char *key : SettingsKeys)
            RegDeleteTreeA(HKEY_CURRENT_USER, key);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        Folder = std::string(temp) + "corvale-fresh-start\\";
        RemoveFolder();
        CreateDirectoryA(Folder.c_str(), nullptr);
        // What a user's program folder holds: the program, the sample, the
        // help file, the sounds and the web links.
        const std::string source = ProgramPath();
        const std::string sourceFolder = source.substr(0, source.find_last_of('\\') + 1);
        for (const char *pattern : {"*.exe", "*.cvl", "*.wav", "*.chm", "*.url"}) {
            WIN32_FIND_DATAA found{};
            HANDLE search = FindFirstFileA((sourceFolder + pattern).c_str(), &found);
            if (search == INVALID_HANDLE_VALUE)
                continue;
            do
                CopyFileA((sourceFolder + found.cFileName).c_str(), (Folder + found.cFileName).c_str(),
                          FALSE);
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        Program = Folder + source.substr(source.find_last_of('\\') + 1);
        ASSERT_EQ(GetFileAttributesA((Folder + "Sample.cvl").c_str()) != INVALID_FILE_ATTRIBUTES, true)
            << "no sample beside " << source;
    }
    void TearDown() override
    {
        if (Process.hProcess) {
            TerminateProcess(Process.hProcess, 1);
            WaitForSingleObject(Process.hProcess, 10000);
            CloseHandle(Process.hThread);
            CloseHandle(Process.hProcess);
        }
        for (const char *key : SettingsKeys)
            RegDeleteTreeA(HKEY_CURRENT_USER, key);
        RemoveFolder();
        FrameworkTest::TearDown();
    }
    void RemoveFolder()
    {
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA((Folder + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                DeleteFileA((Folder + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(Folder.c_str());
    }
    bool StartProgram()
    {
        std::string commandLine = "\"" + Program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        Process = {};
        return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              Folder.c_str(), &startup, &Process);
    }
    bool Running() const { return WaitForSingleObject(Process.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD ExitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(Process.hProcess, &code);
        return code;
    }
    std::string Ended() const
    {
        char code[16];
        wsprintfA(code, "0x%08lX", ExitCode());
        return std::string("the program ended with ") + code;
    }

    // Its main window, captioned with the sample, once the notice is answered.
    HWND MainWindow()
    {
        WaitForInputIdle(Process.hProcess, 30000);
        HWND main = nullptr;
        std::set<std::string> seen;
        for (DWORD start = GetTickCount(); !main && Running() && GetTickCount() - start < 60000; Sleep(100)) {
            for (HWND w : ShownWindows(Process.dwProcessId)) {
                const std::string text = WindowText(w);
                seen.insert(text);
                if (text == "Sample.cvl - Corvale 2")
                    main = w;
            }
            if (!main)
                PressEnter(Process.dwThreadId);
        }
        std::string captions;
        for (const std::string &t : seen)
            captions += "[" + t + "]";
        EXPECT_NE(main, nullptr) << "shown: " << captions;
        return main;
    }

    // Starts the program on the sample: its main window, painted, with its
    // icon in the notification area; none when that fails.
    HWND StartOnTheSample()
    {
        const int icons = TrayIcons();
        if (!StartProgram()) {
            ADD_FAILURE() << "cannot start " << Program;
            return nullptr;
        }
        HWND main = MainWindow();
        if (!main || !WaitUntil([&] { return TrayIcons() > icons; }) || !Settled(main))
            return nullptr;
        return main;
    }

    // Waits, at most Ms, until Done holds while the program runs.
    bool WaitUntil(const std::function<bool()> &Done, DWORD Ms = 30000)
    {
        for (DWORD start = GetTickCount(); GetTickCount() - start < Ms; Sleep(50)) {
            if (Done())
                return true;
            if (!Running())
                return false;
        }
        return false;
    }

    // Lets the program finish what its last command started: answered, it
    // is waiting for input again.
    bool Settled(HWND Main)
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(Main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 30000, &result) != 0 && Running();
    }

    // Chooses a command of the main window's menu bar by its access keys, as
    // Alt and the two letters do: the menu opens, then takes the item's key.
    bool ChooseMenu(HWND Main, char MenuKey, char ItemKey)
    {
        PostMessageA(Main, WM_SYSCOMMAND, SC_KEYMENU, MenuKey);
        HWND popup = nullptr;
        if (!WaitUntil([&] { return (popup = FindProcessWindow(Process.dwProcessId, "#32768")) != nullptr; }))
            return false;
        PostMessageA(popup, WM_CHAR, static_cast<WPARAM>(ItemKey), 1);
        return WaitUntil([&] { return FindProcessWindow(Process.dwProcessId, "#32768") == nullptr; });
    }

    // Closes the main window, answering No to the question whether to save
    // (the sample opens untitled: when opening changed it, closing asks):
    // the program ends by itself, with 0.
    void CloseAndExpectCleanEnd(HWND Main)
    {
        PostMessageA(Main, WM_CLOSE, 0, 0);
        DWORD waited = WAIT_TIMEOUT;
        for (DWORD start = GetTickCount(); waited == WAIT_TIMEOUT && GetTickCount() - start < 30000;) {
            for (HWND w : ShownWindows(Process.dwProcessId))
                if (w != Main)
                    ClickChild(w, "&No");
            waited = WaitForSingleObject(Process.hProcess, 100);
        }
        if (waited != WAIT_OBJECT_0) {
            ADD_FAILURE() << "still running after the close; shown: " << Captions(Process.dwProcessId);
            TerminateProcess(Process.hProcess, 1);
            WaitForSingleObject(Process.hProcess, 5000);
        }
        EXPECT_EQ(ExitCode(), 0u) << Ended();
    }

    std::string Folder, Program;
    PROCESS_INFORMATION Process{};
};

TEST_F(ProgramStartTest, AFreshStartShowsTheSampleAndClosingEndsTheProgram)
{
    const int icons = TrayIcons();
    ASSERT_TRUE(StartProgram()) << Program;
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr) << Ended();
    // Painted, the window puts its icon into the notification area.
    EXPECT_TRUE(WaitUntil([&] { return TrayIcons() > icons; })) << Ended();
    ASSERT_TRUE(Settled(main)) << Ended();
    CloseAndExpectCleanEnd(main);
}

// Each library the program loads at its first call into it (the
// notification area's shell, the file dialogs, sounds, the sockets) loads and
// serves that call, and the program lives on and ends cleanly: each test
// starts it and makes one such first call, as a user does.

TEST_F(ProgramStartTest, ItsIconInTheNotificationAreaBringsTheWindowBack)
{
    HWND main = StartOnTheSample();
    ASSERT_NE(main, nullptr) << Ended();
    // Minimize leaves only the icon; a click on the icon brings the window back.
    HWND tray = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (tray = FindProcessWindow(Process.dwProcessId, "CorvaleTrayIconWindow", true)) != nullptr;
    })) << Ended();
    ASSERT_TRUE(ChooseMenu(main, 'a', 'm')) << Ended();
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); })) << Ended();
    PostMessageA(tray, corvale::TrayCallbackMessage, 0, WM_LBUTTONDOWN);
    PostMessageA(tray, corvale::TrayCallbackMessage, 0, WM_LBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; })) << Ended();
    ASSERT_TRUE(Settled(main)) << Ended();
    CloseAndExpectCleanEnd(main);
}

TEST_F(ProgramStartTest, TheOpenDialogOpensAndCloses)
{
    HWND main = StartOnTheSample();
    ASSERT_NE(main, nullptr) << Ended();
    ASSERT_TRUE(ChooseMenu(main, 'f', 'o')) << Ended();
    // Opening another document first asks whether to save this one.
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : ShownWindows(Process.dwProcessId))
            if (w != main)
                ClickChild(w, "&No");
        return (dialog = FindProcessWindow(Process.dwProcessId, "#32770")) != nullptr;
    })) << Ended()
        << "; shown: " << Captions(Process.dwProcessId);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << Ended();
    ASSERT_TRUE(Settled(main)) << Ended();
    CloseAndExpectCleanEnd(main);
}

TEST_F(ProgramStartTest, TheCountdownTimerEndsWithItsSound)
{
    HWND main = StartOnTheSample();
    ASSERT_NE(main, nullptr) << Ended();
    // Two seconds counted down: running, Pause stands in Start's place;
    // at the end Start is back, and the end sound plays.
    ASSERT_TRUE(ChooseMenu(main, 't', 't')) << Ended();
    HWND timer = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : ShownWindows(Process.dwProcessId))
            if (WindowText(w) == "Countdown Timer")
                timer = w;
        return timer != nullptr;
    })) << Ended()
        << "; shown: " << Captions(Process.dwProcessId);
    HWND start = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (start = FindChild(timer, "Start")) != nullptr; })) << Ended();
    // Hours, minutes and seconds, from left to right.
    const std::vector<HWND> spins = ChildrenOfClass(timer, "Edit");
    ASSERT_EQ(spins.size(), 3u);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(spins[2], WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2"), SMTO_ABORTIFHUNG,
                                    30000, &result))
        << Ended();
    ClickChild(timer, "Start");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(start); })) << Ended();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(start) != FALSE; })) << Ended();
    ASSERT_TRUE(Settled(main)) << Ended();
    PostMessageA(timer, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(timer) || !IsWindowVisible(timer); })) << Ended();
    CloseAndExpectCleanEnd(main);
}

TEST_F(ProgramStartTest, TheUpdateCheckAsksTheServerAndAnswers)
{
    using corvale::test::TServerAction;
    using corvale::test::TTlsTestServer;
    TTlsTestServer server({corvale::UpdateHost}, [](const std::string &, int) {
        return TServerAction{"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n2.3.2.0"};
    });
    SetEnvironmentVariableA("CORVALE_UPDATE_LOOPBACK_PORT", std::to_string(server.Port()).c_str());
    HWND main = StartOnTheSample();
    SetEnvironmentVariableA("CORVALE_UPDATE_LOOPBACK_PORT", nullptr);
    ASSERT_NE(main, nullptr) << Ended();
    ASSERT_TRUE(ChooseMenu(main, 'a', 'c')) << Ended();
    // The same version as the program's: "no update found", answered OK.
    HWND message = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND w : ShownWindows(Process.dwProcessId))
            if (w != main && FindChild(w, "OK"))
                message = w;
        return message != nullptr;
    })) << Ended()
        << "; shown: " << Captions(Process.dwProcessId);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].rfind("GET /files/cvversion.txt HTTP/1.0\r\n", 0), 0u)
        << server.Requests()[0];
    ClickChild(message, "OK");
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(message) || !IsWindowVisible(message); })) << Ended();
    ASSERT_TRUE(Settled(main)) << Ended();
    CloseAndExpectCleanEnd(main);
}

} // namespace
