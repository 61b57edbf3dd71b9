/*
 * Keeps an ordered list of sheets and derives the tab strip from it. A change to a sheet's
 * caption, color, images or visibility ends in TabsChanged, which rebuilds the tab data and brings
 * the selected index back in step. Page indexes count all sheets while tab indexes count only
 * those with a visible tab, so the two must not be mixed. Sheet and control point at each other,
 * and sheets join and leave through SetParent. ChangeActivePage does the actual swap, including
 * focus and window release. Docked controls are placed on sheets made for them, which go away when
 * the control undocks.
 */
#include "controls/FcPageControl.h"

#include "controls/PaintSteps.h"
#include "controls/logic/TabDragDock.h"
#include "framework/Application.h"
#include "framework/DragDrop.h"
#include "framework/Form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace corvale {

namespace {

std::out_of_range ListIndexError(int index)
{
    return std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

// ---- TFcTabSheet ------------------------------------------------------------

TFcTabSheet::TFcTabSheet(TComponent *AOwner) : TCustomControl(AOwner)
{
    // Written to the field because SetVisible throws. The sheet stays hidden until
    // ChangeActivePage shows it.
    FVisible = false;
    FControlStyle.Include(csAcceptsControls).Include(csOpaque).Include(csNoDesignVisible);
    SetAlign(alClient);
    SetParentColor(false);
    TControl::SetColor(clBtnFace);
}

void TFcTabSheet::CreateParams(TCreateParams &params)
{
    TCustomControl::CreateParams(params);
    // Not redrawn whole on every resize; a window class of its own, as the
    // class style belongs to the class.
    params.ClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    params.WinClassName = "CorvaleTabSheet";
}

TFcTabSheet::~TFcTabSheet()
{
    // Marks the sheet as going before it leaves the control. FPageControl is null here if the
    // control was destroyed first, as its destructor clears the link.
    Destroying();
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TFcTabSheet::TabsChanged()
{
    if (FPageControl)
        FPageControl->TabsChanged();
}

void TFcTabSheet::SetColor(TColor value)
{
    if (value == Color())
        return;
    if (FPageControl) {
        TFcPageControl &pc = *FPageControl;
        // With plain tabs, a color other than the control's switches colored tabs on. Going back
        // to the control's own color leaves them plain, which the CM_COLORCHANGED handler relies
        // on when it recolors the sheets.
        if (!pc.UseColoredTabs() && pc.Color() != value)
            pc.SetUseColoredTabs(true);
        if (!pc.UseColoredTabs() && !(Color() != pc.Color() && value == pc.Color()))
            return;
        TControl::SetColor(value);
        TabsChanged();
        return;
    }
    TControl::SetColor(value);
}

void TFcTabSheet::SetDisabledIndex(int value)
{
    if (value == FDisabledIndex)
        return;
    FDisabledIndex = value;
    TabsChanged();
}

void TFcTabSheet::SetImageIndex(int value)
{
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    TabsChanged();
}

void TFcTabSheet::SetPageControl(TFcPageControl *value)
{
    // Membership follows the parent, so setting the parent is enough to leave one control and join
    // another.
    if (value != FPageControl)
        SetParent(value);
}

void TFcTabSheet::SetParent(TWinControl *parent)
{
    auto *pc = dynamic_cast<TFcPageControl *>(parent);
    // The old control is left first, while the link to it still stands, and the new one joined
    // last, once the parent is set. A parent that is no page control gives a null pc, so the sheet
    // just leaves.
    if (FPageControl && pc != FPageControl)
        FPageControl->RemovePage(this);
    TCustomControl::SetParent(parent);
    if (pc && pc != FPageControl)
        pc->InsertPage(this);
}

// Position among all sheets, with or without a tab; -1 outside a page control.
int TFcTabSheet::PageIndex() const
{
    if (!FPageControl)
        return -1;
    const auto &pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TFcTabSheet::SetPageIndex(int value)
{
    if (!FPageControl)
        return;
    // With three sheets last is 2, so 3 and -1 both throw, with different messages. MovePage
    // relies on this check.
    const int last = FPageControl->PageCount() - 1;
    if (value > last)
        throw std::runtime_error(std::to_string(value) +
                                 " is an invalid PageIndex value. PageIndex must be between 0 and " +
                                 std::to_string(last));
    if (value < 0)
        throw ListIndexError(value);
    FPageControl->MovePage(this, value);
}

void TFcTabSheet::SetTabEnabled(bool value)
{
    if (value == FTabEnabled)
        return;
    FTabEnabled = value;
    TabsChanged();
}

void TFcTabSheet::SetTabVisible(bool value)
{
    if (value == FTabVisible)
        return;
    FTabVisible = value;
    TabsChanged();
}

// Position among the visible tabs. With sheets A, B and C and B's tab hidden, C has page index 2
// but tab index 1, and B has -1.
int TFcTabSheet::TabIndex() const
{
    if (!FTabVisible || !FPageControl)
        return -1;
    int n = 0;
    for (const TFcTabSheet *p : FPageControl->FPages) {
        if (p == this)
            return n;
        if (p->FTabVisible)
            ++n;
    }
    return -1;
}

void TFcTabSheet::SetVisible(bool)
{
    throw std::runtime_error("You cannot change the Visible property of a page");
}

void TFcTabSheet::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // Paint covers the whole sheet, so erasing first would only add flicker.
        m.Result = 1;
        return;
    case CM_TEXTCHANGED:
        // The inherited handling comes first; the tab then takes a fresh copy of the caption.
        TCustomControl::WndProc(m);
        TabsChanged();
        return;
    }
    TCustomControl::WndProc(m);
}

void TFcTabSheet::Paint()
{
    const TRect r{0, 0, Width(), Height()};
    bool handled = false;
    // A handler that sets handled has painted the background itself, and the plain fill is left
    // out.
    Fire(OnPaintBackground, this, Canvas(), r, handled);
    if (!handled)
        FillRectIn(Canvas(), r, Color());
}

// ---- TFcPageControl ---------------------------------------------------------

TFcPageControl::TFcPageControl(TComponent *AOwner) : TFcCustomTabControl(AOwner)
{
    FControlStyle.Include(csOpaque);
    SetHeight(150);
}

TFcPageControl::~TFcPageControl()
{
    // Marked first, so that DoRemoveDockClient returns at once if it is called from here on.
    Destroying();
    // The pages outlive this object's own part of the destruction (they are
    // freed as child controls or by their owner): they must not call back.
    for (TFcTabSheet *page : FPages)
        page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

void TFcPageControl::CreateParams(TCreateParams &params)
{
    TFcCustomTabControl::CreateParams(params);
    // Keeps the control's own painting out of the area its sheets cover.
    params.Style |= WS_CLIPCHILDREN;
}

TFcTabSheet *TFcPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw ListIndexError(index);
    return FPages[static_cast<std::size_t>(index)];
}

void TFcPageControl::InsertPage(TFcTabSheet *page)
{
    if (Parent() && !IsLoading())
        HandleNeeded();
    FPages.push_back(page);
    // The link must be set before TabsChanged, because TabIndex answers -1 without it.
    page->FPageControl = this;
    TabsChanged();
}

void TFcPageControl::RemovePage(TFcTabSheet *page)
{
    // Deselected while still in the list, so that ChangeActivePage can hide it. The link to the
    // control is cleared last.
    if (page == FActivePage)
        SetActivePage(nullptr);
    if (page == FActivePageDefault)
        FActivePageDefault = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    TabsChanged();
    page->FPageControl = nullptr;
}

void TFcPageControl::MovePage(TFcTabSheet *page, int index)
{
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    // The index counts in the list without the sheet: moving A to 2 in A, B, C, D leaves B, C, D,
    // and the insert gives B, C, A, D.
    FPages.insert(FPages.begin() + index, page);
    TabsChanged();
}

void TFcPageControl::SyncTabIndex()
{
    if (!FActivePage)
        return;
    // The active sheet stays the same and only its tab number may have moved, so the number is
    // stored rather than selected through SetTabIndex. With A and B and B active, hiding A's tab
    // turns 1 into 0; hiding B's own tab gives -1 while B stays active.
    const int i = FActivePage->TabIndex();
    if (i != TabIndex())
        StoreTabIndex(i);
}

void TFcPageControl::TabsChanged()
{
    TFcTabDataList &tabs = Tabs();
    // Built anew from the sheets each time. Only visible tabs get an entry, so an entry's position
    // equals its sheet's TabIndex.
    tabs.Clear();
    for (const TFcTabSheet *page : FPages) {
        if (!page->TabVisible())
            continue;
        TFcTabData &t = tabs.Add();
        t.Caption = page->Caption();
        t.Color = page->Color();
        t.Enabled = page->TabEnabled();
        t.Visible = page->TabVisible();
        t.Hint = page->Hint();
        t.ImageIndex = page->ImageIndex();
        t.DisabledIndex = page->DisabledIndex();
    }
    // The index is corrected before the inherited part works with the new list.
    SyncTabIndex();
    TFcCustomTabControl::TabsChanged();
}

void TFcPageControl::SetActivePage(TFcTabSheet *page)
{
    if (page && page->PageControl() != this)
        return;
    // While loading, the sheet is only remembered; Loaded selects it once the tabs are built.
    if (IsLoading()) {
        FActivePage = page;
        return;
    }
    const int i = page ? page->TabIndex() : -1;
    // Null, or a sheet whose tab is hidden, has no tab index to be selected by, so the swap is
    // made directly.
    if (i < 0)
        ChangeActivePage(page);
    SetTabIndex(i);
}

// The default is watched, so Notification can clear it when that sheet is freed.
void TFcPageControl::SetActivePageDefault(TFcTabSheet *page) { SetWatched(FActivePageDefault, page); }

void TFcPageControl::ChangeActivePage(TFcTabSheet *page)
{
    if (page == FActivePage)
        return;
    TFcTabSheet *old = FActivePage;
    TCustomForm *form = GetParentForm(this);
    // Focus on a control inside the old sheet is first drawn up to the sheet itself, so that the
    // test further down can recognize it and pass it on.
    if (form && old && form->ActiveControl() && old->ContainsControl(form->ActiveControl()))
        form->SetActiveControl(old);
    if (page) {
        // The new sheet is shown before the old one is hidden, so the control's bare background
        // does not appear between them.
        page->BringToFront();
        page->Show(true);
        if (form && old && form->ActiveControl() == old)
            form->SetActiveControl(page->CanFocus() ? static_cast<TWinControl *>(page) : this);
    }
    if (old) {
        old->Show(false);
        // Only the window is given up; the sheet object stays in the list.
        if (FSaveResources && !IsDesigning() && old->HandleAllocated())
            old->ReleaseWindow();
    }
    FActivePage = page;
    // If the focus has landed on the sheet itself, it moves on to the first control there.
    if (form && page && form->ActiveControl() == page)
        page->SelectFirst();
}

void TFcPageControl::DoChanging(int NewIndex, bool &AllowChange)
{
    // While loading, the inherited part and its event are skipped. Otherwise the handler may
    // refuse the change or free the control.
    if (!FPageLoading && !Survives(this, [&] { TFcCustomTabControl::DoChanging(NewIndex, AllowChange); }))
        return;
    if (!AllowChange)
        return;
    // The tab number has to be matched against each sheet: with the first sheet's tab hidden, tab
    // 0 belongs to FPages[1].
    TFcTabSheet *target = nullptr;
    for (TFcTabSheet *page : FPages)
        if (page->TabIndex() == NewIndex)
            target = page;
    ChangeActivePage(target);
}

void TFcPageControl::Change()
{
    if (!FPageLoading)
        TFcCustomTabControl::Change();
}

void TFcPageControl::DoPaintCardBackground(TCanvas &canvas, int row, const TRect &r, bool &handled)
{
    TFcCustomTabControl::DoPaintCardBackground(canvas, row, r, handled);
    // Only row 0 with a selected tab takes the active sheet's color, and only if nothing has
    // painted it yet.
    if (handled || row != 0 || TabIndex() < 0 || !FActivePage)
        return;
    FillRectIn(canvas, r, FActivePage->Color());
    handled = true;
}

void TFcPageControl::CloseActiveTab()
{
    if (!FActivePage)
        return;
    // Read before the delete, because the sheet's destructor goes through RemovePage and changes
    // the index. Closing tab 2 selects tab 1; closing tab 0 selects the tab that takes its place.
    const int old = TabIndex();
    delete FActivePage;
    SetTabIndex(std::max(old - 1, 0));
}

void TFcPageControl::MoveActiveTab(int index)
{
    if (!FActivePage)
        return;
    // The index is a tab's; pages whose tab is hidden have none, so the
    // active page goes to where the page of that tab stands.
    for (TFcTabSheet *page : FPages)
        if (page->TabIndex() == index) {
            // With A active, B's tab hidden and C third, index 1 means C, whose page index is 2,
            // and the order becomes B, C, A.
            FActivePage->SetPageIndex(page->PageIndex());
            return;
        }
}

// The active sheet stays on show, since losing its tab does not change FActivePage.
void TFcPageControl::HideAllTabs()
{
    for (TFcTabSheet *page : FPages)
        page->SetTabVisible(false);
}

void TFcPageControl::ShowAllTabs()
{
    for (TFcTabSheet *page : FPages)
        page->SetTabVisible(true);
}

void TFcPageControl::SetSaveResources(bool value)
{
    if (value == FSaveResources)
        return;
    FSaveResources = value;
    if (!value || IsDesigning())
        return;
    // Inactive sheets give up their windows at once; later ones do so in ChangeActivePage when
    // they are left.
    for (TFcTabSheet *page : FPages)
        if (page != FActivePage && page->HandleAllocated())
            page->ReleaseWindow();
}

void TFcPageControl::SetUseColoredTabs(bool value)
{
    TFcCustomTabControl::SetUseColoredTabs(value);
    // Back to plain tabs: the CM_COLORCHANGED handler gives the sheets the control's color again.
    if (Parent() && !value)
        Perform(CM_COLORCHANGED);
}

TFcTabSheet *TFcPageControl::FindNextPage(TFcTabSheet *page, bool forward, bool visibleOnly) const
{
    const int n = PageCount();
    if (n == 0)
        return nullptr;
    int start = page ? page->PageIndex() : -1;
    // Without a usable start the search begins just outside the list's end, so that forward tries
    // sheet 0 first and backward sheet n - 1.
    if (start < 0 || start >= n)
        start = forward ? n - 1 : 0;
    int i = start;
    do {
        // Wraps around without going negative: of 3 sheets, backward from 0 gives (0 + 3 - 1) % 3
        // = 2. The start is tried last, so a lone visible sheet finds itself; null means no sheet
        // qualifies.
        i = forward ? (i + 1) % n : (i + n - 1) % n;
        TFcTabSheet *candidate = FPages[static_cast<std::size_t>(i)];
        if (!visibleOnly || candidate->TabVisible())
            return candidate;
    } while (i != start);
    return nullptr;
}

void TFcPageControl::SelectNextPage(bool forward)
{
    if (TFcTabSheet *page = FindNextPage(FActivePage, forward, true))
        SetActivePage(page);
}

void TFcPageControl::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case CM_DIALOGKEY: {
        TFcCustomTabControl::WndProc(m);
        // GetKeyState is negative while a key is down, so this goes on only for Ctrl+Tab that the
        // inherited handling left unanswered.
        if (m.Result != 0 || m.WParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0)
            return;
        TCustomForm *form = GetParentForm(this);
        // Only the page control holding the focus reacts; Shift reverses the direction.
        if (form && form->ActiveControl() && ContainsControl(form->ActiveControl())) {
            SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
            m.Result = 1;
        }
        return;
    }
    case WM_SETFOCUS:
        TFcCustomTabControl::WndProc(m);
        // The active sheet has no tab to stand for it on the strip, so the focus goes on to its
        // first control that can take it.
        if (FActivePage && !FActivePage->TabVisible()) {
            std::vector<TWinControl *> order;
            FActivePage->GetTabOrderList(order);
            for (TWinControl *c : order) {
                if (c->CanFocus()) {
                    c->SetFocus();
                    break;
                }
            }
        }
        return;
    case CM_COLORCHANGED:
        // With plain tabs the sheets follow the control's color; with colored tabs they keep their
        // own.
        if (!UseColoredTabs())
            for (TFcTabSheet *page : FPages)
                page->SetColor(Color());
        break;
    }
    TFcCustomTabControl::WndProc(m);
}

