// Dragging and docking as the screen shows them: the drop mark of a tab
// dragged onto another with the mouse (screenshots/drop-mark.png), a panel
// docked into a page control as a sheet of its own (docked-sheet.png), and
// a multiple-document window whose client area shows the gradient
// background behind a child form (mdi-gradient.png).
#include "support/win32/Painting.h"
#include "support/win32/RealInput.h"
#include "support/win32/ShownChrome.h"

#include "controls/FcBackground.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "framework/Builder.h"
#include "framework/DragDrop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace corvale;
using corvale::test::RealInputTest;

namespace {

class TfmTabbed : public TForm {
public:
    explicit TfmTabbed(TComponent *AOwner) : TForm(AOwner)
    {
        TLoadingScope loading(this);
        SetBorderStyle(bsNone);
        SetBounds(60, 60, 360, 180);
        SetColor(clWhite);
        Font().SetName("Arial");
        Font().SetHeight(-13);
        pcPages = Place<TFcPageControl>(this, Bounds(10, 10, 340, 160), [](TFcPageControl &p) {
            p.SetAllowTabDragging(true);
            p.SetDockSite(true);
            p.SetShowShadow(false);
            p.TextColors().SetSelected(0xA65300);
            p.TextColors().SetUnselected(0x505050);
        });
        for (const char *caption : {"Inbox", "Drafts", "Archive"})
            Place<TFcTabSheet>(pcPages, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) {
                s.SetCaption(caption);
                s.SetColor(0xF7F7F7);
            });
        pcPages->SetActivePageDefault(pcPages->Pages(0));
        pnNotes = Place<TFcPanel>(this, Bounds(0, 0, 120, 80), [](TFcPanel &p) {
            p.SetCaption("Notes\r\nfor today");
            p.SetColor(0xE8F4FF);
            p.SetVisible(false);
        });
    }

    TFcPageControl *pcPages;
    TFcPanel *pnNotes;
};

class ScreenshotTest : public RealInputTest {
protected:
    void Save(const TBitmap &shot, const std::string &name)
    {
        const std::string path = corvale::test::SaveBitmapPng(shot, name);
        ASSERT_FALSE(path.empty()) << name;
        std::printf("screenshot: %s\n", path.c_str());
    }
    // Whether Seen is Expected give or take Slack in each of red, green and blue.
    static bool Near(TColor Seen, TColor Expected, int Slack)
    {
        const TColor s = ColorToRGB(Seen), e = ColorToRGB(Expected);
        return std::abs(GetRValue(s) - GetRValue(e)) <= Slack &&
               std::abs(GetGValue(s) - GetGValue(e)) <= Slack &&
               std::abs(GetBValue(s) - GetBValue(e)) <= Slack;
    }
    TPoint TabPoint(TFcPageControl &pc, int index)
    {
        const TRect r = pc.TabRect(index);
        return pc.ClientToScreen({r.Left + r.Width() / 3, (r.Top + r.Bottom) / 2});
    }
};

} // namespace

TEST_F(ScreenshotTest, ScreenshotOfADropMark)
{
    corvale::test::ClassicLook look;
    TfmTabbed form(nullptr);
    ShowInFront(form);
    MoveTo(TabPoint(*form.pcPages, 0));
    Press();
    Glide(TabPoint(*form.pcPages, 2));
    ASSERT_TRUE(form.pcPages->DropMarkShown());
    // Read while the mark is on the screen: no repaint in between.
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    auto shot = ScreenPixels(ToTRect(window));
    Release();
    WaitFor([&] { return !form.pcPages->Dragging(); });
    // The white form around the page control, and the active sheet.
    using corvale::test::ColorText;
    EXPECT_TRUE(corvale::test::HasColours(*shot, 16));
    EXPECT_EQ(ColorText(shot->PixelColor(4, 4)), ColorText(ColorToRGB(form.Color()))) << "the form";
    TFcTabSheet *sheet = form.pcPages->ActivePage();
    const TPoint middle = sheet->ClientToScreen({sheet->Width() / 2, sheet->Height() / 2});
    EXPECT_EQ(ColorText(shot->PixelColor(middle.X - window.left, middle.Y - window.top)),
              ColorText(ColorToRGB(sheet->Color())))
        << "the sheet";
    Save(*shot, "drop-mark");
}

TEST_F(ScreenshotTest, ScreenshotOfADockedSheet)
{
    corvale::test::ClassicLook look;
    TfmTabbed form(nullptr);
    ShowInFront(form);
    form.pnNotes->SetVisible(true);
    ASSERT_TRUE(form.pnNotes->ManualDock(form.pcPages));
    ASSERT_EQ(form.pcPages->ActivePage()->Caption(), "Notes");
    Pump();
    auto shot = corvale::test::ShownWindowImage(form.Handle());
    EXPECT_TRUE(corvale::test::HasColours(*shot, 16));
    // The panel on its sheet, in its own colour at its top left corner.
    EXPECT_TRUE(corvale::test::ShowsAt(*shot, form, *form.pnNotes, {3, 3}, form.pnNotes->Color(),
                                       "the docked panel"));
    Save(*shot, "docked-sheet");
}

TEST_F(ScreenshotTest, ScreenshotOfAnMdiGradient)
{
    corvale::test::ClassicLook look;
    TForm frame(nullptr);
    {
        TLoadingScope loading(&frame);
        frame.SetFormStyle(fsMDIForm);
        frame.SetBounds(40, 40, 480, 320);
        frame.SetCaption("Documents");
        Place<TFcBackground>(&frame, Bounds(0, 0, 10, 10), [](TFcBackground &b) {
            b.SetGradientColorStart(0xF0D8B0);
            b.SetGradientColorStop(0x804020);
            b.SetGradientDirection(gdVerticalEnd);
        });
    }
    app->SetMainForm(&frame);
    ShowInFront(frame);
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    child.SetBounds(30, 30, 200, 130);
    child.SetCaption("Letter");
    child.Show();
    Pump();
    auto shot = corvale::test::ShownWindowImage(frame.Handle());
    EXPECT_TRUE(corvale::test::HasColours(*shot, 64)) << "a gradient";
    // The child's body, and the gradient from its start colour at the left
    // of the client area to its stop colour at the right.
    EXPECT_TRUE(corvale::test::ShowsAt(*shot, frame, child,
                                       {child.ClientWidth() / 2, child.ClientHeight() / 2}, child.Color(),
                                       "the child form"));
    const int middle = shot->Height() / 2;
    EXPECT_TRUE(Near(shot->PixelColor(4, middle), 0xF0D8B0, 4))
        << corvale::test::ColorText(shot->PixelColor(4, middle));
    EXPECT_TRUE(Near(shot->PixelColor(shot->Width() - 4, middle), 0x804020, 4))
        << corvale::test::ColorText(shot->PixelColor(shot->Width() - 4, middle));
    Save(*shot, "mdi-gradient");
    app->SetMainForm(nullptr);
}
