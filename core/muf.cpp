#include "core/muf.h"

#include <cmath>

#include "core/angles.h"
#include "core/single.h"

namespace hz {

namespace {

// The model's own constants, as 32-bit floats.
constexpr Single kPi = 3.141593f;
constexpr Single kRadPerDeg = kPi / 180;
constexpr Single kDegPerRad = 180 / kPi;
constexpr Single kTwoPi = 2 * kPi;
constexpr Single kHalfPi = kPi / 2;
constexpr Single kG0Exponent = 9.600001f;

constexpr double kEarthKm = 6364;
constexpr double kFLayerKm = 300;
constexpr double kELayerKm = 110;
constexpr int kMaxHops = 32767;
// |cos| of a target latitude below this: the target is at the pole.
constexpr double kPoleCos = 1e-5;

double Rad(double v) { return v * kRadPerDeg; }
double Deg(double v) { return v * kDegPerRad; }

Single FoldOnce(Single x, double y) {
  if (x > y) return x - y;
  return x;
}

// The longest hop in kilometres for the lowest elevation angle: twice the
// ground distance from the station to the point where a ray at that angle
// meets the F layer.
Single LongestHop(Single minElevation) {
  const Single i0 = ArcSine(std::cos(Rad(minElevation)) / (kEarthKm + kFLayerKm) * kEarthKm);
  const Single t = 180 - Deg(i0) - 90 - minElevation;
  return t * kEarthKm / kDegPerRad * 2;
}

bool Finite(const MufQuery& q) {
  return std::isfinite(q.homeLat) && std::isfinite(q.homeLon) && std::isfinite(q.targetLat) &&
         std::isfinite(q.targetLon) && std::isfinite(q.day) && std::isfinite(q.hour) &&
         std::isfinite(q.sunspotNumber) && std::isfinite(q.minElevation);
}

// Universal time from the home clock (or the UT given as it is), below 0
// counted from the previous day, and an hour outside the day reduced to a
// time of day.
Single UniversalTime(Single hour, Single homeLon, bool universal) {
  Single ut = universal ? hour : FoldOnce(hour - homeLon / 15.0, 24);
  if (ut < 0) ut = ut + 24;
  if (ut < 0 || ut > 24) {
    ut = std::fmod(static_cast<double>(ut), 24.0);
    if (ut < 0) ut = ut + 24;
  }
  return ut;
}

// The short great-circle path and its hops. Inside the model longitudes count
// positive to the west.
struct Path {
  Single homeLat, homeLonWest;      // radians
  Single targetLat, targetLonWest;  // radians
  // The central angle in radians. It keeps the precision ArcCosine gives it:
  // rounded to 32 bits it moves the control points of a path close to a pole
  // far enough to change the hop MUF in its second decimal.
  double angle = 0;
  int hops = 1;
  bool targetAtPole = false;
  // The cosine of the path's direction at the target, as the control points
  // use it (0 for no path, 1 for the antipode: due north).
  Single cosAzimuth;
};

Path PathOf(const MufQuery& query) {
  Path path;
  const Single lmax = LongestHop(query.minElevation);
  const Single a1 = Rad(query.homeLat), b1 = -Rad(query.homeLon);
  const Single a2 = Rad(query.targetLat), b2 = -Rad(query.targetLon);
  path.homeLat = a1;
  path.homeLonWest = b1;
  path.targetLat = a2;
  path.targetLonWest = b2;

  const Single cd = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(b2 - b1);
  const double D = ArcCosine(cd);
  path.angle = D;
  const double hopRatio = kEarthKm * D / lmax;
  if (D == 0)
    path.hops = 1;
  else if (!(lmax > 0) || !(hopRatio < kMaxHops - 1))
    path.hops = kMaxHops;
  else
    path.hops = static_cast<int>(std::trunc(hopRatio)) + 1;

  path.targetAtPole = std::fabs(std::cos(a2)) < kPoleCos;
  const double sinD = std::sin(D);
  if (std::fabs(sinD) < 1e-6)
    path.cosAzimuth = D == 0 ? 0.0 : 1.0;
  else if (!path.targetAtPole)
    path.cosAzimuth = (std::sin(a1) - std::cos(D) * std::sin(a2)) / (sinD * std::cos(a2));
  return path;
}

// The secant of the E-layer angle of incidence for the hop length (the same
// for every hop), with the elevation at least 18 degrees.
Single ELayerSecant(const Path& path) {
  const double D = path.angle;
  const Single x = D / (path.hops + 1.0);
  Single e;
  if (D == 0)
    e = kHalfPi;  // vertical incidence, the limit for a vanishing hop
  else
    e = std::atan(1 / std::tan(x) - kEarthKm / ((kEarthKm + kFLayerKm) * std::sin(x)));
  if (e < Rad(18)) e = Rad(18);
  const double eRatio = std::cos(e) / (kEarthKm + kELayerKm) * kEarthKm;
  return 1 / std::sqrt(1 - eRatio * eRatio);
}

// The F-layer obliquity factor of the hop length (the same for every hop).
Single ObliquityFactor(const Path& path) {
  Single g = path.angle * (1.0 / path.hops) * 2.5;
  if (g > kHalfPi) g = kHalfPi;
  g = std::sin(g);
  return 1 + 2.5 * g * std::sqrt(g);
}

// The time of year in radians and the sun's declination.
struct Season {
  Single yearAngle;
  Single declination;
};

Season SeasonOf(int month, Single day) {
  Season season;
  season.yearAngle = ((month - 1) * 30.4 + 10 + day) * 0.0172;
  season.declination = 0.409 * std::cos(season.yearAngle);
  return season;
}

// A control point in radians, longitude west positive from 0 up to two pi.
struct ControlPoint {
  Single lat;
  Single lonWest;
};

// The control point of hop k (from 1), at the middle of the hop, counted from
// the target towards home.
ControlPoint ControlPointOf(const Path& path, int k) {
  const Single a2 = path.targetLat, b1 = path.homeLonWest, b2 = path.targetLonWest;
  const Single s = path.angle * (k - 0.5) / path.hops;
  Single am, bm;
  if (path.targetAtPole) {
    // The control points lie on the home meridian.
    am = Sign(a2) * (kHalfPi - s);
    bm = b1;
  } else {
    Single sl = std::cos(s) * std::sin(a2) + std::sin(s) * std::cos(a2) * path.cosAzimuth;
    Single cl;
    if (std::fabs(sl) >= 1) {  // at a pole: the target's meridian
      sl = Sign(sl);
      cl = 1;
    } else {
      cl = (std::cos(s) - sl * std::sin(a2)) / (std::sqrt(1 - sl * sl) * std::cos(a2));
    }
    bm = Sign(std::sin(b1 - b2)) * ArcCosine(cl) + b2;
    am = kHalfPi - ArcCosine(sl);
  }
  if (bm < 0) bm = bm + kTwoPi;
  if (bm >= kTwoPi) bm = bm - kTwoPi;
  return ControlPoint{am, bm};
}

// The F2 layer over a control point at universal time ut: the length of the
// ionospheric day, whether the point is in it, and the relative ionisation X.
struct F2Layer {
  Single dayHours;  // T2; 0 where the sun never rises high enough
  Single sunrise;   // T3, UT hours
  Single sinceUt;   // Tp: ut, or ut + 24 when the event lies later in the day
  Single zenithTerm;  // C = |cos(latitude + declination)|
  Single dayPhase;    // w, radians into the ionospheric day
  Single ionisation;  // X
  bool day = false;
};

F2Layer F2LayerAt(const ControlPoint& point, const Season& season, Single ut) {
  const Single am = point.lat, bm = point.lonWest;
  const Single T = season.yearAngle, decl = season.declination;
  F2Layer layer;
  // Noon at the control point, UT hours.
  const Single T1 = FoldOnce(bm * 3.82 + 12 + 0.13 * (std::sin(T) + 1.2 * std::sin(2 * T)), 24);
  if (std::cos(am + decl) <= -0.26) return layer;  // no ionospheric day at all

  const Single q = (std::sin(decl) * std::sin(am) - 0.26) / (std::cos(decl) * std::cos(am) + 0.001);
  const Single T2 = IonosphericDayHours(q.Float());
  const Single r = T1 - T2 / 2;
  Single T3;
  if (r < 0)
    T3 = r + 24;
  else
    T3 = r;
  const Single u = T1 + T2 / 2;
  Single T4;
  if (u > 24)
    T4 = u - 24;
  else
    T4 = u;
  const Single C = std::fabs(std::cos(am + decl));
  Single G0 = 9.7 * std::pow(static_cast<double>(C), static_cast<double>(kG0Exponent));
  if (G0 < 0.1) G0 = 0.1;

  bool day;
  if (T3 <= T4)
    day = (ut - T3) * (T4 - ut) > 0;
  else
    day = !((ut - T4) * (T3 - ut) > 0);

  Single Tp, X, w;
  if (!day) {
    if (T4 > ut)
      Tp = ut + 24;
    else
      Tp = ut;
    const Single a = kPi * G0 / T2;
    X = C * a * (1 + std::exp(-T2 / G0)) * std::exp((T4 - Tp) / 2) / (1 + a * a);
  } else {
    if (T3 > ut)
      Tp = ut + 24;
    else
      Tp = ut;
    w = (Tp - T3) * kPi / T2;
    const Single a = kPi * G0 / T2;
    X = C * (a * (std::exp((T3 - Tp) / G0) - std::cos(w)) + std::sin(w)) / (1 + a * a);
    // Never below the ionisation at the end of the night.
    const Single Xn = C * a * (1 + std::exp(-T2 / G0)) * std::exp((T2 - 24) / 2) / (1 + a * a);
    if (X < Xn) X = Xn;
  }
  layer.dayHours = T2;
  layer.sunrise = T3;
  layer.sinceUt = Tp;
  layer.zenithTerm = C;
  layer.dayPhase = w;
  layer.ionisation = X;
  layer.day = day;
  return layer;
}

// The MUF of one hop, each factor applied in its own step: the sunspot number
// and the ionisation, a short ionospheric day, ends in different hemispheres
// (x 1.2), a control point beyond 45 degrees of latitude (x 0.8, at 45: x 0.9),
// and the obliquity of the hop.
Single HopMuf(const F2Layer& layer, const ControlPoint& point, const Path& path, Single ssn,
              Single obliquity) {
  const Single am = point.lat;
  Single m = (1 + ssn / 250) * std::sqrt(58 * std::sqrt(layer.ionisation) + 6);
  m = m * (1 - 0.1 * std::exp((layer.dayHours - 24) / 3));
  m = m * (1 + 0.1 * (1 - Sign(path.homeLat) * Sign(path.targetLat)));
  m = m * (1 - (0.1 * Sign(std::fabs(std::sin(am)) - std::cos(am)) + 0.1));
  m = m * obliquity;
  return m;
}

// The oblique E-layer frequency at a control point: from the cosine of the
// sun's zenith angle in the ionospheric day, 0.2 at night.
Single ELayerFrequency(const F2Layer& layer, Single ssn, Single secant) {
  Single fE = 0.2;
  if (layer.day && layer.dayHours != 0 && layer.dayPhase != 0) {
    const Single z =
        std::sin((layer.sinceUt - layer.sunrise) * kPi / layer.dayHours) * layer.zenithTerm;
    if (z > 0.174)
      fE = std::pow(static_cast<double>(z), 0.3);
    else
      fE = std::pow(Deg(ArcCosine(z)) - 76, -0.4);
  }
  return (ssn * 0.00544 + 3.4) * fE * secant;
}

}  // namespace

float LongestHopKm(float minElevation) { return LongestHop(minElevation).Float(); }

float IonosphericDayHours(float q) {
  const double root = std::sqrt(std::fabs(1 - static_cast<double>(q) * q));
  // |q| = 1: the arctangent of an infinite quotient, its limit +-pi/2.
  const double arc = root == 0 ? Sign(q) * 2 * std::atan(1.0) : std::atan(q / root);
  return Single(12 - arc * 7.639437).Float();
}

MufResult MufEstimate(const MufQuery& query) { return MufEstimate(query, nullptr); }

MufResult MufEstimate(const MufQuery& query, std::vector<MufControlPoint>* points) {
  if (points) points->clear();
  MufResult result;
  if (!Finite(query)) return result;
  const Single ssn = query.sunspotNumber;
  const Single ut = UniversalTime(query.hour, query.homeLon, query.universalTime);
  const Path path = PathOf(query);
  result.hops = static_cast<int16_t>(path.hops);
  const Single secant = ELayerSecant(path);
  const Single obliquity = ObliquityFactor(path);
  const Season season = SeasonOf(query.month, query.day);

  // The path MUF is the lowest hop MUF, the cutoff the highest E-layer
  // frequency of the control points.
  Single muf = 100;
  Single ecof = 0;
  for (int k = 1; k <= path.hops; ++k) {
    const ControlPoint point = ControlPointOf(path, k);
    const F2Layer layer = F2LayerAt(point, season, ut);
    const Single m = HopMuf(layer, point, path, ssn, obliquity);
    if (m < muf) muf = m;
    const Single ec = ELayerFrequency(layer, ssn, secant);
    if (ec > ecof) ecof = ec;

    if (points) {
      Single lon = -Deg(point.lonWest);
      if (lon < -180) lon = lon + 360;
      points->push_back(
          MufControlPoint{Single(Deg(point.lat)).Float(), lon.Float(), layer.day, m.Float(), ec.Float()});
    }
  }
  result.muf = muf.Float();
  result.ecof = ecof.Float();
  return result;
}

}  // namespace hz