void TFcPageControl::Loaded()
{
    // Set before the inherited Loaded re-applies the index, so that building
    // a window fires neither OnChanging nor OnChange.
    FPageLoading = true;
    // The flag must be cleared on a throw too, or the change events would stay silent afterwards.
    try {
        TFcCustomTabControl::Loaded();
        UpdateLayout();
        StoreTabIndex(-1);
        TFcTabSheet *stored = FActivePage;
        TFcTabSheet *page = stored;
        if (FActivePageDefault && FActivePageDefault != stored) {
            // Hidden here because FActivePage is cleared below, so ChangeActivePage would not see
            // this sheet as the old one.
            if (stored)
                stored->Show(false);
            page = FActivePageDefault;
        }
        // With no active sheet, TabsChanged leaves the index alone and SetActivePage does a full
        // swap; otherwise ChangeActivePage would return early for the stored sheet.
        FActivePage = nullptr;
        TabsChanged();
        SetActivePage(page);
    } catch (...) {
        FPageLoading = false;
        throw;
    }
    FPageLoading = false;
}

// ---- docking ----------------------------------------------------------------

TFcTabSheet *TFcPageControl::GetPageFromDockClient(TControl *Client) const
{
    // Standing on a sheet is not enough: the control must also be docked to this site.
    if (!Client || Client->HostDockSite() != this)
        return nullptr;
    for (TFcTabSheet *page : FPages)
        if (Client->Parent() == page)
            return page;
    return nullptr;
}

