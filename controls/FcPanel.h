#pragma once
// The library's containers: TFcCustomPanel (framed with the BorderOuter /
// BorderWidth / BorderInner model, gradient or grid background, word-wrapped
// caption, transparency, enter and leave events, and memory of its children's
// Enabled state while it is disabled), TFcPanel, the group box and the spacer.
#include "controls/FcFrameController.h"
#include "controls/FramePainters.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "controls/logic/PanelLogic.h"
#include "controls/logic/ToolbarLayout.h"
#include "framework/GraphicControl.h"
#include "framework/Panel.h"

namespace corvale {

class TFcCustomPanel;

// Places the clients docked on a panel and draws their grabbers: each shown
// client takes an equal share of the panel's free area, beside a grabber
// with its caption and a close glyph. A press on a grabber drags its client
// (when it docks by dragging); a click on the close glyph closes the client
// and takes it off the panel. It repaints the panel when a docked client is
// used, and wraps the panel's WindowProc while it exists.
class TFcPanelDockManager {
public:
    explicit TFcPanelDockManager(TFcCustomPanel &panel);
    ~TFcPanelDockManager();
    TFcPanelDockManager(const TFcPanelDockManager &) = delete;
    TFcPanelDockManager &operator=(const TFcPanelDockManager &) = delete;

    int GrabberSize() const { return DockGrabberSize; }
    TFont &CaptionFont() { return FCaptionFont; }
    TFont &GlyphFont() { return FGlyphFont; }
    // The part of a client's dock rectangle left once its grabber is taken.
    void AdjustDockRect(TControl *client, TRect &rect) const;
    // The grabber of a client whose dock rectangle (grabber included) is `rect`.
    void PaintDockFrame(TCanvas &canvas, TControl *client, const TRect &rect);

    // Places the shown clients in `area`, the panel's free area.
    void ResetBounds(const TRect &area);
    // The dock rectangle (screen coordinates) a client would take here.
    TRect DockRectFor(TControl *client) const;
    // Every shown client's grabber.
    void PaintSite(TCanvas &canvas);

private:
    // The shown docked clients, in docking order, and their dock rectangles
    // (panel client coordinates).
    std::vector<TControl *> ShownClients() const;
    std::vector<TRect> DockRects(const std::vector<TControl *> &clients) const;
    void MouseMessage(TMessage &m);
    void CloseClient(TControl *client);

    TFcCustomPanel &FPanel;
    TFont FCaptionFont;
    TFont FGlyphFont;
    TWndMethod FOldWndProc;
    TRect FArea;
    // The client whose close glyph the left button went down on.
    TControl *FClosePressed = nullptr;
};

class TFcCustomPanel : public TCustomPanel, public IFcFrameSettingsNotification {
public:
    explicit TFcCustomPanel(TComponent *AOwner);
    ~TFcCustomPanel() override;

    TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
    virtual void SetAlignmentVertical(TAlignmentVertical value);
    TFrameStyleEx BorderInner() const { return FBorderInner; }
    virtual void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return FBorderOuter; }
    virtual void SetBorderOuter(TFrameStyleEx value);
    TSides BorderSides() const { return FBorderSides; }
    virtual void SetBorderSides(TSides value);
    TColor BorderColor() const { return FBorderColor; }
    virtual void SetBorderColor(TColor value);
    TColor BorderHighlight() const { return FBorderHighlight; }
    virtual void SetBorderHighlight(TColor value);
    TColor BorderShadow() const { return FBorderShadow; }
    virtual void SetBorderShadow(TColor value);
    TColor FlatColor() const { return FFlatColor; }
    virtual void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    virtual void SetFlatColorAdjustment(int value);
    bool UseGradients() const { return FUseGradients; }
    virtual void SetUseGradients(bool value);
    TColor GradientColorStart() const { return FGradientColorStart; }
    virtual void SetGradientColorStart(TColor value);
    TColor GradientColorStop() const { return FGradientColorStop; }
    virtual void SetGradientColorStop(TColor value);
    TGradientDirection GradientDirection() const { return FGradientDirection; }
    virtual void SetGradientDirection(TGradientDirection value);
    TColor GridColor() const { return FGridColor; }
    virtual void SetGridColor(TColor value);
    TFcGridStyle GridStyle() const { return FGridStyle; }
    virtual void SetGridStyle(TFcGridStyle value);
    int GridXSize() const { return FGridXSize; }
    virtual void SetGridXSize(int value);
    int GridYSize() const { return FGridYSize; }
    virtual void SetGridYSize(int value);
    bool ShowGrid() const { return FShowGrid; }
    virtual void SetShowGrid(bool value);
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);
    int TextMargin() const { return FTextMargin; }
    virtual void SetTextMargin(int value);
    bool WordWrap() const { return FWordWrap; }
    virtual void SetWordWrap(bool value);
    bool ThemeAware() const { return FThemeAware; }
    virtual void SetThemeAware(bool value);
    TFcFrameController *FrameController() const { return FFrameController.Get(); }
    virtual void SetFrameController(TFcFrameController *value) { FFrameController.Set(value); }

    // Takes the frame and colours of the frame controller, when it shows frames.
    void UpdateFrameSettings() override;
    bool DockSite() const override { return FDockSite; }
    void SetDockSite(bool value) override;
    bool UseDockManager() const { return FUseDockManager; }
    void SetUseDockManager(bool value);
    bool ShowDockClientCaptions() const { return FShowDockClientCaptions; }
    void SetShowDockClientCaptions(bool value);
    TFcPanelDockManager *DockManager() const { return FDockManager.get(); }

    // Layouts of older versions stored "FrameSides": read and dropped.
    virtual void DefineProperties(TFiler &filer);

    // The children's Enabled state recorded when the panel was disabled.
    const TChildEnabledStates &ChildEnabledStates() const { return FChildEnabledStates; }

    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
    void WndProc(TMessage &message) override;
    void AlignControls(TControl *control, TRect &rect) override;
    void Notification(TComponent *component, TOperation operation) override;
    void AdjustClientRect(TRect &rect) override;
    virtual void CreateDockManager();
    // With a dock manager, docked clients are placed by it.
    void PositionDockRect(TDragDockObject *Source) override;
    void DoAddDockClient(TControl *Client, const TRect &ARect) override;
    void DoRemoveDockClient(TControl *Client) override;
    void DockClientChanged(TControl *Client, UINT msg) override;

    virtual TPoint GetMousePos() const;
    TPanelBorders Borders() const;
    virtual TRect AdjustRectForBorders(TRect rect, bool withBorderWidth) const;
    virtual TRect GetPanelRect() const { return Rect(0, 0, Width(), Height()); }
    virtual void DrawPanelCaption(TRect rect);
    virtual void DrawGrid(TRect rect);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Paints the parent's background into the panel's device context.
    void PaintBackgroundOfParent(HDC dc);

private:
    template <class TBordered>
    friend bool TakeControllerFrame(TBordered &, const TFcFrameController *);

    void EnabledChanged();

    TAlignmentVertical FAlignmentVertical = avCenter;
    TFrameStyleEx FBorderInner = fsNone;
    TFrameStyleEx FBorderOuter = fsRaised;
    TSides FBorderSides = AllSides();
    TColor FBorderColor = clBtnFace;
    TColor FBorderHighlight = clBtnHighlight;
    TColor FBorderShadow = clBtnShadow;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
    bool FUseGradients = false;
    TColor FGradientColorStart = clWhite;
    TColor FGradientColorStop = clBtnFace;
    TGradientDirection FGradientDirection = gdHorizontalEnd;
    TColor FGridColor = clBtnShadow;
    TFcGridStyle FGridStyle = gsDots;
    int FGridXSize = 8;
    int FGridYSize = 8;
    bool FShowGrid = false;
    bool FTransparent = false;
    int FTextMargin = 0;
    bool FWordWrap = true;
    bool FThemeAware = true;
    TChildEnabledStates FChildEnabledStates;
    TFcFrameControllerLink FFrameController{this};
    bool FDockSite = false;
    bool FUseDockManager = true;
    bool FShowDockClientCaptions = true;
    std::unique_ptr<TFcPanelDockManager> FDockManager;
};

class TFcPanel : public TFcCustomPanel {
public:
    using TFcCustomPanel::TFcCustomPanel;
};

class TFcCustomGroupBox : public TFcCustomPanel {
public:
    explicit TFcCustomGroupBox(TComponent *AOwner);

    TFcGroupBoxStyle GroupStyle() const { return FGroupStyle; }
    void SetGroupStyle(TFcGroupBoxStyle value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect &rect) override;
    void WndProc(TMessage &message) override;
    void UpdateFrameSettings() override;

private:
    int TextHeightOf(const char *sample);
    TFcGroupBoxStyle FGroupStyle = gsFlat;
};

class TFcGroupBox : public TFcCustomGroupBox {
public:
    using TFcCustomGroupBox::TFcCustomGroupBox;
};

class TFcSpacer : public TGraphicControl {
public:
    explicit TFcSpacer(TComponent *AOwner);

    bool Grooved() const { return FGrooved; }
    virtual void SetGrooved(bool value);
    TOrientation Orientation() const { return FOrientation; }
    virtual void SetOrientation(TOrientation value);

protected:
    void Paint() override;

private:
    bool FGrooved = false;
    TOrientation FOrientation = orHorizontal;
};

} // namespace corvale
