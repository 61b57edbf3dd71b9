#pragma once
// The press rules of the tab scroller's two halves and of the close button:
// a left press captures and marks the part pressed, moving keeps it pressed
// only over that part, and a release over it fires once. The scroller also
// repeats while held, but only while it still holds the mouse capture.
#include "base/Geometry.h"

namespace corvale {

class TTabScrollerLogic {
public:
    bool Vertical = false;
    bool Captured = false;
    bool Pressed = false;
    int Half = 0; // 0: left or lower half; 1: right or upper half

    // The half under a point: horizontal x < width div 2 is the first half,
    // vertical y > height div 2 is.
    int HalfAt(TPoint p, int width, int height) const;
    bool InHalf(int half, TPoint p, int width, int height) const;

    // A left press: capture, press, repaint, start the timer (InitialDelay).
    void MouseDown(TPoint p, int width, int height);
    // True when the pressed look changed (repaint).
    bool MouseMove(TPoint p, int width, int height);
    // True when the pressed half fires once more; the timer stops, capture goes.
    bool MouseUp();
    // A tick (the interval becomes RepeatDelay): true when the half fires.
    bool Tick(bool stillCaptured) const { return Pressed && Captured && stillCaptured; }
    // The capture went elsewhere: no press, no repeat; true when the look changed.
    bool CaptureLost();
};

class TTabCloseButtonLogic {
public:
    bool Captured = false;
    bool Pressed = false;

    void MouseDown()
    {
        Captured = true;
        Pressed = true;
    }
    // True when the pressed look changed.
    bool MouseMove(TPoint p, int width, int height)
    {
        const bool inside = p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height;
        const bool pressed = Captured && inside;
        const bool changed = pressed != Pressed;
        Pressed = pressed;
        return changed;
    }
    // True when the release clicks.
    bool MouseUp()
    {
        const bool click = Captured && Pressed;
        Captured = Pressed = false;
        return click;
    }
};

} // namespace corvale
