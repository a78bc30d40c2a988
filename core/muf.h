#pragma once
// The MUF estimate: a control-point model of the short great-circle path from
// home to the target. The path is cut into equal hops no longer than the
// lowest elevation angle allows; at the middle of each hop the F2-layer
// ionisation is estimated from the noon sun height, the length of the
// ionospheric day and the time since sunrise or sunset there, and turned into
// a hop MUF through an obliquity factor. The lowest hop MUF is the path MUF;
// the highest oblique E-layer frequency of the same points is the E-layer
// cutoff. Frequencies in MHz.
//
// Numeric conventions: every named quantity is a 32-bit float, each formula is
// evaluated in double; the model uses its own pi, 3.141593 as a 32-bit float.
// The central angle of the path is the exception: it keeps the double
// precision of ArcCosine, as the control points need it near a pole.
//
// Beyond the model as it stands:
// - Universal time below 0 (home clock early in the morning east of
//   Greenwich) gets 24 added, so that such a time counts as the previous
//   evening; without it every control point would be taken as all night or
//   all day. A clock hour outside 0 to 24 is first reduced to a time of day.
// - Singular cases have these results, never a division by zero:
//   target at home (central angle 0, also for a target within about 9 km):
//     one hop, its control point at the target, vertical E-layer incidence
//     (the limit of the obliquity formula);
//   target at the antipode (central angle pi): the path is taken from the
//     target due north over the North Pole (every great circle qualifies);
//   target at a pole (within about 64 m): the control points lie on the home
//     meridian, at their distance from the pole;
//   control point at a pole: its latitude is +-90 and its longitude that of
//     the target's meridian;
//   |q| = 1 in the length of the ionospheric day: the arctangent takes its
//     limit +-pi/2 (a day of 0 or 24 hours);
//   a lowest elevation angle that allows no hop or more hops than a 16-bit
//     count holds (about 89.99 degrees and above): 32767 hops.
//   Inputs that are not finite numbers give 1 hop and 0 MHz.
#include <cstdint>
#include <vector>

namespace hz {

struct MufResult {
  int16_t hops = 1;
  float muf = 0;   // MHz
  float ecof = 0;  // MHz
};

struct MufQuery {
  float homeLat = 0;  // signed degrees, north and east positive
  float homeLon = 0;
  float targetLat = 0;
  float targetLon = 0;
  int month = 1;          // 1 to 12
  float day = 1;          // day of the month
  float hour = 0;         // home clock, decimal hours (UT when universalTime)
  float sunspotNumber = 0;
  float minElevation = 3; // MinElevation, degrees
  // The hour is the universal time itself (the computer's UTC, as the main
  // program gives it; month and day are then of the UTC date), not the home
  // clock from which the model takes UT as hour - home longitude / 15.
  bool universalTime = false;
};

// One control point, for tests and diagnostics.
struct MufControlPoint {
  float lat = 0;  // degrees, north positive
  float lon = 0;  // degrees, east positive, -180 to 180
  bool day = false;
  float hopMuf = 0;
  float eLayer = 0;  // the oblique E-layer frequency of the point
};

MufResult MufEstimate(const MufQuery& query);
// The same, also listing the control points in hop order (from the target).
MufResult MufEstimate(const MufQuery& query, std::vector<MufControlPoint>* points);

// The longest hop in kilometres for a lowest elevation angle in degrees
// (0: 3833.6 km, 3: 3223.0 km, 10: 2192.3 km).
float LongestHopKm(float minElevation);

// The length of the ionospheric day in hours from q:
// 12 - arctangent(q / square root(|1 - q * q|)) * 7.639437; for |q| = 1 the
// arctangent is +-pi/2 (about 0 hours for q = 1, 24 for q = -1).
float IonosphericDayHours(float q);

}  // namespace hz
