#pragma once
// TFcCustomTabControl: an owner-drawn strip of tabs over a card, with a
// current tab (TabIndex). Tabs are polygons of one of five styles, on any
// side, in either sequence, in one row (scrolled when they do not fit) or in
// several; painting goes through an off-screen bitmap; the tab under the
// mouse is hot-tracked with a 60 ms leave check. The rules live in
// controls/logic (geometry, layout, selection, painting); this class binds
// them to a window. A descendant fills the tab list (the page control).
#include "controls/FcTabColors.h"
#include "controls/logic/FrameSettings.h"
#include "controls/logic/TabLayout.h"
#include "controls/logic/TabRegionCache.h"
#include "controls/logic/TabSelection.h"
#include "framework/Bitmap.h"
#include "framework/CustomControl.h"
#include "framework/GdiHandle.h"
#include "framework/ImageList.h"

#include <array>
#include <memory>

namespace corvale {

class TFcTabScroller;
class TFcTabCloseButton;
class TTimer;

using TFcTabChangingEvent = TEvent<void(TObject *Sender, int NewIndex, bool &AllowChange)>;
using TFcTabCloseEvent = TEvent<void(TObject *Sender, bool &AllowClose)>;
using TFcGetTextColorEvent =
    TEvent<void(TObject *Sender, int ATabIndex, TFcTextStyle AStyle, TColor &AColor, bool &Handled)>;
using TFcPaintBackgroundEvent =
    TEvent<void(TObject *Sender, TCanvas &ACanvas, const TRect &ARect, bool &Handled)>;
using TFcPaintCardBackgroundEvent =
    TEvent<void(TObject *Sender, TCanvas &ACanvas, int ARow, const TRect &ARect, bool &Handled)>;
using TFcPaintTabBackgroundEvent =
    TEvent<void(TObject *Sender, TCanvas &ACanvas, int ATabIndex, const TRect &ARect, bool &Handled)>;

// The identifier of the hot-track leave-check window timer.
constexpr UINT_PTR FcTabHotTrackTimerId = 0x7AB1;
constexpr UINT FcTabHotTrackInterval = 60;
// The drag-scroll timer's first interval, and the one of every later tick.
constexpr unsigned FcTabDragScrollFirst = 400;
constexpr unsigned FcTabDragScrollNext = 300;

class TFcCustomTabControl : public TCustomControl {
public:
    explicit TFcCustomTabControl(TComponent *AOwner);
    ~TFcCustomTabControl() override;

