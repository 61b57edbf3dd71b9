// The chrome every borderless dialog and tool window shares: its strips and
// colours, the title that drags the window and the "X" that closes it.
#include "support/win32/ControlFixture.h"

#include "app/dialogs/DialogChrome.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

class TfmChromed : public TForm {
public:
    // Builds a 360 by 240 window, the size from which the expected strip positions below are
    // worked out.
    TfmChromed(TComponent *owner, const TChromeStyle &style) : TForm(owner)
    {
        // Stays alive to the end of the constructor, so the bounds, the chrome and the button are
        // all set up inside the scope.
        TLoadingScope loading(this);
        SetBounds(100, 100, 360, 240);
        Chrome.Build(*this, "Find", style);
        // Requested for every style, even one without a footer. The tests therefore read btOK only
        // when the case has a footer.
        btOK = Chrome.FooterButton("OK", mrOk, Bounds(200, 6, 72, 27));
    }
    TDialogChrome Chrome;
    TFcButton *btOK;
};

} // namespace

TEST_F(FrameworkTest, ChromeStripsFollowTheWindowKind)
{
    struct Case {
        const char *name;
        TChromeStyle style;
        int titleHeight;
        TPoint titleAt;
        bool footer;
        TFrameStyleEx footerLine;
    };
    // The empty style stands for the defaults, which give a 40-pixel title and a 40-pixel footer.
    // The second case sets the footer height to 0, which must leave paFooter null.
    const Case cases[] = {
        {"dialog", {}, 40, {12, 10}, true, fsFlat},
        {"small tool window without footer", {ToolTitleHeight, 0}, 29, {10, 5}, false, fsNone},
        {"message: a footer without a line",
         {ToolTitleHeight, ChromeFooterHeight, 0xFAFAFA, fsNone, false},
         29,
         {10, 5},
         true,
         fsNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfmChromed form(nullptr, c.style);
        // Creates the window without showing it, which is enough to measure the strips.
        form.HandleNeeded();
        const TDialogChrome &ch = form.Chrome;
        EXPECT_EQ(form.BorderStyle(), bsNone);
        EXPECT_EQ(ch.paMain->BoundsRect(), Bounds(0, 0, 360, 240));
        EXPECT_EQ(ch.paMain->Color(), 0xF7F7F7u);
        EXPECT_EQ(form.Font().Name(), "Arial");
        EXPECT_EQ(form.Font().Height(), -15);
        EXPECT_EQ(form.Font().Color(), 0x505050u);
        EXPECT_EQ(ch.paTitle->Height(), c.titleHeight);
        EXPECT_EQ(ch.paTitle->Color(), clWhite);
        EXPECT_EQ(ch.laTitle->Caption(), "Find");
        EXPECT_EQ(ch.laTitle->Left(), c.titleAt.X);
        EXPECT_EQ(ch.laTitle->Top(), c.titleAt.Y);
        EXPECT_EQ(ch.laTitle->Font().Height(), -16);
        EXPECT_EQ(ch.tbClose->Caption(), "X");
        EXPECT_EQ(ch.tbClose->Hint(), "Close");
        EXPECT_EQ(ch.tbClose->Color(), 0x6F6FFFu);
        // The gap to the right of the button must equal the gap above it. In a strip 360 wide, a
        // button 30 wide at top 5 would have to start at 325.
        EXPECT_EQ(ch.tbClose->Left() + ch.tbClose->Width() + ch.tbClose->Top(), ch.paTitle->ClientWidth());
        // Stops the test on a mismatch, because the lines below dereference paFooter.
        ASSERT_EQ(ch.paFooter != nullptr, c.footer);
        if (c.footer) {
            // The footer takes the last 40 of the 240 pixels, so it starts at 200.
            EXPECT_EQ(ch.paFooter->BoundsRect(), Bounds(0, 200, 360, 40));
            EXPECT_EQ(ch.paFooter->Color(), c.style.FooterColor);
            EXPECT_EQ(ch.paFooter->BorderOuter(), c.footerLine);
            if (c.footerLine != fsNone) {
                EXPECT_EQ(ch.paFooter->BorderSides(), TSides{sdTop}) << "along its top edge only";
            }
            EXPECT_EQ(form.btOK->Parent(), ch.paFooter);
            EXPECT_EQ(form.btOK->ModalResult(), mrOk);
        }
        // The close button stays at the right end when the window grows.
        form.SetWidth(500);
        EXPECT_EQ(ch.tbClose->Left() + ch.tbClose->Width() + ch.tbClose->Top(), ch.paTitle->ClientWidth());
    }
}

TEST_F(FrameworkTest, ChromeTitleDragsTheWindowAndTheCloseButtonClosesIt)
{
    TfmChromed form(nullptr, {});
    form.Show();
    Pump();
    // Held by pointer so that it can be taken away before the closing part, which needs the form
    // to behave normally.
    auto trap = std::make_unique<test::SysCommandTrap>(form);
    const TDialogChrome &ch = form.Chrome;
    HWND title = ch.paTitle->Handle();
    // The first press lands on bare strip well to the right of the caption, the second on the
    // label itself. Both go to the strip's window and both must start a drag.
    SendMessageA(title, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 20)); // the strip
    SendMessageA(title, WM_LBUTTONUP, 0, MAKELPARAM(200, 20));
    SendMessageA(title, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(ch.laTitle->Left() + 2, ch.laTitle->Top() + 2));
    SendMessageA(title, WM_LBUTTONUP, 0, MAKELPARAM(ch.laTitle->Left() + 2, ch.laTitle->Top() + 2));
    // One command for each of the two presses, so the label does not swallow its own.
    EXPECT_EQ(trap->Commands, (std::vector<WPARAM>{0xF012, 0xF012}));
    trap.reset();

    // Closing a modal window by its "X" gives mrCancel.
    bool clicked = false;
    // Posts the click once, from inside the modal loop. The messages are posted rather than sent,
    // so the loop handles them after this handler has returned.
    app->OnIdle = [&](TObject *, bool &done) {
        if (!clicked) {
            const LPARAM at = MAKELPARAM(ch.tbClose->Left() + 5, ch.tbClose->Top() + 5);
            PostMessageA(title, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageA(title, WM_LBUTTONUP, 0, at);
            clicked = true;
        }
        done = false;
    };
    // The form is still visible from the drag part, so it is hidden before being opened again as a
    // modal window.
    form.Hide();
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // The handler refers to locals of this test, so it must not outlive them.
    app->OnIdle = nullptr;
}
