// The azimuthal-equidistant projection against PROJ's aeqd on the program's
// sphere (proj-bin, the test's oracle) and against the program's own
// GreatCircle, on the globe screen's pixels; the antipode, the poles and the
// date line.
#include "core/azimuthal.h"

#include <cmath>
#include <numbers>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "core/great_circle.h"
#include "core/grey_line.h"
#include "main/globe/globe_screen.h"

namespace hz {
namespace {

// The path is fixed because the test asks for this very program before running it, and skips when
// it can't be executed.
constexpr const char* kProj = "/usr/bin/proj";

struct Place {
  double lat, lon;
};

// PROJ's aeqd map points (km) of the places, from one run of proj.
std::vector<std::pair<double, double>> ProjAeqd(const Place& home, const std::vector<Place>& places) {
  // mkstemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char inName[] = "/tmp/hz-aeqd-XXXXXX";
  const int fd = mkstemp(inName);
  // EXPECT is used here and for the pipe because ASSERT returns without a value and can't stand in
  // a function with a result; the loop below therefore tests the pipe itself.
  EXPECT_GE(fd, 0);
  {
    // The inner block closes the stream, and so flushes it, before proj opens the file.
    std::ofstream in(inName);
    in.precision(10);
    // proj expects longitude before latitude, the reverse of Place.
    for (const Place& p : places) in << p.lon << ' ' << p.lat << '\n';
  }
  close(fd);
  std::ostringstream cmd;
  cmd.precision(10);
  cmd << kProj << " +proj=aeqd +lat_0=" << home.lat << " +lon_0=" << home.lon
      << " +R=6364000 -f %.4f " << inName;
  std::vector<std::pair<double, double>> out;
  FILE* pipe = popen(cmd.str().c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  char line[256];
  while (pipe && std::fgets(line, sizeof line, pipe)) {
    double x = NAN, y = NAN;
    // A line without two numbers still adds a point, as NaN, so that point i keeps belonging to
    // place i.
    if (std::sscanf(line, "%lf %lf", &x, &y) != 2) x = y = NAN;
    out.emplace_back(x / 1000, y / 1000);
  }
  if (pipe) pclose(pipe);
  unlink(inName);
  return out;
}

// Drawing the sine of the latitude evenly spreads the places evenly over the sphere's area; even
// latitudes would crowd them at the poles. A draw of 0.5 gives 30 degrees. The fixed seed repeats
// the same list on each run.
std::vector<Place> RandomPlaces(unsigned seed, int n) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> z(-1, 1), lon(-180, 180);
  std::vector<Place> out;
  for (int i = 0; i < n; ++i) out.push_back({std::asin(z(rng)) * 180 / std::numbers::pi, lon(rng)});
  return out;
}

struct HomeCase {
  const char* what;
  Place home;
};
// Besides ordinary homes of both hemispheres, the table holds places where longitude is delicate:
// on the date line, and half a degree from a pole.
const HomeCase kHomes[] = {
    {"Philadelphia", {39.95, -75.17}},
    {"Sydney", {-33.87, 151.21}},
    {"Tromso", {69.65, 18.96}},
    {"the equator at the date line", {0, 180}},
    {"Quito", {-0.22, -78.51}},
    {"near the north pole", {89.5, 40}},
};

class AzimuthalHomes : public ::testing::TestWithParam<HomeCase> {};

TEST_P(AzimuthalHomes, AgreesWithProjAndGreatCircleOnTheScreen) {
  if (access(kProj, X_OK) != 0) GTEST_SKIP() << kProj << " is not installed (package proj-bin)";
  const HomeCase& c = GetParam();
  const std::vector<Place> places = RandomPlaces(27, 100);
  const auto proj = ProjAeqd(c.home, places);
  // Places and PROJ's points are paired by index, so a missing output line would compare the wrong
  // ones from there on.
  ASSERT_EQ(proj.size(), places.size());
  const AzimuthalHome home = MakeAzimuthalHome(c.home.lat, c.home.lon);
  const AzimuthalFrame frame = GlobeScreenFrame();
  HomeTrigCache cache;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& t = places[i];
    const AzimuthalPoint p = Project(home, t.lat, t.lon);
    SCOPED_TRACE(std::to_string(t.lat) + " " + std::to_string(t.lon));
    // The skip comes before the NaN check, so a point at the antipode for which PROJ gives no
    // number doesn't fail the test. The rim lies at pi * 6364, about 19993 km.
    if (p.distanceKm > kAzimuthalRimKm - 1) continue;  // the bearing is ill-defined there
    ASSERT_FALSE(std::isnan(proj[i].first));
    // The tolerance is in kilometres, so this is one metre.
    EXPECT_NEAR(p.x, proj[i].first, 0.001);
    EXPECT_NEAR(p.y, proj[i].second, 0.001);
    // On the screen: the pixel of the projection, of PROJ's point, and of
    // GreatCircle's distance and bearing (as radius and angle) agree within
    // a pixel.
    const FramePoint px = ToFrame(frame, p);
    // Only x and y are filled in, so the comparison relies on ToFrame placing a point by these two
    // alone.
    AzimuthalPoint fromProj;
    fromProj.x = proj[i].first;
    fromProj.y = proj[i].second;
    const FramePoint pp = ToFrame(frame, fromProj);
    // GreatCircle is given single-precision coordinates, so its result is compared in pixels and
    // not in metres.
    const PathDistance d = DistanceAndBearing(
        GreatCircle(cache, static_cast<float>(c.home.lat), static_cast<float>(c.home.lon),
                    static_cast<float>(t.lat), static_cast<float>(t.lon)));
    const FramePoint pg = ToFrame(frame, AlongBearing(d.bearing, d.km));
    EXPECT_LE(std::hypot(px.x - pp.x, px.y - pp.y), 1.0);
    EXPECT_LE(std::hypot(px.x - pg.x, px.y - pg.y), 1.0);
    // And back: the pixel's centre lies under the target within a pixel.
    GeoPosition back;
    ASSERT_TRUE(Unproject(home, p.x, p.y, back));
    // The way back is judged on the map, to 10 metres, and not in degrees, because close to a pole
    // a tiny shift changes the longitude a lot.
    const AzimuthalPoint again = Project(home, back.lat, back.lon);
    EXPECT_NEAR(again.x, p.x, 0.01);
    EXPECT_NEAR(again.y, p.y, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AzimuthalHomes, ::testing::ValuesIn(kHomes),
                         [](const ::testing::TestParamInfo<HomeCase>& p) {
                           // Test names can't hold blanks or apostrophes, so these become
                           // underscores, as in "the_equator_at_the_date_line". The names must
                           // stay distinct after that.
                           std::string name = p.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The edges: the antipode, the poles, the date line, latitudes beyond 90.
struct EdgeCase {
  const char* what;
  Place home, target;
  double distanceKm, bearing;  // bearing < 0: not checked
  bool antipode;
};
const EdgeCase kEdges[] = {
    {"home itself", {40, -75}, {40, -75}, 0, 0, false},
    {"the antipode", {40, -75}, {-40, 105}, kAzimuthalRimKm, 0, true},
    {"the antipode across the date line", {10, 170}, {-10, -10}, kAzimuthalRimKm, 0, true},
    {"the north pole's antipode", {90, 0}, {-90, 123}, kAzimuthalRimKm, 0, true},
    {"from the north pole", {90, 0}, {10, 45}, 8885.8, 135, false},
    {"from the north pole along its meridian", {90, 30}, {0, 30}, 9996.5, 180, false},
    {"from the south pole", {-90, 0}, {-10, 45}, 8885.8, 45, false},
    {"to the north pole", {40, -75}, {90, 77}, 5553.64, 0, false},
    {"to the south pole", {40, -75}, {-90, 0}, 14439.46, 180, false},
    {"across the date line", {10, 170}, {10, -170}, 2187.4, 88.25, false},
    {"onto the date line from the west", {0, 179}, {0, -180}, 111.07, 90, false},
    {"onto the date line from the east", {0, -179}, {0, 180}, 111.07, 270, false},
    {"latitude beyond the pole", {40, -75}, {95, 0}, 5553.64, 0, false},
};

class AzimuthalEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(AzimuthalEdges, GiveTheDistanceAndBearing) {
  const EdgeCase& c = GetParam();
  const AzimuthalHome home = MakeAzimuthalHome(c.home.lat, c.home.lon);
  const AzimuthalPoint p = Project(home, c.target.lat, c.target.lon);
  EXPECT_NEAR(p.distanceKm, c.distanceKm, 0.1);
  EXPECT_EQ(p.antipode, c.antipode);
  if (c.bearing >= 0) {
    // The difference isn't folded at 360, so a bearing of 359.999 where 0 is expected would fail.
    EXPECT_NEAR(p.bearing, c.bearing, 0.01);
  }
  // The map keeps true distances from home, so the radius of the point must equal its distance.
  EXPECT_NEAR(std::hypot(p.x, p.y), p.distanceKm, 1e-6);
  EXPECT_GE(p.bearing, 0);
  EXPECT_LT(p.bearing, 360);
}

INSTANTIATE_TEST_SUITE_P(Table, AzimuthalEdges, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& p) {
                           std::string name = p.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(Azimuthal, APoleIsOnePointWhateverTheLongitudeAndTheDateLineOneMeridian) {
  const AzimuthalHome home = MakeAzimuthalHome(-33.87, 151.21);
  const AzimuthalPoint pole = Project(home, 90, 0);
  // The list includes 540, one full turn beyond 180, so longitudes outside the usual range are
  // covered too.
  for (double lon : {-180.0, -45.0, 0.0, 90.0, 180.0, 540.0}) {
    const AzimuthalPoint p = Project(home, 90, lon);
    EXPECT_NEAR(p.x, pole.x, 1e-6) << lon;
    EXPECT_NEAR(p.y, pole.y, 1e-6) << lon;
  }
  for (double lat : {-60.0, 0.0, 45.0}) {
    const AzimuthalPoint west = Project(home, lat, -180), east = Project(home, lat, 180);
    EXPECT_NEAR(west.x, east.x, 1e-6) << lat;
    EXPECT_NEAR(west.y, east.y, 1e-6) << lat;
  }
}

TEST(Azimuthal, UnprojectFindsThePlaceAndRefusesBeyondTheRim) {
  // With home at a pole, its longitude still matters: it decides how the map is turned.
  for (const Place& h : {Place{39.95, -75.17}, Place{90, 10}, Place{-90, -20}}) {
    const AzimuthalHome home = MakeAzimuthalHome(h.lat, h.lon);
    for (const Place& t : RandomPlaces(5, 50)) {
      const AzimuthalPoint p = Project(home, t.lat, t.lon);
      GeoPosition g;
      ASSERT_TRUE(Unproject(home, p.x, p.y, g));
      EXPECT_NEAR(g.lat, t.lat, 1e-6);
      // At a pole each longitude names the same place, so within 0.1 degree of it only the
      // latitude is compared.
      if (std::fabs(t.lat) < 89.9) {
        // The remainder folds the difference into -180 to 180, so 179.9999 and -180 count as
        // neighbours.
        EXPECT_NEAR(std::remainder(g.lon - t.lon, 360.0), 0, 1e-6) << h.lat << " " << t.lat << " " << t.lon;
      }
      EXPECT_GE(g.lon, -180);
      EXPECT_LT(g.lon, 180);
    }
    GeoPosition g;
    EXPECT_FALSE(Unproject(home, 0, kAzimuthalRimKm + 1, g));
    // Only the latitude is checked, as the antipode of a pole has no definite longitude.
    ASSERT_TRUE(Unproject(home, kAzimuthalRimKm, 0, g));  // the rim: the antipode
    EXPECT_NEAR(g.lat, -h.lat, 1e-3);
  }
}

TEST(Azimuthal, TheSunOverTheMapIsTheSunOverThePlace) {
  // Midsummer noon at Greenwich: the sun over 23.4 N near 0 E; from
  // Philadelphia, the point under the sun is in daylight and its antipode in
  // the night, wherever the map puts them.
  const SunPoint at = SunPointAtUtc(2026, 5, 21, 12);
  const GeoPosition sun{at.declination * 180 / std::numbers::pi, at.longitude * 180 / std::numbers::pi};
  EXPECT_NEAR(sun.lat, 23.43, 0.05);
  EXPECT_NEAR(sun.lon, 0, 2);
  const AzimuthalHome home = MakeAzimuthalHome(39.95, -75.17);
  const SunOverMap s = SunOverHome(home, SunDirection(sun.lat, sun.lon));
  // Computes the sine of the sun's height at a place from its map position alone. With c the angle
  // from home and b the bearing, the place's direction is cos c along home's vertical plus sin c
  // along the bearing, and its product with the sun's direction is 1 overhead, 0 on the horizon
  // and -1 at the opposite point.
  auto height = [&](double lat, double lon) {
    const AzimuthalPoint p = Project(home, lat, lon);
    const double c = p.distanceKm / 6364, b = p.bearing * std::numbers::pi / 180;
    return std::cos(c) * s.atHome + std::sin(c) * (std::cos(b) * s.north + std::sin(b) * s.east);
  };
  EXPECT_NEAR(height(sun.lat, sun.lon), 1, 1e-9);
  EXPECT_NEAR(height(-sun.lat, sun.lon + 180), -1, 1e-9);
  // A point on the equator a quarter turn from the sun's meridian has the sun on the horizon
  // whatever the declination.
  EXPECT_NEAR(height(0, sun.lon + 90), 0, 1e-9);
}

}  // namespace
}  // namespace hz
