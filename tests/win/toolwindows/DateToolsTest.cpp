// The date calculator and the calendar windows.
#include "ToolWindowTest.h"
#include "win/dialogkit/FramedBoxes.h"
#include "support/win32/Painting.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "model/AppSettings.h"
#include "model/Clock.h"

#include <thread>

using namespace corvale;

namespace {

// Drives the date calculator and the calendar window under a clock fixed at 10:00 on 1 March 2026,
// so that today and the day counts are known in advance. The calculator's fields are changed from
// code and the dependent field is read back. The slot tests open a window through its global slot,
// close it, and then run one HandleMessage, which must leave the slot empty before the next open.
// The last test uses real mouse input: a second thread moves the pointer while this one is inside
// the system's sizing loop, and the resulting size is followed through AppSettings into the next
// window.
class DateToolsTest : public test::ToolWindowTest {
protected:
    // Must stay above scoped: members are built in order and destroyed in reverse, so the clock
    // outlives the scope built on it.
    TFixedClock clock{EncodeDate(2026, 3, 1) + EncodeTime(10, 0, 0)};
    TScopedClock scoped{clock};
};

TEST_F(DateToolsTest, DateCalculatorCountsDaysBothWays)
{
    // Set before the form is made. The Windows date picker reads mm as minutes and MM as months,
    // so the setting can't be passed on as it is spelt here.
    AppSettings.DateFormat = "yyyy-mm-dd";
    TfmDateCalc form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(form.BoundsRect().Width(), 201);
    EXPECT_EQ(form.BoundsRect().Height(), 176);
    EXPECT_EQ(form.HelpContext(), 70);
    EXPECT_EQ(form.dpFromDate->Format(), "yyyy-MM-dd") << "the month, not the minutes";
    EXPECT_EQ(form.dpFromDate->Date(), EncodeDate(2026, 3, 1)) << "today";
    EXPECT_EQ(GetFocus(), form.dpFromDate->Handle());

    {
        test::ClassicLook look;
        EXPECT_EQ(test::UnframedBoxes(form, {form.neDays}), std::vector<std::string>{})
            << "the two date pickers";
    }

    form.dpToDate->SetDate(EncodeDate(2026, 2, 1));
    form.dpDateChange(form.dpToDate); // as the user's change reports it
    // February 2026 has 28 days, so from 1 March back to 1 February is -28.
    EXPECT_EQ(form.neDays->IntValue(), -28);
    EXPECT_EQ(form.dpToDate->Date(), EncodeDate(2026, 2, 1)) << "the count does not move Date 2";

    struct Case {
        const char *Typed;
        TDateTime Date2;
    };
    // All three count from Date 1, still 1 March 2026. 365 days lead to 1 March 2027, as no 29
    // February lies between; -1 crosses back into February; and a count beyond the calendar stops
    // at its last day, 31 December 9999.
    for (const Case &c : {Case{"365", EncodeDate(2027, 3, 1)}, Case{"-1", EncodeDate(2026, 2, 28)},
                          Case{"99999999", EncodeDate(9999, 12, 31)}}) {
        form.neDays->SetText(c.Typed);
        EXPECT_EQ(form.dpToDate->Date(), c.Date2) << c.Typed;
    }
}

TEST_F(DateToolsTest, DateCalculatorClosesAndClearsItsSlot)
{
    int made = 0;
    auto make = [&] {
        ++made;
        return new TfmDateCalc(nullptr);
    };
    fmDateCalc.Show(make, false, [] {});
    Pump();
    fmDateCalc.Window()->buClose->Click();
    app->HandleMessage(); // where released windows are freed
    EXPECT_EQ(fmDateCalc.Window(), nullptr);
    fmDateCalc.Show(make, false, [] {});
    fmDateCalc.CloseWindow(); // as when the program minimises
    app->HandleMessage();
    EXPECT_EQ(fmDateCalc.Window(), nullptr);
    // Each Show found an empty slot and called make; a slot still holding the closed window would
    // leave this at 1.
    EXPECT_EQ(made, 2);
}

TEST_F(DateToolsTest, CalendarOpensAtItsSmallestSizeThenAtTheSizeItWasLeftAt)
{
    // A stored size of zero gives the smallest size, 254 by 220; the later tests of the size
    // depend on starting from there.
    AppSettings.CalFormWidth = 0;
    AppSettings.CalFormHeight = 0;
    auto make = [] { return new TfmCalendar(nullptr); };
    TfmCalendar &first = fmCalendar.Show(make, false, [] {});
    Pump();
    EXPECT_EQ(first.Width(), 254);
    EXPECT_EQ(first.Height(), 220);
    EXPECT_EQ(first.HelpContext(), 60);
    EXPECT_NE(GetWindowLongA(first.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "its own taskbar button";
    EXPECT_EQ(first.MonthCalendar->Date(), EncodeDate(2026, 3, 1)) << "today";
    EXPECT_EQ(first.MonthCalendar->Width(), first.ClientWidth()) << "the calendar fills the window";

    // The new size reaches AppSettings by the time the window is closed and freed, which is why it
    // is read only after HandleMessage.
    first.SetBounds(first.Left(), first.Top(), 320, 300);
    first.tbClose->Click();
    app->HandleMessage();
    EXPECT_EQ(fmCalendar.Window(), nullptr);
    EXPECT_EQ(AppSettings.CalFormWidth, 320);
    EXPECT_EQ(AppSettings.CalFormHeight, 300);

    TfmCalendar &again = fmCalendar.Show(make, false, [] {});
    Pump();
    EXPECT_EQ(again.Width(), 320);
    EXPECT_EQ(again.Height(), 300);
    fmCalendar.CloseWindow();
    app->HandleMessage();
    EXPECT_EQ(fmCalendar.Window(), nullptr);
}

// Makes Pump public, so that the free function Drag can call it without being part of a fixture.
struct TPumping : test::FrameworkTest {
    using FrameworkTest::Pump;
};

// Moves the pointer to a screen point, as the mouse does.
void MouseTo(int X, int Y, DWORD Buttons = 0)
{
    INPUT In{};
    In.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen, hence the division by
    // the last pixel's index: on a screen 1024 wide, x = 1023 gives exactly 65535.
    In.mi.dx = MulDiv(X, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    In.mi.dy = MulDiv(Y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    In.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | Buttons;
    SendInput(1, &In, sizeof In);
}

// Drags with the left button from one screen point to another, as the user
// does, and pumps until the window has taken a new size (at most two
// seconds). The button goes down here; the moves and the release come from
// another thread while this one runs the system's sizing loop.
void Drag(TWinControl &Window, TPoint From, TPoint To)
{
    const TRect Before = Window.BoundsRect();
    MouseTo(From.X, From.Y);
    MouseTo(From.X, From.Y, MOUSEEVENTF_LEFTDOWN);
    std::thread Hand([=] {
        // Multiplying before dividing makes the last step land exactly on To. For a drag from x =
        // 353 to 419 the stops are 369, 386, 402 and 419.
        for (int Step = 1; Step <= 4; ++Step) {
            Sleep(100);
            MouseTo(From.X + (To.X - From.X) * Step / 4, From.Y + (To.Y - From.Y) * Step / 4);
        }
        Sleep(100);
        MouseTo(To.X, To.Y, MOUSEEVENTF_LEFTUP);
    });
    // The unsigned difference stays right even if the tick count wraps during the wait.
    for (DWORD Start = GetTickCount(); GetTickCount() - Start < 2000;) {
        MSG Msg;
        while (PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&Msg);
            DispatchMessageA(&Msg);
        }
        RECT Now{};
        GetWindowRect(Window.Handle(), &Now);
        if (Now.right - Now.left != Before.Width() || Now.bottom - Now.top != Before.Height())
            break;
        Sleep(20);
    }
    // The thread must be joined before it goes out of scope, or the program is terminated. Joining
    // also ensures that the button's release has been sent before Pump handles what is left.
    Hand.join();
    TPumping::Pump();
}

TEST_F(DateToolsTest, CalendarIsSizedByItsEdgesAndKeepsTheSize)
{
    AppSettings.CalFormWidth = 0;
    AppSettings.CalFormHeight = 0;
    auto make = [] { return new TfmCalendar(nullptr); };
    TfmCalendar &calendar = fmCalendar.Show(make, false, [] {});
    // A fixed corner at 100, 100 is what the screen points below are computed from, and topmost
    // keeps ordinary windows from covering the points to be dragged. The zero size is ignored
    // because of SWP_NOSIZE.
    SetWindowPos(calendar.Handle(), HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    ASSERT_EQ(calendar.Width(), 254);

    // The band along the edges sizes the window, through the calendar and
    // the title strip that lie on it; inside, the controls keep the pointer.
    auto hit = [](TWinControl &Control, int X, int Y) {
        return SendMessageA(Control.Handle(), WM_NCHITTEST, 0, MAKELPARAM(X, Y));
    };
    // The last pixels inside the window, 353 and 319, since a window's right and bottom edges are
    // exclusive.
    const int right = 100 + 254 - 1, bottom = 100 + 220 - 1;
    // HTTRANSPARENT makes Windows ask the window beneath in the same thread, so the child gives
    // way here and the form then names the edge. Both answers are needed for a drag to start.
    EXPECT_EQ(hit(*calendar.MonthCalendar, right, bottom), HTTRANSPARENT);
    EXPECT_EQ(hit(calendar, right, bottom), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(calendar, 100, 200), HTLEFT);
    EXPECT_EQ(hit(*calendar.paTitle, 200, 100), HTTRANSPARENT);
    EXPECT_EQ(hit(calendar, 200, 100), HTTOP);
    EXPECT_EQ(hit(*calendar.MonthCalendar, 200, 200), HTCLIENT) << "the month keeps its clicks";
    EXPECT_EQ(hit(*calendar.paTitle, 200, 110), HTCLIENT) << "the title keeps dragging the window";

    // Dragged by its corner, as the user does.
    Drag(calendar, {right, bottom}, {right + 66, bottom + 80});
    // The pointer travelled 66 across and 80 down: 254 + 66 = 320 and 220 + 80 = 300.
    EXPECT_EQ(calendar.Width(), 320);
    EXPECT_EQ(calendar.Height(), 300);
    EXPECT_EQ(calendar.MonthCalendar->Width(), calendar.ClientWidth()) << "the month fills it";
    // Never below its smallest size.
    Drag(calendar, {100 + 320 - 1, 100 + 300 - 1}, {150, 150});
    // The pointer's travel alone would leave 51 by 51 (320 - 269 and 300 - 249), so the smallest
    // size has to hold.
    EXPECT_EQ(calendar.Width(), 254);
    EXPECT_EQ(calendar.Height(), 220);
    // Starts from the corner of the window at its smallest size; the top left corner has stayed at
    // 100, 100 through both drags. Moving by 46 and 30 gives 300 by 250.
    Drag(calendar, {100 + 254 - 1, 100 + 220 - 1}, {100 + 300 - 1, 100 + 250 - 1});
    ASSERT_EQ(calendar.Width(), 300);

    calendar.tbClose->Click();
    app->HandleMessage();
    EXPECT_EQ(AppSettings.CalFormWidth, 300) << "remembered";
    EXPECT_EQ(AppSettings.CalFormHeight, 250);
    TfmCalendar &again = fmCalendar.Show(make, false, [] {});
    Pump();
    EXPECT_EQ(again.Width(), 300) << "and reused";
    EXPECT_EQ(again.Height(), 250);
    fmCalendar.CloseWindow();
    app->HandleMessage();
}

} // namespace
