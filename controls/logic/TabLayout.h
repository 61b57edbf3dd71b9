#pragma once
// Tab layout: measuring captions, the size of each tab, the depth of a row
// (FixedDimension), placing tabs in one row or several, justifying rows,
// deciding whether the tabs need scrolling, scrolling them, and the hit test
// that tells which tab lies under a point. Text is measured through an
// injected measurer so that the rules run without a window.
#include "base/Text.h"
#include "controls/logic/TabGeometry.h"

#include <functional>
#include <string>
#include <vector>

namespace corvale {

// What layout asks of the control's fonts and images.
class ITabMeasurer {
public:
    virtual ~ITabMeasurer() = default;
    // Width and height of one line (accelerators already removed) in the tab
    // font, unrotated; bold when asked. (0, 0) when the measurement fails.
    virtual TSize LineExtent(const std::string &line, bool bold) = 0;
    // Size of one image of the control's image list, (0, 0) without one.
    virtual TSize ImageSize() = 0;
    // |Font.Height| of the control's font.
    virtual int FontHeight() = 0;
};

// A caption's lines, split at CR LF (an empty caption has none).
std::vector<std::string> SplitTabCaption(const std::string &caption);

// Keys of the keyboard walk.
enum TTabKey { tkHome, tkEnd, tkLeft, tkUp, tkRight, tkDown };

class TTabLayout : public TTabGeometry {
public:
    // True after creation and after anything that moves tabs.
    bool LayoutDirty = true;

    // (largest line width, sum of heights) for horizontal text; lines side by
    // side for vertical text.
    TSize TextExtent(ITabMeasurer &m, const std::string &text, bool bold) const;
    TSize TabContentSize(ITabMeasurer &m, int index) const;
    // Outer size of a tab from its content size and the largest content size.
    TSize TabSize(TSize content, TSize maxContent) const;
    // Sizes, FixedDimension, ScrollerButtonSize, rows, rectangles, justification.
    void CalcTabRects(ITabMeasurer &m);
    // NeedScroller and a FirstTab that indexes a tab that is shown.
    void UpdateScrollState();
    // The current tab's row moves next to the card (several rows only).
    void BringRowForward(int current);
    // Moves FirstTab one shown tab on; false when it could not move.
    bool ScrollTabs(bool forward);
    // Keeps the current tab in view after it changed; true when FirstTab moved.
    bool KeepInView(int index);
    // The tab under a client point, or -1. inRegion tests a point against a
    // tab's true outline (its polygon region).
    int TabAtPos(TPoint p, const std::function<bool(int index, TPoint p)> &inRegion) const;
    // Direction of the arrow keys and start of Home and End for the orientation.
    bool KeyGoesForward(TTabKey key) const;
    bool HomeStartsAtLast() const;

private:
    int StripLengthFor(int a) const;
    int CountRows(const std::vector<int> &lengths, const std::vector<int> &visible) const;
    void PlaceTabs(const std::vector<int> &lengths, const std::vector<int> &visible);
    void JustifyRows(const std::vector<int> &visible);
};

// A point inside a polygon (even-odd rule), for hit tests without a region.
bool PointInPolygon(const std::vector<TPoint> &polygon, TPoint p);

} // namespace corvale
