#pragma once
// The cross-reference editor's form (hzntedxr.ov1): a prefix code and a target
// code, its type letters and form-engine options. The editor adds the hooks
// and the F1 and F4 actions.
#include "forms/form_def.h"

namespace hz {

enum XrefField : int {
  kXrefCode = 1,
  kXrefTarget,
};

inline constexpr int kXrefFieldLimit = 2;

// Image, field rows and exit keys: Escape, and finishing when the last field
// is left forwards.
FormSpec XrefForm();

// "M" M or F, "Y" Y or N.
TypeLetterTable XrefTypeLetters();

// Fields in their rows' colours, or 0 on 15 when the home record says
// monochrome; the status line 7 on 0 when the form is shown and when it is
// finished; the image not loaded again when the form is shown again; the
// character DEL (127) finishes the form like Escape.
FormOptions XrefFormOptions(bool monochrome);

}  // namespace hz
