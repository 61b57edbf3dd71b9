#pragma once
// The window-free rules of the check list: the state and enabled flag each
// item carries, their packed text form ("&1 1 Alpha"), where the glyph goes,
// and when a press, a release or the space bar toggles an item.
#include "base/Geometry.h"
#include "controls/logic/GlyphButtonLogic.h"

#include <string>

namespace corvale {

// The state and enabled flag of one item.
struct TPacket {
    TCheckBoxState State = cbUnchecked;
    bool Enabled = true;
    friend bool operator==(const TPacket &, const TPacket &) = default;
};

// "&" + enabled (0 or 1) + " " + state (0, 1 or 2) + " " + text.
std::string PackLine(const std::string &text, const TPacket &packet);
// Reads a packed line. False for a line that is not one: it does not begin
// with "&", is shorter than the five characters before the text, or carries
// a state other than 0, 1 or 2 (such a line is taken as plain text).
bool UnpackLine(const std::string &line, std::string &text, TPacket &packet);

// The strip of an item that holds its glyph: from the item's (unindented)
// left edge, glyph width + 4 wide (at the right edge reading right to left).
TRect GlyphStrip(const TRect &item, int glyphWidth, bool rightToLeft);
// The strip less the space above and below the glyph: what a state change repaints.
TRect GlyphStripPaintRect(const TRect &item, int glyphWidth, int glyphHeight, int itemHeight, bool rightToLeft);
// Where the glyph is drawn, from the indented text rectangle.
TPoint GlyphPosition(const TRect &textRect, int glyphWidth, int glyphHeight, int itemHeight, bool rightToLeft);
// The item height that fits the glyph and the font.
inline int CheckListItemHeight(int glyphHeight, int fontHeight)
{
    return glyphHeight + 4 > fontHeight ? glyphHeight + 4 : fontHeight;
}
// The built-in glyphs' size, and the cells of a custom glyph strip.
constexpr int CheckListGlyphSize = 13;
constexpr int CheckListGlyphCells = 6;
// The cell of a custom glyph strip: 0..2 by state, 3..5 when disabled.
inline int CheckListGlyphCell(TCheckBoxState state, bool enabled) { return static_cast<int>(state) + (enabled ? 0 : 3); }

// A toggle by mouse or space bar waits for the release.
class TCheckListToggle {
public:
    bool Pending() const { return FPending; }
    int Item() const { return FItem; }

    // A left-button press on an item (the press has already made it current).
    void MouseDown(int itemIndex, bool onGlyph, bool toggleOnItemClick);
    // A left-button release: whether the item toggles now.
    bool MouseUp(int itemIndex, bool inClient) const { return FPending && itemIndex == FItem && inClient; }
    // Every key down records the current item; the space bar also arms a toggle.
    void KeyDown(unsigned virtualKey, int itemIndex);
    bool KeyUp(unsigned virtualKey) const { return virtualKey == 0x20 && FPending; }
    // The change query was reached (allowed or vetoed).
    void Done() { FPending = false; }

private:
    bool FPending = false;
    int FItem = 0;
};

// Whether an item can be toggled at all.
inline bool CanToggleItem(int index, bool enabled, bool groupItem) { return index >= 0 && enabled && !groupItem; }

} // namespace corvale
