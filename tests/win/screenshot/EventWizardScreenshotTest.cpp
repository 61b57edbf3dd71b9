// The event editor on each of its fifteen pages, filled from a weekly
// appointment with an alarm, a link and notes: screenshots/event-wizard-00.png
// to event-wizard-14.png under the build directory, read back from the screen.
#include "support/win32/ControlFixture.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include "app/dialogs/EventForm.h"
#include "framework/ImageList.h"
#include "model/AppSettings.h"
#include "model/Clock.h"
#include "model/EventUnit.h"

#include <cstdio>

using namespace corvale;
using corvale::test::FrameworkTest;

namespace {

std::unique_ptr<TCustomEvent> Appointment()
{
    const TDateTime Day = EncodeDate(2025, 12, 10);
    auto Event = std::make_unique<TCustomEvent>();
    Event->PredefIndex = -1;
    Event->Name = "Team meeting";
    Event->EventDate = Day + EncodeTime(10, 0, 0);
    Event->Recurring = true;
    Event->FreqUnitCnt = 2;
    Event->FreqFactor = 2;
    Event->FixDay = true;
    Event->DayOfMonth = 10;
    Event->SetWeekDay(2, true); // Monday
    Event->SetWeekDay(4, true); // Wednesday
    Event->DaysNotice = 3;
    Event->AutoClear = true;
    Event->Alarm = true;
    Event->AlarmTime = Day + EncodeTime(9, 45, 0);
    Event->AlarmMinutes = 15;
    Event->PopupAlarmWindow = true;
    Event->RunAlarmShortcut = true;
    Event->AlarmShortcut = "https://meet.example/team";
    Event->Notes = "Room 4, second floor.\r\nBring the quarterly figures.";
    return Event;
}

} // namespace

TEST_F(FrameworkTest, ScreenshotsOfTheEventWizardPages)
{
    corvale::test::ClassicLook Look;
    InitAppSettings();
    AppSettings.DateFormat = "dddd, MMMM d, yyyy";
    TFixedClock Clock(EncodeDate(2025, 12, 7) + EncodeTime(8, 0, 0));
    TScopedClock Installed(Clock);
    TEventGroupList Groups;
    Groups.Add("Appointments");
    Groups.Add("Work");
    std::unique_ptr<TCustomEvent> Event = Appointment();
    Event->Group = Groups.GetItem(1);

    TImageList Images(nullptr);
    Images.ResourceLoad("MAINIMAGES", 0xFF00FF);
    TfmEvent Form(nullptr, Groups, &Images);
    Form.SetEvent(Event.get());
    Form.SetEditMode(emFull);
    Form.Show();
    HWND Wnd = Form.Handle();
    SetWindowPos(Wnd, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    Pump();
    for (int Page = 0; Page < EventPageCount; ++Page) {
        // The page-change routine, as Next and Back run it: title, buttons,
        // page-entry rules and, on the last page, the summary.
        Form.PageControl->SetActivePageIndex(Page);
        Form.PageControl->OnChange(Form.PageControl);
        auto Shot = corvale::test::ShownWindow(Wnd);
        EXPECT_TRUE(corvale::test::HasColours(*Shot, 16)) << Page;
        EXPECT_TRUE(corvale::test::ShowsChrome(*Shot, Form, Form.Chrome)) << Page;
        char Name[32];
        std::snprintf(Name, sizeof Name, "event-wizard-%02d", Page);
        const std::string Path = corvale::test::SaveBitmapPng(*Shot, Name);
        ASSERT_FALSE(Path.empty()) << Page;
        std::printf("screenshot: %s\n", Path.c_str());
    }
    Form.Hide();
}
