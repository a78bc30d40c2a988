#pragma once
// The main program's state: the values and tables that start-up builds and
// the loop, the menus and the map read and set. One plain struct, passed to
// the free functions of main/.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/clock_text.h"
#include "core/great_circle.h"
#include "main/antenna/antenna_state.h"
#include "common/pc/pc.h"
#include "main/lookup.h"
#include "main/startup_files.h"
#include "main/wsjtx/wsjtx_state.h"
#include "print/printer_config.h"

namespace hz {

// A world window's bounds on one axis, and its range (maximum - minimum).
struct AxisScale {
  float range = 0;
  float minimum = 0;
  float maximum = 0;
};

// The bounds of a world window, kept for drawing after the viewport changes.
struct MapScale {
  AxisScale x;
  AxisScale y;
};

// The functions of the mouse driver call.
enum MouseFunction : int {
  kMouseReset = 0,    // buttons = the number of buttons
  kMouseShow = 1,     // shows the cursor
  kMouseHide = 2,     // hides it
  kMouseRead = 3,     // position and buttons into the registers
  kMouseMoveTo = 4,   // moves the cursor to x, y
};

// The registers of the mouse driver call: what was last put into them stays
// for the next call.
struct MouseRegs {
  int function = 0;
  int buttons = 0;
  int x = 0;
  int y = 0;
  // Function 3 also tells whether the pointer is over the window's picture
  // and the window has the input focus; while it is not, x and y are where
  // the cursor was left.
  bool inside = true;
};

// The current target of PROMPT mode, set by a choice from a selection list.
struct CurrentTarget {
  std::string prefix;  // the 12 characters of the record's prefix field
  std::string name;    // place name, " (", continent, ")"
  float lat = 0;
  float lon = 0;       // east positive
  std::string cqZone;  // two characters
};

// What the screen shows. The idle tick redraws the map (its grey line) only
// while the map shows; every screen that covers it says so here.
enum class Shown {
  kMap,       // the main screen with the map
  kDialog,    // a dialog box over the map (header still shown)
  kEstimate,  // the current propagation estimate (header still shown)
  kGraph,     // the 640x200 prediction graph (no header)
  kMufMap,    // the MUF map over the map's place (header still shown)
  kSun,       // the rise-and-set screen (header still shown)
  kGlobe,     // the azimuthal map of the "G" command (header still shown)
};

struct MainState {
  // ---- Tables and constants -------------------------------------------------
  std::array<int, 13> monthDays{};  // [1] to [12]
  std::array<Picture, 2> imageBuffer;  // the two ImageBuffers
  float sunspotNumber = 0;
  std::string mainConfig;

  // ---- Home location ----------------------------------------------------------
  std::string homeCall;
  std::string homeQth;
  float homeLat = 0;
  float homeLon = 0;  // east positive
  // The home record's offsets from UTC (line 21) are read and kept in the
  // record, but the time comes from the computer: its UTC, not the local
  // time plus an offset, sets the header, the grey line and the estimates.
  float minElevation = 0;
  // The stored home, as read from the home record.
  std::string storedCall;
  std::string storedQth;
  float storedLat = 0;
  float storedLon = 0;
  bool tempHome = false;
  HomeTrigCache homeTrig;  // GreatCircle's cache of the home latitude
  int homeMapLon = 0;  // whole degrees, rounded down
  int homeMapLat = 0;
  std::string homeGrid;

  // ---- Atlas ----------------------------------------------------------------------
  // The home record as read, the index table with the overflow count, the
  // first 37 cross-reference lines and hzntATL.DAT, open for the whole run.
  StartupFiles files;
  SelectionList selectionList;  // at most 250

  // ---- Modes and the loop -----------------------------------------------------
  bool roamMode = false;
  bool mousePresent = false;
  bool firstPass = false;  // the first tick draws the map
  Shown shown = Shown::kMap;
  MouseRegs mouseRegs;
  // The button now down has been answered (it opened or closed the current
  // estimate screen): a button counts again only once it has been seen up.
  bool buttonAnswered = false;
  float cursorX = 0;  // CursorPos
  float cursorY = 0;
  CurrentTarget target;  // PROMPT mode's chosen target
  float roamLat = 0;     // the map point under the cursor in ROAM mode
  float roamLon = 0;

  // ---- Map and clock ----------------------------------------------------------
  MapScale mapScale;  // the world window of the map view
  int lastGreyMinute = 0;
  // Clock values of the last header refresh: the computer's local clock,
  // which the header shows,
  int clockMinute = 0;
  int monthIndex = 0;  // month - 1, 0 to 11
  float day = 0;   // day of the month
  float hours = 0; // local hours + minutes / 60
  // and its UTC of the same instant, which the sky takes: the grey line and
  // the propagation estimates for now.
  ClockValues utc;

  // ---- Printing ---------------------------------------------------------------
  // The chosen printer as the last print job of this run read it (the name
  // is empty before the first), and PrintMode: "D", "Q" or empty (never asked).
  PrinterConfig printer;
  std::string printMode;

  // ---- WSJT-X link --------------------------------------------------------------
  WsjtxLinkState wsjtx;

  // ---- Antenna rotator --------------------------------------------------------
  AntennaState antenna;

  MainState() = default;
  MainState(const MainState&) = delete;
  MainState& operator=(const MainState&) = delete;
};

}  // namespace hz
