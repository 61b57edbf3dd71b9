#pragma once
// A fresh application per test, classic system colours, visual styles off,
// and a pump that waits until the queue stays quiet.
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace corvale::test {

class ToolbarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetSysColorResolver([](int index) { return ClassicSysColor(index); });
        ThemeServices().SetVisualStylesOff(true);
        app = std::make_unique<TApplication>();
        app->ErrorBox = [this](const std::string &text, const std::string &) { errors.push_back(text); };
    }
    void TearDown() override
    {
        app.reset();
        Pump();
        SetSysColorResolver(previous_);
    }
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
            if (Application)
                Application->ProcessMessages();
            else if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT)
                DispatchMessageA(&msg);
        }
    }
    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
    // Paints a window and its windowless children into a bitmap of its size.
    static void PaintInto(TWinControl &control, TBitmap &bmp)
    {
        bmp.SetSize(control.Width(), control.Height());
        HDC dc = bmp.Canvas().Handle();
        SendMessageA(control.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageA(control.Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
    static std::string Hex(TColor c)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(ColorToRGB(c)) & 0xFFFFFFu);
        return buf;
    }

    std::unique_ptr<TApplication> app;
    std::vector<std::string> errors;
    TSysColorResolver previous_;
};

} // namespace corvale::test
