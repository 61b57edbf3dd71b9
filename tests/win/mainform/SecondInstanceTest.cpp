// A second start of the program, as a real second process, while this test
// process is the first instance with its window in the notification area:
// the second one shows its notice for its four seconds, brings the first
// back to the front and ends without a main window or a notification-area
// icon of its own, within a second of the notice, even while the first one
// answers no message.
#include "MainFormFixture.h"

#include "app/InstanceControl.h"
#include "controls/FcTrayIcon.h"

#include <functional>
#include <set>
#include <string>

using namespace corvale;
using corvale::test::ProgramPath;
using corvale::test::RecordedMainFormTest;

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

// When the second process showed its notice, hid it and ended, in ticks.
struct TSecondStart {
    DWORD Started = 0, NoticeShown = 0, NoticeGone = 0, Ended = 0;
    DWORD ExitCode = 1;
    TSeenWindows Seen;
};

// Starts the program and watches it until it ends (20 s at most). With
// Serve, this process's messages are served meanwhile; without, it answers
// none, as a busy first instance would not.
TSecondStart WatchSecondStart(bool Serve, const std::function<void()> &Pump)
{
    TSecondStart run;
    PROCESS_INFORMATION process{};
    if (!corvale::test::StartProgram(process))
        return run;
    run.Seen.ProcessId = process.dwProcessId;
    run.Started = GetTickCount();
    while (GetTickCount() - run.Started < 20000) {
        EnumWindows(NoteWindow, reinterpret_cast<LPARAM>(&run.Seen));
        const DWORD now = GetTickCount();
        HWND notice = FindWindowA(nullptr, "Corvale Running");
        const bool shown = notice && IsWindowVisible(notice);
        if (shown && !run.NoticeShown)
            run.NoticeShown = now;
        if (!shown && run.NoticeShown && !run.NoticeGone)
            run.NoticeGone = now;
        const DWORD waited = Serve ? MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20, QS_ALLINPUT)
                                   : WaitForSingleObject(process.hProcess, 20);
        if (waited == WAIT_OBJECT_0) {
            run.Ended = GetTickCount();
            break;
        }
        if (Serve)
            Pump();
    }
    if (!run.Ended)
        TerminateProcess(process.hProcess, 1);
    if (run.NoticeShown && !run.NoticeGone)
        run.NoticeGone = run.Ended;
    GetExitCodeProcess(process.hProcess, &run.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

void ExpectNoticeOnTime(const TSecondStart &run)
{
    ASSERT_NE(run.Ended, 0u) << "the second instance did not end";
    EXPECT_EQ(run.ExitCode, 0u);
    ASSERT_NE(run.NoticeShown, 0u) << "no notice was seen";
    // Four seconds on the screen, as its timer says; then the program ends.
    EXPECT_GE(run.NoticeGone - run.NoticeShown, 3900u);
    EXPECT_LE(run.NoticeGone - run.NoticeShown, 4600u);
    EXPECT_LE(run.Ended - run.NoticeGone, 1000u) << "ended " << run.Ended - run.Started << " ms after its start";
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
    TfmMain *fm = StartInTheTrayOnSample();
    HWND first = fm->WindowHandle();
    ASSERT_FALSE(IsWindowVisible(first));
    ASSERT_TRUE(fm->MinimizedToTray());

    const TSecondStart run = WatchSecondStart(true, [] { Pump(); });
    Pump();
    ExpectNoticeOnTime(run);

    // The notice is its only window.
    std::set<std::string> captions = run.Seen.VisibleCaptions;
    captions.erase("");
    EXPECT_EQ(Joined(captions), "[Corvale Running]");
    EXPECT_FALSE(run.Seen.TrayWindow) << "the second instance made a notification-area icon";

    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsIconic(first));
    EXPECT_FALSE(fm->MinimizedToTray());
    for (DWORD t = GetTickCount(); GetForegroundWindow() != first && GetTickCount() - t < 3000;)
        Pump();
    EXPECT_EQ(GetForegroundWindow(), first);
}

// The first instance may be busy (a long task, a hung window): the second
// start asks it to come back and to the front without waiting for its
// answer, and ends on time all the same.
TEST_F(RecordedMainFormTest, SecondStartEndsOnTimeWhileTheFirstAnswersNothing)
{
    ASSERT_FALSE(IsAlreadyRunning());
    TfmMain *fm = StartInTheTrayOnSample();
    HWND first = fm->WindowHandle();
    ASSERT_TRUE(fm->MinimizedToTray());

    const TSecondStart run = WatchSecondStart(false, [] {});
    ExpectNoticeOnTime(run);
    // Its request waits in this process's queue.
    for (DWORD t = GetTickCount(); !IsWindowVisible(first) && GetTickCount() - t < 3000;)
        Pump();
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsIconic(first));
    EXPECT_FALSE(fm->MinimizedToTray());
}
