#pragma once
// The geometry of a tab control: every tab is laid out and shaped as if the
// tabs stood on top of the card, left to right (virtual top coordinates), and
// every point is then mapped into client coordinates by the orientation and
// sequence. Strip, card and display rectangles, tab rectangles and polygons.
#include "controls/logic/TabData.h"

#include <vector>

namespace corvale {

// The properties that decide where tabs go and what shape they have.
struct TTabSettings {
    TFcTabOrientation TabOrientation = toTop;
    TFcTabSequence TabSequence = tsStandard;
    TFcTabStyle TabStyle = tsSingleSlant;
    TOrientation TextOrientation = orHorizontal;
    TFcImagePosition ImagePosition = ipLeft;
    bool SoftCorners = false;
    bool MultiLine = false;
    bool AlignTabs = false;
    bool CardVisible = true;
    bool ShowCardFrame = true;
    bool ShowFullFrame = true;
    bool ShowShadow = true;
    bool ShowCloseButton = false;
    bool BoldCurrentTab = false;
    int Margin = 0;
    int RowIndent = 5;
    int RowOverlap = 5;
    int CutCornerSize = 6;
    int TabOverlap = -1;
    int TabWidth = 0;
    int TabHeight = 0;
    int ImageMargin = 2;
};

class TTabGeometry {
public:
    TTabSettings S;
    TFcTabDataList Tabs;
    int Width = 300, Height = 100; // of the control (its client area)
    int FixedDimension = 0;
    int Rows = 1;
    int FirstTab = 0;
    int TabIndex = -1;
    bool NeedScroller = false;
    int ScrollerButtonSize = 0;

    bool Vertical() const { return S.TabOrientation == toLeft || S.TabOrientation == toRight; }
    bool Reverse() const { return S.TabSequence == tsReverse; }
    bool VerticalText() const { return S.TextOrientation == orVertical; }
    int Count() const { return Tabs.Count(); }
    bool ValidIndex(int i) const { return i >= 0 && i < Count(); }
    int FirstVisible() const;
    int LastVisible() const;

    int TabOverlapFor(int depth) const;
    int TabStripDepth() const;
    TRect TabStripRect() const;
    int TabStripLength() const;
    int ScrollOffset() const;
    TPoint VirtualToClient(TPoint p) const;
    // Maps both corners and orders the result.
    TRect VirtualToClient(const TRect &r) const;
    TRect VirtualTabRect(int index) const;
    TRect TabRect(int index) const { return VirtualToClient(VirtualTabRect(index)); }
    std::vector<TPoint> TabShape(int index) const;
    std::vector<TPoint> ClientTabShape(int index) const;
    // How many points TabShape gives for the current style.
    int ShapePointCount() const;
    TRect CardRect(int row) const;
    TRect DisplayRect() const;

    // The close button's side: ScrollerButtonSize when it is shown and there are tabs.
    int CloseButtonSide() const { return S.ShowCloseButton && Count() > 0 ? ScrollerButtonSize : 0; }
    // The tab lies wholly inside the scrolled strip.
    bool IsTabShown(int index) const;
};

} // namespace corvale
