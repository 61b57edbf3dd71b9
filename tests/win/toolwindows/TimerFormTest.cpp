// The countdown timer window: the entry, the count on the tick count, the
// keys, the end sound once, and its slot.
#include "support/PlatformRecorder.h"
#include "ToolWindowTest.h"
#include "win/dialogkit/FramedBoxes.h"
#include "support/win32/Painting.h"

#include "app/dialogs/TimerForm.h"

using namespace corvale;
using Steps = std::vector<std::string>;

namespace {

// Runs the countdown window against a recording platform whose tick count the tests set and
// advance themselves, so an hour passes at once. Tick moves that time and calls the form's timer
// handler directly, while Press sends keys through the real message loop. The outcome is read from
// the caption, progress bar and buttons, and from the platform's log, where the end sound appears.
// AppSettings.TimerSeconds carries the length: a new form presets its spins from it and a fresh
// start stores it.
class TimerFormTest : public test::ToolWindowTest {
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        // This is 4096 ms before the 32-bit count returns to zero, so a 30-second tick reads 25904
        // afterwards, less than at the start. Only an unsigned difference still gives 30000.
        platform.SetTickCount(0xFFFFF000u); // the count must live through the tick count's wrap
    }
    // A key as the user presses it, through the message loop.
    void Press(TfmTimer &Form, WPARAM Key)
    {
        // With no focused control the key goes to the form itself.
        HWND Focus = GetFocus() ? GetFocus() : Form.Handle();
        PostMessageA(Focus, WM_KEYDOWN, Key, 1);
        // The high bits mark a key that was down and is now released, as Windows reports a real
        // release.
        PostMessageA(Focus, WM_KEYUP, Key, 0xC0000001);
        Pump();
    }
    void Tick(TfmTimer &Form, std::uint32_t Milliseconds)
    {
        // Time moves first, because the handler works out what is left from the tick count it
        // finds.
        platform.AdvanceTime(Milliseconds);
        Form.TimerTimer(nullptr);
    }

    test::PlatformRecorder platform;
};

TEST_F(TimerFormTest, PresetsFromTheStoredLengthAndShowsTheEntryNormalisedOnce)
{
    // Must be set before the form is made: 5400 seconds preset the spins to 1 hour 30 minutes.
    AppSettings.TimerSeconds = 5400;
    TfmTimer form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(form.BoundsRect().Width(), 267);
    EXPECT_EQ(form.BoundsRect().Height(), 207);
    EXPECT_EQ(form.HelpContext(), 90);
    EXPECT_EQ(form.seHours->IntValue(), 1);
    EXPECT_EQ(form.seMinutes->IntValue(), 30);
    EXPECT_EQ(form.seSeconds->IntValue(), 0);
    EXPECT_EQ(form.laTimeLeft->Caption(), "1 hr, 30 min, 0 sec");

    struct Case {
        int H, M, S;
        const char *Shown;
    };
    // Minutes carry into hours before seconds carry into minutes, and only once: 90 minutes become
    // 1 hr 30, but 59 minutes and 75 seconds become 60 minutes 15, with no second carry into the
    // hours.
    for (const Case &c : {Case{0, 90, 0, "1 hr, 30 min, 0 sec"}, Case{0, 59, 75, "0 hr, 60 min, 15 sec"},
                          Case{2, 0, 5, "2 hr, 0 min, 5 sec"}}) {
        form.seHours->SetIntValue(c.H);
        form.seMinutes->SetIntValue(c.M);
        form.seSeconds->SetIntValue(c.S);
        EXPECT_EQ(form.laTimeLeft->Caption(), c.Shown) << c.H << ":" << c.M << ":" << c.S;
    }
    form.seHours->SetText("1234"); // typed past the range: read clamped
    form.seMinutes->SetIntValue(0);
    form.seSeconds->SetIntValue(0);
    form.buStartClick(nullptr);
    // 1234 hours count as 999, so the start stores 999 * 3600 = 3596400 seconds.
    EXPECT_EQ(AppSettings.TimerSeconds, 999 * 3600);
}

TEST_F(TimerFormTest, TheThreeSpinEditsAreFramed)
{
    test::ClassicLook look;
    TfmTimer form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(test::UnframedBoxes(form), std::vector<std::string>{});
}

