// Turned (flat rotated) labels painted and measured by their ink: centred
// across the label and placed along it by Alignment at 90, 180 and 270
// degrees, centred at other angles, and sized by AutoSize with their borders,
// shadow and turn, also after loading and after the properties that size them.
#include "support/win32/ControlFixture.h"

#include "controls/FcLabel.h"
#include "framework/Builder.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace corvale {
// How a failed check shows a rectangle.
std::ostream &operator<<(std::ostream &out, const TRect &r)
{
    return out << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}
} // namespace corvale

namespace {

constexpr TColor Paper = 0xFFFFFF;
constexpr TColor Frame = 0x00C000;

// Where the text's ink lies: every pixel inside `area` (label coordinates)
// that is neither the label's colour nor its frame's.
struct TInk {
    TRect Box{0, 0, 0, 0};
    bool Any = false;
    double CentreX() const { return (Box.Left + Box.Right) / 2.0; }
    double CentreY() const { return (Box.Top + Box.Bottom) / 2.0; }
};

class RotatedLabelTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 400);
        form->SetColor(0x808080);
    }
    void TearDown() override
    {
        form.reset();
        FrameworkTest::TearDown();
    }
    // A label in Arial 16 pixels, black on white, with a green flat frame
    // when framed.
    TFcLabel *Label(TRect bounds, const std::function<void(TFcLabel &)> &more)
    {
        return Place<TFcLabel>(form.get(), bounds, [&](TFcLabel &l) {
            l.SetParentColor(false);
            l.SetColor(Paper);
            l.Font().SetName("Arial");
            l.Font().SetHeight(-16);
            l.Font().SetColor(0x000000);
            l.SetFlatColor(Frame);
            l.SetFlatColorAdjustment(0);
            l.SetBorderColor(Paper);
            l.SetCaption("Tipping Jelly");
            more(l);
            if (!l.AutoSize())
                l.SetBoundsRect(bounds);
        });
    }
    TInk Ink(TFcLabel &label)
    {
        auto shot = Snapshot(*form);
        TInk ink;
        for (int y = 0; y < label.Height(); ++y)
            for (int x = 0; x < label.Width(); ++x) {
                const TColor c = shot->PixelColor(label.Left() + x, label.Top() + y);
                if (c == Paper || c == Frame)
                    continue;
                if (!ink.Any)
                    ink.Box = Rect(x, y, x + 1, y + 1);
                ink.Box = Rect(std::min(ink.Box.Left, x), std::min(ink.Box.Top, y), std::max(ink.Box.Right, x + 1),
                               std::max(ink.Box.Bottom, y + 1));
                ink.Any = true;
            }
        return ink;
    }
    static bool Inside(const TRect &inner, const TRect &outer)
    {
        return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
               inner.Bottom <= outer.Bottom;
    }
    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(RotatedLabelTest, TurnedTextIsCentredAcrossAndPlacedAlongByAlignment)
{
    // Glyphs keep a pixel or two of side bearing and a cell a little more
    // above the ink than below it: a few pixels of slack.
    const int slack = 3;
    const TAlignment alignments[] = {taLeftJustify, taCenter, taRightJustify};
    const char *names[] = {"left", "centre", "right"};
    for (int angle : {90, 180, 270}) {
        for (int a = 0; a < 3; ++a) {
            SCOPED_TRACE(std::to_string(angle) + " degrees, " + names[a]);
            const bool upright = angle != 180;
            TFcLabel *label = Label(upright ? Bounds(20, 20, 40, 200) : Bounds(20, 20, 200, 40), [&](TFcLabel &l) {
                l.SetAutoSize(false);
                l.SetAlignment(alignments[a]);
                l.SetAngle(angle);
            });
            const TRect client = label->ClientRect();
            const TInk ink = Ink(*label);
            ASSERT_TRUE(ink.Any);
            EXPECT_TRUE(Inside(ink.Box, client)) << ink.Box;
            // Across: the ink's middle on the label's middle.
            if (upright)
                EXPECT_LE(std::abs(ink.CentreX() - client.Width() / 2.0), slack) << ink.Box;
            else
                EXPECT_LE(std::abs(ink.CentreY() - client.Height() / 2.0), slack) << ink.Box;
            // Along: the start of the line where it begins reading.
            const int length = upright ? client.Height() : client.Width();
            const int first = angle == 90 ? client.Height() - ink.Box.Bottom
                              : angle == 180 ? client.Width() - ink.Box.Right
                                             : ink.Box.Top;
            const int last = angle == 90 ? ink.Box.Top : angle == 180 ? ink.Box.Left : client.Height() - ink.Box.Bottom;
            if (alignments[a] == taLeftJustify)
                EXPECT_LE(first, slack) << ink.Box;
            else if (alignments[a] == taRightJustify)
                EXPECT_LE(last, slack) << ink.Box;
            else
                EXPECT_LE(std::abs(first - last), 2 * slack) << ink.Box << " in " << length;
            delete label;
        }
    }
}

