// The push button driven by window messages, and its looks painted into memory bitmaps.
#include "support/win32/ControlFixture.h"

#include "controls/FcButton.h"
#include "framework/Builder.h"

#include <functional>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

// Each test gets a new, unshown form holding one button, 75 by 25 pixels with the caption
// "&Apply", whose click handler counts into clicks. Tests of input first call ShowAndFocus and
// then send or post messages at the button; tests of painting only make the window handles and
// read pixels from a snapshot. Where a form runs modally the test cannot act from outside, as
// ShowModal does not return until the form closes, so Script feeds it steps from the application's
// idle handler.
class ButtonTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 150);
        button = Place<TFcButton>(form.get(), Bounds(20, 20, 75, 25), [&](TFcButton &b) {
            b.SetCaption("&Apply");
            b.OnClick = [&](TObject *) { ++clicks; };
        });
    }
    void TearDown() override
    {
        // The form is destroyed before the base class tears down, the reverse of SetUp. The button
        // pointer must not be used after this.
        form.reset();
        FrameworkTest::TearDown();
    }
    void ShowAndFocus()
    {
        form->Show();
        Pump();
        button->SetFocus();
        Pump();
    }
    LRESULT Send(UINT msg, WPARAM w, int x, int y)
    {
        // Sent rather than posted, so the button has handled the message when this returns and a
        // test can check its state without pumping. x and y count from the button's own top left
        // corner.
        return SendMessageA(button->Handle(), msg, w, MAKELPARAM(x, y));
    }

    std::unique_ptr<TForm> form;
    TFcButton *button = nullptr;
    int clicks = 0;
};

// Runs the steps from the idle handler, one per turn, inside modal loops too.
void Script(TApplication &app, std::vector<std::function<void()>> &steps)
{
    // The handler keeps a reference to the vector, not a copy, so the vector has to live for as
    // long as the handler may be called.
    app.OnIdle = [&steps](TObject *, bool &done) {
        if (!steps.empty()) {
            // The step leaves the vector before it runs. If it starts a nested message loop, the
            // idle calls in there find the next step at the front and not the same one again.
            auto step = std::move(steps.front());
            steps.erase(steps.begin());
            step();
        }
        // Asks for further idle calls even with no message waiting; otherwise the next step could
        // wait for some unrelated message to wake the loop.
        done = false;
    };
}

} // namespace

// The button covers x 0 to 74 and y 0 to 24, so (74, 24) is its last pixel inside and (75, 24) the
// first one outside. The capture lasts while the mouse button is held, wherever the pointer goes,
// and it is the place of the release that decides about the click. The second press shows that the
// abandoned one left nothing behind.
TEST_F(ButtonTest, PressMoveOutAndBackAndReleaseOutsideDoesNotClick)
{
    ShowAndFocus();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    EXPECT_TRUE(button->ShowPressed());
    EXPECT_TRUE(button->MouseCaptured());
    Send(WM_MOUSEMOVE, MK_LBUTTON, 100, 10);
    EXPECT_FALSE(button->ShowPressed()) << "pointer outside";
    Send(WM_MOUSEMOVE, MK_LBUTTON, 74, 24);
    EXPECT_TRUE(button->ShowPressed()) << "back inside (right and bottom exclusive)";
    Send(WM_MOUSEMOVE, MK_LBUTTON, 75, 24);
    EXPECT_FALSE(button->ShowPressed());
    Send(WM_LBUTTONUP, 0, 75, 24);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->MouseCaptured());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    Send(WM_LBUTTONUP, 0, 11, 11);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->ShowPressed());
}

