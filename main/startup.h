#pragma once
// The start-up sequence of the main program: tables, the first-run
// introduction, the sunspot number, the splash pictures while the home record,
// the atlas index and the cross-reference lines load, and the fixed parts of
// the main screen.
#include <array>
#include <string>

#include "common/pc/pc.h"
#include "main/state.h"

namespace hz {

inline constexpr const char* kMainConfigFile = "hzntmain.cfg";
inline constexpr const char* kIntroImage = "hznt.ov0";
inline constexpr const char* kSplashTop = "hzntlog1.ov1";
inline constexpr const char* kSplashBottom = "hzntlog2.ov1";

// The lengths of months 1 to 12 ([0] unused); February 29 in a leap year of
// the Gregorian calendar.
std::array<int, 13> MonthDaysOf(int year);

// The first item of the first line of a text: leading blanks skipped, ending
// at a comma or the line end (a quoted item runs to the next quote). An empty
// or blank first line gives an empty item.
std::string FirstItemOfFirstLine(const std::string& firstLine);

// MainConfig from hzntmain.cfg (53 when missing, 62 when empty).
std::string ReadMainConfig();
// MainConfig after the introduction: its first character replaced by "Y".
std::string ShownConfig(std::string config);

// Runs the whole start-up; the loop's first pass follows.
void StartUp(MainState& state, Pc& pc);

// Takes the home values the program works with from the home record as read.
void TakeHomeValues(MainState& state);

}  // namespace hz
