#pragma once
// Menu items and pop-up menus. Showing a pop-up menu goes through one seam:
// the program's presenter runs the system's modal menu loop, while tests
// install a recorder that sees which menu was asked for and where, and may
// answer with an item to click.
#include "base/Geometry.h"
#include "framework/Component.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TCustomImageList;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent *AOwner);
    ~TMenuItem() override;

    // "-" makes a separator.
    const std::string &Caption() const { return FCaption; }
    void SetCaption(const std::string &value) { FCaption = value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    bool IsLine() const { return FCaption == "-"; }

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
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    int FImageIndex = -1;
    TMenuItem *FParent = nullptr;
    std::vector<TMenuItem *> FItems;
};

class TPopupMenu;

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

    // Fires OnPopup, shows the menu and clicks the chosen item.
    virtual void Popup(int x, int y);
    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TComponent *FPopupComponent = nullptr;
    TCustomImageList *FImages = nullptr;
    TPoint FPopupPoint;
};

// Width of a caption in the menu font (accelerator marks not counted).
int MenuTextWidth(const std::string &caption);
// The menu font the program uses ("Arial" 10 points is set at start); the
// system's menu font until then.
void SetMenuFont(const std::string &name, int pointSize);

} // namespace corvale
