#pragma once
// The window-free rules of tab painting: the order in which cards and tabs
// are drawn, the colours of a tab's background and caption, its highlight
// bar, where its content and caption lines go, and the outline and card-frame
// commands that the control replays with a pen.
#include "controls/logic/ButtonLogic.h"
#include "controls/logic/Gradient.h"
#include "controls/logic/TabGeometry.h"

#include <cstdint>
#include <vector>

namespace corvale {

// One step of painting: a card (of a row) or a tab.
struct TTabDrawStep {
    bool Card = false;
    int Index = 0; // the row of a card, the index of a tab
    friend bool operator==(const TTabDrawStep &, const TTabDrawStep &) = default;
};
// Back rows and their cards first, tabs in falling index order so each lies
// over the one after it, then the current tab, then the front card.
std::vector<TTabDrawStep> TabDrawOrder(const TTabGeometry &g);

struct TTabBackground {
    bool Gradient = false;
    TColor Fill = clNone; // the flat fill, or the gradient's start
    TColor Stop = clNone; // the gradient's end
    TGradientDirection Direction = gdHorizontalEnd;
    friend bool operator==(const TTabBackground &, const TTabBackground &) = default;
};
struct TTabColorInput {
    bool Current = false;
    bool UseColoredTabs = false;
    bool UseGradients = true;
    bool HighColor = true;
    TColor ControlColor = clBtnFace;
    TColor TabColor = clBtnFace;
    TColor Unselected = clWindow; // TabColors.Unselected
    TColor Shadow = clBtnFace;    // TabColors.Shadow
};
TTabBackground TabBackground(const TTabColorInput &in, TFcTabOrientation orientation);

enum class TTabBar { None, Highlight, Hot };
// The text styles asked of OnGetTextColor for one caption (the disabled look
// asks twice: the light copy, then the caption), and the bar drawn with it.
struct TTabCaptionLook {
    std::vector<TFcTextStyle> Styles;
    TTabBar Bar = TTabBar::None;
};
struct TTabStateInput {
    bool Enabled = true;
    bool HotTrack = true;
    bool Hot = false;
    bool Current = false;
    TFcHotTrackStyle HotTrackStyle = htsTab;
};
TTabCaptionLook TabCaptionLook(const TTabStateInput &in);

struct TTabTextColors {
    TColor DisabledHighlight = clBtnHighlight;
    TColor DisabledShadow = clBtnShadow;
    TColor Selected = clBtnText;
    TColor Unselected = clBtnText;
};
// The colour of a style unless OnGetTextColor handles it.
TColor DefaultTextColor(TFcTextStyle style, const TTabTextColors &colors, TColor hotTrackColor,
                        TFcHotTrackStyle hotStyle);
// The hot bar's colour: the colour itself, or its complement.
TColor HotBarColor(TColor hotTrackColor, TFcHotTrackColorType type);
// The bar along the tab's far edge, from its client rectangle.
TRect TabBarRect(TFcTabOrientation orientation, const TRect &tab);

// The tab's client rectangle narrowed by its shape.
TRect TabContentRect(const TTabGeometry &g, int index);
// Where the focus rectangle goes, from the text area.
TRect TabFocusRect(const TTabGeometry &g, const TRect &textArea);

// Caption lines: each line's unrotated extent in, each line's TextOut origin out.
struct TCaptionAlignment {
    TFcHorizontalAlignment Horizontal = haCenter;
    TFcVerticalAlignment Vertical = vaCenter;
};
std::vector<TPoint> PlaceCaptionLines(const TTabGeometry &g, TRect area, const std::vector<TSize> &lines,
                                      TCaptionAlignment align);
// How far the next piece of a line starts from the previous one's origin.
TPoint NextPieceOffset(const TTabGeometry &g, TSize pieceExtent);

// The outline command list: codes, each followed by its point where it takes one.
enum TOutlineCode : std::int32_t {
    ocFrameColor = 0,
    ocNothing = 1,
    ocHeader = 2, // (kind 0 tab / 1 card, index)
    ocMoveTo = 3,
    ocLineTo = 4,
    ocSoftLine30 = 5,
    ocSoftLine15 = 6,
};
using TOutlineCommands = std::vector<std::int32_t>;
// The tab's outline without its card side; throws when the shape's point
// count does not match its style.
TOutlineCommands TabOutline(const TTabGeometry &g, int index);
// The frame of a row's card, open where the current tab meets the front card.
TOutlineCommands CardFrame(const TTabGeometry &g, int row, bool withShadow);

// The scroller and close button at the far end of the strip; (-width - 1,
// -height - 1) hides the scroller when it is not needed.
TRect ScrollerBounds(const TTabGeometry &g);
TRect CloseButtonBounds(const TTabGeometry &g);
// Which half scrolls forward, and whether each half can scroll now.
bool ScrollerHalfForward(const TTabGeometry &g, int half);
bool ScrollerHalfEnabled(const TTabGeometry &g, int half);

} // namespace corvale
