// Shows a window with a tool bar of tool buttons in their looks, a status
// bar with a clock pane and a version pane, and progress bars in both
// styles, and writes it as screenshots/toolbars.png under the build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "ShownWindows.h"

#include "controls/FcProgressBar.h"
#include "controls/FcStatusBar.h"
#include "controls/FcStatusPane.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "framework/Builder.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "controls/FcVersionInfo.h"
#include "model/Clock.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Small pictures drawn in code: a page, a cross, a pencil-like bar and a star.
std::vector<std::uint32_t> ToolImages()
{
    // The pictures lie side by side in one strip of 64 by 16 pixels, stored row by row.
    const int n = 4;
    // Pixels that nothing draws on keep this background, the same colour that the form passes to
    // AddPixels as clFuchsia.
    std::vector<std::uint32_t> px(16 * n * 16, 0xFF00FF);
    // A row of the strip is 64 pixels long, so set(2, 6, 3, c) writes to 3 * 64 + 2 * 16 + 6 =
    // 230. Nothing checks the range: x must stay within 0 to 15, or the pixel lands in a
    // neighbouring picture.
    auto set = [&](int image, int x, int y, std::uint32_t c) { px[y * 16 * n + image * 16 + x] = c; };
    for (int y = 2; y < 14; ++y)
        for (int x = 3; x < 13; ++x)
            set(0, x, y, (x == 3 || x == 12 || y == 2 || y == 13) ? 0x404040 : 0xFFFFFF);
    // Two diagonals, each two pixels wide. The second pixel reaches x = 13 at most, so it stays
    // inside the picture.
    for (int i = 3; i < 13; ++i) {
        set(1, i, i, 0xC00000);
        set(1, 15 - i, i, 0xC00000);
        set(1, i + 1, i, 0xC00000);
        set(1, 16 - i, i, 0xC00000);
    }
    for (int y = 3; y < 13; ++y)
        for (int x = 6; x < 10; ++x)
            set(2, x, y, y < 5 ? 0x2060C0 : 0xE0A020);
    // Keeps the pixels fewer than 5 steps from (8, 8), counted across plus down, which makes a
    // diamond: (4, 8) is 4 steps away and drawn, the corner (4, 4) is 8 away and left out.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            if (std::abs(x - 8) + std::abs(y - 8) < 5)
                set(3, x, y, 0x20A040);
    return px;
}

// A form whose constructor makes the image list, the menu and the version source before the
// controls, because the controls are handed them while they are being placed. The fields let the
// test ask the finished controls for their positions, colours and captions instead of repeating
// them.
class TfmToolbars : public TForm {
public:
    explicit TfmToolbars(TComponent *owner) : TForm(owner)
    {
        SetCaption("Tool bars");
        SetBorderStyle(bsSizeable);
        SetBounds(0, 0, 420, 200);
        SetColor(0xF7F7F7);
        ilImages = new TImageList(this);
        // The strip's 64 by 16 pixels hold four pictures, which the buttons pick by index 0 to 3.
        ilImages->AddPixels(64, 16, ToolImages(), clFuchsia);
        pmEdit = new TPopupMenu(this);
        pmEdit->Items()->Add("&Full Edit...");
        viVersion = new TFcVersionInfo(this);
        tbMain = Place<TFcToolbar>(this, Bounds(0, 0, 420, 31), [&](TFcToolbar &t) {
            t.SetRowHeight(27);
            t.SetImages(ilImages);
        });
        // All six buttons of the bar are given the same bounds at (0, 0), so their places in the
        // row are not decided here.
        buFlat =
            Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) { b.SetImageIndex(0); });
        buGradient = Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
            b.SetImageIndex(1);
            b.SetUseGradients(true);
        });
        buClassic = Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
            b.SetImageIndex(2);
            b.SetFlat(false);
        });
        buDown = Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
            b.SetImageIndex(3);
            b.SetGroupIndex(1);
            b.SetDown(true);
        });
        buDisabled = Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
            b.SetImageIndex(0);
            b.SetEnabled(false);
        });
        buDropDown = Place<TFcToolButton>(tbMain, Bounds(0, 0, 25, 25), [&](TFcToolButton &b) {
            b.SetImageIndex(2);
            b.SetFlat(false);
            b.SetToolStyle(tsDropDown);
            b.SetDropDownMenu(pmEdit);
        });
        // Placed on the form and not on the tool bar, so its Left and Top are form coordinates,
        // which the test uses directly as picture coordinates.
        buClose = Place<TFcToolButton>(this, Bounds(380, 40, 25, 25), [&](TFcToolButton &b) {
            b.SetCaption("X");
            b.SetShowCaption(true);
            b.SetUseToolbarShowCaption(false);
            b.SetTransparent(false);
            b.SetColor(0x6F6FFF);
            b.Font().SetName("Arial");
            b.Font().SetColor(clWhite);
        });
        // 64 percent of 250 pixels is 160, so the filled part ends near x = 170. The test reads
        // one point well to each side of that.
        pbSolid = Place<TFcProgressBar>(this, Bounds(10, 50, 250, 20),
                                        [&](TFcProgressBar &p) { p.SetPercent(64); });
        // 70 percent of 10 segments is a whole number, 7, so no segment is partly due.
        pbLed = Place<TFcProgressBar>(this, Bounds(10, 80, 250, 20), [&](TFcProgressBar &p) {
            p.SetBarStyle(bsLED);
            p.SetNumSegments(10);
            p.SetPercent(70);
        });
        sbMain =
            Place<TFcStatusBar>(this, Bounds(0, 150, 420, 23), [&](TFcStatusBar &s) { s.SetHeight(23); });
        spVersion = Place<TFcStatusPane>(sbMain, Bounds(0, 0, 110, 23), [&](TFcStatusPane &p) {
            p.SetAlign(alRight);
            // The test compares this caption with a version written out in full, so its expected
            // text has to follow when the version changes.
            p.SetCaption("Version " + viVersion->GetVersionString(2));
        });
        csClock = Place<TFcClockStatus>(sbMain, Bounds(0, 0, 200, 23), [&](TFcClockStatus &c) {
            c.SetAlign(alClient);
            c.SetAlignment(taCenter);
            c.SetFormat("DDDD, MMMM D, YYYY - h:nn AM/PM");
        });
    }

    TImageList *ilImages;
    TPopupMenu *pmEdit;
    TFcVersionInfo *viVersion;
    TFcToolbar *tbMain;
    TFcToolButton *buFlat, *buGradient, *buClassic, *buDown, *buDisabled, *buDropDown, *buClose;
    TFcProgressBar *pbSolid, *pbLed;
    TFcStatusBar *sbMain;
    TFcStatusPane *spVersion;
    TFcClockStatus *csClock;
};

} // namespace

