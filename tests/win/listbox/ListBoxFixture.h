#pragma once
// A form with the platform recorder installed, and the posted input the list
// box tests send.
#include "support/win32/FormFixture.h"

#include "framework/Builder.h"

#include <memory>

namespace corvale::test {

class ListBoxTest : public FormTest {
protected:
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
};

} // namespace corvale::test
