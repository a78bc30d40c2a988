#include "core/sunspot.h"
#include "main/startup_files.h"

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "core/rounding.h"
#include "tests/support/shown.h"

namespace hz {
namespace {

using test::ShowsAs;

TEST(FluxToSunspot, PositiveIsASunspotNumberElseAFlux) {
  struct Case {
    float x;
    const char* expected;
  };
  // Rows: the fluxes' sunspot numbers agree with the cubic evaluated in
  // double in python3, rounded to two decimals; positive entries are taken
  // as they are.
  const Case cases[] = {
      {105, "105"},      {0.5f, "0.5"},     {-150, "104.96"}, {-100, "46.65"}, {-200, "156.54"},
      {-250, "204.77"},  {-70, "7.01"},     {-65, "0.00"},    {-60, "-7.14"},  {0, "-103.78"},
  };
  for (const Case& c : cases) EXPECT_TRUE(ShowsAs(FluxToSunspot(c.x), c.expected)) << c.x;
  // Rounded to two decimals, so the results are the floats of those figures.
  EXPECT_EQ(FluxToSunspot(-150), 104.96f);
  EXPECT_EQ(FluxToSunspot(-65), 0.0f);
}

// The two roundings of the flux path are separate steps: a cubic value of
// 104.5045 becomes 104.5 and then, ties to even, 104 (not 105).
TEST(FluxToSunspot, RoundsToTwoDecimalsBeforeAnyWholeNumber) {
  const float s = FluxToSunspot(-149.578415f);
  // 104.5 is exact in binary, so the next check meets a true tie.
  EXPECT_EQ(s, 104.5f);
  EXPECT_EQ(RoundHalfEven(s), 104);
}

TEST(EntryNumber, ReadsLikeTheLineEditorsNumber) {
  struct Case {
    const char* entry;
    double value;
  };
  // Blanks are dropped wherever they stand, and reading stops at the first character that cannot
  // continue the number: 1.2.3 gives 1.2, and 1e5 gives 1 because no exponent is read.
  const Case cases[] = {
      {"105", 105},   {"  105", 105}, {"1 0 5", 105},  {"- 150", -150}, {"-150.5", -150.5},
      {"105.6", 105.6}, {"abc", 0},   {"", 0},         {"-", 0},        {"-0", 0},
      {"12abc", 12},  {"1.2.3", 1.2}, {"+7", 7},       {".5", 0.5},     {"1e5", 1},
      {"--5", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EntryNumber(c.entry), c.value) << c.entry;
}

TEST(SunspotFromEntry, RoundsConvertsAndRoundsAgain) {
  struct Case {
    const char* entry;
    float current;
    bool accepted;
    int number;
  };
  // -150.5 ties to the even -150, converts to 104.96 and rounds to 105. An empty entry keeps the
  // current value, rounded but not converted, so -7 stays -7. The upper 16-bit limit applies after
  // rounding: 32767.4 passes and 32767.5 does not.
  const Case cases[] = {
      {"105", 50, true, 105},     {"-150", 50, true, 105},   {"-100", 50, true, 47},
      {"-200", 50, true, 157},    {"-250", 50, true, 205},   {"-70", 50, true, 7},
      {"-65", 50, true, 0},       {"-60", 50, true, -7},     {"0", 50, true, -104},
      {"abc", 50, true, -104},    {"-0", 50, true, -104},    {"105.6", 50, true, 106},
      {"-150.5", 50, true, 105},  {"0.5", 50, true, -104},   // 0.5 rounds to 0: a flux of 0
      {"1.5", 50, true, 2},       {"2.5", 50, true, 2},
      {"", 105, true, 105},       {"", -7, true, -7},        {"", 104.5f, true, 104},
      {"", 105.5f, true, 106},    {"32767", 0, true, 32767}, {"32767.4", 0, true, 32767},
      {"32767.5", 0, false, 0},   {"40000", 0, false, 0},    {"-32768.5", 0, false, 0},
      {"99999999999999999999999999999999999999999999", 0, false, 0},
      {"-2100", 0, true, 30657},  {"-2200", 0, false, 0},    // converted beyond 16 bits
      {"", 1e10f, false, 0},
  };
  for (const Case& c : cases) {
    const SunspotEntry e = SunspotFromEntry(c.entry, c.current);
    EXPECT_EQ(e.accepted, c.accepted) << "\"" << c.entry << "\" " << c.current;
    if (c.accepted) {
      EXPECT_EQ(e.number, c.number) << "\"" << c.entry << "\" " << c.current;
    }
  }
}

TEST(SunspotFile, WrittenForm) {
  EXPECT_EQ(SunspotFileText(105), " 105 \r\n");
  // Blank, 1, 0, 5, blank, CR, LF.
  EXPECT_EQ(SunspotFileText(105).size(), 7u);
  EXPECT_EQ(SunspotFileText(0), " 0 \r\n");
  EXPECT_EQ(SunspotFileText(-7), "-7 \r\n");
  EXPECT_EQ(SunspotFileText(-104), "-104 \r\n");
}

TEST(SunspotFile, ReadFormTakesTheFirstNumber) {
  struct Case {
    const char* text;
    float value;
  };
  // A blank, a comma or a line end closes the number, and text such as x reads as 0 rather than
  // failing.
  const Case cases[] = {
      {" 105 \r\n", 105}, {"-7 \r\n", -7},     {"98.5", 98.5f},     {"  42 17\r\n", 42},
      {"42,17\r\n", 42},  {"\r\n\r\n  12\r\n", 12}, {"x\r\n", 0},   {"1e3", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SunspotFromFileText(c.text), c.value) << c.text;
  // The written form reads back as the number written.
  for (int n : {105, 0, -7, 32767, -32768}) EXPECT_EQ(SunspotFromFileText(SunspotFileText(n)), n);
}

TEST(SunspotFile, AFileWithoutANumberEndsEarly) {
  for (const char* text : {"", "   ", "\r\n\r\n", "  \r\n "}) {
    try {
      SunspotFromFileText(text);
      // Without this, a call that returned normally would let the test pass unnoticed.
      ADD_FAILURE() << "no error for \"" << text << "\"";
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, kInputPastEnd);
    }
  }
}

TEST(SunspotShownText, ShortestFormWithoutLeadingBlank) {
  EXPECT_EQ(SunspotShownText(105), "105");
  EXPECT_EQ(SunspotShownText(-7), "-7");
  EXPECT_EQ(SunspotShownText(0), "0");
  EXPECT_EQ(SunspotShownText(98.5f), "98.5");
}

}  // namespace
}  // namespace hz
