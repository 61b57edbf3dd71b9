/*
 * Decides how a framed control looks and what its window must do, but leaves the doing to the
 * caller: the setters store into Props and return a mask of TFrameRequest bits. FrameStateChanged
 * records mouse and focus, which Hot later reads to choose between the normal and the hot frame.
 * NormalColor keeps the control's own colour while DisabledColor or FocusColor is showing;
 * StateColor picks among the three, and ColorChanged takes in a new colour set from outside.
 */
#include "controls/logic/FramedControlLogic.h"

namespace corvale {

TFramedControlState::TFramedControlState(TFramedPolicy policy) : Policy(policy) { Props.FlatButtons = false; }

TColor TFramedControlState::StateColor(bool enabled, bool focused) const
{
    if (!enabled)
        return Props.DisabledColor;
    return focused ? Props.FocusColor : NormalColor;
}

void TFramedControlState::ColorChanged(TColor color)
{
    // Without this return, a FocusColor applied on entry would be stored as NormalColor, and the
    // control could not go back to its own colour when the focus leaves.
    if (ColorUpdating)
        return;
    // Must run before NormalColor is overwritten, since the old value tells whether FocusColor
    // still follows. With both at clWindow, a new clRed goes to both; a FocusColor of clYellow
    // stays.
    if (Props.FocusColor == NormalColor)
        Props.FocusColor = color;
    NormalColor = color;
    Props.Color = color;
}

unsigned TFramedControlState::FrameStateChanged(bool viaMouse, bool inFrame)
{
    // A focus change under a policy without RecordsFocus stores nothing, yet the mask is still
    // returned so that the colour is applied for it too.
    if (viaMouse)
        MouseOver = inFrame;
    else if (Policy.RecordsFocus)
        FocusFlag = inFrame;
    return (Props.FrameHotTrack ? frRedrawFrame : frNone) | frApplyColor;
}

bool TFramedControlState::OwnFrame(bool themesActive) const
{
    return Props.FrameVisible && !ThemedFraming(themesActive);
}

bool TFramedControlState::Hot(bool focusedNow) const
{
    if (!Props.FrameHotTrack)
        return false;
    bool focused = Policy.RecordsFocus ? FocusFlag : focusedNow;
    return focused || MouseOver;
}

namespace {
template <class T> unsigned Store(T &field, T value, unsigned request)
{
    if (field == value)
        return frNone;
    field = value;
    return request;
}
} // namespace

unsigned TFramedControlState::SetFrameColor(TColor value)
{
    return Store(Props.FrameColor, value, frRedrawFrame);
}
unsigned TFramedControlState::SetFrameHotColor(TColor value)
{
    return Store(Props.FrameHotColor, value, frRedrawFrame);
}
unsigned TFramedControlState::SetFrameHotStyle(TFrameStyle value)
{
    return Store(Props.FrameHotStyle, value, frRedrawFrame);
}
unsigned TFramedControlState::SetFrameSides(TSides value)
{
    return Store(Props.FrameSides, value, frRedrawFrame);
}
unsigned TFramedControlState::SetFrameStyle(TFrameStyle value)
{
    return Store(Props.FrameStyle, value, frRedrawFrame);
}

unsigned TFramedControlState::SetFrameHotTrack(bool value, bool loading)
{
    if (Props.FrameHotTrack == value)
        return frNone;
    Props.FrameHotTrack = value;
    // Redraw is already requested here, so FrameSides can be written directly below. Switching on
    // with a hidden frame under the default policy gives 1 + 2, plus 4 + 16 from SetFrameVisible,
    // 23 in all. Switching off leaves the frame visible and its sides as they are.
    unsigned request = frRedrawFrame | frInvalidate;
    if (value) {
        request |= SetFrameVisible(true);
        if (!loading && Props.FrameSides != AllSides()) {
            Props.FrameSides = AllSides();
        }
    }
    return request;
}

unsigned TFramedControlState::SetFrameVisible(bool value)
{
    if (Props.FrameVisible == value)
        return frNone;
    Props.FrameVisible = value;
    unsigned request = Policy.RecreatesOnFrameVisible ? frRecreate : frRedrawFrame;
    if (value)
        request |= frSetCtl3D;
    return request;
}

unsigned TFramedControlState::SetFramingPreference(TFramingPreference value)
{
    if (Props.FramingPreference == value)
        return frNone;
    Props.FramingPreference = value;
    // A change to themed framing repaints nothing by itself.
    return value == fpCustomFraming ? frRedrawFrame : frNone;
}

unsigned TFramedControlState::SetDisabledColor(TColor value, bool enabled)
{
    Props.DisabledColor = value;
    return enabled ? frNone : frApplyColor;
}

unsigned TFramedControlState::SetFocusColor(TColor value, bool focused)
{
    Props.FocusColor = value;
    return focused ? frApplyColor : frNone;
}

bool TFramedControlState::IsStored(TFrameSettingIndex index, bool enabled) const
{
    // Built once, with FlatButtons cleared just as the constructor does, so that an untouched
    // control compares equal to its defaults.
    static const TFcFrameSettings defaults = [] {
        TFcFrameSettings d;
        d.FlatButtons = false;
        return d;
    }();
    // Answered before the controller test, so a changed FramingPreference is stored even when
    // HasController is set.
    switch (index) {
    case fiFramingPreference:
        return Props.FramingPreference != defaults.FramingPreference;
    case fiParentColor:
    case fiFlatButtonColor:
    case fiAll:
        return false;
    default:
        break;
    }
    // A frame controller restores all of these when the layout loads.
    if (HasController)
        return false;
    switch (index) {
    case fiColor:
        // A disabled control's Color holds DisabledColor, not its own; an
        // enabled one's is written when it is not the default.
        return enabled && NormalColor != defaults.Color;
    case fiFocusColor:
        // Compared with the control's own colour: Color itself holds
        // FocusColor while the control has the focus.
        return ColorToRGB(Props.FocusColor) != ColorToRGB(NormalColor);
    case fiDisabledColor:
        return Props.DisabledColor != defaults.DisabledColor;
    case fiFlatButtons:
        return Props.FlatButtons != defaults.FlatButtons;
    case fiFrameColor:
        return Props.FrameColor != defaults.FrameColor;
    case fiFrameHotColor:
        return Props.FrameHotColor != defaults.FrameHotColor;
    case fiFrameHotTrack:
        return Props.FrameHotTrack != defaults.FrameHotTrack;
    case fiFrameHotStyle:
        return Props.FrameHotStyle != defaults.FrameHotStyle;
    case fiFrameSides:
        return Props.FrameSides != defaults.FrameSides;
    case fiFrameStyle:
        return Props.FrameStyle != defaults.FrameStyle;
    case fiFrameVisible:
        return Props.FrameVisible != defaults.FrameVisible;
    default:
        return false;
    }
}

void TFramedControlState::DefineProperties(TFiler &filer)
{
    // The two lambdas capture this, so the state must stay alive and in place for as long as the
    // filer may call them.
    filer.DefineProperty("FrameFlat", [this](TReader &r) { ReadObsoleteFrameFlat(r, Props); });
    filer.DefineProperty("FrameFocusStyle", [this](TReader &r) { ReadObsoleteFrameFocusStyle(r, Props); });
    filer.DefineProperty("FrameFlatStyle", &TFcOldPropReader::ReadOldIdentProp);
}

} // namespace corvale
