// The main program's own arithmetic and texts: the month table of start-up,
// the configuration item and its rewrite, ROAM mode's cursor arithmetic and
// wraps, the command line and the selection list's lines.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "main/header.h"
#include "main/loop.h"
#include "main/mode.h"
#include "core/roam_cursor.h"
#include "main/selection.h"
#include "main/startup.h"

namespace hz {
namespace {

// Calls the main program's small functions directly and compares their results with tables of
// worked values, without a screen or a keyboard. Several tables sit on both sides of a limit, so
// that a shift by one shows up. The wrap and cursor functions change their arguments in place, and
// those tests work on copies of each row's values.
TEST(MonthDays, FebruaryFollowsTheGregorianLeapYearRule) {
  const struct {
    int year;
    // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 divides by 400
    // and is a leap year.
    int february;
  } cases[] = {{2000, 29}, {2024, 29}, {1996, 29}, {1900, 28}, {2100, 28}, {2023, 28}};
  for (const auto& c : cases) {
    // Thirteen entries let the month number 1 to 12 serve as the index.
    const std::array<int, 13> days = MonthDaysOf(c.year);
    EXPECT_EQ(days[2], c.february) << c.year;
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += days[m];
    // 337 is 365 - 28, the days of the other eleven months.
    EXPECT_EQ(total, 337 + c.february) << c.year;
  }
}

TEST(MainConfig, FirstItemOfTheFirstLine) {
  const struct {
    const char* line;
    // Leading blanks go and a comma ends the item, but quotes protect a comma inside them and what
    // follows the closing quote is dropped. Blanks within an item stay.
    const char* item;
  } cases[] = {{"Y", "Y"},     {"  no", "no"},      {"N,Y", "N"},
               {"", ""},       {"   ", ""},          {"\"a,b\" x", "a,b"},
               {"Yes it is", "Yes it is"}};
  for (const auto& c : cases) EXPECT_EQ(FirstItemOfFirstLine(c.line), c.item) << c.line;
}

TEST(MainConfig, ShownReplacesOnlyTheFirstCharacter) {
  EXPECT_EQ(ShownConfig("N"), "Y");
  EXPECT_EQ(ShownConfig("no"), "Yo");
  // An empty item has no first character to replace and stays empty.
  EXPECT_EQ(ShownConfig(""), "");
}

TEST(RoamTarget, PixelsToTheGlobeWithLimits) {
  const struct {
    int x, y;
    // Whole numbers, which a float holds exactly, so the results can be compared for equality.
    float lon, lat;
  } cases[] = {
      {320, 100, 0, 52},    // 320 * 0.5825243 - 186 = 0.41, rounded down
      {319, 100, -1, 52},   // -0.17 rounded down
      {629, 175, 180, 0},   // 180.41 rounded down, then at the limit
      {9, 175, -180, 0},    // -180.76 rounded down to -181, limited
      {320, 43, 0, 90},     // 90.57 rounds to 91, limited
      {320, 175, 0, 0},     // 0.23
      {320, 176, 0, -1},    // 119 - 120.46 = -1.46
      {320, 307, 0, -90},   // -91.1 rounds to -91, limited
      {320, 101, 0, 51},    // 50.87
  };
  for (const auto& c : cases) {
    // Longitude is rounded down, latitude to the nearest degree. Down to row 175 the latitude is
    // counted from 120, below that from 119: counted from 120, row 176 would give -0.46 and so 0
    // again, instead of -1.
    const RoamPoint p = RoamTarget(c.x, c.y);
    EXPECT_EQ(p.lon, c.lon) << c.x << "," << c.y;
    EXPECT_EQ(p.lat, c.lat) << c.x << "," << c.y;
  }
}

TEST(RoamTarget, EveryPixelRowGivesAWholeLatitudeOnTheGlobe) {
  // Runs past the map's rows, 43 to 307, at both ends, so the limits at the poles are tested too.
  for (int y = 0; y <= 400; ++y) {
    const RoamPoint p = RoamTarget(320, y);
    EXPECT_EQ(p.lat, std::floor(p.lat));
    EXPECT_LE(p.lat, 90);
    EXPECT_GE(p.lat, -90);
  }
}

TEST(RoamWrap, PointerWrapsAtTheMapEdges) {
  // Columns 9 to 629 are valid, both ends included. A pointer outside goes to the opposite edge
  // itself, however far it overshot: -5 gives 629, as 8 does.
  const struct {
    int in;
    int out;
    bool moved;
  } xs[] = {{8, 629, true}, {9, 9, false}, {629, 629, false}, {630, 9, true}, {-5, 629, true}};
  for (const auto& c : xs) {
    // A copy, because the function writes the new position back through its argument and returns
    // whether it moved.
    int x = c.in;
    EXPECT_EQ(WrapRoamX(x), c.moved) << c.in;
    EXPECT_EQ(x, c.out) << c.in;
  }
  const struct {
    int in;
    int out;
    bool moved;
  } ys[] = {{42, 307, true}, {43, 43, false}, {307, 307, false}, {308, 43, true}};
  for (const auto& c : ys) {
    int y = c.in;
    EXPECT_EQ(WrapRoamY(y), c.moved) << c.in;
    EXPECT_EQ(y, c.out) << c.in;
  }
}

TEST(RoamArrows, MoveOnePixelAndWrap) {
  const struct {
    // The PC keyboard's scan codes: 75 left, 77 right, 72 up, 80 down.
    int scan;
    float x, y;
    // The arrows' wraps are not those of the pointer: right from 626 already goes to 9, and down
    // from 307 lands on 44, not on 43.
    float nx, ny;
  } cases[] = {
      {75, 9, 100, 629, 100},  // left at the left edge
      {77, 626, 100, 9, 100},  // right beyond 626
      {77, 625, 100, 626, 100},
      {80, 300, 307, 300, 44},  // down at the bottom
      {72, 300, 43, 300, 307},  // up at the top
      {72, 300, 44, 300, 43},
  };
  for (const auto& c : cases) {
    float x = c.x, y = c.y;
    std::optional<RoamDirection> direction = RoamDirectionOfScanCode(c.scan);
    // An unknown key gives an empty optional, which must not be dereferenced below.
    ASSERT_TRUE(direction) << c.scan;
    MoveRoamCursor(*direction, x, y);
    EXPECT_EQ(x, c.nx) << c.scan << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.ny) << c.scan << " at " << c.x << "," << c.y;
  }
  EXPECT_FALSE(RoamDirectionOfScanCode(71));  // Home: nothing moves
}

TEST(CommandLine, EndsInTargetOnlyInPromptMode) {
  // The added commands follow, after one blank.
  EXPECT_EQ(CommandLineText(false), "(M)ode  m(U)f (P)rint (F)ile  e(X)it  (T)arget (A)ntenna (G)lobe");
  // Blanks take the place of (T)arget, so the commands after it keep their columns.
  EXPECT_EQ(CommandLineText(true), "(M)ode  m(U)f (P)rint (F)ile  e(X)it           (A)ntenna (G)lobe");
}

TEST(SelectionTexts, HeaderAndEntryLines) {
  EXPECT_EQ(ListHeaderText(1), "   1 records selected");
  EXPECT_EQ(ListHeaderText(249), " 249 records selected");
  // At 250 the wording changes, since the list is then at its limit.
  EXPECT_EQ(ListHeaderText(250), "System MAX of 250 records selected");
  // The number is set right in four columns, then a blank and a text field of 34: the 12
  // characters here get 22 blanks, and the 40 below are cut.
  EXPECT_EQ(EntryLineText(3, "VE,VA CANADA"), "   3 VE,VA CANADA" + std::string(22, ' '));
  const std::string longText(40, 'A');
  EXPECT_EQ(EntryLineText(250, longText), " 250 " + std::string(34, 'A'));
}

TEST(TempHome, OnlyAOneLetterTextNamesAHemisphere) {
  EXPECT_EQ(HemisphereLetter("W"), 'W');
  EXPECT_EQ(HemisphereLetter("s"), 's');
  // A longer word is not cut to its first letter but falls back to N, as do an empty text and one
  // with a leading blank. A single letter keeps its case.
  EXPECT_EQ(HemisphereLetter("West"), 'N');
  EXPECT_EQ(HemisphereLetter(" W"), 'N');
  EXPECT_EQ(HemisphereLetter(""), 'N');
}

// The call is fitted first and the QTH gets what is left of 26: a call of 5 leaves 21, and one of
// 28 is cut to 26 and leaves nothing. Trailing blanks are dropped.
TEST(HeaderNames, CutToTwentySixTogetherQthFirst) {
  const struct {
    const char* call;
    const char* qth;
    const char* shownCall;
    const char* shownQth;
  } cases[] = {
      {"W1XYZ ", "TESTVILLE ", "W1XYZ", "TESTVILLE"},
      {"W1XYZ", "ABCDEFGHIJKLMNOPQRSTU", "W1XYZ", "ABCDEFGHIJKLMNOPQRSTU"},  // 26 in all
      {"W1XYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "W1XYZ", "ABCDEFGHIJKLMNOPQRSTU"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12", "X", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
  };
  for (const auto& c : cases) {
    const HeaderNames n = FitHeaderNames(c.call, c.qth);
    EXPECT_EQ(n.call, c.shownCall) << c.call << "/" << c.qth;
    EXPECT_EQ(n.qth, c.shownQth) << c.call << "/" << c.qth;
  }
}

}  // namespace
}  // namespace hz
