/*
 * Places drop buttons by plain integer arithmetic on the sizes passed in. The edit's functions
 * work from either side of the window, while the flat button is tied to the right edge and its
 * rectangle feeds the arrow.
 */
#include "controls/logic/DropButtonLogic.h"

namespace corvale {

int EditDropButtonClientCut(int scrollWidth, bool themes) { return scrollWidth - (themes ? 1 : 0); }

TRect EditDropButtonRect(int width, int height, int inset, int scrollWidth, bool atLeft)
{
    TRect r{inset, inset, width - inset, height - inset};
    if (atLeft)
        r.Right = r.Left + scrollWidth;
    else
        r.Left = r.Right - scrollWidth;
    return r;
}

TRect EditDropButtonHotStrip(const TRect &client, int scrollWidth, bool atLeft)
{
    const int w = scrollWidth + 2;
    if (atLeft)
        return {client.Left - w, client.Top - 2, client.Left, client.Bottom + 2};
    return {client.Right, client.Top - 2, client.Right + w, client.Bottom + 2};
}

TRect FlatDropButtonRect(int width, int height, int scrollWidth, bool printing)
{
    // Here the button is exactly scrollWidth wide; otherwise it reaches two pixels further right
    // and down.
    if (printing)
        return {width - scrollWidth - 4, 0, width - 4, height - 4};
    return {width - scrollWidth - 4, 0, width - 2, height - 2};
}

std::array<TPoint, 3> FlatDropArrow(const TRect &button, int scrollWidth, int height, TDropArrowShift shift)
{
    // For a button at Left 83, Top 0 with scrollWidth 17 and height 20, the hot arrow's tip is
    // (91, 10) and its upper corners are (86, 5) and (96, 5).
    int cx = scrollWidth / 2 + button.Left;
    int cy = height / 2 + button.Top;
    if (shift == dasCold)
        --cx;
    else if (shift == dasPressed) {
        ++cx;
        ++cy;
    }
    return {TPoint{cx, cy}, TPoint{cx - 5, cy - 5}, TPoint{cx + 5, cy - 5}};
}

TRect DropButtonStrip(const TRect &client, int scrollWidth, bool atLeft)
{
    if (atLeft)
        return {client.Left, client.Top, client.Left + scrollWidth + 2, client.Bottom};
    return {client.Right - scrollWidth - 2, client.Top, client.Right, client.Bottom};
}

} // namespace corvale
