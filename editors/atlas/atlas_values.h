#pragma once
// The atlas editor's working values: the record shown on the edit and add
// forms, taken from an AtlasRecord, put into the forms' field texts and back,
// and composed into the record that a save writes.
#include <string>
#include <vector>

#include "common/atlas.h"

namespace hz {

struct AtlasValues {
  std::string prefixes;   // positions 1-12
  std::string continent;  // positions 70-71
  std::string placeName;  // positions 13-37
  // Positions as the user reads them: whole degrees and minutes of the
  // magnitude and the hemisphere letter ("W" for a stored longitude of zero or
  // more, "E" below; "N" and "S" for the latitude).
  int lonDegrees = 0;
  int lonMinutes = 0;
  char lonLetter = 'W';
  int latDegrees = 0;
  int latMinutes = 0;
  char latLetter = 'N';
  float cqZone = 0;
  char listingMark = ' ';
  // Carried through; no form shows them.
  float zone2 = 0;
  char utcSign = '+';
  float utcHours = 0;
  bool utcHalfHour = false;
  char spareFlag = 'N';
};

// The values of a stored record.
AtlasValues ValuesOfRecord(const AtlasRecord& r);

// What the add form starts with: blank texts, 0 degrees and minutes, "W" and
// "N", zone 0, second zone 0, offset +00.0, spare flag "N".
AtlasValues AddFormStartingValues();

// The record a save writes at record number n: prefixes and name through
// FitField, the coordinates from degrees + minutes / 60 (negated for "E" and
// "S"), the sort key, the two zones, the offset and its flag, the spare flag,
// RecordNumberText(n) and the blank filler.
AtlasRecord RecordOfValues(const AtlasValues& v, int n);

// The eleven field texts of the edit and add forms (numbers as NumberText),
// and the values the texts of a finished form give (the carried values are
// kept from `v`).
std::vector<std::string> FieldTextsOf(const AtlasValues& v);
AtlasValues ValuesOfFieldTexts(const std::vector<std::string>& texts, const AtlasValues& v);

}  // namespace hz
