// Dragging and docking as the screen shows them: the drop mark of a tab
// dragged onto another with the mouse (screenshots/drop-mark.png), a panel
// docked into a page control as a sheet of its own (docked-sheet.png), and
// a multiple-document window whose client area shows the gradient
// background behind a child form (mdi-gradient.png).
#include "support/win32/Painting.h"
#include "support/win32/RealInput.h"

#include "controls/FcBackground.h"
#include "controls/FcPageControl.h"
#include "controls/FcPanel.h"
#include "framework/Builder.h"
#include "framework/DragDrop.h"

#include <cstdio>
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
    Save(*corvale::test::ShownWindowImage(form.Handle()), "docked-sheet");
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
    Save(*corvale::test::ShownWindowImage(frame.Handle()), "mdi-gradient");
    app->SetMainForm(nullptr);
}
