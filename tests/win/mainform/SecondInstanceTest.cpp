// A second start of the program, as a real second process, while this test
// process is the first instance with its window in the notification area:
// the second one brings the first back to the front and ends without a main
// window or a notification-area icon of its own.
#include "MainFormFixture.h"

#include "app/InstanceControl.h"
#include "controls/TrayIcon.h"

#include <set>
#include <string>

using namespace corvale;
using corvale::test::ProgramPath;
using corvale::test::RecordedMainFormTest;
using corvale::test::SamplePath;

namespace {

struct TSeenWindows {
    DWORD ProcessId = 0;
    std::set<std::string> VisibleCaptions;
    // The hidden window an icon of the notification area talks to.
    bool TrayWindow = false;
};

BOOL CALLBACK NoteWindow(HWND wnd, LPARAM data)
{
    auto &seen = *reinterpret_cast<TSeenWindows *>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != seen.ProcessId)
        return TRUE;
    char text[256] = {};
    if (IsWindowVisible(wnd)) {
        GetWindowTextA(wnd, text, sizeof text);
        seen.VisibleCaptions.insert(text);
    }
    GetClassNameA(wnd, text, sizeof text);
    if (std::string(text) == "CorvaleTrayIconWindow")
        seen.TrayWindow = true;
    return TRUE;
}

std::string Joined(const std::set<std::string> &Texts)
{
    std::string all;
    for (const std::string &t : Texts)
        all += "[" + t + "]";
    return all;
}

} // namespace

TEST_F(RecordedMainFormTest, SecondStartRestoresTheFirstAndEndsWithoutAWindow)
{
    // This process holds the mutex, as the first instance's start does.
    ASSERT_FALSE(IsAlreadyRunning());
    AppSettings.StartupMode = 1;
    StoreDocumentName(SamplePath());
    TfmMain *fm = Start();
    HWND first = fm->WindowHandle();
    ASSERT_FALSE(IsWindowVisible(first));
    ASSERT_TRUE(fm->MinimizedToTray());

    PROCESS_INFORMATION process{};
    ASSERT_TRUE(corvale::test::StartProgram(process)) << ProgramPath();
    TSeenWindows seen;
    seen.ProcessId = process.dwProcessId;
    const DWORD started = GetTickCount();
    DWORD ended = 0;
    // Served meanwhile: the second process restores this window through our
    // message queue.
    while (GetTickCount() - started < 20000) {
        EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&seen));
        if (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
            ended = GetTickCount();
            break;
        }
        Pump();
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_NE(ended, 0u) << "the second instance did not end";
    EXPECT_EQ(exitCode, 0u);
    Pump();

    // The notice is its only window, and it closed itself after four seconds.
    seen.VisibleCaptions.erase("");
    EXPECT_EQ(Joined(seen.VisibleCaptions), "[Corvale Running]");
    EXPECT_GE(ended - started, 3900u);
    EXPECT_FALSE(seen.TrayWindow) << "the second instance made a notification-area icon";

    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsIconic(first));
    EXPECT_FALSE(fm->MinimizedToTray());
    for (DWORD t = GetTickCount(); GetForegroundWindow() != first && GetTickCount() - t < 3000;)
        Pump();
    EXPECT_EQ(GetForegroundWindow(), first);
}
