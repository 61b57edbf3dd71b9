// Tab painting rules: draw order, background and caption colours, the bar,
// the content rectangle, caption placement, outline and card-frame commands,
// and the scroller's and close button's places and press rules.
#include "controls/logic/ColorMath.h"
#include "controls/logic/TabButtonLogic.h"
#include "controls/logic/TabPainting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace corvale;

namespace {

// The main window's two tabs: 0..70 and 60..150 of a 300 x 100 control.
TTabGeometry MainWindow(TFcTabOrientation orientation = toTop)
{
    TTabGeometry g;
    g.S.TabOrientation = orientation;
    g.S.ShowShadow = false;
    g.FixedDimension = 22;
    g.FirstTab = 0;
    g.TabIndex = 0;
    g.Tabs.Add().Rect = {0, 0, 70, 22};
    g.Tabs.Add().Rect = {60, 0, 150, 22};
    return g;
}

using C = std::vector<std::int32_t>;

} // namespace

TEST(TabPainting, DrawOrder)
{
    TTabGeometry g = MainWindow();
    g.Tabs.Add().Rect = {140, 0, 200, 22};
    // Falling index order, the current tab last, then the front card.
    EXPECT_EQ(TabDrawOrder(g), (std::vector<TTabDrawStep>{{false, 2}, {false, 1}, {false, 0}, {true, 0}}));
    g.TabIndex = 1;
    EXPECT_EQ(TabDrawOrder(g), (std::vector<TTabDrawStep>{{false, 2}, {false, 0}, {false, 1}, {true, 0}}));

    // Two rows: the back row and its card come first.
    g.Rows = 2;
    g.Tabs.Items(2).Row = 1;
    g.TabIndex = 0;
    EXPECT_EQ(TabDrawOrder(g),
              (std::vector<TTabDrawStep>{{false, 2}, {true, 1}, {false, 1}, {false, 0}, {true, 0}}));

    TTabGeometry empty;
    EXPECT_TRUE(TabDrawOrder(empty).empty());
}

TEST(TabPainting, BackgroundColours)
{
    struct Case {
        const char *name;
        TTabColorInput in;
        TFcTabOrientation orientation;
        TTabBackground expected;
    };
    TTabColorInput current;
    current.Current = true;
    current.ControlColor = 0x123456;
    TTabColorInput other;
    TTabColorInput flat = other;
    flat.HighColor = false;
    TTabColorInput colored = other;
    colored.UseColoredTabs = true;
    colored.TabColor = clWhite;
    const Case cases[] = {
        {"current tab: the control's colour", current, toTop, {false, 0x123456, clNone, gdHorizontalEnd}},
        {"top: white down to button face", other, toTop, {true, clWindow, clBtnFace, gdHorizontalEnd}},
        {"bottom: the shadow end at the card", other, toBottom, {true, clBtnFace, clWindow, gdHorizontalEnd}},
        {"left", other, toLeft, {true, clWindow, clBtnFace, gdVerticalEnd}},
        {"right", other, toRight, {true, clBtnFace, clWindow, gdVerticalEnd}},
        {"256 colours: flat", flat, toTop, {false, clWindow, clNone, gdHorizontalEnd}},
        {"coloured white tab shades to button face",
         colored,
         toTop,
         {true, clWhite, clBtnFace, gdHorizontalEnd}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TabBackground(c.in, c.orientation), c.expected);
    }
    colored.TabColor = 0x00C000;
    EXPECT_EQ(TabBackground(colored, toTop).Stop, ShadeColorDown(0x00C000, 30));
}

