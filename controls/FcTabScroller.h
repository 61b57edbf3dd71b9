#pragma once
// The two small child controls at the far end of a tab strip: the scroller,
// a pair of arrow halves that scroll the tabs by one per click and repeat
// while held, and the close button that closes the current tab.
#include "controls/logic/TabButtonLogic.h"
#include "framework/CustomControl.h"

#include <functional>

namespace corvale {

class TTimer;

// What the scroller and the close button share: a small opaque child with a
// frame colour that captures the mouse while pressed, and ends the press when
// another window takes the capture while the button is still down.
class TFcTabStripButton : public TCustomControl {
public:
    explicit TFcTabStripButton(TComponent *AOwner);
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);

protected:
    void WndProc(TMessage &message) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    // A move while pressed; true when the pressed look changed.
    virtual bool PressMove(TPoint p) = 0;
    // The press ended without a release (repaints afterwards).
    virtual void PressLost() = 0;
    virtual bool PressCaptured() const = 0;

private:
    TColor FFrameColor = clBtnShadow;
};

class TFcTabScroller : public TFcTabStripButton {
public:
    explicit TFcTabScroller(TComponent *AOwner);
    ~TFcTabScroller() override;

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
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool PressMove(TPoint p) override { return FLogic.MouseMove(p, Width(), Height()); }
    void PressLost() override;
    bool PressCaptured() const override { return FLogic.Captured; }

private:
    void FireHalf(int half);
    void Tick(TObject *);
    void StopTimer();
    TRect HalfRect(int half) const;

    TTabScrollerLogic FLogic;
    TTimer *FTimer = nullptr;
};

class TFcTabCloseButton : public TFcTabStripButton {
public:
    explicit TFcTabCloseButton(TComponent *AOwner);

    bool Pressed() const { return FLogic.Pressed; }
    // Drawn disabled while this says so (no current tab).
    std::function<bool()> Inactive;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool PressMove(TPoint p) override { return FLogic.MouseMove(p, Width(), Height()); }
    void PressLost() override { FLogic.Captured = FLogic.Pressed = false; }
    bool PressCaptured() const override { return FLogic.Captured; }

private:
    TTabCloseButtonLogic FLogic;
};

} // namespace corvale
