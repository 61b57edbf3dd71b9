#pragma once
// TWinControl: a control with a window of its own, and the parent of other
// controls. The window is created on demand from CreateParams and can be
// destroyed and created again (RecreateWnd) without losing the control's
// state. Its window procedure is the control's WindowProc; native controls
// (edits, list boxes) are hooked (framework/WindowHook.h) so that they pass
// through it too. A handler may free the control while its window procedure
// runs: the procedure then touches neither the control nor its window again.
// Notifications a child window sends its parent (WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*) come back to that child as
// CN_* messages, so a control owns its own painting and colours.
#include "framework/Control.h"
#include "framework/TypedChar.h"
#include "platform/Handles.h"

#include <cstdint>
#include <vector>

namespace corvale {

class TDragDockObject;

using TDockOverEvent =
    TEvent<void(TObject *Sender, TDragDockObject *Source, int X, int Y, TDragState State, bool &Accept)>;
using TDockDropEvent = TEvent<void(TObject *Sender, TDragDockObject *Source, int X, int Y)>;
using TUnDockEvent = TEvent<void(TObject *Sender, TControl *Client, TWinControl *NewTarget, bool &Allow)>;
using TGetSiteInfoEvent =
    TEvent<void(TObject *Sender, TControl *DockClient, TRect &InfluenceRect, TPoint MousePos, bool &CanDock)>;

// A window as the platform seam names it.
inline TWindowHandle AsWindowHandle(HWND Wnd) { return TWindowHandle{reinterpret_cast<std::uintptr_t>(Wnd)}; }

struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    HMENU Menu = nullptr; // the child identifier
    UINT ClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    HBRUSH Background = nullptr;
    // The icons of the class, when this window registers it (a top-level
    // window's caption and task-bar button show them).
    HICON Icon = nullptr;
    HICON SmallIcon = nullptr;
    std::string WinClassName = "CorvaleControl";
    // A system class to subclass (BUTTON, EDIT, ...), or empty for our own.
    std::string NativeClass;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    // The window, created on first use.
    HWND Handle();
    HWND WindowHandle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Its controls get their windows later than its own: when it shows, when
    // MakeChildWindows is called, or one by one as each is asked for (a page
    // not shown needs none of them for the first paint around it). Hidden,
    // it waits for its own window too, unless that is asked for.
    void SetChildWindowsLater(bool value) { FChildWindowsLater = value; }
    // Ends the wait: makes its window, if its parent has one, and the windows
    // its controls lack (with their own controls' windows).
    void MakeChildWindows();
    void HandleNeeded() { Handle(); }
    // Creates the window again (after a change of a creation-time style).
    void RecreateWnd();

    // Children, windowed or not, in z-order from the back.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl *Controls(int index) const { return FControls.at(static_cast<std::size_t>(index)); }
    void InsertControl(TControl *control);
    void RemoveControl(TControl *control);
    bool ContainsControl(const TControl *control) const;
    // The visible, enabled windowless child at a point of the client area.
    TControl *ControlAtPos(TPoint p, bool allowDisabled = false) const;

    // Sends a message to every child until one returns non-zero.
    void Broadcast(TMessage &message);
    // Sends a message to every child.
    void NotifyControls(UINT msg);

    // Alignment of the children inside the client area.
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return FAlignLevel != 0; }

    // Focus and keyboard order.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int value);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // Windowed descendants in keyboard order (each followed by its own).
    void GetTabOrderList(std::vector<TWinControl *> &list) const;
    TWinControl *FindNextControl(TWinControl *current, bool goForward, bool checkTabStop, bool checkParent);
    void SelectNext(TWinControl *current, bool goForward, bool checkTabStop);
    void SelectFirst();

    TRect GetClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;
    void Update() override;
    bool Showing() const override;
    std::string GetText() const override;

    // Paints the windowless children into a device context whose origin is this client area.
    void PaintControls(HDC dc, TControl *first);

    // Docking (framework/DragDrop.cpp): a dock site takes controls dragged
    // with DragKind dkDock, and ManualDock'ed ones.
    virtual bool DockSite() const { return FDockSite; }
    virtual void SetDockSite(bool value) { FDockSite = value; }
    int DockClientCount() const { return static_cast<int>(FDockClients.size()); }
    TControl *DockClients(int index) const { return FDockClients.at(static_cast<std::size_t>(index)); }
    // The site's query while a control is dragged near it: where it takes
    // controls (screen coordinates; its window inflated by 10 pixels unless
    // OnGetSiteInfo says otherwise) and whether it takes this one.
    virtual void GetSiteInfo(TControl *Client, TRect &InfluenceRect, TPoint MousePos, bool &CanDock);
    // Asked while a docking drag is over the site: places Source's DockRect
    // (PositionDockRect) and lets OnDockOver refuse.
    virtual void DockOver(TDragDockObject *Source, int X, int Y, TDragState State, bool &Accept);
    // Takes Source's control in (DockClient), then fires OnDockDrop.
    virtual void DockDrop(TDragDockObject *Source, int X, int Y);

    TDockOverEvent OnDockOver;
    TDockDropEvent OnDockDrop;
    TUnDockEvent OnUnDock;
    TGetSiteInfoEvent OnGetSiteInfo;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The control whose window this is, or nullptr.
    static TWinControl *FindControl(HWND wnd);

