#pragma once
// TControl: anything placed on a window, with or without a window of its own.
// It holds bounds, visibility, enabled state, colour, font, caption, hint and
// cursor; its changes are announced as notifications (CM_*) through Perform,
// which reaches windowless controls as well as windowed ones, so that every
// control reacts to a change in one place (its WndProc).
#include "framework/Component.h"
#include "framework/Graphics.h"
#include "framework/Messages.h"
#include "framework/logic/DragLogic.h"
#include "framework/logic/Layout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace corvale {

class TControl;
class TWinControl;
class TCustomForm;
class TBasicAction;
class TControlActionLink;
class TPopupMenu;
class TDragObject;
class TDragDockObject;

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csParentBackground,
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csDestroyingHandle,
};
using TControlState = TSet<TControlStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftFlag>;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The DrawText flag (DT_LEFT, DT_RIGHT, DT_CENTER) of an alignment.
UINT DrawTextAlignment(TAlignment alignment);
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// A topic of the program's help; 0 for none.
using THelpContext = std::int32_t;

// Cursor identifiers; 0 leaves the window's own cursor alone.
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                  crDrag = -12, crNoDrop = -13, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                  crSizeAll = -22;
HCURSOR CursorHandle(TCursor cursor);

using TMouseEvent = TEvent<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject *Sender, WORD &Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject *Sender, char &Key)>;

// Drag and drop (framework/DragDrop.h): a left press on a control with
// dmAutomatic begins its drag; DragKind says whether the drag drops the
// control on another (dkDrag) or docks it into a dock site (dkDock).
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
// Source is the dragged control, or the drag object its OnStartDrag made.
using TDragOverEvent =
    TEvent<void(TObject *Sender, TObject *Source, int X, int Y, TDragState State, bool &Accept)>;
using TDragDropEvent = TEvent<void(TObject *Sender, TObject *Source, int X, int Y)>;
using TStartDragEvent = TEvent<void(TObject *Sender, TDragObject *&DragObject)>;
using TStartDockEvent = TEvent<void(TObject *Sender, TDragDockObject *&DragObject)>;
// Target is what the drag dropped on, none when it did not drop.
using TEndDragEvent = TEvent<void(TObject *Sender, TObject *Target, int X, int Y)>;

// The shift state of a mouse message's WParam, and of the keyboard now.
TShiftState MouseShiftState(WPARAM keys);
TShiftState KeyboardShiftState();

class TControl : public TComponent {
public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The handler Perform and the window call; defaults to WndProc.
    TWndMethod WindowProc;

    TWinControl *Parent() const { return FParent; }
    virtual void SetParent(TWinControl *parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect &r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Does nothing when nothing changes.
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return FAlign; }
    // Virtual so that a control can restyle itself for the edge it moves to.
    virtual void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value);
    const TSizeConstraints &Constraints() const { return FConstraints; }
    void SetConstraints(const TSizeConstraints &value);

    // The area children and painting use, in the control's own coordinates.
    virtual TRect GetClientRect() const;
    TRect ClientRect() const { return GetClientRect(); }
    int ClientWidth() const { return GetClientRect().Width(); }
    int ClientHeight() const { return GetClientRect().Height(); }
    void SetClientSize(int width, int height);
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent up to a shown top-level window too.
    virtual bool Showing() const;

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    TFont &Font() { return *FFont; }
    const TFont &Font() const { return *FFont; }
    void SetFont(const TFont &value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string &value) { SetText(value); }
    virtual std::string GetText() const { return FText; }
    void SetText(const std::string &value);

    const std::string &Hint() const { return FHint; }
    void SetHint(const std::string &value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    // The help topic F1 shows while this control (or one inside it) has the
    // focus; 0 leaves it to the parent, and in the end to the form.
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext value) { FHelpContext = value; }

    TBiDiMode BiDiMode() const { return FBiDiMode; }
    // A change is told to the control with CM_BIDIMODECHANGED.
    void SetBiDiMode(TBiDiMode value);
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }

    // The linked action (none unlinks): its caption, enabled, hint, visible,
    // checked and image state follow into the control through ActionChange,
    // and Click runs it when the control has no OnClick of its own.
    TBasicAction *Action() const;
    void SetAction(TBasicAction *value);
    TPopupMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu *value) { FPopupMenu = value; }

    // Marks the control for painting; Repaint paints at once.
    virtual void Invalidate();
    virtual void Update();
    void Repaint();
    void Refresh() { Repaint(); }

    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Brings the control to the front of (or behind) its siblings.
    void BringToFront();
    void SendToBack();

    virtual void Click();
    virtual void DblClick();

    // Drag and drop (framework/DragDrop.cpp).
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    // Begins dragging this control: at once, or once the pointer has moved
    // Threshold pixels (-1: the system's drag distance). Nothing while
    // another drag goes on.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends this control's drag: drops where the pointer is, or cancels.
    void EndDrag(bool Drop);
    bool Dragging() const;
    // Asked while a drag is over the control: Accept comes back true only
    // when an OnDragOver handler accepts. Told of a drop it accepted.
    virtual void DragOver(TObject *Source, int X, int Y, TDragState State, bool &Accept);
    virtual void DragDrop(TObject *Source, int X, int Y);

    // Docking. The site the control is docked in, none while it is a plain
    // child; floating: docked in a host window of its own, or, for a form,
    // standing as its own window.
    TWinControl *HostDockSite() const { return FHostDockSite; }
    bool Floating() const;
    // The size the control floats with: its size before a site resized it.
    int UndockWidth() const { return FUndockWidth > 0 ? FUndockWidth : Width(); }
    int UndockHeight() const { return FUndockHeight > 0 ? FUndockHeight : Height(); }
    // Docks the control into a site, or floats it where it is (no site);
    // false when the new site's query (GetSiteInfo) does not take it, or the
    // site it is docked in now refused to let it go.
    bool ManualDock(TWinControl *NewDockSite, TControl *DropControl = nullptr, TAlign ControlSide = alNone);
    // Floats the control in a host window of its own whose client area is
    // ScreenPos (a form: as its own window, with its caption bar and frame,
    // at ScreenPos); false when its site refused to let it go.
    bool ManualFloat(const TRect &ScreenPos);
    // Moves the control into a site at ARect (screen coordinates), as the
    // site's DockDrop decides: the site places it (DoAddDockClient), then the
    // site it leaves lets it go (DoRemoveDockClient). Consent is asked before.
    // No site: the control leaves its parent and stands at ARect on its own.
    void Dock(TWinControl *NewDockSite, const TRect &ARect);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

