/*
 * Keeps a toolbar's child controls in an ordered list, lays them out and passes button settings
 * down to them. Changes to the children, the bar's size or its layout properties lead to
 * PositionControls, which gives the sizes to LayoutToolbar, moves the controls and, with
 * auto-resize, fits the bar to the result. A text preset runs through the ordinary button setters
 * under a flag, while a single setting changed by itself turns the choice into ttoCustom. Painting
 * is either one themed element or the panel with a tiled background.
 */
#include "controls/Toolbar.h"

#include "controls/ToolbarPainting.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

#include <algorithm>

namespace corvale {

TFcToolbar::TFcToolbar(TComponent *AOwner)
    : TFcAutoStylePanel(AOwner), FBackground(std::make_unique<TBitmap>())
{
    SetStyleBorders(fsNone, fsGroove, TSides{sdTop});
    SetBorderWidth(0);
    SetFullRepaint(false);
    SetShowDockClientCaptions(false);
    SetAlign(alTop);
    SetBounds(Left(), Top(), 32, 32);
    FImagesChangeLink.OnChange = [this] {
        if (HandleAllocated())
            UpdateWindow(WindowHandle());
        Invalidate();
    };
}

TFcToolbar::~TFcToolbar()
{
    // Comes first because Notification and the control list message test IsDestroying, and must
    // not lay out the bar while its children go away.
    Destroying();
    FToolbarControls.clear();
}

TBarEdge TFcToolbar::Edge() const
{
    switch (Align()) {
    case alTop:
        return TBarEdge::Top;
    case alBottom:
        return TBarEdge::Bottom;
    case alLeft:
        return TBarEdge::Left;
    case alRight:
        return TBarEdge::Right;
    default:
        return TBarEdge::None;
    }
}

void TFcToolbar::Append(TControl *control)
{
    // Null, controls of another parent and repeats are ignored, so AlignControls, Loaded and the
    // control list message may all report the same child. It keeps the place of its first report.
    if (!control || control->Parent() != this)
        return;
    if (std::find(FToolbarControls.begin(), FToolbarControls.end(), control) == FToolbarControls.end())
        FToolbarControls.push_back(control);
}

void TFcToolbar::MoveToolbarControl(TControl *control, int index)
{
    auto it = std::find(FToolbarControls.begin(), FToolbarControls.end(), control);
    if (it == FToolbarControls.end())
        return;
    FToolbarControls.erase(it);
    // The index counts in the list without the control: in A, B, C, moving A to 2 gives B, C, A,
    // and so does 9, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(FToolbarControls.size()));
    FToolbarControls.insert(FToolbarControls.begin() + index, control);
    PositionControls();
}

void TFcToolbar::AlignControls(TControl *control, TRect &rect)
{
    if (IsLoading())
        return;
    if (control && control->Parent() == this)
        Append(control);
    // The bar places its controls itself; no inherited alignment.
    PositionControls();
}

void TFcToolbar::Notification(TComponent *component, TOperation operation)
{
    TFcCustomPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Cleared before the IsDestroying test below, so no pointer to a removed image list is left
    // even while the bar itself is going.
    if (component == FImages)
        FImages = nullptr;
    if (IsDestroying() || component == this)
        return;
    // A control may already have left the list through CM_CONTROLLISTCHANGE; then nothing is found
    // and no second layout runs.
    auto it = std::find(FToolbarControls.begin(), FToolbarControls.end(), component);
    if (it != FToolbarControls.end()) {
        FToolbarControls.erase(it);
        PositionControls();
    }
}

void TFcToolbar::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        TFcCustomPanel::WndProc(m);
        auto *control = reinterpret_cast<TControl *>(m.WParam);
        if (m.LParam) {
            Append(control);
        } else {
            auto it = std::find(FToolbarControls.begin(), FToolbarControls.end(), control);
            if (it != FToolbarControls.end())
                FToolbarControls.erase(it);
        }
        if (!IsDestroying())
            PositionControls();
        return;
    }
    case CM_VISIBLECHANGED:
        TFcCustomPanel::WndProc(m);
        Fire(OnVisibleChanged, this);
        return;
    }
    TFcCustomPanel::WndProc(m);
}

void TFcToolbar::Loaded()
{
    TFcCustomPanel::Loaded();
    // AlignControls ignores children while the bar is loading, so they are gathered here in the
    // order of Controls. Any already listed keep their place.
    for (int i = 0; i < ControlCount(); ++i)
        Append(Controls(i));
    PositionControls();
    if (AutoStyle())
        ApplyAutoStyle(Align());
}

void TFcToolbar::Resize()
{
    TFcCustomPanel::Resize();
    PositionControls();
}

