// The page control on real windows: which page shows, which events fire for
// clicks, keys, ActivePage and hidden tabs, the main window's look by pixels,
// regions, hot tracking, the scroller and the close button.
#include "TabsFixture.h"

#include "controls/SystemQueries.h"
#include "controls/logic/ColorMath.h"
#include "framework/Timer.h"

#include <stdexcept>

using namespace corvale;
using corvale::test::TabsTest;

namespace {

// Holds Ctrl (and Shift when asked) in this thread's keyboard state.
class TKeysHeld {
public:
    // The table is read twice: one copy to put back later, one to change, so the other keys keep
    // their state. 0x80 is the bit that marks a key as down. A false flag clears its key rather
    // than leaving it alone, so TKeysHeld(true, false) means Ctrl without Shift whatever the table
    // held before.
    TKeysHeld(bool ctrl, bool shift)
    {
        GetKeyboardState(saved_);
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // The keys stay down exactly as long as the object lives, so a test that needs two
    // combinations gives each its own block.
    ~TKeysHeld() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

// Measures the text through GDI directly, so the expected row depth does not come from the control
// being tested. A negative height asks for a character height, while the returned s.cy is the
// height of the whole cell, so the two differ.
int TextHeight(const char *face, int height)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint32A(dc, "A", 1, &s);
    // The font must leave the device context before it is deleted, because GDI does not delete a
    // font that is still selected.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return s.cy;
}

} // namespace

TEST_F(TabsTest, LoadingOpensOnTheDefaultPageWithoutEvents)
{
    MainWindow w;
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    EXPECT_EQ(w.pc->TabIndex(), 0);
    EXPECT_TRUE(w.events->Visible());
    EXPECT_FALSE(w.accounts->Visible());
    EXPECT_EQ(w.pc->PageCount(), 2);
    EXPECT_EQ(w.accounts->PageIndex(), 1);
    EXPECT_EQ(w.accounts->HelpContext(), 14);
}

TEST_F(TabsTest, FixedDimensionIsTheMeasuredTextHeightPlusSix)
{
    MainWindow w;
    EXPECT_EQ(w.pc->FixedDimension(), TextHeight("Arial", -13) + 6);
    // The page fills the card inside its frame.
    const int fd = w.pc->FixedDimension();
    // One pixel of frame is left on each side, and the page starts one pixel below the row. A
    // control of 300 by 200 with a row depth of 20 gives {1, 21, 299, 199}.
    EXPECT_EQ(w.events->BoundsRect(), (TRect{1, fd + 1, w.pc->Width() - 1, w.pc->Height() - 1}));
}

TEST_F(TabsTest, ActivePageFiresChangeOncePerSwitch)
{
    MainWindow w;
    w.pc->SetActivePage(w.accounts);
    EXPECT_EQ(w.log, (std::vector<std::string>{"changing 1", "change 1"}));
    EXPECT_TRUE(w.accounts->Visible());
    EXPECT_FALSE(w.events->Visible());
    w.log.clear();
    // Setting the page that is already active must ask and report nothing, which the emptied log
    // shows.
    w.pc->SetActivePage(w.accounts);
    EXPECT_TRUE(w.log.empty());
    w.pc->SetActivePageIndex(0);
    EXPECT_EQ(w.log, (std::vector<std::string>{"changing 0", "change 0"}));
    // With two pages, 2 is the first index past the end.
    EXPECT_THROW(w.pc->SetActivePageIndex(2), std::out_of_range);
    EXPECT_EQ(w.pc->Pages(1), w.accounts);
}

TEST_F(TabsTest, VetoKeepsOnePageShown)
{
    MainWindow w;
    // This replaces the logging handler, so the outcome is read from the control's state. Page,
    // tab index and both visibility flags must still agree, since a switch stopped halfway could
    // leave two pages shown or none.
    w.pc->OnChanging = [](TObject *, int, bool &allow) { allow = false; };
    w.pc->SetActivePage(w.accounts);
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    EXPECT_EQ(w.pc->TabIndex(), 0);
    EXPECT_TRUE(w.events->Visible());
    EXPECT_FALSE(w.accounts->Visible());
}

TEST_F(TabsTest, HiddenTabsSwitchSilentlyAndTheCardFillsTheClient)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200), [](TFcPageControl &p) {
        p.SetShowCardFrame(false);
        p.SetShowShadow(false);
    });
    std::vector<TFcTabSheet *> pages;
    for (int i = 0; i < 3; ++i)
        pages.push_back(
            Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetTabVisible(false); }));
    // Both handlers raise the same counter, so a final 0 shows that neither ran during the two
    // switches.
    int events = 0;
    pc->OnChanging = [&](TObject *, int, bool &) { ++events; };
    pc->OnChange = [&](TObject *) { ++events; };
    form.HandleNeeded();
    pc->SetActivePage(pages[2]);
    EXPECT_EQ(pc->ActivePage(), pages[2]);
    EXPECT_TRUE(pages[2]->Visible());
    pc->SetActivePage(pages[0]);
    EXPECT_TRUE(pages[0]->Visible());
    EXPECT_FALSE(pages[2]->Visible());
    EXPECT_EQ(events, 0);
    // Pages and tabs are counted separately: three pages exist and one is active, yet there is no
    // tab for it to be the index of.
    EXPECT_EQ(pc->TabIndex(), -1);
    EXPECT_EQ(pc->TabCount(), 0);
    pc->UpdateLayout();
    EXPECT_EQ(pc->FixedDimension(), 0);
    // This holds only because frame and shadow are off and the row depth is 0, so nothing is taken
    // from the client area.
    EXPECT_EQ(pages[0]->BoundsRect(), pc->ClientRect());

    // Ctrl+Tab skips pages whose tab is hidden: nothing happens.
    form.SetActiveControl(pc);
    // The message carries just the Tab key, so Ctrl has to come from the thread's keyboard state.
    TKeysHeld ctrl(true, false);
    form.Perform(CM_DIALOGKEY, VK_TAB, 0);
    EXPECT_EQ(pc->ActivePage(), pages[0]);
}

