/*
 * Turns extended-precision numbers into text by a pattern, reads them back from typed text and
 * rounds them to whole numbers. FormatFloat splits the pattern at its semicolons, picks a section
 * by the value's sign or by its rounding to zero, and has Shape and Digits supply the layout and
 * the digits that FormatSection joins. TryTextToFloat checks the text itself and leaves only the
 * conversion to the C library. The functions share no state, and the separators are passed in by
 * the caller.
 */
#include "controls/logic/NumberText.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace corvale {

namespace {

std::vector<std::string> SplitSections(const std::string &pattern)
{
    // Starting with one section means that sections[0] exists even for an empty pattern.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        // Quotes are copied along with the text, because Shape needs them to tell literals from
        // placeholders. A semicolon inside quotes does not split: 0;"a;b" gives two sections.
        sections.back() += c;
    }
    return sections;
}

struct TSectionShape {
    std::string Prefix, Suffix;
    int MinIntDigits = 0;  // "0"s from the first "0" to the decimal point
    int MinFracDigits = 0; // "0"s after the point, up to the last "0"
    int MaxFracDigits = 0; // "0"s and "#"s after the point
    bool Thousands = false;
    bool HasDigits = false;
};

// Reads one section from left to right into counts and literal text. "0.0##" gives MinIntDigits 1,
// MinFracDigits 1 and MaxFracDigits 3. Literals wait in pending until it is known whether another
// placeholder follows: those before the first become the prefix, those after the last the suffix.
TSectionShape Shape(const std::string &section)
{
    TSectionShape s;
    bool afterPoint = false, seenDigit = false, inFirstZeros = false;
    char quote = 0;
    std::string pending; // literals since the last placeholder
    for (char c : section) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                pending += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (!seenDigit)
                s.Prefix = pending;
            // Literals between placeholders are not shown.
            pending.clear();
            seenDigit = true;
            if (afterPoint) {
                ++s.MaxFracDigits;
                // A "0" makes the "#"s before it compulsory as well, so "0.#0" has two fixed
                // fraction digits.
                if (c == '0')
                    s.MinFracDigits = s.MaxFracDigits;
            } else if (c == '0' || inFirstZeros) {
                inFirstZeros = true;
                ++s.MinIntDigits;
            }
        } else if (c == '.' && !afterPoint) {
            if (!seenDigit)
                s.Prefix = pending, pending.clear();
            afterPoint = true;
            // A point counts as a placeholder, so a section with nothing but a point still shows
            // digits rather than literal text.
            seenDigit = true;
        } else if (c == ',') {
            s.Thousands = true;
        } else {
            pending += c;
        }
    }
    if (seenDigit)
        s.Suffix = pending;
    else
        s.Prefix = pending;
    s.HasDigits = seenDigit;
    return s;
}

