// Where a dialog opens relative to its owner, the size rule of plain labels
// and where an image control draws its picture.
#include "framework/logic/ImageLayout.h"
#include "framework/logic/LabelLayout.h"
#include "framework/logic/Placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace corvale;

namespace {

std::string Show(const TRect &r)
{
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height()) + ")";
}

} // namespace

TEST(Placement, CentresOnTheOwnerOrTheWorkArea)
{
    // A task bar on the left: the work area does not start at 0.
    const TRect work = Rect(40, 0, 1024, 740);
    const TRect owner = Bounds(100, 100, 600, 400);
    const TRect parked = Bounds(-32000, -32000, 160, 28);
    const struct {
        const char *Name;
        std::optional<TOwnerPlacement> Owner;
        TSize Size;
        TRect Expected;
    } cases[] = {
        {"normal owner", TOwnerPlacement{owner, true, false}, {200, 100}, Bounds(300, 250, 200, 100)},
        // A minimised owner's normal rectangle is where it comes back, but
        // the window sits in the task bar: the screen is what the user sees.
        {"minimised owner", TOwnerPlacement{owner, true, true}, {200, 100}, Bounds(432, 320, 200, 100)},
        {"hidden owner", TOwnerPlacement{owner, false, false}, {200, 100}, Bounds(432, 320, 200, 100)},
        {"no owner", std::nullopt, {200, 100}, Bounds(432, 320, 200, 100)},
        // Even a rectangle a caller took from a parked window stays on screen.
        {"owner parked off screen", TOwnerPlacement{parked, true, false}, {200, 100}, Bounds(40, 0, 200, 100)},
        {"owner without size", TOwnerPlacement{Bounds(100, 100, 0, 0), true, false}, {200, 100},
         Bounds(432, 320, 200, 100)},
        {"owner near the right edge", TOwnerPlacement{Bounds(900, 100, 200, 200), true, false}, {300, 100},
         Bounds(724, 150, 300, 100)},
        {"owner near the bottom edge", TOwnerPlacement{Bounds(100, 700, 200, 200), true, false}, {100, 300},
         Bounds(150, 440, 100, 300)},
        {"owner left of the work area", TOwnerPlacement{Bounds(0, 100, 60, 60), true, false}, {100, 50},
         Bounds(40, 105, 100, 50)},
        {"larger than the work area", TOwnerPlacement{owner, true, false}, {2000, 1000},
         Bounds(40, 0, 2000, 1000)},
    };
    for (const auto &c : cases) {
        const TOwnerPlacement *owner = c.Owner ? &*c.Owner : nullptr;
        EXPECT_EQ(Show(PlaceCentred(c.Size, owner, work)), Show(c.Expected)) << c.Name;
    }
}

TEST(LabelLayout, AutoSizeFollowsTheText)
{
    const TRect bounds = Bounds(10, 20, 100, 15);
    const struct {
        const char *Name;
        bool WordWrap, RightAligned;
        TRect Expected;
    } cases[] = {
        {"plain", false, false, Bounds(10, 20, 60, 45)},
        {"right aligned keeps its right edge", false, true, Bounds(50, 20, 60, 45)},
        {"word wrap keeps its width", true, false, Bounds(10, 20, 100, 45)},
        {"word wrap right aligned", true, true, Bounds(10, 20, 100, 45)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Show(AutoSizeLabelBounds(bounds, {60, 45}, c.WordWrap, c.RightAligned)), Show(c.Expected))
            << c.Name;
}

TEST(ImageLayout, PictureAtTheCornerCentredOrStretched)
{
    const TRect client = Rect(0, 0, 100, 60);
    const struct {
        const char *Name;
        TSize Picture;
        bool Stretch, Center;
        TRect Expected;
    } cases[] = {
        {"corner", {32, 32}, false, false, Bounds(0, 0, 32, 32)},
        {"centred", {32, 32}, false, true, Bounds(34, 14, 32, 32)},
        {"centred, larger than the control", {120, 80}, false, true, Bounds(-10, -10, 120, 80)},
        {"stretched", {32, 32}, true, false, client},
        {"stretch wins over centre", {32, 32}, true, true, client},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Show(ImageDestRect(client, c.Picture, c.Stretch, c.Center)), Show(c.Expected)) << c.Name;
}
