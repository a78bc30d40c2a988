#pragma once
// One input field of a form, and its picture characters.
//
// A form's fields are written as text rows of ten comma-separated items, read
// by the data-file item reader (a quoted item is text, an empty item is 0):
//   column, row, width, "type letter", "picture", min, max, fore, back, literalCount
// for example the home editor's call sign:  32,6,12,"C","UUUUUUUUUUUU",,,14,1,0
//
// Picture characters, one per position:
//   U  any printable key, a-z stored in upper case
//   L  any printable key, A-Z stored in lower case
//   X  any printable key, stored as typed
//   #  the numeric check: digits, and "+", "-" or a blank
//   8  digits only
//   9  digits or a blank
// Any other character is a literal: the cursor never stops on it; "." in a
// numeric picture marks the decimal point, "/" separates a date.
#include <string>
#include <string_view>
#include <vector>

namespace hz {

struct FieldSpec {
  int column = 1;   // screen column of the first character (1-80)
  int row = 1;      // screen row (1-25)
  int width = 1;    // characters of the field
  char fieldType = 'C';  // "N" numeric, "C" characters, "D" date, or a TypeLetterTable letter
  std::string picture;   // `width` picture characters
  float minValue = 0;    // "N": smallest value; "D": earliest date as yymmdd
  float maxValue = 0;    // "N": largest value; "D": latest date as yymmdd
  int foreColour = 7;    // 0-15
  int backColour = 0;    // 0-7
  int literalCount = 0;  // "C"/"D": literal picture characters the text carries
};

// "U", "L", "X", "#", "8" or "9".
bool IsEditablePicture(char c);

// The picture character at position p (1-based); a blank outside the picture.
char PictureAt(const FieldSpec& field, int p);

bool IsNumericField(const FieldSpec& field);

// dp: the position of "." in the picture, or width + 1 when there is none.
int DecimalPosition(const FieldSpec& field);

// Reads one field row. A row that does not hold exactly ten items, or whose
// values do not describe a field on the 80 by 25 screen (picture length equal
// to the width), is a fault of the form definition: throws FormFault.
FieldSpec ParseFieldRow(std::string_view row);
std::vector<FieldSpec> ParseFieldRows(const std::vector<std::string>& rows);

}  // namespace hz
