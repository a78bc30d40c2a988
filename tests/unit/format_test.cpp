#include "core/format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace hz {
namespace {

TEST(FormatTemplate, NumberFields) {
  struct Case {
    const char* tmpl;
    double value;
    const char* out;
  } cases[] = {
      {"####", 5, "   5"},
      {"####", 250, " 250"},
      {"##.#", 14.26, "14.3"},
      {"##.#", 4.04, " 4.0"},
      {"##.#", 0.5, " 0.5"},
      {"##.#", -3.25, "-3.2"},       // 3.25 is exact: the half goes to the even neighbour
      {"##.#", -0.04, " 0.0"},       // no sign on a rounded zero
      {"###", 12.5, " 12"},
      {"###", 13.5, " 14"},
      {"##", 123, "%123"},           // too wide: in full after "%"
      {"##.#", 123.45, "%123.5"},
      {"#.#", 0.5, "0.5"},
      {".#", 0.5, ".5"},             // the leading zero gives way before "%"
      {"##", -5, "-5"},
      {"#", -5, "%-5"},
      {"SSN=####)", 87, "SSN=  87)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTemplate(c.tmpl, {c.value}), c.out) << c.tmpl << " " << c.value;
}

// Whole numbers are written without printf: the same text as printf's
// "%.0f" for every value, halves, negatives that round to zero, the
// largest the short way takes and beyond it, in fields too narrow and wide.
TEST(FormatNumberField, WholeNumbersAsPrintfRoundsThem) {
  std::vector<double> values = {0, -0.0, 0.5, 1.5, 2.5, -0.5, -0.49, -0.51, -2.5, 0.49999999999999994,
                                4503599627370495.5, 999999999999999.0, 1e15, -1e15, 1e20, 123456.5, -99999.5};
  for (int k = -20000; k <= 20000; ++k) values.push_back(k * 0.25 + k * 1e-7);
  for (double v : values) {
    char ref[400];
    std::snprintf(ref, sizeof ref, "%.0f", v);
    std::string text = ref;
    if (text[0] == '-' && text.find_first_not_of("-0") == std::string::npos) text.erase(0, 1);
    for (int width : {1, 3, 5, 20}) {
      const std::string want = static_cast<int>(text.size()) > width
                                   ? "%" + text
                                   : std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
      ASSERT_EQ(FormatNumberField(v, width, 0), want) << v << " in " << width;
      std::string appended = "x";
      AppendNumberField(appended, v, width, 0);
      ASSERT_EQ(appended, "x" + want);
    }
  }
  EXPECT_EQ(FormatNumberField(-0.3, 3, 1), "-.3");
  EXPECT_EQ(FormatNumberField(-0.3, 2, 1), "%-.3");
}

TEST(FormatTemplate, NotFiniteShowsZero) {
  EXPECT_EQ(FormatTemplate("##.#", {std::numeric_limits<double>::quiet_NaN()}), " 0.0");
  EXPECT_EQ(FormatTemplate("###", {std::numeric_limits<double>::infinity()}), "  0");
}

TEST(FormatTemplate, TextFieldsAndMixedLines) {
  EXPECT_EQ(FormatTemplate("\\    \\|", {"12:05"}), "12:05 |");
  EXPECT_EQ(FormatTemplate("\\  \\|", {"ABCDEFG"}), "ABCD|");
  EXPECT_EQ(FormatTemplate("\\\\|", {"XYZ"}), "XY|");
  EXPECT_EQ(FormatTemplate("##/##  \\    \\ local time", {3, 7, "09:30"}), " 3/ 7  09:30  local time");
  EXPECT_EQ(FormatTemplate("#### \\                                \\", {12, "VE,VA Canada"}),
            "  12 VE,VA Canada" + std::string(22, ' '));
  EXPECT_EQ(FormatTemplate("#### records selected", {17}), "  17 records selected");
  // A lone backslash or a point not followed by "#" stands for itself.
  EXPECT_EQ(FormatTemplate("a\\b ##.", {5}), "a\\b  5.");
}

TEST(FormatTemplate, ValuesAndFieldsOutOfStep) {
  EXPECT_EQ(FormatTemplate("## and ##!", {1}), " 1 and ");  // stops at a field without a value
  EXPECT_EQ(FormatTemplate("##", {1, 2, 3}), " 1");
  EXPECT_EQ(FormatTemplate("plain", {}), "plain");
  EXPECT_EQ(FormatTemplate("###", {" 42"}), " 42");           // text into a number field
  EXPECT_EQ(FormatTemplate("\\   \\", {45.5}), " 45.5");       // number into a text field
}

}  // namespace
}  // namespace hz
