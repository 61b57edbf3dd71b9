// The canvas, its drawing objects and memory bitmaps, checked pixel by pixel
// in the classic look (never exact glyph pixels: fonts differ between hosts).
#include "framework/Bitmap.h"
#include "support/win32/Painting.h"

#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::ColorText;

namespace {

// The look is declared before the bitmap, so it is in force when the bitmap is created and is
// released after it.
class CanvasTest : public ::testing::Test {
protected:
    corvale::test::ClassicLook look;
    TBitmap bmp{40, 30};

    // Leaves the canvas brush solid and in this colour, so a test has to choose its own brush
    // again afterwards.
    void Clear(TColor color)
    {
        bmp.Canvas().Brush().SetColor(color);
        bmp.Canvas().FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    }
    // Right and bottom are excluded, as in the drawing calls, so the same rectangle can be used to
    // paint and to count.
    int Count(TColor color, const TRect &r)
    {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += bmp.PixelColor(x, y) == color;
        return n;
    }
};

TEST_F(CanvasTest, FillsFramesAndRectanglesExcludeRightAndBottom)
{
    Clear(clWhite);
    TCanvas &c = bmp.Canvas();
    c.Brush().SetColor(clRed);
    // Covers columns and rows 2 to 5; pixel 6 already belongs to the background.
    c.FillRect(Rect(2, 2, 6, 6));
    EXPECT_EQ(bmp.PixelColor(2, 2), clRed);
    EXPECT_EQ(bmp.PixelColor(5, 5), clRed);
    EXPECT_EQ(bmp.PixelColor(6, 6), clWhite);

    c.Brush().SetColor(clBlue);
    // The frame is drawn with the brush, not the pen, which is why only the brush colour was set.
    c.FrameRect(Rect(10, 10, 20, 20));
    EXPECT_EQ(bmp.PixelColor(10, 15), clBlue);
    EXPECT_EQ(bmp.PixelColor(19, 19), clBlue);
    EXPECT_EQ(bmp.PixelColor(15, 15), clWhite) << "a frame leaves the inside alone";

    c.Pen().SetColor(clLime);
    c.Brush().SetColor(clYellow);
    // Here the pen draws the outline and the brush fills the inside. The last column painted is 29
    // and the last row is 9.
    c.Rectangle(Rect(22, 2, 30, 10));
    EXPECT_EQ(bmp.PixelColor(22, 2), clLime);
    EXPECT_EQ(bmp.PixelColor(29, 9), clLime);
    EXPECT_EQ(bmp.PixelColor(25, 5), clYellow);
    EXPECT_EQ(bmp.PixelColor(30, 10), clWhite);
}

TEST_F(CanvasTest, LinesExcludeTheirEndPointAndPolygonsFill)
{
    Clear(clWhite);
    TCanvas &c = bmp.Canvas();
    c.Pen().SetColor(clBlack);
    c.MoveTo(0, 0);
    c.LineTo(10, 0);
    EXPECT_EQ(bmp.PixelColor(9, 0), clBlack);
    EXPECT_EQ(bmp.PixelColor(10, 0), clWhite);
    // The pen moves to the end point although that pixel was not drawn, so a following line would
    // begin there.
    EXPECT_EQ(c.PenPos(), Point(10, 0));

    // Turns the outline off, so that any colour from the polygon comes from its fill.
    c.Pen().SetStyle(psClear);
    c.Brush().SetColor(clGreen);
    c.Polygon({Point(10, 10), Point(30, 10), Point(20, 25)});
    EXPECT_EQ(bmp.PixelColor(20, 15), clGreen);
    // Inside the bounding box but outside the triangle, which at row 24 is only about a pixel wide
    // around column 20.
    EXPECT_EQ(bmp.PixelColor(11, 24), clWhite);
}

TEST_F(CanvasTest, PixelsAndSystemColoursResolveThroughThePinnedScheme)
{
    Clear(clBtnFace);
    // The expected value comes from the pinned classic scheme, so the colours set on the host do
    // not matter.
    EXPECT_EQ(bmp.PixelColor(0, 0), ClassicSysColor(COLOR_INDEX_BTNFACE));
    bmp.Canvas().SetPixels(3, 4, clBtnShadow);
    EXPECT_EQ(bmp.Canvas().Pixels(3, 4), ClassicSysColor(COLOR_INDEX_BTNSHADOW));
    EXPECT_EQ(bmp.PixelColor(3, 4), ClassicSysColor(COLOR_INDEX_BTNSHADOW));
    // Reading outside the bitmap gives clNone instead of failing. Column 40 is the first one past
    // the right edge.
    EXPECT_EQ(bmp.PixelColor(-1, 0), clNone);
    EXPECT_EQ(bmp.PixelColor(40, 0), clNone);
}

TEST_F(CanvasTest, TextUsesTheFontColourAndAClearBrushKeepsTheBackground)
{
    Clear(clWhite);
    TCanvas &c = bmp.Canvas();
    c.Font().SetName("Arial");
    c.Font().SetHeight(-16);
    c.Font().SetColor(clRed);
    c.Brush().SetStyle(bsClear);
    c.TextOut(2, 2, "WM");
    TSize ext = c.TextExtent("WM");
    ASSERT_GT(ext.cx, 0);
    ASSERT_GT(ext.cy, 0);
    TRect box = Rect(2, 2, 2 + ext.cx, 2 + ext.cy);
    // The limit is deliberately loose, since the number of glyph pixels depends on the host's
    // font.
    EXPECT_GT(Count(clRed, box), 5) << "glyphs in the font colour";
    EXPECT_EQ(Count(clRed, box) + Count(clWhite, box) <= box.Width() * box.Height(), true);

    // An opaque brush paints the text background.
    Clear(clWhite);
    // Setting a colour also ends the clear style chosen above, so the text now fills its whole
    // cell.
    c.Brush().SetColor(clBlue);
    c.TextOut(2, 2, "WM");
    EXPECT_EQ(Count(clWhite, box), 0) << "the whole cell is painted";
}

TEST_F(CanvasTest, FontChangesWhileSelectedTakeEffect)
{
    TCanvas &c = bmp.Canvas();
    c.Font().SetName("Arial");
    c.Font().SetHeight(-12);
    int narrow = c.TextWidth("Wide text");
    // Changes the font after it has been used for measuring. A canvas that kept the old one would
    // report the same width again.
    c.Font().SetHeight(-24);
    int wide = c.TextWidth("Wide text");
    EXPECT_GT(wide, narrow);
    c.Font().SetStyle({fsBold});
    // Bold is allowed to come out equally wide, so only a narrower result fails.
    EXPECT_GE(c.TextWidth("Wide text"), wide);
    // A point is 1/72 inch, so 24 * 72 / 96 gives 18.
    EXPECT_EQ(c.Font().Size(), 18) << "24 pixels at 96 pixels per inch";

    // The height starts at 0 because DT_CALCRECT only measures: it draws nothing, fills in the
    // bottom edge and returns the height.
    TRect r = Rect(0, 0, 30, 0);
    int h = c.DrawText("one two three four", r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(h, c.TextHeight("one")) << "wrapped onto several lines";
    EXPECT_EQ(r.Bottom - r.Top, h);
}

// Of all the calls on f, only the first change to red counts. Setting the present height, setting
// red again and assigning an equal font must stay silent.
TEST(CanvasObjects, OnChangeFiresOnlyForRealChanges)
{
    TFont f;
    int changes = 0;
    f.OnChange = [&](TGraphicsObject *) { ++changes; };
    f.SetHeight(f.Height());
    f.SetColor(clRed);
    f.SetColor(clRed);
    TFont g;
    g.Assign(f);
    f.Assign(g);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(g.SameAs(f));

    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(b.Color());
    EXPECT_EQ(b.Style(), bsSolid) << "colouring a clear brush makes it solid";
}

TEST_F(CanvasTest, BitmapsDrawResizeAndSave)
{
    Clear(clWhite);
    TBitmap small(4, 3);
    small.Canvas().Brush().SetColor(clNavy);
    small.Canvas().FillRect(Rect(0, 0, 4, 3));
    // The 4 by 3 bitmap covers columns 5 to 8 and rows 6 to 8, so (9, 8) and (8, 9) lie just
    // outside.
    bmp.Canvas().Draw(5, 6, small);
    EXPECT_EQ(bmp.PixelColor(5, 6), clNavy);
    EXPECT_EQ(bmp.PixelColor(8, 8), clNavy);
    EXPECT_EQ(bmp.PixelColor(9, 8), clWhite);
    EXPECT_EQ(bmp.PixelColor(8, 9), clWhite);

    // Enlarges 4 by 3 to 8 by 6, whose last pixel is (27, 25).
    bmp.Canvas().StretchDraw(Rect(20, 20, 28, 26), small);
    EXPECT_EQ(bmp.PixelColor(27, 25), clNavy);

    TBitmap copy;
    copy.Assign(bmp);
    EXPECT_EQ(copy.Width(), 40);
    EXPECT_EQ(copy.PixelColor(5, 6), clNavy);

    // A zero or negative side leaves an empty bitmap, and the later call with 2 by 2 makes the
    // same object usable again.
    small.SetSize(0, 5);
    EXPECT_TRUE(small.Empty());
    bmp.Canvas().Draw(0, 0, small); // nothing, no failure
    small.SetSize(-3, 2);
    EXPECT_TRUE(small.Empty());
    small.SetSize(2, 2);
    EXPECT_EQ(small.PixelColor(1, 1), clBlack) << "a new size starts black";

    std::string path = corvale::test::SaveBitmapPng(bmp, "canvas");
    ASSERT_FALSE(path.empty());
    // Opened only to prove that the file exists at the returned path; its contents are not
    // examined.
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    std::fclose(f);
    // The text has blue in the leading pair of digits, so navy reads as 800000.
    EXPECT_EQ(ColorText(clNavy), "$800000");
}

} // namespace

namespace {

TEST_F(CanvasTest, PatternBrushesTileADither)
{
    Clear(clWhite);
    TBitmap dither;
    // Pixels whose x and y add up to an even number take the second colour, the others the first.
    FillDitherPattern(dither, clSilver, clGray);
    EXPECT_EQ(dither.PixelColor(0, 0), clGray);
    EXPECT_EQ(dither.PixelColor(1, 0), clSilver);
    EXPECT_EQ(dither.PixelColor(1, 1), clGray);

    TCanvas &c = bmp.Canvas();
    c.Brush().SetBitmap(&dither);
    c.FillRect(Rect(0, 0, 16, 16));
    EXPECT_EQ(bmp.PixelColor(0, 0), clGray);
    // Column 9 falls on column 1 of the next tile, so (9, 0) matches (1, 0) and (9, 9) matches (1,
    // 1).
    EXPECT_EQ(bmp.PixelColor(9, 0), clSilver);
    EXPECT_EQ(bmp.PixelColor(9, 9), clGray) << "the pattern repeats every 8 pixels";
    // The pattern is taken off before the colour is set. The fixture's bitmap also outlives the
    // local dither, so its brush should not be left pointing to it.
    c.Brush().SetBitmap(nullptr);
    c.Brush().SetColor(clRed);
    c.FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(bmp.PixelColor(1, 0), clRed) << "back to a solid brush";
}

} // namespace
