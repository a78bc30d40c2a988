/*
 * Lays out numbers and texts in fixed-width fields. FormatTemplate walks the template once, copies
 * plain characters, and at each field takes the next value, converts it if its kind does not
 * match, and hands it to FormatNumberField or FormatTextField. A text field always keeps its
 * width, but a number that does not fit makes the line longer.
 */
#include "core/format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/number_text.h"

namespace hz {

std::string FormatNumberField(double value, int width, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  // The largest double has 309 digits; with sign, point, 30 decimals and end mark that makes 342
  // characters, so the clamp on decimals keeps the result inside the buffer.
  std::vector<char> buf(400);
  int len = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, value);
  std::string text(buf.data(), len > 0 ? static_cast<size_t>(len) : 0);
  // No "-" in front of a value that rounds to zero.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  if (static_cast<int>(text.size()) > width) {
    // A leading zero before the point is dropped before giving up on the field.
    if (text.compare(0, 2, "0.") == 0) {
      text.erase(0, 1);
    } else if (text.compare(0, 3, "-0.") == 0) {
      // The sign stays: -0.5 in a field of three characters becomes "-.5".
      text.erase(1, 1);
    }
  }
  // The result is wider than the field: 123 in two characters gives "%123" and moves what follows
  // to the right.
  if (static_cast<int>(text.size()) > width) return "%" + text;
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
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
    // A point with no "#" after it is plain text, so a full stop uses up no value.
    const bool numberField = c == '#' || (c == '.' && i + 1 < tmpl.size() && tmpl[i + 1] == '#');
    size_t textEnd = std::string_view::npos;
    if (c == '\\') {
      size_t j = i + 1;
      while (j < tmpl.size() && tmpl[j] == ' ') ++j;
      // A backslash not closed after its blanks is no field; it is copied as it stands and takes
      // no value.
      if (j < tmpl.size() && tmpl[j] == '\\') textEnd = j;
    }
    if (!numberField && textEnd == std::string_view::npos) {
      out += c;
      ++i;
      continue;
    }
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
      // Resuming past the closing backslash keeps it from opening another field.
      i = textEnd + 1;
    }
  }
  return out;
}

}  // namespace hz
