// The date-time picker's rules: its value against the platform's calendar
// parts, the first day of the week, the calendar's style bits and the size of
// the dropped-down calendar.
#include "controls/logic/DateTimePickerLogic.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(DateTimePickerLogic, ValuesAndCalendarPartsConvertBothWays)
{
    struct Case {
        TDateTime value;
        TPickerStamp stamp;
    };
    const Case cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0, 0}},
        {1.0, {1899, 12, 31, 0, 0, 0, 0}},
        {2.0, {1900, 1, 1, 0, 0, 0, 0}},
        {36526.0, {2000, 1, 1, 0, 0, 0, 0}},
        {36585.0, {2000, 2, 29, 0, 0, 0, 0}},      // a leap day of a century year
        {45351.75, {2024, 2, 29, 18, 0, 0, 0}},    // evening of a leap day
        {2958465.0, {9999, 12, 31, 0, 0, 0, 0}},   // the last day
        {-1.25, {1899, 12, 29, 6, 0, 0, 0}},       // before 1899 the fraction is still the time
        {-109205.0, {1601, 1, 1, 0, 0, 0, 0}},     // the platform's first day
        {0.5 + 1.0 / 86400000, {1899, 12, 30, 12, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(StampFromDateTime(c.value), c.stamp);
        EXPECT_NEAR(DateTimeFromStamp(c.stamp), c.value, 1e-9);
    }
    // The last millisecond of a day stays on that day.
    EXPECT_EQ(StampFromDateTime(1.0 - 1e-12).Day, 30);
}

TEST(DateTimePickerLogic, DateAndTimeAreReplacedApart)
{
    EXPECT_DOUBLE_EQ(WithDate(45000.25, 36526.9), 36526.25);
    EXPECT_DOUBLE_EQ(WithTime(45000.25, 36526.5), 45000.5);
    EXPECT_DOUBLE_EQ(WithTime(-3.25, 0.75), -3.75) << "the time of a day before 1899";
    EXPECT_DOUBLE_EQ(WithDate(0.5, -2.0), -2.5);
}

TEST(DateTimePickerLogic, FirstDayOfWeekFromThePropertyOrTheLocale)
{
    EXPECT_EQ(FirstDayOfWeekIndex(dowWednesday, "6"), 2);
    EXPECT_EQ(FirstDayOfWeekIndex(dowSunday, ""), 6);
    EXPECT_EQ(FirstDayOfWeekIndex(dowLocaleDefault, "6"), 6);
    EXPECT_EQ(FirstDayOfWeekIndex(dowLocaleDefault, "0"), 0);
    EXPECT_EQ(FirstDayOfWeekIndex(dowLocaleDefault, ""), 0) << "no locale answer: Monday";
    EXPECT_EQ(FirstDayOfWeekIndex(dowLocaleDefault, "9"), 0) << "no such day: Monday";
}

TEST(DateTimePickerLogic, CalendarStyleBits)
{
    const TCalStyleBits bits{0x10, 0x08, 0x04};
    struct Case {
        std::uint32_t style;
        bool today, circle, weeks;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0x0, false, false, false, 0x18}, // the defaults: neither today line nor circle
        {0x1C, true, true, false, 0x0},
        {0x40000001, false, true, true, 0x40000015},
        {0x04, true, false, false, 0x08},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style);
        EXPECT_EQ(CalendarStyle(c.style, bits, c.today, c.circle, c.weeks), c.expected);
    }
}

TEST(DateTimePickerLogic, DropDownSizeByColumnsRowsAndWeekNumbers)
{
    struct Case {
        int columns, rows;
        bool weeks;
        TSize expected;
    };
    const TSize month{180, 160};
    const Case cases[] = {
        {1, 1, false, {184, 160}},
        {2, 1, false, {368, 160}}, // two columns: twice (width + 4), the same height
        {1, 3, false, {184, 480}},
        {2, 2, true, {2 * (184 + 30), 320}},
        {9, 0, false, {4 * 184, 160}}, // the range is 1..4
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " weeks " << c.weeks);
        EXPECT_EQ(DropDownSize(month, 30, c.weeks, c.columns, c.rows), c.expected);
    }
    EXPECT_EQ(ClampDropRange(0), 1);
    EXPECT_EQ(ClampDropRange(5), 4);
}

TEST(DateTimePickerLogic, CalendarColourDefaults)
{
    auto c = DefaultMonthCalColors();
    EXPECT_EQ(c[mccBack], clWindow);
    EXPECT_EQ(c[mccText], clWindowText);
    EXPECT_EQ(c[mccTitleBack], clActiveCaption);
    EXPECT_EQ(c[mccTitleText], clCaptionText);
    EXPECT_EQ(c[mccMonthBack], clWindow);
    EXPECT_EQ(c[mccTrailingText], clGray);
}
