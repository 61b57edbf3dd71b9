#pragma once
// The window-free rules of a tool button: how presses, moves and releases
// change its state, how grouped buttons stay consistent, when a drop-down
// button drops its menu and when it clicks, which image it shows and where its
// image and caption go. The control binds a host to these; tests use a fake.
#include "base/Color.h"
#include "base/Geometry.h"

#include <cstdint>

namespace corvale {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TFcToolStyle { tsButton, tsDropDown };
enum class TToolButtonState { Up, Disabled, Down, Exclusive, Dropped };

// Width of the arrow part of a drop-down button, at its right edge (left edge
// under right-to-left reading).
constexpr int ToolDropDownArrowWidth = 14;
// A press this soon after the menu closed is the press that closed it.
constexpr std::uint32_t ToolDropDownReclickMs = 100;

// What the rules ask of the control they drive. The click and the menu run
// handlers that may free the control, and these rules with it: they return
// false then, and the rules return at once without touching anything.
class IToolButtonHost {
public:
    virtual ~IToolButtonHost() = default;
    virtual void Invalidate() = 0;
    virtual void Repaint() = 0;
    // The control's click: OnClick and its action; false when it freed the control.
    virtual bool ClickControl() = 0;
    virtual bool HasClickOrAction() const = 0;
    virtual bool MenuHasItems() const = 0;
    // Shows the drop-down menu and returns when it has closed; false when a
    // handler freed the control meanwhile.
    virtual bool DropMenu() = 0;
    virtual std::uint32_t TickCount() const = 0;
    // The pointer in client coordinates, read after the menu closed.
    virtual TPoint PointerPos() const = 0;
    virtual void ReleaseCapture() = 0;
    // Tells the other controls of the parent that this button's group changed.
    virtual void BroadcastGroup() = 0;
    // Asks which control is under the pointer and enters or leaves accordingly.
    virtual void CheckHot() = 0;
    virtual bool RightToLeft() const { return false; }
    // Down changed (by a click, the group or the program).
    virtual void DownChanged() {}
};

class TToolButtonLogic {
public:
    bool AllowAllUp = false;
    bool Down = false;
    bool Dragging = false;
    bool MouseInControl = false;
    bool ClickAllowed = true;
    int GroupIndex = 0;
    std::uint32_t LastDropTime = 0;
    TFcToolStyle ToolStyle = tsButton;
    TToolButtonState State = TToolButtonState::Up;

    static bool Inside(TPoint p, int width, int height)
    {
        return p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height;
    }
    static bool InArrowPart(int x, int width, bool rightToLeft)
    {
        return rightToLeft ? x < ToolDropDownArrowWidth : x >= width - ToolDropDownArrowWidth;
    }

    // A left press with no other key on an enabled button; other presses do
    // nothing here.
    void MouseDown(IToolButtonHost &host, TPoint p, int width, int height, bool leftOnly, bool enabled);
    void MouseMove(IToolButtonHost &host, TPoint p, int width, int height);
    void MouseUp(IToolButtonHost &host, TPoint p, int width, int height);
    // The capture went elsewhere while the button was held: it comes up and no
    // click follows.
    void CaptureLost(IToolButtonHost &host);

    // The click runs only when this says so: a drop swallows the click that
    // follows it.
    bool ClickPermitted() const { return ToolStyle != tsDropDown || ClickAllowed; }

    // Drops the menu (also for the accelerator); a menu without items does nothing.
    // False when the control was freed while its menu was open.
    bool DoDrop(IToolButtonHost &host, int width, int height);

    void SetDown(IToolButtonHost &host, bool value);
    void SetAllowAllUp(IToolButtonHost &host, bool value, bool hasParent);
    void SetGroupIndex(IToolButtonHost &host, int value, bool hasParent);
    // Returns the change of width the style asks for (+14, -14 or 0).
    int SetToolStyle(TFcToolStyle value, bool loading);
    // Another button of the parent announced its group.
    void GroupMessage(IToolButtonHost &host, int groupIndex, bool senderDown, bool senderAllowAllUp);

    // The state to draw, given whether the control is enabled (painting step A).
    void SyncEnabled(bool enabled);

