#pragma once
// Positions and the angle helpers shared by the great circle, the map, the
// propagation model and the bearing chart.
//
// A position is a latitude and a longitude in signed decimal degrees, held as
// 32-bit floats: latitude -90 to +90 (north positive), longitude -180 to +180
// (east positive). Users type and read positions as whole degrees, whole
// minutes and a hemisphere letter; the entry and display conversions below
// turn one form into the other.
//
// The three arc functions return double: their result keeps double precision
// inside the formula that uses it and is rounded to 32 bits only when that
// formula's value is stored. (Rounding each result on return would turn, for
// example, ArcCosine(1.0000001) * DegPerRad into a few millionths instead of 0
// and a bearing of 89.99999 degrees into 90.00001.)

namespace hz {

// The 32-bit float nearest to pi: 4 * arctangent(1) = 3.1415927.
inline constexpr float Pi = 3.14159265358979323846f;
// 180 / Pi as a 32-bit float: 57.2957764. Degrees / DegPerRad are radians.
inline constexpr float DegPerRad = static_cast<float>(180.0 / static_cast<double>(Pi));

// sign(v): -1, 0 or +1.
inline int Sign(double v) { return (v > 0) - (v < 0); }

// ArcSine(x), radians, -pi/2 to +pi/2. |x| at or above 0.999999 (including
// values just beyond 1 that rounding produces) gives exactly sign(x) * pi/2,
// never an error.
double ArcSine(double x);

// ArcCosine(x) = pi/2 - ArcSine(x), radians, 0 to pi: x at or above 0.999999
// gives 0, at or below -0.999999 gives pi.
double ArcCosine(double x);

// The angle in radians, above -pi and at most pi, of the direction whose
// component along the reference axis is x and across it y (for a bearing:
// x northward, y eastward). A component below 0.00001 in magnitude counts as
// none: |x| < 0.00001 gives sign(y) * pi/2 (0 for y = 0), then |y| < 0.00001
// gives 0 for positive x and pi for negative x.
double ArcTangent2(double x, double y);

// How far lon lies east (positive) or west (negative) of homeLon, in degrees
// from -180 to +180: lon - homeLon, less 360 when above 180, then plus 360
// when below -180 (each correction at most once; +-180 stay).
float HomeLonOffset(float lon, float homeLon);

// Entry conversion: degrees + minutes / 60, negated for the hemisphere letter
// "S" (latitude) or "W" (longitude), in either letter case.
float LatitudeFromEntry(float degrees, float minutes, char hemisphere);
float LongitudeFromEntry(float degrees, float minutes, char hemisphere);

// Display form of a stored position.
struct DegreesMinutes {
  int degrees = 0;       // whole degrees, not negative
  int minutes = 0;       // 0 to 59
  char hemisphere = 'N'; // 'N'/'S' or 'E'/'W'
};

// Display conversion: |value| * 60 rounded to the nearest whole minute (a half
// to the even one), split into degrees and minutes; "N"/"E" for 0 and above,
// "S"/"W" below 0. A value made by the entry conversion from whole degrees and
// minutes shows those degrees and minutes again.
DegreesMinutes LatitudeDisplay(float lat);
DegreesMinutes LongitudeDisplay(float lon);

}  // namespace hz