protected:
    friend class TControl;
    friend class TCustomForm;
    friend class TDragManager;

    virtual void CreateParams(TCreateParams &params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams &params);
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // False while the children are to get their windows later than this
    // control's own (a form that makes them when it is first shown).
    virtual bool ChildWindowsWithOwn() const { return true; }

    void WndProc(TMessage &message) override;
    void DefaultHandler(TMessage &message) override;
    // Paints the window's own content (the default window procedure's, here).
    virtual void PaintWindow(HDC dc);

    // Narrows the rectangle the children are aligned in.
    virtual void AdjustClientRect(TRect &rect);
    virtual void AlignControls(TControl *control, TRect &rect);
    void AlignControl(TControl *control);

    virtual bool DoKeyDown(TMessage &m);
    virtual bool DoKeyUp(TMessage &m);
    virtual bool DoKeyPress(TMessage &m);
    // A typed character's handling: the form's preview (KeyPreview), then
    // KeyPress; true when it is consumed (swallowed, or the control freed).
    bool HandleKeyPress(char &key);
    // The character of a WM_CHAR this control's window was given.
    TTypedChar TypedChar(const TMessage &m) const;
    virtual void KeyDown(WORD &key, TShiftState shift);
    virtual void KeyUp(WORD &key, TShiftState shift);
    virtual void KeyPress(char &key);
    virtual void DoEnter();
    virtual void DoExit();

    // Docking. Where Source's control would go (its DockRect): by default
    // its own size where the pointer holds it.
    virtual void PositionDockRect(TDragDockObject *Source);
    // Takes Source's control in: by default it docks at its DockRect.
    virtual void DockClient(TDragDockObject *Source, TPoint MousePos);
    // A control docks here: by default it becomes a child at ARect (screen).
    virtual void DoAddDockClient(TControl *Client, const TRect &ARect);
    // A docked control has left (or is going away).
    virtual void DoRemoveDockClient(TControl *Client) {}
    // Asks OnUnDock whether Client may leave for NewTarget (none: to
    // float); true lets it go.
    virtual bool DoUnDock(TWinControl *NewTarget, TControl *Client);
    // A docked control's caption (CM_TEXTCHANGED) or visibility
    // (CM_VISIBLECHANGED) changed.
    virtual void DockClientChanged(TControl *Client, UINT msg) {}

    void Loaded() override;

    TBrush &Brush() { return FBrush; }

private:
    static LRESULT CALLBACK InitWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // What a native control's window gets first (framework/WindowHook.h).
    static LRESULT NativeHook(void *control, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(TWinControl *control, HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Attach(HWND wnd);
    void Detach(HWND wnd);

    // Named handlers of WndProc.
    void PaintHandler(TMessage &m);
    void WmSetFocus(TMessage &m);
    void WmPrintClient(TMessage &m);
    void WmEraseBkgnd(TMessage &m);
    void WmSize(TMessage &m);
    void WmWindowPosChanged(TMessage &m);
    void WmSetCursor(TMessage &m);
    void WmMouseLeave(TMessage &m);
    void WmKey(TMessage &m);
    void CmEnabledChanged(TMessage &m);
    void CmVisibleChanged(TMessage &m);
    void CmColorChanged(TMessage &m);
    void CmFontChanged(TMessage &m);
    bool MouseHandler(TMessage &m);
    bool IsControlMouseMsg(TMessage &m);
    bool ReflectToChild(TMessage &m);
    // The key handler and the form's preview of it, for DoKeyDown and DoKeyUp.
    bool PreviewThenHandle(TMessage &m, bool (TWinControl::*formPreview)(TMessage &),
                           const std::function<bool(TMessage &)> &handle);
    bool VirtualKey(TMessage &m, bool (TWinControl::*formPreview)(TMessage &),
                    void (TWinControl::*handler)(WORD &, TShiftState));
    // The windowed child whose window is being made (owner-drawn native
    // controls measure their items before their window is attached).
    TWinControl *ChildBeingCreated() const;

    void UpdateBoundsFromWindow();
    void UpdateShowing();
    // Moves the existing window under its parent's window, or makes it a
    // top-level one without a parent, with the styles of its new place.
    void ReparentWindow();
    void CreateChildHandles();

    HWND FHandle = nullptr;
    // The window class's procedure, for windows of our own classes.
    WNDPROC FDefWndProc = nullptr;
    // A native control, hooked: its own procedure takes what ours does not.
    bool FHooked = false;
    std::vector<TControl *> FControls;
    std::vector<TWinControl *> FTabList;
    TBrush FBrush;
    bool FDockSite = false;
    std::vector<TControl *> FDockClients;
    int FAlignLevel = 0;
    bool FTabStop = false;
    bool FChildWindowsLater = false;
    TSize FLastClientSize{-1, -1};
};

} // namespace corvale
