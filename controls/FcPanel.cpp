/*
 * Draws and lays out a panel with two nested borders, an optional gradient, grid and caption, a
 * group box built on it, and a small spacer. With docking on, the panel owns a dock manager that
 * takes over its WindowProc, divides the space left by aligned children into one zone per shown
 * client, and draws a grabber strip for each. Layout, painting and hit testing work out those
 * zones from the same client list and the same stored area, so a zone index means the same client
 * in all three. Most setters ignore an unchanged value, then repaint, and realign first when the
 * frame geometry changes. Many calls here run user handlers that may free a control, so life
 * guards are checked before it is touched again.
 */
#include "controls/FcPanel.h"

#include "base/Text.h"
#include "controls/SystemQueries.h"

#include "framework/DragDrop.h"
#include "framework/Form.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

namespace corvale {

TFcCustomPanel::TFcCustomPanel(TComponent *AOwner) : TCustomPanel(AOwner)
{
    // csOpaque tells the framework that the panel covers its whole rectangle itself, which is why
    // Paint has to fill the interior unless the panel is transparent.
    FControlStyle.Exclude(csSetCaption).Exclude(csParentBackground).Include(csOpaque);
    SetBevelOuter(bvNone);
}

TFcCustomPanel::~TFcCustomPanel()
{
    // The manager's destructor writes the saved procedure back into the panel's WindowProc, so it
    // has to run while the panel still exists.
    FDockManager.reset();
    FFrameController.Set(nullptr);
}

// Hooks the panel's window procedure at run time only. In the designer FOldWndProc stays empty, so
// the manager still lays out and paints clients, but mouse messages reach the panel untouched.
TFcPanelDockManager::TFcPanelDockManager(TFcCustomPanel &panel) : FPanel(panel)
{
    FCaptionFont.SetName("Verdana");
    FCaptionFont.SetSize(8);
    FGlyphFont.SetName("Marlett");
    FGlyphFont.SetSize(8);
    if (!panel.IsDesigning()) {
        FOldWndProc = panel.WindowProc;
        panel.WindowProc = [this](TMessage &m) {
            // A click in a docked client may change which caption is active.
            if (m.Msg == WM_COMMAND || m.Msg == WM_MOUSEACTIVATE)
                FPanel.Invalidate();
            // MouseMessage calls FOldWndProc itself, so each message is passed on exactly once
            // whichever branch is taken.
            if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_LBUTTONUP)
                MouseMessage(m);
            else
                FOldWndProc(m);
        };
    }
}

TFcPanelDockManager::~TFcPanelDockManager()
{
    // An empty FOldWndProc means that the hook was not installed, and then there is nothing to put
    // back.
    if (FOldWndProc)
        FPanel.WindowProc = FOldWndProc;
}

void TFcPanelDockManager::AdjustDockRect(TControl *, TRect &rect) const
{
    // Turns a whole zone into the part the client fills; the rest of the zone is left for the
    // grabber strip.
    rect = DockClientRect(rect, FPanel.Align());
}

// Lists the clients that get a zone, in docking order. A hidden client, or one whose parent is no
// longer the panel, takes no space. Every caller pairs this list with DockRects by index, so both
// must come from the same call.
std::vector<TControl *> TFcPanelDockManager::ShownClients() const
{
    std::vector<TControl *> shown;
    for (int i = 0; i < FPanel.DockClientCount(); ++i)
        if (TControl *client = FPanel.DockClients(i); client->Visible() && client->Parent() == &FPanel)
            shown.push_back(client);
    return shown;
}

std::vector<TRect> TFcPanelDockManager::DockRects(const std::vector<TControl *> &clients) const
{
    return DockZones(FArea, FPanel.Align(), static_cast<int>(clients.size()));
}

