// A multiple-document main form with the gradient background: the form's
// MDI client window holds the child forms, the background paints that
// window behind them, keeps it painted while a child moves, stays aligned to
// the whole client area, and gives the window back when it goes.
#include "DragFixture.h"

#include "controls/FcBackground.h"
#include "support/win32/Painting.h"

#include <memory>

using namespace corvale;
using corvale::test::DragTest;

namespace {

// A red and blue gradient, so that the two ends differ plainly.
struct TMdiForms {
    TForm frame{nullptr};
    TFcBackground *background = nullptr;
    std::unique_ptr<TForm> child;

    TMdiForms()
    {
        {
            TLoadingScope loading(&frame);
            frame.SetFormStyle(fsMDIForm);
            frame.SetBounds(50, 50, 500, 360);
            background = Place<TFcBackground>(&frame, Bounds(0, 0, 100, 100), [](TFcBackground &b) {
                b.SetGradientColorStart(0x0000FF);
                b.SetGradientColorStop(0xFF0000);
                b.SetGradientDirection(gdHorizontalEnd);
            });
        }
    }
    void AddChild()
    {
        child = std::make_unique<TForm>(nullptr);
        child->SetFormStyle(fsMDIChild);
        child->SetBounds(10, 10, 160, 110);
        child->SetCaption("Child");
        child->Show();
    }
    // What the client window shows, read from the screen.
    std::unique_ptr<TBitmap> ClientPixels() const
    {
        RECT r{};
        GetClientRect(background->ClientWindow(), &r);
        auto shot = std::make_unique<TBitmap>(r.right, r.bottom);
        HDC dc = GetDC(background->ClientWindow());
        BitBlt(shot->Canvas().Handle(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
        ReleaseDC(background->ClientWindow(), dc);
        GdiFlush();
        return shot;
    }
};

bool Reddish(TColor c) { return (c & 0xFF) > 0xC0 && ((c >> 16) & 0xFF) < 0x40; }

} // namespace

class MdiTest : public DragTest {
protected:
    void SetUp() override
    {
        DragTest::SetUp();
        forms = std::make_unique<TMdiForms>();
        app->SetMainForm(&forms->frame);
    }
    void TearDown() override
    {
        forms.reset();
        DragTest::TearDown();
    }
    std::unique_ptr<TMdiForms> forms;
};

TEST_F(MdiTest, TheBackgroundPaintsTheClientWindowBehindTheChildren)
{
    TMdiForms &w = *forms;
    ASSERT_TRUE(w.background->PaintsClientWindow());
    ASSERT_NE(w.frame.ClientHandle(), nullptr);
    EXPECT_EQ(w.background->ClientWindow(), w.frame.ClientHandle());
    ShowInFront(w.frame);
    w.AddChild();
    EXPECT_EQ(GetParent(w.child->Handle()), w.frame.ClientHandle());
    EXPECT_EQ(w.frame.MDIChildCount(), 1);
    EXPECT_EQ(w.frame.MDIChildren(0), w.child.get());
    Pump();

    // The background covers the whole client area, and no other Align holds.
    RECT client{};
    GetClientRect(w.frame.Handle(), &client);
    EXPECT_EQ(w.background->BoundsRect(), ToTRect(client));
    w.background->SetAlign(alLeft);
    EXPECT_EQ(w.background->Align(), alClient);

    // The client window shows the background as the control composes it.
    TBitmap composed;
    w.background->Compose(composed);
    auto shot = w.ClientPixels();
    for (TPoint p :
         {TPoint{3, 3}, TPoint{shot->Width() - 4, shot->Height() / 2}, TPoint{200, shot->Height() - 4}})
        EXPECT_EQ(shot->PixelColor(p.X, p.Y), composed.PixelColor(p.X, p.Y)) << "at " << p.X << "," << p.Y;
    // Horizontal bands: red at the top, blue at the bottom.
    EXPECT_TRUE(Reddish(composed.PixelColor(3, 3))) << corvale::test::ColorText(composed.PixelColor(3, 3));

    // Where the child stood is painted again once it moves away.
    const TPoint was{40, 60};
    SetWindowPos(w.child->Handle(), nullptr, 250, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(WaitFor([&] {
        return w.ClientPixels()->PixelColor(was.X, was.Y) == composed.PixelColor(was.X, was.Y);
    })) << "the uncovered part shows the gradient, not "
        << corvale::test::ColorText(w.ClientPixels()->PixelColor(was.X, was.Y));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MdiTest, ColourChangesRepaintTheClientWindowAndTheWindowIsGivenBack)
{
    TMdiForms &w = *forms;
    ShowInFront(w.frame);
    Pump();
    w.background->SetGradientColorStart(0x00FF00);
    w.background->SetGradientColorStop(0x00FF00);
    EXPECT_TRUE(WaitFor([&] { return w.ClientPixels()->PixelColor(20, 20) == 0x00FF00; }));
    w.background->SetVisible(false);
    EXPECT_TRUE(WaitFor([&] { return w.ClientPixels()->PixelColor(20, 20) != 0x00FF00; }))
        << "a hidden background leaves the client window to itself";
    w.background->SetVisible(true);
    EXPECT_TRUE(WaitFor([&] { return w.ClientPixels()->PixelColor(20, 20) == 0x00FF00; }));
    const HWND client = w.frame.ClientHandle();
    delete w.background;
    EXPECT_TRUE(WaitFor([&] {
        HDC dc = GetDC(client);
        const COLORREF c = GetPixel(dc, 20, 20);
        ReleaseDC(client, dc);
        return c != 0x00FF00;
    })) << "freed, it gives the client window its own painting back";
}

TEST_F(MdiTest, AChildFormNeedsAnMdiMainForm)
{
    app->SetMainForm(nullptr);
    TForm child(nullptr);
    child.SetFormStyle(fsMDIChild);
    EXPECT_THROW(child.HandleNeeded(), std::logic_error);
}
