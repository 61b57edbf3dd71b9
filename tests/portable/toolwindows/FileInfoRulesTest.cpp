// The file-information texts and the date calculator's sums.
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
    SetFormatSettings(&EnglishFormatSettings());
    EXPECT_EQ(LastSaveText(EncodeDate(2026, 12, 10) + EncodeTime(21, 5, 3)), "Thursday, December 10, 2026, 09:05:03 PM");
    SetFormatSettings(nullptr);
}

TEST(DateCalculator, DaysBothWays)
{
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2026, 3, 1), EncodeDate(2026, 2, 1)), -28);
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2028, 3, 1), EncodeDate(2028, 2, 1)), -29);
    EXPECT_EQ(DaysBetweenDates(EncodeDate(2026, 1, 1) + 0.9, EncodeDate(2026, 1, 2) + 0.1), 1) << "whole days";
    EXPECT_EQ(DateAfterDays(EncodeDate(2026, 1, 1), 365), EncodeDate(2027, 1, 1));
}

} // namespace
