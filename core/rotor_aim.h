#pragma once
// Where a rotor is sent for a compass bearing: the rotor's azimuth range
// (from its controller, or the operator's "range MIN MAX"), the bearing and
// the heading it reports now give the azimuth to turn to, or why no turn is
// sent. Pure arithmetic in degrees.
//
// A rotor's azimuth counts on past 360 or below 0 where its range allows:
// 0 to 450 reaches the bearings 0 to 90 twice (0 and 360, ... 90 and 450),
// -180 to 180 reaches the south as -180 and as 180. Of the azimuths that show
// the bearing inside the range, the one nearest the present heading is
// chosen (20 degrees from 350 on a 0..450 rotor goes on to 380); on a tie
// the lower azimuth. A bearing the range does not reach is not sent, and a
// move of less than kSmallestMove degrees is not sent either.
namespace hz {

inline constexpr float kSmallestMove = 2;

struct RotorRange {
  float min = 0;
  float max = 360;
  bool operator==(const RotorRange&) const = default;
};

struct RotorAim {
  enum Kind {
    kTurn,         // send azimuth
    kUnreachable,  // no azimuth of the range shows the bearing
    kTooSmall,     // azimuth is within kSmallestMove of the heading
  } kind = kTurn;
  float azimuth = 0;  // in the rotor's counting (may be below 0 or above 360)
};

// bearing: any value (taken modulo 360); heading: the rotor's present azimuth
// in its own counting; range with min < max.
RotorAim AimRotor(float bearing, float heading, RotorRange range);

// An azimuth of any counting as a compass bearing, 0 up to (not including) 360.
float CompassBearing(float azimuth);

// The whole degrees a heading shows as, 0 to 359: the compass bearing rounded
// to the nearest whole number, a half to the even neighbour (359.6 shows 0).
int ShownDegrees(float azimuth);

}  // namespace hz
