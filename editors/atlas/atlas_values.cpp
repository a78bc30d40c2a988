/*
 * Carries an atlas record through an edit and back. ValuesOfRecord splits the stored form into
 * user-readable parts, FieldTextsOf lays them out as field texts, ValuesOfFieldTexts reads the
 * finished texts over the previous values, and RecordOfValues composes the record to write. Stored
 * coordinates are signed, with west and north positive, while the working values hold a magnitude
 * and a letter, so both directions must use the same sign convention.
 */
#include "editors/atlas/atlas_values.h"

#include <cmath>

#include "core/angles.h"
#include "core/number_text.h"
#include "editors/atlas/atlas_fields.h"

namespace hz {

namespace {

// The whole degrees and minutes of a stored coordinate's magnitude.
void DegreesAndMinutes(float stored, int& degrees, int& minutes) {
  // Only degrees and minutes are taken from the result, so the latitude helper serves longitudes
  // too. The sign dropped by fabs is turned into a letter by ValuesOfRecord.
  const DegreesMinutes d = LatitudeDisplay(std::fabs(stored));
  degrees = d.degrees;
  minutes = d.minutes;
}

// A number field's text as a whole number; the fields hold at most four
// digits, anything wider is held at the edge of the range.
int WholeNumber(const std::string& text) {
  const float v = NumberValue(text);
  // Written as a negated comparison so that NaN is caught here as well; it fails every ordered
  // comparison, and casting it to int would be undefined.
  if (!(v < 1e9f)) return 1000000000;
  if (!(v > -1e9f)) return -1000000000;
  return static_cast<int>(v);
}

char FirstOf(const std::string& text, char otherwise) { return text.empty() ? otherwise : text[0]; }

}  // namespace

AtlasValues ValuesOfRecord(const AtlasRecord& r) {
  AtlasValues v;
  v.prefixes = std::string(r.prefixes());
  v.placeName = std::string(r.placeName());
  v.listingMark = r.listingMark();
  v.continent = std::string(r.continent());
  const float lat = r.latValue();
  const float lon = r.lonValue();
  DegreesAndMinutes(lat, v.latDegrees, v.latMinutes);
  v.latLetter = lat < 0 ? 'S' : 'N';
  DegreesAndMinutes(lon, v.lonDegrees, v.lonMinutes);
  v.lonLetter = lon < 0 ? 'E' : 'W';
  v.cqZone = NumberValue(r.cqZone());
  v.zone2 = NumberValue(r.zone2());
  const UtcOffsetParts u = UtcOffsetPartsOf(r.utcOffset());
  v.utcSign = u.sign;
  v.utcHours = u.hours;
  v.utcHalfHour = u.halfHour;
  v.spareFlag = r.spareFlag() == 'Y' ? 'Y' : 'N';
  return v;
}

AtlasValues AddFormStartingValues() {
  AtlasValues v;
  // The blanks fill the fields' widths of 12, 2 and 25 characters. Saved untouched, this gives an
  // empty prefix list, and such a record is not written.
  v.prefixes = std::string(12, ' ');
  v.continent = "  ";
  v.placeName = std::string(25, ' ');
  return v;
}

AtlasRecord RecordOfValues(const AtlasValues& v, int n) {
  AtlasFields f;
  f.prefixes = v.prefixes;
  f.placeName = v.placeName;
  // Undoes the split made by ValuesOfRecord: 13 degrees, 30 minutes and 'E' give 13 + 30 / 60 =
  // 13.5, stored as -13.5.
  f.lon = CoordinateValue(static_cast<float>(v.lonDegrees), static_cast<float>(v.lonMinutes),
                          v.lonLetter == 'E');
  f.lat = CoordinateValue(static_cast<float>(v.latDegrees), static_cast<float>(v.latMinutes),
                          v.latLetter == 'S');
  f.zone2 = TwoDigitText(v.zone2);
  f.listingMark = v.listingMark;
  f.cqZone = v.cqZone;
  f.utcSign = v.utcSign;
  f.utcHours = v.utcHours;
  f.utcHalfHour = v.utcHalfHour;
  f.spareFlag = v.spareFlag;
  f.continent = v.continent;
  // SaveAddedRecord reads this number back from the composed record and writes only if it still
  // equals n.
  f.recordNumber = n;
  return ComposeAtlasRecord(f);
}

std::vector<std::string> FieldTextsOf(const AtlasValues& v) {
  // The last field number doubles as the count, 11. Field numbers start at 1, hence the - 1 in
  // each index; a field added after the listing mark would need a new size here.
  std::vector<std::string> t(kAtlasListingMark);
  t[kAtlasPrefixes - 1] = v.prefixes;
  t[kAtlasContinent - 1] = v.continent;
  t[kAtlasPlaceName - 1] = v.placeName;
  t[kAtlasLonDegrees - 1] = NumberText(static_cast<float>(v.lonDegrees));
  t[kAtlasLonMinutes - 1] = NumberText(static_cast<float>(v.lonMinutes));
  t[kAtlasLonLetter - 1] = std::string(1, v.lonLetter);
  t[kAtlasLatDegrees - 1] = NumberText(static_cast<float>(v.latDegrees));
  t[kAtlasLatMinutes - 1] = NumberText(static_cast<float>(v.latMinutes));
  t[kAtlasLatLetter - 1] = std::string(1, v.latLetter);
  t[kAtlasCqZone - 1] = NumberText(v.cqZone);
  t[kAtlasListingMark - 1] = std::string(1, v.listingMark);
  return t;
}

AtlasValues ValuesOfFieldTexts(const std::vector<std::string>& texts, const AtlasValues& v) {
  // Starting from a copy keeps the second zone, UTC offset and spare flag, which have no field on
  // the forms; otherwise a save would reset them.
  AtlasValues out = v;
  auto text = [&](int field) -> std::string {
    // A field beyond the end of the list reads as empty text instead of indexing out of bounds.
    return static_cast<size_t>(field) <= texts.size() ? texts[static_cast<size_t>(field - 1)] : std::string();
  };
  out.prefixes = text(kAtlasPrefixes);
  out.continent = text(kAtlasContinent);
  out.placeName = text(kAtlasPlaceName);
  out.lonDegrees = WholeNumber(text(kAtlasLonDegrees));
  out.lonMinutes = WholeNumber(text(kAtlasLonMinutes));
  out.lonLetter = FirstOf(text(kAtlasLonLetter), v.lonLetter);
  out.latDegrees = WholeNumber(text(kAtlasLatDegrees));
  out.latMinutes = WholeNumber(text(kAtlasLatMinutes));
  out.latLetter = FirstOf(text(kAtlasLatLetter), v.latLetter);
  out.cqZone = NumberValue(text(kAtlasCqZone));
  // Unlike the hemisphere letters, which keep their old value when the text is empty, an emptied
  // mark becomes a blank, so the user can remove it.
  out.listingMark = FirstOf(text(kAtlasListingMark), ' ');
  return out;
}

}  // namespace hz
