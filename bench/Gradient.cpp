// The gradient planner and the shades every framed control derives when it
// paints: both run on every repaint.
#include "controls/logic/ColorMath.h"
#include "controls/logic/Gradient.h"

#include <benchmark/benchmark.h>

using namespace corvale;

static void BM_PlanGradient(benchmark::State &state)
{
    auto direction = static_cast<TGradientDirection>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanGradient(400, 300, direction, clWhite, RGBColor(0x20, 0x60, 0xC0), 1));
}
BENCHMARK(BM_PlanGradient)->DenseRange(gdDiagonalUp, gdBigSquareBox);

static void BM_ShadeColor(benchmark::State &state)
{
    TColor c = RGBColor(0x60, 0x90, 0xD0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShadeColorDown(c, 50));
        benchmark::DoNotOptimize(ShadeColorUp(c, 100));
    }
}
BENCHMARK(BM_ShadeColor);
