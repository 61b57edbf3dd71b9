// Tool buttons, control buttons, status panes and progress bars on real
// windows: their pixels with classic colours and no visual style, and their
// behaviour driven by window messages and fired timers.
#include "RecordingPresenter.h"
#include "ToolbarsFixture.h"

#include "controls/FcPanel.h"
#include "controls/FcProgressBar.h"
#include "controls/FcStatusPane.h"
#include "controls/FcToolButton.h"
#include "framework/Action.h"
#include "framework/Builder.h"
#include "framework/Hint.h"
#include "framework/Menu.h"
#include "framework/Timer.h"
#include "model/Clock.h"

#include <type_traits>
#include <utility>
#include <vector>

using namespace corvale;
using corvale::test::RecordingPresenter;
using corvale::test::ToolbarsTest;

namespace {

const TColor Selection = ClassicSysColor(COLOR_INDEX_HIGHLIGHT);

// A 16 x 16 image list: image 0 solid blue, image 1 solid green.
std::unique_ptr<TImageList> TwoImages()
{
    auto list = std::make_unique<TImageList>(nullptr);
    // Pixels are written as red, green, blue from the high byte down, while TColor has red in the
    // low byte. Blue is therefore 0x0000FF here and 0xFF0000 in the checks.
    std::vector<std::uint32_t> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = x < 16 ? 0x0000FF : 0x00FF00;
    list->AddPixels(32, 16, px, clNone);
    return list;
}

} // namespace

// Follows a flat button through rest, hot and pressed by its corner pixels. The button covers 10
// to 34 both ways, so (10, 10) and (34, 34) are the opposite corners of its frame, and (22, 22)
// lies on the centred image.
TEST_F(ToolbarsTest, FlatToolButtonShowsItsFrameOnlyWhenHot)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 100);
    auto images = TwoImages();
    auto *b = Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [&](TFcToolButton &x) {
        x.SetImages(images.get());
        x.SetImageIndex(0);
        x.SetHotIndex(1);
    });
    TBitmap bmp;
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 10)), Hex(clWhite)) << "no frame at rest, the parent shows";
    EXPECT_EQ(Hex(bmp.PixelColor(22, 22)), Hex(0xFF0000)) << "the image, centred";

    // Mouse messages go to the form's window, which passes them on to the button at that point.
    SendMessageA(form.Handle(), WM_MOUSEMOVE, 0, At(20, 20));
    ASSERT_TRUE(b->MouseInControl());
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 10)), Hex(Highlight)) << "raised popup frame";
    EXPECT_EQ(Hex(bmp.PixelColor(34, 34)), Hex(Shadow));
    EXPECT_EQ(Hex(bmp.PixelColor(22, 22)), Hex(0x00FF00)) << "the hot image";

    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    EXPECT_EQ(b->State(), TToolButtonState::Down);
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 10)), Hex(Shadow)) << "sunken status frame while pressed";
    EXPECT_EQ(Hex(bmp.PixelColor(34, 34)), Hex(Highlight));
    // Releases the button so that no mouse capture is left when the form goes away.
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(20, 20));
}

// The messages carry one position and the real cursor has another. After a release the button must
// look at where the pointer really is and what covers that point, not at the position in the
// message.
TEST_F(ToolbarsTest, AfterAReleaseAButtonTurnsHotOnlyWhereNothingCoversIt)
{
    // Parks the pointer outside the form, which starts at (100, 100), so that no button is hot at
    // the start.
    SetCursorPos(0, 0);
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 120);
    auto *tool = Place<TFcToolButton>(&form, Bounds(10, 10, 40, 25), [](TFcToolButton &) {});
    auto *spin = Place<TFcControlButton>(&form, Bounds(10, 60, 40, 25), [](TFcControlButton &) {});
    // Placed later, a panel stands over the right half of both buttons.
    Place<TFcPanel>(&form, Bounds(30, 0, 60, 120), [](TFcPanel &) {});
    form.Show();
    Pump();
    // Pointers to the events let one loop drive two button classes.
    struct Button {
        const char *name;
        TControl *control;
        TNotifyEvent *onEnter, *onLeave;
    };
    const Button buttons[] = {{"tool button", tool, &tool->OnMouseEnter, &tool->OnMouseLeave},
                              {"control button", spin, &spin->OnMouseEnter, &spin->OnMouseLeave}};
    for (const Button &b : buttons) {
        SCOPED_TRACE(b.name);
        // The handlers below refer to this local, so they are cleared before the iteration ends.
        bool hot = false;
        *b.onEnter = [&](TObject *) { hot = true; };
        *b.onLeave = [&](TObject *) { hot = false; };
        // Pressed and released on the free part, the pointer ending over the
        // covered part (x 25 of the button) or the free part (x 5).
        const TPoint free{b.control->Left() + 5, b.control->Top() + 12};
        // The panel starts at form x 30 and the buttons at 10, so x 25 of a button (form x 35) is
        // covered and x 5 (form x 15) is free.
        for (const int x : {25, 5}) {
            const TPoint pointer = form.ClientToScreen(TPoint{b.control->Left() + x, free.Y});
            SetCursorPos(pointer.X, pointer.Y);
            // Lets the mouse messages caused by moving the cursor arrive before the press is sent.
            Pump();
            SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(free.X, free.Y));
            SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(free.X, free.Y));
            EXPECT_EQ(hot, x == 5) << "pointer at x " << x << " of the button";
        }
        *b.onEnter = nullptr;
        *b.onLeave = nullptr;
    }
    SetCursorPos(0, 0);
}