void TFcPanelDockManager::ResetBounds(const TRect &area)
{
    // Kept because painting, hit testing and drag previews happen between layouts and need the
    // same area to arrive at the same zones.
    FArea = area;
    const std::vector<TControl *> clients = ShownClients();
    const std::vector<TRect> zones = DockRects(clients);
    // SetBounds can run resize handlers that free the panel and this manager with it. The lists
    // are locals, so the loop can test the guard and stop without reading a member.
    TLifeGuard alive(&FPanel);
    for (std::size_t i = 0; i < clients.size() && alive; ++i) {
        TRect r = zones[i];
        AdjustDockRect(clients[i], r);
        // A resize handler of an earlier client may have taken this one away.
        if (clients[i]->HostDockSite() == &FPanel && clients[i]->Parent() == &FPanel)
            clients[i]->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
}

// Gives the screen rectangle a dragged control would occupy. A control not yet shown here counts
// as one more zone at the end: with two clients shown, index is 2 and count is 3. One that is
// already the second of two keeps index 1 and count 2.
TRect TFcPanelDockManager::DockRectFor(TControl *client) const
{
    std::vector<TControl *> clients = ShownClients();
    auto at = std::find(clients.begin(), clients.end(), client);
    const int index = static_cast<int>(at - clients.begin());
    const int count = static_cast<int>(clients.size()) + (at == clients.end() ? 1 : 0);
    const TRect r = DockZones(FArea, FPanel.Align(), count)[static_cast<std::size_t>(index)];
    const TPoint o = FPanel.ClientToScreen({r.Left, r.Top});
    return Bounds(o.X, o.Y, r.Width(), r.Height());
}

void TFcPanelDockManager::PaintSite(TCanvas &canvas)
{
    const std::vector<TControl *> clients = ShownClients();
    const std::vector<TRect> zones = DockRects(clients);
    for (std::size_t i = 0; i < clients.size(); ++i)
        PaintDockFrame(canvas, clients[i], zones[i]);
}

// Handles a left button message on the panel. Closing takes both a press and a release on the same
// client's close box: pressing on one client's box and releasing on another's does nothing. A
// press elsewhere in a hit zone starts a drag if the client docks by dragging.
void TFcPanelDockManager::MouseMessage(TMessage &m)
{
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    const std::vector<TControl *> clients = ShownClients();
    const TDockHit hit = DockHitTest(DockRects(clients), FPanel.Align(), p);
    TControl *client = hit.Zone >= 0 ? clients[static_cast<std::size_t>(hit.Zone)] : nullptr;
    // Read before the field is overwritten. This pointer is only compared with the client under
    // the mouse, not dereferenced, so it does no harm if that client has gone meanwhile.
    TControl *pressed = FClosePressed;
    if (m.Msg != WM_LBUTTONUP)
        FClosePressed = hit.Close ? client : nullptr;
    else
        FClosePressed = nullptr;
    // The panel's own handling first (its mouse events, the capture); it may free the panel.
    TLifeGuard alive(&FPanel), clientAlive(client);
    FOldWndProc(m);
    // The handlers that just ran may have freed the panel or the client, or moved the client to
    // another site; in each case there is nothing left to close or drag.
    if (!alive || !client || !clientAlive || client->HostDockSite() != &FPanel)
        return;
    if (m.Msg == WM_LBUTTONUP) {
        if (hit.Close && client == pressed)
            CloseClient(client);
    } else if (!hit.Close && client->DragKind() == dkDock) {
        client->BeginDrag(false);
    }
}

void TFcPanelDockManager::CloseClient(TControl *client)
{
    TLifeGuard alive(client);
    if (auto *form = dynamic_cast<TCustomForm *>(client)) {
        // Its close handlers may keep it open, or free it.
        form->Close();
        // A form still visible has refused to close, and one marked csReleased is already waiting
        // to be freed, so neither may be undocked here.
        if (!alive || form->Visible() || (form->ComponentState() & csReleased))
            return;
    } else {
        client->SetVisible(false);
    }
    // Closed, it leaves the panel: shown again, it floats.
    if (alive && client->HostDockSite() == &FPanel)
        client->ManualDock(nullptr);
}

// Draws the grabber strip of one zone: only a close button when captions are off, otherwise a
// filled caption bar with the client's text and a close glyph. The strip stands on the left or
// lies across the top, depending on the panel's alignment.
void TFcPanelDockManager::PaintDockFrame(TCanvas &c, TControl *client, const TRect &r)
{
    bool atLeft = DockGrabberAtLeft(FPanel.Align());
    TRect closeBox = DockCloseRect(r, FPanel.Align());
    const TRect strip = DockGrabberRect(r, FPanel.Align());
    const TPoint origin = DockCaptionOrigin(r, FPanel.Align());
    if (!FPanel.ShowDockClientCaptions()) {
        // The plain grabber: a close button in the frame control's look.
        RECT box = ToRECT(closeBox);
        DrawFrameControl(c.Handle(), &box, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        return;
    }
    auto *windowed = dynamic_cast<TWinControl *>(client);
    // Only a windowed control can hold the focus, so a graphic client passes false for both
    // arguments and Focused is not called on it.
    bool active = DockCaptionActive(windowed != nullptr, windowed && windowed->Focused());
    TColor back = active ? clActiveCaption : clInactiveCaption;
    TColor text = active ? clCaptionText : clInactiveCaptionText;
    std::string caption = client ? client->Caption() : std::string();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(back);
    if (atLeft) {
        c.FillRect(strip);
        // The canvas font cannot express the rotation, so the text goes straight through GDI with
        // a temporary font turned by 90 degrees.
        HFONT angled = MakeAngledFont(FCaptionFont, 90);
        HDC dc = c.Handle();
        int saved = SaveDC(dc);
        SelectObject(dc, angled);
        SetTextAlign(dc, TA_BASELINE);
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clCaptionText)));
        SetBkMode(dc, TRANSPARENT);
        RECT clip = ToRECT(strip);
        ExtTextOutA(dc, origin.X, origin.Y, ETO_CLIPPED, &clip, caption.c_str(),
                    static_cast<UINT>(caption.size()), nullptr);
        // Restoring the context deselects the angled font. This has to come before DeleteObject,
        // because GDI must not delete a font that is still selected.
        RestoreDC(dc, saved);
        DeleteObject(angled);
    } else {
        c.FillRect(strip);
        c.Font().Assign(FCaptionFont);
        c.Font().SetColor(text);
        c.Brush().SetStyle(bsClear);
        c.TextRect(strip, origin.X, origin.Y, caption);
    }
    c.Font().Assign(FGlyphFont);
    c.Font().SetColor(text);
    c.Brush().SetStyle(bsClear);
    // In the Marlett font the letter r is the close cross, so this draws a glyph and not text.
    c.DrawText("r", closeBox, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    c.Brush().SetStyle(bsSolid);
}

