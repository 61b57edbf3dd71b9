#include "model/Holidays.h"

#include "model/EventUnit.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace corvale {

const std::array<std::string_view, kHolidayCount> HolidayNames = {
    "Abraham Lincoln's Birthday",
    "Admin Professional Day USA",
    "Alberta Family Day",
    "All Souls' Day USA",
    "April Fools' Day",
    "Arbor Day USA",
    "Ash Wedsnesday",
    "Boxing Day",
    "Canada Day -- [1867]",
    "Christmas Day",
    "Christmas Eve",
    "Cinco de Mayo",
    "Civic Holiday Canada",
    "Columbus Day USA",
    "Commonwealth Day Canada",
    "Daylight Saving Time Begins",
    "Daylight Saving Time Ends",
    "Discovery Day Nfld & Labrador",
    "Discovery Day Yukon",
    "Earth Day",
    "Easter Monday",
    "Easter Sunday",
    "Election Day USA",
    "Fathers' Day",
    "George Washington's Birthday",
    "Good Friday",
    "Grandparents' Day USA",
    "Groundhog Day",
    "Halloween",
    "Hanukkah",
    "Heritage Day Canada",
    "Independence Day USA -- [1776]",
    "Labor Day",
    "Mardi Gras USA",
    "Martin Luther King's Day",
    "Memorial Day Canada",
    "Memorial Day USA",
    "Mothers' Day",
    "National Aboriginal Day Canada",
    "National Boss Day USA",
    "National Flag Day Canada",
    "National Flag Day USA",
    "National Teachers' Day USA",
    "New Year's Day",
    "New Year's Eve",
    "Orangemen's Day Canada",
    "Orangemen's Day Nfld & Labrador",
    "Palm Sunday",
    "Passover",
    "Patriot Day USA",
    "President's Day USA",
    "Purim",
    "Quebec National Day",
    "Remembrance Day Canada",
    "Rosh Hashana",
    "Shavuot",
    "Shemini Atzeret",
    "Simhat Torah",
    "St. George's Day",
    "St. Joseph's Day",
    "St. Patrick's Day",
    "Sukkot",
    "Tax Day Canada",
    "Tax Day USA",
    "Thanksgiving Day Canada",
    "Thanksgiving Day USA",
    "Three Kings Day USA",
    "Valentine's Day",
    "Veterans' Day USA",
    "Victoria Day Canada",
    "Workers Mourning Day",
    "Yom Kippur",
};

