#pragma once
// ROAM mode: the map cursor's arithmetic. The mouse pointer is kept on the
// map by wrapping it round at the edges, and its pixel position becomes a
// target point on the globe. Pure functions; the loop (loop.cpp) makes the
// mouse calls.
#include "core/map_geometry.h"

namespace hz {

// Horizontal wrap of the pointer: x below 9 goes to 629, above 629 to 9.
// Returns true when x was changed.
bool WrapRoamX(int& x);
// Vertical wrap: y above 307 goes to 43, below 43 to 307. Returns true when
// y was changed (the pass then skips the key and the target).
bool WrapRoamY(int& y);

struct RoamPoint {
  float lat = 0;
  float lon = 0;
};

// The map point under the pointer, limited to the globe: longitude = the
// largest whole number not above x * 0.5825243 - 186; latitude =
// 120 - y / 1.46111 down to row 175 and 119 - y / 1.46111 below it, rounded
// to the nearest whole number (a half to the even neighbour).
RoamPoint RoamTarget(int x, int y);

// The four ways an arrow key moves the ROAM cursor.
enum class RoamDirection { kRight, kDown, kLeft, kUp };

// Moves the cursor one pixel the given way, then wraps it (x below 9 becomes
// 629, above 626 becomes 9; y above 307 becomes 44, below 43 becomes 307).
void MoveRoamCursor(RoamDirection direction, float& x, float& y);

// A cursor position rounded to a whole pixel (to the nearest, a half to the
// even neighbour, as the mouse call takes it).
int RoamPixel(float v);

}  // namespace hz
