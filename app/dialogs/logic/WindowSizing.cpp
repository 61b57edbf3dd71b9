/*
 * Maps a point of a window to the edge or corner it would size, testing corners before plain edges
 * so that a corner wins where both match.
 */
#include "app/dialogs/logic/WindowSizing.h"

namespace corvale {

TSizingZone SizingZoneAt(TPoint P, int Width, int Height, int Band, int Corner)
{
    // Width and Height are already outside: in a window 200 wide the last column is 199.
    if (P.X < 0 || P.Y < 0 || P.X >= Width || P.Y >= Height)
        return TSizingZone::None;
    const bool left = P.X < Band, right = P.X >= Width - Band;
    const bool top = P.Y < Band, bottom = P.Y >= Height - Band;
    if (!left && !right && !top && !bottom)
        return TSizingZone::None;
    // On an edge, the stretch nearest a corner sizes both ways.
    const bool nearLeft = P.X < Corner, nearRight = P.X >= Width - Corner;
    const bool nearTop = P.Y < Corner, nearBottom = P.Y >= Height - Corner;
    // With size 200 by 100, Band 4 and Corner 16, the point (10, 2) lies in the top band and
    // within 16 of the left, so it is TopLeft; (10, 10) lies in no band and was None above.
    if ((top && nearLeft) || (left && nearTop))
        return TSizingZone::TopLeft;
    if ((top && nearRight) || (right && nearTop))
        return TSizingZone::TopRight;
    if ((bottom && nearLeft) || (left && nearBottom))
        return TSizingZone::BottomLeft;
    if ((bottom && nearRight) || (right && nearBottom))
        return TSizingZone::BottomRight;
    if (left)
        return TSizingZone::Left;
    if (right)
        return TSizingZone::Right;
    return top ? TSizingZone::Top : TSizingZone::Bottom;
}

} // namespace corvale
