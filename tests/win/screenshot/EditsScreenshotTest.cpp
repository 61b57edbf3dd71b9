// Renders the framed edits in their looks (the sunken 3-D edge, the own frame,
// the hot frame, disabled) and writes screenshots/edits.png under the build
// directory. Frames live in the non-client area, so the shown form is read
// back from the screen rather than painted into a bitmap.
#include "support/win32/ControlFixture.h"
#include "FramedLooks.h"
#include "ShownWindows.h"

#include "controls/FcEdit.h"
#include "controls/FcMemo.h"
#include "controls/FcSpinEdit.h"
#include "framework/Builder.h"
#include "support/win32/Painting.h"

#include <cstdio>
#include <functional>

using namespace corvale;
using namespace corvale::test;

TEST_F(FrameworkTest, ScreenshotOfEdits)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 560, 330);
    form.SetColor(0xF7F7F7);
    form.Font().SetName("Arial");
    form.Font().SetHeight(-13);
    std::vector<TWinControl *> hot;
    for (int col = 0; col < 4; ++col) {
        const TLook look = static_cast<TLook>(col);
        const int x = 10 + col * 135;
        auto *edit = Place<TFcEdit>(&form, Bounds(x, 10, 125, 22), [&](TFcEdit &e) {
            e.SetText("Event name");
            Style(e, look);
        });
        Place<TFcEdit>(&form, Bounds(x, 40, 125, 22), [&](TFcEdit &e) {
            e.SetText("secret");
            e.SetPasswordChar('*');
            e.SetColor(clInfoBk);
            Style(e, look);
        });
        auto *num = Place<TFcNumericEdit>(&form, Bounds(x, 70, 125, 22), [&](TFcNumericEdit &n) {
            n.SetDisplayFormat(",0;-,0");
            n.SetValue(-1234567);
            Style(n, look);
        });
        auto *memo = Place<TFcMemo>(&form, Bounds(x, 100, 125, 70), [&](TFcMemo &m) {
            m.SetScrollBars(ssVertical);
            m.SetLines({"Notes of an event", "on a second line", "and a third", "and a fourth", "and more"});
            Style(m, look);
        });
        auto *hk = Place<TFcHotKeyEdit>(&form, Bounds(x, 180, 125, 21), [&](TFcHotKeyEdit &h) {
            h.SetHotKey(0x6000 | 'M');
            Style(h, look);
        });
        auto *spin = Place<TFcSpinEdit>(&form, Bounds(x, 210, 60, 22), [&](TFcSpinEdit &s) {
            s.SetMax(90);
            s.SetMin(1);
            s.SetValue(15);
            Style(s, look);
        });
        Place<TFcSpinEdit>(&form, Bounds(x + 65, 210, 60, 22), [&](TFcSpinEdit &s) {
            s.SetIntegersOnly(false);
            s.SetDecimals(2);
            s.SetValue(1.5);
            s.SetFlatButtons(true);
            Style(s, look);
        });
        Place<TFcSpinEdit>(&form, Bounds(x, 240, 125, 22), [&](TFcSpinEdit &s) {
            s.SetOrientation(orHorizontal);
            s.SetDirection(sdLeftRight);
            s.SetMax(2999);
            s.SetMin(2000);
            s.SetValue(2004);
            s.SetAlignment(taLeftJustify);
            Style(s, look);
        });
        if (look == lkHot)
            hot = {edit, num, memo, hk, spin};
    }
    ShowInFront(form);
    hot[0]->SetFocus();
    for (TWinControl *c : hot)
        c->Perform(CM_MOUSEENTER);
    Pump();
    auto shown = ShownClientArea(form);
    TBitmap &bmp = *shown;
    EXPECT_EQ(static_cast<TColor>(GetPixel(bmp.Canvas().Handle(), 5, 5)), 0xF7F7F7) << "the form shows";
    EXPECT_TRUE(HasColours(bmp, 16));

    std::string path = SaveBitmapPng(bmp, "edits");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
