/*
 * Works out pane widths, interiors and caption positions for a status bar, along with its size
 * grip and the area left for child controls. PaneInteriorRect gives the rectangle that
 * PaneCaptionOrigin then places text in. TPaneScaler is the one stateful piece: it remembers the
 * previous width, so it has to see each resize in order. The remaining functions depend on their
 * arguments alone.
 */
#include "controls/logic/StatusBarLogic.h"

#include <cmath>

namespace corvale {

int PaneAutoWidth(bool hasCaption, int borderWidth, int captionWidth, int captionOffset, int defaultWidth)
{
    if (!hasCaption)
        return defaultWidth;
    // A caption of 40 with border 1 and offset 2 gives 2 + 40 + 2 + 6 = 50.
    return 2 * borderWidth + captionWidth + captionOffset + 6;
}

int PaneFrameInset(int frameStyle)
{
    switch (frameStyle) {
    case 0:
        return 0;
    case 1:
    case 8:
    case 9:
        return 1;
    default:
        return 2;
    }
}

TRect PaneInteriorRect(TRect client, int frameStyle, int borderWidth, bool clockAtSizeGrip)
{
    // The frame's thickness adds to the border on every side: style 1 with borderWidth 2 insets by
    // 3.
    const int inset = borderWidth + PaneFrameInset(frameStyle);
    TRect r = InflateRect(client, -inset, -inset);
    if (clockAtSizeGrip)
        r.Right -= 12;
    return r;
}

TPoint PaneCaptionOrigin(TRect interior, TPaneAlignment alignment, int captionOffset, int textHeight)
{
    TPoint p;
    // X is the text's left edge, right edge or middle depending on the alignment, so the text must
    // be drawn with the matching horizontal alignment.
    switch (alignment) {
    case TPaneAlignment::Left:
        p.X = interior.Left + captionOffset + 1;
        break;
    case TPaneAlignment::Right:
        p.X = interior.Right - captionOffset - 1;
        break;
    case TPaneAlignment::Center:
        p.X = interior.Left + (interior.Right - interior.Left) / 2;
        break;
    }
    p.Y = interior.Top + (interior.Bottom - interior.Top - textHeight) / 2;
    return p;
}

std::vector<int> TPaneScaler::Resize(int width, const std::vector<int> &paneWidths, bool autoScale)
{
    std::vector<int> out = paneWidths;
    if (FirstResize) {
        // The first call has no earlier width to scale from, so it only records this one and
        // returns the panes unchanged.
        FirstResize = false;
        LastWidth = width;
        return out;
    }
    WidthChange = width - LastWidth;
    if (autoScale && !out.empty() && WidthChange != 0 && LastWidth != 0) {
        for (int &w : out) {
            // Each pane takes its share of the change: going from 200 to 300, a pane of 50 has
            // ratio 0.25 and grows to 75. LastWidth must keep the old width until the loop ends.
            // Shares are rounded one by one, so their sum can differ slightly from the change.
            const float ratio = static_cast<float>(w) / static_cast<float>(LastWidth);
            w += static_cast<int>(std::nearbyint(static_cast<float>(WidthChange) * ratio));
        }
    }
    LastWidth = width;
    return out;
}

TRect GripRect(int width, int height) { return Rect(width - 13, 0, width, height); }

std::array<TRect, 6> GripSquares(int r, int b)
{
    // The 2-pixel squares form a triangle in the bottom right corner, three in the right column,
    // then two, then one, at steps of 4 pixels.
    const TPoint corners[6] = {{r - 4, b - 12}, {r - 4, b - 8}, {r - 4, b - 4},
                               {r - 8, b - 8},  {r - 8, b - 4}, {r - 12, b - 4}};
    std::array<TRect, 6> out;
    for (int i = 0; i < 6; ++i)
        out[i] = Bounds(corners[i].X, corners[i].Y, 2, 2);
    return out;
}

TGripPasses ClassicGrip(TRect r)
{
    // The second pass repeats the squares one pixel further left and up, so the two overlap when
    // drawn.
    return {GripSquares(r.Right - 1, r.Bottom), GripSquares(r.Right - 2, r.Bottom - 1)};
}

TRect StatusBarChildArea(TRect client, bool themed, bool simpleStatus)
{
    TRect r = client;
    if (!themed) {
        r.Bottom += 1;
        if (simpleStatus) {
            // Top is assigned rather than shifted in the unthemed cases, which presumes a client
            // area starting at 0; the themed case moves the existing edges.
            r.Top = 2;
        } else {
            r.Top = 1;
            r.Left -= 1;
            r.Right += 1;
        }
    } else if (simpleStatus) {
        r.Left += 1;
        r.Top += 1;
        r.Right -= 1;
    }
    return r;
}

} // namespace corvale
