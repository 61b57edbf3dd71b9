// Shows page controls as the program configures them (the main window's
// two tabs, the preferences' five) and in other looks (several rows on the
// left, the other tab styles), and writes screenshots/tabs.png under the
// build directory.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "ShownWindows.h"

#include "controls/FcPageControl.h"
#include "framework/Builder.h"

#include <cstdio>
#include <initializer_list>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// A form that carries eight page controls at fixed places, all built in its constructor. Each
// block configures a control, fills it through AddPage and only then picks the active page, since
// the page must exist to be picked. The test reaches some controls by their fields and the rest by
// walking the form's children.
class TfmTabs : public TForm {
public:
    explicit TfmTabs(TComponent *AOwner) : TForm(AOwner)
    {
        // Lives until the constructor returns, so every control and sheet below is placed within
        // it.
        TLoadingScope loading(this);
        SetBounds(0, 0, 780, 560);
        SetColor(clWhite);
        Font().SetName("Arial");
        Font().SetHeight(-13);
        pcMain = Place<TFcPageControl>(this, Bounds(8, 8, 402, 110), [&](TFcPageControl &p) {
            p.TextColors().SetSelected(0xA65300);
            p.TextColors().SetUnselected(0x505050);
            p.SetShowFocusRect(false);
            p.SetShowShadow(false);
        });
        tsEvents = AddPage(pcMain, "Events", 0xF7F7F7);
        AddPage(pcMain, "&User Accounts", 0xF7F7F7);
        pcMain->SetActivePageDefault(tsEvents);

        pcPrefs = Place<TFcPageControl>(this, Bounds(8, 128, 522, 110), [&](TFcPageControl &p) {
            p.SetColor(0xF7F7F7);
            p.TextColors().SetSelected(0xA65300);
            p.TextColors().SetUnselected(0x505050);
            p.SetRowIndent(6);
            p.SetRowOverlap(2);
            p.SetTabHeight(23);
        });
        for (const char *caption : {"&General", "&Event List", "&User Account List", "&Sounds", "&Hot Keys"})
            AddPage(pcPrefs, caption, 0xF7F7F7);
        pcPrefs->SetActivePageDefault(pcPrefs->Pages(1));

        // The tabs run along the left side, which is 230 pixels high. The six captions need more
        // than one row there, and the test checks that RowCount is above 1.
        pcLeft = Place<TFcPageControl>(this, Bounds(540, 8, 230, 230), [&](TFcPageControl &p) {
            p.SetTabOrientation(toLeft);
            p.SetTextOrientation(orVertical);
            p.SetMultiLine(true);
            p.SetShowShadow(false);
        });
        for (const char *caption : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
            AddPage(pcLeft, caption, clBtnFace);
        pcLeft->SetActivePageDefault(pcLeft->Pages(4));

        const struct {
            TFcTabStyle style;
            TFcTabOrientation orientation;
            bool soft;
        } looks[] = {{tsDoubleSlant, toBottom, true},
                     {tsCutCorner, toTop, false},
                     {tsRoundCorners, toTop, false},
                     {tsBackSlant, toRight, false}};
        int x = 8;
        for (const auto &look : looks) {
            // Tabs on the right take their room from the width, so that control is given an
            // upright shape, 150 by 240, where the others get 190 by 140.
            const bool side = look.orientation == toRight;
            auto *pc = Place<TFcPageControl>(this, Bounds(x, 250, side ? 150 : 190, side ? 240 : 140),
                                             [&](TFcPageControl &p) {
                                                 p.SetTabStyle(look.style);
                                                 p.SetTabOrientation(look.orientation);
                                                 p.SetSoftCorners(look.soft);
                                             });
            for (const char *caption : {"One", "&Two", "Three"})
                AddPage(pc, caption, clBtnFace);
            pc->SetActivePageDefault(pc->Pages(1));
            // Steps past the control just placed and a gap of 8: x is 8, 206, 404 and then 602,
            // where the narrower last control ends at 752, inside the form's width of 780.
            x += (side ? 150 : 190) + 8;
        }

        // Eight pages in 300 pixels without SetMultiLine, so that the tabs do not fit; the test
        // expects NeedScroller to be true.
        pcScrolled = Place<TFcPageControl>(this, Bounds(8, 400, 300, 100), [&](TFcPageControl &p) {
            p.SetShowCloseButton(true);
            p.SetTabSequence(tsReverse);
        });
        for (int i = 1; i <= 8; ++i)
            AddPage(pcScrolled, "Page " + std::to_string(i), clBtnFace);
        pcScrolled->SetActivePageDefault(pcScrolled->Pages(0));
        // A page other than the active one is disabled, so the picture has a disabled tab beside
        // an active one.
        pcScrolled->Pages(2)->SetTabEnabled(false);
    }

    // Gives every sheet the same 10 by 10 starting bounds, and returns the sheet so that a caller
    // can make it the active page. The colour matters to the test, which looks for it in the
    // middle of each active sheet.
    TFcTabSheet *AddPage(TFcPageControl *pc, const std::string &caption, TColor color)
    {
        return Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) {
            s.SetCaption(caption);
            s.SetColor(color);
        });
    }

    TFcPageControl *pcMain, *pcPrefs, *pcLeft, *pcScrolled;
    TFcTabSheet *tsEvents;
};

} // namespace

TEST_F(FrameworkTest, ScreenshotOfPageControls)
{
    TfmTabs form(nullptr);
    // Shows and paints the form first, so the page, row and scroller checks below ask controls
    // that have been on the screen.
    auto bmp = corvale::test::ShownClientArea(form);
    EXPECT_EQ(form.pcMain->ActivePage(), form.tsEvents);
    EXPECT_GT(form.pcLeft->RowCount(), 1);
    EXPECT_TRUE(form.pcScrolled->NeedScroller());
    // The form, and the middle of each page control's active sheet in the
    // sheet's own colour: eight controls with their tabs' captions.
    EXPECT_TRUE(corvale::test::HasColours(*bmp, 24));
    // The controls nearest the corner start at (8, 8), so this pixel is bare form.
    EXPECT_EQ(corvale::test::ColorText(bmp->PixelColor(4, 4)), corvale::test::ColorText(clWhite))
        << "the form";
    // The bitmap begins at the form's client corner. Taking this origin from a screen position
    // gives the pixel to read: a point 100 right of and 50 below the origin is pixel (100, 50).
    const TPoint origin = form.ClientToScreen({0, 0});
    for (int i = 0; i < form.ControlCount(); ++i) {
        auto *pc = dynamic_cast<TFcPageControl *>(form.Controls(i));
        if (!pc)
            continue;
        TFcTabSheet *sheet = pc->ActivePage();
        // Leaves the test here if no page is active, before the sheet is used below.
        ASSERT_NE(sheet, nullptr);
        const TPoint middle = sheet->ClientToScreen({sheet->Width() / 2, sheet->Height() / 2});
        // A sheet may have a system colour such as clBtnFace, which ColorToRGB turns into the
        // actual colour that a pixel can be compared with.
        EXPECT_EQ(corvale::test::ColorText(bmp->PixelColor(middle.X - origin.X, middle.Y - origin.Y)),
                  corvale::test::ColorText(ColorToRGB(sheet->Color())))
            << "the sheet " << sheet->Caption();
    }
    const std::string path = corvale::test::SaveBitmapPng(*bmp, "tabs");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
