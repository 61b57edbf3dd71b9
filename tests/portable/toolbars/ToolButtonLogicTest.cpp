// Tool-button and control-button rules driven through a recording host: what
// a press, a move out and back, a release, a group and a drop-down part do.
#include "controls/logic/ToolButtonLogic.h"
#include "controls/logic/ColorMath.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Drives the button rules without a window: the rules get a host with each event, and the fakes
// here answer their questions from fields and record what they ask for. TToolButtonLogic keeps its
// state between events, so a test is a sequence of presses, moves and releases followed by a look
// at that state and at the log. FakeButton logs calls as strings in order, which lets a test check
// both how often something happened and what came last. FakeRepeat does the same job for
// TRepeatButtonLogic with counters and the last timer interval. The image, face, colour and
// geometry tests call plain functions and need no host.
struct FakeButton : IToolButtonHost {
    std::vector<std::string> log;
    // Decides how much of a drop-down button opens the menu: with false a press anywhere does,
    // with true just the arrow part.
    bool clickOrAction = true;
    bool menuItems = true;
    // The clock stands still unless a test or DropMenu moves it, so the time between two presses
    // is exact.
    std::uint32_t now = 1000;
    std::uint32_t menuCloses = 0; // tick count after the menu closed
    // Where the pointer is said to be when the menu has closed. On the button, the next click is
    // swallowed; off it, clicks stay allowed.
    TPoint pointer{5, 5};
    // Must be set in tests that count "dropdown state=dropped"; while it is null the entry ends in
    // "?".
    TToolButtonLogic *logic = nullptr;
    bool freedByClick = false; // the click's handler frees the control
    bool freedByMenu = false;  // a handler run from the menu frees the control

    void Invalidate() override { log.push_back("invalidate"); }
    void Repaint() override { log.push_back("repaint"); }
    bool ClickControl() override
    {
        log.push_back("click");
        // False tells the rules that the control no longer exists, after which they must not call
        // the host again.
        return !freedByClick;
    }
    bool HasClickOrAction() const override { return clickOrAction; }
    bool MenuHasItems() const override { return menuItems; }
    bool DropMenu() override
    {
        // The state is written down while the menu is open, because the rules have put it back to
        // Up by the time MouseDown returns.
        log.push_back(std::string("dropdown state=") +
                      (logic && logic->State == TToolButtonState::Dropped ? "dropped" : "?"));
        // A menu stays open for 500 ticks unless menuCloses gives the exact closing time.
        now = menuCloses ? menuCloses : now + 500;
        return !freedByMenu;
    }
    std::uint32_t TickCount() const override { return now; }
    TPoint PointerPos() const override { return pointer; }
    void ReleaseCapture() override { log.push_back("release-capture"); }
    void BroadcastGroup() override { log.push_back("broadcast"); }
    void CheckHot() override { log.push_back("check-hot"); }

    int Count(const std::string &what) const
    {
        int n = 0;
        for (auto &s : log)
            n += s == what;
        return n;
    }
};

constexpr int W = 25, H = 25;

} // namespace

