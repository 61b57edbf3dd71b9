// The countdown timer's Start, Pause and Stop buttons as the main window's
// command makes them: pictures of the program's shared image list, each with
// its greyed twin for the disabled look, and the picture follows the state.
#include "MainFormFixture.h"

#include "app/dialogs/TimerForm.h"
#include "framework/ImageList.h"

#include <gtest/gtest.h>

namespace corvale::test {
namespace {

class TimerButtonsTest : public RecordedMainFormTest {
protected:
    // The colour at the middle of a button's picture, as painted.
    static COLORREF GlyphCentre(TFcBitBtn &Button)
    {
        const TRect glyph = Button.GetGlyphRect();
        auto painted = Snapshot(Button);
        return GetPixel(painted->Canvas().Handle(), (glyph.Left + glyph.Right) / 2,
                        (glyph.Top + glyph.Bottom) / 2);
    }
};

bool Grey(COLORREF Colour)
{
    return GetRValue(Colour) == GetGValue(Colour) && GetGValue(Colour) == GetBValue(Colour);
}

TEST_F(TimerButtonsTest, ShowTheSharedPicturesAndGreyThemWhenDisabled)
{
    TfmMain *fm = StartOnSample();
    fm->miToolsTimerClick(nullptr);
    TfmTimer *timer = fmTimer.Window();
    ASSERT_NE(timer, nullptr);
    Pump();
    const struct {
        const char *Name;
        TFcBitBtn *Button;
        int Image, Disabled;
        bool Default;
    } Buttons[] = {{"Start", timer->buStartTimer, 13, 14, true},
                   {"Pause", timer->buPauseTimer, 15, 16, true},
                   {"Stop", timer->buStopTimer, 17, 18, false}};
    for (const auto &B : Buttons) {
        SCOPED_TRACE(B.Name);
        EXPECT_EQ(B.Button->Images(), fm->ImageList());
        EXPECT_EQ(B.Button->ImageIndex(), B.Image);
        EXPECT_EQ(B.Button->DisabledIndex(), B.Disabled);
        EXPECT_EQ(B.Button->Spacing(), 0);
        EXPECT_EQ(B.Button->Default(), B.Default);
        EXPECT_EQ(B.Button->Caption(), B.Name);
    }
    // Idle: Stop is disabled and shows its greyed twin; once counting it
    // shows its red picture.
    EXPECT_TRUE(Grey(GlyphCentre(*timer->buStopTimer)));
    // Long enough to be still counting however slowly the pictures come.
    timer->seMinutes->SetIntValue(10);
    timer->acStartTimer->Execute();
    Pump();
    ASSERT_TRUE(timer->buStopTimer->Enabled());
    EXPECT_FALSE(Grey(GlyphCentre(*timer->buStopTimer)));
    timer->Close();
    Pump();
}

} // namespace
} // namespace corvale::test
