// The gradient background under Wine: its smallest size, image placement over
// the gradient, the frame offset, pictures of no size, and pictures of icons
// and metafiles as image and texture.
#include "support/win32/ControlFixture.h"

#include "controls/FcBackground.h"
#include "framework/Builder.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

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
        TPicture picture;
        picture.Assign(image);
        b.SetImage(picture);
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
    bg->SetImage(TPicture());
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
        TPicture picture;
        picture.Assign(TBitmap(10, 10));
        bg->SetImage(picture);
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

namespace {

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00;

// 16 x 16, red in the top-left quarter and blue elsewhere, as a bitmap and as
// an opaque icon.
TColor QuarterColour(int x, int y) { return x < 8 && y < 8 ? kRed : kBlue; }

void PaintQuarters(TBitmap &b)
{
    b.SetSize(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.SetPixelColor(x, y, QuarterColour(x, y));
}

HICON MakeQuarterIcon()
{
    std::vector<std::uint32_t> colour(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const TColor c = QuarterColour(x, y);
            colour[static_cast<std::size_t>(y * 16 + x)] =
                static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
        }
    const std::vector<std::uint8_t> opaque(16 * 2, 0); // the mask: rows of 16 bits, all clear
    HBITMAP colourBitmap = CreateBitmap(16, 16, 1, 32, colour.data());
    HBITMAP maskBitmap = CreateBitmap(16, 16, 1, 1, opaque.data());
    ICONINFO info{TRUE, 0, 0, maskBitmap, colourBitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colourBitmap);
    DeleteObject(maskBitmap);
    return icon;
}

// A metafile framed 20 x 10 screen pixels: green in its left half, blue in its
// right, painted a little beyond the frame so that a stretched play leaves no
// seam of rounding at the edges.
HENHMETAFILE MakeHalvesMetafile()
{
    HDC screen = GetDC(nullptr);
    const int hundredthsX = MulDiv(20, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES));
    const int hundredthsY = MulDiv(10, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES));
    const RECT frame{0, 0, hundredthsX, hundredthsY};
    HDC dc = CreateEnhMetaFileA(screen, nullptr, &frame, nullptr);
    ReleaseDC(nullptr, screen);
    auto fill = [&](RECT r, TColor c) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(c));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    };
    fill({-5, -5, 10, 15}, kGreen);
    fill({10, -5, 25, 15}, kBlue);
    return CloseEnhMetaFile(dc);
}

} // namespace

TEST_F(FrameworkTest, BackgroundPicturesOfIconsAndMetafilesAsImageAndTexture)
{
    HICON icon = MakeQuarterIcon();
    HENHMETAFILE metafile = MakeHalvesMetafile();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(metafile);
    TBitmap quarters;
    PaintQuarters(quarters);
    const TIcon iconGraphic(icon);
    const TMetafile metafileGraphic(metafile);
    EXPECT_EQ(iconGraphic.Width(), 16);
    EXPECT_EQ(iconGraphic.Height(), 16);
    EXPECT_NEAR(metafileGraphic.Width(), 20, 1) << "its frame in screen pixels";
    EXPECT_NEAR(metafileGraphic.Height(), 10, 1);

    // Each 16 x 16 block of a texture repeats the quarters: red at (1, 1)
    // and blue at (9, 9) of the block.
    std::vector<std::pair<TPoint, TColor>> tiled;
    for (const TPoint block : {TPoint{0, 0}, TPoint{16, 0}, TPoint{0, 16}, TPoint{16, 16}, TPoint{176, 80}}) {
        tiled.push_back({{block.X + 1, block.Y + 1}, kRed});
        tiled.push_back({{block.X + 9, block.Y + 9}, kBlue});
    }
    tiled.push_back({{199, 99}, kRed}); // cut at the edge: (7, 3) of its block
    struct Case {
        const char *name;
        const TGraphic &graphic;
        bool texture; // else the image, in `style`
        TImageStyle style;
        std::vector<std::pair<TPoint, TColor>> pixels; // in the 200 x 100 control
    };
    const Case cases[] = {
        {"a bitmap as texture, tiled", quarters, true, isCenter, tiled},
        {"an icon as texture, drawn and copied on", iconGraphic, true, isCenter, tiled},
        {"an icon as image, centred over the gradient",
         iconGraphic,
         false,
         isCenter,
         {{{92, 42}, kRed},
          {{99, 49}, kRed},
          {{100, 50}, kBlue},
          {{107, 57}, kBlue},
          {{91, 42}, kGreen},
          {{92, 41}, kGreen},
          {{108, 57}, kGreen},
          {{107, 58}, kGreen}}},
        {"a metafile as image, stretched over the control",
         metafileGraphic,
         false,
         isStretch,
         {{{0, 0}, kGreen},
          {{0, 99}, kGreen},
          {{90, 50}, kGreen},
          {{110, 50}, kBlue},
          {{199, 0}, kBlue},
          {{199, 99}, kBlue}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        form.SetBounds(100, 100, 260, 180);
        auto *bg = Place<TFcBackground>(&form, Bounds(10, 10, 200, 100), [&](TFcBackground &b) {
            b.SetGradientColorStart(kGreen);
            b.SetGradientColorStop(kGreen);
            TPicture picture;
            picture.Assign(c.graphic);
            if (c.texture) {
                b.SetTexture(picture);
                b.SetShowTexture(true);
            } else {
                b.SetImage(picture);
                b.SetImageStyle(c.style);
                b.SetShowImage(true);
            }
        });
        form.Show();
        Pump();
        auto shot = Snapshot(form);
        for (const auto &[at, colour] : c.pixels)
            EXPECT_EQ(shot->PixelColor(bg->Left() + at.X, bg->Top() + at.Y), colour) << at.X << ", " << at.Y;
    }
    DestroyIcon(icon);
    DeleteEnhMetaFile(metafile);
}

TEST_F(FrameworkTest, BackgroundRepaintsWhenItsShownPictureIsGivenAnother)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 260, 180);
    auto *bg = Place<TFcBackground>(&form, Bounds(10, 10, 200, 100), [](TFcBackground &b) {
        b.SetGradientColorStart(kGreen);
        b.SetGradientColorStop(kGreen);
        b.SetImageStyle(isStretch);
        b.SetShowImage(true);
    });
    form.Show();
    Pump();
    TBitmap red(4, 4);
    red.Canvas().Brush().SetColor(kRed);
    red.Canvas().FillRect(Bounds(0, 0, 4, 4));
    TPicture picture;
    picture.Assign(red);
    ValidateRect(form.Handle(), nullptr);
    bg->SetImage(picture);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(form.Handle(), &update, FALSE))
        << "the shown image changed: a repaint is asked for";
    ValidateRect(form.Handle(), nullptr);
    bg->SetTexture(picture);
    EXPECT_FALSE(GetUpdateRect(form.Handle(), &update, FALSE)) << "the texture does not show";
}
