// Tab layout with a fake measurer (every character 7 pixels wide, every line
// 16 high): sizes, row placement, several rows, justification, scrolling,
// hit testing, and which tab becomes current and with which events.
#include "controls/logic/TabSelection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Extents depend on the byte count alone, so expected sizes can be worked out by hand for ASCII
// captions: "Events" is 6 x 7 = 42 wide, or 6 x 8 = 48 in bold. The image size is zero unless a
// test sets it, so images add nothing.
struct FakeMeasurer : ITabMeasurer {
    int charWidth = 7, lineHeight = 16, boldExtra = 1;
    TSize image{0, 0};
    std::vector<std::string> measured;
    TSize LineExtent(const std::string &line, bool bold) override
    {
        measured.push_back(line);
        return {static_cast<int>(line.size()) * (charWidth + (bold ? boldExtra : 0)), lineHeight};
    }
    TSize ImageSize() override { return image; }
    int FontHeight() override { return -13; }
};

// Logs events in the order they arrive and answers true, meaning that the control still exists. A
// test must set layout before any rule runs, because Change reads the index through it. Changed
// leaves no entry, so repaint requests do not show in the expected logs.
struct Recorder : ITabSelectionHost {
    std::vector<std::string> log;
    std::vector<int> veto;
    TTabLayout *layout = nullptr;
    bool DoChanging(int newIndex, bool &allow) override
    {
        // Logged before the veto is looked up, so a refused tab still leaves a "changing" entry,
        // with no "change" after it.
        log.push_back("changing " + std::to_string(newIndex));
        for (int v : veto)
            if (v == newIndex)
                allow = false;
        return true;
    }
    bool Change() override
    {
        // Reads the index from the layout and not from an argument, so the entry also proves that
        // TabIndex was already written when the event fired.
        log.push_back("change " + std::to_string(layout->TabIndex));
        return true;
    }
    void Changed() override {}
    bool DoTabClick() override
    {
        log.push_back("tabclick");
        return true;
    }
};

// Without a shadow the strip reaches the last pixel, so its length is width - 1: 299 by default.
// Nothing is measured here; tests that look at rectangles call Layout first.
TTabLayout Control(std::vector<std::string> captions, int width = 300)
{
    TTabLayout l;
    l.Width = width;
    l.S.ShowShadow = false;
    for (const std::string &c : captions)
        l.Tabs.Add().Caption = c;
    return l;
}

// The order matters: whether a scroller is needed and which tab comes first depend on the
// rectangles, so these must be calculated before the scroll state.
void Layout(TTabLayout &l, FakeMeasurer &m)
{
    l.CalcTabRects(m);
    l.UpdateScrollState();
}

} // namespace

TEST(TabLayout, MainWindowRow)
{
    // "Events" (6 letters, 42 pixels) and "&User Accounts" (13 measured letters).
    FakeMeasurer m;
    TTabLayout l = Control({"Events", "&User Accounts"});
    Layout(l, m);
    EXPECT_EQ(l.FixedDimension, 16 + 6);
    // Each tab is its text width + ImageMargin 2 + 2 x 11 + 6; the next starts
    // ten pixels before the previous one's right end.
    EXPECT_EQ(l.Tabs.Items(0).Rect, (TRect{0, 0, 42 + 30, 22}));
    EXPECT_EQ(l.Tabs.Items(1).Rect, (TRect{62, 0, 62 + 91 + 30, 22}));
    EXPECT_FALSE(l.NeedScroller);
    EXPECT_EQ(l.FirstTab, 0);
    // Both arms come to 20 here: 16 + 4 is not above the cap of 20, so the sum itself is taken.
    EXPECT_EQ(l.ScrollerButtonSize, 16 + 4 > 20 ? 20 : 16 + 4);
}

TEST(TabLayout, CaptionMeasurement)
{
    struct Case {
        std::string caption;
        TSize horizontal, vertical;
    };
    // Horizontal text takes its widest line and the sum of the line heights: "ab" and "abcd" give
    // 28 x 32. That also shows "\r\n" counting as one break, since an extra empty line would make
    // it 48 high. Vertical text swaps the two, and an empty caption has no height at all.
    const Case cases[] = {
        {"", {0, 0}, {0, 0}},
        {"A&&B", {21, 16}, {16, 21}},       // "&&" is one "&"
        {"&File", {28, 16}, {16, 28}},      // the accelerator mark is not measured
        {"ab\r\nabcd", {28, 32}, {32, 28}}, // lines stacked, or side by side
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        FakeMeasurer m;
        TTabLayout l = Control({});
        EXPECT_EQ(l.TextExtent(m, c.caption, false), c.horizontal);
        l.S.TextOrientation = orVertical;
        EXPECT_EQ(l.TextExtent(m, c.caption, false), c.vertical);
    }
}