TEST_F(RotatedLabelTest, TextAtOtherAnglesIsCentredOnTheLabel)
{
    for (int angle : {30, 45, 135, 225, 300}) {
        SCOPED_TRACE(std::to_string(angle) + " degrees");
        TFcLabel *label = Label(Bounds(20, 20, 200, 200), [&](TFcLabel &l) {
            l.SetAutoSize(false);
            l.SetAngle(angle);
        });
        const TInk ink = Ink(*label);
        ASSERT_TRUE(ink.Any);
        EXPECT_LE(std::abs(ink.CentreX() - 100), 4) << ink.Box;
        EXPECT_LE(std::abs(ink.CentreY() - 100), 4) << ink.Box;
        delete label;
    }
}

TEST_F(RotatedLabelTest, AutoSizeHoldsTheTurnedTextWithItsFrameAndShadow)
{
    // The builder sets everything while the form loads: the size follows at
    // the end of loading, with the frame, the shadow and the turn counted.
    for (int angle : {0, 90, 180, 270, 45}) {
        SCOPED_TRACE(std::to_string(angle) + " degrees");
        TFcLabel *label = nullptr;
        {
            TLoadingScope loading(form.get());
            label = Label(Bounds(20, 20, 10, 10), [&](TFcLabel &l) {
                l.SetBorderOuter(fsFlat);
                l.SetBorderWidth(3);
                l.SetTextStyle(tsShadow);
                l.SetShadowColor(0xFF0000);
                l.SetAngle(angle);
            });
        }
        const TSize measured = label->MeasuredSize();
        EXPECT_EQ(label->Width(), measured.cx);
        EXPECT_EQ(label->Height(), measured.cy);
        const TInk ink = Ink(*label);
        ASSERT_TRUE(ink.Any);
        EXPECT_TRUE(Inside(ink.Box, label->InteriorRect()))
            << ink.Box << " inside " << label->InteriorRect() << " of " << label->Width() << "x" << label->Height();
        delete label;
    }
}

TEST_F(RotatedLabelTest, TheSizeFollowsAutoSizeWordWrapAndShowAccelChar)
{
    TFcLabel *label = Label(Bounds(20, 20, 10, 10), [](TFcLabel &l) {
        l.SetCaption("&Turned");
        l.SetBorderOuter(fsFlat);
        l.SetBorderWidth(4);
        l.SetAngle(90);
    });
    const TSize withAccel = label->MeasuredSize();
    EXPECT_EQ(label->Width(), withAccel.cx);
    EXPECT_EQ(label->Height(), withAccel.cy);

    label->SetAutoSize(false);
    label->SetBounds(20, 20, 5, 5);
    label->SetAutoSize(true);
    EXPECT_EQ(label->Width(), withAccel.cx) << "switching AutoSize on sizes it with its frame";
    EXPECT_EQ(label->Height(), withAccel.cy);

    label->SetShowAccelChar(false);
    EXPECT_GT(label->Height(), withAccel.cy) << "the '&' now shows";
    EXPECT_EQ(label->Height(), label->MeasuredSize().cy);

    label->SetBounds(20, 20, 5, 5);
    label->SetWordWrap(true);
    EXPECT_EQ(label->Width(), label->MeasuredSize().cx);
    EXPECT_EQ(label->Height(), label->MeasuredSize().cy);
}
