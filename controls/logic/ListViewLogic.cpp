/*
 * Computes header layout, sorting, sizing, scrolling and menu choices for a report list as plain
 * values, without touching a window. LayoutHeaderItem takes its box from SortArrowRect, tests it
 * with SortArrowFits and moves the caption aside; SortArrowTriangle turns such a box into the
 * points to fill. The other functions are independent rules. Only TAlphaSortCycle carries state
 * from call to call: the column whose next click sorts descending.
 */
#include "controls/logic/ListViewLogic.h"

#include <algorithm>
#include <climits>

namespace corvale {

TRect SortArrowRect(const TRect &t)
{
    // The size is half the sum of top and bottom, as the header has always
    // drawn it; with the header's 2-pixel top edge that is its height.
    const int s = (t.Top + t.Bottom) / 2;
    TRect b;
    b.Left = t.Left;
    b.Right = t.Left + s;
    // A text rectangle from y 2 to 15 gives s = 17 / 2 = 8, Top = (17 - 7) / 2 - 1 = 4 and Bottom
    // = 4 + 8 - 1 = 11.
    b.Top = ((t.Top + t.Bottom - (s - 1)) / 2) - 1;
    b.Bottom = b.Top + s - 1;
    return b;
}

std::array<TPoint, 3> SortArrowTriangle(const TRect &box, bool descending)
{
    const int h = box.Bottom - box.Top;
    const int s = (3 * h) / 4;
    // The odd width puts the apex on a middle pixel. A box from y 4 to 11 gives h = 7, s = 5, w =
    // 9 and y0 = 6: ascending, the apex is at Left + 4, y 6, and the base runs from Left to Left +
    // 8 at y 10.
    const int w = 2 * s - 1;
    const int y0 = box.Bottom - s;
    if (!descending)
        return {TPoint{box.Left + w / 2, y0}, TPoint{box.Left, y0 + s - 1}, TPoint{box.Left + w - 1, y0 + s - 1}};
    return {TPoint{box.Left + w / 2, y0 + s - 1}, TPoint{box.Left, y0}, TPoint{box.Left + w - 1, y0}};
}

bool SortArrowFits(int columnWidth, const TRect &box) { return columnWidth > 2 * box.Width(); }

THeaderItemLayout LayoutHeaderItem(const THeaderItemInput &in)
{
    THeaderItemLayout out;
    TRect t = in.TextRect;
    // The box is recorded even when the arrow is not to be painted, so Arrow has to be tested
    // before ArrowBox is used.
    auto place = [&](const TRect &box) {
        out.ArrowBox = box;
        out.Arrow = in.SortColumn && SortArrowFits(in.ColumnWidth, box);
    };
    // A box moved so that it ends 5 pixels inside the text rectangle's right edge.
    auto atRight = [&](const TRect &box) { return OffsetRect(box, t.Width() - box.Width() - 5, 0); };
    bool arrowAfterCaption = false;
    switch (in.Mode) {
    case hsdmNone:
        break;
    case hsdmLeftAlign:
        if (in.SortColumn && in.ColumnWidth > 15) {
            TRect b = SortArrowRect(t);
            place(b);
            t.Left = b.Right + 5;
        }
        break;
    case hsdmRightOfText:
        if (in.Align == lcaLeft) {
            arrowAfterCaption = true;
        } else if (in.SortColumn) {
            // The rectangle takes the caption's height before the box is made, so the arrow is
            // sized and placed by the caption. The shortened rectangle is also what Text returns.
            t.Bottom = t.Top + in.CaptionExtent.cy;
            TRect b = atRight(SortArrowRect(t));
            place(b);
            // In a rectangle from x 0 to 100 a box 8 wide stands at 87 to 95. A right-aligned
            // caption then ends at 82; any other gives up 13 on both sides, 13 to 87, which keeps
            // its centre in place.
            if (in.Align == lcaRight) {
                t.Right = b.Left - 5;
            } else {
                const int d = b.Width() + 5;
                t.Left += d;
                t.Right -= d;
            }
        }
        break;
    case hsdmRightAlign: {
        TRect b = atRight(SortArrowRect(t));
        place(b);
        if (in.SortColumn)
            t.Right = b.Left - 5;
        break;
    }
    }
    // This step follows the switch so that a left arrow stands before the image, and precedes the
    // arrow after the caption, which needs the caption's final left edge.
    if (in.ImageWidth >= 0) {
        out.Image = true;
        out.ImageAt = {t.Left, t.Top};
        t.Left += in.ImageWidth + 4;
    }
    out.Text = t;
    if (arrowAfterCaption) {
        // The caption is drawn where it stands; the arrow follows what shows
        // of it (an ellipsised caption ends at the rectangle's right edge).
        const int shown = std::min(in.CaptionExtent.cx, std::max(0, t.Width()));
        // SortArrowRect reads the left, top and bottom edges only. A caption at x 6 showing 40
        // pixels puts the arrow's left edge at 51.
        TRect extent{t.Left + shown + 5, t.Top, t.Left + 2 * shown + 5, t.Top + in.CaptionExtent.cy};
        place(SortArrowRect(extent));
    }
    return out;
}

int HeaderItemFormat(int oldFormat, TFcLVHeaderSortDisplayMode mode, bool hasImage)
{
    constexpr int justifyMask = 0x3, string = 0x4000, image = 0x800, ownerDraw = 0x8000;
    // The mask drops every other old bit, so nothing builds up over repeated calls: 0x4002 becomes
    // 0x8002 in an arrow mode, and 0x4802 under hsdmNone with an image.
    int format = oldFormat & justifyMask;
    if (mode == hsdmNone)
        format |= string | (hasImage ? image : 0);
    else
        format |= ownerDraw;
    return format;
}

TFcLVHeaderSortDisplayMode SortDisplayModeFor(TFcLVHeaderSortDisplayMode requested, std::uint32_t comCtlMajorMinor)
{
    return comCtlMajorMinor < 0x00040046u ? hsdmNone : requested;
}

bool SortMarkRefreshesFormats(std::uint32_t comCtlMajorMinor) { return comCtlMajorMinor >= 0x00060000u; }

namespace {
unsigned char Fold(char c)
{
    auto u = static_cast<unsigned char>(c);
    // Folding goes to upper case, which decides where the bytes between the two alphabets sort:
    // '_' (95) comes after every letter. The unsigned type puts bytes from 128 up after ASCII.
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}
} // namespace

int CompareItemTexts(const std::string &a, const std::string &b)
{
    int r = 0;
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n && r == 0; ++i) {
        const unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y)
            r = x < y ? -1 : 1;
    }
    if (r == 0 && a.size() != b.size())
        r = a.size() < b.size() ? -1 : 1;
    // The length rule has put the empty text first, and these two tests turn that round: "abc"
    // against "" goes from 1 to -1. Two empty texts stay equal at 0.
    if (r > 0 && b.empty())
        r = -1;
    if (r < 0 && a.empty())
        r = 1;
    return r;
}

