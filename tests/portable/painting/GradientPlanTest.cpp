// The gradient planner: band colours and positions carried out on a small
// raster (fills and block copies), and a finite plan for every size.
#include "controls/logic/Gradient.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvale;

namespace {

// Carries out fills and same-size copies, enough for the band directions.
struct Raster {
    int w, h;
    // Pixels are stored row by row and start as clNone, which lets the tests tell an unpainted
    // pixel from a painted one.
    std::vector<TColor> px;
    Raster(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), clNone)
    {
    }
    // Does no range check, so callers must keep x and y inside the raster.
    TColor &At(int x, int y) { return px[static_cast<std::size_t>(y * w + x)]; }
    void Run(const std::vector<TGradientOp> &ops)
    {
        // Operations run in plan order, because copies read pixels that earlier fills have
        // painted. Kinds other than fill and copy, such as gkStretch, are passed over.
        for (const auto &op : ops) {
            if (op.Kind == TGradientOp::gkFill) {
                // Fills are clipped to the raster on all four sides; the right and bottom edges
                // are exclusive.
                for (int y = std::max(op.Rect.Top, 0); y < std::min(op.Rect.Bottom, h); ++y)
                    for (int x = std::max(op.Rect.Left, 0); x < std::min(op.Rect.Right, w); ++x)
                        At(x, y) = op.Color;
            } else if (op.Kind == TGradientOp::gkCopy) {
                // Only the right and bottom of the target are clipped, so the source and the
                // target's left and top must already lie inside the raster.
                for (int y = 0; y < op.DH; ++y)
                    for (int x = 0; x < op.DW; ++x)
                        if (op.DX + x < w && op.DY + y < h)
                            At(op.DX + x, op.DY + y) = At(op.SX + x, op.SY + y);
            }
        }
    }
    // Row colours (column 0) of a horizontal gradient.
    std::vector<TColor> Column(int x)
    {
        std::vector<TColor> out;
        for (int y = 0; y < h; ++y)
            out.push_back(At(x, y));
        return out;
    }
};

// Plans and paints at the same size. The factor of 1 asks for the finest bands unless a test says
// otherwise.
Raster Paint(int w, int h, TGradientDirection d, TColor s, TColor t, int smooth = 1)
{
    Raster r(w, h);
    r.Run(PlanGradient(w, h, d, s, t, smooth));
    return r;
}

} // namespace

// The walk starts with the stop colour at the bottom and moves towards the start colour in 16-bit
// fixed point. One level over 100 steps is 65536 div 100 = 655 a step, and 100 * 655 = 65500 never
// reaches a full level.
TEST(GradientPlan, ColourWalkTruncates)
{
    Raster a = Paint(20, 100, gdHorizontalEnd, RGBColor(1, 1, 1), clBlack);
    for (TColor c : a.Column(0))
        ASSERT_EQ(c, clBlack) << "rising channels stay below 1 after 100 steps";

    // Walking down from 1 loses the level at the first step: 65536 - 655 = 64881, which truncates
    // to 0. Hence one row of 1 and 99 black rows.
    Raster b = Paint(20, 100, gdHorizontalEnd, clBlack, RGBColor(1, 1, 1));
    auto col = b.Column(0);
    EXPECT_EQ(col[99], RGBColor(1, 1, 1)) << "the bottom row";
    EXPECT_EQ(std::count(col.begin(), col.end(), clBlack), 99);
    EXPECT_EQ(b.Column(19), col) << "the strip is replicated across";
}

// Checks where the two colours land for the end and centre directions, horizontal and vertical.
TEST(GradientPlan, EndsAndCentres)
{
    Raster a = Paint(10, 50, gdHorizontalEnd, clWhite, clBlack);
    EXPECT_EQ(a.At(0, 49), clBlack) << "stop colour at the bottom";
    // The top row holds the colour after 49 of the 50 steps: 49 * ((255 shl 16) div 50) shr 16.
    EXPECT_EQ(GetRValue(a.At(0, 0)), 249);

    Raster c = Paint(10, 11, gdHorizontalCenter, clWhite, clBlack);
    EXPECT_EQ(c.At(0, 5), clBlack) << "odd height: stop colour in row H div 2";
    // Both outer rows must be bright, which shows that the centre gradient runs out from the
    // middle to both ends.
    EXPECT_GT(GetRValue(c.At(0, 0)), 150);
    EXPECT_GT(GetRValue(c.At(0, 10)), 150);

    Raster v = Paint(30, 12, gdVerticalEnd, clRed, clBlue);
    EXPECT_EQ(v.At(29, 0), clBlue);
    EXPECT_EQ(v.At(29, 11), clBlue) << "strip replicated downward";
    EXPECT_GT(GetRValue(v.At(0, 5)), 200);
    // A clNone left anywhere would mean that the fills and copies together miss a pixel.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_NE(v.At(x, y), clNone) << x << "," << y;
}

