// The message window's rules: which buttons a set gives and what Enter and Esc
// do, the window's size from its text, and the delay window's text and place.
#include "app/dialogs/logic/DelayLogic.h"
#include "app/dialogs/logic/MessageButtons.h"
#include "app/dialogs/logic/MessageLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvale;

namespace {

using B = TMessageButton;

// Buttons come out in the order the row holds them, so comparing the list checks order and
// captions at once.
std::vector<std::string> Captions(const TMessageButtonRow &row)
{
    std::vector<std::string> out;
    for (TMessageButton b : row.Buttons())
        out.push_back(TMessageButtonRow::Caption(b));
    return out;
}

// Walks the same Buttons() sequence as Captions, so index i here belongs to caption i there.
std::vector<std::int32_t> Results(const TMessageButtonRow &row)
{
    std::vector<std::int32_t> out;
    for (TMessageButton b : row.Buttons())
        out.push_back(TMessageButtonRow::Result(b));
    return out;
}

// 4 pixels a character; the label wraps a line into as many lines of 17
// pixels as its width needs, and shows one line when empty.
struct FixedPitchMeasurer : IMessageTextMeasurer {
    // These two numbers drive the expected sizes below: 20 characters are 80 pixels wide, and
    // three lines are 51 pixels high.
    static constexpr int Pitch = 4, LineHeight = 17;
    // Mutable because WrappedHeight is const in the interface yet has to record the width it was
    // given. The layout test compares the whole list, so a second wrap within one case fails just
    // as a wrong width does.
    mutable std::vector<int> wrapWidths;

    // Measures one line with no splitting or wrapping; 300 characters give 1200 pixels.
    int LineWidth(std::string_view line) const override { return Pitch * static_cast<int>(line.size()); }
    // Adds up the wrapped lines of each part that MeasuredLines returns. The width must be above
    // zero, because it is the divisor.
    int WrappedHeight(const std::string &text, int width) const override
    {
        wrapWidths.push_back(width);
        // The division rounds up: 1200 pixels at width 536 give (1200 + 535) / 536 = 3 lines. An
        // empty part would give 0, so the inner max raises it to one line.
        int lines = 0;
        for (std::string_view line : MeasuredLines(text))
            lines += std::max(1, (LineWidth(line) + width - 1) / width);
        // MeasuredLines returns nothing for an empty text, so the count is still 0 here and the
        // max makes it one line of 17 pixels.
        return std::max(lines, 1) * LineHeight;
    }
};

} // namespace

// Builds a row from each set and checks the button order, the result codes and the two indexes.
// Both indexes count positions in the built row, not bits of the set.
TEST(MessageButtons, SetGivesOrderResultsDefaultAndEscape)
{
    struct Case {
        const char *name;
        TMessageButtons set;
        std::vector<std::string> captions;
        std::vector<std::int32_t> results;
        // The first button of the row, or -1 when the row is empty.
        int defaultIndex;
        int escIndex; // -1: Esc does nothing
    };
    // Some sets are written in reverse, such as Cancel before OK, to show that the row imposes its
    // own order. For Esc the rows show Cancel going before No, and No before OK. Without any of
    // these the index is -1, even if the row has a default button. With 0xFFFF the row stops at
    // eleven buttons, so the bits beyond them add nothing.
    const Case cases[] = {
        {"OK: Esc gives OK", mbOKOnly, {"OK"}, {mrOk}, 0, 0},
        {"Yes/No: Esc gives No", mbYesNo, {"&Yes", "&No"}, {mrYes, mrNo}, 0, 1},
        {"Yes/No/Cancel: Esc gives Cancel",
         mbYesNoCancel,
         {"&Yes", "&No", "Cancel"},
         {mrYes, mrNo, mrCancel},
         0,
         2},
        {"OK/Cancel: Cancel takes Esc from OK",
         {B::mbCancel, B::mbOK},
         {"OK", "Cancel"},
         {mrOk, mrCancel},
         0,
         1},
        {"No and OK: No takes Esc from OK", {B::mbOK, B::mbNo}, {"&No", "OK"}, {mrNo, mrOk}, 0, 0},
        {"Help alone: default, no Esc", {B::mbHelp}, {"&Help"}, {mrNone}, 0, -1},
        {"Abort/Retry/Ignore: no Esc",
         {B::mbIgnore, B::mbRetry, B::mbAbort},
         {"&Abort", "&Retry", "&Ignore"},
         {mrAbort, mrRetry, mrIgnore},
         0,
         -1},
        {"no buttons", TMessageButtons{}, {}, {}, -1, -1},
        {"every bit, also those beyond Help",
         TMessageButtons{0xFFFF},
         {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All",
          "&Help"},
         {mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone},
         0,
         3},
    };
    for (const Case &c : cases) {
        // The case name is added to a failure message, which would otherwise show just the shared
        // line of the loop.
        SCOPED_TRACE(c.name);
        TMessageButtonRow row(c.set);
        EXPECT_EQ(Captions(row), c.captions);
        EXPECT_EQ(Results(row), c.results);
        EXPECT_EQ(row.DefaultIndex(), c.defaultIndex);
        EXPECT_EQ(row.CancelIndex(), c.escIndex);
    }
}

