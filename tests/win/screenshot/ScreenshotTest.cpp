// Shows a test window with a panel, a group box, a spacer and push buttons
// in each of their looks, and writes it as a PNG under the build directory
// (screenshots/controls.png) for a person to look at.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "ShownWindows.h"

#include "controls/FcButton.h"
#include "controls/FcPanel.h"
#include "framework/Builder.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// The window of the screenshot, built as the program builds its windows.
class TfmControls : public TForm {
public:
    explicit TfmControls(TComponent *owner) : TForm(owner)
    {
        TLoadingScope loading(this);
        SetCaption("Controls");
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 420, 300);
        SetColor(0xF7F7F7);
        pnTitle = Place<TFcPanel>(this, Bounds(0, 0, 420, 40), [&](TFcPanel &p) {
            p.SetAlign(alTop);
            p.SetBorderOuter(fsFlatRounded);
            p.SetBorderSides({sdBottom});
            p.SetColor(clWhite);
            p.SetCaption("Panels and buttons");
            p.SetAlignment(taLeftJustify);
            p.SetTextMargin(8);
            p.Font().SetName("Arial");
            p.Font().SetHeight(-16);
            p.Font().SetColor(0x505050);
        });
        pnFooter = Place<TFcPanel>(this, Bounds(0, 0, 420, 40), [&](TFcPanel &p) {
            p.SetAlign(alBottom);
            p.SetBorderOuter(fsFlat);
            p.SetBorderSides({sdTop});
            p.SetColor(0xF0F0F0);
        });
        btOk = Place<TFcButton>(pnFooter, Bounds(250, 8, 75, 25), [&](TFcButton &b) {
            b.SetCaption("OK");
            b.SetDefault(true);
            b.SetHotTrack(true);
            b.SetModalResult(mrOk);
        });
        btCancel = Place<TFcButton>(pnFooter, Bounds(335, 8, 75, 25), [&](TFcButton &b) {
            b.SetCaption("Cancel");
            b.SetCancel(true);
            b.SetHotTrack(true);
            b.SetModalResult(mrCancel);
        });
        gbOptions = Place<TFcGroupBox>(this, Bounds(10, 50, 190, 150), [&](TFcGroupBox &g) {
            g.SetCaption("&Options");
            g.SetColor(0xF7F7F7);
        });
        btClassic = Place<TFcButton>(gbOptions, Bounds(10, 25, 80, 25),
                                     [&](TFcButton &b) { b.SetCaption("Classic"); });
        btColoured = Place<TFcButton>(gbOptions, Bounds(100, 25, 80, 25), [&](TFcButton &b) {
            b.SetCaption("Coloured");
            b.SetColor(0xF0EDEC);
        });
        btDisabled = Place<TFcButton>(gbOptions, Bounds(10, 60, 80, 25), [&](TFcButton &b) {
            b.SetCaption("Disabled");
            b.SetHotTrack(true);
            b.SetEnabled(false);
        });
        btRaised = Place<TFcButton>(gbOptions, Bounds(100, 60, 80, 25), [&](TFcButton &b) {
            b.SetCaption("Raised");
            b.SetTextStyle(tsRaised);
        });
        btGroupA = Place<TFcButton>(gbOptions, Bounds(10, 95, 80, 25), [&](TFcButton &b) {
            b.SetCaption("Down");
            b.SetGroupIndex(1);
            b.SetDown(true);
        });
        btGroupB = Place<TFcButton>(gbOptions, Bounds(100, 95, 80, 25), [&](TFcButton &b) {
            b.SetCaption("Up");
            b.SetGroupIndex(1);
        });
        pnGrid = Place<TFcPanel>(this, Bounds(210, 50, 200, 70), [&](TFcPanel &p) {
            p.SetBorderOuter(fsLowered);
            p.SetShowGrid(true);
            p.SetCaption("Grid");
        });
        pnGradient = Place<TFcPanel>(this, Bounds(210, 130, 120, 70), [&](TFcPanel &p) {
            p.SetUseGradients(true);
            p.SetGradientColorStart(clWhite);
            p.SetGradientColorStop(0xE0A040);
            p.SetCaption("Gradient");
        });
        spGap = Place<TFcSpacer>(this, Bounds(340, 130, 8, 70), [&](TFcSpacer &s) { s.SetGrooved(true); });
        pnDisabled = Place<TFcPanel>(this, Bounds(355, 130, 55, 70), [&](TFcPanel &p) {
            p.SetCaption("Off");
            p.SetEnabled(false);
        });
    }

    TFcPanel *pnTitle, *pnFooter, *pnGrid, *pnGradient, *pnDisabled;
    TFcGroupBox *gbOptions;
    TFcButton *btOk, *btCancel, *btClassic, *btColoured, *btDisabled, *btRaised, *btGroupA, *btGroupB;
    TFcSpacer *spGap;
};

} // namespace

TEST_F(FrameworkTest, ScreenshotOfPanelsGroupBoxSpacerAndButtons)
{
    TfmControls form(nullptr);
    auto bmp = corvale::test::ShownClientArea(form);
    ASSERT_EQ(bmp->Width(), 420);
    // A few sanity checks that the window is what it claims to be.
    EXPECT_EQ(bmp->PixelColor(200, 5), ColorToRGB(clWhite)) << "title strip";
    EXPECT_EQ(bmp->PixelColor(200, 280), 0xF0F0F0) << "footer";
    EXPECT_EQ(bmp->PixelColor(form.spGap->Left() + 3, form.spGap->Top() + 10), ColorToRGB(clBtnShadow))
        << "groove";
    EXPECT_TRUE(corvale::test::HasColours(*bmp, 16));
    const std::string path = corvale::test::SaveBitmapPng(*bmp, "controls");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
