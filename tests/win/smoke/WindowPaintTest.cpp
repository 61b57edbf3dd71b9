// The Windows test environment itself: a real window on the virtual display,
// painting into a 32-bit DIB section read back pixel by pixel.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Paints the same picture for both messages, a blue client area with a red square on it. They
// differ in the device context: WM_PAINT gets one from BeginPaint, whereas WM_PRINTCLIENT brings
// the caller's in wParam, which is how the test directs the painting into its bitmap.
LRESULT CALLBACK PaintProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PRINTCLIENT || msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        HDC dc = msg == WM_PAINT ? BeginPaint(wnd, &ps) : reinterpret_cast<HDC>(wParam);
        RECT r;
        GetClientRect(wnd, &r);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &r, blue);
        DeleteObject(blue);
        RECT inner{10, 10, 20, 20};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &inner, red);
        DeleteObject(red);
        // EndPaint pairs with BeginPaint only; a context handed in by the caller is left for the
        // caller to release.
        if (msg == WM_PAINT)
            EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

} // namespace

TEST(WindowPaint, WindowPaintsIntoDibSection)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = PaintProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CorvaleSmokePaint";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120,
                               100, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(wnd, nullptr) << "no window: is there a display?";

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 40;
    // With the first row at the top, pixel() can index by y directly. Rows of 40 pixels at 4 bytes
    // each need no padding.
    bi.bmiHeader.biHeight = -30; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(dib, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SendMessageA(wnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    // GDI may batch its drawing, so it has to be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();

    // The mask drops the unused top byte of each pixel. For (15, 15) the index is 15 * 40 + 15 =
    // 615.
    auto pixel = [&](int x, int y) { return static_cast<const DWORD *>(bits)[y * 40 + x] & 0xFFFFFF; };
    EXPECT_EQ(pixel(0, 0), 0x0000FFu) << "blue background (DIB order is 0xRRGGBB)";
    EXPECT_EQ(pixel(15, 15), 0xFF0000u) << "red square";
    EXPECT_EQ(pixel(20, 20), 0x0000FFu) << "the square's rectangle excludes its right and bottom";

    // The bitmap must be out of the device context before it can be deleted. Deleting it also
    // frees the memory behind bits, so the pixels are read before this.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    DestroyWindow(wnd);
    // A class can be unregistered only once its last window is gone.
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}
