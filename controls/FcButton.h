/*
 * Splits a self-drawn button into a base that handles the mouse, hovering and caption drawing, and
 * a push button that adds keys, groups, dialog roles and painting. The base decides when a click
 * happens and the descendant decides what it does, through ClickButton. Both read and write one
 * press state, FPress, so mouse and space bar share the same pressed look. The descendant's group
 * state is kept apart from it, and a button is drawn pressed when either says so.
 */
#pragma once
// TFcCustomButton: the windowed base of the library's self-drawn clickable
// controls (press, hot tracking, focus, caption styles); TFcButton: the push
// button with default and cancel roles, a modal result it hands to its form,
// groups of buttons that stay down, and a classic, a hot-track and a themed look.
#include "controls/FramePainters.h"
#include "controls/logic/FrameSettings.h"
#include "controls/Gradient.h"
#include "controls/logic/ColorMath.h"
#include "controls/logic/ButtonLogic.h"
#include "controls/logic/CaptionLayout.h"
#include "framework/CustomControl.h"
#include "framework/Form.h"

namespace corvale {

// Descendants must supply ClickButton and usually UpdateDisplay and Paint as well. Most setters
// are virtual so that a descendant can tie further settings to a change, as TFcButton does for
// HotTrack.
class TFcCustomButton : public TCustomControl {
public:
    explicit TFcCustomButton(TComponent *AOwner);

    TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
    virtual void SetAlignmentVertical(TAlignmentVertical value);
    bool HotTrack() const { return FHotTrack; }
    virtual void SetHotTrack(bool value);
    TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TColor value);
    TFcHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
    void SetHotTrackColorType(TFcHotTrackColorType value);
    TColor HighlightColor() const { return FHighlightColor; }
    virtual void SetHighlightColor(TColor value);
    bool LightTextStyle() const { return FLightTextStyle; }
    virtual void SetLightTextStyle(bool value);
    TTextStyle TextStyle() const { return FTextStyle; }
    virtual void SetTextStyle(TTextStyle value);
    TColor TextHighlightColor() const { return FTextHighlightColor; }
    virtual void SetTextHighlightColor(TColor value);
    TColor TextShadowColor() const { return FTextShadowColor; }
    virtual void SetTextShadowColor(TColor value);
    int TextShadowDepth() const { return FTextShadowDepth; }
    virtual void SetTextShadowDepth(int value);
    bool ThemeAware() const { return FThemeAware; }
    virtual void SetThemeAware(bool value);
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);

    bool MouseCaptured() const { return FPress.MouseCaptured; }
    bool MouseOver() const { return FMouseOver; }
    // Tells how the button looks at this moment, not whether it stays down; a grouped button keeps
    // that in Down.
    bool ShowPressed() const { return FPress.ShowPressed; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void WndProc(TMessage &message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // Empty here, so a descendant that does not override it gets no redraw when the press state
    // changes.
    virtual void UpdateDisplay() {}
    virtual void UpdateFocus() { Repaint(); }
    // The area redrawn when the mouse enters or leaves. A descendant whose hover effect covers
    // less than the client area can return a smaller one.
    virtual TRect GetHotTrackRect() { return ClientRect(); }
    virtual void DrawCaption(TCanvas &canvas, TRect rect, UINT flags);
    // The click of a press and release; false when its handler freed the button.
    virtual bool ClickButton() = 0;
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Reports the state of the system's theming alone; ThemeAware is the button's own wish, and
    // callers combine the two.
    bool StylesActive() const;

    // Protected because descendants feed it from the keyboard too; the check box even sets its
    // flags directly.
    TButtonPress FPress;

private:
    TAlignmentVertical FAlignmentVertical = avCenter;
    TColor FHotTrackColor = clHighlight;
    TFcHotTrackColorType FHotTrackColorType = htctComplement;
    TColor FHighlightColor = clHighlight;
    bool FLightTextStyle = false;
    TTextStyle FTextStyle = tsNormal;
    TColor FTextHighlightColor = clBtnHighlight;
    TColor FTextShadowColor = clBtnShadow;
    int FTextShadowDepth = 2;
    bool FHotTrack = false;
    bool FMouseOver = false;
    bool FTransparent = false;
    bool FThemeAware = true;
};

// Default and Cancel are wishes set from outside, while Active follows the focus as well. With the
// focus on another TFcButton, the default button can therefore lose its active role until the
// focus moves on.
class TFcButton : public TFcCustomButton {
public:
    explicit TFcButton(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment value);
    bool Default() const { return FDefault; }
    virtual void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    bool Active() const { return FActive; }
    TModalResult ModalResult() const { return FModalResult; }
    // Just stored: the form receives the value on the next Click.
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool AllowAllUp() const { return FGroup.AllowAllUp; }
    virtual void SetAllowAllUp(bool value);
    // Means something only with a GroupIndex other than 0; setting the index to 0 clears it.
    bool Down() const { return FGroup.Down; }
    virtual void SetDown(bool value);
    int GroupIndex() const { return FGroup.GroupIndex; }
    virtual void SetGroupIndex(int value);
    bool ShowDownPattern() const { return FShowDownPattern; }
    virtual void SetShowDownPattern(bool value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    virtual void SetShowFocusRect(bool value);
    bool DropDownOnEnter() const { return FDropDownOnEnter; }
    void SetDropDownOnEnter(bool value) { FDropDownOnEnter = value; }
    // True only while the handler of a ClickButton call runs. A click by dialog key or accelerator
    // calls Click directly and leaves it false.
    bool Clicking() const { return FClicking; }
    // Meant to be read inside a click handler. With DropDownOnEnter false it is true during a
    // dialog key's click.
    bool SuppressDropDown() const { return FSuppressDropDown; }
    bool SpacePressed() const { return FPress.SpacePressed; }

    void SetHotTrack(bool value) override;
    // Layouts of older versions stored "FrameFlat", which is HotTrack now.
    virtual void DefineProperties(TFiler &filer);
    // Hands the modal result to the form first, then runs the click.
    void Click() override;

protected:
    void CreateWnd() override;
    void WndProc(TMessage &message) override;
    void KeyDown(WORD &key, TShiftState shift) override;
    void KeyUp(WORD &key, TShiftState shift) override;
    void Paint() override;
    void UpdateDisplay() override { Invalidate(); }
    bool ClickButton() override;
    // The caption area, which depends on the look and the pressed state; a descendant that moves
    // its content overrides this or DrawContent.
    virtual TRect GetContentRect();
    virtual void DrawContent(TCanvas &canvas);
    void MakeDownPattern(TBitmap &bitmap);
    TButtonLook Look() const;

private:
    // Does nothing for a button without a group or parent.
    void BroadcastGroup();
    void PaintHotTrack(TCanvas &c, TRect &r);
    void PaintClassic(TCanvas &c, TRect &r);

    TAlignment FAlignment = taCenter;
    bool FClicking = false;
    bool FDefault = false;
    bool FCancel = false;
    // Recomputed on each CM_FOCUSCHANGED, and set from FDefault when the window is created.
    bool FActive = false;
    TModalResult FModalResult = mrNone;
    TButtonGroup FGroup;
    bool FShowDownPattern = true;
    bool FShowFocusRect = true;
    bool FDropDownOnEnter = true;
    bool FSuppressDropDown = false;
};

} // namespace corvale
