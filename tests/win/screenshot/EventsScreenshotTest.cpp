// The events page with the sample document, and one event of each state
// added, so that every row style shows: written as screenshots/events.png
// under the build directory.
#include "win/mainform/MainFormFixture.h"

#include "app/EventPage.h"
#include "controls/FcListView.h"
#include "model/Clock.h"
#include "model/EventUnit.h"
#include "model/FileUnit.h"
#include "support/win32/Painting.h"
#include "support/win32/ShownChrome.h"

#include "ShownWindows.h"

#include <cstdio>

using namespace corvale;
using corvale::test::MainFormTest;

TEST_F(MainFormTest, ScreenshotOfTheEventsPage)
{
    corvale::test::ClassicLook look;
    AppSettings.StartupMode = 2;
    StoreDocumentName(corvale::test::SamplePath());
    TfmMain *fm = Start();
    ASSERT_NE(fm->Document(), nullptr);
    const TDateTime today = Date();
    const struct {
        const char *Name;
        int Days;
        bool Cleared;
        int Notice;
    } extra[] = {
        {"Cleared last week", -7, true, 0}, {"Past due", -3, false, 0},    {"Today", 0, false, 0},
        {"Due for notice", 4, false, 7},    {"Next month", 30, false, 7},
    };
    for (const auto &x : extra) {
        auto E = std::make_unique<TCustomEvent>();
        E->PredefIndex = -1;
        E->Name = x.Name;
        E->EventDate = E->AlarmTime = today + x.Days;
        E->Recurring = false;
        E->Cleared = x.Cleared;
        E->DaysNotice = static_cast<std::uint16_t>(x.Notice);
        fm->Document()->Events->AddSorted(E.release());
    }
    fm->FillEventList();
    HWND wnd = fm->WindowHandle();
    SetWindowPos(wnd, HWND_TOPMOST, 20, 20, 520, 380, SWP_SHOWWINDOW);
    Pump();
    fm->EventPage().lvEvents->Items().Item(0)->MakeVisible(false);
    auto shot = corvale::test::ShownMenuBarAndClient(wnd);
    ASSERT_NE(shot, nullptr) << "no menu bar";
    EXPECT_TRUE(corvale::test::HasColours(*shot, 16));
    EXPECT_TRUE(corvale::test::ShowsMainWindow(*shot, *fm));
    const std::string path = corvale::test::SaveBitmapPng(*shot, "events");
    ASSERT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
}
