/*
 * Converts between a fractional day count and calendar parts by integer arithmetic on 400-year
 * eras, with no system calls. Values are first split into a whole day and an unsigned time of day,
 * and every recombination goes through Join, which puts the sign back. The remaining functions
 * derive the calendar's first weekday, style bits, size and colours from their arguments alone, so
 * no state is shared.
 */
#include "controls/logic/DateTimePickerLogic.h"

#include <algorithm>
#include <cmath>

namespace corvale {

namespace {

// Days from 1 March of year 0 in the proleptic Gregorian calendar, shifted so
// that 30 December 1899 is day 0.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as months of the previous year, which puts the leap day at the
    // end of the counted year.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round the era down
    // and keep yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
// DaysFromCivil counts from 1 January 1970, so this is -25569; subtracting it makes 30 December
// 1899 day 0.
constexpr std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

void CivilFromDays(std::int64_t days, int &year, int &month, int &day)
{
    std::int64_t z = days + kEpoch + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

constexpr double kMSecsPerDay = 24.0 * 60 * 60 * 1000;

// A value's day (toward zero) and its time of day (the fraction without its
// sign), as every date of the program is split.
void Split(TDateTime v, double &day, double &time)
{
    // Before day 0 the fraction still runs forward: -1.25 gives day -1 and time 0.25, which is
    // 06:00 on 29 December 1899, and Join returns -1.25.
    day = std::trunc(v);
    time = std::fabs(v - day);
}
TDateTime Join(double day, double time) { return day >= 0 ? day + time : day - time; }

} // namespace

TPickerStamp StampFromDateTime(TDateTime value)
{
    double day = 0, time = 0;
    Split(value, day, time);
    auto ms = static_cast<std::int64_t>(std::llround(time * kMSecsPerDay));
    // A time just short of midnight can round up to 86400000 ms; the cap gives 23:59:59.999
    // instead of hour 24 on an unchanged day.
    if (ms >= static_cast<std::int64_t>(kMSecsPerDay))
        ms = static_cast<std::int64_t>(kMSecsPerDay) - 1;
    TPickerStamp s;
    CivilFromDays(static_cast<std::int64_t>(day), s.Year, s.Month, s.Day);
    s.Hour = static_cast<int>(ms / 3600000);
    s.Minute = static_cast<int>(ms / 60000 % 60);
    s.Second = static_cast<int>(ms / 1000 % 60);
    s.MSec = static_cast<int>(ms % 1000);
    return s;
}

TDateTime DateTimeFromStamp(const TPickerStamp &s)
{
    double day = static_cast<double>(DaysFromCivil(s.Year, static_cast<unsigned>(s.Month),
                                                   static_cast<unsigned>(s.Day)) -
                                      kEpoch);
    double time = (((s.Hour * 60.0 + s.Minute) * 60.0 + s.Second) * 1000.0 + s.MSec) / kMSecsPerDay;
    return Join(day, time);
}

TDateTime WithDate(TDateTime value, TDateTime date)
{
    double day = 0, time = 0, unused = 0;
    Split(value, unused, time);
    Split(date, day, unused);
    return Join(day, time);
}

TDateTime WithTime(TDateTime value, TDateTime time)
{
    double day = 0, t = 0, unused = 0;
    Split(value, day, unused);
    Split(time, unused, t);
    return Join(day, t);
}

int FirstDayOfWeekIndex(TCalDayOfWeek day, const std::string &localeFirstDay)
{
    // The enum runs from dowMonday = 0 to dowSunday = 6, so its ordinal is already the index.
    if (day != dowLocaleDefault)
        return static_cast<int>(day);
    if (!localeFirstDay.empty() && localeFirstDay[0] >= '0' && localeFirstDay[0] <= '6')
        return localeFirstDay[0] - '0';
    return 0;
}

std::uint32_t CalendarStyle(std::uint32_t style, const TCalStyleBits &bits, bool showToday,
                            bool showTodayCircle, bool showWeekNumbers)
{
    // Each bit is set or cleared explicitly, so repeated calls give the same result and unrelated
    // style bits survive.
    auto put = [&](std::uint32_t bit, bool on) { style = on ? style | bit : style & ~bit; };
    put(bits.NoToday, !showToday);
    put(bits.NoTodayCircle, !showTodayCircle);
    put(bits.WeekNumbers, showWeekNumbers);
    return style;
}

TFcDTPDropRange ClampDropRange(int value) { return std::clamp(value, kMinDropRange, kMaxDropRange); }

TSize DropDownSize(TSize oneMonth, int weekNumberTextWidth, bool showWeekNumbers, int columns, int rows)
{
    // With cx 160, week-number text 20 wide and 2 columns, the width is (160 + 4 + 20) * 2 = 368.
    int w = oneMonth.cx + 4 + (showWeekNumbers ? weekNumberTextWidth : 0);
    return {ClampDropRange(columns) * w, ClampDropRange(rows) * oneMonth.cy};
}

std::array<TColor, kMonthCalColorCount> DefaultMonthCalColors()
{
    return {clWindow, clWindowText, clActiveCaption, clCaptionText, clWindow, clGray};
}

} // namespace corvale
