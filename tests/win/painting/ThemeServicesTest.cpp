// The visual-styles switch: off, every themed call declines and callers fall
// back to their plain drawing; on (where the system has a style), they draw.
#include "controls/FramePainters.h"
#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"

#include <gtest/gtest.h>
#include <vssym32.h>

using namespace corvale;

TEST(ThemeServices, SwitchedOffEveryThemedCallDeclines)
{
    TThemeServices &ts = ThemeServices();
    // The switch outlives the test, so the old value is kept and put back at the end. The checks
    // are EXPECTs, which let the test run on to that point.
    bool was = ts.VisualStylesOff();
    ts.SetVisualStylesOff(true);
    TBitmap bmp(20, 20);
    EXPECT_FALSE(ts.ThemesEnabled());
    EXPECT_EQ(ts.Theme(L"BUTTON"), nullptr);
    EXPECT_FALSE(
        ts.DrawElement(bmp.Canvas().Handle(), L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, Rect(0, 0, 20, 20)));
    // The marker value shows that a declined call leaves the output colour alone.
    TColor c = clNone;
    EXPECT_FALSE(ts.GetColor(L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, c));
    EXPECT_EQ(c, clNone);
    // When themes are off the given rectangle comes back unchanged, so callers can use the result
    // without asking first.
    EXPECT_EQ(ts.ContentRect(bmp.Canvas().Handle(), L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, Rect(1, 2, 3, 4)),
              Rect(1, 2, 3, 4));
    EXPECT_FALSE(ts.HasTransparentParts(L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL));
    ts.SetVisualStylesOff(was);
}

TEST(ThemeServices, SwitchedOnTheSystemStyleDraws)
{
    TThemeServices &ts = ThemeServices();
    bool was = ts.VisualStylesOff();
    ts.SetVisualStylesOff(false);
    if (!ts.ThemesEnabled()) {
        // GTEST_SKIP returns from the test at once, so the switch has to be put back before it.
        ts.SetVisualStylesOff(was);
        GTEST_SKIP() << "no visual style active on this system";
    }
    TBitmap bmp(40, 24);
    // Fuchsia serves as a background that the style is not expected to use, so a changed pixel
    // means something was drawn.
    bmp.Canvas().Brush().SetColor(clFuchsia);
    bmp.Canvas().FillRect(Rect(0, 0, 40, 24));
    EXPECT_TRUE(
        ts.DrawElement(bmp.Canvas().Handle(), L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, Rect(0, 0, 40, 24)));
    EXPECT_NE(bmp.PixelColor(20, 12), clFuchsia) << "the button face was drawn";
    // The themed arrow takes its colour from the style's drop-down button.
    bmp.Canvas().FillRect(Rect(0, 0, 40, 24));
    // The background was filled again just before, so the button drawn earlier cannot satisfy this
    // check.
    DrawDropDownArrow(bmp.Canvas(), Rect(0, 0, 17, 21), true, false, true);
    EXPECT_NE(bmp.PixelColor(8, 12), clFuchsia);
    // Switching off has to take effect at once, even after theme parts have been drawn.
    ts.SetVisualStylesOff(true);
    EXPECT_FALSE(ts.ThemesEnabled());
    ts.SetVisualStylesOff(was);
}