TEST_F(ButtonTest, PressOnADisabledButtonDoesNothing)
{
    ShowAndFocus();
    button->SetEnabled(false);
    // SendMessage delivers even to a disabled window, which the system would pass over for real
    // mouse input, so it is the button's own handling that is tested here.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    Send(WM_LBUTTONUP, 0, 10, 10);
    EXPECT_FALSE(button->ShowPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SpaceClicksOnReleaseOnlyWhenItWentDownHere)
{
    ShowAndFocus();
    HWND wnd = button->Handle();
    // A release without a press seen by this button must not click. With the Alt+Space below also
    // ignored, the single click counted at the end can only come from the full press and release.
    PostMessageA(wnd, WM_KEYUP, VK_SPACE, 0xC0000001);
    Pump();
    EXPECT_EQ(clicks, 0) << "a Space held since before the focus came";
    // Sent, not posted: through the loop Alt+Space would open the system menu.
    SendMessageA(wnd, WM_SYSKEYDOWN, VK_SPACE, 0x20000001);
    EXPECT_FALSE(button->ShowPressed()) << "Alt+Space";
    PostMessageA(wnd, WM_KEYDOWN, VK_SPACE, 1);
    Pump();
    EXPECT_TRUE(button->ShowPressed());
    EXPECT_TRUE(button->SpacePressed());
    PostMessageA(wnd, WM_KEYUP, VK_SPACE, 0xC0000001);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->ShowPressed());
}

TEST_F(ButtonTest, AcceleratorClicksThroughTheForm)
{
    ShowAndFocus();
    // The small letter matches the "A" marked in "&Apply", so case does not matter. The "x"
    // further down belongs to no caption and leaves the count at 1.
    PostMessageA(button->Handle(), WM_SYSCHAR, 'a', 0x20000001);
    Pump();
    EXPECT_EQ(clicks, 1);
    PostMessageA(button->Handle(), WM_SYSCHAR, 'x', 0x20000001);
    Pump();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DefaultAndCancelButtonsOfAModalForm)
{
    struct Case {
        const char *name;
        // Also the index into targets below, so the two orders have to agree.
        int focus; // 0 the plain control, 1 OK, 2 Cancel, 3 Other
        WPARAM key;
        TModalResult expect;
    } cases[] = {
        {"Enter on a non-button: the default button", 0, VK_RETURN, mrOk},
        {"Escape: the cancel button", 0, VK_ESCAPE, mrCancel},
        {"Enter on the cancel button: that button", 2, VK_RETURN, mrCancel},
        {"Enter on another button: that button", 3, VK_RETURN, mrRetry},
        {"Escape with the default focused: cancel", 1, VK_ESCAPE, mrCancel},
    };
    for (const Case &c : cases) {
        // A new dialog for each case, so that no modal result or focus carries over from the one
        // before.
        TForm dialog(nullptr);
        dialog.SetBounds(50, 50, 300, 120);
        TCustomControl *plain;
        TFcButton *ok, *cancel, *other;
        {
            TLoadingScope loading(&dialog);
            plain = Place<TCustomControl>(&dialog, Bounds(10, 10, 50, 20),
                                          [](TCustomControl &x) { x.SetTabStop(true); });
            ok = Place<TFcButton>(&dialog, Bounds(10, 50, 75, 25), [](TFcButton &b) {
                b.SetCaption("OK");
                b.SetDefault(true);
                b.SetModalResult(mrOk);
            });
            cancel = Place<TFcButton>(&dialog, Bounds(90, 50, 75, 25), [](TFcButton &b) {
                b.SetCaption("Cancel");
                b.SetCancel(true);
                b.SetModalResult(mrCancel);
            });
            other = Place<TFcButton>(&dialog, Bounds(170, 50, 75, 25), [](TFcButton &b) {
                b.SetCaption("Retry");
                b.SetModalResult(mrRetry);
            });
        }
        TWinControl *targets[] = {plain, ok, cancel, other};
        std::vector<std::function<void()>> steps;
        steps.push_back([&] { targets[c.focus]->SetFocus(); });
        // The focus was set in a step of its own, one idle turn earlier. The default button is
        // active while the focus is on the plain control or on itself; a focused Cancel or Retry
        // takes Enter over, and OK is then not active.
        steps.push_back([&] {
            EXPECT_EQ(ok->Active(), c.focus == 0 || c.focus == 1) << c.name;
            // Posted, so that the key passes through the modal loop, where the form can turn it
            // into a click of the default or cancel button.
            PostMessageA(targets[c.focus]->Handle(), WM_KEYDOWN, c.key, 1);
        });
        // Idle comes only once the queue is empty, so the key has been dealt with by then. If it
        // closed nothing, mrAbort, which no case expects, ends the loop and the test fails instead
        // of hanging.
        steps.push_back([&] { dialog.SetModalResult(mrAbort); }); // not reached when the key worked
        Script(*app, steps);
        EXPECT_EQ(dialog.ShowModal(), c.expect) << c.name;
        // The steps refer to locals of this turn of the loop, so the handler has to go before they
        // do.
        app->OnIdle = nullptr;
    }
}

