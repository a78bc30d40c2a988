#include "core/format.h"

#include <gtest/gtest.h>

#include <limits>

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