// Checks the two non-flat faces: a plain button with a raised bevel, and a grouped one held down
// with a sunken bevel and a dithered fill.
TEST_F(ToolbarsTest, ClassicButtonFacesAndGroupDither)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 100);
    auto *plain =
        Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [](TFcToolButton &x) { x.SetFlat(false); });
    auto *grouped = Place<TFcToolButton>(&form, Bounds(50, 10, 25, 25), [](TFcToolButton &x) {
        x.SetFlat(false);
        x.SetGroupIndex(1);
        x.SetDown(true);
    });
    TBitmap bmp;
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 10)), Hex(Highlight)) << "button-up bevel";
    EXPECT_EQ(Hex(bmp.PixelColor(34, 34)), Hex(ClassicSysColor(COLOR_INDEX_3DDKSHADOW)));
    // A grouped button held down: lowered, filled with a checker of face and highlight.
    EXPECT_EQ(Hex(bmp.PixelColor(50, 10)), Hex(Shadow));
    // Neighbouring pixels of a checker always differ. Which of the two colours comes first depends
    // on the pattern's origin, so both orders are accepted.
    const TColor a = bmp.PixelColor(60, 20), b = bmp.PixelColor(61, 20);
    EXPECT_NE(a, b);
    EXPECT_TRUE((a == Face && b == Highlight) || (a == Highlight && b == Face)) << Hex(a) << " " << Hex(b);
    (void)plain;
    (void)grouped;
}

// Samples the first and last rows inside the one-pixel frame, y 11 and 33, first hot and then
// pressed. Start and stop are white and black, so the red channel alone tells how far the gradient
// has run.
TEST_F(ToolbarsTest, GradientFaceRunsFromStartToStop)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 100);
    auto *b = Place<TFcToolButton>(&form, Bounds(10, 10, 40, 25), [](TFcToolButton &x) {
        x.SetUseGradients(true);
        // The default gradient colours are switched off so that the start and stop colours below
        // are used.
        x.SetGradientColorDefault(false);
        x.SetFrameColor(clRed);
        x.SetGradientColorStart(clWhite);
        x.SetGradientColorStop(clBlack);
    });
    SendMessageA(form.Handle(), WM_MOUSEMOVE, 0, At(20, 20));
    ASSERT_TRUE(b->MouseInControl());
    TBitmap bmp;
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(10, 10)), Hex(clRed)) << "one-pixel frame in FrameColor";
    EXPECT_EQ(Hex(bmp.PixelColor(49, 34)), Hex(clRed));
    // Horizontal bands, from the top down.
    EXPECT_GT(GetRValue(bmp.PixelColor(30, 11)), 0xE0) << "hot: from the start colour";
    EXPECT_LT(GetRValue(bmp.PixelColor(30, 33)), 0x20) << "to the stop colour";
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    PaintInto(form, bmp);
    EXPECT_LT(GetRValue(bmp.PixelColor(30, 11)), 0x20) << "pressed: reversed";
    EXPECT_GT(GetRValue(bmp.PixelColor(30, 33)), 0xE0);
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(20, 20));
}

