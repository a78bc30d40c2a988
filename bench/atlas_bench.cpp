// The atlas at its largest: 9999 records, an index of 9999 entries (1000 in
// memory, 8999 read back from index.ovf on every search).
//   FindTargets, prefix only and place only (both scan every entry);
//   the start-up load of that index (hzntATL.IDX into the table and index.ovf);
//   the resort and index rebuild of 9999 records (fsyncs included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_dir.h"
#include "common/atlas.h"
#include "common/files.h"
#include "editors/atlas/resort.h"
#include "main/lookup.h"
#include "main/startup_files.h"

namespace hz {
namespace {

constexpr int kRecords = 9999;

using bench::BenchDir;

// Record k: prefixes spread over letters and digits, a name per record, in an
// order that the resort has to change.
AtlasRecord SampleRecord(int k) {
  const int v = (k * 7919) % kRecords;
  AtlasFields f;
  std::string p;
  p += static_cast<char>('A' + v % 26);
  p += static_cast<char>('0' + (v / 26) % 10);
  p += static_cast<char>('A' + (v / 260) % 26);
  f.prefixes = p + "," + p.substr(0, 2);
  f.placeName = "PLACE NUMBER " + std::to_string(v);
  f.lon = static_cast<float>(v % 360) - 180.0f + 0.5f;
  f.lat = static_cast<float>(v % 180) - 90.0f + 0.25f;
  f.recordNumber = k;
  return ComposeAtlasRecord(f);
}

void WriteUnsortedAtlas() {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(kRecords) * kAtlasRecordLength);
  for (int k = 1; k <= kRecords; ++k) bytes += SampleRecord(k).bytes;
  RewriteFile(kAtlasDataFile, bytes);
}

void WriteIndex() {
  std::string index;
  for (int k = 1; k <= kRecords; ++k) AppendLine(index, IndexLineOf(SampleRecord(k), k));
  for (const std::string& s : IndexSentinelLines()) AppendLine(index, s);
  RewriteFile(kAtlasIndexFile, index);
}

void BM_LoadIndex(benchmark::State& state) {
  BenchDir dir;
  WriteIndex();
  for (auto _ : state) {
    StartupFiles s;
    LoadIndex(s);
    benchmark::DoNotOptimize(s.atlas.overflowCount);
  }
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

void FindTargetsBench(benchmark::State& state, const char* prefix, const char* place) {
  BenchDir dir;
  WriteIndex();
  StartupFiles s;
  LoadIndex(s);
  SelectionList list;
  for (auto _ : state) {
    FindTargets(prefix, place, s.atlas, list);
    benchmark::DoNotOptimize(list.entries.data());
  }
  state.counters["matches"] = static_cast<double>(list.entries.size());
  state.counters["overflow"] = s.atlas.overflowCount;
}

void BM_FindTargetsPrefixOnly(benchmark::State& state) { FindTargetsBench(state, "Q7", ""); }
void BM_FindTargetsPlaceOnly(benchmark::State& state) { FindTargetsBench(state, "", "NUMBER 9876"); }
BENCHMARK(BM_FindTargetsPrefixOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTargetsPlaceOnly)->Unit(benchmark::kMillisecond);

void BM_ResortAndRebuild(benchmark::State& state) {
  BenchDir dir;
  ResortResult r;
  for (auto _ : state) {
    state.PauseTiming();
    WriteUnsortedAtlas();
    state.ResumeTiming();
    r = ResortAtlas();
  }
  state.counters["records"] = r.recordsAfter;
  state.counters["indexed"] = r.indexed;
}
BENCHMARK(BM_ResortAndRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hz

BENCHMARK_MAIN();