namespace {

enum class TRule : std::uint8_t {
    Fixed,         // Month, Day
    Nth,           // Month, N (5 last), Kind; plus Offset days
    NearestMonday, // Month, Day: the Monday from three days before to three after
    Observed,      // Month, Day: Saturday to Friday, Sunday to Monday
    SundayToNext,  // Month, Day: a Sunday moves to the Monday
    WeekendToNext, // Month, Day: Sunday +1, Saturday +2
    TaxDayUSA,     // 15 April: Sunday +1, Saturday +2, Good Friday +3
    Easter,        // plus Offset
    Passover,      // plus Offset
    Hanukkah,
    Election,
};

struct THolidayRule {
    TRule Kind;
    int Month = 0;
    int Day = 0; // day of month, or N for an n-th rule
    int DayKind = 0;
    int Offset = 0;
};

constexpr int kSun = dkSunday, kMon = dkSunday + 1, kThu = dkSunday + 4, kFri = dkSunday + 5,
              kSat = dkSaturday;
constexpr int kLast = 5;

constexpr THolidayRule Fixed(int M, int D) { return {TRule::Fixed, M, D}; }
constexpr THolidayRule Nth(int M, int N, int Kind, int Offset = 0)
{
    return {TRule::Nth, M, N, Kind, Offset};
}
constexpr THolidayRule Easter(int Offset) { return {TRule::Easter, 0, 0, 0, Offset}; }
constexpr THolidayRule Passover(int Offset) { return {TRule::Passover, 0, 0, 0, Offset}; }

const std::array<THolidayRule, kHolidayCount> kRules = {
    Fixed(2, 12),                              // Abraham Lincoln's Birthday
    Nth(4, kLast, kSat, -3),                   // Admin Professional Day USA
    Nth(2, 3, kMon),                           // Alberta Family Day
    THolidayRule{TRule::SundayToNext, 11, 2},  // All Souls' Day USA
    Fixed(4, 1),                               // April Fools' Day
    Nth(4, kLast, kFri),                       // Arbor Day USA
    Easter(-46),                               // Ash Wednesday
    Fixed(12, 26),                             // Boxing Day
    Fixed(7, 1),                               // Canada Day
    Fixed(12, 25),                             // Christmas Day
    Fixed(12, 24),                             // Christmas Eve
    Fixed(5, 5),                               // Cinco de Mayo
    Nth(8, 1, kMon),                           // Civic Holiday Canada
    Nth(10, 2, kMon),                          // Columbus Day USA
    Nth(3, 2, kMon),                           // Commonwealth Day Canada
    Nth(3, 2, kSun),                           // Daylight Saving Time Begins
    Nth(11, 1, kSun),                          // Daylight Saving Time Ends
    THolidayRule{TRule::NearestMonday, 6, 24}, // Discovery Day Nfld & Labrador
    THolidayRule{TRule::NearestMonday, 8, 17}, // Discovery Day Yukon
    Fixed(4, 22),                              // Earth Day
    Easter(1),                                 // Easter Monday
    Easter(0),                                 // Easter Sunday
    THolidayRule{TRule::Election},             // Election Day USA
    Nth(6, 3, kSun),                           // Fathers' Day
    Fixed(2, 22),                              // George Washington's Birthday
    Easter(-2),                                // Good Friday
    Nth(9, 1, kMon, 6),                        // Grandparents' Day USA
    Fixed(2, 2),                               // Groundhog Day
    Fixed(10, 31),                             // Halloween
    THolidayRule{TRule::Hanukkah},             // Hanukkah
    Nth(2, 3, kMon),                           // Heritage Day Canada
    Fixed(7, 4),                               // Independence Day USA
    Nth(9, 1, kMon),                           // Labor Day
    Easter(-47),                               // Mardi Gras USA
    Nth(1, 3, kMon),                           // Martin Luther King's Day
    THolidayRule{TRule::NearestMonday, 7, 1},  // Memorial Day Canada
    Nth(5, kLast, kMon),                       // Memorial Day USA
    Nth(5, 2, kSun),                           // Mothers' Day
    Fixed(6, 21),                              // National Aboriginal Day Canada
    THolidayRule{TRule::Observed, 10, 16},     // National Boss Day USA
    Fixed(2, 15),                              // National Flag Day Canada
    Fixed(6, 14),                              // National Flag Day USA
    Nth(5, 1, kSun, 2),                        // National Teachers' Day USA
    Fixed(1, 1),                               // New Year's Day
    Fixed(12, 31),                             // New Year's Eve
    Fixed(7, 12),                              // Orangemen's Day Canada
    THolidayRule{TRule::NearestMonday, 7, 12}, // Orangemen's Day Nfld & Labrador
    Easter(-7),                                // Palm Sunday
    Passover(0),                               // Passover
    Fixed(9, 11),                              // Patriot Day USA
    Nth(2, 3, kMon),                           // President's Day USA
    Passover(-30),                             // Purim
    Fixed(6, 24),                              // Quebec National Day
    Fixed(11, 11),                             // Remembrance Day Canada
    Passover(163),                             // Rosh Hashana
    Passover(50),                              // Shavuot
    Passover(184),                             // Shemini Atzeret
    Passover(185),                             // Simhat Torah
    Fixed(4, 23),                              // St. George's Day
    Fixed(3, 19),                              // St. Joseph's Day
    Fixed(3, 17),                              // St. Patrick's Day
    Passover(177),                             // Sukkot
    THolidayRule{TRule::WeekendToNext, 4, 30}, // Tax Day Canada
    THolidayRule{TRule::TaxDayUSA, 4, 15},     // Tax Day USA
    Nth(10, 2, kMon),                          // Thanksgiving Day Canada
    Nth(11, 4, kThu),                          // Thanksgiving Day USA
    Fixed(1, 6),                               // Three Kings Day USA
    Fixed(2, 14),                              // Valentine's Day
    Fixed(11, 11),                             // Veterans' Day USA
    Nth(5, kLast, kMon, -7),                   // Victoria Day Canada
    Fixed(4, 28),                              // Workers Mourning Day
    Passover(172),                             // Yom Kippur
};

constexpr int kElectionDay = 22;

void CheckIndex(int Index)
{
    if (Index < 0 || Index >= kHolidayCount)
        throw std::out_of_range("Holiday index out of range (" + std::to_string(Index) + ")");
}

TDateTime ElectionDay(int Year) { return NthDayOfMonth(Year, 11, 1, kMon) + 1; }

} // namespace

std::string_view HolidayName(int Index)
{
    CheckIndex(Index);
    return HolidayNames[Index];
}