// Measures the height of each colour band with a factor of 8, then checks how factors are
// normalised.
TEST(GradientPlan, SmoothFactorMakesWideBands)
{
    Raster r = Paint(8, 100, gdHorizontalEnd, clWhite, clBlack, 8);
    auto col = r.Column(0);
    // Bands run from the bottom up; all but the last (topmost) are at least 8 rows.
    int run = 1;
    std::vector<int> runs;
    // Starts at row 98 and compares each row with the one below it, so runs[0] is the bottom band.
    for (int y = 98; y >= 0; --y) {
        if (col[static_cast<std::size_t>(y)] == col[static_cast<std::size_t>(y + 1)]) {
            ++run;
        } else {
            runs.push_back(run);
            run = 1;
        }
    }
    // The loop stores a run only when the colour changes, so the topmost one must be added here.
    runs.push_back(run);
    // Guards the loop below: a single flat fill would otherwise pass, having no band to check.
    ASSERT_GT(runs.size(), 3u);
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_GE(runs[i], 8) << "band " << i;

    // 1 and 8 pass unchanged, and 0 and 256 both become 1. Above 8 the result does not grow with
    // the input: 9 gives 29, but 255 gives 2.
    struct {
        int in, out;
    } factors[] = {{0, 1}, {1, 1}, {8, 8}, {9, 29}, {255, 2}, {256, 1}};
    for (auto f : factors)
        EXPECT_EQ(NormalizeSmoothFactor(f.in), f.out) << f.in;
}

// With equal colours the diagonal and box directions shrink to one fill. The centre direction
// still makes its two passes, each merged into one band.
TEST(GradientPlan, EqualColoursFillAtOnce)
{
    for (auto d : {gdDiagonalUp, gdSquareBox, gdBigSquareBox}) {
        auto ops = PlanGradient(40, 30, d, clRed, clRed, 1);
        ASSERT_EQ(ops.size(), 1u) << d;
        EXPECT_EQ(ops[0].Kind, TGradientOp::gkFill);
        EXPECT_EQ(ops[0].Color, clRed);
    }
    auto bands = PlanGradient(40, 30, gdHorizontalCenter, clRed, clRed, 1);
    EXPECT_EQ(
        std::count_if(bands.begin(), bands.end(), [](auto &op) { return op.Kind == TGradientOp::gkFill; }), 2)
        << "one band per pass";
}

// Covers empty, negative, single-pixel, odd, even and very long sizes. Only plans are made,
// nothing is painted, so the 200000 pixel width costs no raster.
TEST(GradientPlan, EveryDirectionAndSizeEndsWithABoundedPlan)
{
    const TGradientDirection all[] = {gdDiagonalUp,    gdDiagonalDown, gdHorizontalEnd,  gdHorizontalCenter,
                                      gdHorizontalBox, gdVerticalEnd,  gdVerticalCenter, gdVerticalBox,
                                      gdSquareBox,     gdBigSquareBox};
    const int sizes[][2] = {{0, 0}, {0, 7}, {7, 0},   {-5, 3},  {1, 1}, {1, 2},  {2, 1},   {2, 2},
                            {3, 3}, {4, 4}, {1, 100}, {100, 1}, {5, 4}, {17, 9}, {64, 64}, {200000, 1}};
    for (auto d : all)
        for (auto s : sizes)
            for (int smooth : {1, 8}) {
                auto ops = PlanGradient(s[0], s[1], d, clBlack, clWhite, smooth);
                // The limit grows with width plus height, not with the area: 64 x 64 allows 4 *
                // 128 + 700 = 1212 operations. Sizes of zero or less are sorted out before the
                // cast, which would turn a negative sum into a huge number.
                std::size_t bound =
                    s[0] <= 0 || s[1] <= 0 ? 0 : 4 * static_cast<std::size_t>(s[0] + s[1]) + 700;
                EXPECT_LE(ops.size(), bound) << "direction " << d << " size " << s[0] << "x" << s[1];
                if (s[0] <= 0 || s[1] <= 0)
                    EXPECT_TRUE(ops.empty());
                else
                    EXPECT_FALSE(ops.empty());
            }
}

TEST(GradientPlan, BoxPutsTheStopColourInTheMiddleQuarter)
{
    auto ops = PlanGradient(10, 10, gdSquareBox, clWhite, clBlack, 1);
    // The quarter (0..4, 0..4) is painted first; its inner corner is the stop colour.
    Raster r(10, 10);
    // Keeps the fills alone, so that the raster shows the painted quarter before any mirroring.
    std::vector<TGradientOp> fills;
    for (auto &op : ops)
        if (op.Kind == TGradientOp::gkFill)
            fills.push_back(op);
    r.Run(fills);
    EXPECT_EQ(r.At(4, 4), clBlack);
    EXPECT_NE(r.At(0, 0), clBlack);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_NE(r.At(x, y), clNone) << x << "," << y;
    // The raster does not carry out stretches, so just the presence of the mirror step at the end
    // is checked.
    EXPECT_EQ(ops.back().Kind, TGradientOp::gkStretch) << "then mirrored";
}

// Neighbouring steps of the same colour must share one fill, so the number of fills follows the
// colours and not the rows.
TEST(GradientPlan, FillsAreBoundedByDistinctColours)
{
    // 1000 rows over 11 grey levels: bands of one colour are merged.
    auto ops = PlanGradient(50, 1000, gdHorizontalEnd, clBlack, RGBColor(10, 10, 10), 1);
    auto fills =
        std::count_if(ops.begin(), ops.end(), [](auto &op) { return op.Kind == TGradientOp::gkFill; });
    EXPECT_LE(fills, 11);
    // Channel values 0 to 5 give six colours, so at most 2 * 6 + 2 = 14 operations for the whole
    // 400 x 400 box.
    auto box = PlanGradient(400, 400, gdSquareBox, clBlack, RGBColor(5, 5, 5), 1);
    EXPECT_LE(box.size(), 2u * 6 + 2) << "two rectangles per band, then two mirror copies";
}