TEST(TabPainting, CaptionLookAndColours)
{
    struct Case {
        const char *name;
        TTabStateInput in;
        std::vector<TFcTextStyle> styles;
        TTabBar bar;
    };
    const Case cases[] = {
        {"disabled: light copy, then the caption",
         {false, true, true, true, htsTab},
         {tsDisabledHighlight, tsDisabledShadow},
         TTabBar::None},
        {"hot tab", {true, true, true, false, htsTab}, {tsHotTrack}, TTabBar::Hot},
        {"hot text only", {true, true, true, true, htsText}, {tsHotTrack}, TTabBar::None},
        {"unselected", {true, true, false, false, htsTab}, {tsUnselected}, TTabBar::None},
        {"current", {true, true, false, true, htsTab}, {tsSelected}, TTabBar::Highlight},
        {"current without hot tracking", {true, false, true, true, htsTab}, {tsSelected}, TTabBar::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TTabCaptionLook look = TabCaptionLook(c.in);
        EXPECT_EQ(look.Styles, c.styles);
        EXPECT_EQ(look.Bar, c.bar);
    }
    TTabTextColors colors;
    colors.Selected = 0xA65300;
    colors.Unselected = 0x505050;
    EXPECT_EQ(DefaultTextColor(tsSelected, colors, clHighlight, htsTab), 0xA65300);
    EXPECT_EQ(DefaultTextColor(tsUnselected, colors, clHighlight, htsTab), 0x505050);
    EXPECT_EQ(DefaultTextColor(tsHotTrack, colors, clHighlight, htsTab), 0xA65300);
    EXPECT_EQ(DefaultTextColor(tsHotTrack, colors, clRed, htsText), clRed);
    EXPECT_EQ(DefaultTextColor(tsDisabledShadow, colors, clRed, htsText), clBtnShadow);
    EXPECT_EQ(HotBarColor(clHighlight, htctComplement), ComplementaryColor(clHighlight, 140));
    EXPECT_EQ(HotBarColor(clRed, htctActual), clRed);
}

TEST(TabPainting, BarAndContentRectangles)
{
    const TRect t{10, 0, 80, 22};
    EXPECT_EQ(TabBarRect(toTop, t), (TRect{9, -1, 81, 5}));
    EXPECT_EQ(TabBarRect(toLeft, t), (TRect{9, -1, 15, 23}));
    EXPECT_EQ(TabBarRect(toBottom, t), (TRect{9, 19, 81, 23}));
    EXPECT_EQ(TabBarRect(toRight, t), (TRect{77, -1, 81, 23}));

    // The main window's single-slant tab: (L + 5, T + 4, R - 23, B - 2).
    TTabGeometry g = MainWindow();
    EXPECT_EQ(TabContentRect(g, 0), (TRect{5, 4, 70 - 23, 20}));
    EXPECT_EQ(TabContentRect(g, 1), (TRect{65, 4, 150 - 23, 20}));
}

TEST(TabPainting, CaptionLines)
{
    TTabGeometry g = MainWindow();
    const TRect area{5, 4, 47, 20};
    EXPECT_EQ(PlaceCaptionLines(g, area, {{40, 15}}, {}), (std::vector<TPoint>{{6, 4}}));
    EXPECT_EQ(PlaceCaptionLines(g, area, {{20, 8}, {10, 8}}, {haLeft, vaTop}),
              (std::vector<TPoint>{{5, 4}, {5, 12}}));
    EXPECT_EQ(PlaceCaptionLines(g, area, {{20, 16}}, {haRight, vaBottom}), (std::vector<TPoint>{{27, 4}}));
    EXPECT_EQ(NextPieceOffset(g, {12, 16}), (TPoint{12, 0}));

    // Vertical text on left tabs reads upward from the bottom; right tabs downward.
    g.S.TextOrientation = orVertical;
    g.S.TabOrientation = toLeft;
    const TRect tall{0, 0, 20, 100};
    EXPECT_EQ(PlaceCaptionLines(g, tall, {{40, 16}}, {haCenter, vaCenter}), (std::vector<TPoint>{{2, 70}}));
    EXPECT_EQ(NextPieceOffset(g, {12, 16}), (TPoint{0, -12}));
    g.S.TabOrientation = toRight;
    EXPECT_EQ(PlaceCaptionLines(g, tall, {{40, 16}}, {haCenter, vaTop}), (std::vector<TPoint>{{18, 0}}));
    EXPECT_EQ(NextPieceOffset(g, {12, 16}), (TPoint{0, 12}));
}

TEST(TabPainting, TabOutline)
{
    TTabGeometry g = MainWindow();
    EXPECT_EQ(TabOutline(g, 0), (C{2, 0, 0, 0, 3, 0, 22, 4, 0, 2, 4, 2, 0, 4, 48, 0, 4, 70, 22}));
    g.S.TabStyle = tsRoundCorners;
    g.TabIndex = 1;
    // Round tabs: p4 to p5, then p4 back round to p0 (two pixels in from the strip start).
    EXPECT_EQ(TabOutline(g, 0),
              (C{2, 0, 0, 0, 3, 72, 2, 4, 72, 22, 3, 72, 2, 4, 70, 0, 4, 4, 0, 4, 2, 2, 4, 2, 22}));
}

TEST(TabPainting, CardFramePerOrientation)
{
    struct Case {
        const char *name;
        TFcTabOrientation orientation;
        bool fullFrame;
        C expected;
    };
    // Card corners: top (0, 22)-(299, 99); the current tab's gap runs from one
    // pixel right of its left side (G1) to its last shape point (G2).
    const Case cases[] = {
        {"top, full frame", toTop, true, {2, 1,   0,  0, 3,   0,  22, 4, 1,  22, 3, 70, 22,
                                          4, 299, 22, 4, 299, 99, 4,  0, 99, 4,  0, 22}},
        {"top, tab side only", toTop, false, {2, 1, 0, 0, 3, 0, 22, 4, 1, 22, 3, 70, 22, 4, 300, 22}},
        {"bottom, full frame", toBottom, true, {2, 1,  0,  0, 3, 0,  0, 4, 299, 0, 4, 299, 77,
                                                4, 69, 77, 3, 0, 77, 4, 0, 77,  4, 0, 0}},
        {"left, tab side only", toLeft, false, {2, 1, 0, 0, 3, 21, 99, 4, 21, 98, 3, 21, 29, 4, 21, 0}},
        {"right, full frame", toRight, true, {2, 1,   0,  0, 3,   0,  0, 4, 277, 0, 4, 277, 1,
                                              3, 277, 70, 4, 277, 99, 4, 0, 99,  4, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTabGeometry g = MainWindow(c.orientation);
        g.S.ShowFullFrame = c.fullFrame;
        EXPECT_EQ(CardFrame(g, 0, true), c.expected);
    }
    // Without a current tab the frame is closed; with a shadow the right and
    // bottom lines stand two pixels in and soft lines follow.
    TTabGeometry g = MainWindow();
    g.TabIndex = -1;
    EXPECT_EQ(CardFrame(g, 0, true), (C{2, 1, 0, 0, 3, 0, 22, 4, 299, 22, 4, 299, 99, 4, 0, 99, 4, 0, 22}));
    g.S.ShowShadow = true;
    const C shadowed = CardFrame(g, 0, true);
    EXPECT_EQ(C(shadowed.begin(), shadowed.begin() + 19),
              (C{2, 1, 0, 0, 3, 0, 22, 4, 297, 22, 4, 297, 97, 4, 0, 97, 4, 0, 22}));
    // Weight 30 from just inside the top right corner down and along the
    // bottom; weight 15 from beside it round the card's right and bottom
    // edges and up its last pixel at the left.
    EXPECT_EQ(C(shadowed.begin() + 19, shadowed.end()),
              (C{ocMoveTo, 298, 23, ocSoftLine30, 298, 98, ocSoftLine30, 0, 98, ocMoveTo, 298, 22, ocSoftLine15, 299,
                 22, ocSoftLine15, 299, 99, ocSoftLine15, 0, 99, ocSoftLine15, 0, 98}));
    const C plain = CardFrame(g, 0, false);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), ocSoftLine15), 0);
}

