#pragma once
// What the form engine does to a field's text: formatting it for display, the
// check of a typed key, storing a key, Insert and Delete, and the leaving
// check. Pure text operations; nothing here touches the screen.
//
// Positions p count from 1. Every function that changes a text first makes it
// exactly `width` characters long (padded with blanks, or cut).
#include <optional>
#include <string>
#include <string_view>

#include "forms/field_row.h"
#include "forms/form_def.h"

namespace hz {

// An editable picture character, or "." where the options count it for
// placing the cursor.
bool PlacesCursor(const FormOptions& options, char picture);

// The text of a field as it is shown when the form is drawn: cut or padded to
// `width` (with the literal picture characters copied in for "C" and "D"
// fields with a literalCount), or for "N" fields the number laid out on the
// picture's decimal point: 0 -> " 0" ("##"), "  0.00" ("###.##").
std::string FormatFieldText(const FieldSpec& field, std::string_view text);

struct KeyVerdict {
  enum Kind { kAccepted, kRefused, kPictureFault };
  Kind kind = kRefused;
  char stored = 0;      // kAccepted: the character to store
  std::string message;  // kRefused: the message (empty: the beep alone)
  char picture = 0;     // kPictureFault: the picture character not in the list
};

// Checks a printable key typed at position p: the field's type letter decides
// ("N", "D" or a letter of the options' TypeLetterTable), otherwise the
// picture character at p. The numeric check follows options.signRule and may
// set signSeen.
KeyVerdict CheckTypedKey(const FormOptions& options, const FieldSpec& field,
                         std::string_view text, int p, char key, bool& signSeen);

// Stores an accepted key at p: the whole text replaced on a fresh numeric
// entry, calculator-style entry from the right in the integer part of a
// numeric field, otherwise the character at p replaced.
void StoreKey(const FieldSpec& field, std::string& text, int p, char key,
              bool& freshEntry, bool& overwrite);

// Ctrl+End at p: a text field is cleared from p to its end (its literal
// positions keep their characters); a number is left as it is, since a
// fresh entry replaces it whole. The text keeps its width.
void ClearToEnd(const FieldSpec& field, std::string& text, int p);

// Insert and Delete at p; the text keeps its width.
void InsertAt(const FormOptions& options, const FieldSpec& field, std::string& text, int p);
void DeleteAt(const FormOptions& options, const FieldSpec& field, std::string& text, int p);

// The check made when the cursor leaves a field and for every field when the
// form is finished: the range of a numeric field, the month, day and range of
// a date. The refusal message, or nothing when the field passes.
std::optional<std::string> LeavingCheck(const FieldSpec& field, std::string_view text);

// A date bound (yymmdd as a number) written as mm/dd/yy: 900115 -> "01/15/90",
// 50101 -> "01/01/05".
std::string DateBoundText(float yymmdd);

// The column at which a message of this length is centred on the message line:
// (81 - length) / 2 rounded to the nearest, halves to even (never below 1).
int MessageColumn(int length);

}  // namespace hz