// Looks at any depth and does not ask about docking, unlike GetPageFromDockClient, which wants the
// sheet as direct parent.
bool TFcPageControl::InOneOfThePages(const TControl *Client) const
{
    return std::any_of(FPages.begin(), FPages.end(),
                       [&](const TFcTabSheet *page) { return page->ContainsControl(Client); });
}

TControl *TFcPageControl::GetDockClientFromMousePos(TPoint p)
{
    if (!DockSite())
        return nullptr;
    const int i = TabAtPos(p.X, p.Y);
    if (i < 0)
        return nullptr;
    for (TFcTabSheet *page : FPages)
        if (page->TabIndex() == i) {
            // Takes the first control on that sheet that is docked here; plain children are passed
            // over.
            for (int c = 0; c < page->ControlCount(); ++c)
                if (page->Controls(c)->HostDockSite() == this)
                    return page->Controls(c);
            return nullptr;
        }
    return nullptr;
}

void TFcPageControl::GetSiteInfo(TControl *Client, TRect &InfluenceRect, TPoint MousePos, bool &CanDock)
{
    // Docked here or standing on a sheet as a plain child, it is in already.
    CanDock = !InOneOfThePages(Client);
    TFcCustomTabControl::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
}

void TFcPageControl::PositionDockRect(TDragDockObject *Source)
{
    // The preview covers the whole control, in screen coordinates.
    RECT r{};
    GetWindowRect(Handle(), &r);
    Source->SetDockRect(ToTRect(r));
}

