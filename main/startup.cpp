#include "main/startup.h"

#include "common/files.h"
#include "core/grid_square.h"
#include "common/items.h"
#include "common/screen_image.h"
#include "main/banner.h"
#include "main/commands.h"
#include "main/map.h"
#include "main/wsjtx/wsjtx_follow.h"
#include "main/mode.h"
#include "core/sunspot.h"

namespace hz {
namespace {

constexpr int kSplashBottomRow = 159;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The introduction screen on the text screen, a key, and
// the flag written back.
void ShowIntroduction(MainState& state, Pc& pc) {
  LoadTextImage(pc, kIntroImage);
  pc.WaitKey();
  state.mainConfig = ShownConfig(state.mainConfig);
  std::string file;
  AppendLine(file, state.mainConfig);
  RewriteFile(kMainConfigFile, file);
}

float ReadSunspotNumber() { return SunspotFromFileText(ReadWholeFile(kSunspotFile)); }

void ShowSplash(MainState& state, Pc& pc) {
  state.imageBuffer[0] = LoadPictureImage(kSplashTop);
  pc.PutPicture(0, 0, state.imageBuffer[0]);
  state.imageBuffer[1] = LoadPictureImage(kSplashBottom);
  pc.PutPicture(0, kSplashBottomRow, state.imageBuffer[1]);
  // The splash stays up while the files load: show it now.
  pc.Present();
}

}  // namespace

std::array<int, 13> MonthDaysOf(int year) {
  std::array<int, 13> days = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (IsLeapYear(year)) days[2] = 29;
  return days;
}

std::string FirstItemOfFirstLine(const std::string& firstLine) {
  if (firstLine.find_first_not_of(' ') == std::string::npos) return {};
  ItemReader reader(firstLine, kMainConfigFile);
  return reader.ReadItem();
}

std::string ReadMainConfig() {
  auto in = OpenItems(kMainConfigFile);
  return FirstItemOfFirstLine(in->ReadLine());
}

std::string ShownConfig(std::string config) {
  if (!config.empty()) config[0] = 'Y';
  return config;
}

void TakeHomeValues(MainState& state) {
  const HomeRecord& home = state.files.home;
  state.homeCall = home.callSign;
  state.homeQth = home.qth;
  state.homeLat = home.homeLatitude;
  state.homeLon = home.homeLongitude;
  state.minElevation = home.minElevation;
  const HomeRecord& stored = state.files.storedHome;
  state.storedCall = stored.callSign;
  state.storedQth = stored.qth;
  state.storedLat = stored.homeLatitude;
  state.storedLon = stored.homeLongitude;
  state.tempHome = false;
  RecomputeHome(state);
}

void StartUp(MainState& state, Pc& pc) {
  // Every file closed; the tables.
  CloseAllFiles(state);
  state.monthDays = MonthDaysOf(pc.Now().year);
  state.files.atlas.indexTable.entries.reserve(kIndexTableSize);
  state.selectionList.entries.reserve(kSelectionListSize);

  // The introduction on the first run.
  state.mainConfig = ReadMainConfig();
  if (state.mainConfig.empty() || state.mainConfig[0] != 'Y') ShowIntroduction(state, pc);

  // ROAM mode to begin with, and the sunspot number.
  pc.Color(colour::kBrightWhite, colour::kMagenta);
  pc.Cls();
  state.roamMode = true;
  state.sunspotNumber = ReadSunspotNumber();

  // The splash pictures.
  pc.SetMode(ScreenMode::kEga350);
  pc.Cls();
  pc.Color(colour::kYellow, colour::kMagenta);
  ShowSplash(state, pc);

  // Home record, index, atlas data file, cross-reference lines.
  LoadStartupFiles(state.files);
  TakeHomeValues(state);
  OpenWsjtxLink(state);

  // The main screen's mode, and the mouse.
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.Cls();
  state.mouseRegs.function = kMouseReset;
  state.mouseRegs.buttons = pc.MouseReset();
  state.mousePresent = state.mouseRegs.buttons > 0;

  // The fixed parts of the main screen.
  pc.Paint(50, 50, 5, 5);
  pc.Box(0, 0, 639, 349, 14);
  TitleBanner(pc);
  DrawMapFrame(state, pc);

  // The first pass of the loop draws the map.
  state.firstPass = true;
}

}  // namespace hz