TEST_F(TimerFormTest, KeysStartPauseResumeAndStop)
{
    TfmTimer form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(form.laTimeLeft->Caption(), "0 hr, 0 min, 0 sec") << "a first start ever";
    form.seMinutes->SetIntValue(90);
    Press(form, VK_F8);
    EXPECT_EQ(AppSettings.TimerSeconds, 5400);
    EXPECT_TRUE(form.Counting());
    EXPECT_FALSE(form.buStartTimer->Visible());
    EXPECT_TRUE(form.buPauseTimer->Visible());
    EXPECT_TRUE(form.acStopTimer->Enabled());
    EXPECT_FALSE(form.seHours->Enabled());

    Tick(form, 5400 * 1000 - 130 * 1000); // 2 min 10 s left
    EXPECT_EQ(form.laTimeLeft->Caption(), "0 hr, 2 min, 10 sec");
    // The bar counts elapsed seconds, 5270 of 5400, while the caption shows the 130 that are left.
    EXPECT_EQ(form.ProgressBar->PartsComplete(), 5400u - 130u);
    Press(form, VK_F9);
    EXPECT_TRUE(form.Paused());
    EXPECT_FALSE(form.Counting());
    EXPECT_TRUE(form.buStartTimer->Visible());
    EXPECT_FALSE(form.buPauseTimer->Visible());
    EXPECT_TRUE(form.acStopTimer->Enabled()) << "stop stays while paused";
    EXPECT_FALSE(form.seHours->Enabled());

    platform.AdvanceTime(3600 * 1000); // an hour in pause does not count
    Press(form, VK_F8);
    // 130 seconds were left at the pause, and 10 more make 120. Had the hour in pause counted, the
    // timer would have ended here.
    Tick(form, 10 * 1000);
    EXPECT_EQ(form.laTimeLeft->Caption(), "0 hr, 2 min, 0 sec") << "measured from the resume";
    EXPECT_EQ(AppSettings.TimerSeconds, 5400) << "a resume keeps the length";

    Press(form, VK_F10);
    EXPECT_FALSE(form.Counting());
    EXPECT_FALSE(form.Paused());
    EXPECT_TRUE(form.seHours->Enabled());
    // No carry takes place here, unlike after an edit of the spins, where 90 minutes show as 1 hr,
    // 30 min.
    EXPECT_EQ(form.laTimeLeft->Caption(), "0 hr, 90 min, 0 sec") << "the spins as they stand";
    EXPECT_EQ(form.ProgressBar->PartsComplete(), 0u);
    EXPECT_EQ(GetFocus(), form.seHours->Handle());
    EXPECT_TRUE(platform.Log().empty()) << "no sound on stop";
}

TEST_F(TimerFormTest, ALateTickEndsAtZeroWithTheSoundOnceAndRestoresWhenMarked)
{
    TfmTimer form(nullptr);
    form.EndSound = "C:\\sounds\\end.wav";
    int restored = 0;
    form.RestoreApp = [&] { ++restored; };
    form.Show();
    Pump();
    form.seSeconds->SetIntValue(10);
    form.buStartClick(nullptr);
    form.SetTag(1); // the program went to the notification area
    // 30 seconds pass on a count of 10. The 20 seconds too many must end as zero, not as a
    // negative or a wrapped unsigned remainder.
    Tick(form, 30 * 1000); // the computer slept
    EXPECT_EQ(form.laTimeLeft->Caption(), "0 hr, 0 min, 0 sec");
    EXPECT_EQ(platform.Log(), (Steps{"sound.play C:\\sounds\\end.wav"}));
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(form.Counting());
    EXPECT_TRUE(form.buStartTimer->Visible());
    // A tick that arrives after the end must neither play the sound nor restore the program again.
    Tick(form, 1000);
    EXPECT_EQ(platform.Log().size(), 1u) << "played once";

    form.SetTag(0);
    form.seSeconds->SetIntValue(0);
    form.buStartClick(nullptr);
    // No time passes, yet nothing is left of a zero length, so this tick already ends the count.
    Tick(form, 0);
    EXPECT_EQ(platform.Log().size(), 2u) << "a start at zero ends on the first tick";
    EXPECT_EQ(restored, 1) << "not marked: the program stays where it is";
}

TEST_F(TimerFormTest, ClosingStopsSilentlyFreesAndClearsTheSlot)
{
    int made = 0;
    auto make = [&] {
        ++made;
        auto *window = new TfmTimer(nullptr);
        window->EndSound = "end.wav";
        return window;
    };
    TfmTimer &timer = fmTimer.Show(make, false, [] {});
    Pump();
    timer.seSeconds->SetIntValue(1);
    timer.buStartClick(nullptr);
    timer.buClose->Click();
    app->HandleMessage(); // where released windows are freed
    EXPECT_EQ(fmTimer.Window(), nullptr);
    // Well past the one-second count that was running at the close: a countdown that outlived its
    // window would leave its sound in the log.
    platform.AdvanceTime(5000);
    Pump();
    EXPECT_TRUE(platform.Log().empty());
    fmTimer.Show(make, false, [] {});
    EXPECT_EQ(made, 2) << "the next open makes a new one";
    // Closes by the other button, which must empty the slot just as buClose did.
    fmTimer.Window()->tbClose->Click(); // "X"
    app->HandleMessage();
    EXPECT_EQ(fmTimer.Window(), nullptr);
}

} // namespace
