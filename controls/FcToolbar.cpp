/*
 * Keeps an ordered list of child controls and places them by handing their sizes to LayoutToolbar
 * and applying the positions it returns. Children join the list through list-change messages,
 * alignment or the stored order at Loaded, and leave it on removal. Most setters store a value,
 * tell the buttons if the setting is shared, and end in PositionControls, which does nothing while
 * the bar loads or is already laying out. Changing a shared button setting also marks the text
 * options as custom, except while a preset is being applied.
 */
#include "controls/FcToolbar.h"

#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "framework/Bitmap.h"
#include "framework/ThemeServices.h"

#include <vssym32.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace corvale {

// ---- control list ----------------------------------------------------------

namespace {

bool SameName(const std::string &a, const std::string &b)
{
    // The size test must come first: std::equal is given no end for b and would read past a
    // shorter one. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

int TFcToolbarControlList::IndexOf(const TControl *control) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].Control == control)
            return i;
    return -1;
}

int TFcToolbarControlList::IndexOfName(const std::string &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameName(FItems[static_cast<std::size_t>(i)].Name, name))
            return i;
    return -1;
}

bool TFcToolbarControlList::Add(TControl *control)
{
    if (!control || IndexOf(control) >= 0)
        return false;
    // The name is a copy taken now, so it does not follow a later rename of the control.
    FItems.push_back({control, control->Name()});
    return true;
}

bool TFcToolbarControlList::Remove(const TControl *control)
{
    const int i = IndexOf(control);
    if (i < 0)
        return false;
    Delete(i);
    return true;
}

// The index must be from 0 to Count() - 1; erase does not check it.
void TFcToolbarControlList::Delete(int index) { FItems.erase(FItems.begin() + index); }

// The target counts places after the item has been taken out. With A B C D, moving 0 to 2 leaves B
// C D and then gives B C A D, so the item ends at index 2. A target of 99 is clamped to 3, the
// end. A bad source index throws from at() before the list changes.
void TFcToolbarControlList::Move(int from, int to)
{
    TFcToolbarControl item = FItems.at(static_cast<std::size_t>(from));
    FItems.erase(FItems.begin() + from);
    to = std::clamp(to, 0, Count());
    FItems.insert(FItems.begin() + to, std::move(item));
}

// ---- tool bar --------------------------------------------------------------

TFcToolbar::TFcToolbar(TComponent *AOwner)
    : TFcAutoStylePanel(AOwner), FBackground(std::make_unique<TBitmap>())
{
    SetStyleBorders(fsNone, fsGroove, TSides{sdTop});
    SetBorderWidth(0);
    SetFullRepaint(false);
    SetShowDockClientCaptions(false);
    // Calls the base directly, since this class's SetAlign would also restyle the borders and
    // reset the height.
    TFcAutoStylePanel::SetAlign(alTop);
    SetBounds(Left(), Top(), 32, 32);
    FImagesChangeLink.OnChange = [this] {
        if (HandleAllocated())
            UpdateWindow(WindowHandle());
        Invalidate();
    };
}

TFcToolbar::~TFcToolbar()
{
    // Comes before the rest of the teardown because Notification and WndProc test IsDestroying to
    // avoid laying out a dying bar. Clearing the list frees no control, as the entries do not own
    // them.
    Destroying();
    FToolbarControls.Clear();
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

// May be called repeatedly for the same control: Add refuses one that is already listed, so its
// place is kept. Null and children of other parents are ignored.
void TFcToolbar::Append(TControl *control)
{
    if (control && control->Parent() == this)
        FToolbarControls.Add(control);
}

void TFcToolbar::MoveToolbarControl(TControl *control, int index)
{
    const int from = FToolbarControls.IndexOf(control);
    if (from < 0)
        return;
    FToolbarControls.Move(from, index);
    PositionControls();
}

void TFcToolbar::DefineProperties(TFiler &filer)
{
    TFcAutoStylePanel::DefineProperties(filer);
    // Reading only collects names; RestoreStoredOrder turns them into controls at Loaded. Writing
    // prefers the control's current name over the copy in the entry, so a renamed control can be
    // found again.
    filer.DefineProperty(
        "ToolbarControls",
        [this](TReader &reader) {
            std::vector<std::string> &names = FToolbarControls.LoadingNames();
            names.clear();
            while (!reader.EndOfValues())
                names.push_back(reader.ReadIdent());
        },
        [this](TWriter &writer) {
            for (int i = 0; i < FToolbarControls.Count(); ++i) {
                const TFcToolbarControl &item = FToolbarControls.Items(i);
                writer.WriteIdent(item.Control ? item.Control->Name() : item.Name);
            }
        },
        FToolbarControls.Count() > 0);
}

void TFcToolbar::RestoreStoredOrder()
{
    // The exchange leaves the stored names empty, so a later call cannot apply the same order
    // twice. If the names are B, A and the children are A, B, C, an empty list becomes B, A, C.
    const std::vector<std::string> names = std::exchange(FToolbarControls.LoadingNames(), {});
    // Names are looked up in the bar's owner; without one, none resolves and child order alone
    // decides.
    TComponent *root = Owner();
    for (const std::string &name : names) {
        auto *control = dynamic_cast<TControl *>(root ? root->FindComponent(name) : nullptr);
        if (!control)
            continue; // a control of that name no longer exists
        if (control->Parent() == this) {
            FToolbarControls.Add(control);
        } else if (control->Parent()) {
            // It moved to another parent since the layout was stored.
            if (const int i = FToolbarControls.IndexOfName(name); i >= 0)
                FToolbarControls.Delete(i);
        }
    }
    // Children the stored list does not name follow in child order, so that
    // none is left where it was created.
    for (int i = 0; i < ControlCount(); ++i)
        Append(Controls(i));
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
    // Cleared before the destroying test below, so the pointer to a removed image list is dropped
    // even during teardown.
    if (component == FImages)
        FImages = nullptr;
    if (IsDestroying() || component == this)
        return;
    // A component that is not a TControl casts to null, which matches no entry because Add refuses
    // null.
    if (FToolbarControls.Remove(dynamic_cast<TControl *>(component)))
        PositionControls();
}

void TFcToolbar::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_CONTROLLISTCHANGE: {
        TFcCustomPanel::WndProc(m);
        // WParam carries the control; LParam is zero when it leaves and nonzero when it arrives.
        // Removal is handled even during loading, so the list keeps no pointer to a child that has
        // left.
        auto *control = reinterpret_cast<TControl *>(m.WParam);
        // While the layout loads, the stored order decides at Loaded.
        if (!m.LParam)
            FToolbarControls.Remove(control);
        else if (!IsLoading())
            Append(control);
        if (!IsDestroying())
            PositionControls();
        return;
    }
    case CM_VISIBLECHANGED:
        TFcCustomPanel::WndProc(m);
        Fire(OnVisibleChanged, this);
        return;
    case CM_BIDIMODECHANGED:
        // Under right-to-left alignment the controls line up from the right.
        TFcCustomPanel::WndProc(m);
        PositionControls();
        return;
    }
    TFcCustomPanel::WndProc(m);
}

