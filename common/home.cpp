#include "common/home.h"

#include <cfloat>
#include <cmath>

#include "common/files.h"
#include "core/number_text.h"

namespace hz {

HomeRecord ReadHomeRecord(ItemReader& in, int lines) {
  HomeRecord r;
  r.latitude = in.ReadNumber();
  r.longitude = in.ReadNumber();
  r.carried1 = in.ReadNumber();
  r.carried2 = in.ReadNumber();
  for (AntennaLine& a : r.antennas) {
    a.height = in.ReadNumber();
    a.polarization = in.ReadItem();
    a.gain = in.ReadNumber();
  }
  r.power = in.ReadNumber();
  r.minElevation = in.ReadNumber();
  r.line18Text = in.ReadItem();
  r.editorCallSign = in.ReadItem();
  r.editorQth = in.ReadItem();
  r.adapter = in.ReadNumber();
  r.monochrome = in.ReadNumber();
  r.homeChanged = in.ReadNumber();
  if (lines < kHomeLinesMain) return r;
  r.callSign = in.ReadItem();
  r.qth = in.ReadItem();
  r.homeLatitude = in.ReadNumber();
  r.homeLongitude = in.ReadNumber();
  r.utcHours = in.ReadNumber();
  r.utcMinutes = in.ReadNumber();
  r.utcLetter = in.ReadItem();
  r.localHours = in.ReadNumber();
  r.localMinutes = in.ReadNumber();
  r.localLetter = in.ReadItem();
  r.line21Text7 = in.ReadItem();
  r.line21Text8 = in.ReadItem();
  if (lines < kHomeLinesEditor) return r;
  r.line22Text = in.ReadItem();
  r.line22Flag = in.ReadItem();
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

float HeightInFeet(float metres) {
  const double feet = std::nearbyint(static_cast<double>(metres) * 3.28);  // half to even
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
  for (AntennaLine& a : w.antennas) a.height = FeetToMetres(HeightInFeet(a.height));
  w.editorCallSign = call;
  w.editorQth = qth;
  if (w.adapter == 0.0f) w.monochrome = 1.0f;
  if (w.adapter != asRead.adapter || w.monochrome != asRead.monochrome ||
      std::fabs(static_cast<double>(edit.longitude) - asRead.longitude) > 1.0)
    w.homeChanged = -1.0f;
  w.callSign = call;
  w.qth = qth;
  w.homeLatitude = edit.latitude;
  w.homeLongitude = edit.longitude;
  w.utcHours = w.localHours = edit.utcHours;
  w.utcMinutes = w.localMinutes = edit.utcMinutes;
  w.utcLetter = w.localLetter = edit.utcLetter;
  w.line21Text8 = w.line21Text7;
  // "N" followed by blanks is still "N".
  w.line22Flag.assign(1, TrimRight(asRead.line22Flag) == "N" ? 'N' : 'Y');
  return w;
}

}  // namespace hz
