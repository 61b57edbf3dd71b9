#pragma once
// Real mouse and keyboard input on the test display (SendInput), each step
// followed by waiting, bounded, for its effect; forms shown in front, so
// that the input reaches them. For behaviour where the input itself is what
// matters (a drag, a double click); posted messages serve everything else.
#include "support/win32/ControlFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace corvale::test {

// Real mouse input: the pointer moved to a screen point, with the flags'
// buttons pressed or released there.
inline void SendMouse(DWORD flags, TPoint p)
{
    const LONGLONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    // Normalised so that the system's scaling lands on the pixel itself.
    in.mi.dx = static_cast<LONG>((p.X * 65536LL + w - 1) / w);
    in.mi.dy = static_cast<LONG>((p.Y * 65536LL + h - 1) / h);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
}

class RealInputTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        // A failed case must not leave the button down for the next.
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            Release();
        FrameworkTest::TearDown();
    }

    static TPoint Cursor()
    {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }

    // Moves the pointer to a screen point and lets the windows see it.
    static void MoveTo(TPoint p)
    {
        SendMouse(0, p);
        EXPECT_TRUE(WaitFor([&] { return Cursor() == p; })) << "pointer at " << p.X << "," << p.Y;
        Pump();
    }
    // Moves there in steps of a few pixels, as a hand does.
    static void Glide(TPoint to, int steps = 6)
    {
        const TPoint from = Cursor();
        steps = std::max({steps, std::abs(to.X - from.X) / 12, std::abs(to.Y - from.Y) / 12});
        for (int i = 1; i <= steps; ++i)
            MoveTo({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    }
    static void Press()
    {
        SendMouse(MOUSEEVENTF_LEFTDOWN, Cursor());
        Pump();
    }
    static void Release()
    {
        SendMouse(MOUSEEVENTF_LEFTUP, Cursor());
        Pump();
    }
    static void Click(TPoint p)
    {
        MoveTo(p);
        Press();
        Release();
    }
    static void DoubleClick(TPoint p)
    {
        MoveTo(p);
        // Each press and release handled before the next, well within the double-click time.
        for (DWORD flag :
             {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
            SendMouse(flag, p);
            Pump();
        }
    }
    static void Key(WORD vk)
    {
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof in[0]);
        Pump();
    }

    // Shows a form and waits until it is the foreground window.
    static void ShowInFront(TCustomForm &form)
    {
        form.Show();
        SetForegroundWindow(form.Handle());
        WaitFor([&] { return GetForegroundWindow() == form.Handle(); });
        Pump();
    }

    static TPoint Centre(const TRect &r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    // The centre of a control's client rectangle, on the screen.
    static TPoint CentreOf(TControl &c) { return c.ClientToScreen(Centre(c.ClientRect())); }
    // A control's client area on the screen.
    static TRect ClientOnScreen(TControl &c)
    {
        const TPoint o = c.ClientToScreen({0, 0});
        return Bounds(o.X, o.Y, c.ClientWidth(), c.ClientHeight());
    }

    // What the screen shows in a rectangle (screen coordinates).
    static std::unique_ptr<TBitmap> ScreenPixels(const TRect &r)
    {
        auto shot = std::make_unique<TBitmap>(r.Width(), r.Height());
        HDC dc = GetDC(nullptr);
        BitBlt(shot->Canvas().Handle(), 0, 0, r.Width(), r.Height(), dc, r.Left, r.Top, SRCCOPY);
        ReleaseDC(nullptr, dc);
        GdiFlush();
        return shot;
    }
    // Pixels that differ between two pictures of one size.
    static int Differences(const TBitmap &a, const TBitmap &b)
    {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                n += a.PixelColor(x, y) != b.PixelColor(x, y);
        return n;
    }
};

} // namespace corvale::test
