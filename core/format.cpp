/*
 * Lays out numbers and texts in fixed-width fields. FormatTemplate scans the template once from
 * left to right, copies plain characters and passes each field with the next value to
 * FormatNumberField or FormatTextField. Numbers end in AppendNumberField, which rounds first and
 * checks the width afterwards, so the fit is judged on the digits that will be shown. A text is
 * cut to its field, but a number too wide for its own makes the line longer.
 */
#include "core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"

namespace hz {

void AppendNumberField(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  if (decimals < 0) decimals = 0;
  // With this limit buf always suffices: a double has at most 309 digits before the point, and
  // sign, point and 30 decimals bring that to 341.
  if (decimals > 30) decimals = 30;
  char buf[400];
  std::size_t len = 0;
  if (decimals == 0 && std::fabs(value) < 1e15) {
    // A whole number: rounded as printf's "%.0f" rounds (to the nearest, an
    // exact half to the even neighbour, in the default rounding mode), and
    // written without going through printf, which the bearing chart calls
    // a hundred thousand times.
    const auto whole = static_cast<long long>(std::nearbyint(value));
    len = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, whole).ptr - buf);
  } else {
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    len = n > 0 ? std::min(static_cast<std::size_t>(n), sizeof buf - 1) : 0;
  }
  std::string_view text(buf, len);
  // No "-" in front of a value that rounds to zero.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
    text.remove_prefix(1);
  std::string_view sign;
  if (static_cast<int>(text.size()) > width) {
    // A leading zero before the point is dropped before giving up on the field.
    if (text.compare(0, 2, "0.") == 0) {
      text.remove_prefix(1);
    } else if (text.compare(0, 3, "-0.") == 0) {
      // The sign is held apart so that the zero behind it can go: -0.5 with one decimal in width 3
      // becomes "-.5".
      sign = "-";
      text.remove_prefix(2);
    }
  }
  const std::size_t size = sign.size() + text.size();
  // 123.4 in width 4 needs five characters and comes out as "%123.4".
  if (static_cast<int>(size) > width) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(width) - size, ' ');
  }
  out += sign;
  out += text;
}

std::string FormatNumberField(double value, int width, int decimals) {
  std::string out;
  AppendNumberField(out, value, width, decimals);
  return out;
}

std::string FormatTextField(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<size_t>(width < 0 ? 0 : width)));
  out.resize(static_cast<size_t>(width < 0 ? 0 : width), ' ');
  return out;
}

std::string FormatTemplate(std::string_view tmpl, std::initializer_list<FormatValue> values) {
  std::string out;
  auto next = values.begin();
  size_t i = 0;
  while (i < tmpl.size()) {
    const char c = tmpl[i];
    // A "." opens a field only with a "#" right behind it; otherwise it is copied as a full stop.
    const bool numberField = c == '#' || (c == '.' && i + 1 < tmpl.size() && tmpl[i + 1] == '#');
    size_t textEnd = std::string_view::npos;
    // A backslash opens a text field only when nothing but blanks leads to a second one; a lone
    // one is copied.
    if (c == '\\') {
      size_t j = i + 1;
      while (j < tmpl.size() && tmpl[j] == ' ') ++j;
      if (j < tmpl.size() && tmpl[j] == '\\') textEnd = j;
    }
    if (!numberField && textEnd == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
    // The plain text in front of this field is already in out and stays.
    if (next == values.end()) break;
    const FormatValue& v = *next++;
    if (numberField) {
      size_t j = i;
      while (j < tmpl.size() && tmpl[j] == '#') ++j;
      int decimals = 0;
      if (j + 1 < tmpl.size() && tmpl[j] == '.' && tmpl[j + 1] == '#') {
        ++j;
        while (j < tmpl.size() && tmpl[j] == '#') {
          ++j;
          ++decimals;
        }
      }
      // "##.#" gives width 4 and one decimal; in "##." the point is left outside the field.
      const int width = static_cast<int>(j - i);
      double number = std::holds_alternative<double>(v.value)
                          ? std::get<double>(v.value)
                          : static_cast<double>(NumberValue(std::get<std::string>(v.value)));
      out += FormatNumberField(number, width, decimals);
      i = j;
    } else {
      const int width = static_cast<int>(textEnd - i + 1);
      std::string text = std::holds_alternative<std::string>(v.value)
                             ? std::get<std::string>(v.value)
                             : NumberText(static_cast<float>(std::get<double>(v.value)));
      out += FormatTextField(text, width);
      i = textEnd + 1;
    }
  }
  return out;
}

}  // namespace hz
