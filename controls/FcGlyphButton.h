#pragma once
// TFcCustomGlyphButton: the base of the check box and the radio button, a
// self-drawn control showing a small state glyph beside its caption. The glyph
// comes from a custom strip, the visual style, the library's key-colour
// bitmaps recoloured from the control's colours (HotTrack), or the classic
// frame-control drawing. The control paints into an off-screen bitmap over a
// cached background and copies it to the screen in one step.
#include "controls/FcButton.h"
#include "controls/FcFrameController.h"
#include "controls/logic/GlyphButtonLogic.h"
#include "framework/Action.h"
#include "framework/Bitmap.h"

#include <memory>

namespace corvale {

// One of the library's key-colour glyph bitmaps, width by height, recoloured
// by a key map in one pass; false when the resource is missing. The check
// box, the radio button and the check list paint their glyphs from it.
bool LoadKeyedGlyph(const char *resource, const TKeyColorMap &map, int width, int height, TBitmap &glyph);
// The library's check-box glyph bitmap of a state.
const char *CheckGlyphResource(TCheckBoxState state);

// The check box's and radio button's action link is every control's link:
// their Checked travels through CheckedForAction and SetCheckedFromAction.
using TFcCheckedActionLink = TControlActionLink;

// What a glyph button shows in its current state from each of the four glyph
// sources, in their order: a cell of the custom strip, a part of the visual
// style, a library bitmap recoloured by a key map (HotTrack), and the classic
// frame control. The check box and the radio button describe; the base fetches.
struct TGlyphSources {
    int CustomCell = 0;
    int ThemePart = 0;
    // The part's normal state for the checked state; hot, pressed and
    // disabled are the next three.
    int ThemeNormalState = 0;
    TGlyphKind Kind = TGlyphKind::RadioButton;
    const char *Resource = nullptr;
    TKeyColorMap (*Colors)(const TGlyphColorInputs &) = nullptr;
    unsigned FrameFlags = 0; // DrawFrameControl's, for the classic look
};

class TFcCustomGlyphButton : public TFcCustomButton, public IFcFrameSettingsNotification {
public:
    explicit TFcCustomGlyphButton(TComponent *AOwner);

    // taRightJustify: glyph at the left; taLeftJustify: glyph at the right edge.
    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment value);
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    // Read only: new glyphs go through SetCustomGlyphs, which applies its rules.
    const TBitmap &CustomGlyphs() const { return *FCustomGlyphs; }
    // Copies the bitmap; a strip of GlyphCount equal cells.
    virtual void SetCustomGlyphs(const TBitmap &value);
    bool UseCustomGlyphs() const { return FUseCustomGlyphs; }
    virtual void SetUseCustomGlyphs(bool value);
    int GlyphCount() const { return FGlyphCount; }
    int GlyphWidth() const { return FGlyphWidth; }
    int GlyphHeight() const { return FGlyphHeight; }
    // A frame controller gives the glyph's frame and disabled colours while
    // its frame is visible.
    TFcFrameController *FrameController() const { return FFrameController.Get(); }
    virtual void SetFrameController(TFcFrameController *value) { FFrameController.Set(value); }
    void UpdateFrameSettings() override;
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);
    TColor DisabledColor() const { return FDisabledColor; }
    virtual void SetDisabledColor(TColor value);
    TColor TransparentColor() const { return FTransparentColor; }
    virtual void SetTransparentColor(TColor value);
    TColor WinMaskColor() const { return FWinMaskColor; }
    virtual void SetWinMaskColor(TColor value);
    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool value) { FTabOnEnter = value; }
    void SetTransparent(bool value) override;
    // Layouts of older versions stored "Flat", which is HotTrack now.
    virtual void DefineProperties(TFiler &filer);

    bool ClicksDisabled() const { return FClicksDisabled; }
    bool BackgroundInvalid() const { return FBackgroundInvalid; }
    TAlignment GetControlsAlignment() const;

    // The window's focus and glyph rectangles, for tests and hot tracking.
    TRect GlyphRect() const;
    TRect CaptionRect() const;

protected:
    // A linked action's Checked is the control's; set this way it performs no click.
    std::optional<bool> CheckedForAction() const override { return Checked(); }
    void SetCheckedFromAction(bool value) override;
    void WndProc(TMessage &message) override;
    void Notification(TComponent *component, TOperation operation) override;
    void KeyPress(char &key) override;
    void Paint() override;
    void UpdateDisplay() override { Repaint(); }
    void UpdateFocus() override { Repaint(); }
    TRect GetHotTrackRect() override { return GlyphRect(); }

    // The glyph of the current state, GlyphWidth x GlyphHeight, from the
    // first source that applies.
    virtual void GetStateGlyph(TBitmap &glyph);
    virtual TGlyphSources DescribeGlyph() const = 0;
    virtual void DrawGlyph(TCanvas &canvas);
    virtual void ExtractCustomGlyph(int index, TBitmap &glyph);
    virtual TColor AdjustGlyphColor(TColor color) const;
    // A library bitmap recoloured by a key map in one pass; false when missing.
    bool LoadKeyedGlyph(const char *resource, const TKeyColorMap &map, TBitmap &glyph);
    TGlyphColorInputs ColorInputs() const;
    bool GlyphAtRight() const;
    void SetGlyphCount(int value) { FGlyphCount = value; }

    bool FClicksDisabled = false;

private:
    void RebuildBackground();

    TAlignment FAlignment = taRightJustify;
    TColor FFrameColor = clBtnShadow;
    int FGlyphCount = 2;
    std::unique_ptr<TBitmap> FCustomGlyphs = std::make_unique<TBitmap>();
    bool FUseCustomGlyphs = false;
    TColor FTransparentColor = clOlive;
    TColor FWinMaskColor = clLime;
    TColor FDisabledColor = clBtnFace;
    int FGlyphWidth = 13;
    int FGlyphHeight = 13;
    bool FTabOnEnter = false;
    std::unique_ptr<TBitmap> FBackground = std::make_unique<TBitmap>();
    bool FBackgroundInvalid = true;
    TFcFrameControllerLink FFrameController{this};
};

} // namespace corvale
