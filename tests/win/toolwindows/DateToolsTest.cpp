// The date calculator and the calendar windows.
#include "ToolWindowTest.h"

#include "app/dialogs/CalendarForm.h"
#include "app/dialogs/DateCalcForm.h"
#include "model/AppSettings.h"
#include "model/Clock.h"

using namespace corvale;

namespace {

class DateToolsTest : public test::ToolWindowTest {
protected:
    TFixedClock clock{EncodeDate(2026, 3, 1) + EncodeTime(10, 0, 0)};
    TScopedClock scoped{clock};
};

TEST_F(DateToolsTest, DateCalculatorCountsDaysBothWays)
{
    AppSettings.DateFormat = "yyyy-mm-dd";
    TfmDateCalc form(nullptr);
    form.Show();
    Pump();
    EXPECT_EQ(form.BoundsRect().Width(), 201);
    EXPECT_EQ(form.BoundsRect().Height(), 176);
    EXPECT_EQ(form.HelpContext(), 70);
    EXPECT_EQ(form.dpFromDate->Format(), "yyyy-MM-dd") << "the month, not the minutes";
    EXPECT_EQ(form.dpFromDate->Date(), EncodeDate(2026, 3, 1)) << "today";
    EXPECT_EQ(GetFocus(), form.dpFromDate->Handle());

    form.dpToDate->SetDate(EncodeDate(2026, 2, 1));
    form.dpDateChange(form.dpToDate); // as the user's change reports it
    EXPECT_EQ(form.neDays->IntValue(), -28);
    EXPECT_EQ(form.dpToDate->Date(), EncodeDate(2026, 2, 1)) << "the count does not move Date 2";

    struct Case {
        const char *Typed;
        TDateTime Date2;
    };
    for (const Case &c : {Case{"365", EncodeDate(2027, 3, 1)}, Case{"-1", EncodeDate(2026, 2, 28)},
                          Case{"99999999", EncodeDate(9999, 12, 31)}}) {
        form.neDays->SetText(c.Typed);
        EXPECT_EQ(form.dpToDate->Date(), c.Date2) << c.Typed;
    }
}

TEST_F(DateToolsTest, DateCalculatorClosesAndClearsItsSlot)
{
    int made = 0;
    auto make = [&] {
        ++made;
        return new TfmDateCalc(nullptr);
    };
    fmDateCalc.Show(make, false, [] {});
    Pump();
    fmDateCalc.Window()->buClose->Click();
    app->HandleMessage(); // where released windows are freed
    EXPECT_EQ(fmDateCalc.Window(), nullptr);
    fmDateCalc.Show(make, false, [] {});
    fmDateCalc.CloseWindow(); // as when the program minimises
    app->HandleMessage();
    EXPECT_EQ(fmDateCalc.Window(), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(DateToolsTest, CalendarOpensAtItsSmallestSizeThenAtTheSizeItWasLeftAt)
{
    AppSettings.CalFormWidth = 0;
    AppSettings.CalFormHeight = 0;
    auto make = [] { return new TfmCalendar(nullptr); };
    TfmCalendar &first = fmCalendar.Show(make, false, [] {});
    Pump();
    EXPECT_EQ(first.Width(), 254);
    EXPECT_EQ(first.Height(), 220);
    EXPECT_EQ(first.HelpContext(), 60);
    EXPECT_NE(GetWindowLongA(first.Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0) << "its own taskbar button";
    EXPECT_EQ(first.MonthCalendar->Date(), EncodeDate(2026, 3, 1)) << "today";
    EXPECT_EQ(first.MonthCalendar->Width(), first.ClientWidth()) << "the calendar fills the window";

    first.SetBounds(first.Left(), first.Top(), 320, 300);
    first.tbClose->Click();
    app->HandleMessage();
    EXPECT_EQ(fmCalendar.Window(), nullptr);
    EXPECT_EQ(AppSettings.CalFormWidth, 320);
    EXPECT_EQ(AppSettings.CalFormHeight, 300);

    TfmCalendar &again = fmCalendar.Show(make, false, [] {});
    Pump();
    EXPECT_EQ(again.Width(), 320);
    EXPECT_EQ(again.Height(), 300);
    fmCalendar.CloseWindow();
    app->HandleMessage();
    EXPECT_EQ(fmCalendar.Window(), nullptr);
}

} // namespace
