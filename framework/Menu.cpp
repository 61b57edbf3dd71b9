#include "framework/Menu.h"

#include "base/Text.h"
#include "framework/ImageList.h"

#include <algorithm>
#include <functional>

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

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item || item == this)
        return;
    if (item->FParent)
        item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem *item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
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

class TSystemMenuPresenter : public IMenuPresenter {
public:
    TMenuItem *Present(TPopupMenu &menu, TPoint screen) override
    {
        std::vector<TMenuItem *> commands;
        HMENU popup = Build(*menu.Items(), commands);
        if (!popup)
            return nullptr;
        HWND owner = OwnerWindow();
        // The owner must be foreground, or the menu does not close when the
        // user clicks elsewhere.
        SetForegroundWindow(owner);
        const int id = static_cast<int>(TrackPopupMenu(
            popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.X,
            screen.Y, 0, owner, nullptr));
        PostMessageA(owner, WM_NULL, 0, 0);
        DestroyMenu(popup);
        if (id <= 0 || static_cast<std::size_t>(id) > commands.size())
            return nullptr;
        return commands[static_cast<std::size_t>(id) - 1];
    }

private:
    static HMENU Build(const TMenuItem &parent, std::vector<TMenuItem *> &commands)
    {
        HMENU m = CreatePopupMenu();
        if (!m)
            return nullptr;
        for (int i = 0; i < parent.Count(); ++i) {
            TMenuItem *item = parent.Items(i);
            if (!item->Visible())
                continue;
            if (item->IsLine()) {
                AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            UINT flags = MF_STRING | (item->Checked() ? MF_CHECKED : 0) | (item->Enabled() ? 0 : MF_GRAYED);
            if (item->Count() > 0) {
                HMENU sub = Build(*item, commands);
                AppendMenuA(m, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item->Caption().c_str());
            } else {
                commands.push_back(item);
                AppendMenuA(m, flags, commands.size(), item->Caption().c_str());
                if (item->Default())
                    SetMenuDefaultItem(m, static_cast<UINT>(commands.size()), FALSE);
            }
        }
        return m;
    }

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

void TPopupMenu::SetPopupComponent(TComponent *value)
{
    if (value == FPopupComponent)
        return;
    if (FPopupComponent)
        FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (value)
        value->FreeNotification(this);
}

void TPopupMenu::SetImages(TCustomImageList *value)
{
    if (value == FImages)
        return;
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value)
        value->FreeNotification(this);
}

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
    FPopupPoint = Point(x, y);
    if (!Fire(OnPopup, this))
        return;
    if (TMenuItem *chosen = MenuPresenter().Present(*this, FPopupPoint))
        chosen->Click();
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
