#pragma once
// A form with the platform recorder installed, and the posted input the list
// box tests send.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "framework/Builder.h"
#include "framework/Form.h"

#include <memory>

namespace corvale::test {

class ListBoxTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        InstallPlatform(&rec);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override
    {
        form.reset();
        InstallPlatform(nullptr);
        FrameworkTest::TearDown();
    }
    void Show()
    {
        form->Show();
        Pump();
    }
    static void Chars(TWinControl *c, const std::string &text)
    {
        for (char ch : text)
            PostMessageA(c->Handle(), WM_CHAR, static_cast<unsigned char>(ch), 1);
        Pump();
    }
    static void KeyDown(TWinControl *c, WORD vk)
    {
        PostMessageA(c->Handle(), WM_KEYDOWN, vk, 1);
        Pump();
    }
    static void KeyUp(TWinControl *c, WORD vk)
    {
        PostMessageA(c->Handle(), WM_KEYUP, vk, 0xC0000001);
        Pump();
    }
    static void Mouse(TWinControl *c, UINT msg, int x, int y)
    {
        SendMessageA(c->Handle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
        Pump();
    }
    int Beeps() const
    {
        int n = 0;
        for (const auto &s : rec.Log())
            n += s == "sound.beep 0";
        return n;
    }
    static TColor Pixel(TBitmap &b, int x, int y) { return static_cast<TColor>(GetPixel(b.Canvas().Handle(), x, y)); }

    PlatformRecorder rec;
    std::unique_ptr<TForm> form;
};

} // namespace corvale::test
