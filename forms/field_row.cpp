/*
 * Turns the text rows of a form definition into FieldSpec values and answers questions about their
 * pictures. ParseFieldRow first splits a row into its ten items, then converts them, then checks
 * that the field fits the screen; a failure at any stage leaves as a FormFault quoting the row.
 * Later code can therefore count on a picture exactly as long as the width.
 */
#include "forms/field_row.h"

#include <cmath>

#include "common/pc/errors.h"
#include "common/items.h"
#include "core/number_text.h"
#include "forms/form_fault.h"

namespace hz {

bool IsEditablePicture(char c) {
  switch (c) {
    case 'U': case 'L': case 'X': case '#': case '8': case '9':
      return true;
    default:
      return false;
  }
}

char PictureAt(const FieldSpec& field, int p) {
  if (p < 1 || p > static_cast<int>(field.picture.size())) return ' ';
  return field.picture[static_cast<size_t>(p - 1)];
}

bool IsNumericField(const FieldSpec& field) { return field.fieldType == 'N'; }

// With "###.#" the result is 4; with "###" it is 4 too, one past the width, so that every position
// counts as left of the point.
int DecimalPosition(const FieldSpec& field) {
  const size_t dot = field.picture.find('.');
  if (dot == std::string::npos || static_cast<int>(dot) >= field.width) return field.width + 1;
  return static_cast<int>(dot) + 1;
}

namespace {

[[noreturn]] void RowFault(std::string_view row, const std::string& why) {
  throw FormFault{"Bad field row \"" + std::string(row) + "\": " + why};
}

// The size limit is tested before the cast, so the conversion to int cannot overflow. "12.5" is
// refused, not rounded.
int WholeItem(std::string_view row, const std::string& item, const char* name) {
  const float v = NumberValue(item);
  if (v != std::floor(v) || std::fabs(v) > 1000.0f) RowFault(row, std::string(name) + " is not a whole number");
  return static_cast<int>(v);
}

}  // namespace

FieldSpec ParseFieldRow(std::string_view row) {
  ItemReader reader{std::string(row), "field row"};
  std::string items[10];
  try {
    for (auto& item : items) item = reader.ReadItem();
  } catch (const FileError&) {
    // A row that runs out of items is a mistake in the form, so the reader's file error is
    // replaced by a form fault.
    RowFault(row, "fewer than ten items");
  }
  if (!reader.NoMoreItems()) RowFault(row, "more than ten items");

  FieldSpec f;
  f.column = WholeItem(row, items[0], "column");
  f.row = WholeItem(row, items[1], "row");
  f.width = WholeItem(row, items[2], "width");
  if (items[3].size() != 1) RowFault(row, "the type is not one letter");
  f.fieldType = items[3][0];
  f.picture = items[4];
  // The two bounds are not compared here: LeavingCheck gives a date field whose maximum lies below
  // its minimum a meaning of its own.
  f.minValue = NumberValue(items[5]);
  f.maxValue = NumberValue(items[6]);
  f.foreColour = WholeItem(row, items[7], "foreground");
  f.backColour = WholeItem(row, items[8], "background");
  f.literalCount = WholeItem(row, items[9], "literal count");

  if (f.row < 1 || f.row > 25) RowFault(row, "row outside 1 to 25");
  // The last column counts: width 12 fits from column 69 (69 + 12 - 1 = 80) but not from 70.
  if (f.width < 1 || f.column < 1 || f.column + f.width - 1 > 80)
    RowFault(row, "field outside columns 1 to 80");
  if (static_cast<int>(f.picture.size()) != f.width) RowFault(row, "picture length differs from width");
  if (f.foreColour < 0 || f.foreColour > 31 || f.backColour < 0 || f.backColour > 15)
    RowFault(row, "colour out of range");
  if (f.literalCount < 0) RowFault(row, "negative literal count");
  return f;
}

std::vector<FieldSpec> ParseFieldRows(const std::vector<std::string>& rows) {
  std::vector<FieldSpec> fields;
  fields.reserve(rows.size());
  for (const auto& row : rows) fields.push_back(ParseFieldRow(row));
  return fields;
}

}  // namespace hz
