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

// Step 2: the longest hop for the lowest elevation angle.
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

  // 1. Universal time, below 0 counted from the previous day.
  Single ut = FoldOnce(query.hour - query.homeLon / 15.0, 24);
  if (ut < 0) ut = ut + 24;
  if (ut < 0 || ut > 24) {  // a clock hour outside the day
    ut = std::fmod(static_cast<double>(ut), 24.0);
    if (ut < 0) ut = ut + 24;
  }

  // 2. to 5. The path and its hops.
  const Single lmax = LongestHop(query.minElevation);
  const Single a1 = Rad(query.homeLat), b1 = -Rad(query.homeLon);
  const Single a2 = Rad(query.targetLat), b2 = -Rad(query.targetLon);
  const Single cd = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(b2 - b1);
  // The central angle keeps the precision ArcCosine gives it: rounded to 32
  // bits it moves the control points of a path close to a pole far enough to
  // change the hop MUF in its second decimal.
  const double D = ArcCosine(cd);
  const double hopRatio = kEarthKm * D / lmax;
  int hops;
  if (D == 0)
    hops = 1;
  else if (!(lmax > 0) || !(hopRatio < kMaxHops - 1))
    hops = kMaxHops;
  else
    hops = static_cast<int>(std::trunc(hopRatio)) + 1;
  result.hops = static_cast<int16_t>(hops);

  // 6. and 7.
  Single muf = 100;
  Single ecof = 0;
  const Single x = D / (hops + 1.0);
  Single e;
  if (D == 0)
    e = kHalfPi;  // vertical incidence, the limit for a vanishing hop
  else
    e = std::atan(1 / std::tan(x) - kEarthKm / ((kEarthKm + kFLayerKm) * std::sin(x)));
  if (e < Rad(18)) e = Rad(18);
  const double eRatio = std::cos(e) / (kEarthKm + kELayerKm) * kEarthKm;
  const Single secE = 1 / std::sqrt(1 - eRatio * eRatio);

  // 14. The season, the same at every point.
  const Single T = ((query.month - 1) * 30.4 + 10 + query.day) * 0.0172;
  const Single decl = 0.409 * std::cos(T);

  const bool targetAtPole = std::fabs(std::cos(a2)) < kPoleCos;
  const double sinD = std::sin(D);
  Single cosA;
  if (std::fabs(sinD) < 1e-6)
    cosA = D == 0 ? 0.0 : 1.0;  // no path (0), or every path: due north (1)
  else if (!targetAtPole)
    cosA = (std::sin(a1) - std::cos(D) * std::sin(a2)) / (sinD * std::cos(a2));  // 9.

  for (int k = 1; k <= hops; ++k) {
    // 8. to 13. The control point, counted from the target.
    const Single s = D * (k - 0.5) / hops;
    Single am, bm;
    if (targetAtPole) {
      am = Sign(a2) * (kHalfPi - s);
      bm = b1;
    } else {
      Single sl = std::cos(s) * std::sin(a2) + std::sin(s) * std::cos(a2) * cosA;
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

    // 15. Noon at the control point, UT hours.
    const Single T1 = FoldOnce(bm * 3.82 + 12 + 0.13 * (std::sin(T) + 1.2 * std::sin(2 * T)), 24);

    Single T2, X, G, C, Tp, T3, w;
    bool day = false;
    // 20. The obliquity factor.
    Single g = D * (1.0 / hops) * 2.5;
    if (g > kHalfPi) g = kHalfPi;
    g = std::sin(g);
    G = 1 + 2.5 * g * std::sqrt(g);

    if (std::cos(am + decl) <= -0.26) {
      // 16. No ionospheric day at all.
      T2 = 0;
      X = 0;
    } else {
      // 17. Length of the ionospheric day.
      const Single q = (std::sin(decl) * std::sin(am) - 0.26) / (std::cos(decl) * std::cos(am) + 0.001);
      T2 = IonosphericDayHours(q.Float());
      // 18. Sunrise and sunset, UT hours.
      const Single r = T1 - T2 / 2;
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
      // 19.
      C = std::fabs(std::cos(am + decl));
      Single G0 = 9.7 * std::pow(static_cast<double>(C), static_cast<double>(kG0Exponent));
      if (G0 < 0.1) G0 = 0.1;
      // 21. Day or night at UT.
      if (T3 <= T4)
        day = (ut - T3) * (T4 - ut) > 0;
      else
        day = !((ut - T4) * (T3 - ut) > 0);
      if (!day) {
        // 22.
        if (T4 > ut)
          Tp = ut + 24;
        else
          Tp = ut;
        const Single a = kPi * G0 / T2;
        X = C * a * (1 + std::exp(-T2 / G0)) * std::exp((T4 - Tp) / 2) / (1 + a * a);
      } else {
        // 23.
        if (T3 > ut)
          Tp = ut + 24;
        else
          Tp = ut;
        w = (Tp - T3) * kPi / T2;
        const Single a = kPi * G0 / T2;
        X = C * (a * (std::exp((T3 - Tp) / G0) - std::cos(w)) + std::sin(w)) / (1 + a * a);
        const Single Xn = C * a * (1 + std::exp(-T2 / G0)) * std::exp((T2 - 24) / 2) / (1 + a * a);
        if (X < Xn) X = Xn;
      }
    }

    // 24. The hop MUF, one factor at a time.
    Single m = (1 + ssn / 250) * std::sqrt(58 * std::sqrt(X) + 6);
    m = m * (1 - 0.1 * std::exp((T2 - 24) / 3));
    m = m * (1 + 0.1 * (1 - Sign(a1) * Sign(a2)));
    m = m * (1 - (0.1 * Sign(std::fabs(std::sin(am)) - std::cos(am)) + 0.1));
    m = m * G;
    // 25.
    if (m < muf) muf = m;

    // 26. The E layer.
    Single fE = 0.2;
    if (day && T2 != 0 && w != 0) {
      const Single z = std::sin((Tp - T3) * kPi / T2) * C;
      if (z > 0.174)
        fE = std::pow(static_cast<double>(z), 0.3);
      else
        fE = std::pow(Deg(ArcCosine(z)) - 76, -0.4);
    }
    const Single ec = (ssn * 0.00544 + 3.4) * fE * secE;
    if (ec > ecof) ecof = ec;

    if (points) {
      Single lon = -Deg(bm);
      if (lon < -180) lon = lon + 360;
      points->push_back(MufControlPoint{Single(Deg(am)).Float(), lon.Float(), day, m.Float(), ec.Float()});
    }
  }
  result.muf = muf.Float();
  result.ecof = ecof.Float();
  return result;
}

}  // namespace hz