void TFcCustomPanel::SetDockSite(bool value)
{
    if (value == FDockSite)
        return;
    // The field is set first because CreateDockManager reads it. Switched off, the manager is
    // released and the call below creates nothing.
    FDockSite = value;
    if (!value)
        FDockManager.reset();
    CreateDockManager();
    Realign();
}

void TFcCustomPanel::SetUseDockManager(bool value)
{
    if (value == FUseDockManager)
        return;
    FUseDockManager = value;
    if (!value)
        FDockManager.reset();
    CreateDockManager();
}

void TFcCustomPanel::SetShowDockClientCaptions(bool value)
{
    if (value == FShowDockClientCaptions)
        return;
    FShowDockClientCaptions = value;
    Invalidate();
}

void TFcCustomPanel::CreateDockManager()
{
    // Creates the manager only when docking and its use are both switched on and none exists yet,
    // so either setter may call this in any order.
    if (!FDockManager && FDockSite && FUseDockManager)
        FDockManager = std::make_unique<TFcPanelDockManager>(*this);
}

void TFcCustomPanel::PositionDockRect(TDragDockObject *Source)
{
    if (!FDockManager) {
        TCustomPanel::PositionDockRect(Source);
        return;
    }
    // The preview uses the zone calculation that the layout will use, so the outline shows where
    // the control will land.
    Source->SetDockRect(FDockManager->DockRectFor(Source->Control()));
}

void TFcCustomPanel::DoAddDockClient(TControl *Client, const TRect &ARect)
{
    if (!FDockManager) {
        TCustomPanel::DoAddDockClient(Client, ARect);
        return;
    }
    // Changing the parent can run handlers that free either object, so both are checked before the
    // alignment is set.
    TLifeGuard alive(this), clientAlive(Client);
    Client->SetParent(this);
    if (!alive || !clientAlive)
        return;
    // The manager sets the client's bounds. An alignment of its own would make the client compete
    // with the aligned children for space before the zones are divided.
    Client->SetAlign(alNone);
    Realign();
    Invalidate();
}

void TFcCustomPanel::DoRemoveDockClient(TControl *Client)
{
    // The base removes the client first, so that the realign divides the area among those that
    // remain.
    TCustomPanel::DoRemoveDockClient(Client);
    if (!FDockManager)
        return;
    Realign();
    Invalidate();
}