protected:
    friend class TWinControl;
    friend class TControlActionLink;
    friend class TDragManager;
    friend class TBaseDragControlObject;
    friend class TDragDockObject;

    // A drag of this control begins: a handler may supply the drag object.
    virtual void DoStartDrag(TDragObject *&DragObject);
    virtual void DoStartDock(TDragDockObject *&DragObject);
    // It ended, on Target (none when it did not drop).
    virtual void DoEndDrag(TObject *Target, int X, int Y);
    virtual void DoEndDock(TObject *Target, int X, int Y);

    // The action changed as a whole (linked, or several properties at once).
    // With checkDefaults (linking while the layout loads) a value the control
    // already set is kept: a caption, hint or image index, a disabled, hidden
    // or checked state.
    virtual void ActionChange(TBasicAction *sender, bool checkDefaults);
    // Checked state and image index, for the controls that show them; those
    // answer with their value and take the action's through the setter.
    virtual std::optional<bool> CheckedForAction() const { return std::nullopt; }
    virtual void SetCheckedFromAction(bool) {}
    virtual std::optional<int> ImageIndexForAction() const { return std::nullopt; }
    virtual void SetImageIndexFromAction(int) {}

    virtual void WndProc(TMessage &message);
    // Reached when no class handled the message.
    virtual void DefaultHandler(TMessage &message);

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Resize();
    // The parent realigns its children after this control's placement changed.
    void RequestAlign();
    // Marks the control's rectangle on its parent for painting.
    void InvalidateControl(bool isVisible, bool isOpaque);
    void Loaded() override;
    // Stores new bounds (the window, if any, already has them).
    void UpdateBoundsFields(int left, int top, int width, int height);
    // Takes note of the bounds as set by hand, for later anchoring.
    void UpdateAnchorRules();
    // Stores a Transparent property (a transparent control is not opaque)
    // and repaints; false when the value did not change.
    bool ChangeTransparent(bool &field, bool value);

    TControlStyle FControlStyle;
    TControlState FControlState;
    std::string FText;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FVisible = true;
    bool FEnabled = true;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;

private:
    void WmLButtonDown(TMessage &m);
    void WmLButtonUp(TMessage &m);
    void WmOtherMouse(TMessage &m);
    void DoMouseDown(TMessage &m, TMouseButton button, TShiftState extra);
    void DoMouseUp(TMessage &m, TMouseButton button);
    void FontChanged();
    // Tells the site this control is docked in that its caption or
    // visibility changed; false when that freed the control.
    bool NotifyHostDockSite(UINT msg);

    TWinControl *FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors = DefaultAnchors;
    TSizeConstraints FConstraints;
    TRect FAnchorOrigin;
    TSize FAnchorParentSize;
    bool FAnchoring = false;
    std::unique_ptr<TFont> FFont;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    THelpContext FHelpContext = 0;
    TBiDiMode FBiDiMode = bdLeftToRight;
    std::unique_ptr<TControlActionLink> FActionLink;
    TPopupMenu *FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    TWinControl *FHostDockSite = nullptr;
    int FUndockWidth = 0, FUndockHeight = 0;
};

// The form that holds a control (nullptr when its top-level parent is not a form).
TCustomForm *GetParentForm(const TControl *control);

// The control that holds the mouse capture (a windowless one through its parent's window).
TControl *GetCaptureControl();
void SetCaptureControl(TControl *control);

// Whether `ch` is the accelerator of a caption ("&x"; "&&" is a plain "&").
bool IsAccel(unsigned ch, const std::string &caption);

} // namespace corvale
