// Frame painters drawn into memory bitmaps in the classic scheme.
#include "controls/FramePainters.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "support/win32/Painting.h"

#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::ColorText;

namespace {

constexpr TColor kPaper = 0x123456; // a colour no frame uses

TColor Sys(int index) { return ClassicSysColor(index); }

// The look is declared before the bitmap, so it is in place before the bitmap is made and outlives
// it. In the 20 by 16 area the last column is 19 and the last row is 15, since right and bottom
// are exclusive.
class FramePaint : public ::testing::Test {
protected:
    corvale::test::ClassicLook look;
    TBitmap bmp{20, 16};
    TRect all = Rect(0, 0, 20, 16);

    // Besides running before each test, this is called by hand inside tests to wipe the bitmap.
    // Without that, pixels of an earlier drawing would be taken for the next one's.
    void SetUp() override
    {
        bmp.Canvas().Brush().SetColor(kPaper);
        bmp.Canvas().FillRect(all);
    }
    TColor At(int x, int y) { return bmp.PixelColor(x, y); }
    // A result of 0 against kPaper means that nothing was drawn anywhere, which single pixel
    // probes could not show.
    int CountNot(TColor c)
    {
        int n = 0;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                n += At(x, y) != c;
        return n;
    }
};

// Both colours are compared as text, which makes a failure readable. The macro calls At, so it
// works only inside tests of this fixture.
#define EXPECT_PIXEL(x, y, color)                                                                            \
    EXPECT_EQ(ColorText(At(x, y)), ColorText(color)) << "pixel (" << x << "," << y << ")"

TEST_F(FramePaint, PaintEdgesLowerRightOwnsSharedCorners)
{
    TRect r = PaintEdges(bmp.Canvas(), all, clRed, clBlue, AllSides());
    EXPECT_EQ(r, Rect(1, 1, 19, 15));
    EXPECT_PIXEL(0, 0, clRed);
    // The left column is red down to row 14, and the bottom edge takes (0,15). In the same way the
    // right edge takes (19,0) from the top one.
    EXPECT_PIXEL(0, 14, clRed);
    EXPECT_PIXEL(0, 15, clBlue);
    EXPECT_PIXEL(19, 0, clBlue);
    EXPECT_PIXEL(19, 15, clBlue);
    EXPECT_PIXEL(1, 1, kPaper);
}

TEST_F(FramePaint, PartialSidesAndClNone)
{
    TRect r = PaintEdges(bmp.Canvas(), all, clRed, clBlue, TSides{sdLeft, sdTop});
    // Only the sides that were asked for move: left and top go in by 1, while right and bottom
    // stay at 20 and 16.
    EXPECT_EQ(r, Rect(1, 1, 20, 16));
    EXPECT_PIXEL(19, 0, clRed) << "top runs to the right edge";
    EXPECT_PIXEL(19, 15, kPaper);
    // The top row has 20 pixels and the left column adds 15, as (0,0) belongs to both. The total
    // of 35 proves that nothing else was touched.
    EXPECT_EQ(CountNot(kPaper), 20 + 15);

    SetUp();
    r = PaintEdges(bmp.Canvas(), all, clNone, clBlue, AllSides());
    EXPECT_EQ(r, Rect(1, 1, 19, 15)) << "undrawn sides still shrink";
    EXPECT_PIXEL(0, 5, kPaper);
    EXPECT_PIXEL(19, 5, clBlue);

    SetUp();
    // A width of zero or less draws nothing and returns the rectangle unchanged.
    EXPECT_EQ(DrawBevel(bmp.Canvas(), all, clRed, clRed, 0, AllSides()), all);
    EXPECT_EQ(DrawBevel(bmp.Canvas(), all, clRed, clRed, -3, AllSides()), all);
    EXPECT_EQ(CountNot(kPaper), 0);
    // A width of 3 on the right side fills columns 17 to 19, so the right edge returned is 20 - 3
    // = 17 and column 16 keeps the background.
    EXPECT_EQ(DrawBevel(bmp.Canvas(), all, clRed, clRed, 3, TSides{sdRight}), Rect(0, 0, 17, 16));
    EXPECT_PIXEL(17, 3, clRed);
    EXPECT_PIXEL(16, 3, kPaper);
}

TEST_F(FramePaint, FrameStylesInSystemColours)
{
    // Row 5 is probed at columns 0, 1, 19 and 18, in the order of the colour fields. Styles with a
    // single line keep kPaper in the second ring and shrink the rectangle by 1; the others shrink
    // it by 2.
    struct Case {
        TFrameStyleEx style;
        TColor outerTopLeft, secondTopLeft, bottomRight, secondBottomRight;
        TRect inner;
    } cases[] = {
        {fsFlat, Sys(21), kPaper, Sys(21), kPaper, Rect(1, 1, 19, 15)},
        {fsStatus, Sys(16), kPaper, Sys(20), kPaper, Rect(1, 1, 19, 15)},
        {fsPopup, Sys(20), kPaper, Sys(16), kPaper, Rect(1, 1, 19, 15)},
        {fsFlatBold, Sys(16), Sys(16), Sys(16), Sys(16), Rect(2, 2, 18, 14)},
        {fsLowered, Sys(16), Sys(21), Sys(20), Sys(22), Rect(2, 2, 18, 14)},
        {fsRaised, Sys(22), Sys(20), Sys(21), Sys(16), Rect(2, 2, 18, 14)},
        {fsButtonUp, Sys(20), Sys(22), Sys(21), Sys(16), Rect(2, 2, 18, 14)},
        {fsButtonDown, Sys(18), Sys(16), Sys(18), Sys(16), Rect(2, 2, 18, 14)},
        {fsGroove, Sys(16), Sys(20), Sys(20), Sys(16), Rect(2, 2, 18, 14)},
        {fsBump, Sys(20), Sys(16), Sys(16), Sys(20), Rect(2, 2, 18, 14)},
    };
    for (const auto &c : cases) {
        SetUp();
        // The trace adds the style to failure messages, which would otherwise look alike for every
        // row of the table.
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        EXPECT_EQ(PaintFrameStyle(bmp.Canvas(), all, c.style), c.inner);
        EXPECT_PIXEL(0, 5, c.outerTopLeft);
        EXPECT_PIXEL(1, 5, c.secondTopLeft);
        EXPECT_PIXEL(19, 5, c.bottomRight);
        EXPECT_PIXEL(18, 5, c.secondBottomRight);
        EXPECT_PIXEL(10, 8, kPaper);
    }
    SetUp();
    // Three calls share one wiped bitmap. If one of them drew a pixel, the count at the end would
    // not be 0.
    EXPECT_EQ(PaintFrameStyle(bmp.Canvas(), all, fsNone), all);
    EXPECT_EQ(PaintFrameStyle(bmp.Canvas(), all, fsFlatRounded), all) << "outside the tables: nothing";
    EXPECT_EQ(PaintFrameStyle(bmp.Canvas(), all, static_cast<TFrameStyleEx>(42)), all);
    EXPECT_EQ(CountNot(kPaper), 0);
}

// With the top side alone the groove is two rows, Sys(16) in row 0 and Sys(20) in row 1. No left
// edge takes up column 0, so the second row begins there and not at column 1.
TEST_F(FramePaint, GrooveEtchesTheCornersOfPartialSides)
{
    // Only the top: the outer colour turns down at the right end.
    PaintFrameStyle(bmp.Canvas(), all, fsGroove, TSides{sdTop});
    EXPECT_PIXEL(5, 0, Sys(16));
    EXPECT_PIXEL(5, 1, Sys(20));
    EXPECT_PIXEL(19, 0, Sys(16));
    EXPECT_PIXEL(0, 1, Sys(20)) << "(L, T+1) etched when the left side is missing";
}

TEST_F(FramePaint, ColourFramesUseShadesOfTheBase)
{
    // The expected shades start from system colour 15, which is what clBtnFace stands for, so the
    // frame has to resolve the symbolic colour before shading it.
    TColor base = Sys(15);
    TColor d50 = ShadeColorDown(base, 50), u100 = ShadeColorUp(base, 100), d100 = ShadeColorDown(base, 100);
    PaintColorFrame(bmp.Canvas(), all, clBtnFace, fsLowered);
    EXPECT_PIXEL(0, 5, d50);
    EXPECT_PIXEL(19, 5, u100);
    EXPECT_PIXEL(1, 5, d100);
    SetUp();
    EXPECT_EQ(PaintColorFrame(bmp.Canvas(), all, clBtnFace, fsButtonDown), Rect(2, 2, 18, 14));
    // The pressed button reverses the two shades of the lowered frame: the full shade is outside
    // and the half shade inside.
    EXPECT_PIXEL(0, 5, d100);
    EXPECT_PIXEL(1, 5, d50);
    SetUp();
    EXPECT_EQ(PaintColorFrame(bmp.Canvas(), all, clBtnFace, fsNone), all);
    EXPECT_EQ(CountNot(kPaper), 0);
}

// The choice depends on the symbolic value clWindow and not on the colour it resolves to.
// Resolving the colour before the comparison would make clWhite take the system colours as well.
TEST_F(FramePaint, ControlFrameSystemColoursOnlyForClWindow)
{
    PaintControlFrame(bmp.Canvas(), 20, 16, fsLowered, clWindow, clBlack, AllSides());
    EXPECT_PIXEL(0, 5, Sys(16));
    SetUp();
    PaintControlFrame(bmp.Canvas(), 20, 16, fsLowered, clWhite, clBlack, AllSides());
    EXPECT_PIXEL(0, 5, ShadeColorDown(clWhite, 50)) << "same RGB as clWindow, still shades";
    SetUp();
    PaintControlFrame(bmp.Canvas(), 20, 16, fsNone, clYellow, clBlack, AllSides());
    EXPECT_PIXEL(0, 0, clYellow);
    EXPECT_PIXEL(1, 1, clYellow);
    EXPECT_PIXEL(19, 15, clYellow);
    EXPECT_PIXEL(2, 2, kPaper) << "only the 2-pixel ring is cleared";
    SetUp();
    PaintControlFrame(bmp.Canvas(), 20, 16, fsFlat, clWindow, clRed, TSides{sdBottom});
    EXPECT_PIXEL(5, 15, clRed);
    // The left side was not asked for, yet its pixels are not left alone: they are filled with the
    // window colour, system colour 5.
    EXPECT_PIXEL(0, 5, Sys(5));
}

TEST_F(FramePaint, InnerOuterBorders)
{
    TInnerOuterBorders none;
    EXPECT_EQ(DrawInnerOuterBorders(bmp.Canvas(), all, none), all);
    EXPECT_EQ(CountNot(kPaper), 0);

    TInnerOuterBorders rounded;
    rounded.BorderOuter = fsFlatRounded;
    rounded.Transparent = true;
    rounded.FlatColor = clRed;
    // The rounded outer frame takes 2 pixels on each side. Its corner pixel stays open, and (1,1)
    // joins the lines that begin at (2,0) and (0,2).
    EXPECT_EQ(DrawInnerOuterBorders(bmp.Canvas(), all, rounded), Rect(2, 2, 18, 14));
    EXPECT_PIXEL(0, 0, kPaper) << "rounded corner";
    EXPECT_PIXEL(1, 1, clRed);
    EXPECT_PIXEL(2, 0, clRed);
    EXPECT_PIXEL(0, 2, clRed);
    EXPECT_PIXEL(2, 2, kPaper) << "transparent: no other ring";

    SetUp();
    TInnerOuterBorders model;
    model.BorderOuter = fsPopup;
    model.BevelWidth = 2;
    model.BorderWidth = 1;
    model.BorderColor = clLime;
    model.BorderInner = fsFlat;
    model.SoftInnerCorners = true;
    model.FlatColor = clBlue;
    model.FlatColorAdjustment = 0;
    // On the left the widths add up to 2 for the bevel, 1 for the border and 1 for the inner
    // frame, which gives 4. On the right only the soft inner frame counts, so 20 becomes 19.
    model.BorderSides = TSides{sdLeft, sdTop};
    TRect r = DrawInnerOuterBorders(bmp.Canvas(), all, model);
    EXPECT_EQ(r, Rect(4, 4, 19, 15)) << "soft inner corners shrink every side";
    // This function is not told about soft corners, so it leaves right and bottom at 20 and 16
    // where the drawing returned 19 and 15.
    EXPECT_EQ(BorderInnerRect(all, fsPopup, fsFlat, 1, TSides{sdLeft, sdTop}, 2), Rect(4, 4, 20, 16));
    EXPECT_PIXEL(0, 5, Sys(20));
    EXPECT_PIXEL(1, 5, Sys(20));
    EXPECT_PIXEL(2, 5, clLime);
    EXPECT_PIXEL(3, 5, clBlue);
    EXPECT_PIXEL(3, 3, kPaper) << "the soft corner";
    EXPECT_PIXEL(19, 8, clBlue) << "inner frame on the right side too";
}

// The dots do not form one checkerboard over the area. Both (2,0) and (19,3) have an even sum, but
// only the second is black, so the edges need separate probes.
TEST_F(FramePaint, FocusRectAndArrows)
{
    EXPECT_EQ(DrawDottedFocusRect(bmp.Canvas(), all), Rect(1, 1, 19, 15));
    EXPECT_PIXEL(0, 0, kPaper);
    EXPECT_PIXEL(0, 1, clBlack);
    EXPECT_PIXEL(1, 0, clBlack);
    EXPECT_PIXEL(19, 3, clBlack);
    EXPECT_PIXEL(3, 15, clBlack);
    EXPECT_PIXEL(2, 0, kPaper);

    SetUp();
    // A colour that the arrow does not use shows whether the brush is really put back after
    // drawing.
    bmp.Canvas().Brush().SetColor(clAqua);
    DrawArrow(bmp.Canvas(), all, false, true, false, adDown);
    // Centre (10, 7) moved down by 2: the triangle spans rows 6..9 around x 10.
    EXPECT_PIXEL(10, 7, clBlack);
    EXPECT_PIXEL(2, 2, kPaper);
    EXPECT_EQ(bmp.Canvas().Brush().Color(), clAqua) << "brush colour restored";
    EXPECT_EQ(bmp.Canvas().Pen().Style(), psSolid) << "pen style restored";

    SetUp();
    DrawDropDownArrow(bmp.Canvas(), all, false, false, false);
    EXPECT_PIXEL(10, 7, Sys(16)) << "disabled arrows are clBtnShadow";
}

} // namespace
