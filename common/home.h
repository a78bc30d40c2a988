#pragma once
// The home record hzntHOME.DAT: 22 lines of items, numbers written as
// NumberText and a blank, texts unchanged. The main program reads lines 1 to 21,
// the home editor all 22 (and rewrites them), the other editors lines 1 to 19.
#include <array>
#include <string>
#include <string_view>

#include "common/items.h"

namespace hz {

inline constexpr const char* kHomeFile = "hzntHOME.DAT";
constexpr int kHomeLinesMain = 21;
constexpr int kHomeLinesEditor = 22;
constexpr int kHomeLinesAtlasSide = 19;

struct AntennaLine {
  float height = 0;          // metres
  std::string polarization;  // "H" or "V"
  float gain = 0;            // dB
};

struct HomeRecord {
  // Line 1.
  float latitude = 0;  // north positive
  float longitude = 0;  // east positive
  float carried1 = 0, carried2 = 0;
  // Lines 2-9 and 10-17: two sets of eight bands (3.5, 7, 10.1, 14, 18.1, 21, 24.5, 28.5 MHz).
  std::array<AntennaLine, 16> antennas;
  // Line 18.
  float power = 0;  // watts
  float minElevation = 0;  // degrees
  std::string line18Text;
  // Line 19.
  std::string editorCallSign, editorQth;
  float adapter = 0;     // 0 CGA, 1 EGA
  float monochrome = 0;  // 0 colour, 1 monochrome
  float homeChanged = 0;
  // Line 20: what the main program uses.
  std::string callSign, qth;
  float homeLatitude = 0, homeLongitude = 0;
  // Line 21: UTC offset twice, then two carried texts.
  float utcHours = 0, utcMinutes = 0;
  std::string utcLetter;  // "E" or "W"
  float localHours = 0, localMinutes = 0;
  std::string localLetter;
  std::string line21Text7, line21Text8;
  // Line 22 (home editor only).
  std::string line22Text, line22Flag;
};

// Reads the first `lines` lines (19, 21 or 22), each line taken apart into
// its items on its own (lines of blanks only passed over). A line with fewer
// items than its layout, or a line missing, throws 62 naming the line; extra
// items are passed over. Values the reader would use and that lie outside
// their domain throw 80 naming the line and the value: for the main program
// (21 lines) line 20's latitude (-90 to 90) and longitude (-180 to 180) and
// line 21's offsets (hours 0 to 24, minutes 0 to 59, letter E or W); for the
// home editor (22 lines) line 1's position and line 21's first offset.
HomeRecord ReadHomeRecord(ItemReader& in, int lines);
// The same from hzntHOME.DAT of the working directory; 53 when missing.
HomeRecord LoadHomeRecord(int lines);

// The whole file text of a record as written item by item (no value changed).
std::string HomeRecordText(const HomeRecord& r);

// What the home editor edits.
struct HomeEdit {
  std::string callSign, qth;
  float latitude = 0, longitude = 0;  // east positive
  float utcHours = 0, utcMinutes = 0;
  std::string utcLetter;
};

// The home editor's working values from a record as read: line 19's call sign
// and place name, line 1's position, line 21's first offset.
HomeEdit HomeEditOf(const HomeRecord& asRead);

// A height as the home editor holds it: metres x 3.28 rounded to whole feet
// (a half to the even neighbour); and back, feet / 3.28.
float HeightInFeet(float metres);
float FeetToMetres(float feet);

// The record the home editor writes from the record as read (22 lines) and the
// edited values, with the values that change on every rewrite: heights through
// whole feet, monochrome 1 whenever the adapter is 0, the home-changed flag -1
// when adapter or monochrome differ from what was read or the longitude moved
// by more than 1 degree from line 1's, line 21's offset twice and item 7
// twice, line 22's flag "N" only when read as "N" (trailing blanks aside),
// commas in call sign and place name blanked.
HomeRecord HomeRecordForRewrite(const HomeRecord& asRead, const HomeEdit& edit);

}  // namespace hz
