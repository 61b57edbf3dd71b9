// Gradients and the other shared painting, carried out into memory bitmaps.
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "framework/Builder.h"
#include "framework/CustomControl.h"
#include "support/win32/Painting.h"

#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::ColorText;

namespace {

// The tests need different sizes, so the fixture holds the classic look alone and each test makes
// its own bitmaps.
class GradientPaint : public ::testing::Test {
protected:
    corvale::test::ClassicLook look;
};

// The colour changes with the row and stays constant along it. The last row must hit the stop
// colour exactly, while the first only has to be close to the start colour.
TEST_F(GradientPaint, HorizontalEndRunsTopToBottom)
{
    TBitmap bmp(20, 100);
    FillGradient(bmp.Canvas(), Rect(0, 0, 20, 100), gdHorizontalEnd, clWhite, clBlack, 1);
    EXPECT_EQ(bmp.PixelColor(0, 99), clBlack);
    EXPECT_GT(GetRValue(bmp.PixelColor(0, 0)), 240);
    // Comparing the rightmost pixel with the leftmost, in every seventh row, shows that the bands
    // reach across the full width.
    for (int y = 0; y < 100; y += 7)
        EXPECT_EQ(bmp.PixelColor(19, y), bmp.PixelColor(0, y)) << "row " << y;
}

TEST_F(GradientPaint, EveryPixelIsPaintedInEveryDirection)
{
    // Red to white: every gradient pixel keeps full red, an unpainted one is black.
    const TGradientDirection all[] = {gdDiagonalUp,    gdDiagonalDown, gdHorizontalEnd,  gdHorizontalCenter,
                                      gdHorizontalBox, gdVerticalEnd,  gdVerticalCenter, gdVerticalBox,
                                      gdSquareBox,     gdBigSquareBox};
    // The small and odd sizes are where halving leaves a remainder or a band gets no pixels. Ten
    // directions and six sizes make 60 bitmaps.
    const int sizes[][2] = {{40, 30}, {17, 9}, {1, 1}, {2, 2}, {3, 1}, {1, 40}};
    for (auto d : all)
        for (auto s : sizes) {
            TBitmap bmp(s[0], s[1]);
            FillGradient(bmp.Canvas(), Rect(0, 0, s[0], s[1]), d, clWhite, clRed, 1);
            // Failures are counted and reported once for a bitmap, so a broken direction does not
            // flood the output with a message per pixel.
            int unpainted = 0;
            for (int y = 0; y < s[1]; ++y)
                for (int x = 0; x < s[0]; ++x)
                    unpainted += GetRValue(bmp.PixelColor(x, y)) != 255;
            EXPECT_EQ(unpainted, 0) << "direction " << d << " size " << s[0] << "x" << s[1];
        }
}

TEST_F(GradientPaint, CornersAndCentres)
{
    TBitmap bmp(40, 30);
    FillGradient(bmp.Canvas(), Rect(0, 0, 40, 30), gdDiagonalUp, clRed, clBlue, 1);
    // The limits leave some room because a corner pixel may already lie a step or more into the
    // gradient.
    EXPECT_GT(GetRValue(bmp.PixelColor(0, 29)), 220) << "start colour at the bottom-left";
    EXPECT_GT(GetBValue(bmp.PixelColor(39, 0)), 220) << "stop colour at the top-right";

    // The bitmap is not wiped between fills, as a gradient covers its whole area.
    FillGradient(bmp.Canvas(), Rect(0, 0, 40, 30), gdDiagonalDown, clRed, clBlue, 1);
    EXPECT_GT(GetRValue(bmp.PixelColor(0, 0)), 220) << "start colour at the top-left";
    EXPECT_GT(GetBValue(bmp.PixelColor(39, 29)), 220) << "stop colour at the bottom-right";

    FillGradient(bmp.Canvas(), Rect(0, 0, 40, 30), gdSquareBox, clWhite, clBlack, 1);
    // A size of 40 by 30 has no single middle pixel; (19,14) is one of the four around the centre.
    EXPECT_LT(GetRValue(bmp.PixelColor(19, 14)), 40) << "stop colour in the middle";
    for (auto p : {Point(0, 0), Point(39, 0), Point(0, 29), Point(39, 29)})
        EXPECT_GT(GetRValue(bmp.PixelColor(p.X, p.Y)), 200) << p.X << "," << p.Y;

    FillGradient(bmp.Canvas(), Rect(0, 0, 40, 30), gdVerticalCenter, clWhite, clBlack, 1);
    // 40 div 2 is column 20. The colour runs along x, so row 3 serves as well as another row.
    EXPECT_EQ(bmp.PixelColor(20, 3), clBlack) << "stop colour in column W div 2";
}

TEST_F(GradientPaint, ReversedBoundsPaintTheirAbsoluteSizeAtLeftTop)
{
    TBitmap bmp(60, 40);
    bmp.Canvas().Brush().SetColor(clLime);
    bmp.Canvas().FillRect(Rect(0, 0, 60, 40));
    // The width is 10 - 30 = -20 and the height 5 - 20 = -15. Their absolute values are laid out
    // from (30,20), which covers columns 30 to 49 and rows 20 to 34. Using red for both ends makes
    // the pixel checks exact.
    FillGradient(bmp.Canvas(), Rect(30, 20, 10, 5), gdHorizontalEnd, clRed, clRed, 1);
    EXPECT_EQ(bmp.PixelColor(30, 20), clRed);
    EXPECT_EQ(bmp.PixelColor(49, 34), clRed);
    EXPECT_EQ(bmp.PixelColor(50, 20), clLime);
    EXPECT_EQ(bmp.PixelColor(29, 20), clLime);
    // Left and right are both 5, so the width is 0 although the height is not.
    FillGradient(bmp.Canvas(), Rect(5, 5, 5, 30), gdDiagonalUp, clBlue, clWhite, 1);
    EXPECT_EQ(bmp.PixelColor(5, 5), clLime) << "an empty area paints nothing";
    corvale::test::SaveBitmapPng(bmp, "gradient-reversed");
}

TEST_F(GradientPaint, TileFlipAndTransparentBitmaps)
{
    TBitmap tile(3, 2);
    tile.Canvas().Brush().SetColor(clRed);
    tile.Canvas().FillRect(Rect(0, 0, 3, 2));
    // One blue pixel marks the tile's origin, so its copies show where each tile starts and later
    // which way the tile was turned.
    tile.SetPixelColor(0, 0, clBlue);

    TBitmap bmp(10, 10);
    bmp.Canvas().Brush().SetColor(clLime);
    bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
    // The area covers columns 1 to 7 and rows 1 to 5. Tiles of 3 by 2 start at columns 1, 4 and 7
    // and at rows 1, 3 and 5, so the last one has room for a single pixel.
    TileBitmap(bmp.Canvas(), tile, Rect(1, 1, 8, 6));
    EXPECT_EQ(bmp.PixelColor(1, 1), clBlue);
    EXPECT_EQ(bmp.PixelColor(4, 3), clBlue);
    EXPECT_EQ(bmp.PixelColor(7, 5), clBlue) << "the last tile is cut";
    EXPECT_EQ(bmp.PixelColor(8, 5), clLime);
    EXPECT_EQ(bmp.PixelColor(7, 6), clLime);

    // The flip works in place, and the drawing below uses the flipped tile with its blue pixel at
    // (0,1).
    FlipBitmapVertical(tile);
    EXPECT_EQ(tile.PixelColor(0, 1), clBlue);
    EXPECT_EQ(tile.PixelColor(0, 0), clRed);

    bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
    // The scale is 2 in both directions, so the blue pixel (0,1) fills columns 0 and 1 of rows 2
    // and 3. The rest of the tile is red, the transparent colour, and leaves the lime background.
    DrawTransparentBitmap(bmp.Canvas(), tile, Rect(0, 0, 6, 4), Rect(0, 0, 3, 2), clRed);
    EXPECT_EQ(bmp.PixelColor(0, 3), clBlue) << "stretched twice";
    EXPECT_EQ(bmp.PixelColor(1, 2), clBlue);
    EXPECT_EQ(bmp.PixelColor(4, 0), clLime) << "the transparent colour leaves the background";
}

LRESULT CALLBACK ParentProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 reports the background as erased, so the pixels come from the WM_PAINT branch
    // alone.
    if (msg == WM_ERASEBKGND)
        return 1;
    // This branch draws only when a device context is passed in wParam. An ordinary WM_PAINT
    // carries 0 there and goes on to the default procedure.
    if (msg == WM_PAINT && wParam) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT all{0, 0, 200, 200}, spot{15, 15, 25, 25};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &all, blue);
        // The spot has to follow the blue fill or it would be covered. FillRect leaves out the
        // right and bottom edge, so the red covers 15 to 24.
        FillRect(dc, &spot, red);
        DeleteObject(blue);
        DeleteObject(red);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

