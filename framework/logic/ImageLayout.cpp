/*
 * Computes the picture's rectangle, with stretching taking precedence over centring.
 */
#include "framework/logic/ImageLayout.h"

namespace corvale {

TRect ImageDestRect(const TRect &client, TSize picture, bool stretch, bool center)
{
    if (stretch)
        return client;
    // A larger picture overhangs evenly: width 140 in a client of 100 starts at -20.
    if (center)
        return Bounds(client.Left + (client.Width() - picture.cx) / 2, client.Top + (client.Height() - picture.cy) / 2,
                      picture.cx, picture.cy);
    return Bounds(client.Left, client.Top, picture.cx, picture.cy);
}

} // namespace corvale
