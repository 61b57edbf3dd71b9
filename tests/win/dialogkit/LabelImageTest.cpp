// Plain labels (their size follows the text, their access key focuses their
// FocusControl, they paint their text) and image controls.
#include "TestWindows.h"

#include "framework/Builder.h"
#include "framework/Image.h"
#include "framework/Label.h"

using namespace corvale;
using namespace corvale::test;

TEST_F(FrameworkTest, LabelSizesItselfToItsText)
{
    TForm form(nullptr);
    // The 10 by 10 bounds are too small on purpose; the label has to replace them with the size of
    // its text.
    TLabel *plain = Place<TLabel>(&form, Bounds(10, 10, 10, 10), [](TLabel &l) { l.SetCaption("A longer caption"); });
    TLabel *wrapped = Place<TLabel>(&form, Bounds(10, 40, 60, 10), [](TLabel &l) {
        l.SetWordWrap(true);
        l.SetCaption("Several words that cannot fit on one line of sixty pixels");
    });
    TLabel *right = Place<TLabel>(&form, Bounds(100, 80, 100, 10), [](TLabel &l) {
        l.SetAlignment(taRightJustify);
        l.SetCaption("Right");
    });

    // The bitmap is there for its canvas alone. With the label's own font it gives the size to
    // expect, whatever font the system has.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(plain->Font());
    const TSize line = measure.Canvas().TextExtent("A longer caption");
    EXPECT_EQ(plain->Width(), line.cx);
    EXPECT_EQ(plain->Height(), line.cy);
    EXPECT_EQ(wrapped->Width(), 60) << "a wrapped label keeps its width";
    EXPECT_GE(wrapped->Height(), 3 * line.cy) << "and grows in height";
    // The label was placed at 100 with a width of 100, so its right edge is 200. When the width
    // shrinks to the text, Left has to move by the same amount.
    EXPECT_EQ(right->Left() + right->Width(), 200) << "a right-aligned label keeps its right edge";

    plain->SetAutoSize(false);
    plain->SetCaption("x");
    // The text "x" is much narrower, so a width still equal to the old line shows that nothing was
    // resized.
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
    label->SetFocusControl(named);
    form.Show();
    Pump();
    first->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), first->Handle());

    PostMessageA(first->Handle(), WM_SYSCHAR, 'x', 0);
    Pump();
    EXPECT_EQ(GetFocus(), first->Handle()) << "another letter does nothing";
    // A small n matches the capital N marked in "&Name": the access key does not depend on case.
    PostMessageA(first->Handle(), WM_SYSCHAR, 'n', 0);
    Pump();
    EXPECT_EQ(GetFocus(), named->Handle()) << "Alt+N focuses the label's control";

    // Focus goes back to the first control, so the last check can tell that the key moved it
    // nowhere.
    first->SetFocus();
    Pump();
    // The label still refers to this control and has to clear that reference, or the next Alt+N
    // would use a freed object.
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
        // The lowest byte of a colour is red, so 0x0000FF is pure red; 0xFF0000 in the image test
        // below is blue.
        l.Font().SetColor(TColor(0x0000FF));
    });
    auto shot = Snapshot(form);
    int red = 0, outside = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            // Only exact red counts. Pixels blended at the edges of the letters do not, which is
            // why the test asks for more than 10 and not for a given number.
            const bool isRed = shot->PixelColor(x, y) == TColor(0x0000FF);
            if (label->BoundsRect().Contains({x, y}))
                red += isRed;
            else
                outside += isRed;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(FrameworkTest, ImageShowsItsIconCentredOrItsBitmapStretched)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    form.SetColor(clWhite);
    TImage *icon = Place<TImage>(&form, Bounds(0, 0, 64, 64), [](TImage &i) {
        i.SetCenter(true);
        i.SetIcon(LoadIconA(nullptr, IDI_WARNING));
    });
    TImage *bitmap = Place<TImage>(&form, Bounds(100, 0, 40, 20), [](TImage &i) {
        i.SetStretch(true);
        // A picture of 2 by 2 pixels in one colour: if it fills the 40 by 20 control, it was
        // stretched.
        i.Picture().SetSize(2, 2);
        i.Picture().Canvas().Brush().SetColor(TColor(0xFF0000));
        i.Picture().Canvas().FillRect(Rect(0, 0, 2, 2));
    });
    const TSize size = icon->PictureSize();
    ASSERT_GT(size.cx, 0);
    auto shot = Snapshot(form);
    // The margin is half of what the icon leaves free. An icon of 32 pixels gives (64 - 32) / 2 =
    // 16, so it covers 16 to 47 on each axis.
    const int x0 = (64 - size.cx) / 2, y0 = (64 - size.cy) / 2;
    int drawn = 0, outside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // White is the form's colour, so anything else was painted by the icon. White parts of
            // the icon itself are not counted, hence the low limit below.
            const bool painted = shot->PixelColor(x, y) != clWhite;
            if (x >= x0 && x < x0 + size.cx && y >= y0 && y < y0 + size.cy)
                drawn += painted;
            else
                outside += painted;
        }
    EXPECT_GT(drawn, 20) << "the icon is drawn in the middle";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(shot->PixelColor(100, 0), TColor(0xFF0000));
    // The control spans 100 to 139 across and 0 to 19 down, so this is its last pixel, and column
    // 140 is the first one outside.
    EXPECT_EQ(shot->PixelColor(139, 19), TColor(0xFF0000)) << "the bitmap covers the control";
    EXPECT_EQ(shot->PixelColor(140, 19), clWhite);
    (void)bitmap;
}
