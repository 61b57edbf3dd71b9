/*
 * Turns completed parts into a percentage, and a percentage into the filled area of a solid bar or
 * the segments of an LED bar. TProgressParts holds the only state and reports through its return
 * value when the percentage has to be updated. For LED bars, LedLayout runs first and its result
 * is passed to LedSegment for each segment.
 */
#include "controls/logic/ProgressBarLogic.h"

#include <algorithm>
#include <cmath>

namespace corvale {

int ClampSegments(int n) { return std::clamp(n, MinSegments, MaxSegments); }

int PercentOfParts(std::uint32_t parts, std::uint32_t total)
{
    if (total == 0)
        return 0;
    // nearbyint rounds halves to even in the default rounding mode: 1 of 8 parts is 12.5 and gives
    // 12.
    return static_cast<int>(std::nearbyint(static_cast<double>(parts) / total * 100.0));
}

bool TProgressParts::SetPartsComplete(std::uint32_t value, bool loading, int *percent)
{
    if (value == FParts)
        return false;
    FParts = std::min(value, FTotal);
    // *percent stays untouched when false is returned, so callers may read it only after true.
    if (loading || FTotal == 0)
        return false;
    *percent = PercentOfParts(FParts, FTotal);
    return true;
}

bool TProgressParts::SetTotalParts(std::uint32_t value, bool loading, int *percent)
{
    if (value == FTotal)
        return false;
    FTotal = value;
    if (loading)
        return false;
    // A new total restarts the count at 0 %; while loading, the parts already set are kept.
    FParts = 0;
    *percent = 0;
    return true;
}

TRect PercentBarFill(TRect r, bool vertical, int percent)
{
    if (percent >= 100)
        return r;
    percent = std::max(percent, 0);
    if (vertical) {
        const int h = static_cast<int>(std::nearbyint((r.Bottom - r.Top) * percent / 100.0));
        return Rect(r.Left, r.Bottom - h, r.Right, r.Bottom);
    }
    const int w = static_cast<int>(std::nearbyint((r.Right - r.Left) * percent / 100.0));
    return Rect(r.Left, r.Top, r.Left + w, r.Bottom);
}

TRect ThemedLedChunk(TRect r, bool vertical, int percent)
{
    return PercentBarFill(InflateRect(r, -1, -1), vertical, percent);
}

std::string PercentText(int percent)
{
    return std::to_string(static_cast<unsigned>(std::max(percent, 0))) + "%";
}

TLedLayout LedLayout(int length, int numSegments, int percent)
{
    TLedLayout led;
    const int l = std::max(length, 0);
    int n = ClampSegments(numSegments);
    int s = l / n;
    // Bars of up to 80 pixels get at most 10 segments, so 80 pixels with 20 asked for gives 10 of
    // 8 pixels.
    if (l <= 80 && n > 10) {
        n = 10;
        s = l / 10;
    }
    // Whole segments that fit in the remainder are added: length 100 with 30 segments has size 3
    // and 10 pixels over, so 33 are drawn. Size is 0 when the bar is shorter than its segment
    // count, hence the test before dividing.
    if (s > 0)
        n += (l - n * s) / s;
    led.Count = n;
    led.Size = s;
    led.Margin = (l - n * s) / 2;
    // More than 100 % lights every segment and no more.
    const long long lit = static_cast<long long>(std::max(percent, 0)) * n / 100;
    led.Lit = static_cast<int>(std::min<long long>(lit, n));
    return led;
}

TRect LedSegment(TRect r, bool vertical, const TLedLayout &led, int i)
{
    if (vertical) {
        // Vertical bars count upwards: i = Count gives the topmost segment, Margin below r.Top.
        const int top = r.Top + (led.Count - i) * led.Size + led.Margin;
        return Rect(r.Left, top, r.Right, top + led.Size);
    }
    const int left = r.Left + (i - 1) * led.Size + led.Margin;
    return Rect(left, r.Top, left + led.Size, r.Bottom);
}

} // namespace corvale
