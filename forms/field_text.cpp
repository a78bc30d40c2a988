/*
 * Holds the editing rules for the text of one field: laying it out, judging a typed key, storing,
 * inserting and deleting characters, and checking the value when the field is left. Positions
 * count from 1, and the editing functions first fit the text to the field's width so that At stays
 * inside it. Numeric fields are edited around their decimal point, other fields around their
 * literal characters. The flags signSeen, freshEntry and overwrite belong to the caller, who must
 * keep them from key to key.
 */
#include "forms/field_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "forms/form_messages.h"
#include "core/ascii_case.h"

namespace hz {

namespace {

// 1-based access to a text already fitted to its width.
char& At(std::string& text, int p) { return text[static_cast<size_t>(p - 1)]; }

void FitWidth(std::string& text, int width) { text.resize(static_cast<size_t>(width), ' '); }

// MID$(text, start, count) with 1-based start; count < 0: to the end.
std::string Mid(std::string_view text, int start, int count = -1) {
  // A start past the end gives empty text, whereas substr would throw for a position beyond the
  // size.
  if (start < 1 || start > static_cast<int>(text.size())) return {};
  const auto from = static_cast<size_t>(start - 1);
  return std::string(count < 0 ? text.substr(from) : text.substr(from, static_cast<size_t>(count)));
}

// Lines the number up on the picture's point. For "###.#" there are 3 whole places and 1 decimal,
// so "12.5" becomes " 12.5" and zero becomes "  0.0". Extra decimals are cut, not rounded: "12.56"
// also gives " 12.5".
std::string FormatNumber(const FieldSpec& field, std::string text) {
  const int width = field.width;
  const int dotInPicture = DecimalPosition(field) <= width ? DecimalPosition(field) : 0;
  int dec = width - dotInPicture;
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  int intDigits;
  // No point in the picture: all places are whole ones, and the final FitWidth cuts off the point
  // appended below.
  if (dec == width) {
    dec = 0;
    intDigits = width;
  } else {
    intDigits = width - dec - 1;
  }
  std::string out;
  if (NumberValue(text) == 0) {
    out.assign(static_cast<size_t>(std::max(intDigits - 1, 0)), ' ');
    out += "0.";
    out.append(static_cast<size_t>(dec), '0');
  } else {
    const size_t dot = text.find('.');
    const int d = dot == std::string::npos ? width + 1 : static_cast<int>(dot) + 1;
    std::string padded(static_cast<size_t>(intDigits), ' ');
    padded += Mid(text, 1, d - 1);
    // Keeping the last intDigits characters of the padded text sets the whole part flush right.
    out = padded.substr(padded.size() - static_cast<size_t>(intDigits));
    out += '.';
    out += Mid(text, d + 1);
    out.append(static_cast<size_t>(dec), '0');
  }
  FitWidth(out, width);
  return out;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

KeyVerdict Accept(char c) { return {KeyVerdict::kAccepted, c, {}, 0}; }
KeyVerdict Refuse(std::string_view message) { return {KeyVerdict::kRefused, 0, std::string(message), 0}; }

// Under kBlanksToTheLeft a sign or blank passes where nothing but blanks stands before p, or
// anywhere in a "C" field, and signSeen is left alone. Under the other rule the first accepted
// digit, blank or sign sets signSeen, so a sign is taken only as the first key since the caller
// cleared the flag.
KeyVerdict NumericCheck(const FormOptions& options, const FieldSpec& field, std::string_view text,
                        int p, char key, bool& signSeen) {
  const bool sign = key == '+' || key == '-';
  if (options.signRule == SignRule::kBlanksToTheLeft) {
    if (IsDigit(key)) return Accept(key);
    if (sign || key == ' ') {
      if (field.fieldType == 'C') return Accept(key);
      if (p == 1 || IsBlank(text.substr(0, std::min(text.size(), static_cast<size_t>(p - 1)))))
        return Accept(key);
    }
    return Refuse(kMsgNumericOnly);
  }
  if (IsDigit(key) || key == ' ') {
    signSeen = true;
    return Accept(key);
  }
  if (sign) {
    // Refused with an empty message, unlike a wrong character.
    if (signSeen) return Refuse("");
    signSeen = true;
    return Accept(key);
  }
  return Refuse(kMsgNumericOnly);
}


bool ValidMonth(const std::string& mm) {
  // Comparing as text works because both characters are known to be digits: "09" sorts before
  // "12".
  return mm.size() == 2 && IsDigit(mm[0]) && IsDigit(mm[1]) && mm >= "01" && mm <= "12";
}

bool ValidDay(const std::string& dd) {
  // " 5" is refused and "05" passes. The day is judged by itself, whatever the month.
  if (dd.size() != 2 || dd.find(' ') != std::string::npos) return false;
  const float v = NumberValue(dd);
  return v >= 1 && v <= 31;
}

}  // namespace

bool PlacesCursor(const FormOptions& options, char picture) {
  return IsEditablePicture(picture) || (options.dotPlacesCursor && picture == '.');
}

std::string FormatFieldText(const FieldSpec& field, std::string_view text) {
  if (IsNumericField(field)) return FormatNumber(field, std::string(text));
  std::string out(text);
  FitWidth(out, field.width);
  // Stamps the first literalCount literals over the characters in their places. An empty text
  // under "99/99/99" with a count of 2 becomes "  /  /  ", the blank date that LeavingCheck lets
  // through.
  if ((field.fieldType == 'C' || field.fieldType == 'D') && field.literalCount > 0) {
    int copied = 0;
    for (int p = 1; p <= field.width && copied < field.literalCount; ++p) {
      const char pic = PictureAt(field, p);
      if (IsEditablePicture(pic)) continue;
      At(out, p) = pic;
      ++copied;
    }
  }
  return out;
}

KeyVerdict CheckTypedKey(const FormOptions& options, const FieldSpec& field,
                         std::string_view text, int p, char key, bool& signSeen) {
  if (field.fieldType == 'N') return NumericCheck(options, field, text, p, key, signSeen);
  if (field.fieldType == 'D') {
    if (IsDigit(key) || key == ' ') return Accept(key);
    return Refuse(kMsgNumericOrBlank);
  }
  // A type letter from the options decides before the picture is looked at, and its key is stored
  // in upper case.
  for (const TypeLetter& entry : options.typeLetters) {
    if (entry.letter != field.fieldType) continue;
    const char up = AsciiUpper(key);
    if (up == entry.first || up == entry.second) return Accept(up);
    return Refuse(entry.message);
  }
  const char pic = PictureAt(field, p);
  switch (pic) {
    case 'U': return Accept(AsciiUpper(key));
    case 'L': return Accept(AsciiLower(key));
    case 'X': return Accept(key);
    case '#': return NumericCheck(options, field, text, p, key, signSeen);
    case '8':
      if (IsDigit(key)) return Accept(key);
      return Refuse(kMsgNumericOnly);
    case '9':
      if (IsDigit(key) || key == ' ') return Accept(key);
      return Refuse(kMsgNumericOrBlank);
    default:
      // The position holds no editable picture character; the caller gets that character back
      // instead of a verdict on the key.
      return {KeyVerdict::kPictureFault, 0, {}, pic};
  }
}

void StoreKey(const FieldSpec& field, std::string& text, int p, char key,
              bool& freshEntry, bool& overwrite) {
  const int width = field.width;
  FitWidth(text, width);
  if (p < 1 || p > width) return;
  // The first key replaces the old number: "5" at position 3 of "###.#" gives "  5.0". Without a
  // point in the picture, the cut to the width drops it again.
  if (IsNumericField(field) && freshEntry) {
    std::string fresh(static_cast<size_t>(p - 1), ' ');
    fresh += key;
    fresh += '.';
    fresh.append(static_cast<size_t>(width), '0');
    fresh.resize(static_cast<size_t>(width));
    text = fresh;
    freshEntry = false;
    return;
  }
  // Digits push in from the right while the first place is blank: at position 3, "2" turns "  1.0"
  // into " 12.0" and "3" makes "123.0". With no room left, overwrite goes on and "4" gives
  // "124.0".
  if (IsNumericField(field) && !overwrite && p < DecimalPosition(field)) {
    if (text[0] == ' ') {
      for (int i = 1; i < p; ++i) At(text, i) = At(text, i + 1);
    } else {
      overwrite = true;
    }
  }
  At(text, p) = key;
}

void InsertAt(const FormOptions& options, const FieldSpec& field, std::string& text, int p) {
  const int width = field.width;
  FitWidth(text, width);
  if (p < 1 || p > width) return;
  // Left of the point the digits before p move left and a zero opens at p, so " 12.0" at 3 becomes
  // "120.0". Right of it the last decimal drops out. On the point nothing happens.
  if (IsNumericField(field)) {
    const int dp = DecimalPosition(field);
    if (p < dp) {
      for (int i = 1; i < p; ++i) At(text, i) = At(text, i + 1);
      At(text, p) = '0';
    } else if (p > dp) {
      text.insert(static_cast<size_t>(p - 1), 1, '0');
      FitWidth(text, width);
    }
    return;
  }
  if (field.literalCount <= 0) {
    text.insert(static_cast<size_t>(p - 1), 1, ' ');
    FitWidth(text, width);
    return;
  }
  // From one editable position to the next; literal positions keep theirs.
  std::vector<int> run{p};
  for (int q = p + 1; q <= width; ++q)
    if (PlacesCursor(options, PictureAt(field, q))) run.push_back(q);
  // Goes from the right so that each character is read before it is overwritten. Characters pass
  // over literals: "12/34/56" at 1 becomes " 1/23/45".
  for (size_t i = run.size() - 1; i > 0; --i) At(text, run[i]) = At(text, run[i - 1]);
  At(text, p) = ' ';
}

void DeleteAt(const FormOptions& options, const FieldSpec& field, std::string& text, int p) {
  const int width = field.width;
  FitWidth(text, width);
  if (p < 1 || p > width) return;
  // The mirror of InsertAt: left of the point the digits before p close up to the right, so
  // "123.0" at 2 becomes " 13.0"; right of it a zero fills the end.
  if (IsNumericField(field)) {
    const int dp = DecimalPosition(field);
    if (p < dp) {
      for (int i = p; i > 1; --i) At(text, i) = At(text, i - 1);
      At(text, 1) = ' ';
    } else if (p > dp) {
      text.erase(static_cast<size_t>(p - 1), 1);
      text += '0';
    }
    return;
  }
  if (field.literalCount <= 0) {
    text.erase(static_cast<size_t>(p - 1), 1);
    text += ' ';
    return;
  }
  // Only the run of editable positions after p, up to the next literal.
  int last = p;
  while (last < width && PlacesCursor(options, PictureAt(field, last + 1))) ++last;
  // Unlike an insert, this does not cross a literal: "12/34/56" at 1 becomes "2 /34/56".
  for (int i = p; i < last; ++i) At(text, i) = At(text, i + 1);
  At(text, last) = ' ';
}

void ClearToEnd(const FieldSpec& field, std::string& text, int p) {
  const int width = field.width;
  FitWidth(text, width);
  // Numeric text is left as it is, apart from the fitting to its width.
  if (p < 1 || p > width || IsNumericField(field)) return;
  for (int i = p; i <= width; ++i)
    if (field.literalCount <= 0 || IsEditablePicture(PictureAt(field, i))) At(text, i) = ' ';
}

std::string DateBoundText(float yymmdd) {
  std::string s;
  // The upper limit also keeps the zero count below from going negative. 50314 becomes " 050314"
  // and then "03/14/05"; the leading blank puts the year at position 2.
  if (yymmdd >= 0 && yymmdd <= 999999 && yymmdd == std::floor(yymmdd)) {
    // Six digits, so that years 00 to 09 keep their place.
    s = std::to_string(static_cast<int>(yymmdd));
    s.insert(0, 6 - s.size(), '0');
    s.insert(0, 1, ' ');
  } else {
    s = NumberText(yymmdd);
  }
  const int n = static_cast<int>(s.size());
  return Mid(s, 4, 2) + "/" + Mid(s, std::max(n - 1, 1)) + "/" + Mid(s, 2, 2);
}

std::optional<std::string> LeavingCheck(const FieldSpec& field, std::string_view text) {
  if (field.fieldType == 'N') {
    const float v = NumberValue(text);
    if (v > field.maxValue) return std::string(kMsgMaximum) + NumberText(field.maxValue);
    if (v < field.minValue) return std::string(kMsgMinimum) + NumberText(field.minValue);
    return std::nullopt;
  }
  if (field.fieldType != 'D') return std::nullopt;
  if (text == "  /  /  ") return std::nullopt;
  const std::string mm = Mid(text, 1, 2);
  const std::string dd = Mid(text, 4, 2);
  const std::string yy = text.size() >= 2 ? std::string(text.substr(text.size() - 2)) : std::string(text);
  if (!ValidMonth(mm)) return std::string(kMsgBadMonth);
  if (!ValidDay(dd)) return std::string(kMsgBadDay);
  const float lo = field.minValue, hi = field.maxValue;
  // Two zero bounds mean that the date has no limits.
  if (lo == 0 && hi == 0) return std::nullopt;
  // Year first, so that numeric order is date order; a six-digit number is held exactly by a
  // float.
  const float value = NumberValue(yy + mm + dd);
  bool ok;
  float a, b;
  if (hi >= lo) {
    ok = value >= lo && value <= hi;
    a = lo;
    b = hi;
  } else {
    // A maximum below the minimum is a range that runs over the turn of the century. With 800101
    // to 491231, 950615 passes and 600101 is refused. The message then names the smaller number
    // first, as in the plain case.
    ok = !(value > hi && value < lo);
    a = hi;
    b = lo;
  }
  if (ok) return std::nullopt;
  return std::string(kMsgDateRange) + DateBoundText(a) + " and " + DateBoundText(b);
}

// Centres on 80 columns, halves going to the even column: length 10 gives 35.5 and so 36, length
// 12 gives 34.5 and so 34. A message too long to centre starts at column 1.
int MessageColumn(int length) {
  const int twice = 81 - length;  // the column is twice / 2
  const int lo = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  int col = lo;
  if (twice - 2 * lo == 1 && lo % 2 != 0) col = lo + 1;  // a half: to the even neighbour
  return std::max(col, 1);
}

}  // namespace hz