// Checks how MeasuredLines cuts a text: a carriage return ends a line and takes one directly
// following line feed with it.
TEST(MessageLayout, LinesAreSplitAtCarriageReturns)
{
    struct Case {
        const char *text;
        // The views point into string literals, which live for the whole program, so the table can
        // hold them without copies.
        std::vector<std::string_view> lines;
    };
    // What follows the last return counts as a line even when it is empty: two CR LF pairs give
    // three empty lines. The empty text is the exception and gives no line at all.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\rtwo", {"one", "two"}},
        {"one\r\n\ntwo", {"one", "\ntwo"}}, // only the first line feed goes with the return
        {"one\ntwo", {"one\ntwo"}},         // a bare line feed is not a line break here
        {"\none", {"\none"}},
        {"one\r\n", {"one", ""}},
        {"\r\n\r\n", {"", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MeasuredLines(c.text), c.lines);
    }
}

// Feeds text, kind and button count to the layout, then checks the window, the label and the
// button positions. The measurer's fixed pitch makes each expected number computable by hand.
TEST(MessageLayout, SizeFollowsTextKindAndButtons)
{
    // A 1024 x 768 screen: the window is at most 640 x 768.
    struct Case {
        const char *name;
        std::string text;
        TMessageKind kind;
        TMessageButtons buttons;
        int width, height;
        // The label's left edge is 62 for the kinds with a picture and 16 for custom ones. Its
        // width never drops below 71 in these cases, even for an empty text.
        int messageLeft, messageWidth, messageHeight;
        // The expected positions fit (width - (80 * count - 4)) / 2 for the first button, with 80
        // more for each next one: (175 - 76) / 2 = 49 for one button, (290 - 156) / 2 = 67 for
        // two.
        std::vector<int> buttonLefts;
    };
    const std::string longLine(300, 'x'); // 1200 pixels
    // With a picture the width is the label plus 90, but at least 175: 80 + 90 = 170 becomes 175,
    // while 536 + 90 gives 626. The height is the label plus 110, but at least 136: 17 + 110 = 127
    // becomes 136, while 51 + 110 gives 161.
    const Case cases[] = {
        {"20 characters with OK: the smallest window, OK centred",
         "Twenty characters ok",
         TMessageKind::mtInformation,
         mbOKOnly,
         175,
         136,
         62,
         80,
         17,
         {49}},
        {"an empty text still has the smallest label",
         "",
         TMessageKind::mtWarning,
         mbOKOnly,
         175,
         136,
         62,
         71,
         17,
         {49}},
        {"Yes/No/Cancel widen a narrow window to 3 x 80 + 26",
         "Save changes?",
         TMessageKind::mtConfirmation,
         mbYesNoCancel,
         266,
         136,
         62,
         71,
         17,
         {15, 95, 175}},
        {"a wider text sets the width: 200 + 90",
         std::string(50, 'w'),
         TMessageKind::mtError,
         mbYesNo,
         290,
         136,
         62,
         200,
         17,
         {67, 147}},
        {"a very long line is clamped to 640 - 104 and wraps in three lines",
         longLine,
         TMessageKind::mtWarning,
         mbOKOnly,
         626,
         161,
         62,
         536,
         51,
         {275}},
        {"CR LF splits lines: the widest of them sets the width",
         "Short.\r\n" + std::string(50, 'm') + "\r\nEnd.",
         TMessageKind::mtInformation,
         mbOKOnly,
         290,
         161,
         62,
         200,
         51,
         {107}},
        {"many lines are clamped to the screen height",
         [] {
             std::string s;
             // Sixty returns make 61 lines, because the empty rest after the last one counts too.
             // The label is thus 61 * 17 = 1037 pixels high and keeps that height; only the window
             // is cut to 768.
             for (int i = 0; i < 60; ++i)
                 s += "line\r\n";
             return s;
         }(),
         TMessageKind::mtInformation,
         mbOKOnly,
         175,
         768,
         62,
         71,
         61 * 17,
         {49}},
        {"custom kind: text at 16 and 52 narrower",
         std::string(50, 'w'),
         TMessageKind::mtCustom,
         mbOKOnly,
         238,
         136,
         16,
         200,
         17,
         {81}},
        {"custom kind never goes below the smallest window",
         "Hi",
         TMessageKind::mtCustom,
         mbOKOnly,
         175,
         136,
         16,
         71,
         17,
         {49}},
        {"a kind beyond custom is shown as custom",
         "Hi",
         static_cast<TMessageKind>(9),
         mbYesNoCancel,
         266,
         136,
         16,
         71,
         17,
         {15, 95, 175}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh measurer for each case, so that wrapWidths holds nothing from the case before.
        // It is declared ahead of the layout and so outlives it.
        FixedPitchMeasurer measurer;
        TMessageLayout layout(measurer, 1024, 768);
        // Text, kind and button count are all set before the first size is read, since the
        // expected sizes depend on the three together.
        layout.SetMessageText(c.text);
        layout.SetDialogKind(c.kind);
        TMessageButtonRow row(c.buttons);
        // The count comes from the row built from the set, so the layout is tested with the number
        // of buttons the window would show.
        layout.SetButtonCount(row.Count());
        EXPECT_EQ(layout.Width(), c.width);
        EXPECT_EQ(layout.Height(), c.height);
        EXPECT_EQ(layout.MessageX(), c.messageLeft);
        EXPECT_EQ(layout.MessageWidth(), c.messageWidth);
        EXPECT_EQ(layout.MessageHeight(), c.messageHeight);
        // The label is wrapped at its clamped width, never at the text's own.
        EXPECT_EQ(measurer.wrapWidths, std::vector<int>{c.messageWidth});
        std::vector<int> lefts;
        for (int i = 0; i < row.Count(); ++i)
            lefts.push_back(layout.ButtonLeft(i));
        EXPECT_EQ(lefts, c.buttonLefts);
    }
}

// Checks the caption and the picture flag for each named kind and for a value outside the
// enumeration.
TEST(MessageLayout, TitleAndPictureFollowTheKind)
{
    struct Case {
        TMessageKind kind;
        const char *title;
        bool picture;
    };
    // The value 200 has no name in the enumeration and must act like mtCustom: the title passed in
    // comes back and there is no picture.
    const Case cases[] = {
        {TMessageKind::mtWarning, "Warning", true},
        {TMessageKind::mtError, "Error", true},
        {TMessageKind::mtInformation, "Information", true},
        {TMessageKind::mtConfirmation, "Confirm", true},
        {TMessageKind::mtCustom, "Corvale", false},
        {static_cast<TMessageKind>(200), "Corvale", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(MessageTitle(c.kind, "Corvale"), c.title);
        EXPECT_EQ(MessageHasPicture(c.kind), c.picture);
    }
}

// Checks the wording of the delay message and both placements: over an owner window and alone on
// the screen.
TEST(DelayLogic, TextAndPlacement)
{
    // The blank before the line break belongs to the expected text, so trimming it would fail
    // here.
    EXPECT_EQ(DelayText(5), "Corvale delayed for 5 seconds. \r\nPlease wait.");
    EXPECT_EQ(DelayText(30), "Corvale delayed for 30 seconds. \r\nPlease wait.");

    struct Case {
        const char *name;
        TPoint origin;
        int ownerWidth, ownerHeight;
        // Bounds takes left, top, width and height, whereas Rect takes the four edges.
        TRect bounds;
        // Relative to the delay window itself: the owner's origin of 101, 51 does not enter into
        // 194, 204.
        TPoint panel;
    };
    // The window is the owner less 2 pixels each way, and the panel of 250 x 70 is centred in it:
    // (638 - 250) / 2 = 194 and (478 - 70) / 2 = 204. For the small owner (199 - 250) / 2 = -51 /
    // 2 gives -25, where rounding down would give -26.
    const Case cases[] = {
        {"covers the owner, panel centred", {101, 51}, 640, 480, Bounds(101, 51, 638, 478), {194, 204}},
        {"odd leftovers round down", {0, 0}, 255, 75, Bounds(0, 0, 253, 73), {1, 1}},
        {"an owner smaller than the panel truncates toward zero",
         {10, 10},
         201,
         41,
         Bounds(10, 10, 199, 39),
         {-25, -15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDelayPlacement p = DelayOverOwner(c.origin, c.ownerWidth, c.ownerHeight);
        EXPECT_EQ(p.Bounds, c.bounds);
        EXPECT_EQ(p.PanelOrigin, c.panel);
    }

    // Without an owner the window is just the panel, centred in the given area: (1024 - 250) / 2 =
    // 387 and (738 - 70) / 2 = 334. The panel therefore sits at 0, 0.
    TDelayPlacement screen = DelayOnScreen(Rect(0, 0, 1024, 738));
    EXPECT_EQ(screen.Bounds, Bounds(387, 334, 250, 70));
    EXPECT_EQ(screen.PanelOrigin, Point(0, 0));
}
