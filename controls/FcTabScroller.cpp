/*
 * Implements two small mouse-driven buttons for a tab strip, a two-half arrow scroller and a close
 * button, on a base that watches the mouse capture. Mouse handlers pass each press, move and
 * release to a logic object; its answer decides whether to repaint or fire an event, and Paint
 * reads the same pressed state back. The scroller also runs a timer, made on the first press,
 * which repeats the click until a release or a lost capture stops it.
 */
#include "controls/FcTabScroller.h"

#include "controls/FramePainters.h"
#include "controls/PaintSteps.h"
#include "framework/ThemeServices.h"
#include "framework/Timer.h"

#include <vssym32.h>

namespace corvale {

TFcTabStripButton::TFcTabStripButton(TComponent *AOwner) : TCustomControl(AOwner)
{
    FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csNoDesignVisible};
}

void TFcTabStripButton::SetFrameColor(TColor value)
{
    if (value == FFrameColor)
        return;
    FFrameColor = value;
    Invalidate();
}

void TFcTabStripButton::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (PressMove({x, y}))
        Repaint();
}

void TFcTabStripButton::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // The capture taken away while the button is still down (not our own
        // release) ends the press: no repeat, no click on release.
        if (PressCaptured() && FControlState.Contains(csLButtonDown)) {
            // The pressed state is cleared before Invalidate, so the coming paint shows the button
            // up. The message then still goes on to the base class.
            PressLost();
            Invalidate();
        }
        break;
    case WM_ERASEBKGND:
        // A nonzero result tells Windows the background is dealt with, so nothing is filled before
        // Paint and repaints do not flicker.
        m.Result = 1;
        return;
    }
    TCustomControl::WndProc(m);
}

TFcTabScroller::TFcTabScroller(TComponent *AOwner) : TFcTabStripButton(AOwner) { SetBounds(0, 0, 35, 18); }

TFcTabScroller::~TFcTabScroller() { Destroying(); }

void TFcTabScroller::PressLost()
{
    StopTimer();
    FLogic.CaptureLost();
}

void TFcTabScroller::SetVertical(bool value)
{
    if (value == FLogic.Vertical)
        return;
    FLogic.Vertical = value;
    Invalidate();
}

void TFcTabScroller::FirstHalfClick() { corvale::Fire(OnFirstHalfClick, this); }

void TFcTabScroller::SecondHalfClick() { corvale::Fire(OnSecondHalfClick, this); }

// Half 0 is the left arrow, or the lower one when vertical; HalfRect and Paint use the same
// numbering.
void TFcTabScroller::FireHalf(int half)
{
    if (half == 0)
        FirstHalfClick();
    else
        SecondHalfClick();
}

void TFcTabScroller::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TFcTabStripButton::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    FLogic.MouseDown({x, y}, Width(), Height());
    Repaint();
    if (!FTimer) {
        FTimer = new TTimer(this);
        FTimer->SetOnTimer(Method(this, &TFcTabScroller::Tick));
    }
    // Switching off, setting the interval and switching on restarts the wait. Without it a second
    // press could inherit the short RepeatDelay that Tick left behind.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(InitialDelay);
    FTimer->SetEnabled(true);
}

void TFcTabScroller::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TFcTabStripButton::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    StopTimer();
    // Read before FLogic.MouseUp, so the click goes to the half that was pressed whatever that
    // call does to the state.
    const int half = FLogic.Half;
    if (FLogic.MouseUp()) {
        FireHalf(half);
        Repaint();
    }
}

void TFcTabScroller::Tick(TObject *)
{
    // The first tick comes after InitialDelay and later ones after RepeatDelay: with 400 and 100,
    // at about 400, 500 and 600 ms. FLogic.Tick decides whether a tick counts as a click.
    FTimer->SetInterval(RepeatDelay);
    if (FLogic.Tick(MouseCapture()))
        FireHalf(FLogic.Half);
}

void TFcTabScroller::StopTimer()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

