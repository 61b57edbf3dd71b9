// Defaults in which a tool bar differs from the panel it derives from.
#include "support/win32/ControlFixture.h"

#include "controls/FcPanel.h"
#include "controls/FcToolButton.h"
#include "controls/FcToolbar.h"
#include "framework/Bitmap.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::FrameworkTest;

// Covers two tool bar defaults: it reports no captions for docked clients where a plain panel
// does, and a button showing its caption takes its width from its own font.
TEST_F(FrameworkTest, ToolbarDrawsNoDockClientCaptionsByDefault)
{
    TFcToolbar bar(nullptr);
    TFcPanel panel(nullptr);
    EXPECT_FALSE(bar.ShowDockClientCaptions());
    EXPECT_TRUE(panel.ShowDockClientCaptions());
}

TEST_F(FrameworkTest, ToolButtonMeasuresItsCaptionInItsOwnFont)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 200);
    auto *bar = Place<TFcToolbar>(&form, Bounds(0, 0, 600, 32), [](TFcToolbar &) {});
    auto *b = Place<TFcToolButton>(bar, Bounds(0, 0, 25, 25), [](TFcToolButton &x) {
        x.SetCaption("Refresh list");
        // Set before captions are switched on, so the sizing that follows already has the large
        // font to measure.
        x.Font().SetSize(24);
    });
    bar->SetShowButtonCaptions(true);
    // One pixel is enough: only the canvas's text measurement is used, and nothing is drawn.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(b->Font());
    const int caption = measure.Canvas().TextWidth("Refresh list");
    EXPECT_GE(b->Width(), caption + 12) << "wide enough for the large caption";
}
