#pragma once
// The world map's place on the 640 by 350 screen, shared by the main program
// that draws it, the ROAM cursor that moves over it, make-map that renders
// its pictures and the tests.
namespace hz {

// The map's viewport (inclusive screen pixels, y counted from the top). The
// world window -180..180 by -90..90 lies over it.
constexpr int kMapLeft = 10;
constexpr int kMapRight = 629;
constexpr int kMapTop = 42;
constexpr int kMapBottom = 305;
constexpr int kMapWidth = kMapRight - kMapLeft + 1;   // 620
constexpr int kMapHeight = kMapBottom - kMapTop + 1;  // 264

// The lowest pixel row of the 640 by 350 screen: the map's drawing counts
// its rows up from there.
constexpr int kScreenBottomRow = 349;

// The edges the ROAM pointer is wrapped at (mouse pixels). They lie one
// pixel outside the viewport on the left and the top, and two below it.
constexpr int kRoamLeft = kMapLeft - 1;                // 9
constexpr int kRoamRight = kMapRight;                  // 629
constexpr int kRoamTop = kMapTop + 1;                  // 43
constexpr int kRoamBottom = kMapBottom + 2;            // 307

// Where an arrow key's step wraps the ROAM cursor: right of 626 it goes to
// the left edge, above the top edge to the bottom one, below the bottom to
// row 44.
constexpr int kRoamArrowRight = 626;
constexpr int kRoamArrowTopAfterWrap = 44;

// The map point under the pointer: longitude = x * kRoamDegreesPerPixelX -
// kRoamLongitudeOffset; latitude = 120 - y / kRoamPixelsPerDegreeY down to
// row kRoamEquatorRow and 119 - y / kRoamPixelsPerDegreeY below it.
constexpr double kRoamDegreesPerPixelX = 0.5825243;
constexpr double kRoamLongitudeOffset = 186.0;
constexpr double kRoamPixelsPerDegreeY = 1.46111;
constexpr int kRoamEquatorRow = 175;
constexpr double kRoamNorthLatitudeOffset = 120.0;
constexpr double kRoamSouthLatitudeOffset = 119.0;

}  // namespace hz