TEST_F(TabsTest, HidingTheActiveTabKeepsThePageShown)
{
    MainWindow w;
    // Hiding a tab takes it out of the tab numbering but not out of the pages. The second page
    // therefore moves from tab 1 to tab 0, and the active page has tab index -1 while it stays
    // visible.
    w.events->SetTabVisible(false);
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    EXPECT_EQ(w.pc->TabIndex(), -1);
    EXPECT_TRUE(w.events->Visible());
    EXPECT_EQ(w.accounts->TabIndex(), 0);
    EXPECT_EQ(w.events->TabIndex(), -1);
    // A sheet refuses to have its visibility set directly; it changes through the page control's
    // active page.
    EXPECT_THROW(w.events->SetVisible(false), std::runtime_error);
}

TEST_F(TabsTest, InvalidPageIndexMessage)
{
    TForm form(nullptr);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200));
    TFcTabSheet *last = nullptr;
    for (int i = 0; i < 5; ++i)
        last = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10));
    try {
        last->SetPageIndex(7);
        // Reached only if the bad index was taken without an exception.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "7 is an invalid PageIndex value. PageIndex must be between 0 and 4");
    }
    last->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), last);
    // A negative index raises another type than one that is too large. std::out_of_range does not
    // derive from std::runtime_error, so a handler for the error above would not catch this one.
    EXPECT_THROW(last->SetPageIndex(-1), std::out_of_range);
}

