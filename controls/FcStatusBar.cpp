/*
 * Runs a bar that shows either its child controls or, in simple mode, one caption painted by
 * itself with the children hidden. Painting takes a themed or a classic path, chosen anew each
 * time through Themed. FGripVisible caches whether the parent form can be sized; UpdateGripVisible
 * refreshes it on window creation, before the grip is painted and on a left press. The grip shows
 * only while that flag and FShowSizeGrip both hold. On WM_PAINT the base runs first and PaintGrip
 * draws over its result.
 */
#include "controls/FcStatusBar.h"

#include "controls/PaintSteps.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

namespace corvale {

TFcStatusBar::TFcStatusBar(TComponent *AOwner) : TFcAutoStylePanel(AOwner)
{
    SetAlign(alBottom);
    SetStyleBorders(fsNone, fsNone, AllSides());
    SetBorderWidth(0);
    // Keeps a width the bar already has; 200 is used only when there is none.
    SetBounds(Left(), Top(), Width() > 0 ? Width() : 200, 19);
}

TFcStatusBar::~TFcStatusBar() = default;

bool TFcStatusBar::Themed() const { return ThemeAware() && ThemeServices().ThemesEnabled(); }

void TFcStatusBar::SetSimpleStatus(bool value)
{
    if (value == FSimpleStatus)
        return;
    // Set before alignment resumes, because GetClientRect reads it to find the area for the
    // children. Holding alignment off makes the loop cost one realignment instead of one per
    // child.
    FSimpleStatus = value;
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetVisible(!value);
    EnableAlign();
    Invalidate();
}

void TFcStatusBar::SetSimpleCaption(const std::string &value)
{
    if (value == FSimpleCaption)
        return;
    FSimpleCaption = value;
    Invalidate();
}

void TFcStatusBar::SetSimpleFrameStyle(TFrameStyle value)
{
    if (value == FSimpleFrameStyle)
        return;
    FSimpleFrameStyle = value;
    Invalidate();
}

void TFcStatusBar::SetShowSizeGrip(bool value)
{
    if (value == FShowSizeGrip)
        return;
    FShowSizeGrip = value;
    UpdateGripVisible();
    Invalidate();
}

void TFcStatusBar::UpdateGripVisible()
{
    auto *form = dynamic_cast<TCustomForm *>(GetParentForm(this));
    FGripVisible = false;
    if (!form)
        return;
    const bool sizeable = form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin;
    // A form without a window counts as not maximized. Checking HandleAllocated first avoids
    // asking for a handle that does not exist yet.
    const bool maximized = form->HandleAllocated() && IsZoomed(form->WindowHandle());
    FGripVisible = sizeable && !maximized;
}

void TFcStatusBar::ApplyAutoStyle()
{
    // The flat style; AutoStyle keeps its value.
    SetStyleBorders(fsNone, fsNone, AllSides());
    SetHeight(19);
    SetBorderWidth(0);
}

void TFcStatusBar::Loaded()
{
    // Calls TFcCustomPanel directly, passing over the immediate base class; the bar then applies
    // its own style. With AutoStyle on, this replaces a loaded height with 19.
    TFcCustomPanel::Loaded();
    if (AutoStyle())
        ApplyAutoStyle();
}

void TFcStatusBar::CreateWnd()
{
    TFcCustomPanel::CreateWnd();
    UpdateGripVisible();
}

TRect TFcStatusBar::GetClientRect() const
{
    return StatusBarChildArea(TFcCustomPanel::GetClientRect(),
                              ThemeAware() && ThemeServices().ThemesEnabled(), FSimpleStatus);
}

void TFcStatusBar::Resize()
{
    TFcCustomPanel::Resize();
    std::vector<int> widths;
    for (int i = 0; i < ControlCount(); ++i)
        widths.push_back(Controls(i)->Width());
    // The widths are in Controls order, so entry i of the result belongs to child i. FScaler is
    // called even with scaling off and receives the flag; an unchanged result skips the
    // realignment.
    const std::vector<int> scaled = FScaler.Resize(Width(), widths, FAutoScalePanes);
    if (scaled == widths)
        return;
    DisableAlign();
    for (int i = 0; i < ControlCount() && i < static_cast<int>(scaled.size()); ++i)
        Controls(i)->SetWidth(scaled[static_cast<std::size_t>(i)]);
    EnableAlign();
}

void TFcStatusBar::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: {
        // The grip wins over any pane or bar under it.
        UpdateGripVisible();
        // The casts to short keep the sign of the coordinates: a low word of 0xFFFF means -1, not
        // 65535.
        const TPoint p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
        if (FGripVisible && FShowSizeGrip && GripRect(Width(), Height()).Contains(p)) {
            ::ReleaseCapture();
            // With the capture released, the form's own sizing loop can take over the mouse. The
            // press ends here and does not reach the base.
            if (TCustomForm *form = GetParentForm(this))
                SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_SIZE + 8, 0);
            return;
        }
        break;
    }
    case WM_SETCURSOR: {
        // WM_SETCURSOR carries no pointer position, so it is fetched and converted to the bar's
        // coordinates.
        POINT sp{};
        GetCursorPos(&sp);
        const TPoint p = ScreenToClient(TPoint{sp.x, sp.y});
        if (FShowSizeGrip && FGripVisible && GripRect(Width(), Height()).Contains(p)) {
            ::SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
            // A nonzero result stops further handling, which would set another cursor over this
            // one.
            m.Result = 1;
            return;
        }
        break;
    }
    case WM_PAINT: {
        const HDC given = reinterpret_cast<HDC>(m.WParam);
        TFcCustomPanel::WndProc(m);
        // The grip goes over whatever the children painted.
        if (!HandleAllocated())
            return;
        // A device context passed in WParam belongs to the sender and is drawn on but not
        // released. One from GetDC is not clipped to the update region, so the whole grip can be
        // drawn after the base has finished painting.
        HDC dc = given ? given : GetDC(WindowHandle());
        TCanvas canvas(dc);
        PaintGrip(canvas);
        // Detaches the canvas before the release, since its destructor runs only afterwards.
        canvas.SetHandle(nullptr);
        if (!given)
            ReleaseDC(WindowHandle(), dc);
        return;
    }
    }
    TFcCustomPanel::WndProc(m);
}

