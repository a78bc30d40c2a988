#include "core/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hz {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NumberText(float x) {
  if (!std::isfinite(x) || x == 0.0f) return " 0";
  // A whole number of at most 7 digits is its own digits (the common case of
  // record numbers and counts, written without the decimal conversion).
  if (std::fabs(x) < 1e7f && x == std::trunc(x)) {
    long v = static_cast<long>(std::fabs(x));
    char digits[8];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    std::string out(1, x < 0 ? '-' : ' ');
    while (n > 0) out += digits[--n];
    return out;
  }
  // The 7 significant digits and the decimal exponent, correctly rounded from
  // the float's exact value.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(std::fabs(x)));
  // buf: d.dddddde[+-]XX
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 6);
  int exp10 = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string out(1, x < 0 ? '-' : ' ');
  const int intDigits = exp10 + 1;  // digits before the point
  if (intDigits <= 0) {
    out += '.';
    out.append(static_cast<size_t>(-intDigits), '0');
    out += digits;
  } else if (intDigits >= n) {
    out += digits;
    out.append(static_cast<size_t>(intDigits - n), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(intDigits));
    out += '.';
    out.append(digits, static_cast<size_t>(intDigits), std::string::npos);
  }
  return out;
}

float NumberValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The digits and the one point form one run of the text.
  const size_t start = i;
  bool point = false, anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0f;
  const std::string_view number = text.substr(start, i - start);
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc()) {
    // Out of a double's range: too large when the whole part has a digit other
    // than zero, otherwise too small to tell from 0.
    const std::string_view whole = number.substr(0, number.find('.'));
    value = whole.find_first_not_of('0') != std::string_view::npos ? DBL_MAX : 0.0;
  }
  if (value > FLT_MAX) value = FLT_MAX;
  float f = static_cast<float>(value);
  return negative ? -f : f;
}

std::string TwoDigitText(float x) {
  std::string t = "00" + NumberText(x).substr(1);
  return t.substr(t.size() - 2);
}

std::string RecordNumberText(int n) {
  long long v = n;
  if (v < 0) v = -v;
  std::string t = "0000" + std::to_string(v);
  return t.substr(t.size() - 4);
}

std::string FitField(std::string_view text, int width) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  std::string out(text.substr(0, end));
  if (width < 0) width = 0;
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

}  // namespace hz