void TFcCustomPanel::DockClientChanged(TControl *Client, UINT msg)
{
    TCustomPanel::DockClientChanged(Client, msg);
    if (!FDockManager)
        return;
    // Only a change of visibility alters the number of zones and needs a new layout. For other
    // messages a repaint of the strips is enough.
    if (msg == CM_VISIBLECHANGED)
        Realign();
    Invalidate();
}

void TFcCustomPanel::AdjustClientRect(TRect &rect)
{
    TCustomPanel::AdjustClientRect(rect);
    if (FDockSite)
        rect = AdjustRectForBorders(rect, false);
}

void TFcCustomPanel::Notification(TComponent *component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    FFrameController.Notification(component, operation);
}

void TFcCustomPanel::DefineProperties(TFiler &filer)
{
    // Only a reader is supplied for this property, so a stored value can be read while this call
    // gives nothing to write.
    filer.DefineProperty("FrameSides", TFcOldPropReader::ReadOldSetProp);
}

void TFcCustomPanel::UpdateFrameSettings()
{
    // When the helper reports that nothing was taken over, the children and the picture stay as
    // they are. Otherwise both are redone, because borders decide where children may stand.
    if (!TakeControllerFrame(*this, FFrameController.Get()))
        return;
    Realign();
    Invalidate();
}

// Setters store a changed value and repaint; those of the frame also move the children.
#define FC_PANEL_SETTER(Name, Type, Field, Extra)                                                            \
    void TFcCustomPanel::Set##Name(Type value)                                                               \
    {                                                                                                        \
        if (value == Field)                                                                                  \
            return;                                                                                          \
        Field = value;                                                                                       \
        Extra;                                                                                               \
        Invalidate();                                                                                        \
    }

// An empty last argument leaves a lone semicolon in the setter, so these only repaint. Passing
// Realign() is needed for any value that changes the border thickness or sides.
FC_PANEL_SETTER(AlignmentVertical, TAlignmentVertical, FAlignmentVertical, )
FC_PANEL_SETTER(BorderInner, TFrameStyleEx, FBorderInner, Realign())
FC_PANEL_SETTER(BorderOuter, TFrameStyleEx, FBorderOuter, Realign())
FC_PANEL_SETTER(BorderSides, TSides, FBorderSides, Realign())
FC_PANEL_SETTER(BorderColor, TColor, FBorderColor, )
FC_PANEL_SETTER(BorderHighlight, TColor, FBorderHighlight, )
FC_PANEL_SETTER(BorderShadow, TColor, FBorderShadow, )
FC_PANEL_SETTER(FlatColor, TColor, FFlatColor, )
FC_PANEL_SETTER(FlatColorAdjustment, int, FFlatColorAdjustment, )
FC_PANEL_SETTER(UseGradients, bool, FUseGradients, )
FC_PANEL_SETTER(GradientColorStart, TColor, FGradientColorStart, )
FC_PANEL_SETTER(GradientColorStop, TColor, FGradientColorStop, )
FC_PANEL_SETTER(GradientDirection, TGradientDirection, FGradientDirection, )
FC_PANEL_SETTER(GridColor, TColor, FGridColor, )
FC_PANEL_SETTER(GridStyle, TFcGridStyle, FGridStyle, )
FC_PANEL_SETTER(GridXSize, int, FGridXSize, )
FC_PANEL_SETTER(GridYSize, int, FGridYSize, )
FC_PANEL_SETTER(ShowGrid, bool, FShowGrid, )
FC_PANEL_SETTER(TextMargin, int, FTextMargin, )
FC_PANEL_SETTER(WordWrap, bool, FWordWrap, )
FC_PANEL_SETTER(ThemeAware, bool, FThemeAware, )

#undef FC_PANEL_SETTER

void TFcCustomPanel::SetTransparent(bool value)
{
    if (!ChangeTransparent(FTransparent, value))
        return;
    // Children can show the panel's background through themselves, so they are repainted along
    // with it.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->Invalidate();
}

TPanelBorders TFcCustomPanel::Borders() const
{
    return {FBorderOuter, FBorderInner, FBorderSides, BevelWidth(), BorderWidth()};
}

TRect TFcCustomPanel::AdjustRectForBorders(TRect rect, bool withBorderWidth) const
{
    // The namespace is spelled out because the plain name would find this member function and hide
    // the free function that does the work.
    return corvale::AdjustRectForBorders(rect, Borders(), withBorderWidth);
}

TPoint TFcCustomPanel::GetMousePos() const
{
    POINT p;
    GetCursorPos(&p);
    return ScreenToClient({p.x, p.y});
}