TEST(TabLayout, AcceleratorPieces)
{
    struct Case {
        const char *line, *before, *accel, *after;
    };
    // Joined together, the three pieces give the caption as shown. A doubled "&" becomes one
    // literal character and does not use up the mark, so in "Save && &Quit" the Q is still found;
    // a lone "&" at the end marks nothing and is dropped.
    const Case cases[] = {
        {"&User Accounts", "", "U", "ser Accounts"},
        {"Save && &Quit", "Save & ", "Q", "uit"},
        {"No mark", "No mark", "", ""},
        {"A&&B", "A&B", "", ""},
        {"Trailing&", "Trailing", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const TAcceleratorPieces p = SplitAccelerator(c.line);
        EXPECT_EQ(p.Before, c.before);
        EXPECT_EQ(p.Accel, c.accel);
        EXPECT_EQ(p.After, c.after);
    }
}

TEST(TabLayout, SizeTable)
{
    // Content 40 x 16 (the largest content too); CutCornerSize 6.
    struct Case {
        TFcTabStyle style;
        TFcTabOrientation orientation;
        TOrientation text;
        int tabHeight;
        TSize size;
    };
    // Sizes are in client terms, so for side tabs the first number is the depth and the second the
    // length. The room for slants follows the depth: a single slant takes half of it at both ends,
    // 11 for 22 and 23 for 46, and a double slant the depth less four, 18 and 42. A tab height of
    // 0 takes the depth from the content, 16 + 6 = 22; a fixed 30 also lengthens the tab, from 68
    // to 83.
    const Case cases[] = {
        {tsSingleSlant, toTop, orHorizontal, 0, {2 * 11 + 40 + 6, 22}},
        {tsSingleSlant, toTop, orHorizontal, 30, {2 * 11 + 40 + 6 + 15, 30}},
        {tsSingleSlant, toLeft, orHorizontal, 0, {46, 2 * 23 + 16 + 6}},
        {tsBackSlant, toBottom, orHorizontal, 0, {68, 22}},
        {tsDoubleSlant, toTop, orHorizontal, 0, {2 * 18 + 40 + 6, 22}},
        {tsDoubleSlant, toRight, orHorizontal, 0, {46, 2 * 42 + 16 + 6}},
        {tsCutCorner, toTop, orHorizontal, 0, {12 + 40 + 8, 23}},
        {tsCutCorner, toLeft, orHorizontal, 0, {40 + 2 + 6 + 5, 26}},
        {tsCutCorner, toTop, orVertical, 0, {50, 16 + 2 + 6 + 5}},
        {tsCutCorner, toRight, orVertical, 0, {47, 12 + 16 + 8}},
        {tsRoundCorners, toTop, orHorizontal, 0, {56, 22}},
        {tsRoundCorners, toLeft, orVertical, 0, {46, 32}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " orientation " << c.orientation << " text "
                                        << c.text << " tab height " << c.tabHeight);
        TTabLayout l = Control({});
        l.S.TabStyle = c.style;
        l.S.TabOrientation = c.orientation;
        l.S.TextOrientation = c.text;
        l.S.TabHeight = c.tabHeight;
        // The content is also passed as the largest one, so no size here is raised by a bigger
        // neighbour.
        EXPECT_EQ(l.TabSize({40, 16}, {40, 16}), c.size);
    }
}

TEST(TabLayout, HiddenTabsAndNoTabs)
{
    FakeMeasurer m;
    TTabLayout l = Control({"One", "Two"});
    l.Tabs.Items(0).Visible = false;
    l.Tabs.Items(1).Visible = false;
    // The current index points at a hidden tab, so the rules have to give it up. With no tab left
    // to offer, it drops to -1 and the host is neither asked nor told.
    l.TabIndex = 1;
    Layout(l, m);
    EXPECT_EQ(l.FixedDimension, 0);
    EXPECT_FALSE(l.NeedScroller);
    EXPECT_EQ(l.FirstTab, -1);
    Recorder host;
    host.layout = &l;
    TTabSelection sel(l);
    sel.FixCurrentTab(host);
    EXPECT_EQ(l.TabIndex, -1);
    EXPECT_TRUE(host.log.empty());
}

TEST(TabLayout, MultiRowCountPlacementAndJustification)
{
    // Six tabs of 7 letters: each 49 + 30 = 79 wide, overlapping by 10.
    FakeMeasurer m;
    TTabLayout l = Control({"Alpha01", "Alpha02", "Alpha03", "Alpha04", "Alpha05", "Alpha06"}, 200);
    l.S.MultiLine = true;
    Layout(l, m);
    // A strip of 199 holds two tabs per row (0..79, 69..148; a third would end at 217).
    EXPECT_EQ(l.Rows, 3);
    EXPECT_FALSE(l.NeedScroller);
    // Tabs fill rows in index order, two to a row, and row 0 is the front one. Tabs are 22 deep
    // and rows overlap by 5, so the step is 17 and the tops are 34, 17 and 0.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.Tabs.Items(i).Row, i / 2);
        // Rows stack away from the card: the front row lies deepest.
        EXPECT_EQ(l.Tabs.Items(i).Rect.Top, (2 - i / 2) * 17);
        EXPECT_EQ(l.Tabs.Items(i).Rect.Left, (i % 2) * 69);
    }
    l.S.AlignTabs = true;
    // The setting is written straight into S, so the test itself marks the finished layout as
    // stale before running it again.
    l.LayoutDirty = true;
    Layout(l, m);
    // Each row is stretched to 199 - 2 x 5 = 189: 189 - 148 = 41 shared 21 and 20.
    EXPECT_EQ(l.Tabs.Items(0).Rect, (TRect{0, 34, 100, 56}));
    // The odd pixel goes to the first tab: 79 + 21 = 100 and 79 + 20 = 99. The overlap of 10 is
    // kept, so the second starts at 90 and ends exactly at 189.
    EXPECT_EQ(l.Tabs.Items(1).Rect, (TRect{90, 34, 189, 56}));

    // Bringing the last row forward rotates the rows cyclically.
    l.BringRowForward(5);
    // Row 2 becomes 0, and rows 0 and 1 move back to 1 and 2, so neighbours keep their cyclic
    // order. The rectangles follow at once: the tops below are read without another layout.
    EXPECT_EQ(l.Tabs.Items(4).Row, 0);
    EXPECT_EQ(l.Tabs.Items(0).Row, 1);
    EXPECT_EQ(l.Tabs.Items(2).Row, 2);
    EXPECT_EQ(l.Tabs.Items(4).Rect.Top, 34);
    EXPECT_EQ(l.Tabs.Items(0).Rect.Top, 17);
}

