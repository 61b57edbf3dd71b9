#pragma once
// Where a caption goes inside a control: vertical placement of measured text
// and the passes of a raised, recessed or shadowed caption.
#include "base/Color.h"
#include "base/Geometry.h"

#include <vector>

namespace corvale {

enum TAlignmentVertical { avTop, avCenter, avBottom };
enum TTextStyle { tsNormal, tsRaised, tsRecessed, tsShadow };

// A button's caption rectangle for text h pixels high. Centring uses signed
// arithmetic, so a caption taller than its button starts above it instead of
// wrapping round to a huge offset.
TRect PlaceButtonCaption(TRect r, int h, TAlignmentVertical align);

// A panel's caption rectangle: inset by the margin, then placed vertically;
// the text never reaches below the rectangle it was given.
TRect PlacePanelCaption(TRect r, int margin, int h, TAlignmentVertical align);

struct TCaptionPass {
    TRect R;
    TColor Color;
    friend bool operator==(const TCaptionPass &, const TCaptionPass &) = default;
};

struct TCaptionStyle {
    bool Enabled = true;
    TTextStyle Style = tsNormal;
    bool LightTextStyle = false;
    int ShadowDepth = 2;
    bool RightAligned = false;
    TColor Highlight = clBtnHighlight;
    TColor Shadow = clBtnShadow;
    TColor Font = clBtnText;
};

// The passes that draw a button caption, back to front.
std::vector<TCaptionPass> CaptionPasses(TRect r, const TCaptionStyle &s);

} // namespace corvale