void TFcCustomPanel::SetBounds(int left, int top, int width, int height)
{
    TRect r = KeepAlignedEdge(Align(), BoundsRect(), Bounds(left, top, width, height));
    TCustomPanel::SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// Shrinks the area by the borders, lets the base place the aligned children, and hands the
// remainder to the dock manager. The order matters: the base reduces rect as it places children,
// and only then is it the space the docked clients may share.
void TFcCustomPanel::AlignControls(TControl *control, TRect &rect)
{
    rect = AdjustRectForBorders(rect, false);
    TCustomPanel::AlignControls(control, rect);
    // Docked clients share what the aligned children leave.
    if (FDockManager)
        FDockManager->ResetBounds(rect);
}

// Paints from the back to the front: borders, fill, grid, caption, dock strips, and last OnPaint,
// so a handler draws over everything else. Each step after the borders uses the inner rectangle
// that the border drawing returns. A transparent panel skips the fill because its background was
// already painted in WM_ERASEBKGND.
void TFcCustomPanel::Paint()
{
    TCanvas &c = Canvas();
    TColor parentColor = Parent() ? Parent()->Color() : Color();
    TInnerOuterBorders b;
    b.BorderOuter = FBorderOuter;
    b.BorderInner = FBorderInner;
    b.BorderWidth = BorderWidth();
    b.BorderSides = FBorderSides;
    b.BevelWidth = BevelWidth();
    b.BorderColor = FBorderColor;
    b.BorderHighlight = FBorderHighlight;
    b.BorderShadow = FBorderShadow;
    b.FlatColor = FFlatColor;
    b.FlatColorAdjustment = FFlatColorAdjustment;
    b.FillColor = Color();
    b.ParentColor = parentColor;
    b.Transparent = FTransparent;
    b.SoftInnerCorners = false;
    TRect r = DrawInnerOuterBorders(c, GetPanelRect(), b);
    if (!FTransparent) {
        if (FUseGradients) {
            // With themes running, a theme-aware panel takes its gradient from the system caption
            // colours, and the two gradient properties are not used.
            if (FThemeAware && ThemeServices().ThemesEnabled())
                FillGradient(c, r, FGradientDirection, clInactiveCaptionText, clInactiveCaption, 1);
            else
                FillGradient(c, r, FGradientDirection, FGradientColorStart, FGradientColorStop, 1);
        } else {
            c.Brush().SetStyle(bsSolid);
            c.Brush().SetColor(Color());
            c.FillRect(r);
        }
    }
    if (FShowGrid)
        DrawGrid(r);
    c.Brush().SetStyle(bsClear);
    DrawPanelCaption(r);
    c.Brush().SetStyle(bsSolid);
    if (FDockManager)
        FDockManager->PaintSite(c);
    Fire(OnPaint, this);
}

void TFcCustomPanel::DrawPanelCaption(TRect rect)
{
    std::string caption = Caption();
    if (caption.empty())
        return;
    TCanvas &c = Canvas();
    c.Font().Assign(Font());
    UINT flags = DT_EXPANDTABS | DT_VCENTER | DrawTextAlignment(Alignment());
    if (FWordWrap)
        flags |= DT_WORDBREAK;
    TRect inner = InflateRect(rect, -FTextMargin, -FTextMargin);
    TRect measure = inner;
    // DT_CALCRECT changes the rectangle it is given, so a copy is measured. Windows centres text
    // vertically only for a single line, so the measured height is used to place the block,
    // wrapped lines included.
    c.DrawText(caption, measure, flags | DT_CALCRECT);
    TRect r = PlacePanelCaption(rect, FTextMargin, measure.Height(), FAlignmentVertical);
    // Disabled text looks engraved: a light copy one pixel to the right and below, then the dark
    // copy over it. The dark one must come second, or the light one would cover it.
    if (!Enabled()) {
        c.Font().SetColor(clBtnHighlight);
        c.DrawText(caption, OffsetRect(r, 1, 1), flags);
        c.Font().SetColor(clBtnShadow);
        c.DrawText(caption, r, flags);
    } else {
        c.DrawText(caption, r, flags);
    }
}

void TFcCustomPanel::DrawGrid(TRect r)
{
    TCanvas &c = Canvas();
    std::vector<int> xs = GridColumns(r, FGridXSize), ys = GridRows(r, FGridYSize);
    switch (FGridStyle) {
    case gsDots:
        for (int x : xs)
            for (int y : ys)
                c.SetPixels(x, y, FGridColor);
        break;
    case gsSolidLines:
        c.Pen().SetColor(FGridColor);
        c.Pen().SetStyle(psSolid);
        // LineTo leaves out its end point, so a line drawn to r.Bottom stops on the last pixel row
        // inside the rectangle.
        for (int x : xs) {
            c.MoveTo(x, r.Top);
            c.LineTo(x, r.Bottom);
        }
        for (int y : ys) {
            c.MoveTo(r.Left, y);
            c.LineTo(r.Right, y);
        }
        break;
    // With r.Top 0 and r.Bottom 6 a column gets pixels at 1, 3 and 5.
    case gsDottedLines:
        // Every second pixel, starting one after the line's start.
        for (int x : xs)
            for (int y = r.Top + 1; y < r.Bottom; y += 2)
                c.SetPixels(x, y, FGridColor);
        for (int y : ys)
            for (int x = r.Left + 1; x < r.Right; x += 2)
                c.SetPixels(x, y, FGridColor);
        break;
    }
}

void TFcCustomPanel::MouseEnter() { Fire(OnMouseEnter, this); }
void TFcCustomPanel::MouseLeave() { Fire(OnMouseLeave, this); }

void TFcCustomPanel::PaintBackgroundOfParent(HDC dc) { PaintParentBackground(this, dc, false); }

// Disabling the panel records each child's own state and then disables them all; enabling it turns
// on only the children that the record allows. A child that was already disabled is recorded as
// such.
void TFcCustomPanel::EnabledChanged()
{
    if (!Enabled()) {
        // All states are recorded before the first child is disabled, because a child's handler
        // could otherwise change a sibling whose state had not been noted yet.
        FChildEnabledStates.Clear();
        for (int i = 0; i < ControlCount(); ++i)
            FChildEnabledStates.Record(Controls(i), Controls(i)->Enabled());
        // By index: a child's handler may free another child.
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(false);
    } else {
        for (int i = 0; i < ControlCount(); ++i)
            if (FChildEnabledStates.ShouldEnable(Controls(i)))
                Controls(i)->SetEnabled(true);
    }
}

void TFcCustomPanel::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        if (FTransparent) {
            PaintBackgroundOfParent(reinterpret_cast<HDC>(m.WParam));
            // A nonzero result tells Windows that the background is done, so it is not erased
            // again over the parent's picture.
            m.Result = 1;
            return;
        }
        break;
    // This runs before the base handler, while Width and Height still hold the old size and the
    // message carries the new one. Comparing them allows only the strips touched by the border to
    // be repainted when the helper finds the whole panel need not be.
    case WM_WINDOWPOSCHANGED: {
        auto *wp = reinterpret_cast<WINDOWPOS *>(m.LParam);
        if (!(wp->flags & SWP_NOSIZE) && HandleAllocated()) {
            TResizeRepaint repaint = ResizeRepaint({Width(), Height()}, {wp->cx, wp->cy}, Borders(),
                                                   FullRepaint(), !Caption().empty());
            if (repaint.Whole) {
                Invalidate();
            } else {
                for (const TRect &strip : repaint.Strips) {
                    RECT r = ToRECT(strip);
                    InvalidateRect(WindowHandle(), &r, TRUE);
                }
            }
        }
        break;
    }
    case CM_ENABLEDCHANGED:
        TCustomPanel::WndProc(m);
        Repaint();
        EnabledChanged();
        return;
    case CM_MOUSEENTER:
        TCustomPanel::WndProc(m);
        if (!IsDesigning())
            MouseEnter();
        return;
    case CM_MOUSELEAVE:
        TCustomPanel::WndProc(m);
        MouseLeave();
        return;
    case CM_CONTROLLISTCHANGE:
        // A zero LParam means the child is being removed. Its record must go too, or a later
        // control at the same address could be taken for it.
        if (m.LParam == 0)
            FChildEnabledStates.Forget(reinterpret_cast<TControl *>(m.WParam));
        break;
    }
    TCustomPanel::WndProc(m);
}