// Drives one drop-down button through its cases in turn: no click handler, a click handler, the
// accelerator, and no menu. The presenter records each request for a menu with its position, so
// the running call count shows which presses dropped it.
TEST_F(ToolbarsTest, DropDownArrowAndMenuPoint)
{
    RecordingPresenter rec;
    // The presenter is global and rec is a local, so the previous one is put back before the test
    // returns.
    IMenuPresenter *previous = SetMenuPresenter(&rec);
    SetCursorPos(0, 0); // the pointer is away from the button when a menu closes
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(100, 100, 200, 100);
    auto *menu = new TPopupMenu(&form);
    menu->Items()->Add("&Full Edit...");
    int clicks = 0;
    TObject *dropSender = nullptr;
    auto *b = Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [&](TFcToolButton &x) {
        x.SetFlat(false);
        x.SetToolStyle(tsDropDown);
        x.SetDropDownMenu(menu);
        x.OnDropDown = [&](TObject *s) { dropSender = s; };
    });
    // The arrow part adds 14 to the 25 given, so it covers form x 35 to 48.
    EXPECT_EQ(b->Width(), 39) << "the arrow part widens the button";
    TBitmap bmp;
    PaintInto(form, bmp);
    // The triangle's point at (right edge - 8, middle + 2).
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 39 - 8, 10 + 12 + 2)), Hex(clBlack));
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 39 - 8, 10 + 12 + 3)), Hex(clWhite)) << "transparent: the form shows";

    // Without a click handler a press anywhere drops the menu below the button.
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].first, menu);
    EXPECT_EQ(rec.calls[0].second, b->ClientToScreen(TPoint{0, 25}));
    // The event's sender is the menu, not the button; the button is found through PopupComponent.
    EXPECT_EQ(dropSender, menu);
    EXPECT_EQ(menu->PopupComponent(), b);

    // With one, only the arrow part drops; the body clicks.
    b->OnClick = [&](TObject *) { ++clicks; };
    Sleep(120); // past the window in which a press counts as closing the menu
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(clicks, 2) << "the menu closed with the pointer elsewhere: the body clicks again";
    // Form x 44 lies in the arrow part, which drops the menu although a click handler is set.
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(10 + 39 - 5, 15));
    EXPECT_EQ(rec.calls.size(), 2u);

    // The accelerator of a button without a click handler drops the menu.
    form.Show();
    Pump();
    b->OnClick = nullptr;
    b->SetCaption("&Edit");
    // The result 1 reports the character as handled; it is the letter marked in "&Edit".
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, 'e'), 1);
    EXPECT_EQ(rec.calls.size(), 3u);

    // No menu at all: the accelerator and presses do nothing.
    b->SetDropDownMenu(nullptr);
    // Waits again, so that the next press is ignored for want of a menu and not because it comes
    // so soon after the last one.
    Sleep(120);
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    // The accelerator still counts as handled without a menu, and only the unchanged call count
    // shows that nothing was dropped.
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, 'e'), 1);
    EXPECT_EQ(rec.calls.size(), 3u);
    delete menu;
    EXPECT_EQ(b->DropDownMenu(), nullptr);
    SetMenuPresenter(previous);
}

// The form is pushed against the right edge of the work area, so a menu starting at the button's
// left edge would run over it.
TEST_F(ToolbarsTest, DropDownMenuStaysOnTheWorkArea)
{
    RecordingPresenter rec;
    IMenuPresenter *previous = SetMenuPresenter(&rec);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    TForm form(nullptr);
    // Without a border, the form's client area starts exactly at the position given to SetBounds.
    form.SetBorderStyle(bsNone);
    form.SetBounds(work.right - 60, 100, 60, 60);
    auto *menu = new TPopupMenu(&form);
    menu->Items()->Add("A long menu caption to push the menu off the screen");
    auto *b = Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [&](TFcToolButton &x) {
        x.SetToolStyle(tsDropDown);
        x.SetDropDownMenu(menu);
    });
    b->DropDown();
    ASSERT_EQ(rec.calls.size(), 1u);
    // The button estimates the menu's width as the text plus 56. With a text of 300 and a button
    // 39 wide, the menu would move left by 356 - 39 = 317.
    const int width = MenuTextWidth(menu->Items()->Items(0)->Caption()) + 56;
    const TPoint corner = b->ClientToScreen(TPoint{0, b->Height()});
    EXPECT_EQ(rec.calls[0].second, (TPoint{corner.X - (width - b->Width()), corner.Y}))
        << "moved left so that its estimated width ends at the button's right edge";
    SetMenuPresenter(previous);
}

