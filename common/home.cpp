/*
 * Reads the home record from its text lines, checks it, and turns it back into text with an
 * editor's changes worked in. ReadHomeRecord takes one line at a time through HomeLines and fills
 * the fields in file order, stopping early when fewer lines are asked for; HomeRecordText writes
 * the fields in that same order, so the two must change together. For an edit, HomeEditOf takes
 * the editable values out of a record as read, and HomeRecordForRewrite merges them into a copy
 * ready for HomeRecordText.
 */
#include "common/home.h"

#include <cfloat>
#include <cmath>

#include "common/files.h"
#include "core/number_text.h"

namespace hz {

namespace {

// The lines of the record one at a time, each taken apart into its items on
// its own, so that a line short of an item never borrows one from the next.
class HomeLines {
 public:
  // Keeps a reference to the reader, which must outlive this object.
  HomeLines(ItemReader& in, std::string file) : in_(in), file_(std::move(file)) {}

  // Record line `line` (from 1), which must hold at least `need` items. Lines
  // of blanks only are passed over, as the item rules pass over empty lines;
  // errors name the line of the file.
  void Next(int line, size_t need) {
    for (;;) {
      if (in_.AtEndOfFile())
        throw FileError{kInputPastEnd, file_, "line " + std::to_string(line) + " is missing"};
      items_ = ItemsOfLine(in_.ReadLine());
      ++fileLine_;
      if (!items_.empty()) break;
    }
    next_ = 0;
    if (items_.size() < need)
      throw FileError{kInputPastEnd, file_,
                      "line " + std::to_string(fileLine_) + " has " + std::to_string(items_.size()) +
                          (items_.size() == 1 ? " item of " : " items of ") + std::to_string(need)};
  }
  // Neither this nor Number checks the index: after Next(line, need), take at most `need` items in
  // all. Surplus items on a line are ignored.
  std::string Text() { return items_[next_++]; }
  float Number() { return NumberValue(items_[next_++]); }
  int FileLine() const { return fileLine_; }
  const std::string& File() const { return file_; }