TEST(TabPainting, CardFrameUnderARoundCurrentTab)
{
    // Laid out as the control lays out round tabs: the strip is 22 + 3 deep
    // and the tabs stand in its last 22 pixels, two pixels in from its start.
    // The current tab 1 grows by two on three sides, so its sides stand at 41
    // and 94 along the strip, and its base lies on the card line (25 from the
    // strip's outer edge). The gap runs from 43 to 92: the card line goes on
    // one pixel under each side. The last two commands of each list are the
    // single pixels, one step toward the tabs just outside each side, that
    // round the corners where the sides meet the card line; drawn alone, the
    // tab-side line of left, bottom and right tabs lies one pixel outside the
    // card, and so do they.
    struct Case {
        const char *name;
        TFcTabOrientation orientation;
        bool fullFrame;
        C expected;
    };
    const Case cases[] = {
        {"top, full frame", toTop, true, {2,  1,   0,  0,  3,   0,  25, 4,  43, 25, 3, 93, 25,
                                          4,  299, 25, 4,  299, 99, 4,  0,  99, 4,  0, 25, 3,
                                          40, 24,  4,  41, 24,  3,  95, 24, 4,  96, 24}},
        {"top, tab side only", toTop, false, {2,   1,  0, 0,  3,  0, 25, 4,  43, 25, 3,  93, 25, 4,
                                              300, 25, 3, 40, 24, 4, 41, 24, 3,  95, 24, 4,  96, 24}},
        // Left tabs read upward: the strip starts at the bottom (y 99).
        {"left, full frame", toLeft, true, {2,  1,  0,  0,  3,  25, 0,  4,  299, 0,  4,  299, 99,
                                            4,  25, 99, 4,  25, 56, 3,  25, 6,   4,  25, 0,   3,
                                            24, 59, 4,  25, 59, 3,  24, 4,  4,   25, 4}},
        {"left, tab side only", toLeft, false, {2,  1, 0, 0,  3,  24, 99, 4,  24, 56, 3, 24, 6,  4,
                                                24, 0, 3, 23, 59, 4,  24, 59, 3,  23, 4, 4,  24, 4}},
        {"bottom, full frame", toBottom, true, {2,  1,  0,  0,  3,  0,  0,  4,  299, 0,  4, 299, 74,
                                                4,  92, 74, 3,  42, 74, 4,  0,  74,  4,  0, 0,   3,
                                                40, 75, 4,  41, 75, 3,  95, 75, 4,   96, 75}},
        {"bottom, tab side only", toBottom, false, {2, 1,  0, 0,  3,  299, 75, 4,  92, 75, 3,  42, 75, 4,
                                                    0, 75, 3, 40, 76, 4,   41, 76, 3,  95, 76, 4,  96, 76}},
        {"right, full frame", toRight, true, {2,   1,   0,  0,   3,   0,  0,   4,  274, 0,   4, 274, 43,
                                              3,   274, 93, 4,   274, 99, 4,   0,  99,  4,   0, 0,   3,
                                              275, 40,  4,  276, 40,  3,  275, 95, 4,   276, 95}},
        {"right, tab side only", toRight, false, {2,   1, 0,   0,  3, 275, 0,  4, 275, 44, 3, 275, 93, 4, 275,
                                                  100, 3, 276, 40, 4, 277, 40, 3, 276, 95, 4, 277, 95}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTabGeometry g;
        g.S.TabOrientation = c.orientation;
        g.S.TabStyle = tsRoundCorners;
        g.S.ShowShadow = false;
        g.S.ShowFullFrame = c.fullFrame;
        g.FixedDimension = 22;
        g.FirstTab = 0;
        g.TabIndex = 1;
        g.Tabs.Add().Rect = {0, 3, 40, 25};
        g.Tabs.Add().Rect = {41, 3, 90, 25};
        EXPECT_EQ(CardFrame(g, 0, true), c.expected);
    }
}

TEST(TabPainting, ScrollerAndCloseButtonPlaces)
{
    TTabGeometry g = MainWindow();
    g.ScrollerButtonSize = 18;
    EXPECT_EQ(ScrollerBounds(g), Bounds(-36, -19, 35, 18));
    g.NeedScroller = true;
    // Top, standard: at the right end of the strip (0..299), two pixels above the card.
    EXPECT_EQ(ScrollerBounds(g), Bounds(299 - 35 + 1, 22 - 18 - 2, 35, 18));
    g.S.ShowCloseButton = true;
    EXPECT_EQ(CloseButtonBounds(g), Bounds(299 - 18 + 1, 2, 18, 18));
    EXPECT_EQ(ScrollerBounds(g), Bounds(299 - 35 + 1 - 20, 2, 35, 18));
    g.S.TabOrientation = toLeft;
    g.S.ShowCloseButton = false;
    EXPECT_EQ(ScrollerBounds(g), Bounds(22 - 18 - 2, 0, 18, 35));

    struct Half {
        TFcTabOrientation o;
        TFcTabSequence s;
        bool firstForward;
    };
    for (Half h :
         {Half{toTop, tsStandard, false}, Half{toLeft, tsStandard, false}, Half{toRight, tsStandard, true},
          Half{toTop, tsReverse, true}, Half{toRight, tsReverse, false}}) {
        g.S.TabOrientation = h.o;
        g.S.TabSequence = h.s;
        EXPECT_EQ(ScrollerHalfForward(g, 0), h.firstForward);
        EXPECT_EQ(ScrollerHalfForward(g, 1), !h.firstForward);
    }
    g.S.TabOrientation = toTop;
    g.S.TabSequence = tsStandard;
    EXPECT_FALSE(ScrollerHalfEnabled(g, 0)); // FirstTab is 0
}

TEST(TabButtons, ScrollerPressMoveAndRepeat)
{
    TTabScrollerLogic s;
    s.MouseDown({30, 5}, 35, 18);
    EXPECT_EQ(s.Half, 1);
    EXPECT_TRUE(s.Tick(true));
    EXPECT_FALSE(s.Tick(false));              // the capture went elsewhere: no repeat
    EXPECT_TRUE(s.MouseMove({5, 5}, 35, 18)); // off the pressed half
    EXPECT_FALSE(s.Tick(true));
    EXPECT_FALSE(s.MouseUp()); // released off the half: no last scroll
    s.MouseDown({3, 3}, 35, 18);
    EXPECT_EQ(s.Half, 0);
    EXPECT_TRUE(s.MouseUp());
    s.MouseDown({3, 3}, 35, 18);
    EXPECT_TRUE(s.CaptureLost());
    EXPECT_FALSE(s.Tick(true));
    EXPECT_FALSE(s.MouseUp());

    s.Vertical = true;
    s.MouseDown({5, 30}, 18, 35);
    EXPECT_EQ(s.Half, 0); // the lower half
    EXPECT_FALSE(s.MouseMove({5, 20}, 18, 35));
    EXPECT_TRUE(s.MouseMove({5, 10}, 18, 35));

    TTabCloseButtonLogic b;
    b.MouseDown();
    EXPECT_TRUE(b.MouseMove({20, 5}, 18, 18));
    EXPECT_FALSE(b.MouseUp());
    b.MouseDown();
    EXPECT_TRUE(b.MouseUp());
}
