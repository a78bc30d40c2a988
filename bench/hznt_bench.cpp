// The main program's costs on the headless device, with the delivered data:
// the whole start-up up to the first complete main screen, a full RedrawMap,
// the printing one pass of the main loop does besides its key poll, and the
// 24-hour prediction graph from its key to the rebuilt main screen.
//   build/bin/hznt_bench [DATA_DIR] [benchmark options]   (DATA_DIR default: data)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/land_outline.h"
#include "main/globe/globe_screen.h"
#include "main/globe/globe_view.h"
#include "main/header.h"
#include "main/map.h"
#include "main/mufmap/muf_map_screen.h"
#include "main/propagation/prediction_graph.h"
#include "main/selection.h"
#include "main/startup.h"
#include "main/state.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace fs = std::filesystem;

namespace {

// A working directory made from the delivered files, entered for the run.
struct Work {
  fs::path dir;
  std::string error;
  explicit Work(const fs::path& data) {
    for (const char* need : {"hzntATL.DAT", "hzntATL.IDX", "hzntATL.XRF", "hzntHOME.DAT",
                             "hzntm.ov1", "hzntm.ov2", "hzntss#.DAT", "hzntland.dat"}) {
      if (!fs::exists(data / need))
        error += std::string(need) + " missing in " + data.string() + "; ";
    }
    dir = fs::temp_directory_path() / ("hznt-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(data))
      if (e.is_regular_file())
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(dir / "hzntmain.cfg", std::ios::binary) << "Y\r\n";
    fs::current_path(dir);
  }
  ~Work() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir, ec);
  }
};

Work* g_work = nullptr;

struct Machine {
  hz::HeadlessDevice device;
  hz::Pc pc{device};
  hz::MainState state;
  Machine() { device.FixClock(hz::LocalTime{2026, 6, 21, 12, 0, 0, 0}); }
};

bool Ready(benchmark::State& s) {
  if (!g_work->error.empty()) {
    s.SkipWithError(g_work->error.c_str());
    return false;
  }
  return true;
}

void BM_StartUpToMainScreen(benchmark::State& s) {
  if (!Ready(s)) return;
  for (auto _ : s) {
    Machine m;
    hz::StartUp(m.state, m.pc);
    hz::Tick(m.state, m.pc);  // the first pass: map, home marker, grey line
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_StartUpToMainScreen)->Unit(benchmark::kMillisecond);

void BM_RedrawMap(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  for (auto _ : s) {
    hz::RedrawMap(m.state, m.pc);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_RedrawMap)->Unit(benchmark::kMicrosecond);

// What one pass prints besides the key poll: the header (three refreshes),
// the command line and both target lines, with nothing changed since the
// pass before (the idle case). Arg 0: PROMPT mode with a target; 1: ROAM.
void BM_IdlePassPrinting(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  m.state.roamMode = s.range(0) == 1;
  m.state.target.prefix = "G           ";
  m.state.target.name = "ENGLAND (EU)";
  m.state.target.lat = 51.5f;
  m.state.target.lon = 0;
  m.state.target.cqZone = "14";
  m.state.roamLat = 51;
  m.state.roamLon = 0;
  for (auto _ : s) {
    hz::Tick(m.state, m.pc);
    m.pc.PrintAt(3, 2, "(M)ode  m(U)f (P)rint (F)ile  e(X)it  (T)arget");
    hz::Tick(m.state, m.pc);
    hz::PrintToLine(m.state, m.pc);
    hz::PrintRangeLine(m.state, m.pc);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_IdlePassPrinting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The MUF map drawn once, as each of its steps draws it: the 10368 estimates,
// the cells over the map pictures, the legend, the grey line and the marks.
void BM_MufMapScreen(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  const hz::EstimateOffsets now;
  for (auto _ : s) {
    hz::DrawMufMap(m.state, m.pc, now);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_MufMapScreen)->Unit(benchmark::kMillisecond);

// The globe of "G": the land outlines projected for the home and drawn with
// the night side, the rings, the bearings and the paths to a target (the
// outline file read once), and the same with hzntland.dat read as G reads it
// each time it is pressed.
void BM_GlobeScreen(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  m.state.roamMode = false;
  m.state.target.prefix = "VK          ";
  m.state.target.lat = -33.87f;
  m.state.target.lon = 151.21f;
  const hz::LandOutline land = hz::LoadLandOutline();
  for (auto _ : s) {
    hz::DrawGlobe(m.pc, hz::GlobeContentOf(m.state, m.pc), land);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_GlobeScreen)->Unit(benchmark::kMillisecond);

void BM_GlobeScreenWithFile(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  for (auto _ : s) {
    const hz::LandOutline land = hz::LoadLandOutline();
    hz::DrawGlobe(m.pc, hz::GlobeContentOf(m.state, m.pc), land);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_GlobeScreenWithFile)->Unit(benchmark::kMillisecond);

// The "P" of the MUF/LUF menu in-process: the progress screen, the 25
// estimates, the graph over its background picture, the key (waiting in the
// script) and the main screen rebuilt, for the Atlantic path.
void BM_PredictionGraph(benchmark::State& s) {
  if (!Ready(s)) return;
  Machine m;
  hz::StartUp(m.state, m.pc);
  hz::Tick(m.state, m.pc);
  m.state.roamMode = false;
  m.state.target.prefix = "G           ";
  m.state.target.lat = 51.5f;
  m.state.target.lon = 0;
  for (auto _ : s) {
    s.PauseTiming();
    m.device.SetKeys(" ");
    s.ResumeTiming();
    hz::PredictionGraph(m.state, m.pc);
    benchmark::DoNotOptimize(m.pc.Pixels().data());
  }
}
BENCHMARK(BM_PredictionGraph)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path("data");
  Work work(fs::absolute(data));
  g_work = &work;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
