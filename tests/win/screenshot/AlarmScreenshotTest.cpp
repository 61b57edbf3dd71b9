// An alarm window part way through its countdown as the screen shows it:
// screenshots/alarm.png under the build directory.
#include "support/PlatformRecorder.h"
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include "app/dialogs/ShowAlarmForm.h"
#include "model/Clock.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

// Shows an alarm window under a fixed clock, so that the time left is the same on every run. The
// clock must be in place before the form is given its event, and the timer is fired by hand before
// the picture is taken.
TEST_F(FrameworkTest, ScreenshotOfAnAlarmWindow)
{
    corvale::test::ClassicLook look;
    corvale::test::PlatformRecorder platform;
    const TDateTime alarmAt = EncodeDate(2026, 12, 10) + EncodeTime(9, 0, 0);
    // The alarm starts at 09:00:00 and AlarmMinutes is 2, which makes 120 seconds. The clock
    // stands 45 seconds in, so 75 are left: the "1 min, 15 sec" expected below.
    TFixedClock clock(alarmAt + EncodeTime(0, 0, 45));
    TScopedClock scoped(clock);
    TCustomEvent event;
    event.PredefIndex = -1;
    event.Name = "Quarterly planning with the design team";
    event.EventDate = alarmAt + EncodeTime(0, 15, 0);
    event.AlarmTime = alarmAt;
    event.AlarmMinutes = 2;

    TfmShowAlarm form(nullptr);
    form.SetAlarm(event);
    form.Timer->Fire();
    auto shot = corvale::test::ShownPicture(form);
    EXPECT_EQ(form.laTimeLeft->Caption(), "1 min, 15 sec");
    EXPECT_TRUE(corvale::test::HasColours(*shot, 8));
    EXPECT_TRUE(corvale::test::ShowsChrome(*shot, form, form.Chrome));
    std::string path = corvale::test::SaveBitmapPng(*shot, "alarm");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