TEST_F(TabsTest, ClickingTabsAndKeys)
{
    MainWindow w;
    auto *other = new TCustomControl(&w.form);
    other->SetParent(&w.form);
    other->SetTabStop(true);
    other->SetBounds(0, 180, 20, 20);
    ShowInFront(w.form);
    // The focus starts on a neighbouring control, so the test can tell a click that takes the
    // focus from one that leaves it alone.
    other->SetFocus();
    Pump();
    ASSERT_TRUE(other->Focused());
    const TRect second = w.pc->TabRect(1);
    // Halfway across and four pixels above the bottom, clear of the cut corner, the slant and the
    // overlap with the first tab.
    const TPoint inSecond{(second.Left + second.Right) / 2, second.Bottom - 4};
    // SendMessage runs the window procedure before it returns, so the switch can be checked at
    // once. The coordinates in the message are relative to the control and the real pointer plays
    // no part.
    SendMessageA(w.pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(inSecond));
    SendMessageA(w.pc->Handle(), WM_LBUTTONUP, 0, At(inSecond));
    EXPECT_EQ(w.pc->ActivePage(), w.accounts);
    EXPECT_EQ(w.log, (std::vector<std::string>{"changing 1", "change 1"}));
    EXPECT_TRUE(other->Focused()) << "clicking another tab does not take the focus";
    w.log.clear();
    SendMessageA(w.pc->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(inSecond));
    SendMessageA(w.pc->Handle(), WM_LBUTTONUP, 0, At(inSecond));
    Pump();
    EXPECT_TRUE(w.pc->Focused()) << "clicking the current tab does";
    EXPECT_TRUE(w.log.empty());

    // Arrows walk with wrap-around; the walk asks OnChanging once.
    w.log.clear();
    // The second and last tab is current here, so one step to the right has to wrap to the first.
    SendMessageA(w.pc->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    EXPECT_EQ(w.log, (std::vector<std::string>{"changing 0", "change 0"}));
    SendMessageA(w.pc->Handle(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(w.pc->ActivePage(), w.accounts);
    // The comparison is exact: the control asks a dialog for the arrow keys and for nothing else,
    // so Tab still moves between controls.
    EXPECT_EQ(SendMessageA(w.pc->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    w.form.Hide();
}

TEST_F(TabsTest, CtrlTabCyclesThroughThePreferencesPages)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 522, 300);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 522, 300));
    std::vector<TFcTabSheet *> pages;
    for (const char *caption : {"&General", "&Event List", "&User Account List", "&Sounds", "&Hot Keys"})
        pages.push_back(
            Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) { s.SetCaption(caption); }));
    form.HandleNeeded();
    // The starting page is set before OnChange is attached, so the counter sees only the keyboard
    // switches: five forward and one backward make the 6 expected at the end.
    pc->SetActivePage(pages[0]);
    form.SetActiveControl(pc);
    int changes = 0;
    pc->OnChange = [&](TObject *) { ++changes; };
    {
        TKeysHeld ctrl(true, false);
        for (int i = 1; i <= 5; ++i) {
            form.Perform(CM_DIALOGKEY, VK_TAB, 0);
            // Steps 1 to 4 reach pages 1 to 4, and step 5 gives 5 % 5 = 0, the wrap back to the
            // first page.
            EXPECT_EQ(pc->ActivePage(), pages[static_cast<std::size_t>(i % 5)]) << i;
        }
    }
    {
        TKeysHeld ctrlShift(true, true);
        form.Perform(CM_DIALOGKEY, VK_TAB, 0);
        EXPECT_EQ(pc->ActivePage(), pages[4]) << "Ctrl+Shift+Tab wraps backward";
    }
    EXPECT_EQ(changes, 6);
}

TEST_F(TabsTest, AcceleratorSelectsAndFocuses)
{
    MainWindow w;
    ShowInFront(w.form);
    w.form.Perform(CM_DIALOGCHAR, 'u', 0);
    EXPECT_EQ(w.pc->ActivePage(), w.accounts);
    EXPECT_EQ(w.log, (std::vector<std::string>{"changing 1", "change 1"}));
    EXPECT_TRUE(w.pc->Focused());
    // A disabled tab is skipped.
    w.pc->SetActivePage(w.events);
    w.accounts->SetTabEnabled(false);
    w.form.Perform(CM_DIALOGCHAR, 'u', 0);
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    w.form.Hide();
}

TEST_F(TabsTest, MainWindowLook)
{
    MainWindow w;
    TBitmap &bmp = PaintOnly(*w.pc);
    const int fd = w.pc->FixedDimension();
    const TRect first = w.pc->TabRect(0), second = w.pc->TabRect(1);
    // The pixel positions below are worked out from these two rectangles, so a wrong one stops the
    // test here.
    ASSERT_EQ(first.Left, 0);
    // Neighbours overlap by half the row depth, less one.
    ASSERT_EQ(second.Left, first.Right - fd / 2 + 1);
    // The current tab is filled with the control's colour.
    EXPECT_EQ(Hex(bmp.PixelColor(10, fd - 3)), Hex(Face));
    // The other tab: white at its top, button face at the card.
    const int mid = (second.Left + second.Right) / 2;
    const TColor high = bmp.PixelColor(mid, 1);
    // The fill is a gradient and row 1 may already be a little past pure white, hence a limit and
    // not an exact colour.
    EXPECT_GE(GetRValue(high), 245) << Hex(high);
    EXPECT_GE(GetBValue(high), 245) << Hex(high);
    const TColor low = bmp.PixelColor(mid, fd - 1);
    // Row fd - 1 is the last one above the card's line. It has to be near the button face, and the
    // upper limit of 250 makes sure that the fill really got darker on the way down.
    EXPECT_GT(GetRValue(low), GetRValue(ColorToRGB(Face)) - 8);
    EXPECT_LT(GetRValue(low), 250);
    // The card's top line runs under the other tab and is open under the
    // current one from one pixel right of its left side to its right end.
    EXPECT_EQ(Hex(bmp.PixelColor(0, fd)), Hex(Shadow));
    // Column 0 is left out because the tab's left side meets the line there. The line starts again
    // at first.Right itself, which the next check reads.
    for (int x = 1; x < first.Right; ++x)
        ASSERT_NE(Hex(bmp.PixelColor(x, fd)), Hex(Shadow)) << x;
    EXPECT_EQ(Hex(bmp.PixelColor(first.Right, fd)), Hex(Shadow));
    EXPECT_EQ(Hex(bmp.PixelColor(second.Right + 5, fd)), Hex(Shadow));
    // Outline: the cut top-left corner and the slant.
    EXPECT_EQ(Hex(bmp.PixelColor(0, 5)), Hex(Shadow));
    EXPECT_EQ(Hex(bmp.PixelColor(2, 0)), Hex(Shadow));
    EXPECT_NE(Hex(bmp.PixelColor(0, 0)), Hex(Shadow));
    // Captions in their colours, the current tab's with its highlight bar.
    EXPECT_GT(CountColor(bmp, first, 0xA65300), 5);
    EXPECT_GT(CountColor(bmp, second, 0x505050), 5);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 1)), Hex(HighlightBar));
}

