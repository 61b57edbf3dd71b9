/*
 * Runs the window of a tab control: it hit-tests, selects, scrolls, drags and hot-tracks the tabs,
 * and places the child controls on the card. FLayout holds the tab geometry and FSelection the
 * selection rules, which reach back here through a host object to fire events. Changes mark the
 * layout dirty through TabsChanged; EnsureGeometry measures again when a rectangle is next needed,
 * and UpdateLayout then settles the current tab and realigns the children. Event handlers may free
 * the control, which is why life checks stand around calls that run them.
 */
#include "controls/FcTabControl.h"

#include "controls/SystemQueries.h"
#include "controls/FcTabScroller.h"
#include "controls/logic/ColorMath.h"
#include "controls/logic/TabDragDock.h"
#include "controls/logic/TabPainting.h"
#include "framework/Application.h"
#include "framework/DragDrop.h"
#include "framework/Hint.h"
#include "framework/Timer.h"

#include <windowsx.h>

namespace corvale {

// The rules' view of the control: consent, events and repaints; each event
// answers whether the control lived through its handler.
class TFcCustomTabControl::THost : public ITabSelectionHost {
public:
    explicit THost(TFcCustomTabControl &c) : c_(c) {}
    bool DoChanging(int newIndex, bool &allow) override
    {
        return Survives(&c_, [&] { c_.DoChanging(newIndex, allow); });
    }
    bool Change() override { return Survives(&c_, [&] { c_.Change(); }); }
    void Changed() override
    {
        c_.Changed();
        // The scroller and the close button are separate child controls, so a selection change has
        // to repaint them as well; the close button's Inactive callback depends on whether a tab
        // is selected.
        c_.RepaintButtons();
    }
    bool DoTabClick() override { return Survives(&c_, [&] { c_.DoTabClick(); }); }
    bool Designing() const override { return c_.IsDesigning(); }

private:
    TFcCustomTabControl &c_;
};

// Text measured in the off-screen bitmap with the tab font selected.
class TFcCustomTabControl::TMeasurer : public ITabMeasurer {
public:
    explicit TMeasurer(TFcCustomTabControl &c) : c_(c) {}
    TSize LineExtent(const std::string &line, bool bold) override { return c_.MeasureLine(line, bold); }
    TSize ImageSize() override
    {
        return c_.FImages ? TSize{c_.FImages->Width(), c_.FImages->Height()} : TSize{};
    }
    int FontHeight() override { return c_.Font().Height(); }

private:
    TFcCustomTabControl &c_;
};

// Regions in the cache are GDI handles, so the cache gets DeleteObject as its way to free them and
// starts with a capacity of 1. The colour sets and the image link report changes through Changed,
// which repaints without measuring again.
TFcCustomTabControl::TFcCustomTabControl(TComponent *AOwner)
    : TCustomControl(AOwner), FCache([](TRegionHandle h) { DeleteObject(static_cast<HRGN>(h)); }, 1),
      FHost(std::make_unique<THost>(*this)), FMeasurer(std::make_unique<TMeasurer>(*this)),
      FTabColors([this] { Changed(); }), FTextColors([this] { Changed(); })
{
    FControlStyle.Include(csAcceptsControls)
        .Include(csCaptureMouse)
        .Include(csClickEvents)
        .Include(csDoubleClicks);
    SetBounds(Left(), Top(), 300, 100);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clBtnFace);
    FImagesChangeLink.OnChange = [this] { Changed(); };
}

TFcCustomTabControl::~TFcCustomTabControl()
{
    Destroying();
    // The timer belongs to the window, so it is stopped while the handle still exists.
    StopHotTimer();
    // A drop mark on the screen is taken back.
    SetDropTarget(-1);
    // The scroller and close button are owned components: freed once, by the
    // component tree, after this destructor has dropped its pointers to them.
    FScroller = nullptr;
    FCloseButton = nullptr;
}