void TFcToolbar::Loaded()
{
    TFcCustomPanel::Loaded();
    // The order must be restored before positioning, because the layout follows the list and
    // children that arrived during loading were not listed by WndProc.
    RestoreStoredOrder();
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
    // Calls that arrive while the flag is up, such as from Resize after SetBounds below, are
    // dropped rather than queued.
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
    // Controls, items and layout positions share one index, so hidden controls are passed too,
    // marked as not visible. The copied pointers also keep the loops steady if moving a control
    // changes the list.
    std::vector<TControl *> controls;
    for (int i = 0; i < FToolbarControls.Count(); ++i)
        controls.push_back(FToolbarControls.Items(i).Control);
    for (TControl *c : controls)
        items.push_back(TToolbarItem{c->Width(), c->Height(), c->Visible()});
    const TToolbarLayout layout = LayoutToolbar(in, items);
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (layout.Positions[i])
            controls[i]->SetBounds(layout.Positions[i]->X, layout.Positions[i]->Y, controls[i]->Width(),
                                   controls[i]->Height());
    // A parent without room (its window minimised) would wrap every control
    // onto a line of its own and refuse the height that asks for: the bar
    // and its parent would then resize each other for ever.
    TWinControl *room = Parent();
    // A missing parent, or one without a window yet, counts as having room. The minimised test
    // asks the top-level window, since the parent may be a panel inside it.
    const bool parentHasRoom = !room || !room->HandleAllocated() ||
                               (room->ClientWidth() > 0 && room->ClientHeight() > 0 &&
                                !IsIconic(GetAncestor(room->WindowHandle(), GA_ROOT)));
    if (FAutoResize && parentHasRoom) {
        // No size, or the size the bar already has, ends the matter here; this is what stops
        // repeated resizing once the bar fits.
        if (auto size = ToolbarAutoSize(in, layout, Edge());
            size && (size->cx != Width() || size->cy != Height())) {
            Invalidate();
            SetBounds(Left(), Top(), size->cx, size->cy);
            if (TWinControl *parent = Parent(); parent && parent->HandleAllocated()) {
                HWND p = parent->WindowHandle();
                // The notice repeats the parent's present state, so that a maximised window is not
                // told it was restored.
                const WPARAM kind = IsZoomed(p)   ? SIZE_MAXIMIZED
                                    : IsIconic(p) ? SIZE_MINIMIZED
                                                  : SIZE_RESTORED;
                ++FSizeNotices;
                // Posted rather than sent, so the parent handles it from its message queue and not
                // in the middle of this layout.
                PostMessageA(p, WM_SIZE, kind, MAKELPARAM(parent->Width(), parent->Height()));
            }
        }
    }
    FPositioning = false;
}

// Turning auto resize off is always accepted. Turning it on is accepted unchecked while the parent
// has no window, because the decision rests on the window class name. If that name cannot be read,
// the zeroed buffer passes an empty string.
bool TFcToolbar::CheckAutoResize(bool value) const
{
    TWinControl *parent = Parent();
    if (!value || !parent || !parent->HandleAllocated())
        return value;
    char name[64] = {};
    GetClassNameA(parent->WindowHandle(), name, sizeof name);
    return ToolbarMayAutoResize(name);
}

