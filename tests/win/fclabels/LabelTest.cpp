// The library's label and link label under Wine: rotation, its font and size,
// curved text in a label too small for it, and links opened through the shell
// seam.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"

#include "controls/FcLabel.h"
#include "controls/FcFrameController.h"
#include "controls/SystemQueries.h"
#include "controls/logic/ColorMath.h"
#include "framework/Builder.h"

using namespace corvale;
using corvale::test::FrameworkTest;
using corvale::test::PlatformRecorder;

namespace {

// Gives each test its own 300 x 200 form and a recorder that notes what is asked of the shell. The
// tests keep plain pointers to the controls they place on the form, so those pointers are good
// only until TearDown resets it.
class LabelTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 200);
    }
    void TearDown() override
    {
        // The form goes first, while what the base class set up still stands; left to the member's
        // destructor, it would outlive the base's TearDown.
        form.reset();
        FrameworkTest::TearDown();
    }
    PlatformRecorder platform;
    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(LabelTest, AngleSwitchesANonTrueTypeFontToVerdanaAndTurnsTheSize)
{
    // The answer depends on the name alone, so the fonts installed on the machine play no part.
    // The query replaced here is put back at the end, or later tests would get this one.
    TTrueTypeQuery previous =
        SetTrueTypeQuery([](TFont &font) { return font.Name() != "MS Sans Serif" && font.Name() != "System"; });
    auto *label = Place<TFcLabel>(form.get(), Bounds(10, 10, 10, 10), [](TFcLabel &l) {
        l.Font().SetName("MS Sans Serif");
        l.SetCaption("Turned text");
    });
    TSize flat = label->MeasuredSize();
    EXPECT_EQ(label->Width(), flat.cx);
    // -270 is brought into the circle as -270 + 360 = 90. Setting the angle makes the font give
    // way, so the face becomes Verdana.
    label->SetAngle(-270);
    EXPECT_EQ(label->Angle(), 90);
    EXPECT_EQ(label->Rotation(), roFlat);
    EXPECT_EQ(label->Font().Name(), "Verdana");
    TSize turned = label->MeasuredSize();
    EXPECT_EQ(label->Width(), label->MeasuredSize().cx);
    // Every face is the same one under Wine, so only the turn changes the size.
    EXPECT_EQ(turned.cx, flat.cy) << "width and height swap";
    EXPECT_EQ(turned.cy, flat.cx);
    EXPECT_EQ(label->Height(), turned.cy);
    // In this order the font wins: the query refuses "System", so the angle falls back to 0 and
    // the name is not replaced.
    label->Font().SetName("System");
    EXPECT_EQ(label->Angle(), 0) << "a font that cannot turn takes the angle back";
    SetTrueTypeQuery(previous);
}

TEST_F(LabelTest, CurvedTextInALabelWithoutRoomPaintsNothingAndEnds)
{
    auto *label = Place<TFcLabel>(form.get(), Bounds(10, 10, 4, 4), [](TFcLabel &l) {
        // Automatic sizing is off before the caption is set, so the label stays 4 x 4. Borders of
        // 3 on two facing sides need 6 pixels, which leaves no width for the curve.
        l.SetAutoSize(false);
        l.SetCaption("Round");
        l.SetRotation(roCurve);
        l.SetBorderWidth(3);
    });
    form->Show();
    Pump();
    auto shot = Snapshot(*form);
    EXPECT_EQ(label->Width(), 4);
    // (12, 12) on the form is (2, 2) in the label, its middle.
    EXPECT_EQ(shot->PixelColor(12, 12), ColorToRGB(form->Color()));
}

