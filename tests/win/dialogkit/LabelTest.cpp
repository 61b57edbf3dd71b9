// Plain labels: their size follows the text, their access key focuses their
// FocusControl, and they paint their text.
#include "TestWindows.h"

#include "framework/Builder.h"
#include "framework/Label.h"

using namespace corvale;
using namespace corvale::test;

// Each label starts 10 pixels high, and the first one 10 wide as well, so every size checked below
// must come from the text and not from the bounds it was placed with.
TEST_F(FrameworkTest, LabelSizesItselfToItsText)
{
    TForm form(nullptr);
    TLabel *plain = Place<TLabel>(&form, Bounds(10, 10, 10, 10), [](TLabel &l) { l.SetCaption("A longer caption"); });
    TLabel *wrapped = Place<TLabel>(&form, Bounds(10, 40, 60, 10), [](TLabel &l) {
        l.SetWordWrap(true);
        l.SetCaption("Several words that cannot fit on one line of sixty pixels");
    });
    // The placed bounds run from 100 to 200. When the width shrinks to fit "Right", Left has to
    // move so that Left plus Width stays 200.
    TLabel *right = Place<TLabel>(&form, Bounds(100, 80, 100, 10), [](TLabel &l) {
        l.SetAlignment(taRightJustify);
        l.SetCaption("Right");
    });

    // One pixel is enough, because the bitmap is only measured with and never drawn on. It takes
    // the label's own font, or the extent would belong to another one.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(plain->Font());
    const TSize line = measure.Canvas().TextExtent("A longer caption");
    EXPECT_EQ(plain->Width(), line.cx);
    EXPECT_EQ(plain->Height(), line.cy);
    EXPECT_EQ(wrapped->Width(), 60) << "a wrapped label keeps its width";
    // Where the lines break depends on the font, so this is a lower bound and not an exact height.
    EXPECT_GE(wrapped->Height(), 3 * line.cy) << "and grows in height";
    EXPECT_EQ(right->Left() + right->Width(), 200) << "a right-aligned label keeps its right edge";

    // AutoSize goes off before the caption changes; the other way round the label would shrink to
    // the single letter first.
    plain->SetAutoSize(false);
    plain->SetCaption("x");
    EXPECT_EQ(plain->Width(), line.cx) << "without AutoSize the bounds stay";
}

TEST_F(FrameworkTest, LabelAccessKeyFocusesItsControl)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    TFocusable *first = nullptr, *named = nullptr;
    TLabel *label = nullptr;
    {
        TLoadingScope loading(&form);
        first = Place<TFocusable>(&form, Bounds(10, 10, 50, 20));
        label = Place<TLabel>(&form, Bounds(70, 10, 40, 20), [](TLabel &l) { l.SetCaption("&Name"); });
        named = Place<TFocusable>(&form, Bounds(120, 10, 50, 20));
    }
    // The named control is placed after the label, so the link can only be made once both exist.
    label->SetFocusControl(named);
    form.Show();
    Pump();
    first->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), first->Handle());

    // WM_SYSCHAR is the message Windows sends for a character typed with Alt. It goes to the
    // focused window, as a real key would.
    PostMessageA(first->Handle(), WM_SYSCHAR, 'x', 0);
    Pump();
    EXPECT_EQ(GetFocus(), first->Handle()) << "another letter does nothing";
    // The caption marks a capital N and the message carries a small one, so the match has to
    // ignore case.
    PostMessageA(first->Handle(), WM_SYSCHAR, 'n', 0);
    Pump();
    EXPECT_EQ(GetFocus(), named->Handle()) << "Alt+N focuses the label's control";

    first->SetFocus();
    Pump();
    // The label still refers to this control when it is deleted. The next Alt+N would reach a dead
    // object if the label had kept the pointer.
    delete named;
    PostMessageA(first->Handle(), WM_SYSCHAR, 'n', 0);
    Pump();
    EXPECT_EQ(label->FocusControl(), nullptr) << "a freed control is forgotten";
    EXPECT_EQ(GetFocus(), first->Handle());
    form.Hide();
}

TEST_F(FrameworkTest, LabelPaintsItsTextInTheFontColour)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 60);
    form.SetColor(clWhite);
    TLabel *label = Place<TLabel>(&form, Bounds(10, 10, 10, 10), [](TLabel &l) {
        l.SetCaption("Wide text");
        l.Font().SetColor(RGB(255, 0, 0));
    });
    auto shot = Snapshot(form);
    int red = 0, outside = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            // Only pure red counts. Smoothed edges blend with the white form and are left out,
            // hence the modest minimum of 10.
            const bool isRed = shot->PixelColor(x, y) == RGB(255, 0, 0);
            if (label->BoundsRect().Contains({x, y}))
                red += isRed;
            else
                outside += isRed;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(outside, 0);
}