TEST_F(ButtonTest, ModalResultReachesTheFormBeforeTheClickHandlerWhichMayKeepTheFormOpen)
{
    TForm dialog(nullptr);
    dialog.SetBounds(50, 50, 200, 100);
    int handlerCalls = 0;
    // Differs from mrOk, so a handler that never ran cannot pass the check at the end.
    TModalResult seenInHandler = -1;
    auto *ok = Place<TFcButton>(&dialog, Bounds(10, 10, 75, 25), [&](TFcButton &b) {
        b.SetModalResult(mrOk);
        b.OnClick = [&](TObject *) {
            seenInHandler = dialog.ModalResult();
            if (++handlerCalls == 1)
                dialog.SetModalResult(mrNone); // validation failed: stay open
        };
    });
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        SendMessageA(ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    });
    // Reaching this step shows that the modal loop went on after the first click. The second click
    // leaves the mrOk in place, and ShowModal returns it.
    steps.push_back([&] {
        EXPECT_TRUE(dialog.Visible()) << "kept open by the handler";
        ok->Click();
    });
    Script(*app, steps);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(seenInHandler, mrOk);
    EXPECT_EQ(handlerCalls, 2);
}

TEST_F(ButtonTest, GroupedButtonsStayConsistent)
{
    TFcButton *a = button, *b, *c;
    b = Place<TFcButton>(form.get(), Bounds(100, 20, 75, 25));
    c = Place<TFcButton>(form.get(), Bounds(180, 20, 75, 25));
    a->SetDown(true);
    EXPECT_FALSE(a->Down()) << "GroupIndex 0 never goes down";
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    c->SetGroupIndex(2);
    a->SetDown(true);
    c->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down()) << "released by b";
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(c->Down()) << "another group";
    ShowAndFocus();
    auto click = [](TFcButton *x) {
        SendMessageA(x->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(x->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    click(b);
    EXPECT_TRUE(b->Down()) << "AllowAllUp False: the down button stays down";
    // Set on a but tried on b: the flag belongs to the whole group, and only with it can a click
    // release the button that is down.
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp()) << "shared with the group";
    click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a->Down());
    // Of the three only a has a click handler, and a was changed by code alone: SetDown and being
    // released by b do not count as clicks.
    EXPECT_EQ(clicks, 0) << "a's handler untouched";
}

TEST_F(ButtonTest, DisablingTheFocusedButtonHandsEnterBackToTheDefaultButton)
{
    auto *ok =
        Place<TFcButton>(form.get(), Bounds(100, 20, 75, 25), [](TFcButton &b) { b.SetDefault(true); });
    ShowAndFocus();
    EXPECT_FALSE(ok->Active()) << "another button has the focus";
    button->SetEnabled(false);
    Pump();
    EXPECT_NE(GetFocus(), button->Handle());
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_TRUE(ok->Active());
    ok->SetDefault(false);
    EXPECT_FALSE(ok->Active()) << "recomputed at once";
}