TEST_F(TabsTest, DisabledCaptionIsEmbossed)
{
    MainWindow w;
    w.accounts->SetTabEnabled(false);
    TBitmap &bmp = PaintOnly(*w.pc);
    const TRect second = w.pc->TabRect(1);
    // The dark copy covers much of the light one, so any white left over counts, while the dark
    // copy must show clearly.
    EXPECT_GT(CountColor(bmp, second, clWhite), 0);
    EXPECT_GT(CountColor(bmp, second, Shadow), 20) << "the dark copy over the light one";
    EXPECT_EQ(CountColor(bmp, second, 0x505050), 0);
}

TEST_F(TabsTest, RegionsFollowTheOutlineAndEvictedOnesAreDeleted)
{
    MainWindow w;
    const TRect first = w.pc->TabRect(0);
    // The handle belongs to the control's cache. Callers must not delete it, nor keep it past the
    // next eviction or layout.
    HRGN region = w.pc->TabRegion(0, first);
    ASSERT_NE(region, nullptr);
    const int h = first.Height();
    EXPECT_TRUE(PtInRegion(region, 5, h / 2));
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the cut corner";
    // The same distance from the right edge is outside near the top and almost the same distance
    // is inside near the bottom, which pins down the direction of the slant.
    EXPECT_FALSE(PtInRegion(region, first.Right - 2, 1)) << "right of the slant";
    EXPECT_TRUE(PtInRegion(region, first.Right - 3, h - 2));
    EXPECT_EQ(w.pc->TabRegion(0, first), region) << "cached";
    // A second rectangle evicts the first region (capacity 1), which is deleted.
    HRGN other = w.pc->TabRegion(1, w.pc->TabRect(1));
    EXPECT_NE(other, region);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how the
    // deletion is seen from outside.
    EXPECT_EQ(GetObjectType(region), 0u);
    EXPECT_EQ(GetObjectType(other), static_cast<DWORD>(OBJ_REGION));
    // A new layout clears the cache.
    w.pc->SetTabStyle(tsDoubleSlant);
    w.pc->UpdateLayout();
    EXPECT_EQ(GetObjectType(other), 0u);
}

TEST_F(TabsTest, HotTrackingAndTheLeaveCheck)
{
    MainWindow w;
    // The form is made wide enough to leave empty strip to the right of the tabs, where the last
    // step moves the mouse.
    w.form.SetBounds(0, 0, 402, 200);
    const TPoint overCurrent{10, w.pc->FixedDimension() / 2};
    // The control learns of the mouse from this message alone; the real pointer has not moved.
    SendMessageA(w.pc->Handle(), WM_MOUSEMOVE, 0, At(overCurrent));
    EXPECT_EQ(w.pc->HotIndex(), 0);
    EXPECT_TRUE(w.pc->HotTrackTimerRunning());
    TBitmap &bmp = PaintOnly(*w.pc);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 1)), Hex(ComplementaryColor(clHighlight, 140))) << "the hot bar";

    // The pointer leaves without a message; the next tick notices it.
    SetCursorPos(1500, 1000);
    SendMessageA(w.pc->Handle(), WM_TIMER, FcTabHotTrackTimerId, 0);
    EXPECT_EQ(w.pc->HotIndex(), -1);
    EXPECT_FALSE(w.pc->HotTrackTimerRunning());
    // The pixel that showed the hot bar must show the ordinary highlight bar again, so the colour
    // follows the hot index and not the last mouse message.
    EXPECT_EQ(Hex(PaintOnly(*w.pc).PixelColor(10, 1)), Hex(HighlightBar));

    // Moving over an empty strip with nothing hot starts nothing.
    SendMessageA(w.pc->Handle(), WM_MOUSEMOVE, 0, At(380, 5));
    EXPECT_FALSE(w.pc->HotTrackTimerRunning());
}

