#pragma once
// The window-free rules of the library's push button: how presses by mouse
// and Space turn into clicks, how grouped buttons stay consistent, when the
// button takes Enter and Escape, which look and state it paints, and the
// rectangles it paints in.
#include "base/Color.h"
#include "base/Geometry.h"

namespace corvale {

enum TFcHotTrackColorType { htctComplement, htctActual };

// Press tracking shared by every self-drawn button. Each call returns whether
// the button must redraw.
struct TButtonPress {
    bool MouseCaptured = false;
    bool ShowPressed = false;
    bool SpacePressed = false;

    // A left press on the enabled button, which has just taken the focus.
    bool Press();
    // The pointer moved while captured; `inside` is relative to the client area.
    bool Move(bool inside);
    // Any button released; returns whether the release clicks (inside and captured).
    bool Release(bool inside, bool &redraw);
    // Space went down (not with Alt).
    bool SpaceDown(bool alt);
    // Space came up; returns whether it clicks (only when it went down here).
    bool SpaceUp();
};

// Grouping: buttons of one parent with the same non-zero GroupIndex.
struct TButtonGroup {
    int GroupIndex = 0;
    bool Down = false;
    bool AllowAllUp = false;

    enum class TChange { Ignored, Stored, StoredAndBroadcast };
    TChange SetDown(bool value);
    // Another button of the parent went down: returns whether this one came up.
    bool OtherPressed(int group, bool otherDown, bool otherAllowAllUp);
};

// Whether a button with the focus rules of a default button shows the default
// look after the focus moved.
inline bool ActiveAfterFocusChange(bool focusedIsButton, bool focusedIsThis, bool isDefault)
{
    return focusedIsButton ? focusedIsThis : isDefault;
}

constexpr unsigned KeyReturn = 13, KeyEscape = 27;

// Whether a dialog key clicks the button.
bool TakesDialogKey(unsigned key, bool shift, bool ctrl, bool alt, bool active, bool cancel, bool canFocus);

enum class TButtonLook { Themed, HotTrack, Classic };
TButtonLook ChooseButtonLook(bool themeAware, bool stylesActive, bool hotTrack);

// The part state of the themed look (the push-button part's state numbers).
enum TThemedButtonState { tbsNormal = 1, tbsHot = 2, tbsPressed = 3, tbsDisabled = 4, tbsDefaulted = 5 };
TThemedButtonState ThemedButtonState(bool enabled, bool pressed, bool mouseOver, bool grouped,
                                     bool activeOrFocused, bool showPressed);

// Which variant of the hot-track look an enabled or disabled button paints.
enum class THotTrackLook { Disabled, Pressed, Hot, Default, Normal };
THotTrackLook ChooseHotTrackLook(bool enabled, bool pressed, bool mouseOver, bool grouped,
                                 bool activeOrFocused);

// Rectangles of the push button.
TRect ButtonContentRect(TRect client, TButtonLook look, bool showPressed, bool grouped, bool down);
TRect ButtonFocusRect(TRect client, TButtonLook look, bool grouped, bool showPressed, bool down);

// A pixel of the 8 x 8 dither that fills a held-down grouped button.
TColor DownPatternPixel(int x, int y, TColor colorRgb);

} // namespace corvale
