/*
 * Turns a date-time value into text by walking the format once, left to right. The value is
 * decoded first, then a run of one repeated letter becomes a number or a name, while quoted text
 * and other characters are copied. Two letters depend on their surroundings: an hour looks ahead
 * for an am/pm marker, and an "m" looks back at the last letter run.
 */
#include "model/DateFormat.h"

#include <cctype>

namespace corvale {

namespace {

char Upper(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }

// At must not exceed the format's size, since the subtraction below is unsigned.
bool StartsWithMarker(std::string_view Format, std::size_t At)
{
    static constexpr std::string_view marker = "AM/PM";
    if (Format.size() - At < marker.size())
        return false;
    for (std::size_t k = 0; k < marker.size(); ++k)
        if (Upper(Format[At + k]) != marker[k])
            return false;
    return true;
}

// Whether the hour at Format[From..] is on a 12-hour clock: the first unquoted
// "a" before the next hour decides.
bool TwelveHourAhead(std::string_view Format, std::size_t From)
{
    char quote = 0;
    for (std::size_t i = From; i < Format.size(); ++i) {
        char c = Format[i];
        // Letters inside literal text decide nothing: in h "at" am/pm the quoted "a" is skipped
        // and the marker still counts.
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '\'' || c == '"')
            quote = c;
        else if (c == 'a' || c == 'A')
            return StartsWithMarker(Format, i);
        else if (c == 'h' || c == 'H')
            return false;
    }
    return false;
}

// Digits is a minimum width without the sign: 5 in two digits gives "05", -5 gives "-05", and 2024
// stays whole.
void AppendNumber(std::string &Out, long Value, int Digits)
{
    std::string s = std::to_string(Value < 0 ? -Value : Value);
    if (static_cast<int>(s.size()) < Digits)
        s.insert(0, Digits - s.size(), '0');
    if (Value < 0)
        Out += '-';
    Out += s;
}

// An index out of range gives an empty name, as for weekday 0, which arrives here as -1. The empty
// string is static because a reference to it is returned.
template <std::size_t N> const std::string &Name(const std::array<std::string, N> &Names, int Index)
{
    static const std::string none;
    return Index >= 0 && Index < static_cast<int>(N) ? Names[Index] : none;
}

} // namespace

std::string FormatDateTime(std::string_view Format, TDateTime Value, const TFormatSettings &Settings)
{
    if (Format.empty())
        Format = Settings.ShortDateFormat;
    const TDateTimeParts parts = DecodeDateTime(Value);
    const TDateParts &d = parts.Date;
    const TTimeParts &t = parts.Time;
    TDateTime day = 0;
    // The weekday comes from the decoded date, not from Value, so that a rounding carried past
    // midnight moves the name along with the day number. An undecodable date is all zeros and
    // gives 0.
    const int weekday = TryEncodeDate(d.Year, d.Month, d.Day, day) ? DayOfWeek(day) : 0;

    std::string out;
    char lastToken = 0;
    std::size_t i = 0;
    while (i < Format.size()) {
        const char c = Format[i];
        if (c == '\'' || c == '"') {
            std::size_t end = Format.find(c, i + 1);
            // An unclosed quote takes the rest of the format; i then lands one past the size,
            // which still ends the loop.
            if (end == std::string_view::npos)
                end = Format.size();
            out.append(Format.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '/') {
            out += '/';
            ++i;
            continue;
        }
        // Separators and quoted text leave lastToken alone, so in "hh:mm" the "mm" still counts as
        // following an hour.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        char token = Upper(c);
        if (token == 'A') {
            if (StartsWithMarker(Format, i)) {
                // The marker's letters are copied from the format, "am" at offset 0 and "pm" at
                // offset 3, which keeps their case.
                out.append(Format.substr(t.Hour >= 12 ? i + 3 : i, 2));
                i += 5;
            } else {
                out += c;
                ++i;
            }
            lastToken = token;
            continue;
        }
        int count = 0;
        while (i + count < Format.size() && Upper(Format[i + count]) == token)
            ++count;
        const std::size_t next = i + count;
        // The minutes set lastToken to 'N', so in "h:m m" the second "m" is a month again.
        if (token == 'M' && lastToken == 'H')
            token = 'N';
        switch (token) {
        case 'Y':
            if (count <= 2)
                AppendNumber(out, d.Year % 100, 2);
            else
                AppendNumber(out, d.Year, 4);
            break;
        case 'M':
            if (count <= 2)
                AppendNumber(out, d.Month, count);
            else if (count == 3)
                out += Name(Settings.ShortMonthNames, d.Month - 1);
            else
                out += Name(Settings.LongMonthNames, d.Month - 1);
            break;
        case 'D':
            if (count <= 2)
                AppendNumber(out, d.Day, count);
            else if (count == 3)
                out += Name(Settings.ShortDayNames, weekday - 1);
            else
                out += Name(Settings.LongDayNames, weekday - 1);
            break;
        case 'H': {
            int hour = t.Hour;
            if (TwelveHourAhead(Format, next)) {
                if (hour == 0)
                    hour = 12;
                else if (hour > 12)
                    hour -= 12;
            }
            AppendNumber(out, hour, count > 2 ? 2 : count);
            break;
        }
        case 'N':
            AppendNumber(out, t.Minute, count > 2 ? 2 : count);
            break;
        case 'S':
            AppendNumber(out, t.Second, count > 2 ? 2 : count);
            break;
        default:
            // Unknown letters are copied but still become lastToken, so an "m" after them is a
            // month even if an hour came before.
            out.append(Format.substr(i, count));
            break;
        }
        lastToken = token;
        i = next;
    }
    return out;
}

std::string FormatDateTime(std::string_view Format, TDateTime Value)
{
    return FormatDateTime(Format, Value, FormatSettings());
}

std::string FormatLongDate(TDateTime Value)
{
    const TFormatSettings &s = FormatSettings();
    // The time is dropped first; otherwise a value a fraction of a millisecond before midnight
    // would round up and show the next day.
    return FormatDateTime(s.LongDateFormat, DateOf(Value), s);
}

} // namespace corvale
