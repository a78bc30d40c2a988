// hzplay: runs one of the five programs on the headless device in the current
// directory, with scripted keys, and writes what the run left behind.
//
//   hzplay [--clock "YYYY-MM-DD HH:MM:SS"] [--keys TEXT | --keys-file FILE]
//          [--dump DIR] PROGRAM
//
// DIR (made when it is not there) receives screen.txt (the 25 rows of 80 characters, CP437 as UTF-8),
// screen.png (the frame, unscaled), printer.prn (every byte sent to the
// printer port), next.txt (the program asked for, empty if none) and
// status.txt (exit, start, keys-used-up, or error and the error's code; busy
// when another program owns the directory, and then nothing else is written).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/pc/cp437.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/pc/png.h"
#include "common/program.h"
#include "hzplay/programs.h"

namespace {

int Usage(const std::string& why) {
  if (!why.empty()) std::cerr << "hzplay: " << why << "\n";
  std::cerr << "usage: hzplay [--clock \"YYYY-MM-DD HH:MM:SS\"] [--keys TEXT | --keys-file FILE] "
               "[--dump DIR] PROGRAM\n";
  return 2;
}

bool ParseClock(const std::string& s, hz::LocalTime& t) {
  int n = 0;
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &n) != 6 ||
      n != static_cast<int>(s.size()))
    return false;
  return t.year >= 1900 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= 31 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
         t.second >= 0 && t.second <= 59;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string clock, keys, keysFile, dump, program;
  bool haveKeys = false, haveKeysFile = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--clock") {
      if (!value(clock)) return Usage("--clock needs a value");
    } else if (a == "--keys") {
      if (!value(keys)) return Usage("--keys needs a value");
      haveKeys = true;
    } else if (a == "--keys-file") {
      if (!value(keysFile)) return Usage("--keys-file needs a value");
      haveKeysFile = true;
    } else if (a == "--dump") {
      if (!value(dump)) return Usage("--dump needs a value");
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (program.empty()) {
      program = a;
    } else {
      return Usage("more than one program named");
    }
  }
  if (program.empty()) return Usage("no program named");
  if (haveKeys && haveKeysFile) return Usage("--keys and --keys-file exclude each other");
  if (haveKeysFile) {
    std::ifstream f(keysFile, std::ios::binary);
    if (!f) return Usage("cannot read " + keysFile);
    std::ostringstream s;
    s << f.rdbuf();
    keys = s.str();
  }
  hz::ProgramFunction run = hz::ProgramByName(program);
  if (!run) return Usage("unknown program " + program + " (hznt, hzntedhm, hzntedtg, hzntedxr, hzntslpr)");

  hz::HeadlessDevice device;
  std::string error;
  auto script = hz::ParseKeyScript(keys, &error);
  if (!script) return Usage("bad keys: " + error);
  device.SetScript(std::move(*script));
  if (!clock.empty()) {
    hz::LocalTime t;
    if (!ParseClock(clock, t)) return Usage("bad --clock value " + clock);
    device.FixClock(t);
  }

  hz::Pc pc(device);
  hz::RunResult result = hz::RunProgram(pc, run);

  std::string status;
  switch (result.end) {
    case hz::RunEnd::kExit: status = "exit"; break;
    case hz::RunEnd::kStart: status = "start"; break;
    case hz::RunEnd::kKeysUsedUp: status = "keys-used-up"; break;
    case hz::RunEnd::kClosed: status = "exit"; break;
    case hz::RunEnd::kError: status = "error " + std::to_string(result.errorCode); break;
    case hz::RunEnd::kStopped: status = "exit"; break;
    case hz::RunEnd::kBusy: status = "busy"; break;
  }
  if (!dump.empty()) {
    // The directory is made as mkdir -p makes it.
    std::error_code made;
    std::filesystem::create_directories(dump, made);
    std::string screen;
    for (int r = 1; r <= hz::Pc::kTextRows; ++r) screen += hz::Cp437ToUtf8(pc.RowText(r)) + "\n";
    std::vector<std::uint32_t> rgb;
    pc.Render(rgb, true);
    bool ok = WriteText(dump + "/screen.txt", screen) &&
              hz::WritePng(dump + "/screen.png", rgb, hz::Pc::kWidth, pc.Height()) &&
              WriteText(dump + "/printer.prn", device.Printed()) &&
              WriteText(dump + "/next.txt", result.end == hz::RunEnd::kStart ? result.program + "\n" : "") &&
              WriteText(dump + "/status.txt", status + "\n");
    if (!ok) {
      std::cerr << "hzplay: cannot write into " << dump << "\n";
      return 1;
    }
  }
  return result.end == hz::RunEnd::kError || result.end == hz::RunEnd::kBusy ? 1 : 0;
}
