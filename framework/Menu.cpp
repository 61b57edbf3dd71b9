#include "framework/Menu.h"

#include "base/Text.h"
#include "framework/ImageList.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace corvale {

TMenuItem::TMenuItem(TComponent *AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    Destroying();
    if (FParent)
        FParent->Remove(this);
    Clear();
}

void TMenuItem::Add(TMenuItem *item) { Insert(Count(), item); }

void TMenuItem::SetCaption(const std::string &value)
{
    if (FCaption == value)
        return;
    // A separator is another kind of entry: made anew.
    const bool wasLine = IsLine();
    FCaption = value;
    if (IsLine() != wasLine)
        Changed();
    else
        StateChanged();
}

void TMenuItem::SetShortCut(TShortCut value)
{
    if (FShortCut == value)
        return;
    FShortCut = value;
    StateChanged();
}

void TMenuItem::Changed()
{
    TMenuItem *root = this;
    while (root->FParent)
        root = root->FParent;
    if (root->OnTreeChange)
        root->OnTreeChange();
}

void TMenuItem::StateChanged()
{
    TMenuItem *root = this;
    while (root->FParent)
        root = root->FParent;
    if (root->OnItemStateChange)
        root->OnItemStateChange(this);
    else if (root->OnTreeChange)
        root->OnTreeChange();
}

TMenuItem *TMenuItem::FindShortCut(TShortCut shortCut)
{
    if (!FVisible || !FEnabled || shortCut == scNone)
        return nullptr;
    if (FShortCut == shortCut && !IsLine())
        return this;
    for (TMenuItem *item : FItems)
        if (TMenuItem *found = item->FindShortCut(shortCut))
            return found;
    return nullptr;
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item || item == this)
        return;
    if (item->FParent)
        item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem *item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
    Changed();
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        TMenuItem *item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        // Items made by Add(caption) are owned by this item; others by their owner.
        if (item->Owner() == this || item->Owner() == nullptr)
            delete item;
    }
    if (!IsDestroying())
        Changed();
}

TMenuItem *TMenuItem::Add(const std::string &caption, TNotifyEvent onClick, std::intptr_t tag)
{
    auto *item = new TMenuItem(this);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    item->SetTag(tag);
    Add(item);
    return item;
}

void TMenuItem::Click()
{
    if (FEnabled)
        Fire(OnClick, this);
}

namespace {

LOGFONTA &MenuLogFont()
{
    static LOGFONTA font = [] {
        NONCLIENTMETRICSA m{};
        m.cbSize = sizeof m;
        LOGFONTA f{};
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0))
            f = m.lfMenuFont;
        else
            GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof f, &f);
        return f;
    }();
    return font;
}

// The caption as the system menu shows it: the shortcut's text after a tab.
std::string MenuItemText(const TMenuItem &item)
{
    if (item.ShortCut() == scNone)
        return item.Caption();
    return item.Caption() + "\t" + ShortCutToText(item.ShortCut());
}

// The item's image on the menu's background, for the system menu to show.
HBITMAP MenuItemBitmap(const TMenuItem &item, const TCustomImageList *images)
{
    if (!images || item.ImageIndex() < 0 || item.ImageIndex() >= images->Count())
        return nullptr;
    // A 24-bit section: no alpha channel for the menu to blend with, and
    // made without asking the screen its depth (a costly question of the
    // display driver, once per item, whenever a command's state changes).
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = images->Width();
    info.bmiHeader.biHeight = images->Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{0, 0, images->Width(), images->Height()};
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    images->Draw(dc, 0, 0, item.ImageIndex(), item.Enabled());
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Appends the visible sub-items of `parent` to a system menu. Commands are
// numbered from 1 in the order of `commands`; the bitmaps made for images
// are the caller's to delete once the menu is gone.
void AppendMenuItems(HMENU m, const TMenuItem &parent, const TCustomImageList *images,
                     std::vector<TMenuItem *> &commands, std::vector<HBITMAP> &bitmaps)
{
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem *item = parent.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::string text = MenuItemText(*item);
        UINT flags = MF_STRING | (item->Checked() ? MF_CHECKED : 0) | (item->Enabled() ? 0 : MF_GRAYED);
        UINT position = 0;
        if (item->Count() > 0) {
            HMENU sub = CreatePopupMenu();
            AppendMenuItems(sub, *item, images, commands, bitmaps);
            AppendMenuA(m, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            commands.push_back(item);
            position = static_cast<UINT>(commands.size());
            AppendMenuA(m, flags, position, text.c_str());
            if (item->Default())
                SetMenuDefaultItem(m, position, FALSE);
        }
        if (HBITMAP bitmap = MenuItemBitmap(*item, images)) {
            bitmaps.push_back(bitmap);
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_BITMAP;
            info.hbmpItem = bitmap;
            SetMenuItemInfoA(m, static_cast<UINT>(GetMenuItemCount(m) - 1), TRUE, &info);
        }
    }
}

class TSystemMenuPresenter : public IMenuPresenter {
public:
    TMenuItem *Present(TPopupMenu &menu, TPoint screen) override
    {
        std::vector<TMenuItem *> commands;
        std::vector<HBITMAP> bitmaps;
        HMENU popup = CreatePopupMenu();
        if (!popup)
            return nullptr;
        AppendMenuItems(popup, *menu.Items(), menu.Images(), commands, bitmaps);
        HWND owner = OwnerWindow();
        // The owner must be foreground, or the menu does not close when the
        // user clicks elsewhere.
        SetForegroundWindow(owner);
        const UINT buttons = menu.TrackButton() == TTrackButton::tbRightButton ? TPM_RIGHTBUTTON : 0;
        const int id = static_cast<int>(
            TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | buttons | TPM_RETURNCMD | TPM_NONOTIFY,
                           screen.X, screen.Y, 0, owner, nullptr));
        PostMessageA(owner, WM_NULL, 0, 0);
        DestroyMenu(popup);
        for (HBITMAP b : bitmaps)
            DeleteObject(b);
        if (id <= 0 || static_cast<std::size_t>(id) > commands.size())
            return nullptr;
        return commands[static_cast<std::size_t>(id) - 1];
    }

private:
    static HWND OwnerWindow()
    {
        if (HWND active = GetActiveWindow())
            return active;
        static HWND hidden = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "CorvaleMenuOwner";
            RegisterClassA(&wc);
            return CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        }();
        return hidden;
    }
};