TEST_F(TabsTest, ScrollerScrollsAndRepeats)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 200, 150));
    // Ten captions cannot fit in 200 pixels, which forces the scroller to appear.
    for (int i = 0; i < 10; ++i)
        Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10),
                           [&](TFcTabSheet &s) { s.SetCaption("Page " + std::to_string(i)); });
    form.HandleNeeded();
    pc->SetActivePageIndex(0);
    // Painting brings the layout up to date before the scroller is looked at.
    PaintOnly(*pc);
    ASSERT_TRUE(pc->NeedScroller());
    TFcTabScroller *s = pc->Scroller();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Top(), pc->FixedDimension() - s->Height() - 2) << "two pixels above the card";
    // The strip ends at 199 - 2 (the shadow's room); the scroller one pixel before.
    EXPECT_EQ(s->Left() + s->Width(), 199 - 2 - 1) << "at the strip's right end";
    EXPECT_EQ(pc->FirstTab(), 0);

    // Three pixels in from the right edge lies on the right half, which scrolls forward; three
    // pixels from the left lies on the half that scrolls back.
    const LPARAM right = At(s->Width() - 3, s->Height() / 2);
    SendMessageA(s->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, right);
    EXPECT_EQ(pc->FirstTab(), 0) << "nothing before the first delay";
    ASSERT_NE(s->RepeatTimer(), nullptr);
    EXPECT_EQ(s->RepeatTimer()->Interval(), 400u);
    // Firing the timer by hand stands for the elapsed delay. The first tick scrolls and shortens
    // the interval from 400 to 100, and the second scrolls at the faster pace.
    s->RepeatTimer()->Fire();
    EXPECT_EQ(pc->FirstTab(), 1);
    EXPECT_EQ(s->RepeatTimer()->Interval(), 100u);
    s->RepeatTimer()->Fire();
    EXPECT_EQ(pc->FirstTab(), 2);
    SendMessageA(s->Handle(), WM_LBUTTONUP, 0, right);
    EXPECT_EQ(pc->FirstTab(), 3) << "once more on release over the half";
    EXPECT_FALSE(s->RepeatTimer()->Enabled());

    // Back with the left half; off the half the release does nothing.
    const LPARAM left = At(3, s->Height() / 2);
    SendMessageA(s->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, left);
    // Pressed on one half and released on the other, neither half scrolls: the press decides which
    // half counts and the release must still be over it.
    SendMessageA(s->Handle(), WM_MOUSEMOVE, MK_LBUTTON, right);
    SendMessageA(s->Handle(), WM_LBUTTONUP, 0, right);
    EXPECT_EQ(pc->FirstTab(), 3);
    // A short click, with no timer tick in between, moves exactly one tab, and the step comes from
    // the release: 3 becomes 2.
    SendMessageA(s->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, left);
    SendMessageA(s->Handle(), WM_LBUTTONUP, 0, left);
    EXPECT_EQ(pc->FirstTab(), 2);

    // Another window taking the capture while the half is held ends the
    // repetition and the release scrolls no more.
    SendMessageA(s->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, right);
    ASSERT_TRUE(s->RepeatTimer()->Enabled());
    // Windows tells the window that it lost the capture before this call returns, so the state can
    // be checked straight away.
    ReleaseCapture();
    EXPECT_FALSE(s->RepeatTimer()->Enabled());
    EXPECT_FALSE(s->Pressed());
    // This release belongs to a press that has already been ended, so the first tab must stay at
    // 2.
    SendMessageA(s->Handle(), WM_LBUTTONUP, 0, right);
    EXPECT_EQ(pc->FirstTab(), 2);

    // Making a tab beyond the view current scrolls it into view.
    pc->SetActivePageIndex(9);
    EXPECT_TRUE(pc->IsTabShown(9));
}

TEST_F(TabsTest, CloseButtonClosesWithConsent)
{
    MainWindow w;
    w.pc->SetShowCloseButton(true);
    // The button is asked for after a paint, once the layout has given it its place and size.
    PaintOnly(*w.pc);
    TFcTabCloseButton *b = w.pc->CloseButton();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Width(), w.pc->ScrollerButtonSize());
    auto click = [&] {
        SendMessageA(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
        SendMessageA(b->Handle(), WM_LBUTTONUP, 0, At(3, 3));
    };
    // Closing needs consent, and without a handler there is nobody to give it, so the click leaves
    // both pages in place.
    click();
    EXPECT_EQ(w.pc->PageCount(), 2) << "no OnClose: nothing is closed";
    w.pc->OnClose = [](TObject *, bool &allow) { allow = true; };
    // The button closes the active page, so the last page is made active first. The selection must
    // then fall back to the page that remains, and that page must be visible.
    w.pc->SetActivePage(w.accounts);
    click();
    ASSERT_EQ(w.pc->PageCount(), 1);
    EXPECT_EQ(w.pc->ActivePage(), w.events);
    EXPECT_EQ(w.pc->TabIndex(), 0);
    EXPECT_TRUE(w.events->Visible());
}