void TFcPageControl::DockClient(TDragDockObject *Source, TPoint)
{
    TControl *client = Source->Control();
    if (InOneOfThePages(client))
        return;
    // Docking runs handlers that may free the control, the client or the new sheet, so each has
    // its own guard.
    TLifeGuard alive(this), clientAlive(client);
    auto *sheet = new TFcTabSheet(this);
    TLifeGuard sheetAlive(sheet);
    // Tells DoAddDockClient to use this sheet instead of making another.
    FNewDockSheet = sheet;
    try {
        sheet->SetCaption(DockedSheetCaption(client->Caption()));
        sheet->SetPageControl(this);
        client->Dock(this, Source->DockRect());
    } catch (...) {
        // A failed dock must leave neither the pending sheet pointer nor an empty sheet behind.
        if (alive)
            FNewDockSheet = nullptr;
        if (sheetAlive)
            delete sheet;
        throw;
    }
    if (!alive)
        return;
    FNewDockSheet = nullptr;
    if (!clientAlive || !sheetAlive)
        return;
    // A hidden client gets a hidden tab and is not brought to the front.
    const bool visible = client->Visible();
    sheet->SetTabVisible(visible);
    if (visible && !Survives(this, [&] { SetActivePage(sheet); }))
        return;
    if (clientAlive)
        client->SetAlign(alClient);
}

