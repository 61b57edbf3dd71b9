// Dragging tabs of a page control with real mouse input: a tab dropped on
// another moves its page there and stays current, the drop mark shows on
// the screen and goes again, a drag held past the end of the strip scrolls
// it on the timer, Escape calls the drag off, and a handler that frees the
// control ends the drag cleanly.
#include "DragFixture.h"
#include "support/win32/Painting.h"

#include "controls/FcPageControl.h"
#include "framework/Timer.h"

#include <string>
#include <vector>

using namespace corvale;
using corvale::test::DragTest;

namespace {

struct TTabsForm {
    TForm form{nullptr};
    TFcPageControl *pc = nullptr;
    std::vector<TFcTabSheet *> pages;

    explicit TTabsForm(int pageCount = 3, int width = 400)
    {
        TLoadingScope loading(&form);
        form.SetBounds(100, 100, width + 40, 220);
        form.Font().SetName("Arial");
        form.Font().SetHeight(-13);
        pc = Place<TFcPageControl>(&form, Bounds(20, 20, width, 150), [](TFcPageControl &p) {
            p.SetAllowTabDragging(true);
            p.SetShowShadow(false);
        });
        for (int i = 0; i < pageCount; ++i)
            pages.push_back(Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) {
                s.SetCaption("Page " + std::to_string(i + 1));
            }));
        pc->SetActivePageDefault(pages[0]);
    }
    // The pages' captions in page order.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < pc->PageCount(); ++i)
            out.push_back(pc->Pages(i)->Caption());
        return out;
    }
    TPoint TabCentre(int index) const
    {
        const TRect r = pc->TabRect(index);
        // Left of the middle: the slanted right side of a tab lies under its neighbour.
        return pc->ClientToScreen({r.Left + r.Width() / 3, (r.Top + r.Bottom) / 2});
    }
};

} // namespace

TEST_F(DragTest, ATabDroppedOnAnotherMovesItsPageThere)
{
    TTabsForm w;
    ShowInFront(w.form);
    // The mark stands at the end of tab 2 (after the current tab), across
    // the strip's top edge: R - 7 .. R + 8, moved back half the row depth for
    // the single slant, and Top - 2 .. Top + 6.
    const TRect target = w.pc->TabRect(2);
    const int half = w.pc->FixedDimension() / 2;
    const TRect mark = Rect(target.Right - 7 - half, target.Top - 2, target.Right + 8 - half, target.Top + 6);
    const TPoint origin = w.pc->ClientToScreen({mark.Left, mark.Top});
    const TRect onScreen = Bounds(origin.X, origin.Y, mark.Width(), mark.Height());
    auto before = ScreenPixels(onScreen);

    MoveTo(w.TabCentre(0));
    Press();
    EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
    Glide(w.TabCentre(2));
    EXPECT_TRUE(w.pc->Dragging());
    EXPECT_EQ(w.pc->DropTarget(), 2);
    ASSERT_TRUE(w.pc->DropMarkShown());
    EXPECT_EQ(w.pc->DropMark(), mark);
    auto shown = ScreenPixels(onScreen);
    EXPECT_GT(Differences(*before, *shown), 20) << "the mark's triangles are inverted on the screen";
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.pc->Dragging(); }));
    EXPECT_EQ(w.Order(), (std::vector<std::string>{"Page 2", "Page 3", "Page 1"}));
    EXPECT_EQ(w.pc->ActivePage(), w.pages[0]) << "the moved page stays current";
    EXPECT_EQ(w.pc->TabIndex(), 2);
    EXPECT_FALSE(w.pc->DropMarkShown());
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, TheDropMarkComesAndGoesWithTheTarget)
{
    TTabsForm w;
    w.pc->SetShowFocusRect(false);
    ShowInFront(w.form);
    // Tab 1 current and nothing hot: the strip as it will be once the drag has left.
    Click(w.TabCentre(1));
    const TPoint away = w.pc->ClientToScreen({w.pc->Width() / 2, w.pc->Height() + 30});
    MoveTo(away);
    ASSERT_TRUE(WaitFor([&] { return w.pc->HotIndex() == -1; }));
    Pump();
    const TPoint corner = w.pc->ClientToScreen({0, 0});
    const TRect strip = Bounds(corner.X - 4, corner.Y - 4, w.pc->Width() + 8, w.pc->FixedDimension() + 8);
    auto before = ScreenPixels(strip);
    ASSERT_TRUE(corvale::test::HasColours(*before, 4)) << "the strip is on the screen";
    MoveTo(w.TabCentre(1));
    Press();
    Glide(w.TabCentre(2));
    EXPECT_EQ(w.pc->DropTarget(), 2);
    Glide(w.TabCentre(1));
    EXPECT_EQ(w.pc->DropTarget(), -1) << "not on the tab that is dragged";
    EXPECT_FALSE(w.pc->DropMarkShown());
    Glide(w.TabCentre(0));
    EXPECT_EQ(w.pc->DropTarget(), 0);
    // Leaving the control takes the mark away.
    Glide(away);
    EXPECT_EQ(w.pc->DropTarget(), -1);
    EXPECT_FALSE(w.pc->DropMarkShown());
    EXPECT_TRUE(WaitFor([&] { return Differences(*before, *ScreenPixels(strip)) == 0; }))
        << "the screen is as it was: " << Differences(*before, *ScreenPixels(strip)) << " pixels differ";
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.pc->Dragging(); }));
    EXPECT_EQ(w.Order(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"})) << "dropped on nothing";
}

TEST_F(DragTest, EscapeCallsATabDragOff)
{
    TTabsForm w;
    ShowInFront(w.form);
    MoveTo(w.TabCentre(0));
    Press();
    Glide(w.TabCentre(2));
    ASSERT_TRUE(w.pc->DropMarkShown());
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !w.pc->Dragging(); }));
    EXPECT_FALSE(w.pc->DropMarkShown());
    Release();
    EXPECT_EQ(w.Order(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    EXPECT_EQ(w.pc->ActivePage(), w.pages[0]);
}

TEST_F(DragTest, ADragHeldPastTheEndOfTheStripScrollsIt)
{
    TTabsForm w(9, 300);
    ShowInFront(w.form);
    ASSERT_TRUE(w.pc->NeedScroller());
    ASSERT_EQ(w.pc->FirstTab(), 0);
    MoveTo(w.TabCentre(0));
    Press();
    // Over the strip where no tab is (above the slant of the last shown
    // tab), then out of the control past its right end.
    int last = 0;
    while (last + 1 < w.pc->TabCount() && w.pc->IsTabShown(last + 1))
        ++last;
    const TRect r = w.pc->TabRect(last);
    const TPoint empty{r.Right - 2, r.Top + 1};
    ASSERT_EQ(w.pc->TabAtPos(empty.X, empty.Y), -1);
    Glide(w.pc->ClientToScreen(empty));
    ASSERT_NE(w.pc->DragScrollTimer(), nullptr);
    EXPECT_TRUE(w.pc->DragScrollTimer()->Running());
    EXPECT_EQ(w.pc->DragScrollTimer()->Interval(), FcTabDragScrollFirst);
    MoveTo(w.pc->ClientToScreen({w.pc->Width() + 15, empty.Y}));
    EXPECT_TRUE(WaitFor([&] { return w.pc->FirstTab() > 0; })) << "scrolled forward by the timer";
    EXPECT_EQ(w.pc->DragScrollTimer()->Interval(), FcTabDragScrollNext);
    const int first = w.pc->FirstTab();
    EXPECT_TRUE(WaitFor([&] { return w.pc->FirstTab() > first; })) << "and on every tick";
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.pc->Dragging(); }));
    EXPECT_FALSE(w.pc->DragScrollTimer()->Running()) << "the timer stops with the drag";
}

