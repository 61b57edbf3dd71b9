#pragma once
// TFcToolButton: a windowless button for tool bars and title strips, with an
// image (separate hot, down and disabled images), an optional caption, flat,
// gradient, classic and themed looks, groups of buttons that stay down, and a
// drop-down style whose arrow part drops a pop-up menu. On a tool bar it
// follows the bar's caption, layout, size and images unless told otherwise.
// TFcControlButton: a small arrow or glyph button that repeats its click while
// held.
#include "controls/logic/ToolButtonLogic.h"
#include "framework/Action.h"
#include "framework/GraphicControl.h"
#include "framework/ImageList.h"

#include <memory>

namespace corvale {

class TPopupMenu;
class TBitmap;
class TTimer;

// What a tool button reads from the tool bar it sits on.
class IFcToolbarSettings {
public:
    virtual ~IFcToolbarSettings() = default;
    virtual bool ShowButtonCaptions() const = 0;
    virtual TButtonLayout ButtonLayout() const = 0;
    virtual int ButtonWidth() const = 0;
    virtual int ButtonHeight() const = 0;
    virtual TCustomImageList *Images() const = 0;
};

class TFcToolButton : public TGraphicControl, private IToolButtonHost {
public:
    explicit TFcToolButton(TComponent *AOwner);
    ~TFcToolButton() override;

    bool AllowAllUp() const { return FLogic.AllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Down() const { return FLogic.Down; }
    void SetDown(bool value);
    int GroupIndex() const { return FLogic.GroupIndex; }
    void SetGroupIndex(int value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int DownIndex() const { return FDownIndex; }
    void SetDownIndex(int value);
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int value);
    int HotIndex() const { return FHotIndex; }
    void SetHotIndex(int value);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    TPopupMenu *DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu *value);
    TFcToolStyle ToolStyle() const { return FLogic.ToolStyle; }
    void SetToolStyle(TFcToolStyle value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool UseGradients() const { return FUseGradients; }
    void SetUseGradients(bool value);
    bool ThemeAware() const { return FThemeAware; }
    void SetThemeAware(bool value);
    bool GradientColorDefault() const { return FGradientColorDefault; }
    void SetGradientColorDefault(bool value);
    TColor GradientColorStart() const { return FGradientColorStart; }
    void SetGradientColorStart(TColor value);
    TColor GradientColorStop() const { return FGradientColorStop; }
    void SetGradientColorStop(TColor value);
    TColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TColor value);
    bool UseToolbarButtonLayout() const { return FUseToolbarButtonLayout; }
    void SetUseToolbarButtonLayout(bool value);
    bool UseToolbarButtonSize() const { return FUseToolbarButtonSize; }
    void SetUseToolbarButtonSize(bool value);
    bool UseToolbarShowCaption() const { return FUseToolbarShowCaption; }
    void SetUseToolbarShowCaption(bool value);

    TToolButtonState State() const { return FLogic.State; }
    bool MouseInControl() const { return FLogic.MouseInControl; }
    bool ClickAllowed() const { return FLogic.ClickAllowed; }

    void Invalidate() override { TGraphicControl::Invalidate(); }
    void Repaint() override { TGraphicControl::Repaint(); }

    // Width and Height set by hand stop the button following the bar.
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl *parent) override;
    void Click() override;
    // Drops the menu below the button.
    virtual void DropDown();
    void UpdateToolbarSettings();

    TNotifyEvent OnDropDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Paints the button into a device context of its size (also what Paint does).
    void PaintTo(TCanvas &canvas);

protected:
    // A linked action's Checked is the button's Down.
    std::optional<bool> CheckedForAction() const override { return Down(); }
    void SetCheckedFromAction(bool value) override { SetDown(value); }
    std::optional<int> ImageIndexForAction() const override { return ImageIndex(); }
    void SetImageIndexFromAction(int value) override { SetImageIndex(value); }
    void WndProc(TMessage &message) override;
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent *component, TOperation operation) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void DoDropDown();

    // The image list in use: the button's own, else its tool bar's.
    TCustomImageList *ImagesInUse() const;
    TSize GetImageSize() const;
    bool Themed() const;
    bool Split() const;