TEST_F(LabelTest, LinkOpensItsTargetThroughTheShellAndIsVisitedOnlyOnSuccess)
{
    int clicks = 0;
    auto *link = Place<TFcURLLabel>(form.get(), Bounds(10, 10, 100, 20), [&](TFcURLLabel &l) {
        // No URL is set, so the caption serves as the target, without the blanks around it.
        l.SetCaption("  https://example.org/corvale  ");
        l.OnClick = [&clicks](TObject *) { ++clicks; };
    });
    EXPECT_EQ(link->Font().Color(), clHighlight);
    EXPECT_EQ(link->Cursor(), crFcHandPoint);
    link->Click();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(platform.Log().size(), 1u);
    // A match at position 0 means the entry begins with this text; whatever follows it is free.
    EXPECT_EQ(platform.Log()[0].rfind("shell.open https://example.org/corvale", 0), 0u) << platform.Log()[0];
    EXPECT_TRUE(link->Visited());
    EXPECT_EQ(link->Font().Color(), 0x800080);

    struct Case { const char *url; bool openWith; };
    // Both targets get the same shell answer, 2, and stay unvisited. Only the page, its extension
    // matched despite the mixed case, leads to a second request.
    for (const Case &c : {Case{"C:\\Help\\Page.HtM", true}, Case{"C:\\Help\\Notes.txt", false}}) {
        platform.ClearLog();
        // The successful click above left the link visited, which would spoil the check below.
        link->SetVisited(false);
        link->SetURL(c.url);
        platform.AnswerShell(2);
        link->Click();
        EXPECT_FALSE(link->Visited()) << c.url;
        ASSERT_EQ(platform.Log().size(), c.openWith ? 2u : 1u) << c.url;
        if (c.openWith) {
            EXPECT_NE(platform.Log()[1].find("OpenAs_RunDLL"), std::string::npos) << platform.Log()[1];
        }
    }
    platform.ClearLog();
    link->SetURL("");
    link->SetCaption("   ");
    link->Click();
    EXPECT_TRUE(platform.Log().empty()) << "nothing to open";
}

TEST_F(LabelTest, LinkShowsAHandAndTheProgramCarriesItsOwn)
{
    // The program's own hand, drawn by the build, for systems without one.
    HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), "FCCOMMON_HANDCURSOR");
    ASSERT_NE(own, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(own, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 6u) << "the tip of the index finger";
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    // GetIconInfo hands out bitmaps that the caller must delete. The colour one is null for a
    // black and white cursor.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);

    // This system has a hand of its own, which the link label registers.
    auto *link = Place<TFcURLLabel>(form.get(), Bounds(10, 10, 100, 20), [](TFcURLLabel &) {});
    EXPECT_EQ(link->Cursor(), crFcHandPoint);
    EXPECT_EQ(CursorHandle(crFcHandPoint), LoadCursorA(nullptr, IDC_HAND));
}

TEST_F(LabelTest, FrameControllerGivesTheLabelItsFrameWhileTheFrameIsVisible)
{
    auto *label = Place<TFcLabel>(form.get(), Bounds(10, 10, 100, 20), [](TFcLabel &l) { l.SetCaption("Framed"); });
    auto *fc = new TFcFrameController(form.get());
    fc->SetFrameStyle(fsFlat);
    fc->SetFrameColor(0x203040);
    fc->SetColor(0xE0F0F0);
    label->SetFrameController(fc);
    EXPECT_EQ(label->BorderOuter(), fsNone) << "the controller's frame is hidden";
    fc->SetFrameVisible(true);
    EXPECT_EQ(label->BorderOuter(), fsFlat);
    EXPECT_EQ(label->FlatColor(), 0x203040);
    // With no adjustment the frame colour is drawn as given, which the exact pixel check below
    // relies on.
    EXPECT_EQ(label->FlatColorAdjustment(), 0);
    EXPECT_EQ(label->Color(), 0xE0F0F0);
    EXPECT_EQ(label->BorderHighlight(), ShadeColorUp(0xE0F0F0, 100));
    EXPECT_EQ(label->BorderShadow(), ShadeColorDown(0xE0F0F0, 50));

    // The flat frame is drawn in the controller's colour.
    form->Show();
    auto shot = Snapshot(*form);
    EXPECT_EQ(shot->PixelColor(10 + 3, 10), 0x203040u) << "top edge";
    // The controller goes while the label lives on, so the label must drop its pointer to it.
    delete fc;
    EXPECT_EQ(label->FrameController(), nullptr);
}

TEST_F(LabelTest, AnOldLayoutsFrameSidesIsReadAndDropped)
{
    auto *label = Place<TFcLabel>(form.get(), Bounds(10, 10, 100, 20), [](TFcLabel &l) {
        // The side set here is not among the stored ones, so a set that was applied instead of
        // dropped would show.
        l.SetBorderSides(TSides{sdLeft});
    });
    TFiler filer;
    label->DefineProperties(filer);
    const auto set = TStoredToken::tkIdent;
    TReader reader({{set, false, 0, "sdTop"}, {set, false, 0, "sdBottom"}, {set, false, 0, ""}});
    EXPECT_TRUE(filer.ReadProperty("FrameSides", reader));
    EXPECT_TRUE(reader.EndOfValues()) << "the whole set was read";
    EXPECT_EQ(label->BorderSides(), TSides{sdLeft}) << "and dropped";
}