TEST_F(FrameworkTest, ScreenshotOfToolBarStatusBarAndProgressBars)
{
    // A fixed moment, so that the picture does not change from run to run.
    TFixedClock clock(46000.0 + (14 * 60 + 5) / 1440.0);
    // Made before the form, so that the clock pane is created and painted under the fixed time,
    // which is 845 of a day's 1440 minutes, or 14:05. Locals go in reverse order: the form first,
    // then this scope, then the clock it was given.
    TScopedClock scoped(clock);
    TfmToolbars form(nullptr);
    auto bmp = corvale::test::ShownClientArea(form);
    EXPECT_EQ(form.tbMain->Height(), 31);
    EXPECT_FALSE(form.csClock->Caption().empty());
    EXPECT_EQ(form.spVersion->Caption(), "Version 2.3.2.0");
    // The form between the bars, the close button's colour left of its "X",
    // and the solid bar filled at a fifth of its width, empty at nine tenths.
    using corvale::test::ColorText;
    EXPECT_TRUE(corvale::test::HasColours(*bmp, 8));
    // This point is right of the progress bars, which end at x = 260, below the second one, which
    // ends at y = 100, and above the status bar placed at 150.
    EXPECT_EQ(ColorText(bmp->PixelColor(300, 115)), ColorText(ColorToRGB(form.Color()))) << "the form";
    // With the bounds given above this is pixel (383, 52), 3 pixels in from the button's left
    // edge.
    EXPECT_EQ(ColorText(bmp->PixelColor(form.buClose->Left() + 3,
                                        form.buClose->Top() + form.buClose->Height() / 2)),
              ColorText(ColorToRGB(form.buClose->Color())))
        << "the close button";
    const int barMiddle = form.pbSolid->Top() + form.pbSolid->Height() / 2;
    // A fifth of 250 is 50, so this reads x = 60, inside the filled part.
    EXPECT_EQ(ColorText(bmp->PixelColor(form.pbSolid->Left() + form.pbSolid->Width() / 5, barMiddle)),
              ColorText(ColorToRGB(form.pbSolid->BarColor())))
        << "the bar's filled part";
    // Nine tenths of 250 is 225, so this reads x = 235, beyond the filled part.
    EXPECT_EQ(ColorText(bmp->PixelColor(form.pbSolid->Left() + form.pbSolid->Width() * 9 / 10, barMiddle)),
              ColorText(ColorToRGB(form.pbSolid->BackColor())))
        << "the bar's empty part";
    const std::string path = corvale::test::SaveBitmapPng(*bmp, "toolbars");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