TEST(TabLayout, ScrollingAndFirstTab)
{
    // Five 79-pixel tabs in a 250-pixel control: the strip (249, less the
    // scroller's room) holds two or three of them.
    FakeMeasurer m;
    // Laid end to end the tabs reach 4 x 69 + 79 = 355, well past the strip, so the scroller must
    // appear.
    TTabLayout l = Control({"Alpha01", "Alpha02", "Alpha03", "Alpha04", "Alpha05"}, 250);
    Layout(l, m);
    ASSERT_TRUE(l.NeedScroller);
    EXPECT_EQ(l.FirstTab, 0);
    EXPECT_TRUE(l.IsTabShown(0));
    EXPECT_FALSE(l.IsTabShown(4));
    // ScrollTabs answers whether it moved: at the first tab there is nothing to go back to.
    EXPECT_FALSE(l.ScrollTabs(false));
    EXPECT_TRUE(l.ScrollTabs(true));
    EXPECT_EQ(l.FirstTab, 1);
    // Ends because ScrollTabs refuses to move once the end of the strip is in view; the last tab
    // must then be shown.
    while (l.ScrollTabs(true)) {
    }
    EXPECT_TRUE(l.IsTabShown(4));
    const int last = l.FirstTab;
    EXPECT_TRUE(l.ScrollTabs(false));
    EXPECT_EQ(l.FirstTab, last - 1);

    // Making the current tab one before FirstTab scrolls back to it.
    EXPECT_TRUE(l.KeepInView(0));
    EXPECT_EQ(l.FirstTab, 0);
    // And one beyond the view scrolls forward until it is shown.
    EXPECT_TRUE(l.KeepInView(4));
    EXPECT_TRUE(l.IsTabShown(4));

    // A list that shrank under a stale FirstTab: the offset stays readable and
    // the next layout brings FirstTab back into the list.
    l.Tabs.Clear();
    l.Tabs.Add().Caption = "One";
    EXPECT_NO_FATAL_FAILURE((void)l.ScrollOffset());
    // The shape test accepts every point, so the miss comes from TabAtPos itself: the one
    // remaining tab has index 0, which lies before the stale FirstTab and so counts as scrolled
    // out.
    EXPECT_EQ(l.TabAtPos({5, 5}, [](int, TPoint) { return true; }), -1);
    Layout(l, m);
    EXPECT_FALSE(l.NeedScroller);
    EXPECT_EQ(l.FirstTab, 0);
}