void TFcCustomTabControl::CreateParams(TCreateParams &params)
{
    TCustomControl::CreateParams(params);
    // Without these styles a resize does not invalidate the whole window by itself; WM_SIZE goes
    // through TabsChanged instead.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// ---- layout -----------------------------------------------------------------

void TFcCustomTabControl::EnsureGeometry()
{
    // Geometry and layout have separate flags: FGeometryDirty asks for new rectangles and is
    // cleared here, while LayoutDirty stays set until UpdateLayout has also checked the current
    // tab and the children. A client size that differs from the stored one sets both, so a resize
    // is noticed even before WM_SIZE is handled.
    const TRect client = ClientRect();
    if (client.Width() != FLayout.Width || client.Height() != FLayout.Height) {
        FLayout.Width = client.Width();
        FLayout.Height = client.Height();
        FGeometryDirty = true;
        FLayout.LayoutDirty = true;
    }
    if (!FGeometryDirty)
        return;
    // Cleared before measuring, so that a nested call does not start the work over.
    FGeometryDirty = false;
    FLayout.CalcTabRects(*FMeasurer);
    // A fresh layout puts rows back in index order; the current tab's row
    // stays next to the card, as it was before.
    FLayout.BringRowForward(FLayout.TabIndex);
    // Regions are stored by rectangle, and after a new layout the same rectangle may belong to
    // another tab or have another shape.
    FCache.Clear();
    FLayout.UpdateScrollState();
}

TTabGeometry &TFcCustomTabControl::Geometry()
{
    EnsureGeometry();
    return FLayout;
}

// Returns false when FixCurrentTab does, which can mean that a handler freed the control; the
// caller must then touch nothing.
bool TFcCustomTabControl::UpdateLayout()
{
    // A dirty layout has dirty geometry too, so this measures once.
    EnsureGeometry();
    if (!FLayout.LayoutDirty)
        return true;
    // Cleared first, so a change made by a handler during FixCurrentTab marks the layout dirty
    // again instead of being lost.
    FLayout.LayoutDirty = false;
    if (!FSelection.FixCurrentTab(*FHost))
        return false;
    // AlignControls stores the rectangle it used in FAlignedRect, so the children are realigned
    // when the card has moved or resized, not after each new layout.
    if (FLayout.DisplayRect() != FAlignedRect)
        Realign();
    return true;
}

void TFcCustomTabControl::TabsChanged()
{
    // A run of changes with no geometry query between them leads to one repaint request and one
    // measurement.
    const bool was = FLayout.LayoutDirty;
    FLayout.LayoutDirty = true;
    FGeometryDirty = true;
    if (!was)
        Changed();
}

void TFcCustomTabControl::Changed()
{
    // SetHot sets this flag for repaints limited to the strip; a full repaint has to cancel it.
    FHotRepaint = false;
    Invalidate();
}

int TFcCustomTabControl::TabAtPos(int x, int y)
{
    EnsureGeometry();
    // The layout offers a tab and the callback decides with its polygon, so a point in a cut
    // corner can miss the tab whose rectangle holds it.
    return FLayout.TabAtPos({x, y}, [this](int i, TPoint p) {
        HRGN region = TabRegion(i, FLayout.TabRect(i));
        return region && PtInRegion(region, p.X, p.Y);
    });
}

TRect TFcCustomTabControl::TabRect(int index) { return Geometry().TabRect(index); }

TRect TFcCustomTabControl::DisplayRect() { return Geometry().DisplayRect(); }

TRect TFcCustomTabControl::TabStripRect() { return Geometry().TabStripRect(); }

// The cache owns the region it is given, so callers must not delete it and should use it at once,
// since a later layout clears the cache. A shape of fewer than three points has no area and gives
// null, which TabAtPos treats as a miss.
HRGN TFcCustomTabControl::TabRegion(int index, const TRect &clientRect)
{
    if (auto cached = static_cast<HRGN>(FCache.Find(clientRect)))
        return cached;
    const std::vector<TPoint> shape = Geometry().ClientTabShape(index);
    if (shape.size() < 3)
        return nullptr;
    std::vector<POINT> points;
    for (TPoint p : shape)
        points.push_back(ToPOINT(p));
    HRGN region = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
    if (!region)
        throw std::runtime_error("Error creating region");
    FCache.Add(clientRect, region);
    return region;
}

void TFcCustomTabControl::SetRegionCacheCapacity(int value)
{
    // Accepts -1 or a size from 1 up; 0 and numbers below -1 are ignored without an error.
    if ((value == -1 || value >= 1) && value != FCache.Capacity())
        FCache.SetCapacity(value);
}

bool TFcCustomTabControl::ScrollTabs(bool forward)
{
    EnsureGeometry();
    if (!FLayout.ScrollTabs(forward))
        return false;
    Changed();
    RepaintButtons();
    return true;
}

// ---- selection --------------------------------------------------------------

void TFcCustomTabControl::SetTabIndex(int value)
{
    // While properties are being read the tabs may not be there yet, so the index is just stored;
    // Loaded applies it later through the normal path.
    if (Reading()) {
        FLayout.TabIndex = value;
        return;
    }
    EnsureGeometry();
    // The rules call back through FHost for consent, events and repaints. On false the close
    // button is left alone, as the control may be gone.
    if (!FSelection.SetTabIndex(*FHost, value))
        return;
    if (FLayout.S.ShowCloseButton && FCloseButton)
        FCloseButton->Invalidate();
}

void TFcCustomTabControl::DoChanging(int NewIndex, bool &AllowChange)
{
    Fire(OnChanging, this, NewIndex, AllowChange);
}

void TFcCustomTabControl::Change() { Fire(OnChange, this); }

void TFcCustomTabControl::DoTabClick() { Fire(OnTabClick, this); }

void TFcCustomTabControl::DoGetTextColor(int index, TFcTextStyle style, TColor &color, bool &handled)
{
    Fire(OnGetTextColor, this, index, style, color, handled);
}

void TFcCustomTabControl::DoPaintBackground(TCanvas &canvas, const TRect &r, bool &handled)
{
    Fire(OnPaintBackground, this, canvas, r, handled);
}

void TFcCustomTabControl::DoPaintCardBackground(TCanvas &canvas, int row, const TRect &r, bool &handled)
{
    Fire(OnPaintCardBackground, this, canvas, row, r, handled);
}

void TFcCustomTabControl::DoPaintTabBackground(TCanvas &canvas, int index, const TRect &r, bool &handled)
{
    Fire(OnPaintTabBackground, this, canvas, index, r, handled);
}

// ---- properties -------------------------------------------------------------

void TFcCustomTabControl::SetAlignTabs(bool value)
{
    if (value == FLayout.S.AlignTabs)
        return;
    FLayout.S.AlignTabs = value;
    if (FLayout.S.MultiLine)
        TabsChanged();
}

void TFcCustomTabControl::SetCutCornerSize(int value)
{
    if (value < 0 || value == FLayout.S.CutCornerSize)
        return;
    FLayout.S.CutCornerSize = value;
    if (FLayout.S.TabStyle == tsCutCorner)
        TabsChanged();
}

void TFcCustomTabControl::SetShowCloseButton(bool value)
{
    if (value == FLayout.S.ShowCloseButton)
        return;
    FLayout.S.ShowCloseButton = value;
    // The button is made on first use and hidden afterwards rather than freed. Its callbacks are
    // in place before SetParent brings it into the window.
    if (value && !FCloseButton) {
        FCloseButton = new TFcTabCloseButton(this);
        FCloseButton->SetFrameColor(FrameColor());
        FCloseButton->Inactive = [this] { return FLayout.TabIndex == -1; };
        FCloseButton->OnClick = [this](TObject *) { CloseButtonClick(); };
        FCloseButton->SetParent(this);
    }
    if (FCloseButton)
        FCloseButton->SetVisible(value);
    TabsChanged();
    Changed();
}

void TFcCustomTabControl::SetShowFullFrame(bool value)
{
    if (value == FLayout.S.ShowFullFrame)
        return;
    FLayout.S.ShowFullFrame = value;
    // A shadow needs the full frame: dropping the frame drops the shadow here, and
    // SetShowShadow(true) turns the frame on, so neither writer leaves a shadow without a frame.
    if (!value)
        FLayout.S.ShowShadow = false;
    TabsChanged();
}

void TFcCustomTabControl::SetShowShadow(bool value)
{
    if (value == FLayout.S.ShowShadow)
        return;
    FLayout.S.ShowShadow = value;
    if (value)
        FLayout.S.ShowFullFrame = true;
    TabsChanged();
    Changed();
}

void TFcCustomTabControl::SetTabOrientation(TFcTabOrientation value)
{
    if (value == FLayout.S.TabOrientation)
        return;
    FLayout.S.TabOrientation = value;
    if (!IsLoading())
        TabsChanged();
}

void TFcCustomTabControl::SetTextOrientation(TOrientation value)
{
    if (value == FLayout.S.TextOrientation)
        return;
    FLayout.S.TextOrientation = value;
    // Only outline fonts turn; a bitmap font gives way to one that does.
    if (!IsLoading() && value == orVertical && !IsTrueTypeFont(Font()))
        Font().SetName("Verdana");
    TabsChanged();
}

void TFcCustomTabControl::SetImages(TCustomImageList *value)
{
    if (SetLinkedImages(FImages, value, FImagesChangeLink, this))
        TabsChanged();
}

void TFcCustomTabControl::SetBackgroundColor(TColor value)
{
    FParentBackgroundColor = false;
    SetRepaintField(FBackgroundColor, value);
}

void TFcCustomTabControl::SetParentBackgroundColor(bool value)
{
    if (value == FParentBackgroundColor)
        return;
    FParentBackgroundColor = value;
    // The control sends itself the message, so the parent's colour is fetched by the same branch
    // that handles a real change.
    if (value && Parent())
        Perform(CM_PARENTCOLORCHANGED);
}

void TFcCustomTabControl::SetUseColoredTabs(bool value) { SetRepaintField(FUseColoredTabs, value); }

TColor TFcCustomTabControl::FrameColor() const { return AdjustColor(FFlatColor, FFlatColorAdjustment); }

void TFcCustomTabControl::UpdateButtonColors()
{
    if (FScroller)
        FScroller->SetFrameColor(FrameColor());
    if (FCloseButton)
        FCloseButton->SetFrameColor(FrameColor());
}

void TFcCustomTabControl::SetFlatColor(TColor value)
{
    if (value == FFlatColor)
        return;
    FFlatColor = value;
    UpdateButtonColors();
    Changed();
}

void TFcCustomTabControl::SetFlatColorAdjustment(int value)
{
    if (value == FFlatColorAdjustment)
        return;
    FFlatColorAdjustment = value;
    UpdateButtonColors();
    Changed();
}

void TFcCustomTabControl::SetHotTrack(bool value)
{
    FHotTrack = value;
    // One timer serves both hot tracking and tab hints, so it stops when both are off.
    if (!FHotTrack && !FTabHints)
        StopHotTimer();
}

void TFcCustomTabControl::SetTabHints(bool value)
{
    FTabHints = value;
    if (!FHotTrack && !FTabHints)
        StopHotTimer();
}

// ---- scroller and close button ----------------------------------------------

void TFcCustomTabControl::PlaceButtons()
{
    if (IsLoading() || IsDestroying())
        return;
    EnsureGeometry();
    // The scroller is made when the layout first asks for one. FScroller is set before SetParent,
    // so an alignment started by that call finds it and does not make a second one.
    if (FLayout.NeedScroller && !FScroller) {
        FScroller = new TFcTabScroller(this);
        FScroller->SetFrameColor(FrameColor());
        FScroller->OnFirstHalfClick = [this](TObject *) { ScrollerHalfClick(0); };
        FScroller->OnSecondHalfClick = [this](TObject *) { ScrollerHalfClick(1); };
        FScroller->HalfEnabled = [this](int half) { return ScrollerHalfEnabled(Geometry(), half); };
        FScroller->SetParent(this);
    }
    if (FScroller) {
        FScroller->SetVertical(FLayout.Vertical());
        FScroller->SetBoundsRect(ScrollerBounds(FLayout));
    }
    if (FCloseButton && FLayout.S.ShowCloseButton)
        FCloseButton->SetBoundsRect(CloseButtonBounds(FLayout));
}

void TFcCustomTabControl::ScrollerHalfClick(int half) { ScrollTabs(ScrollerHalfForward(Geometry(), half)); }

void TFcCustomTabControl::CloseButtonClick()
{
    if (FLayout.TabIndex == -1)
        return;
    // Starts false, so without a handler that agrees a click closes nothing.
    bool allow = false;
    if (Fire(OnClose, this, allow) && allow)
        CloseActiveTab();
}

void TFcCustomTabControl::RepaintButtons()
{
    if (FScroller)
        FScroller->Invalidate();
    if (FCloseButton)
        FCloseButton->Invalidate();
}

void TFcCustomTabControl::AdjustClientRect(TRect &rect) { rect = DisplayRect(); }

void TFcCustomTabControl::AlignControls(TControl *control, TRect &rect)
{
    PlaceButtons();
    TCustomControl::AlignControls(control, rect);
    FAlignedRect = FLayout.DisplayRect();
}

// ---- hot tracking -----------------------------------------------------------

void TFcCustomTabControl::InvalidateStrip()
{
    if (!HandleAllocated())
        return;
    const RECT r = ToRECT(TabStripRect());
    InvalidateRect(WindowHandle(), &r, FALSE);
}

void TFcCustomTabControl::StopHotTimer()
{
    if (!FHotTimerRunning)
        return;
    FHotTimerRunning = false;
    if (HandleAllocated())
        KillTimer(WindowHandle(), FcTabHotTrackTimerId);
}

void TFcCustomTabControl::ResetHotState()
{
    StopHotTimer();
    FHotIndex = -1;
    InvalidateStrip();
    // Only tab hints ever change the control's hint.
    if (FTabHints)
        SetHint(FSavedHint);
}

void TFcCustomTabControl::SetHot(int index)
{
    FHotIndex = index;
    if (FHotTrack) {
        FHotRepaint = true;
        InvalidateStrip();
    }
    if (FTabHints) {
        Hints().CancelHint();
        const std::string &hint = Tabs().Items(index).Hint;
        if (!hint.empty())
            SetHint(hint);
    }
    // No mouse move arrives once the pointer is outside the window, so a timer watches for it
    // leaving. The flag is set when SetTimer succeeds, and one timer serves however many tabs the
    // pointer crosses.
    if (!FHotTimerRunning && SetTimer(Handle(), FcTabHotTrackTimerId, FcTabHotTrackInterval, nullptr))
        FHotTimerRunning = true;
}

void TFcCustomTabControl::LeaveCheck()
{
    POINT p{};
    GetCursorPos(&p);
    const TPoint c = ScreenToClient({p.x, p.y});
    if (TabAtPos(c.X, c.Y) < 0)
        ResetHotState();
}

void TFcCustomTabControl::MouseMove(TShiftState shift, int x, int y)
{
    if (!IsDesigning() && (FHotTrack || FTabHints)) {
        const int i = TabAtPos(x, y);
        if (i >= 0 && i != FHotIndex) {
            SetHot(i);
        } else if (i < 0) {
            const bool inStrip = TabStripRect().Contains({x, y});
            if (FTabHints && (FHotIndex >= 0 || inStrip))
                Hints().CancelHint();
            // Over an empty strip with nothing hot there is nothing to reset
            // and nothing to repaint.
            if (FHotIndex >= 0 || FHotTimerRunning)
                ResetHotState();
            if (FTabHints)
                SetHint(inStrip ? std::string() : FSavedHint);
        }
    }
    // The base call can run a mouse handler that frees the control, so the drag test comes after
    // it and under a guard.
    TLifeGuard alive(this);
    TCustomControl::MouseMove(shift, x, y);
    if (alive)
        StartTabDrag(shift, x, y);
}

// ---- tab dragging -----------------------------------------------------------

void TFcCustomTabControl::StartTabDrag(TShiftState shift, int x, int y)
{
    // A drag needs the left button held over the tab it went down on. MouseDown notes that tab in
    // FPressedIndex, which is below 0 when the press missed the tabs.
    if (!FAllowTabDragging || IsDesigning() || !shift.Contains(ssLeft) || FPressedIndex < 0 || Dragging())
        return;
    const int i = TabAtPos(x, y);
    if (i == FPressedIndex && Tabs().Items(i).Enabled)
        BeginDrag(false);
}

bool TFcCustomTabControl::IsOwnTabDrag(TObject *Source) const
{
    if (!FAllowTabDragging)
        return false;
    if (auto *object = dynamic_cast<TBaseDragControlObject *>(Source))
        return object->Control() == this;
    return Source == this;
}

void TFcCustomTabControl::DrawDropMark(const TRect &rect)
{
    if (!HandleAllocated() || rect.IsEmpty())
        return;
    // The mark is drawn on the screen DC by inverting: SRCINVERT is an exclusive or, so drawing
    // the same mark twice restores the pixels. Clipping regions use device coordinates, so the
    // triangle points are moved by the control's screen origin: with an origin of (200, 100),
    // client point (10, 2) becomes (210, 102).
    const TPoint origin = ClientToScreen({0, 0});
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const std::vector<TPoint> &triangle : DropMarkTriangles(Geometry(), rect)) {
        std::vector<POINT> points;
        for (TPoint p : triangle)
            points.push_back({p.X + origin.X, p.Y + origin.Y});
        HRGN part = CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    TBitmap shade(rect.Width(), rect.Height());
    shade.Canvas().Brush().SetColor(clBtnShadow);
    shade.Canvas().FillRect(Rect(0, 0, rect.Width(), rect.Height()));
    HDC dc = GetDC(nullptr);
    SelectClipRgn(dc, region);
    BitBlt(dc, rect.Left + origin.X, rect.Top + origin.Y, rect.Width(), rect.Height(),
           shade.Canvas().Handle(), 0, 0, SRCINVERT);
    SelectClipRgn(dc, nullptr);
    ReleaseDC(nullptr, dc);
    DeleteObject(region);
}

void TFcCustomTabControl::SetDropTarget(int index)
{
    if (index == FDropTarget)
        return;
    // The old mark is erased from its stored rectangle, since the index may have another rectangle
    // after a scroll. The early return above keeps the same mark from being drawn twice, which
    // would erase it.
    if (FDropMarkShown) {
        FDropMarkShown = false;
        DrawDropMark(FDropMark);
    }
    FDropTarget = index;
    if (index < 0)
        return;
    FDropMark = DropMarkRect(Geometry(), index);
    DrawDropMark(FDropMark);
    FDropMarkShown = true;
}

void TFcCustomTabControl::RestartDragScrollTimer()
{
    if (!FDragScrollTimer) {
        FDragScrollTimer = new TTimer(this);
        FDragScrollTimer->SetEnabled(false);
        FDragScrollTimer->SetOnTimer([this](TObject *) { DragScrollTick(); });
    }
    // Turning the timer off and on starts the wait afresh, with the first interval again.
    FDragScrollTimer->SetEnabled(false);
    FDragScrollTimer->SetInterval(FcTabDragScrollFirst);
    FDragScrollTimer->SetEnabled(true);
}

void TFcCustomTabControl::StopDragScrollTimer()
{
    if (FDragScrollTimer)
        FDragScrollTimer->SetEnabled(false);
}

void TFcCustomTabControl::DragScrollTick()
{
    // After the first wait the ticks go on at the second interval; once the drag has ended, the
    // next tick stops the timer.
    FDragScrollTimer->SetInterval(FcTabDragScrollNext);
    if (!Dragging()) {
        StopDragScrollTimer();
        return;
    }
    POINT p{};
    GetCursorPos(&p);
    const int direction = DragScrollDirection(FLayout.S, ScreenToClient({p.x, p.y}), Width(), Height());
    if (direction != 0)
        ScrollTabs(direction > 0);
}

void TFcCustomTabControl::DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept)
{
    TLifeGuard alive(this);
    TCustomControl::DragOver(Source, X, Y, State, Accept);
    if (!alive || !IsOwnTabDrag(Source))
        return;
    if (State == dsDragLeave) {
        SetDropTarget(-1);
        return;
    }
    const int i = TabAtPos(X, Y);
    if (i == -1)
        RestartDragScrollTimer();
    // The tab being dragged is the current one, so it is no target: with tab 2 current, tab 2 is
    // refused, while tab 3 is accepted and marked. Whatever the base call put in Accept is
    // replaced.
    Accept = i >= 0 && i != FLayout.TabIndex;
    SetDropTarget(Accept ? i : -1);
}