 private:
  ItemReader& in_;
  std::string file_;
  std::vector<std::string> items_;
  size_t next_ = 0;
  int fileLine_ = 0;
};

std::string ValueText(float v) {
  const std::string t = NumberText(v);
  // Drops the leading blank of the number text, which would double the blank in a message.
  return t[0] == ' ' ? t.substr(1) : t;
}

[[noreturn]] void OutOfRange(const std::string& file, int line, const std::string& what) {
  throw FileError{kValueOutOfRange, file, "line " + std::to_string(line) + ": " + what};
}

void CheckPosition(const std::string& file, int line, float lat, float lon) {
  // Written as a negated comparison so that a NaN, for which each comparison is false, is refused
  // as well.
  if (!(std::fabs(lat) <= 90.0f)) OutOfRange(file, line, "latitude " + ValueText(lat) + " is beyond 90");
  if (!(std::fabs(lon) <= 180.0f)) OutOfRange(file, line, "longitude " + ValueText(lon) + " is beyond 180");
}

void CheckOffset(const std::string& file, int line, float hours, float minutes, const std::string& letter) {
  if (!(hours >= 0.0f && hours <= 24.0f))
    OutOfRange(file, line, "hours " + ValueText(hours) + " are not 0 to 24");
  if (!(minutes >= 0.0f && minutes <= 59.0f))
    OutOfRange(file, line, "minutes " + ValueText(minutes) + " are not 0 to 59");
  // Cuts the quoted text to 12 characters, so a damaged line cannot swell the message.
  if (letter != "E" && letter != "W") OutOfRange(file, line, "letter " + letter.substr(0, 12) + " is not E or W");
}

}  // namespace

// The Next calls must stay in file order, each with a count that covers the items taken after it.
// The range checks wait until all wanted lines are read, so a short or missing line is reported
// before a bad value.
HomeRecord ReadHomeRecord(ItemReader& in, int lines) {
  HomeLines l(in, in.Name());
  HomeRecord r;
  l.Next(1, 4);
  // Kept now because FileLine moves on with each Next, while the check of this line's position
  // comes at the end.
  const int line1 = l.FileLine();
  r.latitude = l.Number();
  r.longitude = l.Number();
  r.carried1 = l.Number();
  r.carried2 = l.Number();
  int line = 2;
  for (AntennaLine& a : r.antennas) {
    l.Next(line++, 3);
    a.height = l.Number();
    a.polarization = l.Text();
    a.gain = l.Number();
  }
  l.Next(18, 3);
  r.power = l.Number();
  r.minElevation = l.Number();
  r.line18Text = l.Text();
  l.Next(19, 5);
  r.editorCallSign = l.Text();
  r.editorQth = l.Text();
  r.adapter = l.Number();
  r.monochrome = l.Number();
  r.homeChanged = l.Number();
  // A caller wanting fewer lines gets the record here, without range checks; the later fields keep
  // their defaults.
  if (lines < kHomeLinesMain) return r;
  l.Next(20, 4);
  const int line20 = l.FileLine();
  r.callSign = l.Text();
  r.qth = l.Text();
  r.homeLatitude = l.Number();
  r.homeLongitude = l.Number();
  l.Next(21, 8);
  const int line21 = l.FileLine();
  r.utcHours = l.Number();
  r.utcMinutes = l.Number();
  r.utcLetter = l.Text();
  r.localHours = l.Number();
  r.localMinutes = l.Number();
  r.localLetter = l.Text();
  r.line21Text7 = l.Text();
  r.line21Text8 = l.Text();
  if (lines >= kHomeLinesEditor) {
    l.Next(22, 2);
    r.line22Text = l.Text();
    r.line22Flag = l.Text();
  }
  // Each reader refuses what it would use and could not show rightly: the
  // main program line 20's position and both offsets of line 21, the home
  // editor line 1's position and the first offset.
  const std::string& file = l.File();
  if (lines >= kHomeLinesEditor) {
    CheckPosition(file, line1, r.latitude, r.longitude);
    CheckOffset(file, line21, r.utcHours, r.utcMinutes, r.utcLetter);
  } else {
    CheckPosition(file, line20, r.homeLatitude, r.homeLongitude);
    CheckOffset(file, line21, r.utcHours, r.utcMinutes, r.utcLetter);
    CheckOffset(file, line21, r.localHours, r.localMinutes, r.localLetter);
  }
  return r;
}

HomeRecord LoadHomeRecord(int lines) {
  auto in = OpenItems(kHomeFile);
  return ReadHomeRecord(*in, lines);
}

namespace {

struct LineWriter {
  std::string line;
  void Number(float x) {
    // An item puts the comma before itself unless it starts the line, so no comma trails at the
    // end.
    if (!line.empty()) line += ',';
    line += NumberText(x);
    line += ' ';
  }
  void Text(std::string_view t) {
    if (!line.empty()) line += ',';
    line += ItemText(t);
  }
  void End(std::string& out) {
    AppendLine(out, line);
    line.clear();
  }
};

// Swaps each comma for one blank, so the text keeps its length: "Bonn, DL" becomes "Bonn  DL".
std::string CommasToBlanks(std::string t) {
  for (char& c : t)
    if (c == ',') c = ' ';
  return t;
}

}  // namespace

std::string HomeRecordText(const HomeRecord& r) {
  std::string out;
  LineWriter w;
  w.Number(r.latitude);
  w.Number(r.longitude);
  w.Number(r.carried1);
  w.Number(r.carried2);
  w.End(out);
  for (const AntennaLine& a : r.antennas) {
    w.Number(a.height);
    w.Text(a.polarization);
    w.Number(a.gain);
    w.End(out);
  }
  w.Number(r.power);
  w.Number(r.minElevation);
  w.Text(r.line18Text);
  w.End(out);
  w.Text(r.editorCallSign);
  w.Text(r.editorQth);
  w.Number(r.adapter);
  w.Number(r.monochrome);
  w.Number(r.homeChanged);
  w.End(out);
  w.Text(r.callSign);
  w.Text(r.qth);
  w.Number(r.homeLatitude);
  w.Number(r.homeLongitude);
  w.End(out);
  w.Number(r.utcHours);
  w.Number(r.utcMinutes);
  w.Text(r.utcLetter);
  w.Number(r.localHours);
  w.Number(r.localMinutes);
  w.Text(r.localLetter);
  w.Text(r.line21Text7);
  w.Text(r.line21Text8);
  w.End(out);
  w.Text(r.line22Text);
  w.Text(r.line22Flag);
  w.End(out);
  return out;
}

HomeEdit HomeEditOf(const HomeRecord& asRead) {
  HomeEdit e;
  e.callSign = asRead.editorCallSign;
  e.qth = asRead.editorQth;
  e.latitude = asRead.latitude;
  e.longitude = asRead.longitude;
  e.utcHours = asRead.utcHours;
  e.utcMinutes = asRead.utcMinutes;
  e.utcLetter = asRead.utcLetter;
  return e;
}

// Rounds to whole feet: 10 m gives 32.8 and so 33. Worked in double, so the product of a large
// float stays finite and can be capped.
float HeightInFeet(float metres) {
  const double feet = std::nearbyint(static_cast<double>(metres) * 3.28);  // half to even
  // NaN and infinity become 0, so the caps below see finite values only.
  if (!std::isfinite(feet)) return 0.0f;
  if (feet > FLT_MAX) return FLT_MAX;
  if (feet < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(feet);
}

float FeetToMetres(float feet) { return static_cast<float>(static_cast<double>(feet) / 3.28); }

HomeRecord HomeRecordForRewrite(const HomeRecord& asRead, const HomeEdit& edit) {
  HomeRecord w = asRead;
  const std::string call = CommasToBlanks(edit.callSign);
  const std::string qth = CommasToBlanks(edit.qth);
  w.latitude = edit.latitude;
  w.longitude = edit.longitude;
  // Heights go through whole feet and back, so 10 m is stored as 33 / 3.28, about 10.06 m. A
  // second rewrite gives 33 feet again, so the value does not drift.
  for (AntennaLine& a : w.antennas) a.height = FeetToMetres(HeightInFeet(a.height));
  w.editorCallSign = call;
  w.editorQth = qth;
  if (w.adapter == 0.0f) w.monochrome = 1.0f;
  // Compared with the record as read: a longitude moved from 10 to 11.5 sets the flag, while 10 to
  // 11 does not, as the limit itself is excluded. Otherwise homeChanged keeps the value it had.
  if (w.adapter != asRead.adapter || w.monochrome != asRead.monochrome ||
      std::fabs(static_cast<double>(edit.longitude) - asRead.longitude) > 1.0)
    w.homeChanged = -1.0f;
  w.callSign = call;
  w.qth = qth;
  w.homeLatitude = edit.latitude;
  w.homeLongitude = edit.longitude;
  // The edit holds one offset, so the UTC and local fields both get it and any earlier difference
  // between them is gone.
  w.utcHours = w.localHours = edit.utcHours;
  w.utcMinutes = w.localMinutes = edit.utcMinutes;
  w.utcLetter = w.localLetter = edit.utcLetter;
  w.line21Text8 = w.line21Text7;
  // "N" followed by blanks is still "N".
  w.line22Flag.assign(1, TrimRight(asRead.line22Flag) == "N" ? 'N' : 'Y');
  return w;
}

}  // namespace hz
