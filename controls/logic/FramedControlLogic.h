#pragma once
// The framed-control behaviour shared by every edit-like control of the
// library (edits, memos, hot-key edits, spin edits, and later the list view,
// combo boxes, list boxes and the date-time picker): which background colour
// a state shows, how FocusColor follows Color until it has a value of its
// own, which frame (normal or hot) is painted, what each property write asks
// the window to do, which values a saved layout holds, and the obsolete frame
// properties old layouts carry. The window side is controls/FramedControl.h.
#include "controls/logic/FrameSettings.h"

namespace corvale {

// Where a control differs from the edit's framed behaviour.
struct TFramedPolicy {
    // The edit records the focus at each state change; the memo and the
    // hot-key edit ask the window at paint time and record only the mouse.
    bool RecordsFocus = true;
    // Writing FrameVisible creates the window again (the edit, whose sunken
    // edge is a creation style); others only repaint their frame.
    bool RecreatesOnFrameVisible = true;
};

// What a property write asks of the window, as a mask.
enum TFrameRequest : unsigned {
    frNone = 0,
    frRedrawFrame = 1, // repaint the non-client frame now
    frInvalidate = 2,  // repaint the client area
    frRecreate = 4,    // create the window again
    frApplyColor = 8,  // set Color from the state (ApplyStateColor)
    frSetCtl3D = 16,   // give the window its sunken client edge
};

class TFramedControlState {
public:
    explicit TFramedControlState(TFramedPolicy policy = {});

    TFramedPolicy Policy;
    // The frame properties; FlatButtons here is the control's own flag
    // (False by default), not the frame controller's.
    TFcFrameSettings Props;
    // Color while enabled and not focused.
    TColor NormalColor = clWindow;
    // As the last FrameStateChanged recorded them.
    bool FocusFlag = false;
    bool MouseOver = false;
    // Raised while the state colour is being applied, so that the colour
    // change is not taken for one from outside.
    bool ColorUpdating = false;
    bool HasController = false;

    // The background for a state: DisabledColor, FocusColor or the normal colour.
    TColor StateColor(bool enabled, bool focused) const;
    // Color was set from outside (or followed the parent): FocusColor follows
    // while it still equals the normal colour.
    void ColorChanged(TColor color);

    // Records a focus or mouse change; returns frRedrawFrame when the frame
    // must show the change, plus frApplyColor.
    unsigned FrameStateChanged(bool viaMouse, bool inFrame);

    // The control paints its own frame (not the themed border).
    bool OwnFrame(bool themesActive) const;
    bool ThemedFraming(bool themesActive) const
    {
        return Props.FramingPreference == fpXPThemes && themesActive;
    }
    // The hot frame shows: hot tracking on and focused or under the mouse.
    // `focusedNow` is the window's answer, used where the focus is not recorded.
    bool Hot(bool focusedNow) const;
    TFrameStyle PaintStyle(bool focusedNow) const
    {
        return Hot(focusedNow) ? Props.FrameHotStyle : Props.FrameStyle;
    }
    TColor PaintColor(bool focusedNow) const
    {
        return Hot(focusedNow) ? Props.FrameHotColor : Props.FrameColor;
    }

    // Property writers: store a changed value and say what to do.
    unsigned SetFrameColor(TColor value);
    unsigned SetFrameHotColor(TColor value);
    unsigned SetFrameHotStyle(TFrameStyle value);
    unsigned SetFrameSides(TSides value);
    unsigned SetFrameStyle(TFrameStyle value);
    // Switched on, it shows the frame, on all four sides unless a window is
    // being built (then the sides it was given stay).
    unsigned SetFrameHotTrack(bool value, bool loading);
    unsigned SetFrameVisible(bool value);
    unsigned SetFramingPreference(TFramingPreference value);
    // Stored even when unchanged; applied while the state shows it.
    unsigned SetDisabledColor(TColor value, bool enabled);
    unsigned SetFocusColor(TColor value, bool focused);

    // Whether a saved layout holds a property (index as the frame
    // controller pushes them). `enabled` is the control's state now.
    bool IsStored(TFrameSettingIndex index, bool enabled) const;

    // Registers the obsolete frame properties every framed control reads.
    void DefineProperties(TFiler &filer);
};

} // namespace corvale
