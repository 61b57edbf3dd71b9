#pragma once
// The window-free rules of the check box and the radio button: which cell of a
// glyph strip shows a state, where the glyph and the caption go, how a check
// box cycles its state, and the colour maps that turn the library's key-colour
// glyphs into the control's colours. Every colour here is resolved RGB.
#include "base/Color.h"
#include "base/Geometry.h"
#include "controls/logic/ButtonLogic.h"
#include "controls/logic/CaptionLayout.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace corvale {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// A click of a check box: unchecked goes to grayed when allowed, else checked;
// checked to unchecked; grayed to checked.
TCheckBoxState NextCheckState(TCheckBoxState state, bool allowGrayed);

// Cells of a custom glyph strip (disabled wins over pressed).
int RadioGlyphCell(bool checked, bool pressed, bool enabled);
int CheckGlyphCell(TCheckBoxState state, bool pressed, bool enabled);

// Top-left of the glyph; glyphAtRight for a caption left of the glyph.
TPoint GlyphOrigin(int width, int height, int glyphWidth, int glyphHeight, bool glyphAtRight,
                   TAlignmentVertical vertical);
// The caption's rectangle: the client less 1 on each side, less the glyph and
// a gap of 4 on the glyph's side.
TRect GlyphCaptionRect(const TRect &client, int glyphWidth, bool glyphAtRight);
// The focus rectangle around a caption of textWidth pixels: the caption rectangle
// grown by 1, no wider than textWidth + 3, kept at its left edge (its right
// edge when reading right to left).
TRect GlyphFocusRect(const TRect &captionRect, int textWidth, bool rightToLeft);

// Takes a colour off the key colours, so that a frame or highlight colour that
// happens to equal one is not made transparent or window-coloured. A key whose
// red byte is $FF steps down instead of overflowing into green.
TColor AdjustGlyphColor(TColor color, TColor transparentColor, TColor winMaskColor);

// One pass from the picture's original colours to their replacements, so that
// a replacement that equals a later key is never replaced again.
class TKeyColorMap {
public:
    void Set(TColor key, TColor value);
    // The replacement of an RGB pixel, or the pixel itself.
    TColor Map(TColor pixel) const;
    const std::vector<std::pair<TColor, TColor>> &Entries() const { return FEntries; }

private:
    std::vector<std::pair<TColor, TColor>> FEntries;
};

struct TGlyphColorInputs {
    TColor FrameColor = clBtnShadow;
    TColor HighlightColor = clHighlight;
    TColor HotTrackColor = clHighlight;
    TFcHotTrackColorType HotTrackColorType = htctComplement;
    TColor DisabledColor = clBtnFace;
    TColor TransparentColor = clOlive;
    TColor WinMaskColor = clLime;
    bool ManyColors = true; // more than 256 colours on the display
    bool Enabled = true;
    bool Pressed = false;
    bool MouseOver = false;
};

// The hot pair of the hot-track look: H1 and H2.
std::pair<TColor, TColor> GlyphHotPair(TColor hotTrackColor, TFcHotTrackColorType type);
TKeyColorMap RadioGlyphColors(const TGlyphColorInputs &in);
TKeyColorMap CheckGlyphColors(const TGlyphColorInputs &in);

enum class TGlyphKind { RadioButton, CheckBox };

// What a state glyph stands on and what shows where it holds its key colour.
// Under a visual style the check box's part is drawn over the parent's
// background, transparent or not, and the radio button's over the control's
// colour. A transparent control shows the canvas under the glyph where it
// holds the key: the button face under a visual style (the style's parts
// stand on it), TransparentColor without one. An opaque control always turns
// TransparentColor into its own colour, so a button face inside a themed
// part stays as drawn.
struct TGlyphUnderlay {
    bool PartOverParent = false; // else over the control's colour
    TColor Key = 0;              // resolved
    bool KeyShowsUnder = false;  // else the control's colour
};
TGlyphUnderlay GlyphUnderlay(TGlyphKind kind, bool transparent, bool stylesActive, TColor transparentColor);

// The last keying of a drawn glyph, in one pass: the window-mask key becomes
// the window colour and the frame key clGreen the frame colour blended with
// the pixel at the control's corner.
TKeyColorMap GlyphFinalKeys(TColor winMaskColor, TColor frameColor, TColor cornerPixel);

} // namespace corvale
