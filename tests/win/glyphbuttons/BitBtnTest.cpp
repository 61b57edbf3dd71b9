// Bit buttons and menu buttons under Wine, styles off: kinds, glyph cells,
// image-list glyphs of a disabled button, dropping a menu and its guards.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "controls/FcMenuButton.h"
#include "framework/Action.h"
#include "controls/SystemQueries.h"
#include "framework/Builder.h"

#include <type_traits>
#include <utility>

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;

// The glyph changes only through SetGlyph, which keeps NumGlyphs and the
// painting in step with it.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<TFcBitBtn &>().Glyph())>>);

namespace {

// Stands in for the real menu. It notes which menu was asked for and where, then returns at once
// with no item chosen, so a test can drop a menu without waiting for a user to close it.
struct RecordingPresenter : IMenuPresenter {
    std::vector<std::pair<TPopupMenu *, TPoint>> calls;
    TMenuItem *Present(TPopupMenu &menu, TPoint screen) override
    {
        calls.emplace_back(&menu, screen);
        return nullptr;
    }
};

class BitBtnTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the application object that the form is then
        // built under.
        FrameworkTest::SetUp();
        previous = SetMenuPresenter(&presenter);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 320, 200);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the form and its buttons go while the recording presenter
        // and the application still exist, then the earlier presenter returns, and the application
        // is torn down last.
        form.reset();
        SetMenuPresenter(previous);
        FrameworkTest::TearDown();
    }
    void Show()
    {
        form->Show();
        Pump();
    }
    // Builds the button with a two-entry menu and stores the menu in the fixture. The click
    // handler keeps a reference to the caller's counter, so that int must outlive any clicking.
    TFcMenuButton *AddMenuButton(int left, int top, int &clicks)
    {
        menu = new TPopupMenu(form.get());
        menu->Items()->Add("&Description");
        menu->Items()->Add("&Password");
        return Place<TFcMenuButton>(form.get(), Bounds(left, top, 110, 25), [&](TFcMenuButton &b) {
            b.SetCaption("Insert");
            b.SetDropDownMenu(menu);
            b.OnClick = [&clicks](TObject *) { ++clicks; };
        });
    }
    // Sends directly to the window procedure, so the effect is complete on return and no Pump is
    // needed. The button flag accompanies only the press, as the button is already up when a
    // release arrives.
    static void Press(TWinControl *c, UINT msg, int x = 5, int y = 5)
    {
        SendMessageA(c->Handle(), msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }

    PlatformRecorder platform;
    RecordingPresenter presenter;
    IMenuPresenter *previous = nullptr;
    std::unique_ptr<TForm> form;
    // Not owned here: the form is passed as the menu's owner. It stays null until AddMenuButton
    // runs.
    TPopupMenu *menu = nullptr;
};

} // namespace

TEST_F(BitBtnTest, KindSetsCaptionRoleAndGlyphAndReadsCustomOnceChanged)
{
    auto *b = Place<TFcBitBtn>(form.get(), Bounds(10, 10, 75, 25), [](TFcBitBtn &) {});
    // One call sets caption, role, modal result and glyph together. The 32-pixel glyph holds two
    // cells of 16, hence NumGlyphs of 2.
    b->SetKind(bkOK);
    EXPECT_EQ(b->Caption(), "OK");
    EXPECT_TRUE(b->Default());
    EXPECT_EQ(b->ModalResult(), mrOk);
    EXPECT_EQ(b->Glyph().Width(), 32);
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->Kind(), bkOK);
    // Changing any part by hand breaks the match with bkOK. Putting mrOk back below does not
    // restore the kind.
    b->SetModalResult(mrIgnore);
    EXPECT_EQ(b->Kind(), bkCustom);
    b->SetModalResult(mrOk);
    EXPECT_EQ(b->Kind(), bkCustom) << "once custom, it stays custom";

    b->SetKind(bkNo);
    EXPECT_TRUE(b->Cancel());
    EXPECT_FALSE(b->Default());
    // 80 / 16 gives five square cells, one above the limit of four, so the strip counts as a
    // single glyph.
    TBitmap strip(80, 16);
    b->SetGlyph(strip);
    EXPECT_EQ(b->NumGlyphs(), 1) << "five cells exceed four";
    EXPECT_EQ(b->Kind(), bkCustom) << "a replaced glyph ends the kind";
}

TEST_F(BitBtnTest, LinkedActionGivesCaptionImageAndStateAndRunsOnClick)
{
    TAction start(nullptr);
    start.SetCaption("&Start");
    start.SetImageIndex(13);
    auto *b = Place<TFcBitBtn>(form.get(), Bounds(10, 10, 75, 25), [&](TFcBitBtn &x) { x.SetAction(&start); });
    EXPECT_EQ(b->Caption(), "&Start");
    EXPECT_EQ(b->ImageIndex(), 13);
    int runs = 0;
    start.OnExecute = [&](TObject *) { ++runs; };
    b->Click();
    EXPECT_EQ(runs, 1);
    // Changes made to the action after linking must reach the button too, not only the values it
    // had at SetAction.
    start.SetEnabled(false);
    start.SetImageIndex(14);
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->ImageIndex(), 14);
    // The action is a local that dies before the form does, so the button is unlinked first.
    b->SetAction(nullptr);
}