    // Layout properties (a change recomputes the layout at the next paint).
    bool AlignTabs() const { return FLayout.S.AlignTabs; }
    void SetAlignTabs(bool value);
    bool BoldCurrentTab() const { return FLayout.S.BoldCurrentTab; }
    void SetBoldCurrentTab(bool value) { SetLayoutField(FLayout.S.BoldCurrentTab, value); }
    bool CardVisible() const { return FLayout.S.CardVisible; }
    void SetCardVisible(bool value) { SetLayoutField(FLayout.S.CardVisible, value); }
    int CutCornerSize() const { return FLayout.S.CutCornerSize; }
    void SetCutCornerSize(int value);
    TFcHorizontalAlignment ImageAlignment() const { return FImageAlignment; }
    void SetImageAlignment(TFcHorizontalAlignment value) { SetLayoutField(FImageAlignment, value); }
    TFcVerticalAlignment ImageAlignmentVertical() const { return FImageAlignmentVertical; }
    void SetImageAlignmentVertical(TFcVerticalAlignment value)
    {
        SetLayoutField(FImageAlignmentVertical, value);
    }
    int ImageMargin() const { return FLayout.S.ImageMargin; }
    void SetImageMargin(int value) { SetLayoutCount(FLayout.S.ImageMargin, value); }
    TFcImagePosition ImagePosition() const { return FLayout.S.ImagePosition; }
    void SetImagePosition(TFcImagePosition value) { SetLayoutField(FLayout.S.ImagePosition, value); }
    int Margin() const { return FLayout.S.Margin; }
    void SetMargin(int value) { SetLayoutCount(FLayout.S.Margin, value); }
    bool MultiLine() const { return FLayout.S.MultiLine; }
    void SetMultiLine(bool value) { SetLayoutField(FLayout.S.MultiLine, value); }
    int RowIndent() const { return FLayout.S.RowIndent; }
    void SetRowIndent(int value) { SetLayoutCount(FLayout.S.RowIndent, value); }
    int RowOverlap() const { return FLayout.S.RowOverlap; }
    void SetRowOverlap(int value) { SetLayoutCount(FLayout.S.RowOverlap, value); }
    bool ShowCardFrame() const { return FLayout.S.ShowCardFrame; }
    void SetShowCardFrame(bool value) { SetLayoutField(FLayout.S.ShowCardFrame, value); }
    bool ShowCloseButton() const { return FLayout.S.ShowCloseButton; }
    void SetShowCloseButton(bool value);
    bool ShowFullFrame() const { return FLayout.S.ShowFullFrame; }
    void SetShowFullFrame(bool value);
    bool ShowShadow() const { return FLayout.S.ShowShadow; }
    void SetShowShadow(bool value);
    bool SoftCorners() const { return FLayout.S.SoftCorners; }
    void SetSoftCorners(bool value) { SetLayoutField(FLayout.S.SoftCorners, value); }
    int TabHeight() const { return FLayout.S.TabHeight; }
    void SetTabHeight(int value) { SetLayoutCount(FLayout.S.TabHeight, value); }
    int TabOverlap() const { return FLayout.S.TabOverlap; }
    void SetTabOverlap(int value) { SetLayoutField(FLayout.S.TabOverlap, value); }
    TFcTabOrientation TabOrientation() const { return FLayout.S.TabOrientation; }
    void SetTabOrientation(TFcTabOrientation value);
    TFcTabSequence TabSequence() const { return FLayout.S.TabSequence; }
    void SetTabSequence(TFcTabSequence value) { SetLayoutField(FLayout.S.TabSequence, value); }
    TFcTabStyle TabStyle() const { return FLayout.S.TabStyle; }
    void SetTabStyle(TFcTabStyle value) { SetLayoutField(FLayout.S.TabStyle, value); }
    int TabWidth() const { return FLayout.S.TabWidth; }
    void SetTabWidth(int value) { SetLayoutCount(FLayout.S.TabWidth, value); }
    TFcHorizontalAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TFcHorizontalAlignment value) { SetLayoutField(FTextAlignment, value); }
    TFcVerticalAlignment TextAlignmentVertical() const { return FTextAlignmentVertical; }
    void SetTextAlignmentVertical(TFcVerticalAlignment value)
    {
        SetLayoutField(FTextAlignmentVertical, value);
    }
    TOrientation TextOrientation() const { return FLayout.S.TextOrientation; }
    void SetTextOrientation(TOrientation value);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *value);

    // Look properties (a change repaints).
    bool AllowTabDragging() const { return FAllowTabDragging; }
    void SetAllowTabDragging(bool value) { FAllowTabDragging = value; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor value);
    bool ParentBackgroundColor() const { return FParentBackgroundColor; }
    void SetParentBackgroundColor(bool value);
    bool UseColoredTabs() const { return FUseColoredTabs; }
    virtual void SetUseColoredTabs(bool value);
    TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    void SetFlatColorAdjustment(int value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value);
    TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TColor value) { SetRepaintField(FHotTrackColor, value); }
    TFcHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
    void SetHotTrackColorType(TFcHotTrackColorType value) { SetRepaintField(FHotTrackColorType, value); }
    TFcHotTrackStyle HotTrackStyle() const { return FHotTrackStyle; }
    void SetHotTrackStyle(TFcHotTrackStyle value) { SetRepaintField(FHotTrackStyle, value); }
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool value) { SetRepaintField(FShowFocusRect, value); }
    bool TabHints() const { return FTabHints; }
    void SetTabHints(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { SetRepaintField(FTransparent, value); }
    bool UseGradients() const { return FUseGradients; }
    void SetUseGradients(bool value) { SetRepaintField(FUseGradients, value); }
    TFcTabColors &TabColors() { return FTabColors; }
    void SetTabColors(const TFcTabColors &value) { FTabColors.Assign(value); }
    TFcTextColors &TextColors() { return FTextColors; }
    void SetTextColors(const TFcTextColors &value) { FTextColors.Assign(value); }

    int TabIndex() const { return FLayout.TabIndex; }
    void SetTabIndex(int value);
    int RegionCacheCapacity() const { return FCache.Capacity(); }
    // -1 or 1 and more; other values are ignored.
    void SetRegionCacheCapacity(int value);
    // The depth of a tab row; a layout recomputes it, a stored value gives a
    // sensible depth before the first layout.
    int FixedDimension() const { return FLayout.FixedDimension; }
    void SetFixedDimension(int value) { FLayout.FixedDimension = value; }
    // Stored layouts: "FixedDimension", always written, so that a loaded
    // control has its row depth before its first layout.
    void DefineProperties(TFiler &filer);

    // Geometry, brought up to date (without events) before it is read.
    int TabCount() { return FLayout.Count(); }
    int TabAtPos(int x, int y);
    TRect TabRect(int index);
    TRect DisplayRect();
    TRect TabStripRect();
    int FirstTab() { return Geometry().FirstTab; }
    bool NeedScroller() { return Geometry().NeedScroller; }
    int ScrollerButtonSize() { return Geometry().ScrollerButtonSize; }
    int RowCount() { return Geometry().Rows; }
    bool IsTabShown(int index) { return Geometry().IsTabShown(index); }
    // The region of a tab's outline (owned by the cache; never delete it).
    HRGN TabRegion(int index, const TRect &clientRect);
    bool LayoutDirty() const { return FLayout.LayoutDirty; }
    // A pending layout now; the current tab may move, with its events. False
    // when a handler freed the control.
    bool UpdateLayout();
    bool ScrollTabs(bool forward);
    int HotIndex() const { return FHotIndex; }
    bool HotTrackTimerRunning() const { return FHotTimerRunning; }
    TFcTabScroller *Scroller() const { return FScroller; }
    TFcTabCloseButton *CloseButton() const { return FCloseButton; }
    // The off-screen bitmap of the last paint.
    TBitmap &PaintBuffer() { return FBuffer; }

    virtual void HideAllTabs() {}
    virtual void ShowAllTabs() {}

    // Tab dragging: the tab a dragged tab would drop on (-1 for none), and
    // the drop mark shown there (client coordinates).
    int DropTarget() const { return FDropTarget; }
    bool DropMarkShown() const { return FDropMarkShown; }
    const TRect &DropMark() const { return FDropMark; }
    // Scrolls the strip while a dragged tab is held past one of its ends.
    TTimer *DragScrollTimer() const { return FDragScrollTimer; }

    TNotifyEvent OnChange;
    TFcTabChangingEvent OnChanging;
    TFcTabCloseEvent OnClose;
    TFcGetTextColorEvent OnGetTextColor;
    TFcPaintBackgroundEvent OnPaintBackground;
    TFcPaintCardBackgroundEvent OnPaintCardBackground;
    TFcPaintTabBackgroundEvent OnPaintTabBackground;
    TNotifyEvent OnTabClick;

protected:
    virtual void DoChanging(int NewIndex, bool &AllowChange);
    virtual void DoGetTextColor(int index, TFcTextStyle style, TColor &color, bool &handled);
    virtual void TabsChanged();
    virtual void DoTabClick();
    virtual void Changed();
    virtual void DoPaintBackground(TCanvas &canvas, const TRect &r, bool &handled);
    virtual void DoPaintCardBackground(TCanvas &canvas, int row, const TRect &r, bool &handled);
    virtual void DoPaintTabBackground(TCanvas &canvas, int index, const TRect &r, bool &handled);
    // Inverts the drop mark's two triangles on the screen (clBtnShadow
    // through SRCINVERT): drawing it again erases it.
    virtual void DrawDropMark(const TRect &rect);
    virtual void CloseActiveTab() {}
    virtual void MoveActiveTab(int) {}
    virtual void Change();

    TFcTabDataList &Tabs() { return FLayout.Tabs; }
    TTabGeometry &Geometry();
    // Stores an index without consent or events (the same page, moved).
    void StoreTabIndex(int value)
    {
        FLayout.TabIndex = value;
        Changed();
    }
    // While set, TabIndex writes are stored only (a form being built).
    bool Reading() const { return IsLoading(); }

    void CreateParams(TCreateParams &params) override;
    void WndProc(TMessage &message) override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;
    void AdjustClientRect(TRect &rect) override;
    void AlignControls(TControl *control, TRect &rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    // With AllowTabDragging, the control's own drag moves its current tab.
    void DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept) override;
    void DragDrop(TObject *Source, int X, int Y) override;
    void DoEndDrag(TObject *Target, int X, int Y) override;
    // One line of a caption in the tab font, measured for the layout.
    virtual TSize MeasureLine(const std::string &line, bool bold);

private:
    class THost;
    class TMeasurer;
    friend class THost;
    friend class TMeasurer;

    template <class T> void SetLayoutField(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        TabsChanged();
    }
    void SetLayoutCount(int &field, int value)
    {
        if (value >= 0)
            SetLayoutField(field, value);
    }
    template <class T> void SetRepaintField(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    void EnsureGeometry();
    TColor FrameColor() const;
    void UpdateButtonColors();
    void PlaceButtons();
    void ScrollerHalfClick(int half);
    void CloseButtonClick();
    void RepaintButtons();

    // Hot tracking.
    void SetHot(int index);
    void ResetHotState();
    void StopHotTimer();
    void LeaveCheck();
    void InvalidateStrip();

    // Tab dragging.
    void StartTabDrag(TShiftState shift, int x, int y);
    bool IsOwnTabDrag(TObject *Source) const;
    void SetDropTarget(int index);
    void RestartDragScrollTimer();
    void StopDragScrollTimer();
    void DragScrollTick();

    // Painting (FcTabControlPaint.cpp).
    void DrawTabs(TCanvas &canvas);
    void DrawCard(TCanvas &canvas, int row);
    void DrawTab(TCanvas &canvas, int index);
    void DrawTabBackground(TCanvas &canvas, int index, const TRect &r);
    void DrawTabContent(TCanvas &canvas, int index, const TRect &r);
    void DrawCaption(TCanvas &canvas, int index, const TRect &area, TColor color, int shift);
    void Replay(TCanvas &canvas, const TOutlineCommands &commands);
    // The caption font, bold and underlined as asked; the control keeps it.
    HFONT TabFont(bool bold, bool underline);

    TTabLayout FLayout;
    TTabSelection FSelection{FLayout};
    TFcTabRegionCache FCache;
    std::unique_ptr<THost> FHost;
    std::unique_ptr<TMeasurer> FMeasurer;
    bool FGeometryDirty = true;
    TBitmap FBuffer;
    // The tab fonts as last made (plain, underlined, bold, both), each with
    // the logical font it was made from: every caption piece measured and
    // drawn asks for one, and a font made anew is realised anew.
    struct TTabFont {
        LOGFONTA Log{};
        TFontHandle Font;
    };
    std::array<TTabFont, 4> FTabFonts;
    TRect FAlignedRect{-1, -1, -1, -1};
    TFcTabColors FTabColors;
    TFcTextColors FTextColors;
    TCustomImageList *FImages = nullptr;
    TChangeLink FImagesChangeLink;
    TFcTabScroller *FScroller = nullptr;
    TFcTabCloseButton *FCloseButton = nullptr;

    TFcHorizontalAlignment FImageAlignment = haCenter;
    TFcVerticalAlignment FImageAlignmentVertical = vaCenter;
    TFcHorizontalAlignment FTextAlignment = haCenter;
    TFcVerticalAlignment FTextAlignmentVertical = vaCenter;
    bool FAllowTabDragging = false;
    TColor FBackgroundColor = clBtnFace;
    bool FParentBackgroundColor = true;
    bool FUseColoredTabs = false;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 0;
    bool FHotTrack = true;
    TColor FHotTrackColor = clHighlight;
    TFcHotTrackColorType FHotTrackColorType = htctComplement;
    TFcHotTrackStyle FHotTrackStyle = htsTab;
    bool FShowFocusRect = true;
    bool FTabHints = false;
    bool FTransparent = false;
    bool FUseGradients = true;

    int FHotIndex = -1;
    bool FHotTimerRunning = false;
    bool FHotRepaint = false;
    std::string FSavedHint;
    int FPressedIndex = -1;
    int FDropTarget = -1;
    TRect FDropMark;
    bool FDropMarkShown = false;
    TTimer *FDragScrollTimer = nullptr;
};

} // namespace corvale
