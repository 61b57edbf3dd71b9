// Check boxes, radio buttons and borders under Wine, styles off: messages in,
// pixels out of memory bitmaps.
#include "support/win32/ControlFixture.h"

#include "controls/FcBorder.h"
#include "controls/FcCheckBox.h"
#include "controls/FcRadioButton.h"
#include "controls/FcFrameController.h"
#include "controls/FcPanel.h"
#include "controls/SystemQueries.h"
#include "controls/logic/ColorMath.h"
#include "framework/Action.h"
#include "framework/Builder.h"

#include <type_traits>
#include <utility>

using namespace corvale;
using corvale::test::FrameworkTest;

// Custom glyphs change only through SetCustomGlyphs, which keeps
// UseCustomGlyphs, the glyph size and the painting in step with them.
static_assert(
    std::is_const_v<std::remove_reference_t<decltype(std::declval<TFcCheckBox &>().CustomGlyphs())>>);

namespace {

// An unusual colour, so that a pixel showing it can only be the form seen through or beside a
// control.
constexpr TColor kFormColor = 0x40C0E0;

// Holds one coloured form per test. Controls are added to it, driven by messages, and judged
// either by their state or by pixels from Snapshot.
class GlyphButtonTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The application must exist before the form is made, and TearDown therefore drops the
        // form before calling the base.
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 320, 220);
        form->SetColor(kFormColor);
    }
    void TearDown() override
    {
        form.reset();
        FrameworkTest::TearDown();
    }
    void Show()
    {
        // The pointer is shared by every test program on the display: one
        // left over the form would hot-track the control under it.
        SetCursorPos(0, 0);
        form->Show();
        Pump();
    }
    // Caption and handler are set inside the callback given to Place. The handler holds a
    // reference to the counter, so several controls may share one int, and it must outlive their
    // clicks.
    template <class T> T *Add(const TRect &bounds, const char *caption, int &clicks)
    {
        return Place<T>(form.get(), bounds, [&](T &c) {
            c.SetCaption(caption);
            c.OnClick = [&clicks](TObject *) { ++clicks; };
        });
    }
    // Sent straight to the control, past the queue and the application's dialog key handling.
    // Tests that need that handling post the message and call Pump instead.
    static void Key(TWinControl *c, UINT msg, WPARAM key) { SendMessageA(c->Handle(), msg, key, 0); }
    // Press and release at the same point of the control, both handled before this returns. Focus
    // changes that follow may still need a Pump.
    static void ClickAt(TWinControl *c, int x, int y)
    {
        SendMessageA(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(GlyphButtonTest, LibraryBitmapsAreLinkedIntoTheProgram)
{
    // State glyphs are single 13 x 13 cells, while the button glyphs below are 32 x 16, two cells
    // side by side.
    for (const char *name : {"FCCOMMON_CHECKBOX_UNCHECKED", "FCCOMMON_CHECKBOX_CHECKED", "FCCOMMON_CHECKBOX_GRAYED",
                             "FCCOMMON_RADIOBUTTON_UNCHECKED", "FCCOMMON_RADIOBUTTON_CHECKED"}) {
        TBitmap b;
        ASSERT_TRUE(b.LoadFromResourceName(GetModuleHandleA(nullptr), name)) << name;
        EXPECT_EQ(b.Width(), 13) << name;
        EXPECT_EQ(b.Height(), 13) << name;
    }
    for (const char *name : {"FCCOMMON_OK", "FCCOMMON_CANCEL", "FCCOMMON_HELP", "FCCOMMON_YES", "FCCOMMON_NO",
                             "FCCOMMON_CLOSE", "FCCOMMON_ABORT", "FCCOMMON_RETRY", "FCCOMMON_IGNORE",
                             "FCCOMMON_ALL"}) {
        TBitmap b;
        ASSERT_TRUE(b.LoadFromResourceName(GetModuleHandleA(nullptr), name)) << name;
        EXPECT_EQ(b.Width(), 32) << name;
        EXPECT_EQ(b.Height(), 16) << name;
    }
}

TEST_F(GlyphButtonTest, CheckBoxGlyphsHoldTheirKeyColoursPixelByPixel)
{
    // g grey frame, f fuchsia along the top and left, r red along the bottom
    // and right, . the 7 x 7 interior.
    static const char *const box[13] = {
        "ggggggggggggg", "gfffffffffffg", "gffffffffffrg", "gff.......rrg", "gff.......rrg",
        "gff.......rrg", "gff.......rrg", "gff.......rrg", "gff.......rrg", "gff.......rrg",
        "gffrrrrrrrrrg", "gfrrrrrrrrrrg", "ggggggggggggg"};
    // The check mark over the interior's rows 3 to 9, columns 3 to 9 (X blue, o white).
    static const char *const mark[7] = {"ooooooX", "oooooXX", "XoooXXX", "XXoXXXo",
                                        "XXXXXoo", "oXXXooo", "ooXoooo"};
    // The three check box bitmaps share one frame and differ only in the 7 x 7 interior, so each
    // needs just a letter for what fills it.
    const struct {
        const char *name;
        char interior; // 'w' white, 'b' blue, 'm' the mark
    } glyphs[] = {{"FCCOMMON_CHECKBOX_UNCHECKED", 'w'}, {"FCCOMMON_CHECKBOX_CHECKED", 'm'},
                  {"FCCOMMON_CHECKBOX_GRAYED", 'b'}};
    // Values are in TColor order, blue in the high byte: red is 0x0000FF and blue is 0xFF0000. The
    // default covers both white letters, 'w' and 'o'.
    const auto colour = [](char c) -> TColor {
        switch (c) {
        case 'g': return 0x808080;
        case 'f': return 0xFF00FF;
        case 'r': return 0x0000FF;
        case 'b':
        case 'X': return 0xFF0000;
        default: return 0xFFFFFF;
        }
    };
    for (const auto &g : glyphs) {
        TBitmap b;
        ASSERT_TRUE(b.LoadFromResourceName(GetModuleHandleA(nullptr), g.name)) << g.name;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) {
                char c = box[y][x];
                if (c == '.')
                    c = g.interior == 'm' ? mark[y - 3][x - 3] : g.interior;
                EXPECT_EQ(b.PixelColor(x, y), colour(c)) << g.name << " at " << x << ", " << y;
            }
    }
}

TEST_F(GlyphButtonTest, RadioSiblingsAreExclusiveOnTheSameParentOnly)
{
    int clicks = 0;
    auto *a = Add<TFcRadioButton>(Bounds(10, 10, 100, 20), "&One", clicks);
    auto *b = Add<TFcRadioButton>(Bounds(10, 30, 100, 20), "&Two", clicks);
    auto *panel = Place<TFcPanel>(form.get(), Bounds(150, 10, 150, 100), [](TFcPanel &) {});
    // This radio's parent is the panel, not the form, which puts it outside the group of the first
    // two. It has no click handler, so it never adds to the counter.
    auto *c = Place<TFcRadioButton>(panel, Bounds(5, 5, 100, 20), [](TFcRadioButton &r) { r.SetCaption("Other"); });
    Show();
    EXPECT_FALSE(a->TabStop()) << "not a tab stop until checked";
    // Checked first, so that checking the others afterwards would reveal any effect across
    // parents.
    c->SetChecked(true);
    a->SetChecked(true);
    EXPECT_TRUE(a->TabStop());
    EXPECT_EQ(clicks, 1) << "checking by code clicks";
    // Checking the second radio unchecks the first, which also gives up its tab stop. The count
    // rises from 1 to 2: the one being unchecked adds no click.
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(c->Checked()) << "another parent's radio is left alone";
    EXPECT_EQ(clicks, 2);
    b->SetChecked(false);
    EXPECT_FALSE(a->Checked()) << "unchecking one checks no other";
    EXPECT_EQ(clicks, 2) << "unchecking does not click";
}

TEST_F(GlyphButtonTest, RadioFocusedByKeyboardChecksAndClicksOnceByMouseToo)
{
    int clicks = 0;
    auto *a = Add<TFcRadioButton>(Bounds(10, 10, 100, 20), "One", clicks);
    auto *b = Add<TFcRadioButton>(Bounds(10, 30, 100, 20), "Two", clicks);
    Show();
    // Focus that arrives without a mouse press counts as keyboard focus, so the radio checks
    // itself and clicks.
    a->SetFocus();
    Pump();
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(clicks, 1);
    // The press also moves the focus here. If that focus checked the radio as well, the press and
    // release would count two clicks; the total must go from 1 to 2.
    ClickAt(b, 5, 5);
    Pump();
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(clicks, 2) << "the press's focus does not check; the release does, once";
    ClickAt(b, 5, 5);
    EXPECT_EQ(clicks, 2) << "an already checked radio does not click again";
}

TEST_F(GlyphButtonTest, ArrowKeyFocusesTheNextRadioWhichChecksAndClicksOnce)
{
    int clicksA = 0, clicksB = 0, clicksC = 0;
    auto *a = Add<TFcRadioButton>(Bounds(10, 10, 100, 20), "One", clicksA);
    auto *b = Add<TFcRadioButton>(Bounds(10, 30, 100, 20), "Two", clicksB);
    auto *c = Add<TFcRadioButton>(Bounds(10, 50, 100, 20), "Three", clicksC);
    Show();
    a->SetFocus();
    Pump();
    ASSERT_TRUE(a->Checked());
    // Focusing the first radio already clicked it once. Starting again from zero leaves only the
    // click caused by the Up arrow at the end.
    clicksA = 0;
    // Posted rather than sent, because arrow navigation happens while Pump runs messages through
    // the application. A message sent directly would bypass that step.
    PostMessageA(a->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    // The top two bits are those of a genuine key release: the key was down before, and is now
    // going up.
    PostMessageA(a->Handle(), WM_KEYUP, VK_DOWN, 0xC0000000);
    Pump();
    EXPECT_TRUE(b->Focused());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(clicksB, 1) << "focused by the arrow key: one click";
    EXPECT_EQ(clicksC, 0);
    EXPECT_FALSE(c->Checked()) << "the arrow stops at the next radio";
    // The way back must behave the same: the first radio gets its one click, and the second keeps
    // the one it had.
    PostMessageA(b->Handle(), WM_KEYDOWN, VK_UP, 0);
    PostMessageA(b->Handle(), WM_KEYUP, VK_UP, 0xC0000000);
    Pump();
    EXPECT_TRUE(a->Focused());
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(GlyphButtonTest, CheckBoxCyclesWithGrayedAndSpaceAndEscape)
{
    int clicks = 0;
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "&Grayed", clicks);
    // Adds the third state to the cycle, which then runs unchecked, grayed, checked and back to
    // unchecked.
    cb->SetAllowGrayed(true);
    Show();
    cb->SetFocus();
    Pump();
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        ClickAt(cb, 5, 5);
        seen.push_back(cb->State());
        // Checked is true for cbChecked alone; a grayed box reads as not checked.
        EXPECT_EQ(cb->Checked(), cb->State() == cbChecked);
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(clicks, 3);

    // Space only presses the box. The state changes on release, which leaves room for Escape to
    // cancel in between.
    Key(cb, WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(cb->ShowPressed());
    Key(cb, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(cb->ShowPressed());
    // The release still arrives after Escape, but no press is pending any more, so neither the
    // state nor the count moves.
    Key(cb, WM_KEYUP, VK_SPACE);
    EXPECT_EQ(cb->State(), cbUnchecked) << "Escape cancelled the Space press";
    EXPECT_EQ(clicks, 3);

    // A full press and release afterwards works as usual, so the cancelled one left nothing
    // behind: unchecked goes to grayed and the count to 4.
    Key(cb, WM_KEYDOWN, VK_SPACE);
    Key(cb, WM_KEYUP, VK_SPACE);
    EXPECT_EQ(cb->State(), cbGrayed);
    EXPECT_EQ(clicks, 4);
}

TEST_F(GlyphButtonTest, CheckedFromALinkedActionDoesNotClick)
{
    int clicks = 0;
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "Linked", clicks);
    auto *rb = Add<TFcRadioButton>(Bounds(10, 40, 120, 20), "Linked", clicks);
    TAction action(nullptr);
    action.SetCaption("From action");
    // Linking replaces the caption the control was created with.
    cb->SetAction(&action);
    rb->SetAction(&action);
    EXPECT_EQ(cb->Caption(), "From action");
    Show();
    // One change on the action reaches both controls. Neither may call OnClick, or a program would
    // see a click for a state it set itself.
    action.SetChecked(true);
    EXPECT_TRUE(cb->Checked());
    EXPECT_TRUE(rb->Checked());
    EXPECT_EQ(clicks, 0);
    // Clicks are held back only during the update; if that setting stayed on, later clicks by the
    // user would be lost.
    EXPECT_FALSE(cb->ClicksDisabled());
    action.SetChecked(false);
    EXPECT_FALSE(cb->Checked());
    EXPECT_EQ(clicks, 0);
    cb->SetChecked(true);
    EXPECT_EQ(clicks, 1) << "the control's own change still clicks";
    // The action is a local and is destroyed before the form, so both controls are unlinked while
    // it is still alive.
    cb->SetAction(nullptr);
    rb->SetAction(nullptr);
}

TEST_F(GlyphButtonTest, TransparentGlyphShowsTheParentThroughItsKeyColour)
{
    int clicks = 0;
    // Three variants: transparent with the bitmap glyph, transparent with the hot-track glyph, and
    // a hot-track glyph on an opaque control with a colour of its own.
    auto *classic = Add<TFcRadioButton>(Bounds(10, 10, 120, 20), "Classic", clicks);
    auto *hot = Add<TFcRadioButton>(Bounds(10, 40, 120, 20), "Hot", clicks);
    auto *opaque = Add<TFcRadioButton>(Bounds(10, 70, 120, 20), "Opaque", clicks);
    opaque->SetColor(0x80FF80);
    classic->SetTransparent(true);
    hot->SetTransparent(true);
    hot->SetHotTrack(true);
    opaque->SetHotTrack(true);
    Show();
    auto shot = Snapshot(*form);
    // Glyph at (0, 2) of each control; its corner pixel is outside the round glyph.
    EXPECT_EQ(shot->PixelColor(10, 12), kFormColor) << "classic radio corner";
    EXPECT_EQ(shot->PixelColor(10, 42), kFormColor) << "hot-track radio corner (olive key)";
    EXPECT_EQ(shot->PixelColor(10 + 60, 10 + 18), kFormColor) << "caption area";
    EXPECT_EQ(shot->PixelColor(10, 72), 0x80FF80) << "opaque: the control's colour";
    // The hot-track glyph: the centre is the window colour, the ring the frame
    // colour (stepped off the gray key), and the anti-aliased outer pixels are
    // the frame blended half and half with the pixel at the control's corner.
    EXPECT_EQ(shot->PixelColor(10 + 6, 42 + 6), ColorToRGB(clWindow));
    EXPECT_EQ(shot->PixelColor(10 + 6, 42 + 0), 0x808081);
    // Half of the frame's 0x808080 and half of the form's 0x40C0E0 gives about 0x60A0B0. The
    // opaque control blends with its own colour instead, which the next line checks.
    EXPECT_EQ(shot->PixelColor(10 + 2, 42 + 1), MixColors(clBtnShadow, kFormColor, 128));
    EXPECT_EQ(shot->PixelColor(10 + 2, 72 + 1), MixColors(clBtnShadow, 0x80FF80, 128));
}

TEST_F(GlyphButtonTest, TransparentCheckBoxShowsItsParentThroughTheKeyColourOfItsGlyphs)
{
    int clicks = 0;
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "Own glyphs", clicks);
    // Nine cells on the olive key, each with a black square in the middle.
    TBitmap strip(9 * 13, 13);
    strip.Canvas().Brush().SetColor(clOlive);
    strip.Canvas().FillRect(Rect(0, 0, 9 * 13, 13));
    strip.Canvas().Brush().SetColor(clBlack);
    for (int cell = 0; cell < 9; ++cell)
        strip.Canvas().FillRect(Rect(cell * 13 + 4, 4, cell * 13 + 9, 9));
    // Assigning a strip is enough to switch the custom glyphs on, as the assertion after it
    // requires.
    cb->SetCustomGlyphs(strip);
    ASSERT_TRUE(cb->UseCustomGlyphs());
    cb->SetTransparent(true);
    Show();
    auto shot = Snapshot(*form);
    // The glyph sits at (0, 2) of the control.
    EXPECT_EQ(shot->PixelColor(10 + 1, 12 + 1), kFormColor) << "the key shows the parent";
    EXPECT_EQ(shot->PixelColor(10 + 6, 12 + 6), 0x000000u) << "the glyph's own pixels stay";
    // The same corner pixel must change from the form's colour to the control's once transparency
    // is off, so the key colour is never painted as it stands.
    cb->SetTransparent(false);
    cb->Repaint();
    EXPECT_EQ(Snapshot(*form)->PixelColor(10 + 1, 12 + 1), ColorToRGB(cb->Color())) << "opaque: its own colour";
}

TEST_F(GlyphButtonTest, TransparentBackgroundIsRebuiltFromTheParentNotFromAnOldGlyph)
{
    int clicks = 0;
    // No caption: it would be drawn where the glyph was.
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "", clicks);
    cb->SetTransparent(true);
    cb->SetHotTrack(true);
    Show();
    auto before = Snapshot(*form);
    // Confirms that the old picture really has a glyph at the left; without one, the stale-glyph
    // check below would pass for no reason.
    ASSERT_NE(before->PixelColor(10 + 6, 12 + 6), kFormColor) << "the glyph at the left";
    // A paint without an erase (a partial update) into a DC that still holds
    // the old picture, after the glyph moved to the right edge: the background
    // must come from the parent, not from what the DC shows.
    TBitmap dc(120, 20);
    // Copies the control's own area, which starts at (10, 10) on the form, into a bitmap where it
    // starts at (0, 0).
    BitBlt(dc.Canvas().Handle(), 0, 0, 120, 20, before->Canvas().Handle(), 10, 10, SRCCOPY);
    // Left-justified puts the caption on the left and so moves the glyph to the right edge.
    cb->SetAlignment(taLeftJustify);
    SendMessageA(cb->Handle(), WM_SIZE, 0, MAKELPARAM(120, 20));
    // The DC to paint into travels in wParam, and no WM_ERASEBKGND is sent before it, so whatever
    // the control does not redraw keeps the old pixels.
    SendMessageA(cb->Handle(), WM_PAINT, reinterpret_cast<WPARAM>(dc.Canvas().Handle()), 0);
    // GDI may hold drawing calls back in a batch; they must be carried out before the bitmap's
    // pixels are read.
    GdiFlush();
    EXPECT_EQ(dc.PixelColor(6, 2 + 6), kFormColor) << "no stale glyph at the left";
    // The glyph fills columns 107 to 119 of the 120, so 113 is its middle column.
    EXPECT_NE(dc.PixelColor(120 - 7, 2 + 6), kFormColor) << "the glyph at the right";
}

TEST_F(GlyphButtonTest, FewColourDisplayDrawsNoPressedShading)
{
    int clicks = 0;
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "Depth", clicks);
    cb->SetHotTrack(true);
    Show();
    cb->SetFocus();
    Pump();
    // Only the key press is sent, which holds the box in its pressed state while both pictures are
    // taken.
    Key(cb, WM_KEYDOWN, VK_SPACE);
    ASSERT_TRUE(cb->ShowPressed());
    // The glyph's interior at (0, 2) + (6, 6).
    EXPECT_EQ(Snapshot(*form)->PixelColor(16, 18), ColorToRGB(ShadeColorDown(clWindow, 20))) << "many colours";
    // Replaces the colour-depth question with one that always answers no. The query outlives this
    // control, so the former one is put back below for the tests that follow.
    const THighColorQuery previous = SetHighColorQuery([] { return false; });
    // The box is already painted with shading, so it is drawn again under the new answer before
    // the second picture.
    cb->Repaint();
    EXPECT_EQ(Snapshot(*form)->PixelColor(16, 18), ColorToRGB(clWindow)) << "256 colours: no shading";
    SetHighColorQuery(previous);
    // Escape ends the held press, and the count must still be zero afterwards.
    Key(cb, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GlyphButtonTest, FrameControllerGivesGlyphColoursWhileItsFrameIsVisible)
{
    int clicks = 0;
    auto *cb = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "Box", clicks);
    auto *rb = Add<TFcRadioButton>(Bounds(10, 40, 120, 20), "Radio", clicks);
    auto *fc = new TFcFrameController(form.get());
    fc->SetFrameColor(0x123456);
    fc->SetDisabledColor(0x654321);
    cb->SetFrameController(fc);
    rb->SetFrameController(fc);
    // Changed after linking and by one step only, so the later check tells the controller's
    // current colour from the one it had when the controls were attached.
    fc->SetFrameColor(0x123457);
    // Being linked is not enough: until the controller's frame is visible, the control keeps its
    // own default colour.
    EXPECT_EQ(cb->FrameColor(), clBtnShadow) << "the controller's frame is hidden";
    fc->SetFrameVisible(true);
    // The casts give both pointers one type, which the braced list needs for the loop to work out
    // its element type.
    for (TFcCustomGlyphButton *c : {static_cast<TFcCustomGlyphButton *>(cb), static_cast<TFcCustomGlyphButton *>(rb)}) {
        EXPECT_EQ(c->FrameColor(), 0x123457);
        EXPECT_EQ(c->DisabledColor(), 0x654321);
    }
    // Freed by hand ahead of its owner, the form. Both controls must drop their pointers, or they
    // would go on reading a deleted controller.
    delete fc;
    EXPECT_EQ(cb->FrameController(), nullptr) << "a freed controller is forgotten";
    EXPECT_EQ(rb->FrameController(), nullptr);
}