TFcCustomGroupBox::TFcCustomGroupBox(TComponent *AOwner) : TFcCustomPanel(AOwner)
{
    // The panel constructor excludes csSetCaption; the group box puts it back, since its caption
    // is part of its normal look.
    FControlStyle.Include(csSetCaption).Include(csDoubleClicks);
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    SetAlignment(taLeftJustify);
    SetAlignmentVertical(avTop);
    FHeight = 105;
}

void TFcCustomGroupBox::UpdateFrameSettings()
{
    // Only the custom style is drawn as a panel.
    if (FGroupStyle == gsCustom)
        TFcCustomPanel::UpdateFrameSettings();
}

void TFcCustomGroupBox::SetGroupStyle(TFcGroupBoxStyle value)
{
    if (value == FGroupStyle)
        return;
    FGroupStyle = value;
    // A style that does not keep themes switches ThemeAware off. Going back to another style does
    // not switch it on again.
    if (!GroupStyleKeepsThemes(value))
        SetThemeAware(false);
    Realign();
    Invalidate();
}

int TFcCustomGroupBox::TextHeightOf(const char *sample)
{
    // Measured on a screen device context so that it works before the window exists.
    HDC dc = GetDC(nullptr);
    TCanvas c(dc);
    c.Font().Assign(Font());
    int h = c.TextHeight(sample);
    // The canvas has to let go of the borrowed context before it is released, so that it does not
    // use the handle afterwards.
    c.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    return h;
}

