// End-to-end runs of the built calculator.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/grey_line.h"

#include "core/prediction.h"
#include "tests/support/run_tool.h"

namespace hz {
namespace {

using test::RunTool;
using test::ToolRun;

// Runs the calculator once per argument list and checks its status, output and error stream.
// Expected values come from three sources: literals in tables, the core's own functions called in
// this process, and a second run of the calculator in another form, such as muf against muf-map or
// plain against JSON. Lines cuts the output up where single lines matter. No test depends on
// another's result.
ToolRun Calc(const std::vector<std::string>& args) { return RunTool(HZ_BIN_DIR "/hzcalc", args); }

TEST(Hzcalc, PrintsOneResultLine) {
  struct Case {
    std::vector<std::string> args;
    // The beginning that the output must have. Most rows give the full line with its newline; one
    // gives the hop count alone.
    const char* out;
  };
  // Some rows are limits. From 40, -75 to -40, 105 is the opposite point of the globe, and the
  // same point twice gives distance and bearing 0. The pole and longitude 180 have no grid square
  // and print an empty line. For utc, 04:10 less 5:30 is 1:20 before midnight, so 22:40, while a
  // zone west is added: 10:20:05 and 3:45 make 14:05:05.
  const Case cases[] = {
      {{"gc", "0", "0", "0", "90"}, "9996.5 6212.9 5403.5 90.00\n"},
      {{"gc", "40", "-75", "51.5", "0"}, "5688.0 3535.1 3074.6 50.48\n"},
      {{"gc", "40", "-75", "-40", "105"}, "19993.1 12425.8 10807.1 270.00\n"},
      {{"gc", "40", "-75", "40", "-75"}, "0.0 0.0 0.0 0.00\n"},
      {{"grid", "40", "-75"}, "FN20MA\n"},
      {{"grid", "-33.8667", "151.2"}, "QF56OD\n"},
      {{"grid", "90", "0"}, "\n"},
      {{"grid", "0", "180"}, "\n"},
      {{"muf", "40", "-75", "51.5", "0", "3", "15", "12", "100"}, "2 23.12 9.72\n"},
      {{"muf", "40", "-75", "51.5", "0", "3", "15", "0", "100", "3"}, "2 9.14 2.22\n"},
      {{"muf", "40", "-75", "-33.9", "151.2", "12", "1", "20", "150"}, "5 21.45 11.86\n"},
      {{"muf", "40", "-75", "40", "-75", "7", "4", "14", "100"}, "1 ", },  // prefix only
      {{"flux", "-150"}, "104.96 105\n"},
      {{"flux", "-60"}, "-7.14 -7\n"},
      {{"flux", "0"}, "-103.78 -104\n"},
      {{"flux", "105"}, "105.00 105\n"},
      {{"utc", "04:10:00", "5", "30", "E"}, "22:40:00\n"},
      {{"utc", "10:20:05", "3", "45", "W"}, "14:05:05\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Calc(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << ": " << run.err;
    // Compares as many characters as the expected text has. An output shorter than that still
    // counts as different.
    EXPECT_EQ(run.out.compare(0, std::string(c.out).size(), c.out), 0) << c.args[0] << ": " << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(Hzcalc, MinimumElevationChangesTheHops) {
  // The last argument raises the lowest elevation angle to 10 degrees, which shortens the longest
  // hop.
  const ToolRun low = Calc({"muf", "40", "-75", "51.5", "0", "3", "15", "12", "100", "10"});
  ASSERT_EQ(low.status, 0);
  // 5688 / 2192 is 2.6, rounded up to 3 hops, where the same path with an angle of 3 takes 2.
  EXPECT_EQ(low.out.substr(0, 2), "3 ");  // 5688 km in hops of 2192 km
}

// Splits at newlines and drops them. A final newline adds no extra entry, so "a\n" is one line and
// an empty text is none, but "\n" is one empty line; the JSON comparison needs that for a grid
// without a square.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The 25 points as the graph computes them: the same times, estimates and
// pixel rows as the numeric core, with the lowest elevation angle 3.
TEST(Hzcalc, PredictPrintsThe25PointsAndTheHourLabels) {
  // Starting on 31 December at 23:00 takes the points over the end of the month and the year at
  // the first step.
  const ToolRun run = Calc({"predict", "40", "-75", "51.5", "0", "12", "31", "23", "100", "5", "W"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // 25 points and the label line. An assertion, since the indexes below reach up to 25.
  ASSERT_EQ(lines.size(), 26u);
  // One query serves all the points, because PredictionAt is handed each point's time separately.
  MufQuery path{40, -75, 51.5f, 0, 1, 1, 0, 100, 3};
  // The command line has no year, so the expected times take their month lengths from a common
  // year.
  const auto times = PredictionTimes(12, 31, 23, MonthDays(2023));
  // The printed number k begins at 1, the vectors at 0.
  for (int k = 1; k <= 25; ++k) {
    const PredictionSample p = PredictionAt(path, times[k - 1]);
    char expected[160];
    // The same fields and decimals as the printed line, so that whole lines can be compared as
    // text. Day and hour are cast because %d needs an int.
    std::snprintf(expected, sizeof expected, "%d %d %d %d %d %.2f %.2f %.2f %d %d %d", k,
                  p.time.month, static_cast<int>(p.time.day), static_cast<int>(p.time.hour),
                  p.estimate.hops, p.frequencies.muf, p.frequencies.luf, p.frequencies.fot,
                  p.rows.muf, p.rows.luf, p.rows.fot);
    EXPECT_EQ(lines[k - 1], expected);
  }
  // Across the year's end: the first point is 0:00 on 1 January.
  EXPECT_EQ(lines[0].substr(0, 9), "1 1 1 0 2");
  // Zone 5 W at 23:00: the first label is 4 in the morning UTC.
  EXPECT_EQ(lines[25], "4 04 06 08 10 12 14 16 18 20 22 00 02 04");
}

TEST(Hzcalc, PredictGivesTheWorkedExampleAndTheZoneLabels) {
  struct Case {
    // Empty, or the hours with E or W. The two are optional on the command line but belong
    // together.
    std::vector<std::string> zone;
    const char* hour;
    const char* labels;
  };
  // The label line begins with the starting hour in UTC, without a leading zero: 19 + 5 is 24, so
  // 0, and 3 - 9 is -6, so 18. Without a zone the hour stays as given. Then come 13 two-digit
  // labels two hours apart, which span 24 hours, so the last repeats the first.
  const Case cases[] = {
      {{}, "11", "11 11 13 15 17 19 21 23 01 03 05 07 09 11"},
      {{"5", "W"}, "19", "0 00 02 04 06 08 10 12 14 16 18 20 22 00"},
      {{"9", "E"}, "3", "18 18 20 22 00 02 04 06 08 10 12 14 16 18"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"predict", "40", "-75", "51.5", "0", "3", "15", c.hour, "100"};
    args.insert(args.end(), c.zone.begin(), c.zone.end());
    const ToolRun run = Calc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[25], c.labels) << c.hour;
  }
  // Started at 11:00 on 15 March, the first point is the noon of the
  // worked example: MUF 23.12 at row 78, LUF 5.78 at 146, FOT 19.65 at 91.
  const ToolRun run = Calc({"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100"});
  EXPECT_EQ(Lines(run.out)[0], "1 3 15 12 2 23.12 5.78 19.65 78 146 91");
}

TEST(Hzcalc, GreyLinePrintsOnePointALine) {
  const ToolRun run = Calc({"greyline", "3", "21", "12", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int count = 0, edges = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    double lon = 0, lat = 0;
    std::string rest;
    ASSERT_TRUE(fields >> lon >> lat) << line;
    // A third field would be read here, so a failed read proves that the line holds two numbers.
    EXPECT_FALSE(fields >> rest) << line;
    EXPECT_LE(std::abs(lat), 90);
    // The edge points lie at 185, beyond the 180 degrees of the globe.
    EXPECT_LE(std::abs(lon), 185);
    // Comparing for equality works, because 185 is a whole number that a double holds exactly.
    if (std::abs(lon) == 185) ++edges;
    ++count;
  }
  // 182 points at the equinox, and two edge points for every split.
  EXPECT_EQ(count, 182 + edges);
  // An odd number would mean that a split left one of its two ends without an edge point.
  EXPECT_EQ(edges % 2, 0);
}

// --json: one object a result, its values those of the plain line in the
// same order and with the same decimals.
TEST(Hzcalc, JsonGivesThePlainLinesValuesByName) {
  struct Case {
    std::vector<std::string> args;
    // Null where the number of objects is not fixed by the table; then the comparison with the
    // plain lines alone applies.
    const char* json;  // the first object
    // Predict gives 26, the 25 points and the labels. The map in steps of 10 degrees has 18 rows
    // of 36 cells, so 648.
    size_t objects;
  };
  const Case cases[] = {
      {{"gc", "40", "-75", "51.5", "0"}, R"({"km":5688.0,"mi":3535.1,"nm":3074.6,"bearing":50.48})", 1},
      {{"grid", "40", "-75"}, R"({"grid":"FN20MA"})", 1},
      {{"grid", "90", "0"}, R"({"grid":null})", 1},
      {{"muf", "40", "-75", "51.5", "0", "3", "15", "12", "100"}, R"({"hops":2,"muf":23.12,"ecof":9.72})", 1},
      {{"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100"},
       R"({"k":1,"month":3,"day":15,"hour":12,"hops":2,"muf":23.12,"luf":5.78,"fot":19.65,)"
       R"("ymuf":78,"yluf":146,"yfot":91})",
       26},
      {{"flux", "-150"}, R"({"ssn":104.96,"stored":105})", 1},
      {{"utc", "04:10:00", "5", "30", "E"}, R"({"utc":"22:40:00"})", 1},
      {{"muf-map", "40", "-75", "3", "15", "17", "100", "10"}, R"({"lat":-85.00,"lon":-175.00,"muf":24.72})", 648},
      {{"greyline", "3", "21", "12", "0"}, nullptr, 0},
  };
  // Each row runs twice, plain and with --json in front of the command, and the two outputs are
  // then compared line by line.
  for (const Case& c : cases) {
    const ToolRun plain = Calc(c.args);
    std::vector<std::string> jsonArgs = {"--json"};
    jsonArgs.insert(jsonArgs.end(), c.args.begin(), c.args.end());
    const ToolRun json = Calc(jsonArgs);
    ASSERT_EQ(json.status, 0) << c.args[0] << ": " << json.err;
    const std::vector<std::string> objects = Lines(json.out), lines = Lines(plain.out);
    if (c.json) {
      EXPECT_EQ(objects.size(), c.objects) << c.args[0];
      EXPECT_EQ(objects[0], c.json);
    }
    // The object's values, read in order, are the plain line's fields.
    ASSERT_EQ(objects.size(), lines.size()) << c.args[0];
    for (size_t i = 0; i < objects.size(); ++i) {
      std::string values;
      const std::string& o = objects[i];
      ASSERT_TRUE(o.front() == '{' && o.back() == '}') << o;
      // Walks from key to key by the quote and colon that end each one. The colons inside a value
      // such as "22:40:00" do not match, as no quote stands before them. This relies on objects
      // that hold no nested objects and no escaped quotes.
      for (size_t at = 0; (at = o.find("\":", at)) != std::string::npos;) {
        at += 2;
        size_t end = at;
        // A list ends at its bracket, a text at its closing quote and a number or word before the
        // next comma or brace. The end is one past the value, so the + 1 takes in the closing
        // character.
        if (o[at] == '[') end = o.find(']', at) + 1;
        else if (o[at] == '"') end = o.find('"', at + 1) + 1;
        else end = o.find_first_of(",}", at);
        std::string v = o.substr(at, end - at);
        // A null stands for an empty field: the pole's grid is null here and an empty line in the
        // plain output.
        if (v == "null") v = "";
        // With brackets and quotes gone and commas turned to blanks, a list such as ["04","06"]
        // becomes 04 06, as the label line prints it.
        for (const char drop : {'[', ']', '"'}) std::erase(v, drop);
        std::replace(v.begin(), v.end(), ',', ' ');
        values += (values.empty() ? "" : " ") + v;
        // Going on behind the value keeps the search from looking inside it.
        at = end;
      }
      EXPECT_EQ(values, lines[i]) << c.args[0] << ": " << o;
    }
  }
  // After the command, too.
  EXPECT_EQ(Calc({"grid", "40", "-75", "--json"}).out, "{\"grid\":\"FN20MA\"}\n");
}

TEST(Hzcalc, HelpListsEveryCommandWithItsArguments) {
  // Asking for help is no misuse: all three forms print to the output, with status 0 and nothing
  // on the error stream.
  for (const char* ask : {"--help", "-h", "help"}) {
    const ToolRun run = Calc({ask});
    EXPECT_EQ(run.status, 0) << ask;
    EXPECT_EQ(run.err, "");
    for (const char* line : {"usage: hzcalc [--dir DIR] [--json] COMMAND ARGUMENTS...",
                             "  hzcalc gc HOMELAT HOMELON LAT LON\n",
                             "  hzcalc predict HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [ZONEHOURS E|W]\n",
                             "  hzcalc lookup PREFIX [QTH]\n", "  hzcalc reindex\n", "  hzcalc pdf FILE.prn OUT.pdf\n",
                             "--dir DIR", "--json"})
      EXPECT_NE(run.out.find(line), std::string::npos) << ask << ": " << line;
  }
  const ToolRun one = Calc({"muf", "--help"});
  EXPECT_EQ(one.status, 0);
  // Help for one command is its usage line and nothing more.
  EXPECT_EQ(one.out, "usage: hzcalc muf HOMELAT HOMELON LAT LON MONTH DAY HOUR SSN [MINELEV]\n");
}

// The MUF map's grid: every cell as `muf` gives it for a target at the cell's
// centre, at the home clock hour of the same UTC (75 W: UTC 17 is 12:00).
TEST(Hzcalc, MufMapPrintsTheGridAsThePointEstimateGivesIt) {
  const ToolRun grid = Calc({"muf-map", "40", "-75", "3", "15", "17", "100"});
  ASSERT_EQ(grid.status, 0) << grid.err;
  const std::vector<std::string> lines = Lines(grid.out);
  // Without a step the cells measure 2.5 degrees: 180 / 2.5 is 72 rows and 360 / 2.5 is 144
  // columns.
  ASSERT_EQ(lines.size(), 72U * 144U);
  // The first centre is half a cell in from the corner: -90 + 1.25 and -180 + 1.25.
  EXPECT_EQ(lines.front().substr(0, 15), "-88.75 -178.75 ");
  EXPECT_EQ(lines.back().substr(0, 13), "88.75 178.75 ");
  // The first and the last cell, 72 * 144 - 1 being 10367, and two between them. Each costs a
  // process, so the grid is sampled.
  for (std::size_t i : {0UL, 5000UL, 7777UL, 10367UL}) {
    std::istringstream cell(lines[i]);
    // Kept as text, so the printed centre goes unchanged into the muf command and the two results
    // compare digit for digit.
    std::string lat, lon, muf;
    cell >> lat >> lon >> muf;
    const ToolRun point = Calc({"muf", "40", "-75", lat, lon, "3", "15", "12", "100"});
    ASSERT_EQ(point.status, 0) << point.err;
    std::istringstream p(point.out);
    std::string hops, pointMuf;
    p >> hops >> pointMuf;
    EXPECT_EQ(muf, pointMuf) << lines[i];
  }
  // The hour may be a fraction here, and the last argument sets the cells to 10 degrees.
  const ToolRun coarse = Calc({"muf-map", "-33.9", "151.2", "12", "1", "0.5", "20", "10"});
  ASSERT_EQ(coarse.status, 0) << coarse.err;
  EXPECT_EQ(Lines(coarse.out).size(), 18U * 36U);
}

TEST(Hzcalc, GreyLineOfAUtcInstantIsTheMainProgramsLine) {
  // The points of the core's line for the UTC instant, two decimals each.
  const ToolRun run = Calc({"greyline", "utc", "2026", "6", "21", "16.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string expected;
  // The core counts months from 0, so its 5 is the 6 of the command line.
  for (const auto& piece : ComputeGreyLineUtc(2026, 5, 21, 16.5f).pieces)
    for (const MapPoint& p : piece) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "%.2f %.2f\n", p.lon, p.lat);
      expected += buf;
    }
  // The pieces follow each other without a separating line, so the loop above simply joins them.
  EXPECT_EQ(run.out, expected);
  // The described form differs: its hour is the home clock.
  EXPECT_NE(Calc({"greyline", "6", "21", "16.5", "0"}).out, run.out);
}

TEST(Hzcalc, MisuseGivesOneUsageLineAndStatusTwo) {
  // Besides wrong counts and unknown names, the rows try numbers that parse but are not finite
  // (nan, 1e999), trailing letters (12abc), values just past a limit (month 13, hour 24, elevation
  // 90) and days their month lacks, with 29 February 2026 in a common year. Predict wants whole
  // days and hours and a zone with its letter. For muf-map, a step of 7 does not divide 180, and
  // 0.1 is refused although it does.
  const std::vector<std::string> cases[] = {
      {},
      {"nonsense"},
      {"gc", "1", "2", "3"},
      {"gc", "1", "2", "3", "4", "5"},
      {"gc", "north", "2", "3", "4"},
      {"gc", "91", "0", "0", "0"},
      {"gc", "nan", "0", "0", "0"},
      {"grid", "1e999", "0"},
      {"muf", "40", "-75", "51.5", "0", "13", "15", "12", "100"},
      {"muf", "40", "-75", "51.5", "0", "3", "15", "24", "100"},
      {"muf", "40", "-75", "51.5", "0", "3", "15", "12", "100", "90"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100", "5"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100", "5", "X"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100", "24", "W"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11.5", "100"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "24", "100"},
      {"predict", "40", "-75", "51.5", "0", "3", "15.5", "11", "100"},
      {"predict", "40", "-75", "51.5", "0", "4", "31", "11", "100"},
      {"predict", "40", "-75", "51.5", "0", "2", "30", "11", "100"},
      {"predict", "40", "-75", "51.5", "0", "3", "15", "11", "100", "5", "W", "x"},
      {"flux", "-3000"},
      {"flux", "12abc"},
      {"greyline", "3", "21", "12"},
      {"greyline", "utc", "2026", "3", "21"},
      {"greyline", "utc", "2026", "2", "29", "12"},
      {"greyline", "utc", "2026.5", "3", "21", "12"},
      {"greyline", "utc", "2026", "3", "21", "24"},
      {"utc", "4:10:00", "5", "30", "E"},
      {"utc", "04:10:00", "5", "30", "X"},
      {"utc", "24:00:00", "5", "30", "W"},
      {"--json", "chart"},  // a command without JSON results
      {"--json", "pdf", "a.prn", "b.pdf"},
      {"--dir"},
      {"--verbose", "gc", "0", "0", "0", "0"},
      {"--json"},
      {"muf-map", "40", "-75", "3", "15", "17"},
      {"muf-map", "40", "-75", "3", "15", "24", "100"},
      {"muf-map", "40", "-75", "3", "15", "17", "100", "7"},
      {"muf-map", "40", "-75", "3", "15", "17", "100", "0.1"},
      {"muf-map", "40", "-75", "3", "15", "17", "100", "5", "x"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Calc(args);
    // The first row has no argument at all, so args[0] must not be read there.
    const std::string what = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    // Needed before the newline check: for an empty text, find returns npos and size() - 1 wraps
    // round to the same value, so the two would agree.
    ASSERT_FALSE(run.err.empty()) << what;
    // The first newline is the last character, hence one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
    EXPECT_NE(run.err.find("usage: hzcalc"), std::string::npos) << what << ": " << run.err;
  }
}

}  // namespace
}  // namespace hz