TEST(TabLayout, HitTestFollowsOutlinesAndPrefersCurrent)
{
    FakeMeasurer m;
    TTabLayout l = Control({"Events", "Accounts"});
    Layout(l, m);
    auto inShape = [&](int i, TPoint p) { return PointInPolygon(l.ClientTabShape(i), p); };
    // Tab 0 spans 0..72 with its slant from (50, 0) to (72, 22); tab 1 starts at 62.
    EXPECT_EQ(l.TabAtPos({30, 10}, inShape), 0);
    // At y 5 tab 0's slant stands at x = 50 + 5 = 55, so 66 is outside it and falls to tab 1. At y
    // 19 the slant has reached 69, so 64 still belongs to tab 0 although tab 1's rectangle starts
    // at 62.
    EXPECT_EQ(l.TabAtPos({66, 5}, inShape), 1);  // right of tab 0's slant
    EXPECT_EQ(l.TabAtPos({64, 19}, inShape), 0); // left of it, over tab 1's rectangle
    EXPECT_EQ(l.TabAtPos({250, 10}, inShape), -1);
    EXPECT_EQ(l.TabAtPos({30, 40}, inShape), -1);
    // With a shape test that accepts everything, the order of asking alone decides. The point (64,
    // 19) lies in both rectangles, 0..72 and 62..148, and tab 0 would win if the current tab were
    // not tried first.
    l.TabIndex = 1;
    // The current tab wins where it overlaps the other's rectangle.
    EXPECT_EQ(l.TabAtPos({64, 19}, [](int, TPoint) { return true; }), 1);
}

TEST(TabSelection, LayoutMovesOffUnselectableTab)
{
    struct Case {
        const char *name;
        int tabIndex;
        std::vector<int> disabled;
        std::vector<int> veto;
        int expected;
        std::vector<std::string> log;
    };
    // Candidates are sought forward from the current tab and then backward, and each selectable
    // one is offered to the host until one is allowed. An index past the end settles on the last
    // tab, 9 becoming 3. Where nothing can be selected the index turns to -1 without an event.
    const Case cases[] = {
        {"selectable stays", 1, {}, {}, 1, {}},
        {"to the next enabled", 1, {1}, {}, 2, {"changing 2", "change 2"}},
        {"vetoed candidates are passed over", 0, {0}, {1}, 2, {"changing 1", "changing 2", "change 2"}},
        {"at the end, back to the previous", 3, {3}, {}, 2, {"changing 2", "change 2"}},
        {"nothing selectable", 1, {0, 1, 2, 3}, {}, -1, {}},
        {"beyond a shrunken list", 9, {}, {}, 3, {"changing 3", "change 3"}},
        {"-1 stays -1", -1, {}, {}, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTabLayout l = Control({"A", "B", "C", "D"});
        for (int d : c.disabled)
            l.Tabs.Items(d).Enabled = false;
        // Written directly into the layout, past the selection rules, so that an invalid start is
        // possible and leaves nothing in the log.
        l.TabIndex = c.tabIndex;
        Recorder host;
        host.layout = &l;
        host.veto = c.veto;
        TTabSelection sel(l);
        sel.FixCurrentTab(host);
        EXPECT_EQ(l.TabIndex, c.expected);
        EXPECT_EQ(host.log, c.log);
    }
}

TEST(TabSelection, WritingTabIndex)
{
    TTabLayout l = Control({"A", "B", "C"});
    l.Tabs.Items(2).Enabled = false;
    FakeMeasurer m;
    Layout(l, m);
    Recorder host;
    host.layout = &l;
    TTabSelection sel(l);
    sel.SetTabIndex(host, 1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"changing 1", "change 1"}));
    host.log.clear();
    sel.SetTabIndex(host, 1); // the same index: nothing
    sel.SetTabIndex(host, 2); // a disabled tab: nothing
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(l.TabIndex, 1);
    // A veto stops the write after the question: one "changing" entry, no "change", and the index
    // stays at 1.
    host.veto = {0};
    sel.SetTabIndex(host, 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"changing 0"}));
    EXPECT_EQ(l.TabIndex, 1);
    host.log.clear();
    // An index outside the list clears the selection without asking, unlike the disabled tab
    // above, which leaves the current one in place.
    sel.SetTabIndex(host, 99);
    EXPECT_EQ(l.TabIndex, -1);
    EXPECT_TRUE(host.log.empty());
}