TEST(ToolButtonLogic, PressMoveOutAndBackRelease)
{
    struct Case {
        const char *name;
        std::vector<TPoint> moves;
        TPoint release;
        bool clicks;
    };
    // The button covers x 0 to 24, so W itself is already outside. That last case has no move
    // before it, which shows that the release tests its own point and does not rely on the last
    // move.
    const Case cases[] = {
        {"release inside", {}, {3, 3}, true},
        {"move out, release outside", {{30, 3}}, {30, 3}, false},
        {"move out and back, release inside", {{30, 3}, {10, 10}}, {10, 10}, true},
        {"release on the far edge is outside", {}, {W, 3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeButton host;
        TToolButtonLogic b;
        b.MouseDown(host, {3, 3}, W, H, true, true);
        EXPECT_EQ(b.State, TToolButtonState::Down);
        EXPECT_TRUE(b.Dragging);
        // Moving out lifts the button but leaves the drag running, so moving back in presses it
        // again.
        for (TPoint p : c.moves) {
            b.MouseMove(host, p, W, H);
            EXPECT_EQ(b.State,
                      TToolButtonLogic::Inside(p, W, H) ? TToolButtonState::Down : TToolButtonState::Up);
        }
        b.MouseUp(host, c.release, W, H);
        EXPECT_FALSE(b.Dragging);
        EXPECT_EQ(b.State, TToolButtonState::Up);
        EXPECT_EQ(host.Count("click"), c.clicks ? 1 : 0);
        // The hot state is checked once per release, whether or not the release clicked.
        EXPECT_EQ(host.Count("check-hot"), 1);
    }
}

TEST(ToolButtonLogic, DisabledOrOtherButtonsDoNothing)
{
    FakeButton host;
    TToolButtonLogic b;
    // The last two arguments must both be true for a press to count. A refused press leaves the
    // log empty, so it does not even ask for a redraw.
    b.MouseDown(host, {3, 3}, W, H, false, true);
    b.MouseDown(host, {3, 3}, W, H, true, false);
    EXPECT_FALSE(b.Dragging);
    EXPECT_TRUE(host.log.empty());
}

TEST(ToolButtonLogic, LostCaptureComesUpWithoutClick)
{
    FakeButton host;
    TToolButtonLogic b;
    b.MouseDown(host, {3, 3}, W, H, true, true);
    b.CaptureLost(host);
    EXPECT_EQ(b.State, TToolButtonState::Up);
    EXPECT_FALSE(b.Dragging);
    // Losing the capture has ended the drag, so this release belongs to no press and cannot click.
    b.MouseUp(host, {3, 3}, W, H);
    EXPECT_EQ(host.Count("click"), 0);
}

TEST(ToolButtonLogic, GroupedButtonsStayDownAndReleaseEachOther)
{
    // Each button has its own host, and a broadcast is just logged there. The test therefore hands
    // the message to the other button itself through GroupMessage.
    FakeButton hostA, hostB;
    TToolButtonLogic a, b;
    a.SetGroupIndex(hostA, 1, true);
    b.SetGroupIndex(hostB, 1, true);

    // Clicking A puts it down and tells the group.
    a.MouseDown(hostA, {3, 3}, W, H, true, true);
    a.MouseUp(hostA, {3, 3}, W, H);
    EXPECT_TRUE(a.Down);
    // A grouped button that is down rests in Exclusive instead of returning to Up after the
    // release.
    EXPECT_EQ(a.State, TToolButtonState::Exclusive);
    EXPECT_EQ(hostA.Count("broadcast"), 2); // joining the group, then going down
    EXPECT_EQ(hostA.Count("click"), 1);

    // B goes down; A hears it and comes up.
    b.SetDown(hostB, true);
    // The message carries the sender's group, its Down and its AllowAllUp. A is in the same group
    // and the sender is down, so A gives up its own Down.
    a.GroupMessage(hostA, 1, b.Down, b.AllowAllUp);
    EXPECT_FALSE(a.Down);
    EXPECT_EQ(a.State, TToolButtonState::Up);

    // Clicking the down button without AllowAllUp changes nothing and does not click.
    hostB.log.clear();
    b.MouseDown(hostB, {3, 3}, W, H, true, true);
    b.MouseUp(hostB, {3, 3}, W, H);
    EXPECT_TRUE(b.Down);
    EXPECT_EQ(b.State, TToolButtonState::Exclusive);
    EXPECT_EQ(hostB.Count("click"), 0);

    // With AllowAllUp (copied from the sender) it comes up, and that clicks.
    b.SetAllowAllUp(hostB, true, true);
    a.GroupMessage(hostA, 1, b.Down, b.AllowAllUp);
    EXPECT_TRUE(a.AllowAllUp);
    EXPECT_FALSE(a.Down) << "a sender's AllowAllUp change must not push anyone down";
    hostB.log.clear();
    b.MouseDown(hostB, {3, 3}, W, H, true, true);
    b.MouseUp(hostB, {3, 3}, W, H);
    EXPECT_FALSE(b.Down);
    EXPECT_EQ(hostB.Count("click"), 1);

    // Another group is not affected.
    TToolButtonLogic c;
    FakeButton hostC;
    c.SetGroupIndex(hostC, 2, true);
    c.SetDown(hostC, true);
    // The message says that a button of group 1 went down. It would bring C up if the group number
    // were not compared first.
    c.GroupMessage(hostC, 1, true, false);
    EXPECT_TRUE(c.Down);
}

TEST(ToolButtonLogic, DownRules)
{
    FakeButton host;
    TToolButtonLogic b;
    b.SetDown(host, true);
    EXPECT_FALSE(b.Down) << "no Down outside a group";
    b.SetGroupIndex(host, 3, false);
    b.SetDown(host, true);
    EXPECT_TRUE(b.Down);
    // The request is refused because it would leave the group with no button down.
    b.SetDown(host, false);
    EXPECT_TRUE(b.Down) << "AllowAllUp False keeps it down";
    b.SetGroupIndex(host, 0, false);
    EXPECT_FALSE(b.Down) << "leaving the group brings it up";

    // A drop-down button never joins a group, and a style change leaves it.
    TToolButtonLogic d;
    d.SetGroupIndex(host, 2, false);
    // The result is the change in width the control has to make: 14 more for the arrow part, and
    // 14 less when the style goes back. Taking the drop-down style also resets the group index
    // from 2 to 0.
    EXPECT_EQ(d.SetToolStyle(tsDropDown, false), 14);
    EXPECT_EQ(d.GroupIndex, 0);
    d.SetGroupIndex(host, 2, false);
    EXPECT_EQ(d.GroupIndex, 0);
    EXPECT_EQ(d.SetToolStyle(tsButton, false), -14);
    // The style is taken over even though no resize is reported, which is why the same call
    // without loading finds no change on the next line.
    EXPECT_EQ(d.SetToolStyle(tsDropDown, true), 0) << "no resize while loading";
    EXPECT_EQ(d.SetToolStyle(tsDropDown, false), 0) << "no change, no resize";
}

TEST(ToolButtonLogic, DropDownPart)
{
    struct Case {
        const char *name;
        bool clickOrAction;
        int pressX;
        bool drops;
    };
    // The arrow part is the last 14 pixels of the 25, so x = 11 drops the menu and x = 10 is still
    // the body. Without a click handler or action the body has nothing else to do and drops as
    // well.
    const Case cases[] = {
        {"no handler: drops anywhere", false, 3, true},
        {"no handler: drops from the arrow", false, W - 5, true},
        {"handler: body press is a button press", true, 3, false},
        {"handler: arrow part drops", true, W - 14, true},
        {"handler: just left of the arrow part", true, W - 15, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeButton host;
        TToolButtonLogic b;
        host.logic = &b;
        host.clickOrAction = c.clickOrAction;
        host.pointer = {100, 100}; // the pointer went to the menu
        b.SetToolStyle(tsDropDown, true);
        b.MouseDown(host, {c.pressX, 5}, W, H, true, true);
        EXPECT_EQ(host.Count("dropdown state=dropped"), c.drops ? 1 : 0);
        if (c.drops) {
            // The press is finished once the menu has closed. No release is awaited, so the drag
            // must be over and the state back at Up.
            EXPECT_FALSE(b.Dragging);
            EXPECT_EQ(b.State, TToolButtonState::Up);
            EXPECT_TRUE(b.ClickAllowed) << "released outside after the menu";
            EXPECT_EQ(host.Count("click"), 0);
        } else {
            EXPECT_TRUE(b.Dragging);
            // A body press on a drop-down button runs as an ordinary press and clicks on release.
            b.MouseUp(host, {c.pressX, 5}, W, H);
            EXPECT_EQ(host.Count("click"), 1);
        }
    }
}

TEST(ToolButtonLogic, DropSwallowsTheClickThatFollowsIt)
{
    FakeButton host;
    TToolButtonLogic b;
    host.logic = &b;
    b.SetToolStyle(tsDropDown, true);
    host.pointer = {W - 5, 5}; // menu closed with the pointer still on the button
    b.MouseDown(host, {W - 5, 5}, W, H, true, true);
    // The pointer at x = 20 is still inside the 25 pixels, so the click that may follow the menu
    // has to be held back.
    EXPECT_FALSE(b.ClickAllowed);
    EXPECT_EQ(b.State, TToolButtonState::Up) << "the dropped look ends with the menu";
    EXPECT_FALSE(b.ClickPermitted());

    // The next body press only re-arms the button.
    host.now += 1000;
    b.MouseDown(host, {3, 5}, W, H, true, true);
    EXPECT_TRUE(b.ClickAllowed);
    // Re-arming uses up this press: no drag starts, and the release after it finds nothing to
    // click.
    EXPECT_FALSE(b.Dragging);
    b.MouseUp(host, {3, 5}, W, H);
    EXPECT_EQ(host.Count("click"), 0);

    // The one after that is a button press again.
    b.MouseDown(host, {3, 5}, W, H, true, true);
    b.MouseUp(host, {3, 5}, W, H);
    EXPECT_EQ(host.Count("click"), 1);
}

TEST(ToolButtonLogic, PressThatClosedTheMenuDoesNotReopenIt)
{
    FakeButton host;
    TToolButtonLogic b;
    host.logic = &b;
    host.clickOrAction = false;
    host.menuCloses = 5000;
    b.SetToolStyle(tsDropDown, true);
    b.MouseDown(host, {3, 5}, W, H, true, true);
    // The time is taken after DropMenu returns, at 5000 and not at the press at 1000. Otherwise
    // the time the menu stayed open would count toward the delay.
    EXPECT_EQ(b.LastDropTime, 5000u);
    host.now = 5000 + 99; // this press closed the menu
    // Only 99 ticks after the menu closed, this press counts as the one that closed it. It gives
    // up the capture and does not drop.
    b.MouseDown(host, {3, 5}, W, H, true, true);
    EXPECT_EQ(host.Count("dropdown state=dropped"), 1);
    EXPECT_EQ(host.Count("release-capture"), 1);
    // Clearing the time keeps the next press from being measured against the same closing.
    EXPECT_EQ(b.LastDropTime, 0u);
    // The first drop ended with the pointer at 5, 5 on the button, which held clicks back; the
    // closing press allows them again.
    EXPECT_TRUE(b.ClickAllowed);
    host.now = 5100 + 200;
    b.MouseDown(host, {3, 5}, W, H, true, true);
    EXPECT_EQ(host.Count("dropdown state=dropped"), 2) << "a later press drops again";
}

TEST(ToolButtonLogic, MenuWithoutItemsDoesNothing)
{
    FakeButton host;
    TToolButtonLogic b;
    host.menuItems = false;
    host.clickOrAction = false;
    b.SetToolStyle(tsDropDown, true);
    b.MouseDown(host, {3, 5}, W, H, true, true);
    // Called directly as well, because the check for items must hold without a press leading to
    // it.
    b.DoDrop(host, W, H);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(b.State, TToolButtonState::Up);
    EXPECT_TRUE(b.ClickAllowed);
}

TEST(ToolButtonLogic, AHandlerThatFreesTheButtonEndsTheRules)
{
    // Once the click or the menu reports the control freed, nothing more is
    // asked of it: the last entry of the log is the handler's.
    struct Case {
        const char *name;
        TFcToolStyle style;
        bool freedByClick, freedByMenu;
        int pressX;
        const char *last;
    };
    // After an ordinary release "check-hot" follows the click, so "click" as the last entry proves
    // that the rules stopped there.
    const Case cases[] = {
        {"click frees the button", tsButton, true, false, 3, "click"},
        {"menu item frees the drop-down button", tsDropDown, false, true, W - 5, "dropdown state=dropped"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeButton host;
        TToolButtonLogic b;
        host.logic = &b;
        host.freedByClick = c.freedByClick;
        host.freedByMenu = c.freedByMenu;
        host.pointer = {3, 3};
        b.SetToolStyle(c.style, true);
        b.MouseDown(host, {c.pressX, 5}, W, H, true, true);
        // The plain button clicks on release, while the drop-down button has already opened its
        // menu during the press.
        if (c.style == tsButton)
            b.MouseUp(host, {3, 3}, W, H);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was logged.
        ASSERT_FALSE(host.log.empty());
        EXPECT_EQ(host.log.back(), c.last);
    }
}

TEST(ToolButtonLogic, EnabledChangeSetsTheDrawnState)
{
    FakeButton host;
    TToolButtonLogic b;
    b.SetGroupIndex(host, 1, false);
    b.SetDown(host, true);
    // Set by hand to stand for a press under way when the button is disabled.
    b.Dragging = true;
    b.SyncEnabled(false);
    EXPECT_EQ(b.State, TToolButtonState::Disabled);
    EXPECT_FALSE(b.Dragging);
    // Down was kept while the button was disabled, so enabling it returns to Exclusive and not to
    // Up.
    b.SyncEnabled(true);
    EXPECT_EQ(b.State, TToolButtonState::Exclusive);
}

TEST(ToolButtonImage, ChoiceTable)
{
    struct Case {
        const char *name;
        TToolImageInput in;
        // The image index, and whether it is drawn in colour; false means greyed.
        TToolImageChoice out;
    };
    // Indexes: image 1, down 2, disabled 3, hot 4; -1 where unset.
    auto in = [](int down, int disabled, int hot, bool enabled, bool isHot, bool pressed, bool dropped,
                 bool split) {
        TToolImageInput i;
        i.ImageIndex = 1;
        i.DownIndex = down;
        i.DisabledIndex = disabled;
        i.HotIndex = hot;
        i.Enabled = enabled;
        i.Hot = isHot;
        i.Pressed = pressed;
        i.Dropped = dropped;
        i.Split = split;
        return i;
    };
    // The down image goes before the hot one: pressed with both set gives 2, and without a down
    // image it falls back to hot 4, then to plain 1. The disabled image 3 is ignored while the
    // button is enabled. An open split button keeps image 1 even though it has a down image.
    const Case cases[] = {
        {"rest", in(-1, -1, -1, true, false, false, false, false), {1, true}},
        {"disabled, no disabled image: greyed",
         in(-1, -1, -1, false, false, false, false, false),
         {1, false}},
        {"disabled with its image: in colour", in(-1, 3, -1, false, false, false, false, false), {3, true}},
        {"hot with hot image", in(-1, -1, 4, true, true, false, false, false), {4, true}},
        {"hot and disabled: no hot image", in(-1, -1, 4, false, true, false, false, false), {1, false}},
        {"hot with disabled image set", in(-1, 3, 4, true, true, false, false, false), {4, true}},
        {"hot without hot image", in(-1, 3, -1, true, true, false, false, false), {1, true}},
        {"pressed with down image", in(2, 3, 4, true, true, true, false, false), {2, true}},
        {"pressed without down image", in(-1, -1, 4, true, true, true, false, false), {4, true}},
        {"dropped plain drop-down", in(2, -1, -1, true, false, false, true, false), {2, true}},
        {"dropped split button", in(2, -1, -1, true, false, false, true, true), {1, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseToolButtonImage(c.in), c.out) << c.name;
}

TEST(ToolButtonLooks, ThemedFaceStates)
{
    using S = TToolButtonState;
    using T = TThemedToolState;
    struct Case {
        const char *name;
        S state;
        bool hot, split, enabled;
        T out;
    };
    // The split flag decides the dropped look: a plain button appears pressed, a split one hot. A
    // disabled button stays Disabled even with the pointer over it.
    const Case cases[] = {
        {"at rest", S::Up, false, false, true, T::Normal},
        {"hot", S::Up, true, false, true, T::Hot},
        {"held down", S::Down, true, false, true, T::Pressed},
        {"dropped plain button", S::Dropped, false, false, true, T::Pressed},
        {"dropped split button stays hot", S::Dropped, false, true, true, T::Hot},
        {"down in its group", S::Exclusive, false, false, true, T::Checked},
        {"down in its group and hot", S::Exclusive, true, true, true, T::HotChecked},
        {"disabled", S::Disabled, true, false, false, T::Disabled},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThemedToolButtonFace(c.state, c.hot, c.split, c.enabled), c.out) << c.name;
}

TEST(ToolButtonLooks, GradientColours)
{
    const TColor custom = 0x112233, start = 0x445566, stop = 0x778899;
    // With the first flag set the three passed colours are ignored and everything comes from the
    // highlight colour. Start is a lighter shade of the computed Stop, so Stop has to be worked
    // out first.
    const TToolGradientColors styled = ToolButtonGradientColors({true, false, custom, start, stop});
    EXPECT_EQ(styled.Frame, ShadeColorDown(clHighlight, 30));
    EXPECT_EQ(styled.Stop, ComplementaryColor(clHighlight, 180));
    EXPECT_EQ(styled.Start, ShadeColorUp(styled.Stop, 40));
    EXPECT_EQ(styled.Separator, clHighlight) << "the arrow part's line under a visual style";

    // The second flag chooses the default colours, shaded up and down from one darkened button
    // face. Frame and separator share a colour here.
    const TToolGradientColors byDefault = ToolButtonGradientColors({false, true, custom, start, stop});
    const TColor g = ShadeColorDown(clBtnFace, 20);
    EXPECT_EQ(byDefault, (TToolGradientColors{ShadeColorDown(clHighlight, 30), ShadeColorUp(g, 20),
                                               ShadeColorDown(g, 20), ShadeColorDown(clHighlight, 30)}));

    // With both flags clear the passed colours are used as they are, and the frame colour serves
    // for the separator too.
    EXPECT_EQ(ToolButtonGradientColors({false, false, custom, start, stop}),
              (TToolGradientColors{custom, start, stop, custom}));
}

TEST(ToolButtonGeometry, ImageAndCaptionPlaces)
{
    struct Case {
        const char *name;
        TToolButtonGeometry g;
        TRect image, caption;
    };
    auto geo = [](int w, int h, bool drop, bool rtl, bool caption, TButtonLayout layout, TPoint shift) {
        TToolButtonGeometry g;
        g.Width = w;
        g.Height = h;
        g.DropDown = drop;
        g.RightToLeft = rtl;
        g.Image = {16, 16};
        g.HasImage = true;
        g.ShowCaption = caption;
        g.CaptionHeight = 13;
        g.Layout = layout;
        g.Shift = shift;
        return g;
    };
    // A 16-pixel image in 25 starts at 9 div 2 = 4. With a drop-down, 14 of the 39 are set aside
    // first: the image stays at 4, or moves to 14 + 4 = 18 from right to left, where the arrow is
    // on the left. Beside a glyph ending at 20 the caption starts at 22 and ends two pixels before
    // the edge, at 58.
    const Case cases[] = {
        {"centred, no caption", geo(25, 25, false, false, false, blGlyphLeft, {}), Rect(4, 4, 20, 20),
         Rect(6, 6, 23, 23)},
        {"pressed moves by one", geo(25, 25, false, false, false, blGlyphLeft, {1, 1}), Rect(5, 5, 21, 21),
         Rect(7, 7, 24, 24)},
        {"drop-down leaves the arrow part", geo(39, 25, true, false, false, blGlyphLeft, {}),
         Rect(4, 4, 20, 20), Rect(22, 2, 23, 23)},
        {"drop-down right to left", geo(39, 25, true, true, false, blGlyphLeft, {}), Rect(18, 4, 34, 20),
         Rect(36, 2, 37, 23)},
        {"glyph left", geo(60, 25, false, false, true, blGlyphLeft, {}), Rect(4, 4, 20, 20),
         Rect(22, 2, 58, 23)},
        {"glyph right", geo(60, 25, false, false, true, blGlyphRight, {}), Rect(40, 4, 56, 20),
         Rect(2, 2, 38, 23)},
        // offset = (40 - (16 + 13 + 4)) div 2 = 3
        {"glyph top", geo(60, 40, false, false, true, blGlyphTop, {}), Rect(22, 3, 38, 19),
         Rect(2, 21, 58, 34)},
        {"glyph bottom", geo(60, 40, false, false, true, blGlyphBottom, {}), Rect(22, 18, 38, 34),
         Rect(2, 5, 58, 18)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolButtonImageRect(c.g), c.image);
        // The caption rectangle is compared just for the rows that show a caption.
        if (c.g.ShowCaption) {
            EXPECT_EQ(ToolButtonCaptionRect(c.g), c.caption);
        }
    }
    TToolButtonGeometry noImage;
    noImage.ShowCaption = true;
    EXPECT_EQ(ToolButtonCaptionRect(noImage), Rect(2, 2, 23, 23)) << "no image: the whole area";
}

TEST(ToolButtonGeometry, SizeFromBar)
{
    struct Case {
        const char *name;
        TToolButtonBarSize in;
        TSize out;
    };
    // A caption beside the image needs 16 + 40 + 12 = 68, which replaces the bar's 25 but not its
    // 80. Above or below, the image does not add to the width, so 40 + 8 = 48 is enough. The arrow
    // adds 14 to the 25.
    const Case cases[] = {
        {"no caption", {25, 25, false, blGlyphLeft, 16, 40, false}, {25, 25}},
        {"caption beside widens", {25, 25, true, blGlyphLeft, 16, 40, false}, {68, 25}},
        {"caption beside fits", {80, 25, true, blGlyphRight, 16, 40, false}, {80, 25}},
        {"caption above", {25, 40, true, blGlyphTop, 16, 40, false}, {48, 40}},
        {"drop-down adds its arrow", {25, 25, false, blGlyphLeft, 16, 40, true}, {39, 25}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ToolButtonSizeFromBar(c.in), c.out) << c.name;
}

namespace {

// Stands in for a control with a timer. The test calls TimerTick itself, so no real time passes,
// and the timer field shows the interval last asked for, with 0 meaning stopped.
struct FakeRepeat : IRepeatButtonHost {
    std::vector<std::string> log;
    bool capture = true;
    bool throwOnClick = false;
    bool freedByClick = false;
    unsigned timer = 0;
    int clicks = 0;
    int hotChecks = 0;
    void Invalidate() override {}
    void Repaint() override {}
    bool ClickControl() override
    {
        // Counted before the throw, so a click whose handler fails still shows up in the count.
        ++clicks;
        if (throwOnClick)
            throw std::runtime_error("handler failed");
        return !freedByClick;
    }
    bool HasCapture() const override { return capture; }
    void SetTimer(unsigned interval) override { timer = interval; }
    void CheckHot() override { ++hotChecks; }
};

} // namespace

TEST(ControlButtonRepeat, HeldForOneSecondThenReleased)
{
    for (bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "released inside" : "released outside");
        FakeRepeat host;
        TRepeatButtonLogic b;
        b.RepeatClicks = true;
        b.MouseDown(host, true, true);
        EXPECT_TRUE(b.ShowPressed);
        EXPECT_EQ(host.timer, 400u);
        // Ticks at 400, 500, ..., 1000 ms.
        std::vector<unsigned> intervals;
        // Seven ticks fall between 400 and 1000, and each one clicks. The first one also changes
        // the interval from the starting 400 to 100.
        for (int t = 400; t <= 1000; t += 100) {
            b.TimerTick(host);
            intervals.push_back(host.timer);
        }
        EXPECT_EQ(host.clicks, 7);
        EXPECT_EQ(intervals.front(), 100u);
        b.MouseUp(host, inside ? TPoint{3, 3} : TPoint{-1, 3}, 17, 21);
        // A release inside adds its own click to the seven repeats; one at x = -1 adds none.
        EXPECT_EQ(host.clicks, inside ? 8 : 7);
        EXPECT_EQ(host.timer, 0u);
        EXPECT_FALSE(b.ShowPressed);
    }
}

TEST(ControlButtonRepeat, NoRepeatWithoutCaptureOrWhenLost)
{
    FakeRepeat host;
    TRepeatButtonLogic b;
    b.RepeatClicks = true;
    b.MouseDown(host, true, true);
    host.capture = false;
    // The button is still pressed here, but a tick without the capture must not click.
    b.TimerTick(host);
    EXPECT_EQ(host.clicks, 0);
    b.CaptureLost(host);
    EXPECT_EQ(host.timer, 0u);
    EXPECT_FALSE(b.ShowPressed);
    EXPECT_FALSE(b.Dragging);
    b.TimerTick(host); // a tick already queued does nothing
    EXPECT_EQ(host.clicks, 0);
}

TEST(ControlButtonRepeat, FailingClickStopsTheTimer)
{
    FakeRepeat host;
    TRepeatButtonLogic b;
    b.RepeatClicks = true;
    b.MouseDown(host, true, true);
    // Set after the press, so the first repeated click is the one that fails.
    host.throwOnClick = true;
    EXPECT_THROW(b.TimerTick(host), std::runtime_error);
    // The exception reaches the caller, and the timer must be stopped by then, or later ticks
    // would run the failing handler again.
    EXPECT_EQ(host.timer, 0u);
}

TEST(ControlButtonRepeat, AClickThatFreesTheButtonEndsTheRules)
{
    // The repeated click of a tick and the click of the release: once the
    // button is reported freed, nothing more is asked of it.
    for (bool inTick : {true, false}) {
        SCOPED_TRACE(inTick ? "repeated click" : "release click");
        FakeRepeat host;
        TRepeatButtonLogic rules;
        rules.RepeatClicks = true;
        rules.Delay = rules.InitialDelay;
        rules.MouseDown(host, true, true);
        host.freedByClick = true;
        host.timer = 1; // marks any later timer call
        if (inTick)
            rules.TimerTick(host);
        else
            rules.MouseUp(host, {3, 3}, 17, 21);
        EXPECT_EQ(host.clicks, 1);
        EXPECT_EQ(host.hotChecks, 0);
        // After a tick the planted 1 is still there, so the timer was not touched once the click
        // had freed the button. The release has to stop the timer first, because it may not call
        // the host after its click.
        EXPECT_EQ(host.timer, inTick ? 1u : 0u) << "the release stops the timer before its click";
    }
}

TEST(ControlButtonRepeat, WithoutRepeatOnlyTheReleaseClicks)
{
    FakeRepeat host;
    TRepeatButtonLogic b;
    b.MouseDown(host, true, true);
    // RepeatClicks is left at its default here, so the press starts no timer and the single click
    // comes from the release.
    EXPECT_EQ(host.timer, 0u);
    b.MouseUp(host, {3, 3}, 17, 21);
    EXPECT_EQ(host.clicks, 1);
}