IMenuPresenter *&InstalledPresenter()
{
    static IMenuPresenter *presenter = nullptr;
    return presenter;
}

// Destroys a built menu bar and the bitmaps its entries showed.
void DestroyBuiltMenu(HMENU Menu, const std::vector<HBITMAP> &Bitmaps)
{
    if (Menu)
        DestroyMenu(Menu);
    for (HBITMAP b : Bitmaps)
        DeleteObject(b);
}

} // namespace

IMenuPresenter *SetMenuPresenter(IMenuPresenter *presenter)
{
    IMenuPresenter *previous = InstalledPresenter();
    InstalledPresenter() = presenter;
    return previous;
}

IMenuPresenter &MenuPresenter()
{
    static TSystemMenuPresenter system;
    IMenuPresenter *p = InstalledPresenter();
    return p ? *p : system;
}

TPopupMenu::TPopupMenu(TComponent *AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
}

void TPopupMenu::SetPopupComponent(TComponent *value) { SetWatched(FPopupComponent, value); }

void TPopupMenu::SetImages(TCustomImageList *value) { SetWatched(FImages, value); }

void TPopupMenu::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FPopupComponent)
        FPopupComponent = nullptr;
    if (component == FImages)
        FImages = nullptr;
}

void TPopupMenu::Popup(int x, int y)
{
    if (TMenuItem *chosen = Choose(x, y))
        chosen->Click();
}

TMenuItem *TPopupMenu::Choose(int x, int y)
{
    FPopupPoint = Point(x, y);
    if (!Fire(OnPopup, this))
        return nullptr;
    return MenuPresenter().Present(*this, FPopupPoint);
}

TMainMenu::TMainMenu(TComponent *AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    FItems->OnTreeChange = [this] { Rebuild(); };
    FItems->OnItemStateChange = [this](TMenuItem *item) { UpdateItemState(*item); };
    FImageLink.OnChange = [this] { Rebuild(); };
}

TMainMenu::~TMainMenu()
{
    Destroying();
    SetWindow(nullptr);
    FItems->OnTreeChange = nullptr;
    FItems->OnItemStateChange = nullptr;
    FItems.reset();
    FreeHandle();
}

void TMainMenu::SetImages(TCustomImageList *value)
{
    if (SetLinkedImages(FImages, value, FImageLink, this))
        Rebuild();
}

void TMainMenu::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        Rebuild();
    }
}

HMENU TMainMenu::Handle()
{
    if (!FHandle) {
        FHandle = CreateMenu();
        AppendMenuItems(FHandle, *FItems, FImages, FCommands, FBitmaps);
    }
    return FHandle;
}

void TMainMenu::FreeHandle()
{
    DestroyBuiltMenu(std::exchange(FHandle, nullptr), std::exchange(FBitmaps, {}));
    FCommands.clear();
}

bool TMainMenu::Attached() const
{
    return FHandle && FWindow && IsWindow(FWindow) && GetMenu(FWindow) == FHandle;
}

