/*
 * Converts check list items to and from their packed text, positions the glyph beside the text,
 * and tracks a toggle between press and release. PackLine and UnpackLine share one fixed layout
 * and must change together. A toggle armed by MouseDown or KeyDown stays armed until Done.
 */
#include "controls/logic/CheckListLogic.h"

namespace corvale {

std::string PackLine(const std::string &text, const TPacket &packet)
{
    std::string line = "&";
    line += packet.Enabled ? '1' : '0';
    line += ' ';
    line += static_cast<char>('0' + static_cast<int>(packet.State));
    line += ' ';
    return line + text;
}

bool UnpackLine(const std::string &line, std::string &text, TPacket &packet)
{
    // "&1 2 Beta" reads as enabled, state 2, "Beta"; five characters alone give an empty text. On
    // failure the outputs stay untouched.
    if (line.size() < 5 || line[0] != '&')
        return false;
    const char state = line[3];
    if (state < '0' || state > '2')
        return false;
    packet.Enabled = line[1] == '1';
    packet.State = static_cast<TCheckBoxState>(state - '0');
    text = line.substr(5);
    return true;
}

TRect GlyphStrip(const TRect &item, int glyphWidth, bool rightToLeft)
{
    TRect r = item;
    if (rightToLeft)
        r.Left = r.Right - (glyphWidth + 4);
    else
        r.Right = r.Left + glyphWidth + 4;
    return r;
}

TRect GlyphStripPaintRect(const TRect &item, int glyphWidth, int glyphHeight, int itemHeight, bool rightToLeft)
{
    TRect r = GlyphStrip(item, glyphWidth, rightToLeft);
    // A 13-pixel glyph in a 20-pixel item gives an inset of 3, leaving a strip 14 high.
    const int inset = (itemHeight - glyphHeight) / 2;
    r.Top += inset;
    r.Bottom -= inset;
    return r;
}

TPoint GlyphPosition(const TRect &textRect, int glyphWidth, int glyphHeight, int itemHeight, bool rightToLeft)
{
    const int x = rightToLeft ? textRect.Right + 4 : textRect.Left - glyphWidth - 4;
    return TPoint{x, textRect.Top + (itemHeight - glyphHeight) / 2};
}

void TCheckListToggle::MouseDown(int itemIndex, bool onGlyph, bool toggleOnItemClick)
{
    if (!toggleOnItemClick && !onGlyph)
        return;
    FPending = true;
    // MouseUp compares against this item, so releasing over another one does not toggle.
    FItem = itemIndex;
}

void TCheckListToggle::KeyDown(unsigned virtualKey, int itemIndex)
{
    FItem = itemIndex;
    if (virtualKey == 0x20)
        FPending = true;
}

} // namespace corvale