void TFcPageControl::DoAddDockClient(TControl *Client, const TRect &)
{
    TFcTabSheet *sheet = FNewDockSheet;
    // Docked here again (Dock called with this site): it keeps its sheet.
    if (!sheet && GetPageFromDockClient(Client))
        return;
    if (!sheet) {
        // Docked without DockClient (Dock called directly): a sheet of its own all the same.
        sheet = new TFcTabSheet(this);
        sheet->SetCaption(DockedSheetCaption(Client->Caption()));
        sheet->SetPageControl(this);
        sheet->SetTabVisible(Client->Visible());
    }
    // With the sheet as parent, GetPageFromDockClient can find it again.
    Client->SetParent(sheet);
}

bool TFcPageControl::DoUnDock(TWinControl *NewTarget, TControl *Client)
{
    TLifeGuard alive(this), clientAlive(Client);
    if (!TFcCustomTabControl::DoUnDock(NewTarget, Client) || !alive || !clientAlive)
        return false;
    // Takes back the alignment that DockClient gave the control to fill its sheet.
    Client->SetAlign(alNone);
    // Remembered while the client still stands on the sheet, for DoRemoveDockClient to remove.
    FUndockingPage = GetPageFromDockClient(Client);
    return true;
}

void TFcPageControl::DoRemoveDockClient(TControl *Client)
{
    TFcTabSheet *page = FUndockingPage;
    // Taken and cleared before any return, so that a stale sheet cannot be removed by a later
    // undocking.
    FUndockingPage = nullptr;
    if (IsDestroying())
        return;
    if (Client->IsDestroying()) {
        // The control is going away inside its sheet: the sheet's tab goes
        // at once, the sheet itself once the control is gone.
        for (TFcTabSheet *p : FPages)
            if (Client->Parent() == p)
                page = p;
        if (!page)
            return;
        if (page == FActivePage)
            SelectNextPage(true);
        page->SetTabVisible(false);
        page->Release();
        return;
    }
    if (!page)
        return;
    // Another sheet is selected first, so that the deletion does not leave the control without an
    // active one when there is another tab.
    if (page == FActivePage)
        SelectNextPage(true);
    // The destructor takes the sheet out of the list and rebuilds the tabs.
    delete page;
}

