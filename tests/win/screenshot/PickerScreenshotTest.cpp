// Renders the framed date-time pickers (plain, framed, hot with a flat drop
// button, disabled, a time picker) with one calendar dropped down, and writes
// screenshots/datetimepicker.png under the build directory. The calendar is a
// window of its own, so the picture is read back from the screen.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"

#include "controls/FcDateTimePicker.h"
#include "framework/Builder.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

TEST_F(FrameworkTest, ScreenshotOfDateTimePickers)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 460, 260);
    form.SetColor(0xF7F7F7);
    auto place = [&](int top, auto &&style, int left = 10) {
        return Place<TFcDateTimePicker>(&form, Bounds(left, top, 160, 22), [&](TFcDateTimePicker &d) {
            d.SetFormat("dd/MM/yyyy");
            d.SetDateTime(45351.5);
            style(d);
        });
    };
    auto *dropped = place(10, [](TFcDateTimePicker &d) { d.SetFrameVisible(true); }, 220);
    place(40, [](TFcDateTimePicker &) {});
    auto *hot = place(70, [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFrameHotTrack(true);
        d.SetFlatButtons(true);
    });
    place(100, [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetFlatButtons(true);
        d.SetEnabled(false);
    });
    place(130, [](TFcDateTimePicker &d) {
        d.SetFrameVisible(true);
        d.SetKind(dtkTime);
        d.SetFormat("h:mm tt");
    });
    // Shown as it is, not above every window: the calendar must come in front.
    form.Show();
    Pump();
    hot->Perform(CM_MOUSEENTER);
    TRect c = dropped->ClientRect();
    PostMessageA(dropped->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.Right - 5, c.Bottom / 2));
    PostMessageA(dropped->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.Right - 5, c.Bottom / 2));
    Pump();
    EXPECT_TRUE(dropped->DroppedDown());

    // The calendar is a window of its own over the form: read from the
    // screen once both are painted and shown there.
    HWND calendar = dropped->CalendarHandle();
    ASSERT_NE(calendar, nullptr);
    RECT wr, cr;
    GetWindowRect(form.Handle(), &wr);
    GetWindowRect(calendar, &cr);
    EXPECT_TRUE(corvale::test::WaitUntilOnScreen(calendar, {0, 0, cr.right - cr.left, cr.bottom - cr.top}))
        << "the calendar";
    EXPECT_TRUE(
        corvale::test::WaitUntilOnScreen(form.Handle(), {0, 0, wr.right - wr.left, wr.bottom - wr.top}))
        << "the form";
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    TBitmap bmp(w, h);
    HDC screen = GetDC(nullptr);
    BitBlt(bmp.Canvas().Handle(), 0, 0, w, h, screen, wr.left, wr.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();

    // The form below its pickers, and the calendar's month in its own colour
    // in the calendar's bottom right corner, past the last day.
    using corvale::test::ColorText;
    EXPECT_TRUE(corvale::test::HasColours(bmp, 16));
    const TPoint below = form.ClientToScreen({5, form.ClientHeight() - 5});
    EXPECT_EQ(ColorText(bmp.PixelColor(below.X - wr.left, below.Y - wr.top)),
              ColorText(ColorToRGB(form.Color())))
        << "the form";
    const auto month = static_cast<TColor>(SendMessageA(calendar, MCM_GETCOLOR, MCSC_MONTHBK, 0));
    EXPECT_EQ(ColorText(bmp.PixelColor(cr.right - 4 - wr.left, cr.bottom - 4 - wr.top)), ColorText(month))
        << "the calendar";
    const std::string path = corvale::test::SaveBitmapPng(bmp, "datetimepicker");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
