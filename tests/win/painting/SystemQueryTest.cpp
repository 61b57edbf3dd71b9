// System queries: font metrics, rotated fonts, monitors and versions.
#include "controls/SystemQueries.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"

#include <gtest/gtest.h>

#include <objbase.h>

using namespace corvale;

TEST(SystemQueries, FontMetrics)
{
    TFont font;
    font.SetName("Arial");
    // A negative height asks Windows for a character height without internal leading, so the cell
    // is at least 16 high, and the function adds 2.
    font.SetHeight(-16);
    int height = GetFontHeight(font);
    EXPECT_GE(height, 16 + 2) << "cell height plus 2";
    EXPECT_LT(height, 40);
    int avg = GetAvgCharWidth(font);
    EXPECT_GT(avg, 3);
    EXPECT_LT(avg, 16);

    // The bitmap only supplies a canvas to measure with, so its size does not matter.
    TBitmap bmp(1, 1);
    bmp.Canvas().Font().Assign(font);
    int width52 = bmp.Canvas().TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The reference is the width of all 52 letters divided by 52. A whole-number average may
    // differ from it by up to half a pixel.
    EXPECT_NEAR(avg, width52 / 52.0, 0.5);
}

TEST(SystemQueries, AngledFontsKeepTheFaceAndTurn)
{
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-14);
    font.SetStyle({fsBold, fsItalic});
    HFONT angled = MakeAngledFont(font, 90);
    ASSERT_NE(angled, nullptr);
    LOGFONTA lf{};
    GetObjectA(angled, sizeof lf, &lf);
    // Windows counts the escapement in tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfOrientation, 0);
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // The caller owns the returned font handle and has to delete it.
    DeleteObject(angled);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsItalic})) << "the source font is unchanged";
}

TEST(SystemQueries, MonitorsAndVersions)
{
    HWND wnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    TRect work = GetMonitorWorkArea(wnd);
    EXPECT_GT(work.Width(), 0);
    EXPECT_EQ(GetMonitorWorkAreaWidth(wnd), work.Width());
    HMONITOR monitor = MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST);
    TRect whole = GetMonitorRect(monitor);
    EXPECT_LE(whole.Left, work.Left);
    EXPECT_GE(whole.Right, work.Right);
    // Without a monitor the result is an empty rectangle.
    EXPECT_EQ(GetMonitorWorkRect(nullptr), TRect{});
    TForm form(nullptr);
    EXPECT_EQ(GetMonitorWorkArea(&form), work) << "one monitor: the same work area";
    EXPECT_EQ(GetMonitorWorkAreaWidth(&form), work.Width());
    DestroyWindow(wnd);

    InitControlLibrary();
    EXPECT_GE(MajorMinorOf(ComCtlVersion()), 0x40046u) << "the system's comctl32 carries a version";
    // The second call must not take another hold on COM. DoneControlLibrary is called once, and an
    // extra hold would make the later CoInitialize return S_FALSE instead of S_OK.
    InitUserInterfaceCom();
    InitUserInterfaceCom();
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "COM is set up for this thread";
    // S_FALSE also counts as a successful CoInitialize, so it needs its own CoUninitialize.
    CoUninitialize();
    DoneControlLibrary();
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "once, and given up at the end";
    CoUninitialize();
    EXPECT_EQ(ReadFileVersion("no-such-library-here.dll"), 0u);
    EXPECT_FALSE(IsWindowsVersion(99));
    EXPECT_TRUE(IsHighColorDisplay()) << "the virtual display has 24-bit colour";
}
