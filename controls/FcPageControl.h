#pragma once
// TFcPageControl: the tab control whose tabs are pages. Each TFcTabSheet
// child is a page; a page's tab shows its caption, and the current tab
// decides which page is shown. Pages whose tab is hidden have no tab at all
// and are switched to only in code (the wizards), without OnChanging or
// OnChange; pages with tabs fire OnChange once per switch, never while the
// window is being built.
#include "controls/FcTabControl.h"

#include <vector>

namespace corvale {

class TFcPageControl;

class TFcTabSheet : public TCustomControl {
public:
    explicit TFcTabSheet(TComponent *AOwner);
    ~TFcTabSheet() override;

    // A colour that differs from the page control's turns its coloured tabs on.
    void SetColor(TColor value) override;
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TFcPageControl *PageControl() const { return FPageControl; }
    void SetPageControl(TFcPageControl *value);
    // Position in the page control's pages (-1 without one).
    int PageIndex() const;
    void SetPageIndex(int value);
    bool TabEnabled() const { return FTabEnabled; }
    void SetTabEnabled(bool value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // Position among the pages whose tab is shown; -1 when this tab is hidden.
    int TabIndex() const;
    // Pages are shown and hidden only by their page control: this throws.
    void SetVisible(bool value) override;
    // A sheet placed on a page control becomes one of its pages.
    void SetParent(TWinControl *parent) override;
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; }

    TFcPaintBackgroundEvent OnPaintBackground;

protected:
    void CreateParams(TCreateParams &params) override;
    void WndProc(TMessage &message) override;
    void Paint() override;

private:
    friend class TFcPageControl;
    void Show(bool value) { TControl::SetVisible(value); }
    void ReleaseWindow() { DestroyHandle(); }
    void TabsChanged();

    int FDisabledIndex = -1;
    int FImageIndex = -1;
    TFcPageControl *FPageControl = nullptr;
    bool FTabEnabled = true;
    bool FTabVisible = true;
    int FHelpContext = 0;
};

class TFcPageControl : public TFcCustomTabControl {
public:
    explicit TFcPageControl(TComponent *AOwner);
    ~TFcPageControl() override;

    // Throws the list's index error outside 0 .. PageCount - 1.
    TFcTabSheet *Pages(int index) const;
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TFcTabSheet *ActivePage() const { return FActivePage; }
    virtual void SetActivePage(TFcTabSheet *page);
    TFcTabSheet *ActivePageDefault() const { return FActivePageDefault; }
    void SetActivePageDefault(TFcTabSheet *page);
    int ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
    void SetActivePageIndex(int index) { SetActivePage(Pages(index)); }
    bool SaveResources() const { return FSaveResources; }
    void SetSaveResources(bool value);
    bool DblClickUndocks() const { return FDblClickUndocks; }
    void SetDblClickUndocks(bool value) { FDblClickUndocks = value; }

    void SelectNextPage(bool forward);
    TFcTabSheet *FindNextPage(TFcTabSheet *page, bool forward, bool visibleOnly) const;

    void SetUseColoredTabs(bool value) override;
    void HideAllTabs() override;
    void ShowAllTabs() override;

    // Docking (with DockSite on): every docked control gets a sheet of its
    // own, whose tab shows the control's caption (its first line) and is
    // visible while the control is. A control already in one of the sheets
    // (docked there, or placed on one as a plain child) cannot dock here; the
    // whole control is the dock rectangle. A form docks as a child without
    // its caption bar and frame, its caption on the tab.
    TFcTabSheet *GetPageFromDockClient(TControl *Client) const;
    void GetSiteInfo(TControl *Client, TRect &InfluenceRect, TPoint MousePos, bool &CanDock) override;

protected:
    void DoChanging(int NewIndex, bool &AllowChange) override;
    void TabsChanged() override;
    void DoPaintCardBackground(TCanvas &canvas, int row, const TRect &r, bool &handled) override;
    void CloseActiveTab() override;
    void MoveActiveTab(int index) override;
    void Change() override;
    void PositionDockRect(TDragDockObject *Source) override;
    void DockClient(TDragDockObject *Source, TPoint MousePos) override;
    void DoAddDockClient(TControl *Client, const TRect &ARect) override;
    void DoRemoveDockClient(TControl *Client) override;
    bool DoUnDock(TWinControl *NewTarget, TControl *Client) override;
    void DockClientChanged(TControl *Client, UINT msg) override;
    // A press on a docked control's tab drags that control; a double click floats it.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void CreateParams(TCreateParams &params) override;
    void WndProc(TMessage &message) override;
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    friend class TFcTabSheet;
    void InsertPage(TFcTabSheet *page);
    void RemovePage(TFcTabSheet *page);
    void MovePage(TFcTabSheet *page, int index);
    void ChangeActivePage(TFcTabSheet *page);
    // Keeps TabIndex on the active page's tab without asking anyone: the
    // current page has not changed, only where its tab stands.
    void SyncTabIndex();
    // Whether a control stands on one of the sheets, docked or as a plain child.
    bool InOneOfThePages(const TControl *Client) const;
    // The docked control whose tab lies under a client point, or none.
    TControl *GetDockClientFromMousePos(TPoint p);

    std::vector<TFcTabSheet *> FPages;
    TFcTabSheet *FActivePage = nullptr;
    TFcTabSheet *FActivePageDefault = nullptr;
    bool FSaveResources = false;
    bool FDblClickUndocks = true;
    bool FPageLoading = false;
    // The sheet a control is docking into, and the one a leaving control leaves.
    TFcTabSheet *FNewDockSheet = nullptr;
    TFcTabSheet *FUndockingPage = nullptr;
};

} // namespace corvale