// Each half gets one pixel more than half the size, so the two frames overlap instead of doubling
// the middle line. At width 35 the left half spans 0 to 18 and the right 17 to 35, sharing column
// 17.
TRect TFcTabScroller::HalfRect(int half) const
{
    const TRect r{0, 0, Width(), Height()};
    if (FLogic.Vertical) {
        const TRect lower{r.Left, r.Bottom - r.Height() / 2 - 1, r.Right, r.Bottom};
        const TRect upper{r.Left, r.Top, r.Right, r.Top + r.Height() / 2 + 1};
        return half == 0 ? lower : upper;
    }
    const TRect left{r.Left, r.Top, r.Left + r.Width() / 2 + 1, r.Bottom};
    const TRect right{r.Right - r.Width() / 2 - 1, r.Top, r.Right, r.Bottom};
    return half == 0 ? left : right;
}

void TFcTabScroller::Paint()
{
    TCanvas &canvas = Canvas();
    for (int half = 0; half < 2; ++half) {
        const bool enabled = !HalfEnabled || HalfEnabled(half);
        const bool down = FLogic.Pressed && FLogic.Half == half;
        if (ThemeServices().ThemesEnabled()) {
            const TRect whole{0, 0, Width(), Height()};
            TRect r = whole;
            // Themed halves meet without overlap: at width 35 both end at x = 17.
            if (FLogic.Vertical)
                (half == 0 ? r.Top : r.Bottom) = whole.Top + whole.Height() / 2;
            else
                (half == 0 ? r.Right : r.Left) = whole.Left + whole.Width() / 2;
            const int part = FLogic.Vertical ? (half == 0 ? SPNP_DOWN : SPNP_UP)
                                             : (half == 0 ? SPNP_DOWNHORZ : SPNP_UPHORZ);
            const int state = !enabled ? 4 : down ? 3 : 1;
            ThemeServices().DrawElement(canvas.Handle(), L"spin", part, state, r);
            continue;
        }
        const TRect r = HalfRect(half);
        FillRectIn(canvas, r, clBtnFace);
        const TArrowDirection direction =
            FLogic.Vertical ? (half == 0 ? adDown : adUp) : (half == 0 ? adLeft : adRight);
        DrawArrow(canvas, r, false, enabled, down, direction);
        FrameRectIn(canvas, r, FrameColor());
    }
}

TFcTabCloseButton::TFcTabCloseButton(TComponent *AOwner) : TFcTabStripButton(AOwner)
{
    SetBounds(0, 0, 18, 18);
}

void TFcTabCloseButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TFcTabStripButton::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    FLogic.MouseDown();
    Repaint();
}

void TFcTabCloseButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TFcTabStripButton::MouseUp(button, shift, x, y);
    if (button != mbLeft)
        return;
    if (FLogic.MouseUp()) {
        // Repainted first, so the button already looks released while the handler runs, and
        // nothing here touches the control after the event.
        Repaint();
        corvale::Fire(OnClick, this);
    }
}

void TFcTabCloseButton::Paint()
{
    TCanvas &canvas = Canvas();
    const TRect r{0, 0, Width(), Height()};
    // Asked anew at each paint; an unset callback means active. When themed, inactive wins over
    // pressed.
    const bool inactive = Inactive && Inactive();
    if (ThemeServices().ThemesEnabled()) {
        const int state = inactive ? 4 : FLogic.Pressed ? 3 : 1;
        ThemeServices().DrawElement(canvas.Handle(), L"window", WP_SMALLCLOSEBUTTON, state, r);
        return;
    }
    RECT rc = ToRECT(r);
    UINT flags = DFCS_CAPTIONCLOSE | DFCS_FLAT;
    if (FLogic.Pressed)
        flags |= DFCS_PUSHED;
    if (inactive)
        flags |= DFCS_INACTIVE;
    DrawFrameControl(canvas.Handle(), &rc, DFC_CAPTION, flags);
    FrameRectIn(canvas, r, FrameColor());
}

} // namespace corvale
