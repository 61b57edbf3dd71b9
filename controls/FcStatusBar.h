#pragma once
// TFcStatusBar: the window's bottom bar. It holds status panes and progress
// bars, draws a size grip in its right corner that resizes the form, can hide
// its panes for one simple caption, and can scale its panes' widths with its
// own.
#include "controls/logic/StatusBarLogic.h"
#include "controls/FcAutoStylePanel.h"
#include "controls/FcStatusPane.h"

#include <memory>

namespace corvale {

class TFcStatusBar : public TFcAutoStylePanel, public IFcStatusBarHost {
public:
    explicit TFcStatusBar(TComponent *AOwner);
    ~TFcStatusBar() override;

    bool SimpleStatus() const { return FSimpleStatus; }
    void SetSimpleStatus(bool value);
    const std::string &SimpleCaption() const { return FSimpleCaption; }
    void SetSimpleCaption(const std::string &value);
    TFrameStyle SimpleFrameStyle() const { return FSimpleFrameStyle; }
    void SetSimpleFrameStyle(TFrameStyle value);
    bool ShowSizeGrip() const { return FShowSizeGrip; }
    void SetShowSizeGrip(bool value);
    // The parent form can be resized by the grip.
    bool GripVisible() const { return FGripVisible; }
    bool AutoScalePanes() const { return FAutoScalePanes; }
    void SetAutoScalePanes(bool value) { FAutoScalePanes = value; }

    bool StatusThemeAware() const override { return ThemeAware(); }
    bool SizeGripShown() const override { return FShowSizeGrip && FGripVisible; }

    TRect GetClientRect() const override;
    // The grip, drawn over the children after each paint.
    void PaintGrip(TCanvas &canvas);
    void UpdateGripVisible();

protected:
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void Paint() override;
    void DrawPanelCaption(TRect rect) override {}
    void Resize() override;
    void Loaded() override;
    virtual void ApplyAutoStyle();
    virtual void DrawSimpleFrame(TCanvas &canvas, const TRect &r);
    bool Themed() const;

private:
    bool FSimpleStatus = false;
    std::string FSimpleCaption;
    TFrameStyle FSimpleFrameStyle = fsFlat;
    bool FGripVisible = false;
    bool FShowSizeGrip = true;
    bool FAutoScalePanes = false;
    TPaneScaler FScaler;
};

} // namespace corvale