void TFcToolbar::PositionControls()
{
    // Resizing the bar realigns it in its parent, which lays it out again:
    // the guard and the size check below keep that from becoming a loop.
    if (FPositioning || IsLoading())
        return;
    FPositioning = true;
    TToolbarLayoutInput in;
    in.Width = Width();
    in.Height = Height();
    in.Margin = FMargin;
    in.TopMargin = FTopMargin;
    in.RowHeight = GetRowHeight();
    in.Orientation = FOrientation;
    in.WrapControls = FWrapControls;
    in.RightToLeft = UseRightToLeftAlignment();
    in.Designing = IsDesigning();
    std::vector<TToolbarItem> items;
    // A copy, because SetBounds on a child can come back through AlignControls and append to
    // FToolbarControls. The copy keeps controls, items and layout.Positions matched by index.
    const std::vector<TControl *> controls = FToolbarControls;
    for (TControl *c : controls)
        items.push_back(TToolbarItem{c->Width(), c->Height(), c->Visible()});
    const TToolbarLayout layout = LayoutToolbar(in, items);
    // A control for which the layout gives no position stays where it is, and its size is never
    // changed here.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (layout.Positions[i])
            controls[i]->SetBounds(layout.Positions[i]->X, layout.Positions[i]->Y, controls[i]->Width(),
                                   controls[i]->Height());
    if (FAutoResize) {
        if (auto size = ToolbarAutoSize(in, layout, Edge());
            size && (size->cx != Width() || size->cy != Height())) {
            Invalidate();
            // The Resize this brings about finds FPositioning set and returns, so the controls are
            // not laid out a second time for the new size.
            SetBounds(Left(), Top(), size->cx, size->cy);
            if (TWinControl *parent = Parent(); parent && parent->HandleAllocated()) {
                HWND p = parent->WindowHandle();
                const WPARAM kind = IsZoomed(p)   ? SIZE_MAXIMIZED
                                    : IsIconic(p) ? SIZE_MINIMIZED
                                                  : SIZE_RESTORED;
                ++FSizeNotices;
                // Posted rather than sent, so the parent handles it after this layout has ended
                // and the guard is off again. It carries the parent's present size and its real
                // state, so a maximized parent is not told that it was restored.
                PostMessageA(p, WM_SIZE, kind, MAKELPARAM(parent->Width(), parent->Height()));
            }
        }
    }
    FPositioning = false;
}

bool TFcToolbar::CheckAutoResize(bool value) const
{
    TWinControl *parent = Parent();
    // Without a parent window there is no class name to judge by, so the value passes as it is;
    // SetParent asks again when the parent changes.
    if (!value || !parent || !parent->HandleAllocated())
        return value;
    char name[64] = {};
    GetClassNameA(parent->WindowHandle(), name, sizeof name);
    return ToolbarMayAutoResize(name);
}

void TFcToolbar::SetAutoResize(bool value)
{
    // Checked before the comparison, so a refused true on a bar that is already off counts as no
    // change.
    value = CheckAutoResize(value);
    if (value == FAutoResize)
        return;
    FAutoResize = value;
    PositionControls();
}

void TFcToolbar::SetParent(TWinControl *parent)
{
    TFcCustomPanel::SetParent(parent);
    // This can only switch auto-resize off. Moving the bar back to a parent that allows it does
    // not switch it on again.
    const bool checked = CheckAutoResize(FAutoResize);
    if (checked != FAutoResize) {
        FAutoResize = checked;
        PositionControls();
    }
}

void TFcToolbar::SetImages(TCustomImageList *value)
{
    if (SetLinkedImages(FImages, value, FImagesChangeLink, this))
        Invalidate();
}

void TFcToolbar::SetOrientation(TOrientation value)
{
    if (value == FOrientation)
        return;
    FOrientation = value;
    // Spacers turn with the bar.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto *spacer = dynamic_cast<TFcSpacer *>(Controls(i)))
            spacer->SetOrientation(value);
    PositionControls();
}

void TFcToolbar::SetRowHeight(int value)
{
    if (value == FRowHeight)
        return;
    FRowHeight = value;
    PositionControls();
}

void TFcToolbar::SetWrapControls(bool value)
{
    if (value == FWrapControls)
        return;
    FWrapControls = value;
    PositionControls();
}

void TFcToolbar::SetMargin(int value)
{
    if (value == FMargin)
        return;
    FMargin = value;
    PositionControls();
}

void TFcToolbar::SetTopMargin(int value)
{
    if (value == FTopMargin)
        return;
    FTopMargin = value;
    PositionControls();
}

void TFcToolbar::MarkCustom()
{
    // ApplyPreset sets the flag while it uses the same setters; without this test every preset
    // would end up as ttoCustom.
    if (!FSettingTextOptions)
        FTextOptions = ttoCustom;
}

void TFcToolbar::SetShowButtonCaptions(bool value)
{
    if (value == FShowButtonCaptions)
        return;
    FShowButtonCaptions = value;
    // The children hear of the change before the layout runs, since PositionControls reads their
    // widths and heights and a button may change its own in response.
    NotifyControls(CM_FCTOOLBARSHOWCAPTION);
    MarkCustom();
    PositionControls();
}

void TFcToolbar::SetButtonLayout(TButtonLayout value)
{
    if (value == FButtonLayout)
        return;
    FButtonLayout = value;
    NotifyControls(CM_FCTOOLBARBUTTONLAYOUT);
    MarkCustom();
}

