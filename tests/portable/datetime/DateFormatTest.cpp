// Date and time texts in the format letters, with the fixed English names.
#include "model/DateFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace corvale;

namespace {

// One format text and the text it must give for Sample(). The formatter returns a std::string, so
// the comparison with Expected goes by content, not by pointer.
struct FormatCase {
    const char *Format;
    const char *Expected;
};

// Sunday 5 March 2006, 21:07:09.
TDateTime Sample() { return EncodeDate(2006, 3, 5) + EncodeTime(21, 7, 9); }

} // namespace

TEST(DateFormat, LettersOfTheFormatter)
{
    // The meaning of m depends on what came before it: in "hh:mm mm" the first mm follows the hour
    // and gives the minutes, 07, while the second follows the minutes and gives the month, 03. An
    // am/pm marker turns hour 21 into 9 and is written in its own case, so "Am/pM" ends in "pM".
    // An unclosed quote makes the rest of the format literal, and letters that form no code, such
    // as z or a lone a, are copied as they stand.
    const FormatCase cases[] = {
        {"d/m/yy", "5/3/06"},
        {"dd/mm/yyyy", "05/03/2006"},
        {"ddd", "Sun"},
        {"dddd", "Sunday"},
        {"mmm", "Mar"},
        {"mmmm", "March"},
        {"MMMM D, YYYY", "March 5, 2006"},
        {"dddd, mmmm d, yyyy", "Sunday, March 5, 2006"},
        {"yyy", "2006"},
        {"y", "06"},
        {"h:nn:ss", "21:07:09"},
        {"hh:nn", "21:07"},
        {"h:n:s", "21:7:9"},
        {"h:nnam/pm", "9:07pm"},
        {"h:nn AM/PM", "9:07 PM"},
        {"h:nn Am/pM", "9:07 pM"},
        // m right after an hour means minutes, whatever lies between.
        {"hh:mm:ss", "21:07:09"},
        {"h mm", "21 07"},
        {"hh:mm mm", "21:07 03"},
        {"mm hh", "03 21"},
        {"hh:nn:ss mm", "21:07:09 03"},
        // "/" is always the date separator; quotes carry literal text.
        {"yyyy/mm/dd", "2006/03/05"},
        {"'Today is' dddd", "Today is Sunday"},
        {"\"d\" d", "d 5"},
        {"'h:nn", "h:nn"},
        {"d-m-yyyy z", "5-3-2006 z"},
        {"a h", "a 21"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(c.Format, Sample(), EnglishFormatSettings()), c.Expected) << c.Format;
}

// With a marker, hour 0 shows as 12am, 12 stays 12pm and 13 becomes 1pm. The rows sit on both
// sides of each switch, where an error of one hour or a wrong half of the day would show.
TEST(DateFormat, TwelveHourClockAroundNoonAndMidnight)
{
    const struct {
        int Hour, Minute;
        const char *Expected;
    } cases[] = {{0, 0, "12:00am"},  {0, 30, "12:30am"}, {11, 59, "11:59am"},
                 {12, 0, "12:00pm"}, {13, 5, "1:05pm"},  {23, 59, "11:59pm"}};
    for (auto c : cases)
        EXPECT_EQ(FormatDateTime("h:nnam/pm", EncodeTime(c.Hour, c.Minute, 0), EnglishFormatSettings()),
                  c.Expected);
    // The marker belongs to the hour before it only: a later hour decides anew.
    EXPECT_EQ(FormatDateTime("h hh am/pm", EncodeTime(15, 0, 0), EnglishFormatSettings()), "15 03 pm");
}

TEST(DateFormat, WholeYearsAndEarlyDates)
{
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", EncodeDate(1, 1, 1), EnglishFormatSettings()), "01/01/0001");
    // A date before 30 December 1899 is a negative number, so its time can't simply be added: -1 +
    // 0.75 is -0.25, which reads as day 0 at 06:00. ComposeDateTime gives the fraction the sign of
    // the day.
    EXPECT_EQ(FormatDateTime("d mmmm yyyy h:nn",
                             ComposeDateTime(EncodeDate(1850, 6, 1), EncodeTime(18, 30, 0)),
                             EnglishFormatSettings()),
              "1 June 1850 18:30");
    EXPECT_EQ(FormatDateTime("dddd", EncodeDate(1752, 9, 14), EnglishFormatSettings()), "Thursday");
    // Rounding that reaches midnight shows the next day.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", EncodeDate(2024, 12, 31) + (1 - 1e-10),
                             EnglishFormatSettings()),
              "01/01/2025 00:00:00");
}

