// The program as the build made it, started as a process of its own with no
// settings yet: it opens the sample beside it (after the sample's notice),
// shows it in its main window, and ends cleanly when that window is closed.
#include "Tour.h"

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

class ProgramStartTest : public corvale::test::FrameworkTest {
protected:
    // No settings: the start of a new user.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        for (const char *key : SettingsKeys)
            RegDeleteTreeA(HKEY_CURRENT_USER, key);
    }
    void TearDown() override
    {
        for (const char *key : SettingsKeys)
            RegDeleteTreeA(HKEY_CURRENT_USER, key);
        FrameworkTest::TearDown();
    }
};

TEST_F(ProgramStartTest, AFreshStartShowsTheSampleAndClosingEndsTheProgram)
{
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(corvale::test::StartProgram(process)) << ProgramPath();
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

    // Closed by its window's close message: it ends by itself, with 0.
    if (main)
        PostMessageA(main, WM_CLOSE, 0, 0);
    DWORD waited = WaitForSingleObject(process.hProcess, 15000);
    if (waited != WAIT_OBJECT_0) {
        ADD_FAILURE() << "still running after the close; shown: " << WindowText(GetForegroundWindow());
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
