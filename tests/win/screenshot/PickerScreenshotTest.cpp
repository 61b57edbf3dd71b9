// Renders the framed date-time pickers (plain, framed, hot with a flat drop
// button, disabled, a time picker) with one calendar dropped down, and writes
// screenshots/datetimepicker.png under the build directory. The calendar is a
// window of its own, so the picture is read back from the screen.
#include "support/win32/ControlFixture.h"

#include "controls/FcDateTimePicker.h"
#include "framework/Builder.h"
#include "support/Png.h"

#include <cstdlib>
#include <filesystem>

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
    form.Show();
    Pump();
    hot->Perform(CM_MOUSEENTER);
    TRect c = dropped->ClientRect();
    PostMessageA(dropped->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.Right - 5, c.Bottom / 2));
    PostMessageA(dropped->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.Right - 5, c.Bottom / 2));
    Pump();
    EXPECT_TRUE(dropped->DroppedDown());

    RECT wr;
    GetWindowRect(form.Handle(), &wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    TBitmap bmp(w, h);
    HDC screen = GetDC(nullptr);
    BitBlt(bmp.Canvas().Handle(), 0, 0, w, h, screen, wr.left, wr.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();

    const char *build = std::getenv("CORVALE_TEST_BINARY_DIR");
    std::filesystem::path dir =
        build && *build ? std::filesystem::path(build) : std::filesystem::current_path();
    dir /= "screenshots";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "datetimepicker.png";
    ASSERT_TRUE(corvale::test::WritePng(file.string(), bmp.Width(), bmp.Height(), bmp.ToArgb())) << file;
    std::printf("screenshot: %s\n", file.string().c_str());
}
