// The numeric core: great circle, grid square, the MUF model for a short and
// the longest path, the 25-hour prediction loop and the grey line at both
// step sizes.
#include <benchmark/benchmark.h>

#include <array>

#include "core/great_circle.h"
#include "core/grid_square.h"
#include "core/grey_line.h"
#include "core/muf.h"
#include "core/muf_map.h"
#include "core/prediction.h"

namespace hz {
namespace {

struct Target {
  float lat, lon;
};
constexpr std::array<Target, 8> kTargets = {{
    {51.5f, 0}, {35.7f, 139.7f}, {-33.9f, 151.2f}, {41, -80},
    {-40, 105}, {64.1f, -21.9f}, {-54.8f, -68.3f}, {1.3f, 103.8f},
}};

void BM_GreatCircle(benchmark::State& state) {
  HomeTrigCache cache;
  size_t i = 0;
  for (auto _ : state) {
    const Target& t = kTargets[i++ % kTargets.size()];
    const PathDistance d = DistanceAndBearing(GreatCircle(cache, 40, -75, t.lat, t.lon));
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_GreatCircle);

void BM_GridSquare(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const Target& t = kTargets[i++ % kTargets.size()];
    benchmark::DoNotOptimize(GridSquare(t.lat, t.lon));
  }
}
BENCHMARK(BM_GridSquare);

void BM_MufEstimateOneHop(benchmark::State& state) {
  const MufQuery q{40, -75, 41, -80, 7, 4, 14, 100, 3};
  for (auto _ : state) benchmark::DoNotOptimize(MufEstimate(q));
}
BENCHMARK(BM_MufEstimateOneHop);

void BM_MufEstimateSevenHops(benchmark::State& state) {
  const MufQuery q{40, -75, -38, 110, 3, 15, 12, 100, 3};
  if (MufEstimate(q).hops != 7) state.SkipWithError("the path is not seven hops");
  for (auto _ : state) benchmark::DoNotOptimize(MufEstimate(q));
}
BENCHMARK(BM_MufEstimateSevenHops);

// The computation of the 24-hour graph: 25 steps of the clock, an estimate
// and the three pixel rows for each, as the graph and hzcalc predict make
// them. Arg 0: the Atlantic path (two hops); 1: to the antipode (seven hops,
// the longest path).
void BM_Prediction25Hours(benchmark::State& state) {
  const MonthLengths days = MonthDays(2024);
  const MufQuery path = state.range(0) == 0 ? MufQuery{40, -75, 51.5f, 0, 1, 1, 0, 100, 3}
                                            : MufQuery{40, -75, -40, 105, 1, 1, 0, 100, 3};
  for (auto _ : state) {
    const auto times = PredictionTimes(3, 15, 11, days);
    int sum = 0;
    for (const PredictionTime& t : times) {
      const PredictionSample p = PredictionAt(path, t);
      sum += p.rows.muf + p.rows.luf + p.rows.fot;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Prediction25Hours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GreyLineStep4(benchmark::State& state) {  // 21 June: 91 points
  for (auto _ : state) benchmark::DoNotOptimize(ComputeGreyLine(5, 21, 12, -75));
}
BENCHMARK(BM_GreyLineStep4);

void BM_GreyLineStep2(benchmark::State& state) {  // 21 March: 182 points
  for (auto _ : state) benchmark::DoNotOptimize(ComputeGreyLine(2, 21, 12, -75));
}
BENCHMARK(BM_GreyLineStep2);

// The line the main program draws: placed by the UTC instant (21 June, 16:00).
void BM_GreyLineUtc(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ComputeGreyLineUtc(2026, 5, 21, 16));
}
BENCHMARK(BM_GreyLineUtc);

// The MUF map's whole grid from Philadelphia: 72 x 144 cells of 2.5 degrees
// (10368 estimates), and the coarser 5-degree grid (2592).
void BM_MufMapGrid(benchmark::State& state) {
  MufQuery base;
  base.homeLat = 39.95F;
  base.homeLon = -75.17F;
  base.month = 3;
  base.day = 15;
  base.hour = 9;
  base.sunspotNumber = 105;
  base.minElevation = 3;
  const auto step = static_cast<float>(state.range(0)) / 10.0F;
  for (auto _ : state) {
    const MufMapGrid grid = ComputeMufMap(base, step);
    benchmark::DoNotOptimize(grid.cells.data());
  }
}
BENCHMARK(BM_MufMapGrid)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hz

BENCHMARK_MAIN();