// Applies the panel's own adjustment first, then makes room for the caption line and frame of the
// current style, so children do not cover them.
void TFcCustomGroupBox::AdjustClientRect(TRect &rect)
{
    TFcCustomPanel::AdjustClientRect(rect);
    rect = GroupBoxClientRect(rect, FGroupStyle, TextHeightOf("Yy"), BorderWidth());
}

void TFcCustomGroupBox::Paint()
{
    // Only the custom style paints as a panel, and so fires OnPaint.
    if (FGroupStyle == gsCustom) {
        TFcCustomPanel::Paint();
        return;
    }
    TCanvas &c = Canvas();
    c.Font().Assign(Font());
    int h = c.TextHeight("Pp");
    std::string caption = Caption();
    TRect cr;
    bool hasCaption = !caption.empty();
    if (hasCaption) {
        // Accelerator marks are not drawn as characters, so they are stripped before measuring;
        // otherwise the gap in the frame would be too wide.
        TSize size = c.TextExtent(StripAccelerators(caption));
        cr = GroupBoxCaptionRect(size, FGroupStyle, Width(), UseRightToLeftAlignment());
    }
    TRect fr = GroupBoxFrameRect(Width(), Height(), h);
    HDC dc = c.Handle();
    bool themed = ThemeAware() && ThemeServices().ThemesEnabled();
    int saved = SaveDC(dc);
    if (themed) {
        if (!Transparent())
            PaintBackgroundOfParent(dc);
        // Cutting the caption's rectangle out of the clip region leaves a gap in the frame.
        // RestoreDC lifts the clip again, so the text can be drawn into that gap.
        if (hasCaption)
            c.ExcludeClipRect(cr);
        ThemeServices().DrawElement(dc, L"BUTTON", BP_GROUPBOX, Enabled() ? GBS_NORMAL : GBS_DISABLED, fr);
        RestoreDC(dc, saved);
        if (hasCaption)
            ThemeServices().DrawText(dc, L"BUTTON", BP_GROUPBOX, Enabled() ? GBS_NORMAL : GBS_DISABLED,
                                     caption, DT_SINGLELINE, cr);
        return;
    }
    if (Transparent()) {
        if (hasCaption)
            c.ExcludeClipRect(cr);
    } else {
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(Color());
        c.FillRect(Rect(0, 0, Width(), Height()));
    }
    TColor flat = AdjustColor(FlatColor(), FlatColorAdjustment());
    // Draws the chosen sides in the outer border's style. The constructor sets fsNone, which here
    // means the usual groove and not a missing frame; the flat styles use lines one or two pixels
    // thick in the adjusted flat colour.
    auto paintStyle = [&](TSides sides) {
        switch (BorderOuter()) {
        case fsNone:
            PaintFrameStyle(c, fr, fsGroove, sides);
            break;
        case fsFlat:
            DrawBevel(c, fr, flat, flat, 1, sides);
            break;
        case fsFlatBold:
            DrawBevel(c, fr, flat, flat, 2, sides);
            break;
        default:
            PaintFrameStyle(c, fr, BorderOuter(), sides);
        }
    };
    switch (FGroupStyle) {
    case gsStandard:
        paintStyle(AllSides());
        break;
    case gsTopLine:
        if (BorderOuter() == fsFlat || BorderOuter() == fsFlatBold) {
            c.Pen().SetColor(flat);
            // The line is inset by two pixels at each end: for a frame from 0 to 100 it covers x
            // from 2 to 97, as LineTo omits its end point.
            c.MoveTo(fr.Left + 2, fr.Top);
            c.LineTo(fr.Right - 2, fr.Top);
            if (BorderOuter() == fsFlatBold) {
                c.MoveTo(fr.Left + 2, fr.Top + 1);
                c.LineTo(fr.Right - 2, fr.Top + 1);
            }
        } else {
            paintStyle({sdTop});
        }
        break;
    case gsFlat:
        PaintRoundedFrame(c, fr, flat, AllSides());
        break;
    case gsCustom:
        break;
    }
    if (hasCaption) {
        // An opaque box draws its frame unbroken and then paints over the part behind the caption.
        // A transparent one has nothing to paint with, which is why its caption area was clipped
        // out earlier.
        if (!Transparent()) {
            c.Brush().SetColor(Color());
            c.FillRect(cr);
        }
        c.Brush().SetStyle(bsClear);
        UINT flags = DT_SINGLELINE | (UseRightToLeftReading() ? DT_RTLREADING : 0);
        if (!Enabled()) {
            c.Font().SetColor(clBtnHighlight);
            c.DrawText(caption, OffsetRect(cr, 1, 1), flags);
            RestoreDC(dc, saved);
            saved = SaveDC(dc);
            c.Font().SetColor(clBtnShadow);
            c.DrawText(caption, cr, flags);
        } else {
            // Drops the clip that kept the frame out of the caption area, or the text would be
            // clipped as well. The new SaveDC gives the RestoreDC at the end a state to return to.
            RestoreDC(dc, saved);
            saved = SaveDC(dc);
            c.DrawText(caption, cr, flags);
        }
        c.Brush().SetStyle(bsSolid);
    }
    RestoreDC(dc, saved);
}

