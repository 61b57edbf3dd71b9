/*
 * Holds the look and the progress of the bar as plain fields, which painting reads afresh each
 * time. Progress has two entrances, a percentage and a pair of part counts, and both end in
 * SetPercent, where OnChange fires. A frame controller, when attached, overwrites some of the
 * frame and colour fields through UpdateFrameSettings.
 */
#pragma once
// TFcProgressBar: progress as a solid bar with a percent text that changes
// colour where the bar ends, or as a row of LED segments, inside the framed
// border model, or drawn by the visual style.
#include "controls/FcFrameController.h"
#include "controls/logic/FrameStyles.h"
#include "controls/logic/ProgressBarLogic.h"
#include "controls/logic/ToolbarLayout.h"
#include "framework/GraphicControl.h"

#include <cstdint>

namespace corvale {

enum TBarStyle { bsTraditional, bsLED };

using TProgressChangeEvent = TEvent<void(TObject *Sender, int Percent)>;

class TFcCustomProgressBar : public TGraphicControl, public IFcFrameSettingsNotification {
public:
    explicit TFcCustomProgressBar(TComponent *AOwner);
    ~TFcCustomProgressBar() override;
    TFcFrameController *FrameController() const { return FFrameController.Get(); }
    // Null detaches the bar from its controller, as the destructor does.
    void SetFrameController(TFcFrameController *value) { FFrameController.Set(value); }
    void UpdateFrameSettings() override;

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor value);
    TColor BarColor() const { return FBarColor; }
    void SetBarColor(TColor value);
    TBarStyle BarStyle() const { return FBarStyle; }
    void SetBarStyle(TBarStyle value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    TFrameStyleEx BorderInner() const { return FBorderInner; }
    void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return FBorderOuter; }
    void SetBorderOuter(TFrameStyleEx value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TColor FlatColor() const { return FFlatColor; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return FFlatColorAdjustment; }
    void SetFlatColorAdjustment(int value);
    int InteriorOffset() const { return FInteriorOffset; }
    void SetInteriorOffset(int value);
    int NumSegments() const { return FNumSegments; }
    // Kept within 1..100.
    void SetNumSegments(int value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation value);
    std::uint32_t PartsComplete() const { return FParts.PartsComplete(); }
    void SetPartsComplete(std::uint32_t value);
    std::uint32_t TotalParts() const { return FParts.TotalParts(); }
    void SetTotalParts(std::uint32_t value);
    int Percent() const { return FPercent; }
    void SetPercent(int value);
    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool value);
    bool ThemeAware() const { return FThemeAware; }
    void SetThemeAware(bool value);

    // Goes through SetPartsComplete, so the cap, the percentage and OnChange all apply. At
    // 2147483647 the sum is 2147483648, which is capped back to the same count.
    void StepPart() { SetPartsComplete(PartsComplete() + 1); }
    void IncParts(std::uint32_t n) { SetPartsComplete(PartsComplete() + n); }

    void SetBounds(int left, int top, int width, int height) override;

    // Fires only when the stored percentage really changes, whether it was set directly or came
    // from the part counts, and before the bar is repainted.
    TProgressChangeEvent OnChange;

    // Paints the whole picture into a device context of the control's size.
    void PaintTo(HDC dc);

protected:
    void Paint() override;
    void Notification(TComponent *component, TOperation operation) override;
    // Asked at each paint, so a new parent or theme setting counts from the next paint on.
    bool Themed() const;

private:
    void Changed() { Invalidate(); }

    TColor FBackColor = clWhite;
    TColor FBarColor = clHighlight;
    TBarStyle FBarStyle = bsTraditional;
    int FBevelWidth = 1;
    TColor FBorderColor = clBtnFace;
    TFrameStyleEx FBorderInner = fsNone;
    TFrameStyleEx FBorderOuter = fsLowered;
    int FBorderWidth = 0;
    TColor FFlatColor = clBtnShadow;
    int FFlatColorAdjustment = 30;
    // Extra space in pixels between the frame and the bar, 0 to 255.
    int FInteriorOffset = 0;
    int FNumSegments = 20;
    TOrientation FOrientation = orHorizontal;
    // The part counts, kept apart from FPercent: changes here can set the percentage, but not the
    // other way round.
    TProgressParts FParts;
    // The value that gets painted; its range is 0 to 65535, not 0 to 100.
    int FPercent = 0;
    // This default and the offset of 0 match what SetBarStyle sets for bsTraditional.
    bool FShowPercent = true;
    bool FThemeAware = true;
    // Needs the component notifications that Notification passes on to it.
    TFcFrameControllerLink FFrameController{this};
};

class TFcProgressBar : public TFcCustomProgressBar {
public:
    using TFcCustomProgressBar::TFcCustomProgressBar;
};

} // namespace corvale
