#pragma once
// Hints: one hint window per application, shown after the pointer has rested
// on a control with ShowHint and a Hint for HintPause milliseconds, hidden
// after HintHidePause, when the pointer moves to another control, or when
// cancelled by a press. Moving from one hinted control to another while a
// hint shows takes only HintShortPause. Listeners (status panes with
// AutoHint) hear the hint of the control under the pointer.
#include "framework/Component.h"
#include "framework/Graphics.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvale {

class TControl;
class TTimer;

class THintWindow {
public:
    THintWindow();
    ~THintWindow();
    THintWindow(const THintWindow &) = delete;
    THintWindow &operator=(const THintWindow &) = delete;

    // Shows the text with its top-left corner at a screen point (kept on the
    // monitor's work area).
    void ActivateHint(TPoint screen, const std::string &text, TColor color, TFont &font);
    void ReleaseHandle();
    bool Showing() const;
    HWND Handle() const { return FHandle; }
    const std::string &Text() const { return FText; }
    // The size the text needs with its margins.
    static TSize CalcHintSize(const std::string &text, TFont &font);
    // Paints the hint into a device context (also what WM_PAINT does).
    void PaintTo(HDC dc, const TRect &r);

private:
    static LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND FHandle = nullptr;
    std::string FText;
    TColor FColor = clInfoBk;
    TFont *FFont = nullptr;
};

class THintManager {
public:
    THintManager();
    ~THintManager();
    THintManager(const THintManager &) = delete;
    THintManager &operator=(const THintManager &) = delete;

    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor value) { FHintColor = value; }
    TFont &HintFont() { return *FFont; }
    unsigned HintPause() const { return FHintPause; }
    void SetHintPause(unsigned value) { FHintPause = value; }
    unsigned HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(unsigned value) { FHintShortPause = value; }
    unsigned HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(unsigned value) { FHintHidePause = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);

    // The pointer moved over a control (the application reports each move).
    void MouseMoved(TControl *control, TPoint screen);
    // A press or a key: the hint goes away until the pointer moves on.
    void CancelHint();

    THintWindow &HintWindow() { return *FWindow; }
    TControl *HintControl() const { return FHintControl; }
    TTimer &ShowTimer() { return *FShowTimer; }
    TTimer &HideTimer() { return *FHideTimer; }
    // The hint of the control under the pointer ("" when none).
    const std::string &CurrentHint() const { return FCurrentHint; }

    // Listeners hear the current hint whenever it changes; the returned id
    // removes them.
    int AddHintListener(std::function<void(const std::string &)> listener);
    void RemoveHintListener(int id);

private:
    void ShowTick(TObject *);
    void HideTick(TObject *);
    void SetCurrentHint(const std::string &hint);

    TColor FHintColor = clInfoBk;
    std::unique_ptr<TFont> FFont;
    unsigned FHintPause = 500;
    unsigned FHintShortPause = 50;
    unsigned FHintHidePause = 2500;
    bool FShowHint = true;
    std::unique_ptr<THintWindow> FWindow;
    std::unique_ptr<TTimer> FShowTimer;
    std::unique_ptr<TTimer> FHideTimer;
    TControl *FHintControl = nullptr;
    TPoint FPointer;
    bool FCancelled = false;
    std::string FCurrentHint;
    struct TListener {
        int Id;
        std::function<void(const std::string &)> Call;
    };
    std::vector<TListener> FListeners;
    int FNextId = 1;
};

// The application's hint manager, created on first use; it hooks the
// application's mouse reports while the application exists.
THintManager &Hints();

} // namespace corvale