// The timer's ticks are fired by hand, so the repeat is tested without waiting. The first tick
// comes after 400 ms and shortens the interval to 100 ms for those that follow.
TEST_F(ToolbarsTest, HeldControlButtonRepeatsByItsTimer)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *b = Place<TFcControlButton>(&form, Bounds(10, 10, 17, 21), [](TFcControlButton &x) {
        x.SetRepeatClicks(true);
        x.SetStyle(cbsUp);
    });
    int clicks = 0;
    b->OnClick = [&](TObject *) { ++clicks; };
    EXPECT_EQ(b->RepeatTimer(), nullptr) << "made at the first repeating press";
    // The press itself does not click; the first click comes from the timer.
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    ASSERT_NE(b->RepeatTimer(), nullptr);
    EXPECT_EQ(b->RepeatTimer()->Interval(), 400u);
    EXPECT_TRUE(b->RepeatTimer()->Enabled());
    b->RepeatTimer()->Fire(); // 400 ms
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->RepeatTimer()->Interval(), 100u);
    // Six ticks, from 500 to 1000 ms, which with the first one make seven clicks.
    for (int t = 500; t <= 1000; t += 100)
        b->RepeatTimer()->Fire();
    EXPECT_EQ(clicks, 7);
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
    EXPECT_EQ(clicks, 8) << "once more on release inside";
    EXPECT_FALSE(b->RepeatTimer()->Enabled());

    // A lost capture stops the repeat and the pressed look.
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    EXPECT_TRUE(b->ShowPressed());
    b->Perform(CM_CANCELMODE);
    EXPECT_FALSE(b->ShowPressed());
    EXPECT_FALSE(b->RepeatTimer()->Enabled());
    // The press was cancelled, so this release must not add a click to the eight.
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
    EXPECT_EQ(clicks, 8);
}

// A control button's glyph changes only through SetGlyph, which keeps
// NumGlyphs and the painting in step with it.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<TFcControlButton &>().Glyph())>>);

// The count is width divided by height when that is a whole number, with anything above four
// treated as one image. A width of 64 at height 16 gives 4 and 80 gives 1, while 50 does not
// divide evenly and changes nothing.
TEST_F(ToolbarsTest, ControlButtonNumGlyphsFollowsItsGlyph)
{
    TFcControlButton b(nullptr);
    struct Case {
        const char *name;
        int width, height, numGlyphs;
    };
    const Case cases[] = {
        {"four cells", 64, 16, 4},
        {"five cells are more than four: one", 80, 16, 1},
        {"one square cell", 16, 16, 1},
        {"three cells", 48, 16, 3},
        {"no whole number of cells: the count stays", 50, 16, 2},
        {"empty: the count stays", 0, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from 2, a value no computed case yields, so a count that was kept can
        // be told from one that was worked out.
        b.SetNumGlyphs(2);
        // The bitmap passed in is a temporary, so the button has to hold the image itself for the
        // checks that follow.
        b.SetGlyph(TBitmap(c.width, c.height));
        EXPECT_EQ(b.Glyph().Width(), c.width);
        EXPECT_EQ(b.NumGlyphs(), c.numGlyphs);
    }
}

// Checks the link both ways: caption, image, checked and enabled states go from the action to the
// button, and a click changes the button and then shows in the action.
TEST_F(ToolbarsTest, ActionKeepsCheckedAndDownInStep)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *action = new TAction(&form);
    action->SetCaption("Pause");
    action->SetImageIndex(15);
    auto *b = Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [&](TFcToolButton &x) {
        x.SetGroupIndex(1);
        // Lets a click raise the only button of its group; otherwise the click below would leave
        // it down.
        x.SetAllowAllUp(true);
        x.SetAction(action);
    });
    EXPECT_EQ(b->Caption(), "Pause");
    EXPECT_EQ(b->ImageIndex(), 15);
    action->SetChecked(true);
    EXPECT_TRUE(b->Down());
    int runs = 0;
    // Set after SetChecked, so the count covers just the click.
    action->OnExecute = [&](TObject *) { ++runs; };
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(action->Checked()) << "the button's change reaches the action";
    EXPECT_EQ(runs, 1) << "the click executes the action";
    action->SetEnabled(false);
    EXPECT_FALSE(b->Enabled());
    delete action;
    // The button has to notice that its action is gone, or it would keep a dangling pointer.
    EXPECT_EQ(b->Action(), nullptr);
}

