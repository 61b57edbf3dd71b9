#pragma once
// A fresh application object per test, system colours pinned to the classic
// scheme, visual styles off, and the error box recorded instead of shown.
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvale::test {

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

    std::unique_ptr<TApplication> app;
    std::vector<std::string> errors;
};

} // namespace corvale::test
