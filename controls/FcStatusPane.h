#pragma once
// Windowless panes for a status bar: a caption in a frame (TFcStatusPane), a
// pane refreshed by one timer shared by every polling pane (TFcPollingStatus)
// and a clock (TFcClockStatus) that redraws only when its text changes.
#include "controls/FcBlinkingControlsList.h"
#include "controls/FcFrameController.h"
#include "controls/logic/FrameStyles.h"
#include "controls/logic/StatusBarLogic.h"
#include "framework/GraphicControl.h"

#include <functional>
#include <string>
#include <vector>

namespace corvale {

class TTimer;

// What panes and progress bars ask of the status bar they sit on.
class IFcStatusBarHost {
public:
    virtual ~IFcStatusBarHost() = default;
    virtual bool StatusThemeAware() const = 0;
    // The grip is drawn and the form can be sized by it.
    virtual bool SizeGripShown() const = 0;
};

class TFcCustomStatusPane : public TGraphicControl, public IFcFrameSettingsNotification {
public:
    explicit TFcCustomStatusPane(TComponent *AOwner);
    ~TFcCustomStatusPane() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoHint() const { return FAutoHint; }
    // The pane shows the hint of whatever control is under the pointer.
    void SetAutoHint(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    int CaptionOffset() const { return FCaptionOffset; }
    void SetCaptionOffset(int value);
    int DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int value);
    TColor FillColor() const { return FFillColor; }
    void SetFillColor(TColor value);
    bool ParentFillColor() const { return FParentFillColor; }
    void SetParentFillColor(bool value);
    TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    void SetFlatColorAdjustment(int value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(TFrameStyle value);
    bool Blinking() const { return FBlinking; }
    void SetBlinking(bool value);
    TColor BlinkColor() const { return FBlinkColor; }
    void SetBlinkColor(TColor value);
    // The shared blink intervals.
    unsigned BlinkIntervalOff() const { return TFcBlinkingControlsList::SharedIntervalOff(); }
    void SetBlinkIntervalOff(unsigned value) { TFcBlinkingControlsList::SetSharedIntervalOff(value); }
    unsigned BlinkIntervalOn() const { return TFcBlinkingControlsList::SharedIntervalOn(); }
    void SetBlinkIntervalOn(unsigned value) { TFcBlinkingControlsList::SetSharedIntervalOn(value); }
    // Shows or ends the blink colour.
    virtual void Blink(bool on);
    TFcFrameController *FrameController() const { return FFrameController.Get(); }
    void SetFrameController(TFcFrameController *value) { FFrameController.Set(value); }
    void UpdateFrameSettings() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Paints the pane into a canvas of its size.
    void PaintTo(TCanvas &canvas);

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;
    virtual int GetAutoWidth();
    virtual TRect GetInteriorRect();
    virtual void DrawCaption(TCanvas &canvas, const std::string &text);
    virtual void DrawFrame(TCanvas &canvas);
    // The text to paint (the clock paints its last text).
    virtual std::string PaneText() const { return Caption(); }
    bool IsAtSizeGrip(const TRect &r) const;
    void RecomputeWidth();
    bool Themed() const;

    TColor FCurrentColor = clWindowText;
    TColor FNormalColor = clWindowText;
    // Set while the clock stores its text: it redraws the caption itself.
    bool FQuietText = false;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoHint = false;
    int FHintListener = 0;
    bool FAutoSize = false;
    int FBorderWidth = 1;
    int FCaptionOffset = 2;
    int FDefaultWidth = 40;
    TColor FFillColor;
    bool FParentFillColor = true;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
    TFrameStyle FFrameStyle = fsFlat;
    bool FBlinking = false;
    TColor FBlinkColor = clHighlight;
    TFcFrameControllerLink FFrameController{this};
};

class TFcStatusPane : public TFcCustomStatusPane {
public:
    using TFcCustomStatusPane::TFcCustomStatusPane;
};

class TFcPollingStatus : public TFcCustomStatusPane {
public:
    explicit TFcPollingStatus(TComponent *AOwner);
    ~TFcPollingStatus() override;

    // Shared by every polling pane.
    bool Active() const;
    void SetActive(bool value);
    unsigned Interval() const;
    void SetInterval(unsigned value);

    TNotifyEvent OnTimerExpired;

    // One tick of the shared timer, as the timer runs it (also for tests).
    static void PollAll();
    // The shared timer while any polling pane exists.
    static TTimer *SharedTimer();

protected:
    virtual void TimerExpired();
};

using TGetDateTimeEvent = TEvent<void(TObject *Sender, double &DateTime)>;

// Where every clock pane takes the time and its text: the application sets it
// at start-up (the control library knows no calendar). An empty format means
// the short date and the time with seconds. Unset, the clock shows nothing.
struct TClockFormatter {
    std::function<double()> Now;
    std::function<std::string(const std::string &Format, double DateTime)> Format;
};
// Installs the formatter and returns the one it replaced.
TClockFormatter SetClockFormatter(TClockFormatter Formatter);

class TFcClockStatus : public TFcPollingStatus {
public:
    explicit TFcClockStatus(TComponent *AOwner);

    const std::string &Format() const { return FFormat; }
    void SetFormat(const std::string &value);
    TGetDateTimeEvent OnGetDateTime;
    const std::string &LastText() const { return FLastText; }
    virtual void UpdateClock();
    // How many times the caption area was redrawn by a changed text.
    int CaptionRedraws() const { return FCaptionRedraws; }

protected:
    void Loaded() override;
    void TimerExpired() override;
    TRect GetInteriorRect() override;
    std::string PaneText() const override { return FLastText; }

private:
    std::string FFormat;
    std::string FLastText;
    int FCaptionRedraws = 0;
};

} // namespace corvale
