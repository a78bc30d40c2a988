#pragma once
// Format templates: how screen and printer lines that show numbers are laid out.
//
// In a template a run of "#" is a right-aligned number field as wide as the
// run; a "." inside the run (or in front of it) gives the decimals shown
// ("##.#" is four characters with one decimal) and the value is rounded to
// them. A "\", k blanks and a "\" form a text field of k + 2 characters: the
// text cut or padded with blanks on the right. Every other character stands for
// itself. The values fill the fields in order; a number too wide for its field
// is written in full after a "%". Output stops at the first field that has no
// value left; values beyond the last field are ignored.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace hz {

struct FormatValue {
  FormatValue(double number) : value(number) {}
  FormatValue(float number) : value(static_cast<double>(number)) {}
  FormatValue(int number) : value(static_cast<double>(number)) {}
  FormatValue(std::string_view text) : value(std::string(text)) {}
  FormatValue(const char* text) : value(std::string(text)) {}
  FormatValue(const std::string& text) : value(text) {}
  std::variant<double, std::string> value;
};

// A number in a field: the value rounded to `decimals` places (to the nearest,
// an exact half to the even neighbour), right-aligned in `width` characters;
// "%" and the full text when it does not fit. A rounded zero has no sign. A
// value that is not finite is shown as 0.
std::string FormatNumberField(double value, int width, int decimals);
// The same appended to `out`.
void AppendNumberField(std::string& out, double value, int width, int decimals);

// A text in a field of `width` characters: cut, or padded with blanks.
std::string FormatTextField(std::string_view text, int width);

// A number given for a text field is written as NumberText; a text given for a
// number field is read with NumberValue.
std::string FormatTemplate(std::string_view tmpl, std::initializer_list<FormatValue> values);

}  // namespace hz
