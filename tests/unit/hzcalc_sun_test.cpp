// `hzcalc sun` and `hzcalc windows` as whole processes: the lines and the
// JSON objects scripts read, the words of the polar days, and misuse.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_tool.h"

namespace hz {
namespace {

using test::RunTool;
using test::ToolRun;

// Runs the calculator with one argument list per table row and compares all that it prints. Good
// rows must give status 0, the exact output and an empty error stream; misuse must give status 2,
// no output and a single error line. Every run is a separate process, so the rows do not depend on
// each other.
ToolRun Calc(const std::vector<std::string>& args) { return RunTool(HZ_BIN_DIR "/hzcalc", args); }

TEST(HzcalcSun, PrintsTheDayInUtcOrItsWords) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  // The plain lines round to the nearest minute while the JSON keeps seconds: 08:58:50 prints as
  // 08:59 and 13:25:59 as 13:26. A window's length is rounded from the unrounded times: 20:30:45
  // to 20:58:27 is 27.7 minutes, so 0:28, although the printed 20:31 and 20:58 lie 27 minutes
  // apart. Sunrise and twilight are judged apart, so a day can have a polar night and still a
  // dawn.
  const Case cases[] = {
      // Philadelphia in winter.
      {{"sun", "39.95", "-75.17", "2027-01-03"},
       "rise 2027-01-03 12:23\nset 2027-01-03 21:48\ndawn 2027-01-03 11:52\ndusk 2027-01-03 22:18\n"},
      // Tokyo: its day begins before the UTC date does.
      {{"sun", "35.68", "139.77", "2027-01-03"},
       "rise 2027-01-02 21:51\nset 2027-01-03 07:39\ndawn 2027-01-02 21:23\ndusk 2027-01-03 08:08\n"},
      {{"sun", "78.22", "15.65", "2027-06-21"},
       "rise polar day\nset polar day\ndawn polar day\ndusk polar day\n"},
      {{"sun", "78.22", "15.65", "2027-12-21"},
       "rise polar night\nset polar night\ndawn polar night\ndusk polar night\n"},
      {{"sun", "78.22", "15.65", "2027-02-05"},
       "rise polar night\nset polar night\ndawn 2027-02-05 08:59\ndusk 2027-02-05 13:26\n"},
      {{"sun", "64.15", "-21.94", "2027-06-21"},
       "rise 2027-06-21 02:55\nset 2027-06-22 00:04\ndawn twilight all night\ndusk twilight all night\n"},
      {{"sun", "--json", "78.22", "15.65", "2027-02-05"},
       "{\"date\":\"2027-02-05\",\"lat\":78.2200,\"lon\":15.6500,\"rise\":\"polar night\",\"set\":\"polar "
       "night\",\"dawn\":\"2027-02-05T08:58:50Z\",\"dusk\":\"2027-02-05T13:25:59Z\"}\n"},
      {{"windows", "51.51", "-0.13", "-33.87", "151.21", "2027-06-15", "2"},
       "2027-06-15 20:31 2027-06-15 20:58 0:28 dusk-dawn\n2027-06-16 20:31 2027-06-16 20:59 0:28 dusk-dawn\n"},
      {{"windows", "51.51", "-0.13", "-33.87", "151.21", "2027-06-15", "1", "--json"},
       "{\"start\":\"2027-06-15T20:30:45Z\",\"end\":\"2027-06-15T20:58:27Z\",\"minutes\":27.7,"
       "\"home\":\"dusk\",\"target\":\"dawn\"}\n"},
      // No window at all: nothing printed, and still a success.
      {{"windows", "51.51", "-0.13", "-33.87", "151.21", "2027-01-15"}, ""},
  };
  for (const Case& c : cases) {
    const ToolRun run = Calc(c.args);
    // Naming args[1] needs at least two arguments in each row, which holds for this table.
    EXPECT_EQ(run.status, 0) << c.args[1] << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.err, "");
  }
}

TEST(HzcalcSun, MisuseGivesOneUsageLineAndStatusTwo) {
  // The rows step just past a limit or break a form: latitude 91, longitude 181, 29 February in a
  // common year, a month and day without leading zeros, 0 or 367 days, and half a day. Others have
  // an argument too few or too many.
  const std::vector<std::string> cases[] = {
      {"sun"},
      {"sun", "40", "-75"},
      {"sun", "40", "-75", "2027-01-03", "7"},
      {"sun", "91", "0", "2027-01-03"},
      {"sun", "40", "181", "2027-01-03"},
      {"sun", "north", "0", "2027-01-03"},
      {"sun", "40", "-75", "2027-02-29"},
      {"sun", "40", "-75", "2027-1-3"},
      {"sun", "40", "-75", "1700-01-01"},
      {"windows", "40", "-75", "35", "139", "2027-01-03", "0"},
      {"windows", "40", "-75", "35", "139", "2027-01-03", "367"},
      {"windows", "40", "-75", "35", "139", "2027-01-03", "2.5"},
      {"windows", "40", "-75", "35", "139"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Calc(args);
    // The argument count labels the row, as many rows share the same first words.
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_EQ(run.out, "");
    // Position 0 means that the line begins with the program and subcommand, not just that it
    // contains them.
    EXPECT_EQ(run.err.find("hzcalc " + args[0] + ": "), 0u) << run.err;
    EXPECT_NE(run.err.find("usage: hzcalc " + args[0]), std::string::npos) << run.err;
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

}  // namespace
}  // namespace hz
