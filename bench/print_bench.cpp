// Printing at the atlas's largest: 9999 records.
//   the bearing chart's byte stream in-process (the set-up strings, every
//   record's line with its great circle and grid square, the page headers,
//   through the PC's printer port to the headless capture);
//   the PDF of that stream (reading it as a printer does, laying out, cairo's
//   sample page of the job's characters, every page written around it);
//   the manual's PDF;
//   the wall map's PDF.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_dir.h"
#include "common/atlas.h"
#include "common/files.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "core/grid_square.h"
#include "main/print/bearing_chart.h"
#include "main/print/documentation.h"
#include "print/pdf/pdf.h"
#include "print/printer_stream.h"
#include "print/pdf/wall_map_pdf.h"

namespace hz {
namespace {

constexpr int kRecords = 9999;

using bench::BenchDir;

// Record k: places spread over the globe, every 40th a heading, every 50th
// with a blank line before it, every 400th starting a page.
AtlasRecord SampleRecord(int k) {
  AtlasFields f;
  f.prefixes = std::string(1, static_cast<char>('A' + k % 26)) + std::to_string(k % 100);
  f.placeName = "PLACE " + std::to_string(k);
  const bool heading = k % 40 == 0;
  f.lat = heading ? 0 : static_cast<float>((k * 37) % 170 - 85) + 0.25f;
  f.lon = heading ? 0 : static_cast<float>((k * 53) % 358 - 179) + 0.5f;
  f.listingMark = k % 400 == 0 ? '%' : k % 50 == 0 ? '#' : ' ';
  f.cqZone = static_cast<float>(k % 40 + 1);
  f.continent = "EU";
  f.recordNumber = k;
  return ComposeAtlasRecord(f);
}

ChartContext Context() {
  ChartContext c;
  c.homeCall = "W1XYZ";
  c.homeQth = "TESTVILLE";
  c.homeLat = 40;
  c.homeLon = -75;
  c.homeGrid = GridSquare(40, -75);
  c.degreeMark = "\xF8";
  c.minuteMark = "'";
  return c;
}

// The chart of the 9999 records as the main program sends it.
std::string ChartJob(RecordFile& atlas) {
  HeadlessDevice device;
  Pc pc(device);
  pc.PrinterWidth(kChartLineWidth);
  pc.PrinterOpen("bearing-chart");
  pc.PrinterWriteControl("\x1b@\x0f");
  SendChartRecords(pc, Context(), &atlas, true);
  pc.PrinterWriteControl("\x1b@");
  pc.PrinterClose();
  return device.Printed();
}

struct Atlas {
  BenchDir dir;
  std::unique_ptr<RecordFile> file;
  Atlas() {
    std::string data;
    for (int k = 1; k <= kRecords; ++k) data += SampleRecord(k).bytes;
    std::ofstream(kAtlasDataFile, std::ios::binary) << data;
    file = std::make_unique<RecordFile>(kAtlasDataFile, kAtlasRecordLength);
  }
};

void BM_BearingChartStream(benchmark::State& state) {
  Atlas atlas;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string job = ChartJob(*atlas.file);
    bytes = job.size();
    benchmark::DoNotOptimize(job.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BearingChartStream)->Unit(benchmark::kMillisecond);

void BM_BearingChartPdf(benchmark::State& state) {
  Atlas atlas;
  const std::string job = ChartJob(*atlas.file);
  std::size_t pages = 0, size = 0;
  for (auto _ : state) {
    const PrintedDocument doc = ReadPrinterStream(job);
    const std::string pdf = RenderPdf(doc, kA4);
    pages = doc.pages.size();
    size = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pdf_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BearingChartPdf)->Unit(benchmark::kMillisecond);

void BM_ManualPdf(benchmark::State& state) {
  std::ifstream f(std::string(HZ_SOURCE_DIR) + "/data/hzntdocm.doc", std::ios::binary);
  std::ostringstream text;
  text << f.rdbuf();
  const std::string job = DocumentationBytes(text.str());
  for (auto _ : state) {
    const std::string pdf = RenderPdf(ReadPrinterStream(job), kA4);
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(BM_ManualPdf)->Unit(benchmark::kMillisecond);

// The wall map of the delivered station on A3 with the grey line and the
// delivered atlas's 448 entities, the land outlines read beforehand.
void BM_WallMapPdf(benchmark::State& state) {
  std::ifstream land(std::string(HZ_SOURCE_DIR) + "/data/hzntland.dat", std::ios::binary);
  std::ostringstream bytes;
  bytes << land.rdbuf();
  WallMapRequest request;
  request.call = "N0CALL";
  request.place = "PHILADELPHIA PA";
  request.lat = 39.95;
  request.lon = -75.17;
  request.paper = kA3;
  request.greyLine = true;
  request.sun = GeoPosition{23.4, -75};
  request.utcText = "2026-06-21 17:00 UTC";
  request.land = DecodeLandOutline(bytes.str());
  std::ifstream atlas(std::string(HZ_SOURCE_DIR) + "/data/hzntATL.DAT", std::ios::binary);
  std::ostringstream atlasBytes;
  atlasBytes << atlas.rdbuf();
  const std::string all = atlasBytes.str();
  std::vector<AtlasRecord> records;
  for (std::size_t at = 0; at + kAtlasRecordLength <= all.size(); at += kAtlasRecordLength)
    records.push_back(AtlasRecord::FromBytes(std::string_view(all).substr(at, kAtlasRecordLength)));
  request.places = WallMapPlaces(records);
  for (auto _ : state) {
    const std::string pdf = RenderWallMap(request);
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(BM_WallMapPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hz

BENCHMARK_MAIN();
