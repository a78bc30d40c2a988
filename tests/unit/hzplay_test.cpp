// The scripted runner as a whole process: what --dump leaves, in a directory
// that is made when it is not there.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/hznt_fixture.h"
#include "tests/support/run_tool.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

std::string Hzplay() { return std::string(HZ_BIN_DIR) + "/hzplay"; }

// The names cover a single directory, several missing levels, and a path with a leading "./" and a
// trailing slash.
TEST(Hzplay, DumpMakesItsDirectory) {
  for (const std::string dir : {"out", "a/b/c", "./deep/er/"}) {
    // A new working directory for every name, so that no earlier pass has already made part of the
    // path.
    test::WorkDir work;
    test::WriteHzntFixture();
    const test::ToolRun run = test::RunTool(Hzplay(), {"--keys", "x", "--dump", dir, "hznt"});
    EXPECT_EQ(run.status, 0) << dir << ": " << run.err;
    EXPECT_EQ(test::ReadTestFile(dir + "/status.txt"), "keys-used-up\n") << dir;
    // The keys run out with the exit text still on the screen, so the dump shows the program as it
    // was waiting.
    EXPECT_NE(test::ReadTestFile(dir + "/screen.txt").find("Exit to DOS"), std::string::npos) << dir;
    EXPECT_TRUE(test::TestFileExists(dir + "/screen.png")) << dir;
    EXPECT_EQ(test::ReadTestFile(dir + "/next.txt"), "") << dir;
  }
}

TEST(Hzplay, DumpThatCannotBeMadeSaysSo) {
  test::WorkDir work;
  test::WriteHzntFixture();
  // A plain file of that name makes it impossible to create plain/out below it. The last check
  // proves that the file was not replaced.
  test::WriteTestFile("plain", "a file, not a directory");
  const test::ToolRun run = test::RunTool(Hzplay(), {"--keys", "x", "--dump", "plain/out", "hznt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write into plain/out"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadTestFile("plain"), "a file, not a directory");
}

TEST(Hzplay, ClockIsTheLocalTimeOfTheZoneInTz) {
  // --clock is the computer's local time; the zone comes from TZ, and the
  // header's UTC from both.
  struct Case {
    const char* zone;
    const char* utc;
  } cases[] = {{"Asia/Kolkata", "UTC: 06:30:00"}, {"America/New_York", "UTC: 16:00:00"}, {"UTC", "UTC: 12:00:00"}};
  for (const Case& c : cases) {
    test::WorkDir work;
    test::WriteHzntFixture();
    test::UseZone(c.zone);
    const test::ToolRun run =
        test::RunTool(Hzplay(), {"--clock", "2026-07-15 12:00:00", "--keys", "x", "--dump", "out", "hznt"});
    EXPECT_EQ(run.status, 0) << c.zone << ": " << run.err;
    const std::string screen = test::ReadTestFile("out/screen.txt");
    EXPECT_NE(screen.find("Time: 12:00:00  " + std::string(c.utc)), std::string::npos) << c.zone << "\n" << screen;
  }
}

}  // namespace
}  // namespace hz
