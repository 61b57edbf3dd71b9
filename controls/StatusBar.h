#pragma once
// TFcStatusBar: the window's bottom bar. It holds status panes and progress
// bars, draws a size grip in its right corner that resizes the form, can hide
// its panes for one simple caption, and can scale its panes' widths with its
// own.
#include "controls/logic/StatusBarLogic.h"
#include "framework/CustomControl.h"

#include <memory>

namespace corvale {

class TFcStatusBar : public TCustomControl {
public:
    explicit TFcStatusBar(TComponent *AOwner);
    ~TFcStatusBar() override;

    bool AutoStyle() const { return FAutoStyle; }
    void SetAutoStyle(bool value) { FAutoStyle = value; }
    bool SimpleStatus() const { return FSimpleStatus; }
    void SetSimpleStatus(bool value);
    const std::string &SimpleCaption() const { return FSimpleCaption; }
    void SetSimpleCaption(const std::string &value);
    // Frame style ordinal of the simple status (fsFlat 1 by default).
    int SimpleFrameStyle() const { return FSimpleFrameStyle; }
    void SetSimpleFrameStyle(int value);
    bool ShowSizeGrip() const { return FShowSizeGrip; }
    void SetShowSizeGrip(bool value);
    // The parent form can be resized by the grip.
    bool GripVisible() const { return FGripVisible; }
    bool AutoScalePanes() const { return FAutoScalePanes; }
    void SetAutoScalePanes(bool value) { FAutoScalePanes = value; }
    bool ThemeAware() const { return FThemeAware; }
    void SetThemeAware(bool value);
    TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    void SetFlatColorAdjustment(int value);

    TRect GetClientRect() const override;
    // The bar's picture without its children, then the grip (what WM_PAINT shows).
    void PaintTo(TCanvas &canvas);
    void PaintGrip(TCanvas &canvas);
    void UpdateGripVisible();

protected:
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void Paint() override;
    void Resize() override;
    void Loaded() override;
    virtual void ApplyAutoStyle();
    virtual void DrawSimpleFrame(TCanvas &canvas, const TRect &r);
    bool Themed() const;

private:
    bool FAutoStyle = true;
    bool FSimpleStatus = false;
    std::string FSimpleCaption;
    int FSimpleFrameStyle = 1;
    bool FGripVisible = false;
    bool FShowSizeGrip = true;
    bool FAutoScalePanes = false;
    bool FThemeAware = true;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
    TPaneScaler FScaler;
};

} // namespace corvale
