// Label angles, rotated bounds and curve frames; the gradient background's
// image placement, tiling, frame offset and gradient / texture exclusivity.
#include "controls/logic/BackgroundLogic.h"
#include "controls/logic/LabelLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

// Checks pure layout arithmetic by calling free functions with fixed integers and comparing the
// results with worked values. The label half goes from normalising an angle, through the bounds of
// a turned text, to the point where a turned line starts and the frame of a curve. The background
// half places or tiles a picture and then checks the flags that decide whether gradient, texture
// or image shows. Nothing is shared between tests, and the only state is the flag record built in
// the last one.
TEST(LabelAngle, NormalisedIntoOneTurn)
{
    // A C++ remainder keeps the sign of its dividend, so -450 % 360 is -90 and still needs one
    // turn added to reach 270. Whole turns in either direction must come out as 0, not 360.
    const std::pair<int, int> cases[] = {{0, 0}, {-90, 270}, {450, 90}, {360, 0}, {-360, 0}, {-450, 270},
                                         {359, 359}, {720, 0}};
    for (auto [in, out] : cases)
        EXPECT_EQ(NormalizeLabelAngle(in), out) << in;
}

TEST(LabelAngle, RotatedBoundsSwapAtRightAnglesAndGrowBetween)
{
    struct Case { int angle; TSize size; };
    // In between right angles each side is a sum of both projections, rounded to the nearest
    // pixel. At 30 degrees the width is 100 * 0.866 + 20 * 0.5 = 96.6, so 97, and the height is 50
    // + 17.3, so 67.
    const Case cases[] = {
        {0, {100, 20}}, {90, {20, 100}}, {180, {100, 20}}, {270, {20, 100}}, {-90, {20, 100}},
        {45, {85, 85}}, {30, {97, 67}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RotatedTextBounds(100, 20, c.angle), c.size) << c.angle;
}

TEST(LabelAngle, TurnedLineStartsWhereItsAlignmentAndTheCentreSay)
{
    // A line 100 wide whose cell is 15 above and 3 below its baseline: its
    // middle across is 6 from the baseline, on the ascent's side.
    const TLineMetrics line{100, 15, 3};
    const TRect tall = Rect(10, 20, 50, 220), wide = Rect(10, 20, 210, 60);
    struct Case { const char *name; TRect interior; int angle; TLinePlace place; TPoint origin; };
    // At 45 the middle of the baseline lies 4 from (100, 100) along (0.707, 0.707), at about
    // (102.8, 102.8). Going back half the line, 50 pixels, gives (67.5, 138.2), expected as (67,
    // 138).
    const Case cases[] = {
        {"90, left: reads up from the bottom", tall, 90, lpStart, {36, 220}},
        {"90, right: ends at the top", tall, 90, lpEnd, {36, 120}},
        {"90, centred", tall, 90, lpCentre, {36, 170}},
        {"270, left: reads down from the top", tall, 270, lpStart, {24, 20}},
        {"-90 is 270", tall, -90, lpEnd, {24, 120}},
        {"180, left: reads leftwards from the right", wide, 180, lpStart, {210, 34}},
        {"180, right: ends at the left", wide, 180, lpEnd, {110, 34}},
        {"180, centred", wide, 180, lpCentre, {160, 34}},
        {"0, left", wide, 0, lpStart, {10, 46}},
        // The middle of the baseline a quarter height (4) from the centre
        // (100, 100) towards the foot, whatever the alignment.
        {"45", tall, 45, lpEnd, {67, 138}},
        {"135", tall, 135, lpStart, {138, 133}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TurnedLineOrigin(c.interior, 100, 100, c.angle, c.place, line, 4), c.origin) << c.name;
}

TEST(LabelCurve, CentreAndRadiiByCentrePointAndAGuardForNoRadius)
{
    struct Case { TCenterPoint p; TPoint centre; int rx, ry; };
    // Twice the margin comes off each radius: an edge point has 100 - 4 = 96 across, a middle one
    // 50 - 4 = 46.
    const Case cases[] = {
        {cpUpperLeft, {2, 2}, 96, 46},    {cpUpperCenter, {50, 2}, 46, 46}, {cpLowerRight, {98, 48}, 96, 46},
        {cpLeftCenter, {2, 25}, 96, 21}, {cpCenter, {50, 25}, 46, 21},
    };
    for (const Case &c : cases) {
        TCurveFrame f = CurveFrame(c.p, 100, 50, 2);
        EXPECT_EQ(f.Centre.X, c.centre.X) << c.p;
        EXPECT_EQ(f.Centre.Y, c.centre.Y) << c.p;
        EXPECT_EQ(f.RadiusX, c.rx) << c.p;
        EXPECT_EQ(f.RadiusY, c.ry) << c.p;
    }
    EXPECT_DOUBLE_EQ(CurveAngleStep(8, 50), 0.2);
    EXPECT_EQ(CurveAngleStep(8, 0), 0.0) << "no radius: no step, no division";
    // Half of 4 less twice the margin is negative, so this box has no radius left and must also
    // give a step of 0.
    EXPECT_EQ(CurveAngleStep(8, CurveFrame(cpCenter, 4, 4, 2).RadiusX), 0.0);
}

TEST(BackgroundImage, PlacementByStyle)
{
    struct Case { TImageStyle style; int pw, ph; TRect r; };
    // isFill keeps the proportions and uses the smaller scale: 50 x 100 could grow 4 times across
    // but only 2 times down, so it becomes 100 x 200.
    const Case cases[] = {
        {isCenter, 100, 50, Rect(50, 75, 150, 125)},
        {isClip, 100, 50, Rect(0, 0, 100, 50)},
        {isFill, 100, 50, Rect(0, 0, 200, 100)},
        {isFill, 50, 100, Rect(0, 0, 100, 200)},
        {isFill, 0, 50, Rect(0, 0, 0, 0)},
        {isStretch, 100, 50, Rect(0, 0, 200, 200)},
        {isTiled, 30, 40, Rect(0, 0, 30, 40)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackgroundImageRect(c.style, 200, 200, c.pw, c.ph), c.r) << c.style;
}

TEST(BackgroundImage, TilingDoublesAcrossThenDownAndEndsForNoPicture)
{
    // Each copy takes what is already painted as its source, so the copies only work in this
    // order: 30 grows to 60, then to 100 across, and the finished band of 20 grows to 40, then to
    // 50 down.
    auto copies = BackgroundTileCopies(100, 50, 30, 20);
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_EQ(copies[0].Source, Rect(0, 0, 30, 20));
    EXPECT_EQ(copies[0].Dest.X, 30);
    EXPECT_EQ(copies[1].Source, Rect(0, 0, 40, 20)) << "the last copy across is cut at the edge";
    EXPECT_EQ(copies[1].Dest.X, 60);
    EXPECT_EQ(copies[2].Source, Rect(0, 0, 100, 20));
    EXPECT_EQ(copies[2].Dest.Y, 20);
    EXPECT_EQ(copies[3].Source, Rect(0, 0, 100, 10));
    EXPECT_EQ(copies[3].Dest.Y, 40);
    // A picture with a zero side would never grow by doubling, so it has to give no copies.
    EXPECT_TRUE(BackgroundTileCopies(100, 50, 0, 20).empty());
    EXPECT_TRUE(BackgroundTileCopies(100, 50, 20, 0).empty());
    EXPECT_TRUE(BackgroundTileCopies(10, 10, 30, 30).empty()) << "one picture covers it";
}

TEST(BackgroundFrame, OffsetAndExclusivity)
{
    EXPECT_EQ(BackgroundFrameOffset(fsNone), 0);
    EXPECT_EQ(BackgroundFrameOffset(fsFlat), 1);
    EXPECT_EQ(BackgroundFrameOffset(fsPopup), 1);
    EXPECT_EQ(BackgroundFrameOffset(fsRaised), 2);

    TBackgroundShows s;
    EXPECT_TRUE(s.SetGradient(false));
    EXPECT_TRUE(s.Texture) << "neither gradient nor image: the texture shows";
    EXPECT_TRUE(s.SetGradient(true));
    EXPECT_FALSE(s.Texture);
    EXPECT_TRUE(s.SetTexture(true));
    EXPECT_FALSE(s.Gradient);
    s = {};
    // The image flag is set before the gradient goes off, because that call settles the texture;
    // without an image the same call turned it on above.
    s.Image = true;
    s.SetGradient(false);
    EXPECT_FALSE(s.Texture) << "the image shows instead";
    EXPECT_FALSE(s.SetGradient(false)) << "unchanged";
}