TEST_F(ButtonTest, OldLayoutsFrameFlatBecomesHotTrack)
{
    TFiler filer;
    // The button registers its stored properties with the filer, which then looks "FrameFlat" up
    // by name and hands over a reader holding the single token True.
    button->DefineProperties(filer);
    TStoredToken on;
    on.Kind = TStoredToken::tkBoolean;
    on.Boolean = true;
    TReader reader({on});
    EXPECT_TRUE(filer.ReadProperty("FrameFlat", reader));
    EXPECT_TRUE(button->HotTrack());
    EXPECT_TRUE(button->Transparent());
}

TEST_F(ButtonTest, HotTrackMakesTransparentFollow)
{
    button->SetHotTrack(true);
    EXPECT_TRUE(button->Transparent());
    button->SetHotTrack(false);
    EXPECT_FALSE(button->Transparent());
}

TEST_F(ButtonTest, ClassicLookPaintsTheButtonBevel)
{
    // White differs from the button's colours, so a pixel outside cannot be mistaken for the face.
    form->SetColor(clWhite);
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    int x = button->Left(), y = button->Top(), w = button->Width(), h = button->Height();
    // The bevel is two rings, light at the top left and dark at the bottom right. With the button
    // at (20, 20) the outer ring has its corners at (20, 20) and (94, 44), the inner one at (21,
    // 21) and (93, 43).
    EXPECT_EQ(bmp->PixelColor(x, y), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(bmp->PixelColor(x + w - 1, y + h - 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(bmp->PixelColor(x + 1, y + 1), ColorToRGB(cl3DLight));
    EXPECT_EQ(bmp->PixelColor(x + w - 2, y + h - 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(bmp->PixelColor(x + 3, y + 3), ColorToRGB(clBtnFace)) << "face";
    EXPECT_EQ(bmp->PixelColor(x - 1, y), ColorToRGB(clWhite)) << "outside";
}

TEST_F(ButtonTest, DisabledHotTrackLookDrawsOneRingAndNoHotColours)
{
    form->SetColor(clWhite);
    button->SetHotTrack(true);
    button->SetEnabled(false);
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    int x = button->Left(), y = button->Top(), h = button->Height();
    TColor ring = ColorToRGB(ShadeColorUp(clBtnShadow, 30));
    // At half height, row 32, the pixels from the left are the parent's white at 20, the ring at
    // 21 and the face at 22.
    EXPECT_EQ(bmp->PixelColor(x + 1, y + h / 2), ring);
    EXPECT_EQ(bmp->PixelColor(x, y + h / 2), ColorToRGB(clWhite)) << "the parent shows around it";
    EXPECT_EQ(bmp->PixelColor(x + 1, y + 1), ColorToRGB(clWhite)) << "corner cut";
    EXPECT_EQ(bmp->PixelColor(x + 2, y + h / 2), ColorToRGB(clBtnFace));
}

TEST_F(ButtonTest, GroupedDownButtonIsFilledWithTheDitherPattern)
{
    // Without a caption no text can cover the pixels read below.
    button->SetCaption("");
    button->SetGroupIndex(1);
    button->SetDown(true);
    form->HandleNeeded();
    auto bmp = Snapshot(*form);
    int x = button->Left() + 10, y = button->Top() + 10;
    TColor a = bmp->PixelColor(x, y), b = bmp->PixelColor(x + 1, y);
    EXPECT_NE(a, b);
    EXPECT_EQ(bmp->PixelColor(x + 1, y + 1), a);
    // Neighbours differ and the diagonal one is equal, as on a chessboard. Which colour comes
    // first depends on where the pattern starts, so both orders pass.
    EXPECT_TRUE((a == 0xC0C0C0 && b == ColorToRGB(clBtnFace)) ||
                (b == 0xC0C0C0 && a == ColorToRGB(clBtnFace)));
}