// A command enabled, disabled, checked or unchecked, or given another caption
// or shortcut, changes its one entry: building the whole bar anew each time
// (a window sets many commands as it opens a document, and names some after
// the selected row) costs the start-up most of its time under Wine.
void TMainMenu::UpdateItemState(TMenuItem &item)
{
    if (IsDestroying() || !FItems)
        return;
    if (!Attached()) {
        Rebuild();
        return;
    }
    // An item inside a hidden entry is not on the system menu at all.
    for (const TMenuItem *i = &item; i != FItems.get(); i = i->Parent())
        if (!i->Visible())
            return;
    // A command's entry is found by its identifier; an entry that opens a
    // sub-menu (which has none) by its position in the menu that shows it.
    HMENU menu = FHandle;
    UINT entry = 0;
    bool byPosition = false;
    const auto command = std::find(FCommands.begin(), FCommands.end(), &item);
    if (item.Count() == 0 && command != FCommands.end()) {
        entry = static_cast<UINT>(command - FCommands.begin()) + 1;
    } else if (item.Count() > 0 && SystemEntry(item, menu, entry)) {
        byPosition = true;
    } else {
        Rebuild();
        return;
    }
    const UINT by = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    EnableMenuItem(menu, entry, by | (item.Enabled() ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(menu, entry, by | (item.Checked() ? MF_CHECKED : MF_UNCHECKED));
    std::string text = MenuItemText(item);
    MENUITEMINFOA textInfo{};
    textInfo.cbSize = sizeof textInfo;
    textInfo.fMask = MIIM_STRING;
    textInfo.dwTypeData = text.data();
    SetMenuItemInfoA(menu, entry, byPosition, &textInfo);
    // The image is drawn greyed for a disabled command.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP;
    if (GetMenuItemInfoA(menu, entry, byPosition, &info) && info.hbmpItem) {
        const auto old = std::find(FBitmaps.begin(), FBitmaps.end(), info.hbmpItem);
        info.hbmpItem = MenuItemBitmap(item, FImages);
        SetMenuItemInfoA(menu, entry, byPosition, &info);
        if (old != FBitmaps.end()) {
            DeleteObject(*old);
            *old = info.hbmpItem;
        } else if (info.hbmpItem) {
            FBitmaps.push_back(info.hbmpItem);
        }
    }
    if (item.Parent() == FItems.get())
        DrawMenuBar(FWindow);
}

bool TMainMenu::SystemEntry(const TMenuItem &item, HMENU &menu, UINT &position) const
{
    const TMenuItem *parent = item.Parent();
    if (!parent)
        return false;
    if (parent == FItems.get()) {
        menu = FHandle;
    } else {
        HMENU outer = nullptr;
        UINT at = 0;
        if (!SystemEntry(*parent, outer, at) || !(menu = GetSubMenu(outer, static_cast<int>(at))))
            return false;
    }
    // Hidden items have no entry: the shown ones before it count.
    UINT shown = 0;
    for (int i = 0; i < parent->Count(); ++i) {
        const TMenuItem *sibling = parent->Items(i);
        if (sibling == &item) {
            position = shown;
            return true;
        }
        if (sibling->Visible())
            ++shown;
    }
    return false;
}

void TMainMenu::Rebuild()
{
    if (IsDestroying() || !FItems)
        return;
    if (FWindowComing) {
        // The handle is on a window being made: not freed under it.
        FRebuildWaiting = true;
        return;
    }
    if (!Attached()) {
        FreeHandle(); // built again at its next use
        return;
    }
    // The new bar takes the old one's place in one step (the system redraws
    // it): taken off first, the bar would change the window's client area,
    // and so its layout, twice more. The old menu goes once it is off.
    HMENU old = std::exchange(FHandle, nullptr);
    const std::vector<HBITMAP> oldBitmaps = std::exchange(FBitmaps, {});
    FCommands.clear();
    ::SetMenu(FWindow, Handle());
    DestroyBuiltMenu(old, oldBitmaps);
}

void TMainMenu::SetWindow(HWND wnd)
{
    // The window destroys the menu it holds when it goes: take it off first.
    if (FWindow && IsWindow(FWindow) && FHandle && GetMenu(FWindow) == FHandle)
        ::SetMenu(FWindow, nullptr);
    FWindow = wnd;
    FWindowComing = false;
    // A window made with this menu already shows it.
    if (wnd && GetMenu(wnd) != Handle()) {
        ::SetMenu(wnd, Handle());
        DrawMenuBar(wnd);
    }
    if (FRebuildWaiting) {
        FRebuildWaiting = false;
        Rebuild();
    }
}

bool TMainMenu::DispatchCommand(UINT id)
{
    if (id == 0 || id > FCommands.size())
        return false;
    FCommands[id - 1]->Click();
    return true;
}

bool TMainMenu::IsShortCut(TShortCut shortCut)
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (TMenuItem *item = FItems->Items(i)->FindShortCut(shortCut)) {
            item->Click();
            return true;
        }
    return false;
}

int MenuTextWidth(const std::string &caption)
{
    const std::string text = StripAccelerators(caption);
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontIndirectA(&MenuLogFont());
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

void SetMenuFont(const std::string &name, int pointSize)
{
    LOGFONTA &f = MenuLogFont();
    HDC dc = GetDC(nullptr);
    f.lfHeight = -MulDiv(pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    f.lfWidth = 0;
    f.lfWeight = FW_NORMAL;
    f.lfItalic = FALSE;
    lstrcpynA(f.lfFaceName, name.c_str(), LF_FACESIZE);
}

} // namespace corvale
