#pragma once
// TFcBlinkingControlsList: one shared timer that makes every blinking control
// (labels, status panes) blink in step. It exists while at least one
// blink-capable control exists; controls register on creation and leave on
// destruction.
#include "framework/Control.h"
#include "framework/Timer.h"

#include <memory>
#include <vector>

namespace corvale {

class TFcBlinkingControlsList : public TObject {
public:
    TFcBlinkingControlsList();
    ~TFcBlinkingControlsList() override;

    // The process-wide instance, or nullptr while no blink-capable control exists.
    static TFcBlinkingControlsList *Instance();
    // Creates the instance on the first control.
    static void AddControl(TControl *control);
    // Frees the instance when the last control leaves (also from a handler
    // that the instance's own tick runs).
    static void RemoveControl(TControl *control);

    bool BlinkState() const { return FState; }
    unsigned IntervalOff() const { return FIntervalOff; }
    void SetIntervalOff(unsigned value) { FIntervalOff = value; }
    unsigned IntervalOn() const { return FIntervalOn; }
    void SetIntervalOn(unsigned value) { FIntervalOn = value; }
    int Count() const { return static_cast<int>(FControls.size()); }
    // The intervals every blinking control shows and sets: those of the list
    // while it exists, 500 ms before.
    static unsigned SharedIntervalOff();
    static void SetSharedIntervalOff(unsigned value);
    static unsigned SharedIntervalOn();
    static void SetSharedIntervalOn(unsigned value);
    TTimer &Timer() { return *FTimer; }

    // One timer tick: flips the state, sets the next interval and tells every
    // control that says it blinks.
    void Tick();

private:
    std::vector<TControl *> FControls;
    std::unique_ptr<TTimer> FTimer;
    bool FState = true;
    unsigned FIntervalOff = 500;
    unsigned FIntervalOn = 500;
};

} // namespace corvale