void TFcCustomTabControl::DragDrop(TObject *Source, int X, int Y)
{
    if (IsOwnTabDrag(Source)) {
        // The timer and the mark go before MoveActiveTab can change the layout under them.
        StopDragScrollTimer();
        SetDropTarget(-1);
        const int i = TabAtPos(X, Y);
        if (i >= 0 && !Survives(this, [&] { MoveActiveTab(i); }))
            return;
    }
    TCustomControl::DragDrop(Source, X, Y);
}

void TFcCustomTabControl::DoEndDrag(TObject *Target, int X, int Y)
{
    // Covers drags that end without a drop here; after a drop the mark is gone already and
    // SetDropTarget returns at once.
    StopDragScrollTimer();
    SetDropTarget(-1);
    TCustomControl::DoEndDrag(Target, X, Y);
}

// ---- mouse and keyboard -----------------------------------------------------

void TFcCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TLifeGuard alive(this);
    TCustomControl::MouseDown(button, shift, x, y);
    if (!alive || button != mbLeft || (!Enabled() && !IsDesigning()))
        return;
    const int i = TabAtPos(x, y);
    FPressedIndex = i;
    if (i < 0 || !Tabs().Items(i).Enabled)
        return;
    // A click on the current tab moves the focus to the control. SetFocus can run handlers that
    // free the control or send the focus elsewhere, hence both checks.
    if (TabStop() && i == FLayout.TabIndex && !IsDesigning()) {
        SetFocus();
        if (!alive || !Focused())
            return;
    }
    SetTabIndex(i);
    // OnChanging may have refused the change, so the click is reported when the tab really is
    // current.
    if (alive && FLayout.TabIndex == i)
        DoTabClick();
}

