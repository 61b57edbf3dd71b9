#pragma once
// A fresh application object per test, system colours pinned to the classic
// scheme, visual styles off, and the error box recorded instead of shown.
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace corvale::test {

// Takes the system commands a window receives instead of running them, while
// alive: the system's move and size loops would wait for the mouse.
class SysCommandTrap {
public:
    explicit SysCommandTrap(TControl &control) : FControl(control), FOriginal(control.WindowProc)
    {
        control.WindowProc = [this](TMessage &m) {
            if (m.Msg == WM_SYSCOMMAND) {
                Commands.push_back(m.WParam);
                return;
            }
            FOriginal(m);
        };
    }
    ~SysCommandTrap() { FControl.WindowProc = FOriginal; }
    SysCommandTrap(const SysCommandTrap &) = delete;
    SysCommandTrap &operator=(const SysCommandTrap &) = delete;

    std::vector<WPARAM> Commands;

private:
    TControl &FControl;
    TWndMethod FOriginal;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSysColorResolver([](int index) { return ClassicSysColor(index); });
        ThemeServices().SetVisualStylesOff(true);
        app = std::make_unique<TApplication>();
        app->SetTitle("Framework test");
        app->ErrorBox = [this](const std::string &text, const std::string &caption) {
            errors.push_back(caption + ": " + text);
        };
    }
    void TearDown() override
    {
        app.reset();
        Pump();
    }

    // Dispatches until the queue stays empty (X events arrive late).
    static void Pump()
    {
        for (int quiet = 0; quiet < 3;) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ++quiet;
                Sleep(5);
                continue;
            }
            quiet = 0;
            if (Application) {
                // Through the application, so that dialog keys are translated.
                Application->ProcessMessages();
            } else if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    // Pumps messages until `done` holds or `ms` milliseconds passed; whether it held.
    static bool WaitFor(const std::function<bool()> &done, int ms = 3000)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            Pump();
            if (done())
                return true;
            if (GetTickCount() - start > static_cast<DWORD>(ms))
                return false;
            Sleep(10);
        }
    }

    // Paints a control and its windowed children, as they would show on the
    // screen, into a device context whose origin is the control's client area.
    static void PaintTree(TWinControl &control, HDC dc)
    {
        HWND wnd = control.Handle();
        SendMessageA(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageA(wnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        for (int i = 0; i < control.ControlCount(); ++i) {
            auto *child = dynamic_cast<TWinControl *>(control.Controls(i));
            if (!child || !child->Visible())
                continue;
            int saved = SaveDC(dc);
            POINT org;
            GetViewportOrgEx(dc, &org);
            SetViewportOrgEx(dc, org.x + child->Left(), org.y + child->Top(), nullptr);
            IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
            PaintTree(*child, dc);
            RestoreDC(dc, saved);
        }
    }

    // A bitmap of the control's client area as painted by PaintTree.
    static std::unique_ptr<TBitmap> Snapshot(TWinControl &control)
    {
        TRect r = control.ClientRect();
        auto bmp = std::make_unique<TBitmap>(r.Width(), r.Height());
        PaintTree(control, bmp->Canvas().Handle());
        GdiFlush();
        return bmp;
    }

    // Snapshots of whole windows side by side on a grey sheet, for screenshots.
    static std::unique_ptr<TBitmap> SnapshotSideBySide(std::initializer_list<TWinControl *> windows)
    {
        const int gap = 10;
        int width = gap, height = 0;
        for (TWinControl *w : windows) {
            w->HandleNeeded();
            width += w->Width() + gap;
            height = std::max(height, w->Height());
        }
        auto sheet = std::make_unique<TBitmap>(width, height + 2 * gap);
        sheet->Canvas().Brush().SetColor(0x808080);
        sheet->Canvas().FillRect(Rect(0, 0, sheet->Width(), sheet->Height()));
        int x = gap;
        for (TWinControl *w : windows) {
            auto shot = Snapshot(*w);
            BitBlt(sheet->Canvas().Handle(), x, gap, shot->Width(), shot->Height(), shot->Canvas().Handle(), 0, 0,
                   SRCCOPY);
            x += w->Width() + gap;
        }
        GdiFlush();
        return sheet;
    }

    std::unique_ptr<TApplication> app;
    std::vector<std::string> errors;
};

} // namespace corvale::test