const std::string &ItemColumnText(const std::string &caption, const std::vector<std::string> &subItems,
                                  int column)
{
    // A static string gives the returned reference something that outlives the call. The other
    // references last only as long as the caller's caption and subItems.
    static const std::string none;
    if (column == 0)
        return caption;
    if (column < 0 || static_cast<std::size_t>(column - 1) >= subItems.size())
        return none;
    return subItems[static_cast<std::size_t>(column - 1)];
}

TAlphaSortCycle::TStep TAlphaSortCycle::Click(int column)
{
    if (column != FLast) {
        FLast = column;
        return {column, false};
    }
    // Clearing the memory makes a third click ascending again, and LastColumn returns -1 after a
    // descending click.
    FLast = -1;
    return {column, true};
}

std::optional<int> StretchedLastColumnWidth(const std::vector<int> &widths, int clientWidth, int vScrollWidth,
                                            bool reserveScrollBar)
{
    if (widths.empty())
        return std::nullopt;
    long long others = 0;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i)
        others += widths[i];
    // Widths 100 and 80 in a client of 300 with a 17-pixel bar reserved leave 283 - 100 = 183 for
    // the last column. Its present width is not part of the sum.
    const long long available = clientWidth - (reserveScrollBar ? vScrollWidth : 0);
    if (available <= others)
        return std::nullopt;
    return static_cast<int>(std::max<long long>(available - others, 5));
}

int WheelScrollPixels(std::uint32_t wheelLines, int pixelsPerLine, int pageHeight)
{
    constexpr std::uint32_t pageScroll = 0xFFFFFFFFu; // the system's "one screen per notch"
    // The page setting has to be tested before the multiplication, which would take it for a line
    // count. Three lines of 16 pixels give 48.
    if (wheelLines == pageScroll)
        return std::max(pageHeight, 1);
    const long long pixels = static_cast<long long>(wheelLines) * pixelsPerLine;
    return static_cast<int>(std::min<long long>(pixels, INT_MAX));
}

TItemMenuAction ItemMenuAction(bool hasFocusedItem, bool focusedSelected, bool anySelected, bool clickOnItem)
{
    if (clickOnItem)
        return imaItemAtPoint;
    // This test comes before the selection tests, so without a focused item the plain pop-up is
    // chosen even when items are selected.
    if (!hasFocusedItem)
        return imaPlainPopup;
    if (focusedSelected)
        return imaFocusedItem;
    return anySelected ? imaFirstSelectedItem : imaPlainPopup;
}

} // namespace corvale