// A fixed clock and hand-fired ticks make the redraw count exact. Each tick formats the time
// again, but only a different text may cause a redraw.
TEST_F(ToolbarsTest, ClockPaneRedrawsOnlyWhenItsTextChanges)
{
    // Times are in days, so minutes are divided by 1440: 12 * 60 + 34 = 754 minutes after midnight
    // reads 12:34. Advancing by 1 / 1440 moves the clock one minute on.
    TFixedClock clock(45000.0 + (12 * 60 + 34) / 1440.0);
    TScopedClock scoped(clock);
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *clockPane = Place<TFcClockStatus>(&form, Bounds(0, 0, 200, 19), [](TFcClockStatus &c) {
        c.SetFormat("h:nn");
        c.SetInterval(1000);
    });
    form.Show();
    Pump();
    EXPECT_EQ(clockPane->Caption(), "12:34");
    // The timer is shared by the polling panes and takes over the interval set on this one.
    EXPECT_EQ(TFcPollingStatus::SharedTimer()->Interval(), 1000u);
    const int redraws = clockPane->CaptionRedraws();
    TFcPollingStatus::SharedTimer()->Fire();
    TFcPollingStatus::SharedTimer()->Fire();
    EXPECT_EQ(clockPane->CaptionRedraws(), redraws) << "same minute, no redraw";
    clock.Advance(1.0 / 1440.0);
    TFcPollingStatus::SharedTimer()->Fire();
    EXPECT_EQ(clockPane->Caption(), "12:35");
    EXPECT_EQ(clockPane->CaptionRedraws(), redraws + 1);
}

// Replaces the formatter by one that records what it is asked, which shows the path of the time:
// it is read from the formatter's clock, passed through OnGetDateTime, then formatted.
TEST_F(ToolbarsTest, ClockPaneTakesItsTextFromTheInstalledFormatter)
{
    // The installed formatter writes into this local, so it has to be replaced before the test
    // ends.
    std::vector<std::pair<std::string, double>> asked;
    const TClockFormatter previous = SetClockFormatter({[] { return 100.0; },
                                                        [&](const std::string &format, double t) {
                                                            asked.emplace_back(format, t);
                                                            return format + "@" + std::to_string(int(t));
                                                        }});
    TForm form(nullptr);
    auto *clockPane = Place<TFcClockStatus>(&form, Bounds(0, 0, 200, 19), [](TFcClockStatus &c) {
        c.SetFormat("hh:nn");
        c.OnGetDateTime = [](TObject *, double &t) { t += 1; };
    });
    clockPane->UpdateClock();
    // The clock gives 100, the handler adds 1, and the formatter joins the format and the whole
    // number into "hh:nn@101".
    EXPECT_EQ(clockPane->Caption(), "hh:nn@101") << "the handler adjusts the time before formatting";
    ASSERT_FALSE(asked.empty());
    // Looks at the last request, since creating the pane may already have asked for a text.
    EXPECT_EQ(asked.back(), std::make_pair(std::string("hh:nn"), 101.0));
    SetClockFormatter({});
    clockPane->UpdateClock();
    EXPECT_EQ(clockPane->Caption(), "") << "without a formatter the clock shows nothing";
    SetClockFormatter(previous);
}

// The first handler deletes the pane that would be polled next. The round has to leave that one
// out without touching it and still reach the third.
TEST_F(ToolbarsTest, PollingToleratesAHandlerThatFreesAPane)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *a = Place<TFcPollingStatus>(&form, Bounds(0, 0, 50, 19));
    auto *b = Place<TFcPollingStatus>(&form, Bounds(50, 0, 50, 19));
    auto *c = Place<TFcPollingStatus>(&form, Bounds(100, 0, 50, 19));
    std::vector<std::string> seen;
    a->OnTimerExpired = [&](TObject *) {
        seen.push_back("a");
        delete b;
    };
    b->OnTimerExpired = [&](TObject *) { seen.push_back("b"); };
    c->OnTimerExpired = [&](TObject *) { seen.push_back("c"); };
    TFcPollingStatus::PollAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    c->Hide();
    seen.clear();
    // Replaced before the second round, because the old handler would delete the same pane again.
    a->OnTimerExpired = [&](TObject *) { seen.push_back("a"); };
    TFcPollingStatus::PollAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"})) << "hidden panes are skipped";
}