TEST_F(DragTest, AHandlerThatFreesTheDraggedTabControlEndsTheDragCleanly)
{
    TTabsForm w;
    TLifeGuard alive(w.pc);
    // Freed once the drag has shown its mark on the third tab.
    w.pc->OnDragOver = [&](TObject *, TObject *, int, int, TDragState, bool &) {
        if (w.pc->DropTarget() == 2)
            delete w.pc;
    };
    ShowInFront(w.form);
    const TPoint third = w.TabCentre(2), second = w.TabCentre(1);
    MoveTo(w.TabCentre(0));
    Press();
    Glide(third);
    Glide(second);
    EXPECT_FALSE(alive);
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_FALSE(DragHoldsMouse());
    Release();
    Pump();
    EXPECT_TRUE(errors.empty());
}

TEST_F(DragTest, WithoutTabDraggingATabCannotBeDragged)
{
    TTabsForm w;
    w.pc->SetAllowTabDragging(false);
    ShowInFront(w.form);
    MoveTo(w.TabCentre(0));
    Press();
    Glide(w.TabCentre(2));
    EXPECT_FALSE(w.pc->Dragging());
    Release();
    EXPECT_EQ(w.Order(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
}

TEST_F(DragTest, ADroppedTabLandsBesideItsTargetWhenEarlierPagesHaveNoTab)
{
    TTabsForm w(4);
    w.pages[0]->SetTabVisible(false);
    w.pc->SetActivePage(w.pages[1]);
    ShowInFront(w.form);
    // Tabs: Page 2, Page 3, Page 4; Page 2 goes onto Page 3.
    MoveTo(w.TabCentre(0));
    Press();
    Glide(w.TabCentre(1));
    ASSERT_EQ(w.pc->DropTarget(), 1);
    Release();
    EXPECT_TRUE(WaitFor([&] { return !w.pc->Dragging(); }));
    EXPECT_EQ(w.Order(), (std::vector<std::string>{"Page 1", "Page 3", "Page 2", "Page 4"}));
    EXPECT_EQ(w.pc->ActivePage(), w.pages[1]);
    EXPECT_EQ(w.pc->TabIndex(), 1);
}