void TFcStatusBar::DrawSimpleFrame(TCanvas &canvas, const TRect &r)
{
    if (Themed()) {
        ThemeServices().DrawElement(canvas.Handle(), L"STATUS", SP_PANE, 0, r);
        return;
    }
    FillRectIn(canvas, r, Color());
    if (FSimpleFrameStyle == fsFlat)
        FlatFrameIn(canvas, r, AdjustColor(FlatColor(), FlatColorAdjustment()));
    else
        PaintFrameStyle(canvas, r, FSimpleFrameStyle, AllSides());
}

void TFcStatusBar::Paint()
{
    TCanvas &canvas = Canvas();
    const TRect whole = Rect(0, 0, Width(), Height());
    if (Themed()) {
        ThemeServices().DrawElement(canvas.Handle(), L"STATUS", 0, 0, whole);
        if (FSimpleStatus && !FSimpleCaption.empty())
            ThemeServices().DrawText(canvas.Handle(), L"STATUS", 0, 0, FSimpleCaption,
                                     DT_SINGLELINE | DT_VCENTER | DT_LEFT, GetClientRect());
        return;
    }
    TFcCustomPanel::Paint();
    if (!FSimpleStatus)
        return;
    TRect r = GetClientRect();
    r.Bottom -= 1;
    DrawSimpleFrame(canvas, r);
    // The caption area starts inside the frame just drawn, so the text does not paint over its
    // edge.
    r = InflateRect(r, -1, -1);
    if (FSimpleCaption.empty())
        return;
    canvas.Font().Assign(Font());
    canvas.Brush().SetColor(Color());
    // Centres by a fixed sample, so the line does not shift with the caption: an area 16 high and
    // text of 13 give an offset of 1.
    const int y = r.Top + (r.Height() - canvas.TextHeight("Pp")) / 2;
    canvas.TextRect(r, r.Left + 2, y, FSimpleCaption);
}

void TFcStatusBar::PaintGrip(TCanvas &canvas)
{
    // Refreshed at each paint, so the cursor test and SizeGripShown, which read the cached flag,
    // follow a form that was maximized or restored.
    UpdateGripVisible();
    if (!FGripVisible || !FShowSizeGrip)
        return;
    TRect r = GetClientRect();
    r.Bottom -= 1;
    if (Themed()) {
        ThemeServices().DrawElement(canvas.Handle(), L"STATUS", SP_GRIPPER, 0,
                                    Rect(r.Right - 20, r.Top, r.Right, r.Bottom));
        return;
    }
    const TGripPasses grip = ClassicGrip(r);
    for (const TRect &s : grip.Highlight)
        FillRectIn(canvas, s, clBtnHighlight);
    // Drawn last, so the shadow wins wherever it overlaps a highlight.
    for (const TRect &s : grip.Shadow)
        FillRectIn(canvas, s, clBtnShadow);
}

} // namespace corvale