    bool Pressed() const { return State == TToolButtonState::Down || State == TToolButtonState::Exclusive; }
    bool Hot() const { return MouseInControl && State != TToolButtonState::Disabled; }

private:
    TToolButtonState RestingState() const
    {
        return Down ? TToolButtonState::Exclusive : TToolButtonState::Up;
    }
    void DropDownPress(IToolButtonHost &host, int width, int height);
};

// Which image a tool button draws, and whether in the image list's enabled look.
struct TToolImageInput {
    int ImageIndex = -1, DownIndex = -1, DisabledIndex = -1, HotIndex = -1;
    bool Enabled = true;
    bool Hot = false;
    bool Pressed = false;
    bool Dropped = false;
    bool Split = false; // drop-down with an OnClick handler or an action
};
struct TToolImageChoice {
    int Index = -1;
    bool EnabledLook = true;
    friend bool operator==(const TToolImageChoice &, const TToolImageChoice &) = default;
};
TToolImageChoice ChooseToolButtonImage(const TToolImageInput &in);

// The tool-bar part state of a themed flat button's face (the split part of
// a split button, the whole face of any other).
enum class TThemedToolState { Normal, Hot, Pressed, Checked, HotChecked, Disabled };
TThemedToolState ThemedToolButtonFace(TToolButtonState state, bool hot, bool split, bool enabled);

// The gradient look's colours: the frame, the two ends of the fill and the
// line that separates the arrow part.
struct TToolGradientColors {
    TColor Frame = 0, Start = 0, Stop = 0, Separator = 0;
    friend bool operator==(const TToolGradientColors &, const TToolGradientColors &) = default;
};
struct TToolGradientInput {
    bool StyleActive = false; // ThemeAware with a visual style in force
    bool ColorDefault = true;
    TColor FrameColor = 0, ColorStart = 0, ColorStop = 0;
};
TToolGradientColors ToolButtonGradientColors(const TToolGradientInput &in);

// Where the image and the caption go.
struct TToolButtonGeometry {
    int Width = 25, Height = 25;
    bool DropDown = false;
    bool RightToLeft = false;
    TSize Image;           // of the image list in use; 0 x 0 without one
    bool HasImage = false; // ImageIndex set
    bool ShowCaption = false;
    int CaptionHeight = 0; // measured word-wrapped in the area
    TButtonLayout Layout = blGlyphLeft;
    TPoint Shift; // the pressed offset
};
// The client rectangle less the arrow part less 2 on every side.
TRect ToolButtonContentArea(const TToolButtonGeometry &g);
TRect ToolButtonImageRect(const TToolButtonGeometry &g);
TRect ToolButtonCaptionRect(const TToolButtonGeometry &g);

// The size a button takes from its tool bar.
struct TToolButtonBarSize {
    int ButtonWidth = 25, ButtonHeight = 25;
    bool ShowCaption = false;
    TButtonLayout Layout = blGlyphLeft;
    int ImageWidth = 0;
    int CaptionWidth = 0;
    bool DropDown = false;
};
TSize ToolButtonSizeFromBar(const TToolButtonBarSize &in);

// The press-and-hold rules of a control button: with RepeatClicks a held
// button clicks after InitialDelay, then every Delay, and once more when
// released inside. The click may free the control (as for IToolButtonHost).
class IRepeatButtonHost {
public:
    virtual ~IRepeatButtonHost() = default;
    virtual void Invalidate() = 0;
    virtual void Repaint() = 0;
    // False when the click freed the control.
    virtual bool ClickControl() = 0;
    virtual bool HasCapture() const = 0;
    // Interval 0 stops the timer.
    virtual void SetTimer(unsigned interval) = 0;
    virtual void CheckHot() = 0;
};

class TRepeatButtonLogic {
public:
    bool ShowPressed = false;
    bool Dragging = false;
    bool MouseInControl = false;
    bool RepeatClicks = false;
    unsigned InitialDelay = 400;
    unsigned Delay = 100;
    unsigned TimerInterval = 0; // 0 while stopped

    void MouseDown(IRepeatButtonHost &host, bool left, bool enabled);
    void TimerTick(IRepeatButtonHost &host);
    void MouseUp(IRepeatButtonHost &host, TPoint p, int width, int height);
    // The capture went elsewhere: stop repeating and come up, without a click.
    void CaptureLost(IRepeatButtonHost &host);

private:
    void StopTimer(IRepeatButtonHost &host);
};

} // namespace corvale
