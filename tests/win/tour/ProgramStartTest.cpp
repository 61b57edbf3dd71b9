// The program as the build made it, started as a process of its own with no
// settings yet: it opens the sample beside it (after the sample's notice),
// shows it in its main window, and ends cleanly when that window is closed.
// It runs from a copy of the program's folder, so that whatever it writes
// beside itself (the sample saved on closing) leaves the build untouched.
#include "Tour.h"

#include <set>
#include <string>
#include <vector>

using corvale::test::ProgramPath;
using corvale::test::BuiltSamplePath;
using corvale::test::WindowText;

namespace {

const char *const SettingsKeys[] = {"Software\\Velquor\\Corvale 2", "Software\\Velquor\\Corvale"};

struct TProcessWindows {
    DWORD ProcessId = 0;
    std::vector<HWND> Shown;
};

BOOL CALLBACK NoteShown(HWND Wnd, LPARAM Data)
{
    auto &seen = *reinterpret_cast<TProcessWindows *>(Data);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    if (pid == seen.ProcessId && IsWindowVisible(Wnd))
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

// Clicks the other program's button of that caption in Wnd, if it has one.
void ClickChild(HWND Wnd, const char *Text)
{
    TChildSearch search{Text};
    EnumChildWindows(Wnd, NoteChild, reinterpret_cast<LPARAM>(&search));
    if (!search.Found)
        return;
    RECT r{};
    GetClientRect(search.Found, &r);
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(search.Found, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(search.Found, WM_LBUTTONUP, 0, centre);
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
        Program = Folder + "Corvale.exe";
        ASSERT_TRUE(CopyFileA(ProgramPath().c_str(), Program.c_str(), FALSE)) << ProgramPath();
        ASSERT_TRUE(CopyFileA(BuiltSamplePath().c_str(), (Folder + "Sample.cvl").c_str(), FALSE)) << BuiltSamplePath();
    }
    void TearDown() override
    {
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
    bool StartProgram(PROCESS_INFORMATION &Process)
    {
        std::string commandLine = "\"" + Program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        Process = {};
        return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder.c_str(),
                              &startup, &Process);
    }

    std::string Folder, Program;
};

TEST_F(ProgramStartTest, AFreshStartShowsTheSampleAndClosingEndsTheProgram)
{
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(StartProgram(process)) << Program;
    WaitForInputIdle(process.hProcess, 10000);

    // Its main window, captioned with the sample, once the notice is answered.
    HWND main = nullptr;
    std::set<std::string> seen;
    for (DWORD start = GetTickCount(); !main && GetTickCount() - start < 20000; Sleep(100)) {
        for (HWND w : ShownWindows(process.dwProcessId)) {
            const std::string text = WindowText(w);
            seen.insert(text);
            if (text == "Sample.cvl - Corvale 2")
                main = w;
        }
        if (!main)
            PressEnter(process.dwThreadId);
    }
    std::string captions;
    for (const std::string &t : seen)
        captions += "[" + t + "]";
    EXPECT_NE(main, nullptr) << "shown: " << captions;

    // Closed by its window's close message: it ends by itself, with 0. The
    // sample opens untitled, so when opening it changed anything, closing
    // asks whether to save it first: answered No, nothing is written.
    if (main)
        PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD waited = WAIT_TIMEOUT;
    for (DWORD start = GetTickCount(); waited == WAIT_TIMEOUT && GetTickCount() - start < 15000;) {
        for (HWND w : ShownWindows(process.dwProcessId))
            if (w != main)
                ClickChild(w, "&No");
        waited = WaitForSingleObject(process.hProcess, 100);
    }
    if (waited != WAIT_OBJECT_0) {
        std::string left;
        for (HWND w : ShownWindows(process.dwProcessId))
            left += "[" + WindowText(w) + "]";
        ADD_FAILURE() << "still running after the close; shown: " << left;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