TEST(TabSelection, KeyboardWalk)
{
    struct Case {
        const char *name;
        TFcTabOrientation orientation;
        TFcTabSequence sequence;
        int from;
        TTabKey key;
        std::vector<int> disabled;
        int expected;
    };
    // Which key means forward depends on how the strip runs. Left tabs in standard sequence read
    // upward, so Up goes forward and Home, the top end, reaches the last tab, 3; reverse sequence
    // turns this round again. Arrows wrap past the ends and skip disabled tabs, while Home and End
    // search inward from their end: with tab 3 disabled, End stops at 2.
    const Case cases[] = {
        {"right steps on", toTop, tsStandard, 0, tkRight, {}, 1},
        {"right wraps", toTop, tsStandard, 3, tkRight, {}, 0},
        {"left wraps back", toTop, tsStandard, 0, tkLeft, {}, 3},
        {"down skips a disabled tab", toTop, tsStandard, 0, tkDown, {1}, 2},
        {"reverse: left goes forward", toTop, tsReverse, 0, tkLeft, {}, 1},
        {"left tabs: up goes forward", toLeft, tsStandard, 0, tkUp, {}, 1},
        {"left tabs reverse: down goes forward", toLeft, tsReverse, 0, tkDown, {}, 1},
        {"home: first selectable", toTop, tsStandard, 2, tkHome, {0}, 1},
        {"end: last selectable, no wrap", toTop, tsStandard, 0, tkEnd, {3}, 2},
        {"left tabs swap home and end", toLeft, tsStandard, 0, tkHome, {}, 3},
        {"reverse swaps home and end", toBottom, tsReverse, 3, tkEnd, {}, 0},
        {"no other selectable tab", toTop, tsStandard, 1, tkRight, {0, 2, 3}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTabLayout l = Control({"A", "B", "C", "D"});
        l.S.TabOrientation = c.orientation;
        l.S.TabSequence = c.sequence;
        for (int d : c.disabled)
            l.Tabs.Items(d).Enabled = false;
        l.TabIndex = c.from;
        Recorder host;
        host.layout = &l;
        TTabSelection sel(l);
        // Starts out false so that the check below proves KeyDown sets it, even when no tab moves.
        bool alive = false;
        const bool moved = sel.KeyDown(host, c.key, alive);
        EXPECT_TRUE(alive);
        EXPECT_EQ(l.TabIndex, c.expected);
        EXPECT_EQ(moved, c.expected != c.from);
        if (moved) {
            // OnChanging is asked once per candidate, never again by the writer.
            EXPECT_EQ(host.log.back(), "tabclick");
            // The click comes last, right after the change. A successful move logs at least
            // "changing", "change" and "tabclick", so size() - 2 is a valid index.
            EXPECT_EQ(host.log[host.log.size() - 2], "change " + std::to_string(c.expected));
        }
    }
}

// Matching ignores case and takes the first enabled, visible tab in index order, so 'e' passes
// from tab 1 to tab 3 and then to none. The marked letter alone counts: 'x' occurs in "&Extra" but
// is not its accelerator. No layout is needed for this.
TEST(TabSelection, Accelerators)
{
    TTabLayout l = Control({"&General", "&Event List", "&Hot Keys", "&Extra"});
    TTabSelection sel(l);
    EXPECT_EQ(sel.AcceleratorTab('h'), 2);
    EXPECT_EQ(sel.AcceleratorTab('E'), 1);
    l.Tabs.Items(1).Enabled = false;
    EXPECT_EQ(sel.AcceleratorTab('e'), 3);
    l.Tabs.Items(3).Visible = false;
    EXPECT_EQ(sel.AcceleratorTab('e'), -1);
    EXPECT_EQ(sel.AcceleratorTab('x'), -1);
}

// A handler may free the control, and with it the rules and their layout (on
// the heap here, so that the sanitizer sees any later touch): the rules stop
// at once and say so.
TEST(TabSelection, AHandlerThatFreesTheControlEndsTheRules)
{
    // layout must stay declared before selection, which works on it by reference: members are
    // built in this order and destroyed in the reverse one. Deleting a Rules takes both away
    // together.
    struct Rules {
        TTabLayout layout = Control({"A", "B", "C", "D"});
        TTabSelection selection{layout};
    };
    // The host lives outside the Rules it deletes, so its log can still be read afterwards.
    struct Freeing : ITabSelectionHost {
        Rules *control = nullptr;
        std::string freeIn;
        std::vector<std::string> log;
        bool Handler(const std::string &name)
        {
            log.push_back(name);
            if (name != freeIn)
                return true;
            // This runs inside a call on the very object being deleted. Once it returns, the
            // calling rule may not touch its members any more; the false result is its one sign of
            // that.
            delete control;
            control = nullptr;
            return false;
        }
        bool DoChanging(int, bool &) override { return Handler("changing"); }
        bool Change() override { return Handler("change"); }
        // Changed has no result to report with, so the check sits here: a repaint request after
        // the deletion fails the test.
        void Changed() override { ASSERT_NE(control, nullptr) << "repainted after being freed"; }
        bool DoTabClick() override { return Handler("tabclick"); }
    };
    struct Case {
        const char *name;
        std::string freeIn;
        // Runs the rules; whether they said the control lived.
        std::function<bool(Rules &, Freeing &)> run;
    };
    const Case cases[] = {
        {"writing TabIndex, OnChanging", "changing", [](Rules &c, Freeing &h) { return c.selection.SetTabIndex(h, 2); }},
        {"writing TabIndex, OnChange", "change", [](Rules &c, Freeing &h) { return c.selection.SetTabIndex(h, 2); }},
        {"settling after layout, OnChanging", "changing",
         [](Rules &c, Freeing &h) {
             // Disabling the current tab gives FixCurrentTab a reason to move; with a selectable
             // tab it would return without raising any event to free the control in.
             c.layout.Tabs.Items(0).Enabled = false;
             return c.selection.FixCurrentTab(h);
         }},
        {"settling after layout, OnChange", "change",
         [](Rules &c, Freeing &h) {
             c.layout.Tabs.Items(0).Enabled = false;
             return c.selection.FixCurrentTab(h);
         }},
        {"an arrow key, OnChanging", "changing",
         [](Rules &c, Freeing &h) {
             bool alive = true;
             c.selection.KeyDown(h, tkRight, alive);
             return alive;
         }},
        {"an arrow key, OnChange", "change",
         [](Rules &c, Freeing &h) {
             // KeyDown's own result says whether the tab moved, so survival is read from alive. It
             // starts out true, so a false answer must have come from KeyDown.
             bool alive = true;
             c.selection.KeyDown(h, tkRight, alive);
             return alive;
         }},
        {"End, OnTabClick", "tabclick",
         [](Rules &c, Freeing &h) {
             bool alive = true;
             c.selection.KeyDown(h, tkEnd, alive);
             return alive;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *control = new Rules;
        FakeMeasurer m;
        Layout(control->layout, m);
        // Tab 0 is made current so that every case has a tab to leave and reaches its handler.
        control->layout.TabIndex = 0;
        Freeing host;
        host.control = control;
        host.freeIn = c.freeIn;
        // From here on control may point to freed memory, so the checks go through host.control,
        // which the handler sets to null when it deletes.
        EXPECT_FALSE(c.run(*control, host));
        EXPECT_EQ(host.control, nullptr) << "the handler ran";
        ASSERT_FALSE(host.log.empty());
        EXPECT_EQ(host.log.back(), c.freeIn) << "nothing after the handler that freed the control";
        // Does nothing when the handler has already deleted the Rules; otherwise it frees them
        // here.
        delete host.control;
    }
}