// Checks exact pixel columns of a solid and a segmented bar, then values out of range, then the
// percentage worked out from parts.
TEST_F(ToolbarsTest, ProgressBarStyles)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 300, 200);
    auto *solid = Place<TFcProgressBar>(&form, Bounds(10, 10, 100, 20), [](TFcProgressBar &p) {
        p.SetBorderOuter(fsNone);
        p.SetShowPercent(false);
        p.SetPercent(50);
    });
    auto *led = Place<TFcProgressBar>(&form, Bounds(10, 40, 100, 20), [](TFcProgressBar &p) {
        p.SetBorderOuter(fsNone);
        p.SetBarStyle(bsLED);
        p.SetNumSegments(10);
        p.SetPercent(50);
    });
    // Choosing the LED style switches the percentage text off without a call to SetShowPercent.
    EXPECT_FALSE(led->ShowPercent());
    EXPECT_EQ(led->InteriorOffset(), 1);
    TBitmap bmp;
    PaintInto(form, bmp);
    // The solid bar covers x 10 to 109, so 50% fills x 10 to 59, and 60 is the first column left
    // white.
    EXPECT_EQ(Hex(bmp.PixelColor(20, 20)), Hex(Selection));
    EXPECT_EQ(Hex(bmp.PixelColor(59, 20)), Hex(Selection));
    EXPECT_EQ(Hex(bmp.PixelColor(60, 20)), Hex(clWhite));
    // LED: interior (1,1)-(99,19), 10 segments of 9 with a margin of 4; five lit.
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 8, 50)), Hex(Selection)) << "segment 1";
    // The ten segments take 90 of the 98 interior pixels, leaving 4 on each side. Segment 1
    // therefore covers bar x 5 to 13, with its outline in column 13, and segment 6 covers 50 to
    // 58.
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 13, 50)), Hex(clWhite)) << "outline between segments";
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 53, 50)), Hex(clWhite)) << "segment 6 unlit";

    // Values above 100 must not draw beyond the bar: the fill ends at x 109, and segment 10 ends
    // at bar x 94, short of the margin probed at 97.
    solid->SetPercent(250);
    led->SetPercent(250);
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(109, 20)), Hex(Selection));
    EXPECT_EQ(Hex(bmp.PixelColor(110, 20)), Hex(clWhite)) << "never past the bar";
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 90, 50)), Hex(Selection)) << "every segment lit";
    EXPECT_EQ(Hex(bmp.PixelColor(10 + 97, 50)), Hex(clWhite)) << "the margin stays";

    led->SetNumSegments(0);
    EXPECT_EQ(led->NumSegments(), 1);
    PaintInto(form, bmp); // one segment, no division by zero

    // Parts and orientation.
    std::vector<int> changes;
    solid->OnChange = [&](TObject *, int p) { changes.push_back(p); };
    // No parts are complete yet, so this alone sets the percentage to 0 and reports it; 30 of 60
    // then gives the 50.
    solid->SetTotalParts(60);
    solid->SetPartsComplete(30);
    EXPECT_EQ(solid->Percent(), 50);
    EXPECT_EQ(changes, (std::vector<int>{0, 50}));
    // Taller than wide, which is enough to turn the bar vertical.
    solid->SetBounds(10, 10, 20, 100);
    EXPECT_EQ(solid->Orientation(), orVertical);
}

// Moves the pointer over two hinted buttons and fires the manager's timers by hand, following a
// hint from the pause through showing to hiding.
TEST_F(ToolbarsTest, HintShowsAfterItsPauseAndHides)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *a = Place<TFcToolButton>(&form, Bounds(10, 10, 25, 25), [](TFcToolButton &x) {
        x.SetHint("Add event");
        x.SetShowHint(true);
    });
    auto *b = Place<TFcToolButton>(&form, Bounds(40, 10, 25, 25), [](TFcToolButton &x) {
        x.SetHint("Delete");
        x.SetShowHint(true);
    });
    auto *pane =
        Place<TFcStatusPane>(&form, Bounds(0, 81, 200, 19), [](TFcStatusPane &p) { p.SetAutoHint(true); });
    form.Show();
    Pump();
    THintManager &hints = Hints();
    hints.SetHintColor(0xF0FBFF);
    hints.SetHintPause(1000);
    hints.SetHintHidePause(10000);
    std::vector<std::string> heard;
    const int id = hints.AddHintListener([&](const std::string &h) { heard.push_back(h); });

    SendMessageA(form.Handle(), WM_MOUSEMOVE, 0, At(20, 20));
    EXPECT_EQ(hints.HintControl(), a);
    // The pane gets the text as soon as the pointer enters the button, before the hint window has
    // waited out its pause.
    EXPECT_EQ(pane->Caption(), "Add event") << "an AutoHint pane shows the current hint";
    EXPECT_TRUE(hints.ShowTimer().Enabled());
    EXPECT_EQ(hints.ShowTimer().Interval(), 1000u);
    hints.ShowTimer().Fire();
    ASSERT_TRUE(hints.HintWindow().Showing());
    EXPECT_EQ(hints.HintWindow().Text(), "Add event");
    TBitmap bmp(60, 20);
    hints.HintWindow().PaintTo(bmp.Canvas().Handle(), Rect(0, 0, 60, 20));
    EXPECT_EQ(Hex(bmp.PixelColor(1, 1)), Hex(0xF0FBFF));
    EXPECT_EQ(hints.HideTimer().Interval(), 10000u);

    // On to the next hinted control: the short pause.
    SendMessageA(form.Handle(), WM_MOUSEMOVE, 0, At(50, 20));
    EXPECT_EQ(hints.HintControl(), b);
    // The hint window is already showing, so the second button gets the shorter wait.
    EXPECT_EQ(hints.ShowTimer().Interval(), hints.HintShortPause());
    hints.ShowTimer().Fire();
    EXPECT_EQ(hints.HintWindow().Text(), "Delete");
    hints.HideTimer().Fire();
    EXPECT_FALSE(hints.HintWindow().Showing());
    // The listener hears each new hint once; the window hiding by itself adds no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"Add event", "Delete"}));
    // The listener writes to a local of this test, so it must be removed before the test returns.
    hints.RemoveHintListener(id);
    hints.CancelHint();
}

