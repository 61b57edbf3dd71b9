#pragma once
// The window-free rules of the bit button and the menu button: the standard
// kinds, how many cells a glyph strip holds, where the glyph and the caption
// go, where a dropped menu opens and when a press only closes it.
#include "base/Geometry.h"
#include "base/ModalResult.h"
#include "controls/logic/ToolButtonLogic.h"

#include <cstdint>

namespace corvale {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

struct TBitBtnKindInfo {
    const char *Caption;
    const char *Resource;
    TModalResult ModalResult;
    bool Default;
    bool Cancel;
};
// The row of a kind other than bkCustom (bkCustom gives an empty row).
const TBitBtnKindInfo &BitBtnKindInfo(TBitBtnKind kind);

// Whether the button still is its kind: the role flags and modal result match
// the table and the glyph was not replaced; bkCustom always matches.
bool BitBtnMatchesKind(TBitBtnKind kind, bool isDefault, bool cancel, TModalResult modalResult,
                       bool glyphModified);

// NumGlyphs after the glyph became width x height: width div height when it
// divides evenly (1 when that exceeds 4), else unchanged.
int NumGlyphsForGlyph(int width, int height, int current);

struct TBitBtnGeometry {
    TRect Content;        // the push button's content rectangle
    bool ShowPressed = false;
    bool ThemedShift = false; // ThemeAware with a visual style active
    TButtonLayout Layout = blGlyphLeft;
    int Margin = 2;
    int Spacing = 4;
    int GlyphWidth = 0, GlyphHeight = 0;
    int CaptionHeight = 0; // measured; used when Margin is -1
    int ControlHeight = 0;
};
TRect BitBtnCaptionRect(const TBitBtnGeometry &g);
TRect BitBtnGlyphRect(const TBitBtnGeometry &g);

// Menu button: the x of the menu's left edge, moved so that its right edge
// lines up with the button's when it would pass the work area's right edge.
int MenuDropLeft(int buttonLeft, int buttonWidth, int menuWidth, int workRight);

// A press within 100 ms of a menu closing is the press that closed it. The
// tick difference is unsigned, so the guard holds across the counter's wrap.
bool PressClosedMenu(std::uint32_t lastDropTime, std::uint32_t now);

} // namespace corvale