TEST_F(TabsTest, DestroyingThePageControlFreesItsPagesOnce)
{
    TForm form(nullptr);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200));
    for (int i = 0; i < 3; ++i)
        Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10));
    pc->SetShowCloseButton(true);
    pc->SetActivePageIndex(1);
    // Taken before the deletion. The difference of 4 below is the page control and its three
    // pages; the close button does not count among the form's components.
    const int owned = form.ComponentCount();
    // The pages are freed as its children after it has let go of them, and
    // the close button is freed once.
    delete pc;
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(form.ComponentCount(), owned - 4);
}

TEST_F(TabsTest, SheetRulesHoldThroughTheBaseClass)
{
    MainWindow w;
    // Calls through the base type must still reach the sheet's own rules, so code that knows only
    // a TControl cannot get round them. Here even showing the page is refused.
    TControl *asControl = w.accounts;
    EXPECT_THROW(asControl->SetVisible(true), std::runtime_error);
    EXPECT_FALSE(w.accounts->Visible());
    // A page colour unlike the control's turns coloured tabs on, and the tab
    // takes the page's colour.
    asControl->SetColor(0x00C0FF);
    EXPECT_TRUE(w.pc->UseColoredTabs());
    EXPECT_EQ(w.accounts->Color(), 0x00C0FF);
    w.pc->SetActivePage(w.accounts);
    TBitmap &bmp = PaintOnly(*w.pc);
    const TRect second = w.pc->TabRect(1);
    EXPECT_EQ(Hex(bmp.PixelColor((second.Left + second.Right) / 2, second.Bottom - 3)), Hex(0x00C0FF));
}

TEST_F(TabsTest, AThrowingPaintHandlerLeavesTheDeviceContextBalanced)
{
    MainWindow w;
    // A first paint without the handler, so that the buffer's device context is in its normal
    // state when it is probed.
    PaintOnly(*w.pc);
    HDC dc = w.pc->PaintBuffer().Canvas().Handle();
    // SaveDC returns the depth of the saved states, and the RestoreDC after it takes the probe off
    // again. If the depth is 1 now and a paint leaves one state behind, the second probe gives 2.
    const int before = SaveDC(dc);
    RestoreDC(dc, -1);
    w.pc->OnPaintTabBackground = [](TObject *, TCanvas &, int, const TRect &, bool &) {
        throw std::runtime_error("handler failed");
    };
    // The exception must end up in the list of errors and not come out of this call.
    PaintOnly(*w.pc);
    const int after = SaveDC(dc);
    RestoreDC(dc, -1);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(errors.empty()) << "the exception reached the application";
}

TEST_F(TabsTest, SaveResourcesDropsHiddenPagesWindows)
{
    MainWindow w;
    auto *child = new TCustomControl(&w.form);
    child->SetParent(w.accounts);
    child->SetBounds(5, 5, 20, 20);
    w.pc->SetActivePage(w.accounts);
    // The child must have a window now, or its absence after the next switch would prove nothing.
    ASSERT_TRUE(child->HandleAllocated());
    w.pc->SetSaveResources(true);
    w.pc->SetActivePage(w.events);
    EXPECT_FALSE(w.accounts->HandleAllocated());
    EXPECT_FALSE(child->HandleAllocated());
    w.pc->SetActivePage(w.accounts);
    // Asking for the page's window is enough: the child's window is created again along with it.
    w.accounts->HandleNeeded();
    EXPECT_TRUE(child->HandleAllocated()) << "a page shown again gets its windows back";
}

TEST_F(TabsTest, TextColorHandlerKeepsItsColour)
{
    MainWindow w;
    std::vector<TFcTextStyle> asked;
    w.pc->OnGetTextColor = [&](TObject *, int, TFcTextStyle style, TColor &color, bool &handled) {
        asked.push_back(style);
        color = 0x0000FF;
        handled = true;
    };
    TBitmap &bmp = PaintOnly(*w.pc);
    // The order matters as well as the count: the other tab is drawn first and the current one
    // last, over the overlap. Each tab asks for its colour once per paint.
    EXPECT_EQ(asked, (std::vector<TFcTextStyle>{tsUnselected, tsSelected}));
    EXPECT_GT(CountColor(bmp, w.pc->TabRect(0), 0x0000FF), 5);
    EXPECT_EQ(CountColor(bmp, w.pc->TabRect(0), 0xA65300), 0);
}