// Compares the two ways to draw a disabled button, greying the normal image or using the one named
// by DisabledIndex, and then takes the image list away.
TEST_F(ToolbarsTest, DisabledImagesAndImageListChanges)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 200, 100);
    auto images = std::make_unique<TImageList>(nullptr);
    // Image 0 dark red (greys to shadow), image 1 green.
    std::vector<std::uint32_t> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px[y * 32 + x] = x < 16 ? 0x800000 : 0x00FF00;
    images->AddPixels(32, 16, px, clNone);
    // Starts smaller than an image and without a list, so that the growth to 16 x 16 can only come
    // from SetImages below.
    auto *greyed = Place<TFcToolButton>(&form, Bounds(10, 10, 10, 10), [&](TFcToolButton &x) {
        x.SetImageIndex(0);
        x.SetEnabled(false);
    });
    auto *coloured = Place<TFcToolButton>(&form, Bounds(50, 10, 25, 25), [&](TFcToolButton &x) {
        x.SetImages(images.get());
        x.SetImageIndex(0);
        x.SetDisabledIndex(1);
        x.SetEnabled(false);
    });
    greyed->SetImages(images.get());
    EXPECT_EQ(greyed->Width(), 16) << "the button grows to hold an image";
    EXPECT_EQ(greyed->Height(), 16);
    TBitmap bmp;
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(greyed->Left() + 5, greyed->Top() + 5)), Hex(Shadow))
        << "greyed by the list";
    EXPECT_EQ(Hex(bmp.PixelColor(coloured->Left() + 12, coloured->Top() + 12)), Hex(0xFF00))
        << "own disabled image";

    // The list going away leaves the buttons without images, not dangling.
    images.reset();
    EXPECT_EQ(greyed->Images(), nullptr);
    // Painting once more shows that drawing copes with the missing list.
    PaintInto(form, bmp);
}

// Checks that an AutoSize pane ignores its given width in favour of its caption, and that a tall
// progress bar fills upwards.
TEST_F(ToolbarsTest, PaneWidthAndVerticalBars)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 300, 200);
    auto *pane =
        Place<TFcStatusPane>(&form, Bounds(0, 0, 100, 19), [](TFcStatusPane &p) { p.SetAutoSize(true); });
    EXPECT_EQ(pane->Width(), 40) << "no caption: DefaultWidth";
    pane->SetCaption("Ready");
    EXPECT_GT(pane->Width(), 40);

    // The bar is 100 high from y 30, so 25% lights its last 25 rows, 75 to 99, and row 74 stays
    // white.
    auto *bar = Place<TFcProgressBar>(&form, Bounds(10, 30, 20, 100), [](TFcProgressBar &p) {
        p.SetBorderOuter(fsNone);
        p.SetShowPercent(false);
        p.SetPercent(25);
    });
    EXPECT_EQ(bar->Orientation(), orVertical);
    TBitmap bmp;
    PaintInto(form, bmp);
    EXPECT_EQ(Hex(bmp.PixelColor(20, 30 + 99)), Hex(Selection)) << "fills from the bottom";
    EXPECT_EQ(Hex(bmp.PixelColor(20, 30 + 75)), Hex(Selection));
    EXPECT_EQ(Hex(bmp.PixelColor(20, 30 + 74)), Hex(clWhite));
}