private:
    // IToolButtonHost
    bool ClickControl() override;
    bool DropMenu() override;
    bool HasClickOrAction() const override;
    bool MenuHasItems() const override;
    std::uint32_t TickCount() const override;
    TPoint PointerPos() const override;
    void ReleaseCapture() override;
    void BroadcastGroup() override;
    void CheckHot() override;
    bool RightToLeft() const override { return UseRightToLeftAlignment(); }
    void DownChanged() override;

    void ImagesChanged();
    IFcToolbarSettings *Toolbar() const;
    void ApplyToolbarMessage(UINT msg);

    TToolButtonLogic FLogic;
    bool FFlat = true;
    int FImageIndex = -1, FDownIndex = -1, FDisabledIndex = -1, FHotIndex = -1;
    TCustomImageList *FImages = nullptr;
    TChangeLink FImagesChangeLink;
    TButtonLayout FLayout = blGlyphLeft;
    TPopupMenu *FDropDownMenu = nullptr;
    bool FShowCaption = false;
    bool FTransparent = true;
    bool FUseGradients = false;
    bool FThemeAware = true;
    bool FGradientColorDefault = true;
    TColor FGradientColorStart = clBtnFace;
    TColor FGradientColorStop = clBtnShadow;
    TColor FFrameColor = cl3DDkShadow;
    bool FUseToolbarButtonLayout = true;
    bool FUseToolbarButtonSize = true;
    bool FUseToolbarShowCaption = true;
    bool FApplyingToolbar = false;
};

enum TFcControlButtonStyle { cbsNone, cbsLeft, cbsUp, cbsRight, cbsDown, cbsDropDown };

class TFcControlButton : public TGraphicControl, private IRepeatButtonHost {
public:
    explicit TFcControlButton(TComponent *AOwner);
    ~TFcControlButton() override;

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Read only: a new glyph goes through SetGlyph, which keeps NumGlyphs and
    // the painting in step with it.
    const TBitmap &Glyph() const { return *FGlyph; }
    // Copies the glyph in; NumGlyphs follows its shape (width div height when
    // that divides evenly, 1 when it exceeds 4).
    void SetGlyph(const TBitmap &value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    bool RepeatClicks() const { return FLogic.RepeatClicks; }
    void SetRepeatClicks(bool value) { FLogic.RepeatClicks = value; }
    unsigned InitialDelay() const { return FLogic.InitialDelay; }
    void SetInitialDelay(unsigned value) { FLogic.InitialDelay = value; }
    unsigned Delay() const { return FLogic.Delay; }
    void SetDelay(unsigned value) { FLogic.Delay = value; }
    TFcControlButtonStyle Style() const { return FStyle; }
    void SetStyle(TFcControlButtonStyle value);
    bool ShowPressed() const { return FLogic.ShowPressed; }
    void Invalidate() override { TGraphicControl::Invalidate(); }
    void Repaint() override { TGraphicControl::Repaint(); }
    void Click() override { TGraphicControl::Click(); }
    // The repeat timer, made at the first repeating press (none before).
    TTimer *RepeatTimer() const { return FRepeatTimer.get(); }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void PaintTo(TCanvas &canvas);

protected:
    void WndProc(TMessage &message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool ClickControl() override;
    bool HasCapture() const override;
    void SetTimer(unsigned interval) override;
    void CheckHot() override;
    void TimerTick(TObject *);
    bool ShowsHot() const;

    TRepeatButtonLogic FLogic;
    bool FFlat = false;
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    TFcControlButtonStyle FStyle = cbsNone;
    std::unique_ptr<TTimer> FRepeatTimer;
};

} // namespace corvale
