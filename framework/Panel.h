/*
 * Declares a panel whose bevel and border settings decide how much room its children get, while
 * its caption is drawn over the full client area.
 */
#pragma once
// TCustomPanel: a windowed container that paints itself, with a caption, an
// optional bevel and a BorderWidth band that its children stay out of.
#include "framework/CustomControl.h"

namespace corvale {

// Of these values, bvNone alone takes no room from the children.
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value) { FFullRepaint = value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }

protected:
    void CreateParams(TCreateParams &params) override;
    // Narrows the rectangle by the border and then the bevels, after the base class has had its
    // turn.
    void AdjustClientRect(TRect &rect) override;
    void Paint() override;

private:
    TAlignment FAlignment = taCenter;
    TPanelBevel FBevelOuter = bvRaised;
    TPanelBevel FBevelInner = bvNone;
    // Width of a single bevel: with both inner and outer on, each side gives up twice this.
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    bool FFullRepaint = true;
    bool FLocked = false;
};

} // namespace corvale