TEST_F(TabsTest, FocusOnAHiddenTabPageGoesToItsFirstControl)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200));
    // A page without a tab leaves the control no tab to put the focus on, so the focus has to move
    // on into the page.
    auto *page = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetTabVisible(false); });
    auto *inner = new TCustomControl(&form);
    inner->SetParent(page);
    inner->SetTabStop(true);
    inner->SetBounds(10, 10, 50, 20);
    pc->SetActivePage(page);
    ShowInFront(form);
    pc->SetFocus();
    Pump();
    EXPECT_TRUE(inner->Focused());
    form.Hide();
}

TEST_F(TabsTest, TabHintsFollowTheHotTab)
{
    MainWindow w;
    w.events->SetHint("The events");
    w.pc->SetHint("Tabs");
    w.pc->SetTabHints(true);
    w.pc->Perform(CM_FONTCHANGED); // any relayout refreshes the tab records
    w.pc->UpdateLayout();
    SendMessageA(w.pc->Handle(), WM_MOUSEMOVE, 0, At(10, 8));
    EXPECT_EQ(w.pc->Hint(), "The events");
    // The control's own hint, "Tabs", does not come back over the empty part of the strip; the
    // hint is blank there.
    SendMessageA(w.pc->Handle(), WM_MOUSEMOVE, 0, At(380, 8));
    EXPECT_EQ(w.pc->Hint(), "") << "over the strip but no tab";
}

TEST_F(TabsTest, TabImagesWidenTheTabAndAreDrawn)
{
    MainWindow w;
    const int before = w.pc->TabRect(0).Width();
    const int fdBefore = w.pc->FixedDimension();
    TImageList images(nullptr);
    // One strip of 32 by 16 pixels holds two square images side by side.
    std::vector<std::uint32_t> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px[static_cast<std::size_t>(y * 32 + x)] = x < 16 ? 0x0000FF : 0x00FF00;
    images.AddPixels(32, 16, px, clNone);
    w.pc->SetImages(&images);
    w.events->SetImageIndex(0);
    w.accounts->SetImageIndex(1);
    // The second tab has green as its normal image and blue as its disabled one, so the colour
    // found there tells which of the two was drawn.
    w.accounts->SetDisabledIndex(0);
    w.accounts->SetTabEnabled(false);
    TBitmap &bmp = PaintOnly(*w.pc);
    // 16 pixels of image, and the slants grow with a row made deeper by it.
    const int fd = w.pc->FixedDimension();
    EXPECT_EQ(fd, std::max(fdBefore, 16 + 6));
    // The halves are rounded down separately. If the row grows from 20 to 22, the tab gets 16 + 2
    // * (11 - 10) = 18 pixels wider.
    EXPECT_EQ(w.pc->TabRect(0).Width(), before + 16 + 2 * (fd / 2 - fdBefore / 2));
    EXPECT_GT(CountColor(bmp, w.pc->TabRect(0), 0xFF0000), 100) << "image 0 (blue) on the first tab";
    // A disabled tab with a disabled image draws that image instead.
    EXPECT_GT(CountColor(bmp, w.pc->TabRect(1), 0xFF0000), 100);
    EXPECT_EQ(CountColor(bmp, w.pc->TabRect(1), 0x00FF00), 0);
    // The image list is declared after the window and so is destroyed before it; detaching it here
    // keeps the control from holding a list that is gone.
    w.pc->SetImages(nullptr);
}

TEST_F(TabsTest, ADirtyLayoutIsMeasuredOncePerPaint)
{
    // Counts the caption lines measured for the layout.
    class TCounting : public TFcPageControl {
    public:
        using TFcPageControl::TFcPageControl;
        int Measured = 0;

    protected:
        // Counts the call and passes it on, so the layout comes out just as without the counter.
        TSize MeasureLine(const std::string &line, bool bold) override
        {
            ++Measured;
            return TFcPageControl::MeasureLine(line, bold);
        }
    };
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto *pc = Place<TCounting>(&form, Bounds(0, 0, 300, 200));
    for (const char *caption : {"Events", "Accounts", "Extra"})
        Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [&](TFcTabSheet &s) { s.SetCaption(caption); });
    form.HandleNeeded();
    PaintOnly(*pc);
    // One layout, as a geometry query makes it.
    pc->Font().SetHeight(-15);
    // Reset after the font change, so only the work done by the query itself is counted.
    pc->Measured = 0;
    pc->TabRect(0);
    const int oneLayout = pc->Measured;
    ASSERT_GT(oneLayout, 0);
    // Drawing measures the captions it draws; a paint after a change adds
    // one layout to that.
    pc->Measured = 0;
    PaintOnly(*pc);
    const int drawing = pc->Measured;
    pc->Font().SetHeight(-13);
    pc->Measured = 0;
    PaintOnly(*pc);
    // If a layout measures 3 lines and drawing another 3, the paint after a change must total 6; a
    // second layout would make it 9.
    EXPECT_EQ(pc->Measured - drawing, oneLayout) << "a paint after a change lays the tabs out once";
}