TEST_F(GradientPaint, ParentBackgroundIsPaintedAtTheChildsOffset)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CorvaleParentBackground";
    RegisterClassA(&wc);
    // The window is created without WS_VISIBLE, so it stays hidden, and the painting has to work
    // without it being on screen.
    HWND parent = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 100, 60, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(parent, nullptr);
    TBitmap bmp(20, 20);
    // With an offset of (10,10), bitmap pixel (5,5) shows parent pixel (15,15), the first red one,
    // and (14,14) shows (24,24), the last.
    PaintParentBackground(parent, 10, 10, bmp.Canvas().Handle(), false);
    EXPECT_EQ(ColorText(bmp.PixelColor(5, 5)), ColorText(clRed)) << "parent (15,15) is red";
    EXPECT_EQ(ColorText(bmp.PixelColor(14, 14)), ColorText(clRed));
    EXPECT_EQ(ColorText(bmp.PixelColor(4, 4)), ColorText(clBlue));
    EXPECT_EQ(ColorText(bmp.PixelColor(15, 15)), ColorText(clBlue)) << "parent (25,25)";
    PaintParentBackground(nullptr, 0, 0, bmp.Canvas().Handle(), false); // no parent: nothing
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(parent);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

} // namespace

namespace {

// A custom-drawn container painting blue with a red spot at (15, 15)-(25, 25).
class TSpotPanel : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        Canvas().Brush().SetColor(clBlue);
        Canvas().FillRect(Rect(0, 0, Width(), Height()));
        Canvas().Brush().SetColor(clRed);
        Canvas().FillRect(Rect(15, 15, 25, 25));
    }
};

