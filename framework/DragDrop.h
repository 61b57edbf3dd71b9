#pragma once
// Drag and drop and docking between the controls of the program's windows.
//
// A drag has one owner, the drag manager (DragDrop.cpp): BeginDrag hands the
// mouse to its hidden capture window, which follows the pointer, asks the
// control under it (DragOver) or, for a control dragged to be docked, the
// dock site under it (DockOver), drops or cancels, and ends with the dragged
// control's EndDrag (or EndDock). Escape and a lost capture cancel. Every
// handler may free its control: the manager then forgets it, and a dragged
// control that goes away ends its drag at once, telling nobody it is gone.
//
// The Source a drag handler receives is the dragged control while the drag
// object is the one the manager made, and the drag object an OnStartDrag
// handler supplied otherwise (that one stays its maker's).
#include "framework/Control.h"
#include "framework/WinControl.h"

namespace corvale {

class TDragObject : public TObject {
public:
    // Where the pointer is, in screen coordinates.
    TPoint DragPos() const { return FDragPos; }
    // The control under the pointer (the dock site, when docking), or none.
    TControl *DragTarget() const { return FDragTarget; }
    // The pointer in the target's client coordinates.
    TPoint DragTargetPos() const { return FDragTargetPos; }
    // Set while the drag is being cancelled, and once it has dropped.
    bool Cancelling() const { return FCancelling; }
    bool Dropped() const { return FDropped; }

    // The cursor while the control under the pointer accepts the drop, or not.
    virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
    // The drag is over; Target is what it dropped on (none when it did not drop).
    virtual void EndDrag(TObject *Target, int X, int Y) {}

private:
    friend class TDragManager;
    friend class TControl;
    TPoint FDragPos;
    TPoint FDragTargetPos;
    TControl *FDragTarget = nullptr;
    bool FCancelling = false;
    bool FDropped = false;
};

// A drag object for one control: its end is the control's EndDrag.
class TBaseDragControlObject : public TDragObject {
public:
    explicit TBaseDragControlObject(TControl *AControl) : FControl(AControl) {}
    TControl *Control() const { return FControl; }
    void EndDrag(TObject *Target, int X, int Y) override;

private:
    TControl *FControl;
};

// Dragging a control to drop it somewhere: the control's DragCursor over a
// control that accepts, crNoDrop elsewhere.
class TDragControlObject : public TBaseDragControlObject {
public:
    using TBaseDragControlObject::TBaseDragControlObject;
    TCursor GetDragCursor(bool Accepted, int X, int Y) override;
};

// Dragging a control to dock it: the rectangle it would take (screen
// coordinates) follows the pointer as a frame drawn inverted on the screen,
// and its end is the control's EndDock.
class TDragDockObject : public TBaseDragControlObject {
public:
    explicit TDragDockObject(TControl *AControl);
    ~TDragDockObject() override;

    TRect DockRect() const { return FDockRect; }
    void SetDockRect(const TRect &value) { FDockRect = value; }
    // The side of the site (or of DropOnControl) the control asks for.
    TAlign DropAlign() const { return FDropAlign; }
    void SetDropAlign(TAlign value) { FDropAlign = value; }
    TControl *DropOnControl() const { return FDropOnControl; }
    void SetDropOnControl(TControl *value) { FDropOnControl = value; }
    // No site takes the control here: letting it go floats it.
    bool Floating() const { return FFloating; }
    void SetFloating(bool value) { FFloating = value; }
    // Width of the frame: wide while floating, narrow over a site.
    int FrameWidth() const { return FFloating ? 4 : 2; }
    // Where the drag began, and where the control stood then (screen).
    TPoint StartPos() const { return FStartPos; }
    TRect StartRect() const { return FStartRect; }

    TCursor GetDragCursor(bool Accepted, int X, int Y) override { return crDefault; }
    void EndDrag(TObject *Target, int X, int Y) override;

    // Inverts the frame of DockRect on the screen (twice gives the screen back).
    virtual void DrawDragDockImage();
    virtual void EraseDragDockImage();

private:
    friend class TDragManager;
    friend class TControl;
    TRect FDockRect;
    TAlign FDropAlign = alNone;
    TControl *FDropOnControl = nullptr;
    bool FFloating = true;
    TPoint FStartPos;
    TRect FStartRect;
    // The frame now on the screen, to erase it exactly.
    bool FShown = false;
    TRect FShownRect;
    int FShownWidth = 0;
};

// The drag going on now, or none (for controls that show where a drop goes,
// and for tests).
TDragObject *DragObject();
// The control being dragged, or none.
TControl *DragControl();
// Ends the drag going on now without dropping.
void CancelDrag();

// The system's drag distance (SM_CXDRAG, SM_CYDRAG).
TSize SystemDragThreshold();

// The cursor of crDrag: an arrow carrying a small page.
HCURSOR DragCursorHandle();

// Bookkeeping the controls report (not for general use): a control is going
// away, so its drag ends, it leaves the site it is docked in, and the
// controls docked in it forget it.
void DragDockControlFreed(TControl *control);

} // namespace corvale
