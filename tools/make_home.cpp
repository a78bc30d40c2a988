// make-home: writes the station files a new working directory starts with:
// hzntHOME.DAT (a sample home station), hzntss#.DAT (a sunspot number) and
// hzntmain.cfg (the first-run flag "N", so the introduction shows once) and
// hzntrot.cfg (no antenna rotator: "none").
//
//   make-home OUTDIR
//
// The sample station: N0CALL (the conventional placeholder call sign) in
// Philadelphia, 39 deg 57 min N, 75 deg 10 min W, five hours west of UTC, on
// an EGA colour screen. Its antenna table: first set a three-element
// tribander at 18 m for 14, 21 and 28 MHz and dipoles at 12 to 15 m for the
// other bands; second set a ground-mounted vertical. 100 W, lowest usable
// elevation angle 3 degrees.
//
// The sunspot number 140 is of the order of the monthly means near the
// maximum of solar cycle 25 (2024-2025, between about 120 and 220 in the
// SILSO series).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/home.h"
#include "link/rotator_setting.h"
#include "main/startup.h"
#include "core/sunspot.h"

namespace {

constexpr int kSunspotNumber = 140;

hz::HomeRecord SampleStation() {
  hz::HomeRecord r;
  // Positions as the home editor stores them: degrees + minutes / 60 in a
  // 32-bit float, east and north positive.
  const float lat = 39.0f + 57.0f / 60.0f;
  const float lon = -(75.0f + 10.0f / 60.0f);
  r.latitude = lat;
  r.longitude = lon;
  // Bands 3.5, 7, 10.1, 14, 18.1, 21, 24.5, 28.5 MHz: height (m), polarization, gain (dB).
  const hz::AntennaLine first[8] = {{15, "H", 0}, {15, "H", 0}, {12, "H", 0}, {18, "H", 7},
                                    {12, "H", 0}, {18, "H", 7}, {12, "H", 0}, {18, "H", 7.5f}};
  const hz::AntennaLine second[8] = {{1, "V", -1}, {1, "V", 0}, {1, "V", 0}, {1, "V", 0},
                                     {1, "V", 0},  {1, "V", 0}, {1, "V", 0}, {1, "V", 0}};
  for (int b = 0; b < 8; ++b) {
    r.antennas[static_cast<size_t>(b)] = first[b];
    r.antennas[static_cast<size_t>(b + 8)] = second[b];
  }
  r.power = 100;
  r.minElevation = 3;
  r.line18Text = "N";
  r.editorCallSign = r.callSign = "N0CALL";
  r.editorQth = r.qth = "PHILADELPHIA PA";
  r.adapter = 1;  // EGA
  r.monochrome = 0;
  r.homeChanged = 0;
  r.homeLatitude = lat;
  r.homeLongitude = lon;
  r.utcHours = r.localHours = 5;
  r.utcMinutes = r.localMinutes = 0;
  r.utcLetter = r.localLetter = "W";
  r.line21Text7 = r.line21Text8 = "N";
  r.line22Text = "N";
  r.line22Flag = "N";
  return r;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-home OUTDIR\n");
    return 2;
  }
  try {
    std::filesystem::path dir = argv[1];
    Write(dir / hz::kHomeFile, hz::HomeRecordText(SampleStation()));
    Write(dir / hz::kSunspotFile, hz::SunspotFileText(kSunspotNumber));
    Write(dir / hz::kMainConfigFile, "N\r\n");
    Write(dir / hz::kRotatorSettingFile, hz::RotatorSettingText(hz::RotatorSetting{}));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-home: %s\n", e.what());
    return 1;
  }
  return 0;
}
