#pragma once
// Menu items, the menu bar of a form and pop-up menus. Showing a pop-up menu
// goes through one seam: the program's presenter runs the system's modal menu
// loop, while tests install a recorder that sees which menu was asked for and
// where, and may answer with an item to click. Menu items carry a shortcut
// that the form dispatches from its key messages.
#include "base/ShortCuts.h"
#include "base/Geometry.h"
#include "framework/Component.h"
#include "framework/ImageList.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent *AOwner);
    ~TMenuItem() override;

    // "-" makes a separator.
    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { SetState(FChecked, value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { SetState(FEnabled, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { SetField(FVisible, value); }
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { SetField(FDefault, value); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { SetField(FImageIndex, value); }
    // Shown after the caption ("Ctrl+O") and fired from the keyboard.
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool IsLine() const { return FCaption == "-"; }

    // The visible, enabled item of this tree (this one included) whose
    // ShortCut is `shortCut`; items under a disabled or hidden item do not count.
    TMenuItem *FindShortCut(TShortCut shortCut);
    // Told whenever an item of the tree changes (set on the root by its menu).
    std::function<void()> OnTreeChange;
    // Told instead of OnTreeChange when only an item's enabled or checked
    // state or its text (caption, shortcut) changed, so that a shown menu can
    // change that one entry.
    std::function<void(TMenuItem *)> OnItemStateChange;

    // Sub-items; the item owns what it holds.
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem *Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
    TMenuItem *Parent() const { return FParent; }
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    // Takes the item out without freeing it.
    void Remove(TMenuItem *item);
    void Clear();
    // Convenience for building menus in code: a new owned sub-item.
    TMenuItem *Add(const std::string &caption, TNotifyEvent onClick = {}, std::intptr_t tag = 0);

    virtual void Click();
    TNotifyEvent OnClick;

private:
    template <class T> void SetField(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        Changed();
    }
    void SetState(bool &field, bool value)
    {
        if (field == value)
            return;
        field = value;
        StateChanged();
    }
    // Tell the root of the tree.
    void Changed();
    void StateChanged();

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    int FImageIndex = -1;
    TShortCut FShortCut = scNone;
    TMenuItem *FParent = nullptr;
    std::vector<TMenuItem *> FItems;
};

class TPopupMenu;

// The mouse buttons that pick an item of an open pop-up menu: the right one
// as well as the left, or the left one only.
enum class TTrackButton { tbRightButton, tbLeftButton };

// Shows a pop-up menu at a screen point and returns the item chosen, or none.
class IMenuPresenter {
public:
    virtual ~IMenuPresenter() = default;
    virtual TMenuItem *Present(TPopupMenu &menu, TPoint screen) = 0;
};
// Installs a presenter (none restores the system's) and returns the previous one.
IMenuPresenter *SetMenuPresenter(IMenuPresenter *presenter);
IMenuPresenter &MenuPresenter();

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent *AOwner);

    TMenuItem *Items() const { return FItems.get(); }
    TComponent *PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent *value);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *value);
    // The point of the last Popup, in screen coordinates.
    TPoint PopupPoint() const { return FPopupPoint; }
    // Whether a control shows the menu by itself on a context-menu request.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    // Left only for a menu opened as the right button goes down: its release,
    // a moment later, must not pick the item under the pointer.
    TTrackButton TrackButton() const { return FTrackButton; }
    void SetTrackButton(TTrackButton value) { FTrackButton = value; }

    // Fires OnPopup, shows the menu and clicks the chosen item.
    virtual void Popup(int x, int y);
    // Fires OnPopup and shows the menu; returns the item chosen without
    // clicking it (none when nothing was chosen or OnPopup freed the menu),
    // for a caller that has to tidy up after the menu closed and before the
    // command runs.
    TMenuItem *Choose(int x, int y);
    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TComponent *FPopupComponent = nullptr;
    TCustomImageList *FImages = nullptr;
    TPoint FPopupPoint;
    bool FAutoPopup = true;
    TTrackButton FTrackButton = TTrackButton::tbRightButton;
};

// A form's menu bar: the top-level items are the bar's entries, their
// sub-items the drop-down menus. The system menu is rebuilt whenever an item
// of the tree changes (a command's enabled or checked state alone changes its
// one entry), and a menu command reaches its item's Click.
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent *AOwner);
    ~TMainMenu() override;

    TMenuItem *Items() const { return FItems.get(); }
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *value);

    // The system menu, built on first use; the form attaches it to its window.
    HMENU Handle();
    // Builds the system menu again, and redraws the bar of the window it is on.
    void Rebuild();
    // The window whose bar shows this menu (set by the form).
    void SetWindow(HWND wnd);
    // The form is making a window with this menu's handle: until it calls
    // SetWindow, a change that would build the menu anew waits.
    void WindowComing() { FWindowComing = true; }
    // Clicks the item of a menu command; false when the command is not one of ours.
    bool DispatchCommand(UINT id);
    // Clicks the enabled item with this shortcut; false when there is none.
    bool IsShortCut(TShortCut shortCut);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    void FreeHandle();
    bool Attached() const;
    void UpdateItemState(TMenuItem &item);
    // The system menu that shows `item` and the item's position in it; false
    // when the item has no entry there.
    bool SystemEntry(const TMenuItem &item, HMENU &menu, UINT &position) const;

    std::unique_ptr<TMenuItem> FItems;
    TCustomImageList *FImages = nullptr;
    TChangeLink FImageLink;
    HMENU FHandle = nullptr;
    HWND FWindow = nullptr;
    bool FWindowComing = false;
    bool FRebuildWaiting = false;
    std::vector<TMenuItem *> FCommands;
    std::vector<HBITMAP> FBitmaps;
};

// Width of a caption in the menu font (accelerator marks not counted).
int MenuTextWidth(const std::string &caption);
// The menu font the program uses ("Arial" 10 points is set at start); the
// system's menu font until then.
void SetMenuFont(const std::string &name, int pointSize);

} // namespace corvale