void TFcPageControl::DockClientChanged(TControl *Client, UINT msg)
{
    // Null for controls not docked here, whose changes do not concern the tabs.
    TFcTabSheet *page = GetPageFromDockClient(Client);
    if (!page)
        return;
    if (msg == CM_TEXTCHANGED)
        page->SetCaption(DockedSheetCaption(Client->Caption()));
    else if (msg == CM_VISIBLECHANGED)
        page->SetTabVisible(Client->Visible());
}

void TFcPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TLifeGuard alive(this);
    TFcCustomTabControl::MouseDown(button, shift, x, y);
    if (!alive || button != mbLeft)
        return;
    TControl *client = GetDockClientFromMousePos({x, y});
    if (!client)
        return;
    // BeginDrag with false waits for the mouse to move, so a plain click still only selects the
    // tab. ManualDock with null lets the client float.
    if (!shift.Contains(ssDouble))
        client->BeginDrag(false);
    else if (FDblClickUndocks)
        client->ManualDock(nullptr);
}

void TFcPageControl::Notification(TComponent *component, TOperation operation)
{
    TFcCustomTabControl::Notification(component, operation);
    // FActivePage needs no such step, since RemovePage clears it when a sheet is destroyed.
    if (operation == opRemove && component == FActivePageDefault)
        FActivePageDefault = nullptr;
}

} // namespace corvale