void TFcToolbar::SetAutoResize(bool value)
{
    value = CheckAutoResize(value);
    if (value == FAutoResize)
        return;
    FAutoResize = value;
    PositionControls();
}

void TFcToolbar::SetParent(TWinControl *parent)
{
    TFcCustomPanel::SetParent(parent);
    // The new parent may refuse auto resize. This check can only switch it off: a false value
    // comes back as false, so moving to another parent does not switch it on again.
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
    // The spacers turn before the layout runs, because PositionControls measures each control's
    // width and height.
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

// Writes the field directly, since SetTextOptions would go on to look for a preset. The flag
// matters because ApplyPreset uses the same setters as callers do; without it, a chosen preset
// would end up marked as custom.
void TFcToolbar::MarkCustom()
{
    if (!FSettingTextOptions)
        FTextOptions = ttoCustom;
}

void TFcToolbar::SetShowButtonCaptions(bool value)
{
    if (value == FShowButtonCaptions)
        return;
    // Stored before the notice goes out, so a button that reads the setting back in response gets
    // the new value. The layout comes last, to measure buttons after they have reacted.
    FShowButtonCaptions = value;
    NotifyControls(CM_FCTOOLBARSHOWCAPTION);
    MarkCustom();
    PositionControls();
}

void TFcToolbar::SetButtonLayout(TButtonLayout value)
{
    if (value == FButtonLayout)
        return;
    FButtonLayout = value;
    // The buttons are told, but the bar itself is not laid out again here.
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
    // The row height is the button's extent across the row: a 60 by 40 button gives 40 on a
    // horizontal bar and 60 on a vertical one.
    SetRowHeight(FOrientation == orHorizontal ? height : width);
}

void TFcToolbar::ApplyPreset(TFcToolbarTextOptions options)
{
    const auto preset = ToolbarTextPreset(options);
    if (!preset)
        return;
    // Keeps the setters below from replacing the chosen option with ttoCustom; options without a
    // preset have already returned and change nothing.
    FSettingTextOptions = true;
    SetButtonLayout(preset->Layout);
    SetButtonSize(preset->ButtonWidth, preset->ButtonHeight, preset->ShowCaptions);
    SetRowHeight(FOrientation == orHorizontal ? preset->ButtonHeight : preset->ButtonWidth);
    FSettingTextOptions = false;
}

void TFcToolbar::SetTextOptions(TFcToolbarTextOptions value)
{
    // Choosing the current option again does not reapply its preset. After a manual change the
    // option is ttoCustom, so choosing the earlier preset then takes effect.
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
    // The side comes from the parameter, not from Edge(), because SetAlign calls this before the
    // new alignment is stored and Edge() would still report the old one.
    TBarEdge edge = TBarEdge::None;
    if (align == alTop)
        edge = TBarEdge::Top;
    else if (align == alBottom)
        edge = TBarEdge::Bottom;
    else if (align == alLeft)
        edge = TBarEdge::Left;
    else if (align == alRight)
        edge = TBarEdge::Right;
    const TToolbarAutoStyle style = ToolbarAutoStyle(edge, FShowDivider);
    // Sides is a bit mask: 1 left, 2 top, 4 right, 8 bottom. A value of 6 is 2 + 4 and so draws
    // top and right.
    TSides sides;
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

void TFcToolbar::SetAlign(TAlign value)
{
    if (AutoStyle())
        ApplyAutoStyle(value);
    TFcAutoStylePanel::SetAlign(value);
    // Only a bar that sizes itself has its depth reset. Every alignment other than left and right,
    // including none, resets the height.
    if (FAutoResize) {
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
    // With gradients off and themes active, the theme's background is all that is drawn: borders
    // and the background bitmap are skipped.
    if (!UseGradients() && ThemeAware() && ThemeServices().ThemesEnabled()) {
        ThemeServices().DrawElement(canvas.Handle(), L"REBAR", 0, 0, whole);
        return;
    }
    TFcCustomPanel::Paint();
    const TRect inner = AdjustRectForBorders(whole, true);
    // An empty bitmap must not get past here, as its zero width or height would be a divisor
    // below.
    if (FBackground->Empty() || inner.IsEmpty())
        return;
    // The clip keeps the last tiles off the borders; saving and restoring the context keeps it
    // from affecting later drawing.
    const int saved = SaveDC(canvas.Handle());
    IntersectClipRect(canvas.Handle(), inner.Left, inner.Top, inner.Right, inner.Bottom);
    const int bw = FBackground->Width(), bh = FBackground->Height();
    // Rounds up so that a partly visible tile is still drawn: a width of 100 with 32-pixel tiles
    // gives 131 / 32 = 4 columns, where plain division would give 3.
    const int nx = (ClientWidth() + bw - 1) / bw, ny = (ClientHeight() + bh - 1) / bh;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x)
            canvas.Draw(inner.Left + x * bw, inner.Top + y * bh, *FBackground);
    RestoreDC(canvas.Handle(), saved);
}

} // namespace corvale
