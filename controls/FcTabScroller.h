#pragma once
// The two small child controls at the far end of a tab strip: the scroller,
// a pair of arrow halves that scroll the tabs by one per click and repeat
// while held, and the close button that closes the current tab.
#include "controls/logic/TabButtonLogic.h"
#include "framework/CustomControl.h"

#include <functional>

namespace corvale {

class TTimer;

class TFcTabScroller : public TCustomControl {
public:
    explicit TFcTabScroller(TComponent *AOwner);
    ~TFcTabScroller() override;

    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);
    bool Vertical() const { return FLogic.Vertical; }
    virtual void SetVertical(bool value);
    unsigned InitialDelay = 400;
    unsigned RepeatDelay = 100;
    bool Pressed() const { return FLogic.Pressed; }
    int PressedHalf() const { return FLogic.Half; }
    // The auto-repeat timer (none before the first press).
    TTimer *RepeatTimer() const { return FTimer; }

    TNotifyEvent OnFirstHalfClick;
    TNotifyEvent OnSecondHalfClick;
    // Whether a half can scroll now (asked when painting).
    std::function<bool(int half)> HalfEnabled;

protected:
    virtual void FirstHalfClick();
    virtual void SecondHalfClick();
    void WndProc(TMessage &message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void FireHalf(int half);
    void Tick(TObject *);
    void StopTimer();
    TRect HalfRect(int half) const;

    TColor FFrameColor = clBtnShadow;
    TTabScrollerLogic FLogic;
    TTimer *FTimer = nullptr;
};

class TFcTabCloseButton : public TCustomControl {
public:
    explicit TFcTabCloseButton(TComponent *AOwner);

    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);
    bool Pressed() const { return FLogic.Pressed; }
    // Drawn disabled while this says so (no current tab).
    std::function<bool()> Inactive;

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TColor FFrameColor = clBtnShadow;
    TTabCloseButtonLogic FLogic;
};

} // namespace corvale
