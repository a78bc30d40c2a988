#pragma once
// The atlas editor's three forms: search (hzntedtg.ov1), edit (hzntedtg.ov2)
// and add (hzntedtg.ov3); its type letters and form-engine options. The editor
// adds the hooks and the function-key actions.
#include "forms/form_def.h"

namespace hz {

// The search form's only field.
inline constexpr int kAtlasSearchKey = 1;

// The fields of the edit and add forms.
enum AtlasFormField : int {
  kAtlasPrefixes = 1,
  kAtlasContinent,
  kAtlasPlaceName,
  kAtlasLonDegrees,
  kAtlasLonMinutes,
  kAtlasLonLetter,  // "E" or "W"
  kAtlasLatDegrees,
  kAtlasLatMinutes,
  kAtlasLatLetter,  // "N" or "S"
  kAtlasCqZone,
  kAtlasListingMark,
};

inline constexpr int kAtlasFieldLimit = 16;

// Exit keys: Escape, and (search form only) finishing after the last field.
FormSpec AtlasSearchForm();
FormSpec AtlasEditForm();
FormSpec AtlasAddForm();

// "M" N or S, "Y" E or W, "Z" Y or N, "R" + or -.
TypeLetterTable AtlasTypeLetters();

// A sign only as the first key of a visit; Left stops at a blank left of the
// cursor; "." places the cursor; refusals shown on row 23 and cleared there
// from column 3 (71 blanks, 31 on 1) at the next key; no status line; the rows' colours; the image
// not loaded again when the form is shown again; the character 127 (DEL)
// finishes the search form like Esc.
FormOptions AtlasFormOptions();

}  // namespace hz