TEST(DateFormat, SettingsGiveTheNamesAndTheDefaultFormats)
{
    // Starting from the English set leaves every field not overwritten below in English. The name
    // lists count from 0, so index 2 is March and day 0 is Sunday.
    TFormatSettings german = EnglishFormatSettings();
    german.LongMonthNames[2] = "März";
    german.LongDayNames[0] = "Sonntag";
    german.ShortDateFormat = "dd.MM.yyyy";
    german.LongDateFormat = "dddd, d. MMMM yyyy";
    // An empty format stands for the ShortDateFormat of the settings passed in.
    EXPECT_EQ(FormatDateTime("", Sample(), german), "05.03.2006");
    {
        // Calls without a settings argument read the installed settings. The guard takes the
        // German ones out again at the closing brace.
        TScopedFormatSettings use(german);
        EXPECT_EQ(FormatLongDate(Sample()), "Sonntag, 5. März 2006");
        EXPECT_EQ(FormatDateTime("mmmm", Sample()), "März");
    }
    // Installing English explicitly keeps the two checks below independent of the machine's
    // language.
    TScopedFormatSettings english(EnglishFormatSettings());
    EXPECT_EQ(FormatLongDate(Sample()), "Sunday, March 5, 2006");
    EXPECT_EQ(FormatDateTime("", Sample()), "3/5/2006");
}

TEST(DateFormat, SystemTimePicturesReadInOurLetters)
{
    const TDateTime evening = EncodeDate(2026, 12, 10) + EncodeTime(21, 5, 3);
    const struct {
        const char *System, *Ours, *Shown;
    } Cases[] = {
        {"h:mm:ss tt", "h:mm:ss AM/PM", "9:05:03 PM"},
        {"HH:mm:ss", "HH:mm:ss", "21:05:03"},
        {"h:mm t", "h:mm AM/PM", "9:05 PM"},
    };
    for (const auto &C : Cases) {
        // Both t and tt become AM/PM, so even the one-letter picture shows a full "PM". A 24-hour
        // picture passes through unchanged.
        EXPECT_EQ(TimeFormatFromSystem(C.System), C.Ours);
        EXPECT_EQ(FormatDateTime(TimeFormatFromSystem(C.System), evening, EnglishFormatSettings()), C.Shown);
    }
    EXPECT_EQ(FormatDateTime(EnglishFormatSettings().LongTimeFormat, evening, EnglishFormatSettings()), "9:05:03 PM");
}

TEST(DateFormat, AnyFormatAndAnyValueGiveAText)
{
    // The format comes from the settings in the registry, so any text may
    // arrive: every one must give a text, whatever the value.
    std::mt19937 random(7);
    // The last two bytes are not valid UTF-8 on their own, and an odd number of quotes leaves a
    // literal open.
    const std::string alphabet = "dDmMyYhHnNsSaApP/:'\" -.,ztgc\x80\xff";
    const double values[] = {0,
                             -1.25,
                             45000.999999,
                             kMinDateTime,
                             kMaxDateTime + 0.5,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    // The seed is fixed, so each run tries the same formats. The index walks through the values in
    // turn, which pairs each of them with over 2,000 formats of 0 to 39 characters.
    for (int i = 0; i < 20000; ++i) {
        std::string format(random() % 40, ' ');
        for (char &c : format)
            c = alphabet[random() % alphabet.size()];
        std::string text = FormatDateTime(format, values[i % std::size(values)], EnglishFormatSettings());
        // The bound allows nine bytes for each format character, plus 64 for output that has no
        // format text behind it: an empty format still gives the short date. A format of 39
        // characters may thus reach 415 bytes.
        EXPECT_LE(text.size(), format.size() * 9 + 64) << format;
    }
}

TEST(DateFormat, SystemSettingsNameEveryMonthAndDay)
{
    // These names depend on the machine, so the test can't fix their wording and asks only that
    // none is empty.
    const TFormatSettings s = SystemFormatSettings();
    for (const auto &n : s.LongMonthNames)
        EXPECT_FALSE(n.empty());
    for (const auto &n : s.ShortMonthNames)
        EXPECT_FALSE(n.empty());
    for (const auto &n : s.LongDayNames)
        EXPECT_FALSE(n.empty());
    for (const auto &n : s.ShortDayNames)
        EXPECT_FALSE(n.empty());
    EXPECT_FALSE(s.ShortDateFormat.empty());
    EXPECT_FALSE(s.LongDateFormat.empty());
    EXPECT_FALSE(s.DecimalSeparator.empty());
    // On an English system the week starts on Sunday in our numbering,
    // whatever day the system counts from.
    if (s.LongMonthNames[0] == "January") {
        // A list that began on Monday would put "Monday" at 0 and "Sun" at 6, and fail here.
        EXPECT_EQ(s.LongDayNames[0], "Sunday");
        EXPECT_EQ(s.LongDayNames[1], "Monday");
        EXPECT_EQ(s.ShortDayNames[6], "Sat");
    }
}
