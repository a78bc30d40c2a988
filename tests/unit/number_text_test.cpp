/*
 * Table tests feed fixed inputs to the conversions between numbers and text and to the fixed-width
 * field helper, and compare each result with a literal. The two directions are checked apart
 * first; then a round trip sends floats through NumberText and back through NumberValue. The
 * checks are EXPECT macros, so a wrong row is reported with its input and the later rows still
 * run.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace hz {
namespace {

// Rows: the number text rules (a leading blank for the sign of a positive
// number, no leading zero before the point, seven significant digits of the
// float), worked out by hand for each float.
TEST(NumberText, Table) {
  // The sum is rounded to a float before it becomes text, and the digits are those of that float:
  // 73 + 35/60 is 73.58333..., yet its row reads 73.58334.
  struct Case {
    float x;
    const char* text;
  } cases[] = {
      {45.0f, " 45"},
      {40.0f + 17.0f / 60.0f, " 40.28333"},
      {-123.98333f, "-123.9833"},
      {1.0f / 60.0f, " .01666667"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {17.0f, " 17"},
      {-75.05f, "-75.05"},
      {10.0f / 3.28f * 3.28f, " 10"},
      {33.0f / 3.28f, " 10.06098"},
      {73.0f + 35.0f / 60.0f, " 73.58334"},
      {45.5f, " 45.5"},
      {-151.2f, "-151.2"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {9999.0f, " 9999"},
      {10000000.0f, " 10000000"},
      {123456789.0f, " 123456800"},  // 7 significant digits, never an exponent
      {1e-9f, " .000000001"},
      {9999.9996f, " 10000"},  // rounding carries into a new digit
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.x), c.text) << c.x;
}

// Minus infinity gives the same blank and 0 as NaN, so no minus sign survives.
TEST(NumberText, NotFiniteIsWrittenAsZero) {
  EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " 0");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " 0");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), " 0");
}

// Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, and
// "1e5" gives 1 because exponents are not read. A blank may come before the sign but not after it,
// so "- 5" is 0.
TEST(NumberValue, Table) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {" 45", 45.0f},       {"-123.9833", -123.9833f}, {" .01666667", 0.01666667f},
      {"", 0.0f},           {"        ", 0.0f},        {"abc", 0.0f},
      {"12abc", 12.0f},     {"1.2.3", 1.2f},           {"+7", 7.0f},
      {"-", 0.0f},          {"- 5", 0.0f},             {"  -5 ", -5.0f},
      {".", 0.0f},          {"5.", 5.0f},              {"0250", 250.0f},
      {" 17 ", 17.0f},      {"1e5", 1.0f},             {"\xff\x80", 0.0f},
      {"+05.5", 5.5f},      {"-12.0", -12.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(NumberValue(c.text), c.value) << c.text;
}

TEST(NumberValue, HugeAndTinyStayFinite) {
  // 500 nines are far beyond the float range; the value is held at FLT_MAX instead of becoming
  // infinity.
  std::string huge(500, '9');
  EXPECT_EQ(NumberValue(huge), FLT_MAX);
  EXPECT_EQ(NumberValue("-" + huge), -FLT_MAX);
  std::string tiny = "." + std::string(500, '0') + "1";
  EXPECT_EQ(NumberValue(tiny), 0.0f);
  EXPECT_EQ(NumberValue(std::string(100000, '0') + "5"), 5.0f);
}

TEST(NumberText, RoundTripsThroughNumberValue) {
  for (float x : {45.0f, 40.28333f, -123.9833f, 0.01666667f, 1234567.0f, -0.5f, 89.99999f}) {
    const float back = NumberValue(NumberText(x));
    // The tolerance is relative because seven significant digits are kept: about 1.2 for 1234567,
    // but 0.0000005 for -0.5.
    EXPECT_NEAR(back, x, std::fabs(x) * 1e-6f) << x;
  }
}

// The last two digits of the magnitude: 123 gives "23", and -5 gives "05" without its sign.
TEST(TwoDigitText, Table) {
  struct Case {
    float x;
    const char* text;
  } cases[] = {{7, "07"}, {0, "00"}, {23, "23"}, {-5, "05"}, {99, "99"}, {123, "23"}, {-12, "12"}};
  for (const Case& c : cases) EXPECT_EQ(TwoDigitText(c.x), c.text) << c.x;
}

// The last four digits are kept, so 10000 and 0 give the same text.
TEST(RecordNumberText, Table) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{1, "0001"}, {250, "0250"}, {9999, "9999"}, {10000, "0000"}, {0, "0000"}, {12345, "2345"}};
  for (const Case& c : cases) EXPECT_EQ(RecordNumberText(c.n), c.text) << c.n;
}

TEST(FitField, Table) {
  struct Case {
    // A std::string rather than a char pointer, because one row holds a NUL byte that would end a
    // C string early.
    std::string text;
    int width;
    std::string fitted;
  } cases[] = {
      {"VE,VA,VO", 12, "VE,VA,VO    "},
      {"Canada   ", 12, "Canada      "},
      {"", 4, "    "},
      {"   ", 12, "            "},
      {std::string("\x01\x1f \t\r\n", 6), 12, "            "},  // only control characters
      {"ABCDEFGHIJKLMNOP", 12, "ABCDEFGHIJKL"},
      {"  lead", 8, "  lead  "},                          // leading blanks stay
      {std::string("A\x05 B\x00", 5), 5, "A\x05 B "},      // inner bytes stay
      {"\xfe\xff", 3, "\xfe\xff "},                         // bytes above 127 are text
      {"abc", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FitField(c.text, c.width), c.fitted) << c.text;
}

}  // namespace
}  // namespace hz