void TFcToolbar::SetButtonWidth(int value)
{
    if (value == FButtonWidth)
        return;
    FButtonWidth = value;
    NotifyControls(CM_FCTOOLBARBUTTONSIZE);
    MarkCustom();
    PositionControls();
}

void TFcToolbar::SetButtonHeight(int value)
{
    if (value == FButtonHeight)
        return;
    FButtonHeight = value;
    NotifyControls(CM_FCTOOLBARBUTTONSIZE);
    MarkCustom();
    PositionControls();
}

void TFcToolbar::SetButtonSize(int width, int height, bool captions)
{
    SetShowButtonCaptions(captions);
    SetButtonWidth(width);
    SetButtonHeight(height);
    // A row is as thick as a button across the bar: 60 by 36 buttons give 36 on a horizontal bar
    // and 60 on a vertical one.
    SetRowHeight(FOrientation == orHorizontal ? height : width);
}

void TFcToolbar::ApplyPreset(TFcToolbarTextOptions options)
{
    const auto preset = ToolbarTextPreset(options);
    // An option without a preset leaves the button settings as they are.
    if (!preset)
        return;
    FSettingTextOptions = true;
    SetButtonLayout(preset->Layout);
    SetButtonSize(preset->ButtonWidth, preset->ButtonHeight, preset->ShowCaptions);
    SetRowHeight(FOrientation == orHorizontal ? preset->ButtonHeight : preset->ButtonWidth);
    FSettingTextOptions = false;
}

void TFcToolbar::SetTextOptions(TFcToolbarTextOptions value)
{
    // A button setting changed by hand has made the value ttoCustom, so choosing the earlier
    // preset again is not taken as unchanged and applies it anew.
    if (value == FTextOptions)
        return;
    FTextOptions = value;
    ApplyPreset(value);
}

void TFcToolbar::SetShowDivider(bool value)
{
    if (value == FShowDivider)
        return;
    FShowDivider = value;
    SetStyleBorderOuter(value ? fsGroove : fsNone);
    Invalidate();
}

void TFcToolbar::ApplyAutoStyle(TAlign align)
{
    TBarEdge edge = TBarEdge::None;
    if (align == alTop)
        edge = TBarEdge::Top;
    else if (align == alBottom)
        edge = TBarEdge::Bottom;
    else if (align == alLeft)
        edge = TBarEdge::Left;
    else if (align == alRight)
        edge = TBarEdge::Right;
    // The edge comes from the argument, not from Edge(), because SetToolbarAlign calls this before
    // the new alignment is set.
    const TToolbarAutoStyle style = ToolbarAutoStyle(edge, FShowDivider);
    TSides sides;
    // Sides is a bit set with 1 left, 2 top, 4 right and 8 bottom: 10 would mean top and bottom.
    if (style.Sides & 1)
        sides.Include(sdLeft);
    if (style.Sides & 2)
        sides.Include(sdTop);
    if (style.Sides & 4)
        sides.Include(sdRight);
    if (style.Sides & 8)
        sides.Include(sdBottom);
    SetStyleBorders(fsNone, style.Groove ? fsGroove : fsNone, sides);
    Invalidate();
}

void TFcToolbar::SetToolbarAlign(TAlign value)
{
    if (AutoStyle())
        ApplyAutoStyle(value);
    SetAlign(value);
    if (FAutoResize) {
        // At the left or right the width is the bar's thickness, otherwise the height. Starting
        // again from 32 keeps the former length, say 600 for a top bar, from becoming the
        // thickness.
        if (value == alLeft || value == alRight)
            SetWidth(32);
        else
            SetHeight(32);
    }
}

void TFcToolbar::Paint()
{
    TCanvas &canvas = Canvas();
    const TRect whole = Rect(0, 0, Width(), Height());
    // The theme draws the whole bar here, so neither the panel's borders nor the background
    // picture appear. Gradients take precedence over the theme.
    if (!UseGradients() && ThemeAware() && ThemeServices().ThemesEnabled()) {
        ThemeServices().DrawElement(canvas.Handle(), L"REBAR", 0, 0, whole);
        return;
    }
    TFcCustomPanel::Paint();
    const TRect inner = AdjustRectForBorders(whole, true);
    if (FBackground->Empty() || inner.IsEmpty())
        return;
    // The last tiles may reach past the inner rectangle; the clip keeps them off the borders, and
    // RestoreDC lifts it again.
    const int saved = SaveDC(canvas.Handle());
    IntersectClipRect(canvas.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
    const int bw = FBackground->Width(), bh = FBackground->Height();
    // Rounded up so that a partial tile covers the rest: a width of 100 with a 32 pixel picture
    // gives 131 / 32 = 4 tiles. The test for an empty picture above comes before these divisions.
    const int nx = (ClientWidth() + bw - 1) / bw, ny = (ClientHeight() + bh - 1) / bh;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x)
            canvas.Draw(inner.Left + x * bw, inner.Top + y * bh, *FBackground);
    RestoreDC(canvas.Handle(), saved);
}

} // namespace corvale