void TFcCustomGroupBox::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR:
        // The caption's accelerator moves the focus into the box, to its first control. The result
        // of 1 reports the key as handled, so the search for a match ends here.
        if (IsAccel(static_cast<unsigned>(m.WParam), Caption()) && CanFocus()) {
            SelectFirst();
            m.Result = 1;
            return;
        }
        break;
    case CM_FONTCHANGED:
        TFcCustomPanel::WndProc(m);
        Invalidate();
        return;
    }
    TFcCustomPanel::WndProc(m);
}

TFcSpacer::TFcSpacer(TComponent *AOwner) : TGraphicControl(AOwner)
{
    FWidth = 8;
    FHeight = 25;
}

void TFcSpacer::SetGrooved(bool value)
{
    if (value == FGrooved)
        return;
    FGrooved = value;
    Invalidate();
}

void TFcSpacer::SetOrientation(TOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    // While loading, the stored width and height already suit the stored orientation, so swapping
    // them would turn the spacer the wrong way. Otherwise a spacer of 8 by 25 becomes 25 by 8.
    if (!IsLoading()) {
        TSize s = SwapSize({Width(), Height()});
        SetBounds(Left(), Top(), s.cx, s.cy);
    }
    Invalidate();
}

void TFcSpacer::Paint()
{
    TCanvas &c = Canvas();
    TRect r = ClientRect();
    // Without a groove the spacer is blank at run time; the designer shows a dotted outline so
    // that it can be found and selected.
    if (!FGrooved) {
        if (IsDesigning()) {
            c.Pen().SetStyle(psDot);
            c.Pen().SetColor(clBlack);
            c.Brush().SetStyle(bsClear);
            c.Rectangle(r);
            c.Brush().SetStyle(bsSolid);
            c.Pen().SetStyle(psSolid);
        }
        return;
    }
    if (ThemeServices().ThemesEnabled()) {
        ThemeServices().DrawElement(c.Handle(), L"TOOLBAR",
                                    r.Width() <= r.Height() ? TP_SEPARATOR : TP_SEPARATORVERT, TS_NORMAL, r);
        return;
    }
    for (const TGrooveLine &line : SpacerGroove(r)) {
        c.Pen().SetColor(line.Highlight ? clBtnHighlight : clBtnShadow);
        c.MoveTo(line.From.X, line.From.Y);
        c.LineTo(line.To.X, line.To.Y);
    }
}

} // namespace corvale
