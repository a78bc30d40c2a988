/*
 * Turns typed text into a whole sunspot number and formats such numbers as text. An entry passes
 * through EntryNumber, is rounded, converted by FluxToSunspot and rounded again, with a 16-bit
 * range check after each rounding. SunspotFromScreenEntry adds its own handling of zero and of
 * text that is not a number.
 */
#include "core/sunspot.h"

#include <cmath>
#include <cstdlib>

#include "core/number_text.h"
#include "core/rounding.h"
#include "core/single.h"

namespace hz {

namespace {

constexpr double kLowest = -32768;
constexpr double kHighest = 32767;

// NaN fails both comparisons and so counts as out of range, which keeps it from the cast to int.
bool InSixteenBits(double v) { return v >= kLowest && v <= kHighest; }

}  // namespace

float FluxToSunspot(float x) {
  // A positive value is already a sunspot number; otherwise its size is taken as the flux. For
  // -100 the polynomial gives 46.648, returned as 46.65.
  if (x > 0) return x;
  const Single F = std::fabs(x);
  const Single y = 1.797429 * F - 0.003384356 * (F * F) - 103.7767 + 0.000004525515 * (F * F * F);
  return Single(std::floor(y * 100 + 0.5) / 100).Float();
}

double EntryNumber(std::string_view entry) {
  std::string number;
  bool digits = false, point = false;
  for (char c : entry) {
    // Blanks are skipped even between digits, so "1 2x" reads as 12.
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && number.empty()) {
      number += c;
    } else if (c >= '0' && c <= '9') {
      number += c;
      digits = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}

SunspotEntry SunspotFromEntry(std::string_view entry, float current) {
  double n;
  if (entry.empty()) {
    n = RoundHalfEven(current);
  } else {
    const double m = RoundHalfEven(EntryNumber(entry));
    if (!InSixteenBits(m)) return {};
    n = RoundHalfEven(FluxToSunspot(static_cast<float>(m)));
  }
  if (!InSixteenBits(n)) return {};
  return SunspotEntry{true, static_cast<int>(n)};
}

namespace {

// Blanks passed over, a sign, then a digit, or a point and a digit.
bool StartsWithNumber(std::string_view entry) {
  std::string head;
  for (char c : entry)
    if (c != ' ') head += c;
  std::string_view rest = head;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  if (!rest.empty() && rest[0] == '.') rest.remove_prefix(1);
  return !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
}

}  // namespace

ScreenSunspotEntry SunspotFromScreenEntry(std::string_view entry, float current) {
  ScreenSunspotEntry result;
  if (!entry.empty() && !StartsWithNumber(entry)) {
    result.notANumber = true;
    return result;
  }
  // Zero is answered here because FluxToSunspot would turn it into -103.78.
  if (!entry.empty() && RoundHalfEven(EntryNumber(entry)) == 0) {
    result.entry = SunspotEntry{true, 0};
    return result;
  }
  result.entry = SunspotFromEntry(entry, current);
  return result;
}

std::string SunspotFileText(int number) {
  // The blank stands where a minus sign would: 47 is written as " 47 " and -5 as "-5 ", each
  // before the line end.
  std::string text = number >= 0 ? " " : "";
  text += std::to_string(number);
  text += " \r\n";
  return text;
}

std::string SunspotShownText(float number) {
  std::string text = NumberText(number);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace hz
