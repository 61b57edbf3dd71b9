#pragma once
// The window-free rules of a progress bar: the percentage of parts completed,
// the filled part of a solid bar, its percent text, and the segments of the
// LED style.
#include "base/Geometry.h"

#include <cstdint>
#include <string>

namespace corvale {

constexpr int MinSegments = 1;
constexpr int MaxSegments = 100;

// Segment counts outside 1..100 are brought into range: the LED painter
// divides by it.
int ClampSegments(int n);

// Round(parts / total x 100) with round-half-to-even; 0 while total is 0.
int PercentOfParts(std::uint32_t parts, std::uint32_t total);

// Parts completed and the percentage they give, kept consistent.
class TProgressParts {
public:
    std::uint32_t PartsComplete() const { return FParts; }
    std::uint32_t TotalParts() const { return FTotal; }
    // Both return true when the percentage must be set to *percent.
    bool SetPartsComplete(std::uint32_t value, bool loading, int *percent);
    bool SetTotalParts(std::uint32_t value, bool loading, int *percent);

private:
    std::uint32_t FParts = 0;
    std::uint32_t FTotal = 0;
};

// The filled part of a solid bar inside r; all of r at 100 % or more.
TRect PercentBarFill(TRect r, bool vertical, int percent);
std::string PercentText(int percent);
// The themed LED bar's chunk inside the interior r: r less one pixel on every
// side, cut to the percentage by the solid bar's rule (from the bottom when
// vertical), so that both looks of one bar end at the same pixel.
TRect ThemedLedChunk(TRect r, bool vertical, int percent);

struct TLedLayout {
    int Count = 0;  // segments drawn
    int Size = 0;   // length of one segment
    int Margin = 0; // left over at each end
    int Lit = 0;    // lit segments, never more than Count
};
TLedLayout LedLayout(int length, int numSegments, int percent);
// Segment i (1-based) inside r: lit from the left, or from the bottom when vertical.
TRect LedSegment(TRect r, bool vertical, const TLedLayout &led, int i);

} // namespace corvale