TEST_F(GlyphButtonTest, TabOnEnterMovesTheFocus)
{
    int clicks = 0;
    auto *a = Add<TFcCheckBox>(Bounds(10, 10, 120, 20), "A", clicks);
    auto *b = Add<TFcCheckBox>(Bounds(10, 40, 120, 20), "B", clicks);
    // Set on the first box only, so Enter there should move on as Tab would, without toggling or
    // clicking.
    a->SetTabOnEnter(true);
    Show();
    a->SetFocus();
    Pump();
    // Posted, so that Pump delivers it through the application like a typed key.
    PostMessageA(a->Handle(), WM_CHAR, '\r', 0);
    Pump();
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(clicks, 0);
}

namespace {

// One border setting with the pixels that prove it: some on the expected lines, others just beside
// them to show that nothing more is drawn.
struct BorderCase {
    const char *name;
    TFrameStyleEx outer;
    // A bit mask, handed to TSides::FromMask: 1 is left, 2 is top, 8 is bottom, and 15 is all
    // four.
    unsigned sides;
    // Pixels relative to the border (50 x 20 at 20, 20) and what they show.
    std::vector<std::pair<TPoint, TColor>> pixels;
};

} // namespace

TEST_F(GlyphButtonTest, BorderPaintsTheProgramsFourRules)
{
    // Flat styles draw with a lightened shadow colour. It is resolved to plain RGB here because
    // pixels read from a bitmap never hold system colour names.
    const TColor flat = ColorToRGB(AdjustColor(clBtnShadow, 30));
    const TColor hl = ColorToRGB(clBtnHighlight);
    // A rounded box leaves its corner pixel open and sets (1, 1) instead, with the edges starting
    // at 2. A rounded style with only the left side has no corner to round, so that line runs the
    // full height, from (0, 0) to (0, 19).
    const std::vector<BorderCase> cases = {
        {"top rule", fsPopup, 2, {{{0, 0}, hl}, {{49, 0}, hl}, {{0, 1}, kFormColor}, {{49, 19}, kFormColor}}},
        {"flat top and bottom",
         fsFlat,
         2 | 8,
         {{{0, 0}, flat}, {{49, 19}, flat}, {{0, 10}, kFormColor}, {{49, 10}, kFormColor}}},
        {"rounded left line",
         fsFlatRounded,
         1,
         {{{0, 0}, flat}, {{0, 19}, flat}, {{1, 0}, kFormColor}, {{1, 10}, kFormColor}}},
        {"rounded box",
         fsFlatRounded,
         15,
         {{{0, 0}, kFormColor}, {{1, 1}, flat}, {{2, 0}, flat}, {{0, 2}, flat}, {{49, 19}, kFormColor},
          {{48, 18}, flat}, {{25, 10}, kFormColor}}},
    };
    // Each border is placed at the same spot and judged alone.
    for (const BorderCase &c : cases) {
        auto *border = Place<TFcBorder>(form.get(), Bounds(20, 20, 50, 20), [&](TFcBorder &b) {
            b.SetBorderOuter(c.outer);
            b.SetBorderSides(TSides::FromMask(c.sides));
        });
        Show();
        auto shot = Snapshot(*form);
        for (const auto &[p, color] : c.pixels)
            EXPECT_EQ(shot->PixelColor(20 + p.X, 20 + p.Y), color) << c.name << " at " << p.X << "," << p.Y;
        // Removed before the next case, whose expected form-coloured pixels would otherwise show
        // lines from this one.
        delete border;
    }
}
