/*
 * Judges whether a number rounds to a printed figure, taking the allowed error from the figure's
 * own count of decimals.
 */
#include "tests/support/shown.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace hz::test {

::testing::AssertionResult ShowsAs(double value, std::string_view shown) {
  const std::string text(shown);
  char* end = nullptr;
  const double figure = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0')
    return ::testing::AssertionFailure() << "not a figure: \"" << text << "\"";
  // "12.5" has one decimal, so half is 0.05 and values from 12.45 to 12.55 pass; "12" has none and
  // allows 0.5 either way.
  const size_t point = text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const double half = 0.5 * std::pow(10.0, -decimals);
  // A hair of slack for the decimal figure's own binary representation.
  if (std::isfinite(value) && std::fabs(value - figure) <= half * (1 + 1e-9))
    return ::testing::AssertionSuccess();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", value);
  return ::testing::AssertionFailure() << buf << " does not show as " << text;
}

}  // namespace hz::test
