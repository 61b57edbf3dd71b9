// The gradient background under Wine: its smallest size, image placement over
// the gradient, the frame offset and pictures of no size.
#include "support/win32/ControlFixture.h"

#include "controls/FcBackground.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::FrameworkTest;

TEST_F(FrameworkTest, BackgroundGrowsToFiveFillsItsImageAndEndsOnEmptyPictures)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 320, 260);
    auto *small = Place<TFcBackground>(&form, Bounds(5, 5, 3, 3), [](TFcBackground &) {});
    auto *bg = Place<TFcBackground>(&form, Bounds(60, 10, 200, 200), [](TFcBackground &b) {
        b.SetGradientColorStart(0x00FF00);
        b.SetGradientColorStop(0x00FF00);
        TBitmap image(100, 50);
        image.Canvas().Brush().SetColor(0x0000FF);
        image.Canvas().FillRect(Bounds(0, 0, 100, 50));
        b.SetImage(image);
        b.SetImageStyle(isFill);
        b.SetShowImage(true);
        b.SetFrameStyle(fsRaised);
    });
    form.Show();
    Pump();
    auto shot = Snapshot(form);
    EXPECT_EQ(small->Width(), 5);
    EXPECT_EQ(small->Height(), 5);
    // isFill: 100 x 50 into (0, 0, 200, 100), copied at (2, 2) inside the frame.
    EXPECT_EQ(shot->PixelColor(60 + 100, 10 + 60), 0x0000FF);
    EXPECT_EQ(shot->PixelColor(60 + 100, 10 + 150), 0x00FF00) << "the gradient below the image";
    EXPECT_NE(shot->PixelColor(60, 10), 0x0000FF) << "the frame at the edge";

    // Exclusivity, then pictures of no size: painting must simply end.
    bg->SetShowGradient(false);
    EXPECT_FALSE(bg->ShowTexture()) << "the image still shows";
    bg->SetShowTexture(true);
    EXPECT_FALSE(bg->ShowGradient());
    bg->SetImage(TBitmap());
    bg->SetImageStyle(isTiled);
    Snapshot(form);
    SUCCEED();
}

TEST_F(FrameworkTest, BackgroundTakesAColourOnlyWhenItDiffersFromThePaintedOne)
{
    TForm form(nullptr);
    auto *bg = Place<TFcBackground>(&form, Bounds(0, 0, 50, 50), [](TFcBackground &) {});
    // The start colour is the system's clHotLight; naming its RGB value changes nothing.
    const TColor painted = ColorToRGB(clHotLight);
    bg->SetGradientColorStart(painted);
    EXPECT_EQ(bg->GradientColorStart(), clHotLight);
    // A system colour never equals an RGB value: it is taken.
    bg->SetGradientColorStop(clHotLight);
    EXPECT_EQ(bg->GradientColorStop(), clHotLight);
    bg->SetGradientColorStop(0x123456);
    EXPECT_EQ(bg->GradientColorStop(), 0x123456);
}
