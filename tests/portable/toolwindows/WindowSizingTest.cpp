// Where a borderless window takes the pointer for sizing: the band along its
// edges, the corners, and nothing inside or outside it.
#include "app/dialogs/logic/WindowSizing.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

TEST(WindowSizing, EdgesAndCornersOfTheBand)
{
    constexpr int W = 254, H = 220, Band = 4, Corner = 16;
    struct Case {
        TPoint At;
        TSizingZone Zone;
    };
    const Case cases[] = {
        {{100, 100}, TSizingZone::None},
        {{Band, 100}, TSizingZone::None},     // just inside the band
        {{Band - 1, 100}, TSizingZone::Left}, // its last pixel
        {{0, 100}, TSizingZone::Left},
        {{W - 1, 100}, TSizingZone::Right},
        {{W - Band, 100}, TSizingZone::Right},
        {{W - Band - 1, 100}, TSizingZone::None},
        {{100, 0}, TSizingZone::Top},
        {{100, H - 1}, TSizingZone::Bottom},
        {{0, 0}, TSizingZone::TopLeft},
        {{Corner - 1, 0}, TSizingZone::TopLeft}, // along the top, near the corner
        {{Corner, 0}, TSizingZone::Top},
        {{0, Corner - 1}, TSizingZone::TopLeft}, // along the left side
        {{W - 1, 0}, TSizingZone::TopRight},
        {{W - 1, H - 1}, TSizingZone::BottomRight},
        {{W - Corner, H - 1}, TSizingZone::BottomRight},
        {{W - Corner - 1, H - 1}, TSizingZone::Bottom},
        {{W - 1, H - Corner}, TSizingZone::BottomRight},
        {{0, H - 1}, TSizingZone::BottomLeft},
        {{-1, 100}, TSizingZone::None}, // outside the window
        {{W, 100}, TSizingZone::None},
        {{100, H}, TSizingZone::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SizingZoneAt(c.At, W, H, Band, Corner), c.Zone) << c.At.X << ", " << c.At.Y;
}

} // namespace
