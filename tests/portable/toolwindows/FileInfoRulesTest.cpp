// The file-information texts and the date calculator's sums.
#include "app/dialogs/logic/DateCalcRules.h"
#include "app/dialogs/logic/FileInfoRules.h"
#include "model/DateTime.h"
#include "model/Locale.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

TEST(FileInfo, SizesAndTimes)
{
    EXPECT_EQ(FileSizeText(2048), "2.00 KB");
    EXPECT_EQ(FileSizeText(1536), "1.50 KB");
    EXPECT_EQ(FileSizeText(0), "0.00 KB");
    // LastSaveText takes no locale, so the day and month names come from these shared settings.
    // They are taken out again below for the sake of later tests; a failed EXPECT does not leave
    // the function, so that line is still reached.
    SetFormatSettings(&EnglishFormatSettings());
    EXPECT_EQ(LastSaveText(EncodeDate(2026, 12, 10) + EncodeTime(21, 5, 3)), "Thursday, December 10, 2026, 09:05:03 PM");
    SetFormatSettings(nullptr);
}

TEST(DateCalculator, DaysBothWays)
{
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2026, 3, 1), EncodeDate(2026, 2, 1)), -28);
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2028, 3, 1), EncodeDate(2028, 2, 1)), -29);
    // The times of day are dropped before subtracting: the moments lie only 0.2 days apart, yet
    // the dates differ by 1.
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2026, 1, 1) + 0.9, EncodeDate(2026, 1, 2) + 0.1), 1) << "whole days";
    EXPECT_EQ(DateAfterDays(EncodeDate(2026, 1, 1), 365), EncodeDate(2027, 1, 1));
}

TEST(DateCalculator, DaysKeepTheSecondDateInThePickersRange)
{
    const TDateTime from = EncodeDate(2026, 1, 1);
    struct Case {
        int Days;
        TDateTime Date2;
    };
    // The clamp returns a number of days, so it is checked by the date it leads to. The two huge
    // counts must land on the first and last dates allowed.
    for (const Case &c : {Case{365, EncodeDate(2027, 1, 1)}, Case{-365, EncodeDate(2025, 1, 1)},
                          Case{99999999, EncodeDate(9999, 12, 31)}, Case{-99999999, EncodeDate(1752, 9, 14)}})
        EXPECT_EQ(DateAfterDays(from, ClampDaysForPicker(from, c.Days)), c.Date2) << c.Days;
}

TEST(DateCalculator, TheDateFormatSettingReadsAsMonthsInThePicker)
{
    // In a Windows date picker's format a small m means minutes and a capital M months, so only
    // that letter changes.
    EXPECT_EQ(PickerDateFormat("yyyy-mm-dd"), "yyyy-MM-dd");
    EXPECT_EQ(PickerDateFormat("mmm dd, yyyy"), "MMM dd, yyyy");
    EXPECT_EQ(PickerDateFormat("dd.mm.yyyy"), "dd.MM.yyyy");
}

} // namespace