TEST_F(TabsTest, CaptionsAreMeasuredInTheFontTheControlHasNow)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 400, 200));
    Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetCaption("&Accounts"); });
    form.HandleNeeded();
    PaintOnly(*pc);
    const int height = pc->Font().Height();
    const int first = pc->TabRect(0).Width();
    pc->Font().SetHeight(height * 2);
    PaintOnly(*pc);
    EXPECT_GT(pc->TabRect(0).Width(), first) << "a larger font, a wider tab";
    pc->Font().SetHeight(height);
    PaintOnly(*pc);
    // The width must return to exactly the old value, which it could not do if a measurement from
    // the larger font were kept.
    EXPECT_EQ(pc->TabRect(0).Width(), first) << "and back";
}

TEST_F(TabsTest, VerticalCaptionsTakeVerdanaForAFontThatCannotTurn)
{
    // The answer is replaced so that the test does not depend on the fonts installed. The query is
    // shared by all controls, so the previous one is put back at the end.
    TTrueTypeQuery previous = SetTrueTypeQuery([](TFont &font) { return font.Name() != "MS Sans Serif"; });
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    TFcPageControl *set = nullptr, *loaded = nullptr;
    {
        TLoadingScope loading(&form);
        for (TFcPageControl **pc : {&set, &loaded})
            *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200), [](TFcPageControl &p) {
                p.Font().SetName("MS Sans Serif");
                p.SetTabOrientation(toLeft);
            });
        // Vertical text is asked for while the form is still loading, so the change of font has to
        // wait until the scope closes.
        loaded->SetTextOrientation(orVertical);
        EXPECT_EQ(loaded->Font().Name(), "MS Sans Serif") << "not while the window is built";
    }
    EXPECT_EQ(loaded->Font().Name(), "Verdana") << "once it is built";
    EXPECT_EQ(set->Font().Name(), "MS Sans Serif") << "horizontal text keeps its font";
    // Outside loading the same setter changes the font at once.
    set->SetTextOrientation(orVertical);
    EXPECT_EQ(set->Font().Name(), "Verdana");
    SetTrueTypeQuery(previous);
}

TEST_F(TabsTest, AStoredLayoutCarriesTheRowDepth)
{
    MainWindow w;
    const int depth = w.pc->FixedDimension();
    ASSERT_GT(depth, 0);
    TFiler out;
    w.pc->DefineProperties(out);
    const auto stored = out.WriteProperties();
    // The lookup further down throws if the name is missing, so the test stops here instead.
    ASSERT_EQ(stored.count("FixedDimension"), 1u);
    TForm form(nullptr);
    auto *loaded = Place<TFcPageControl>(&form, Bounds(0, 0, 100, 100));
    TFiler in;
    loaded->DefineProperties(in);
    TReader r(stored.at("FixedDimension"));
    EXPECT_TRUE(in.ReadProperty("FixedDimension", r));
    // This form is never painted and its control has other bounds, so the depth can be compared
    // with the stored one before any measuring.
    EXPECT_EQ(loaded->FixedDimension(), depth) << "before its first layout";
}

TEST_F(TabsTest, TabControlsAndSheetsAreNotRedrawnWholeOnEveryResize)
{
    TForm form(nullptr);
    // A plain control first, so that the plain window class exists already.
    auto *plain = Place<TCustomControl>(&form, Bounds(0, 0, 10, 10));
    auto *pc = Place<TFcPageControl>(&form, Bounds(0, 0, 300, 200));
    auto *sheet = Place<TFcTabSheet>(pc, Bounds(0, 0, 10, 10), [](TFcTabSheet &s) { s.SetCaption("One"); });
    form.HandleNeeded();
    // These flags belong to the window class and are shared by all windows of it, so the tab
    // controls can differ from the plain control only by having classes of their own.
    const auto classStyle = [](TWinControl *c) { return GetClassLongPtrA(c->Handle(), GCL_STYLE); };
    constexpr ULONG_PTR redraw = CS_HREDRAW | CS_VREDRAW;
    // Shows that a plain control does have both flags, without which the zeros below would mean
    // little.
    ASSERT_EQ(classStyle(plain) & redraw, redraw);
    EXPECT_EQ(classStyle(pc) & redraw, 0u);
    EXPECT_EQ(classStyle(sheet) & redraw, 0u);
    // Dropping the redraw flags must not take the double-click flag with them.
    EXPECT_TRUE(classStyle(pc) & CS_DBLCLKS);
}