void TFcCustomTabControl::KeyDown(WORD &key, TShiftState shift)
{
    // The base call comes first, so a key handler can set key to 0 and keep the tabs from
    // reacting.
    if (!Survives(this, [&] { TCustomControl::KeyDown(key, shift); }))
        return;
    TTabKey k;
    switch (key) {
    case VK_HOME:
        k = tkHome;
        break;
    case VK_END:
        k = tkEnd;
        break;
    case VK_LEFT:
        k = tkLeft;
        break;
    case VK_UP:
        k = tkUp;
        break;
    case VK_RIGHT:
        k = tkRight;
        break;
    case VK_DOWN:
        k = tkDown;
        break;
    default:
        return;
    }
    EnsureGeometry();
    bool alive = true;
    FSelection.KeyDown(*FHost, k, alive);
}

void TFcCustomTabControl::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // A result of 1 tells Windows the background is done, which avoids a flash before the
        // control paints.
        m.Result = 1;
        return;
    case WM_GETDLGCODE:
        // Without this a dialog would take the arrow keys for moving between controls, and KeyDown
        // would not see them.
        m.Result = DLGC_WANTARROWS;
        return;
    case WM_TIMER:
        if (m.WParam == FcTabHotTrackTimerId) {
            // A WM_TIMER message may still be queued after KillTimer, so a late tick is ignored.
            if (FHotTimerRunning)
                LeaveCheck();
            return;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Changed();
        break;
    case WM_SIZE:
        TCustomControl::WndProc(m);
        TabsChanged();
        return;
    case CM_FONTCHANGED:
        TabsChanged();
        break;
    case CM_PARENTCOLORCHANGED:
        TCustomControl::WndProc(m);
        if (FParentBackgroundColor && Parent()) {
            SetBackgroundColor(Parent()->Color());
            // SetBackgroundColor clears the flag, so it is set again to keep following the parent.
            FParentBackgroundColor = true;
        }
        return;
    case CM_COLORCHANGED:
        if (FUseColoredTabs) {
            NotifyControls(CM_PARENTCOLORCHANGED);
            return;
        }
        TCustomControl::WndProc(m);
        Changed();
        return;
    case CM_DIALOGCHAR:
        if (CanFocus()) {
            const int i = FSelection.AcceleratorTab(static_cast<char>(m.WParam));
            if (i >= 0) {
                // The key counts as handled once a tab matches, even if the focus or the tab
                // change is refused.
                m.Result = 1;
                TLifeGuard alive(this);
                SetFocus();
                if (alive && Focused()) {
                    SetTabIndex(i);
                    if (alive && FLayout.TabIndex == i)
                        DoTabClick();
                }
                return;
            }
        }
        break;
    case WM_DESTROY:
        // KillTimer needs the window, so the timer is stopped before the base class handles the
        // message; a later window gets its own from SetHot.
        StopHotTimer();
        break;
    }
    TCustomControl::WndProc(m);
}

