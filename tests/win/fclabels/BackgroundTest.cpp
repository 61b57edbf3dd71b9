// The gradient background under Wine: its smallest size, image placement over
// the gradient, the frame offset and pictures of no size.
#include "support/win32/ControlFixture.h"

#include "controls/FcBackground.h"
#include "framework/Builder.h"

#include <type_traits>
#include <utility>

using namespace corvale;
using corvale::test::FrameworkTest;

// The pictures change only through their writers, which repaint.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<TFcBackground &>().Image())>>);
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<TFcBackground &>().Texture())>>);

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
    // The raised frame at the edge, the picture inside it from (2, 2).
    EXPECT_EQ(shot->PixelColor(60, 10), ColorToRGB(cl3DLight));
    EXPECT_EQ(shot->PixelColor(61, 11), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(shot->PixelColor(60 + 199, 10 + 199), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(shot->PixelColor(62, 12), 0x0000FF);

    // Exclusivity, then pictures of no size: painting must simply end.
    bg->SetShowGradient(false);
    EXPECT_FALSE(bg->ShowTexture()) << "the image still shows";
    bg->SetShowTexture(true);
    EXPECT_FALSE(bg->ShowGradient());
    bg->SetImage(TBitmap());
    bg->SetImageStyle(isTiled);
    shot = Snapshot(form);
    EXPECT_EQ(shot->PixelColor(60 + 100, 10 + 100), 0x000000) << "nothing composed over the empty picture";
    EXPECT_EQ(shot->PixelColor(60, 10), ColorToRGB(cl3DLight)) << "the frame still drawn";
}

TEST_F(FrameworkTest, BackgroundPropertiesSetWhileAWindowIsBuiltPaintOnceAtTheEnd)
{
    // Counts its paints.
    class TCounting : public TFcBackground {
    public:
        using TFcBackground::TFcBackground;
        int Paints = 0;

    protected:
        void Paint() override
        {
            ++Paints;
            TFcBackground::Paint();
        }
    };
    TForm form(nullptr);
    form.SetBounds(100, 100, 320, 260);
    auto *bg = Place<TCounting>(&form, Bounds(10, 10, 200, 200));
    form.Show();
    Pump();
    bg->Paints = 0;
    {
        TLoadingScope loading(&form);
        bg->SetGradientColorStart(0x0000FF);
        bg->SetGradientColorStop(0xFF0000);
        bg->SetShowImage(true);
        TBitmap image(10, 10);
        bg->SetImage(image);
        EXPECT_EQ(bg->Paints, 0) << "nothing painted while the window is built";
    }
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_GE(bg->Paints, 1);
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