// Paints the themed variants together, with the pointer over the split button. Theme colours vary,
// so only the push button is checked, by counting pixels that are no longer the form's white.
TEST_F(ToolbarsTest, ThemedLooksPaintWhenAStyleIsActive)
{
    ThemeServices().SetVisualStylesOff(false);
    if (!ThemeServices().ThemesEnabled()) {
        ThemeServices().SetVisualStylesOff(true);
        GTEST_SKIP() << "no visual style on this system";
    }
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 300, 120);
    auto *menu = new TPopupMenu(&form);
    menu->Items()->Add("Item");
    auto *split = Place<TFcToolButton>(&form, Bounds(10, 10, 39, 25), [&](TFcToolButton &x) {
        x.SetToolStyle(tsDropDown);
        x.SetDropDownMenu(menu);
        // With a click handler set, the body and the arrow act as separate parts.
        x.OnClick = [](TObject *) {};
    });
    auto *push =
        Place<TFcToolButton>(&form, Bounds(60, 10, 25, 25), [](TFcToolButton &x) { x.SetFlat(false); });
    Place<TFcControlButton>(&form, Bounds(100, 10, 17, 21), [](TFcControlButton &x) { x.SetStyle(cbsUp); });
    Place<TFcProgressBar>(&form, Bounds(130, 10, 100, 20), [](TFcProgressBar &p) { p.SetPercent(40); });
    Place<TFcProgressBar>(&form, Bounds(130, 40, 100, 20), [](TFcProgressBar &p) {
        p.SetBarStyle(bsLED);
        p.SetPercent(40);
    });
    SendMessageA(form.Handle(), WM_MOUSEMOVE, 0, At(20, 20));
    TBitmap bmp;
    PaintInto(form, bmp);
    int painted = 0;
    for (int x = 60; x < 85; ++x)
        for (int y = 10; y < 35; ++y)
            painted += bmp.PixelColor(x, y) != ColorToRGB(clWhite);
    EXPECT_GT(painted, 20) << "the themed push button draws its frame";
    (void)split;
    (void)push;
    ThemeServices().SetVisualStylesOff(true);
}

// The shared timer exists only while there are polling panes, so deleting the last one from its
// handler also destroys the timer whose tick is still running.
TEST_F(ToolbarsTest, PollingSurvivesAHandlerThatFreesTheLastPane)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 200);
    auto *only = Place<TFcPollingStatus>(&form, Bounds(0, 0, 50, 19));
    only->OnTimerExpired = [&](TObject *) { delete only; };
    // Held in a local because SharedTimer returns null once the last pane is gone.
    TTimer *timer = TFcPollingStatus::SharedTimer();
    ASSERT_NE(timer, nullptr);
    TLifeGuard timerAlive(timer);
    timer->Fire(); // the tick frees the last pane, and the list and its timer with it
    EXPECT_FALSE(timerAlive.Alive());
    EXPECT_EQ(TFcPollingStatus::SharedTimer(), nullptr);
    auto *next = Place<TFcPollingStatus>(&form, Bounds(0, 0, 50, 19));
    // The new pane needs a timer of its own making, enabled and with the default interval, not a
    // pointer to the old one.
    EXPECT_TRUE(TFcPollingStatus::SharedTimer()->Enabled());
    EXPECT_EQ(next->Interval(), 500u) << "a new first pane starts the timer afresh";
}

// The button owns its repeat timer, so a click that deletes the button destroys the timer in the
// middle of its own tick, and neither may be used when the handler returns.
TEST_F(ToolbarsTest, RepeatingButtonFreedByItsOwnClick)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto *b = Place<TFcControlButton>(&form, Bounds(10, 10, 17, 21),
                                      [](TFcControlButton &x) { x.SetRepeatClicks(true); });
    b->OnClick = [&](TObject *) { delete b; };
    SendMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(15, 15));
    // Fetched before the tick, since b dangles afterwards.
    TTimer *timer = b->RepeatTimer();
    ASSERT_NE(timer, nullptr);
    TLifeGuard timerAlive(timer);
    timer->Fire(); // the click frees the button, and its timer inside its own tick
    EXPECT_FALSE(timerAlive.Alive());
    // The press was never released, so the form must cope with a release meant for a button that
    // no longer exists.
    SendMessageA(form.Handle(), WM_LBUTTONUP, 0, At(15, 15));
}