TDateTime HolidayDateInYear(int Index, int Year)
{
    CheckIndex(Index);
    const THolidayRule &r = kRules[Index];
    switch (r.Kind) {
    case TRule::Fixed:
        return EncodeDate(Year, r.Month, r.Day);
    case TRule::Nth:
        return NthDayOfMonth(Year, r.Month, r.Day, r.DayKind) + r.Offset;
    case TRule::NearestMonday: {
        TDateTime d = EncodeDate(Year, r.Month, r.Day);
        int shift = 2 - DayOfWeek(d);
        if (shift < -3)
            shift += 7;
        return d + shift;
    }
    case TRule::Observed: {
        TDateTime d = EncodeDate(Year, r.Month, r.Day);
        int w = DayOfWeek(d);
        return w == 7 ? d - 1 : w == 1 ? d + 1 : d;
    }
    case TRule::SundayToNext: {
        TDateTime d = EncodeDate(Year, r.Month, r.Day);
        return DayOfWeek(d) == 1 ? d + 1 : d;
    }
    case TRule::WeekendToNext: {
        TDateTime d = EncodeDate(Year, r.Month, r.Day);
        int w = DayOfWeek(d);
        return w == 1 ? d + 1 : w == 7 ? d + 2 : d;
    }
    case TRule::TaxDayUSA: {
        TDateTime d = EncodeDate(Year, r.Month, r.Day);
        int w = DayOfWeek(d);
        if (w == 1)
            return d + 1;
        if (w == 7)
            return d + 2;
        if (w == 6 && d == EasterDate(Year) - 2)
            return d + 3;
        return d;
    }
    case TRule::Easter:
        return EasterDate(Year) + r.Offset;
    case TRule::Passover:
        return PassoverDate(Year) + r.Offset;
    case TRule::Hanukkah:
        return HanukkahDate(Year);
    case TRule::Election:
        return ElectionDay(Year);
    }
    return 0;
}

TDateTime GetHolidayDate(int Index, TDateTime From)
{
    CheckIndex(Index);
    int year = YearOf(From);
    if (year < kFirstYear || year > kLastYear)
        throw EConvertError("Date outside the holiday calendar");
    if (Index == kElectionDay) {
        // Presidential elections only: years divisible by four.
        int y4 = year % 4 == 0 ? year : year + 4 - year % 4;
        TDateTime d = ElectionDay(y4);
        return d < From ? ElectionDay(y4 + 4) : d;
    }
    TDateTime d = HolidayDateInYear(Index, year);
    return d < From ? HolidayDateInYear(Index, year + 1) : d;
}

TDateTime EasterDate(int Year)
{
    int a = Year % 19, b = Year / 100, c = Year % 100;
    int d = b / 4, e = b % 4;
    int f = (b + 8) / 25;
    int g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4, k = c % 4;
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    int n = h + l - 7 * m + 114;
    return EncodeDate(Year, n / 31, n % 31 + 1);
}

TDateTime PassoverDate(int Year)
{
    // The arithmetic is extended precision rounded to single precision at
    // fixed points; the dates of existing documents depend on both.
    using Ext = long double;
    // A store through volatile rounds even where the x87 unit would keep
    // excess precision in its registers (the 32-bit build).
    auto single = [](Ext x) {
        volatile float f = static_cast<float>(x);
        return static_cast<float>(f);
    };
    const std::int64_t A = Year + 3760;
    const std::int64_t a = (12 * A + 17) % 19;
    const std::int64_t b = A % 4;
    float M = single(32.0440931611436L + a + 0.554241796621182586L * a + b / Ext(4));
    M = single(M - 0.00317779402209226771L * A);
    const std::int64_t m = static_cast<std::int64_t>(std::floor(Ext(M)));
    const float f = single(Ext(M) - m);
    const std::int64_t c = (m + 3 * A + 5 * b + 5) % 7;
    if (c == 0 && a > 11 && f >= 0.897723765432098765L)
        M = single(Ext(M) + 1);
    else if (c == 1 && a > 6 && f >= 0.632870370370370370L)
        M = single(Ext(M) + 2);
    else if (c == 2 || c == 4 || c == 6)
        M = single(Ext(M) + 1);
    if (Year > 1582)
        M = single(Ext(M) + std::floor((3 * std::floor(Ext(Year) / 100) - 5) / 4));
    const int d = static_cast<int>(std::floor(Ext(M)));
    if (d > 153)
        return EncodeDate(Year, 8, d - 153);
    if (d > 122)
        return EncodeDate(Year, 7, d - 122);
    if (d > 92)
        return EncodeDate(Year, 6, d - 92);
    if (d > 61)
        return EncodeDate(Year, 5, d - 61);
    if (d > 31)
        return EncodeDate(Year, 4, d - 31);
    return EncodeDate(Year, 3, d);
}

TDateTime HanukkahDate(int Year)
{
    TDateTime p = PassoverDate(Year);
    int length = static_cast<int>(PassoverDate(Year + 1) - p);
    return p + (length == 355 || length == 385 ? 247 : 246);
}

} // namespace corvale