// The child has no window of its own, so the background has to come from the panel's Paint,
// shifted by the child's position. At (10,10) the probes match those of the window test above.
TEST_F(GradientPaint, WindowlessChildGetsItsContainersBackground)
{
    TForm form(nullptr);
    auto *panel = Place<TSpotPanel>(&form, Bounds(0, 0, 100, 60));
    auto *child = Place<TGraphicControl>(panel, Bounds(10, 10, 20, 20));
    TBitmap bmp(20, 20);
    PaintParentBackground(child, bmp.Canvas(), true);
    EXPECT_EQ(ColorText(bmp.PixelColor(5, 5)), ColorText(clRed));
    EXPECT_EQ(ColorText(bmp.PixelColor(4, 4)), ColorText(clBlue));

    TGraphicControl orphan(nullptr);
    // A fresh bitmap reads as black, so black after the call means that nothing was painted.
    TBitmap untouched(4, 4);
    PaintParentBackground(&orphan, untouched.Canvas(), true);
    EXPECT_EQ(untouched.PixelColor(0, 0), clBlack) << "no parent: nothing painted";
}

} // namespace

namespace {

// Every frame style (system colours, then shades of a colour) and every
// gradient direction side by side, written out for a look by eye.
TEST_F(GradientPaint, GalleryScreenshot)
{
    // A cell is 44 pixels, a 36 pixel frame and a gap of 8, with a margin of 8. Twelve columns and
    // four rows give 536 by 184.
    TBitmap bmp(12 * 44 + 8, 4 * 44 + 8);
    TCanvas &c = bmp.Canvas();
    c.Brush().SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    // The numeric value of the style is its column. A style numbered 11 would land on the rounded
    // frame that is drawn in that column below.
    for (int s = fsNone; s <= fsFlatBold; ++s) {
        TRect r = Bounds(8 + s * 44, 8, 36, 36);
        PaintFrameStyle(c, r, static_cast<TFrameStyleEx>(s));
        PaintColorFrame(c, OffsetRect(r, 0, 44), RGBColor(0x60, 0x90, 0xD0), static_cast<TFrameStyleEx>(s));
    }
    TInnerOuterBorders rounded;
    rounded.BorderOuter = fsFlatRounded;
    rounded.BorderWidth = 2;
    rounded.BorderColor = clWhite;
    rounded.BorderInner = fsLowered;
    DrawInnerOuterBorders(c, Bounds(8 + 11 * 44, 8, 36, 36), rounded);
    // The direction's value gives the column again, so the loop needs the two named directions to
    // be the first and last. Row 96 is 8 + 2 * 44.
    for (int d = gdDiagonalUp; d <= gdBigSquareBox; ++d)
        FillGradient(c, Bounds(8 + d * 44, 96, 36, 36), static_cast<TGradientDirection>(d), clWhite,
                     RGBColor(0x20, 0x60, 0xC0), 1);
    DrawArrow(c, Bounds(8, 140, 16, 16), false, true, false, adUp);
    DrawArrow(c, Bounds(28, 140, 16, 16), false, true, false, adDown);
    DrawDropDownArrow(c, Bounds(48, 140, 16, 16), false, false, true);
    DrawDottedFocusRect(c, Bounds(70, 140, 30, 16));
    std::string path = corvale::test::SaveBitmapPng(bmp, "painting-gallery");
    // The picture is judged by eye; the test itself checks only that a path came back from saving.
    EXPECT_FALSE(path.empty());
}

} // namespace
