#pragma once
// The home editor's form (hzntedhm.ov1): its eleven fields, type letters and
// form-engine options. The editor adds the hooks and the F4 action.
#include "forms/form_def.h"

namespace hz {

enum HomeField : int {
  kHomeCallSign = 1,
  kHomePlaceName,
  kHomeLatDegrees,
  kHomeLatMinutes,
  kHomeLatLetter,   // "N" or "S"
  kHomeLonDegrees,
  kHomeLonMinutes,
  kHomeLonLetter,   // "E" or "W"
  kHomeUtcHours,
  kHomeUtcMinutes,
  kHomeUtcLetter,   // "E" or "W"
};

inline constexpr int kHomeFieldLimit = 93;

// Image, field rows and exit keys (Escape only: no finishing after the last
// field).
FormSpec HomeForm();

// "M" E or W, "Y" N or S, "V" H or V, "X" Y or N, "Z" Y or N (its own text).
TypeLetterTable HomeTypeLetters();

// Fields in 15 on 0 when the home record says monochrome, else 14 on 1; the
// status line 15 on 1 while the form is shown and 7 on 0 after; the image
// loaded again every time.
FormOptions HomeFormOptions(bool monochrome);

}  // namespace hz