TEST_F(BitBtnTest, DisabledButtonDrawsItsImageGreyedOrItsDisabledImage)
{
    auto *images = new TImageList(form.get());
    // One 32 x 16 strip supplies two images: index 0 is the red half and index 1 the blue half.
    std::vector<std::uint32_t> pixels(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[y * 32 + x] = x < 16 ? 0xFFFF0000u : 0xFF0000FFu; // red, then blue
    images->AddPixels(32, 16, pixels, clFuchsia);
    // Both buttons show image 0 and are disabled; they differ only in the disabled index, where -1
    // means there is none.
    auto make = [&](int top, int disabledIndex) {
        return Place<TFcBitBtn>(form.get(), Bounds(10, top, 100, 30), [&](TFcBitBtn &b) {
            b.SetImages(images);
            b.SetImageIndex(0);
            b.SetDisabledIndex(disabledIndex);
            b.SetEnabled(false);
        });
    };
    auto *greyed = make(10, -1);
    auto *own = make(50, 1);
    Show();
    auto shot = Snapshot(*form);
    TRect g1 = greyed->GetGlyphRect(), g2 = own->GetGlyphRect();
    // Adds the button's position on the form to the glyph's position in the button, then 8 more to
    // land in the middle of the 16-pixel image.
    TColor c1 = shot->PixelColor(10 + g1.Left + 8, 10 + g1.Top + 8);
    TColor c2 = shot->PixelColor(10 + g2.Left + 8, 50 + g2.Top + 8);
    // TColor holds blue in the high byte, unlike the pixels above: 0x0000FF is red and 0xFF0000 is
    // blue.
    EXPECT_NE(c1, 0x0000FF) << "not the red image in colour";
    EXPECT_NE(c1, 0xFF0000);
    EXPECT_EQ(c2, 0xFF0000) << "the disabled image (blue) in colour";
}

TEST_F(BitBtnTest, MenuButtonDropsOnClickWithoutOnClickAndNotAgainWithin100ms)
{
    int clicks = 0;
    auto *b = AddMenuButton(10, 10, clicks);
    Show();
    // The clock is set by hand so that the 100 ms guard does not depend on how fast the test runs.
    platform.SetTickCount(5000);
    Press(b, WM_LBUTTONDOWN);
    Press(b, WM_LBUTTONUP);
    ASSERT_EQ(presenter.calls.size(), 1u);
    EXPECT_EQ(menu->PopupComponent(), b);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->MouseCaptured());
    EXPECT_FALSE(b->ShowPressed());

    // The press that closed the menu, 50 ms later: no second drop, and the
    // button is left neither captured nor holding a swallowed click.
    platform.SetTickCount(5050);
    Press(b, WM_LBUTTONDOWN);
    Press(b, WM_LBUTTONUP);
    EXPECT_EQ(presenter.calls.size(), 1u);
    EXPECT_FALSE(b->MouseCaptured());
    EXPECT_FALSE(b->ShowPressed());
    EXPECT_FALSE(b->JustDropped());
    b->SetFocus();
    Pump();
    // The clock still reads 5050, only 50 ms after the first drop, so this also shows that the
    // refused press does not hold back the keyboard.
    SendMessageA(b->Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(b->Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(presenter.calls.size(), 2u) << "the next Space drops the menu";

    platform.SetTickCount(9000);
    SendMessageA(b->Handle(), WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(presenter.calls.size(), 3u) << "F4 drops it";
    EXPECT_EQ(clicks, 0);

    // The arrow keeps 14 pixels at the right of the content.
    const TRect withArrow = b->GetContentRect();
    b->SetShowArrow(false);
    // The right edge moves out by exactly the arrow's space when the arrow is hidden.
    EXPECT_EQ(b->GetContentRect().Right - withArrow.Right, 14);
    b->SetShowArrow(true);
    // Without a menu it is a button.
    b->SetDropDownMenu(nullptr);
    // The same press and release that dropped the menu now reaches OnClick, and the presenter
    // count stays at three.
    Press(b, WM_LBUTTONDOWN);
    Press(b, WM_LBUTTONUP);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presenter.calls.size(), 3u);
}

TEST_F(BitBtnTest, MenuButtonAtTheWorkAreasRightEdgeRightAlignsItsMenu)
{
    int clicks = 0;
    TRect work = GetMonitorWorkRect(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    // The form ends exactly at the work area's right edge, and the button starts 70 pixels into
    // it, so a wide menu cannot fit to the right of the button's left edge.
    form->SetBounds(work.Right - 200, 100, 200, 120);
    auto *b = AddMenuButton(200 - 110 - 20, 10, clicks);
    menu->Items()->Add("A long entry that makes the menu wide");
    Show();
    Press(b, WM_LBUTTONDOWN);
    Press(b, WM_LBUTTONUP);
    ASSERT_EQ(presenter.calls.size(), 1u);
    // The expected width is the longest entry's text plus 56 pixels. The assertion below stops the
    // test if that would fit after all, since the alignment would then go untested.
    const int menuWidth = MenuTextWidth("A long entry that makes the menu wide") + 56;
    TPoint corner = b->ClientToScreen({0, b->Height()});
    ASSERT_GT(corner.X + menuWidth, work.Right) << "the setup puts the button near the edge";
    // Right edges line up: a menu of 250 under a button of 110 starts 140 pixels left of the
    // button.
    EXPECT_EQ(presenter.calls[0].second.X, corner.X - (menuWidth - b->Width()));
    EXPECT_EQ(presenter.calls[0].second.Y, corner.Y);
}