void TFcCustomTabControl::Loaded()
{
    TCustomControl::Loaded();
    // The strip takes the parent's colour, whatever the control's own colour does.
    if (FParentBackgroundColor && Parent())
        Perform(CM_PARENTCOLORCHANGED);
    // Tab hints overwrite Hint, so the form's own text is saved for ResetHotState to put back.
    FSavedHint = Hint();
    TabsChanged();
    if (FLayout.S.TextOrientation == orVertical && !IsTrueTypeFont(Font()))
        Font().SetName("Verdana");
    // The index the form named is applied now, through the writer.
    const int stored = FLayout.TabIndex;
    // With the index at -1 first, a stored 2 goes through the selection rules as a change from -1
    // to 2.
    FLayout.TabIndex = -1;
    SetTabIndex(stored);
}

void TFcCustomTabControl::Notification(TComponent *component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The image list may be freed while this control lives, so the pointer is dropped before it
    // can dangle. Tabs without images may need other sizes, so the layout is redone.
    if (component == FImages) {
        FImages = nullptr;
        TabsChanged();
    }
    if (component == FScroller)
        FScroller = nullptr;
    if (component == FCloseButton)
        FCloseButton = nullptr;
    if (component == FDragScrollTimer)
        FDragScrollTimer = nullptr;
}

} // namespace corvale