// The decimal digits of |value| rounded half away from zero to `frac` digits
// after the point: integer digits (at least "0") and exactly `frac` fraction digits.
void Digits(Extended value, int frac, std::string &intPart, std::string &fracPart)
{
    // 21 significant digits show every 80-bit value exactly enough to round once.
    char buf[64];
    // Scientific notation puts all significant digits in one run, whatever the size of the value.
    // NaN and infinity would print without an 'e' and leave strchr nothing to find, so FormatFloat
    // turns them away first.
    std::snprintf(buf, sizeof buf, "%.20Le", std::fabs(value));
    std::string mant;
    for (const char *p = buf; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mant += *p;
    int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    // The digit string stands for 0.mant x 10^(exp10 + 1).
    int pointPos = exp10 + 1;
    // For 12.375 and frac 2 the run is 12375..., pointPos is 2 and keep is 4. The digit after the
    // kept ones is 5, so 1237 becomes 1238, split into 12 and 38.
    int keep = pointPos + frac; // digits kept
    std::string all;
    // A negative keep means that even the first significant digit lies beyond the rounding place:
    // 0.001 with frac 1 has pointPos -2 and keep -1, and yields zero.
    if (keep < 0) {
        all.clear();
    } else {
        all = mant;
        if (static_cast<int>(all.size()) < keep)
            all.append(static_cast<std::size_t>(keep) - all.size(), '0');
        bool roundUp = static_cast<int>(all.size()) > keep && all[static_cast<std::size_t>(keep)] >= '5';
        all.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i)
                all[static_cast<std::size_t>(i)] = '0';
            // When all kept digits were 9, or none was kept, the carry becomes a new leading digit
            // and the point moves right. 9.75 with frac 0 turns 9 into 10; 0.5 with frac 0 keeps
            // nothing and turns into 1.
            if (i >= 0)
                ++all[static_cast<std::size_t>(i)];
            else
                all.insert(all.begin(), '1'), ++pointPos;
        }
    }
    // Left-pad so that the integer part exists.
    int intLen = pointPos;
    // A negative intLen counts the zeros between the point and the first kept digit; they belong
    // to the fraction.
    if (intLen < 0) {
        all.insert(0, static_cast<std::size_t>(-intLen), '0');
        intLen = 0;
    }
    while (static_cast<int>(all.size()) < intLen + frac)
        all += '0';
    intPart = all.substr(0, static_cast<std::size_t>(intLen));
    fracPart = all.substr(static_cast<std::size_t>(intLen), static_cast<std::size_t>(frac));
    std::size_t nz = intPart.find_first_not_of('0');
    // Leading zeros go, so a value that rounds below 1 has an empty integer part. AllZero relies
    // on this, and FormatSection puts zeros back as far as MinIntDigits asks.
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::string FormatSection(const TSectionShape &s, Extended value, const TNumberSeparators &sep)
{
    // A section of literals only shows its text without the number.
    if (!s.HasDigits)
        return s.Prefix;
    std::string intPart, fracPart;
    Digits(value, s.MaxFracDigits, intPart, fracPart);
    // Digits delivers the full MaxFracDigits; only the optional trailing zeros are taken off.
    // Under "0.0##" 2.5 arrives as 500 and leaves as 5, while 2 keeps one 0.
    while (static_cast<int>(fracPart.size()) > s.MinFracDigits && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    if (static_cast<int>(intPart.size()) < s.MinIntDigits)
        intPart.insert(0, static_cast<std::size_t>(s.MinIntDigits) - intPart.size(), '0');
    if (s.Thousands && intPart.size() > 3) {
        std::string grouped;
        std::size_t lead = intPart.size() % 3;
        for (std::size_t i = 0; i < intPart.size(); ++i) {
            if (i != 0 && (i - lead) % 3 == 0)
                grouped += sep.Thousands;
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    std::string out = s.Prefix + intPart;
    if (!fracPart.empty())
        out += sep.Decimal + fracPart;
    return out + s.Suffix;
}

// Tells whether the value shows as zero at the section's precision. FormatFloat asks this before
// it looks at the sign, so -0.001 under "0.00" gives 0.00 without a minus.
bool AllZero(const TSectionShape &s, Extended value)
{
    std::string i, f;
    Digits(value, s.MaxFracDigits, i, f);
    return i.empty() && f.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string FormatFloat(const std::string &pattern, Extended value, const TNumberSeparators &sep)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (pattern.empty()) {
        char buf[64];
        // The g conversion drops trailing zeros and changes to an exponent for large or very small
        // values: 1e20 comes out as 1e+20.
        std::snprintf(buf, sizeof buf, "%.18Lg", value);
        std::string out = buf;
        for (char &c : out)
            if (c == '.')
                c = sep.Decimal;
        return out;
    }
    std::vector<std::string> sections = SplitSections(pattern);
    TSectionShape first = Shape(sections[0]);
    // An empty section counts as absent, so in a pattern such as 0.0;;"none" negative values fall
    // back to the first section.
    auto hasSection = [&](std::size_t i) { return sections.size() > i && !sections[i].empty(); };
    if (value == 0 || AllZero(first, value)) {
        if (hasSection(2))
            return FormatSection(Shape(sections[2]), 0, sep);
        return FormatSection(first, 0, sep);
    }
    if (value < 0) {
        // Digits works on the absolute value, so the sign is lost on the way. A negative section
        // has to show it by its own literals; only the fallback below adds a minus.
        if (hasSection(1))
            return FormatSection(Shape(sections[1]), value, sep);
        return "-" + FormatSection(first, value, sep);
    }
    return FormatSection(first, value, sep);
}

// Copies the accepted characters into plain, with '.' for the decimal separator, and converts
// that. The whole trimmed text must be used up, and value is written only on success. Only spaces
// are trimmed, and thousands separators are refused: with '.' as the decimal separator "1,234"
// stops at the comma and fails.
bool TryTextToFloat(const std::string &text, Extended &value, const TNumberSeparators &sep)
{
    std::size_t b = text.find_first_not_of(' ');
    std::size_t e = text.find_last_not_of(' ');
    if (b == std::string::npos || e - b + 1 > MaxNumberTextLength)
        return false;
    std::string plain;
    std::size_t i = b;
    // Reading past the last character gives NUL, so a lone sign or a trailing 'e' needs no bounds
    // test of its own.
    auto at = [&](std::size_t k) { return k <= e ? text[k] : '\0'; };
    if (at(i) == '+' || at(i) == '-')
        plain += text[i++];
    int digits = 0;
    bool point = false;
    for (; i <= e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            plain += c, ++digits;
        else if (c == sep.Decimal && !point)
            plain += '.', point = true;
        else
            break;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not. Words
    // such as "inf", which strtold would accept, end here too.
    if (digits == 0)
        return false;
    if (i <= e && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (at(i) == '+' || at(i) == '-')
            plain += text[i++];
        int expDigits = 0;
        for (; i <= e && text[i] >= '0' && text[i] <= '9'; ++i)
            plain += text[i], ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i <= e)
        return false;
    // strtold sets errno on a range error but does not clear it after success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    char *end = nullptr;
    Extended v = std::strtold(plain.c_str(), &end);
    if (errno == ERANGE || !std::isfinite(v) || *end != '\0')
        return false;
    value = v;
    return true;
}

Extended RoundToWhole(Extended value)
{
    // The rounding mode is the default round-to-nearest-even.
    return std::nearbyintl(value);
}

std::int32_t RoundToInt32(Extended value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    constexpr Extended lo = std::numeric_limits<std::int32_t>::min();
    constexpr Extended hi = std::numeric_limits<std::int32_t>::max();
    // Rounding comes before the range tests, so the cast sees only whole values strictly between
    // the limits; anything beyond them, infinities included, stops at the nearer limit.
    Extended r = RoundToWhole(value);
    if (r <= lo)
        return std::numeric_limits<std::int32_t>::min();
    if (r >= hi)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

} // namespace corvale
