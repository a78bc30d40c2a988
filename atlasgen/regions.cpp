/*
 * Reads one country's region table from text. ParseRegionTable takes the entity line aside and
 * splits each other line into fields, which the helpers trim and turn into numbers. A record is
 * appended only after its checks, and the first fault throws, so a caller never gets half a table.
 * The entity line may stand anywhere, and the last one counts.
 */
#include "atlasgen/regions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hz::atlasgen {

namespace {

std::string TrimField(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

double RegionNumber(const std::string& t, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // The number must use up the whole text, so "5x" is refused. An empty text also leaves the end
  // pointer at a closing zero and needs its own test; "inf" and "nan" do parse and fall to the
  // last one.
  if (t.empty() || *end != '\0' || !std::isfinite(v)) throw std::runtime_error(where + ": bad number \"" + t + "\"");
  return v;
}

}  // namespace

RegionTable ParseRegionTable(std::string_view text, const std::string& source) {
  RegionTable t;
  t.source = source;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = source + ":" + std::to_string(lineNo);
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::string s = TrimField(line);
    if (s.empty()) continue;
    if (s.rfind("entity ", 0) == 0) {
      t.entityPrimary = TrimField(s.substr(7));
      continue;
    }
    std::vector<std::string> f;
    size_t at = 0;
    // Empty fields are kept, so the count is the number of bars plus one: eight fields take
    // exactly seven bars.
    for (;;) {
      size_t bar = s.find('|', at);
      f.push_back(TrimField(s.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (f.size() != 8) throw std::runtime_error(where + ": expected 8 fields");
    RegionRecord r;
    r.key = f[0];
    r.prefixes = f[1];
    r.name = f[2];
    r.lat = RegionNumber(f[3], where);
    r.lon = RegionNumber(f[4], where);
    double cq = RegionNumber(f[5], where);
    // The range is tested before the cast, as converting a double too large for int is undefined.
    // The cast drops a fraction: 5.7 becomes 5.
    if (cq < 1 || cq > 40) throw std::runtime_error(where + ": CQ zone out of range");
    r.cqZone = static_cast<int>(cq);
    r.utcEast = RegionNumber(f[6], where);
    std::istringstream areas(f[7]);
    for (std::string a; areas >> a;) r.areas.push_back(a);
    if (r.key.empty() || r.key.size() > 3 || r.prefixes.empty() || r.prefixes.size() > 12)
      throw std::runtime_error(where + ": key of 1 to 3 and prefixes of 1 to 12 characters expected");
    if (r.name.size() < 2 || r.name.size() > 25) throw std::runtime_error(where + ": name of 2 to 25 characters expected");
    for (char c : r.prefixes + r.name)
      if (std::islower(static_cast<unsigned char>(c)) || c == '^' || c == '"')
        throw std::runtime_error(where + ": upper case without \"^\" or quotes expected");
    if (std::fabs(r.lat) > 90 || std::fabs(r.lon) > 180 || std::fabs(r.utcEast) > 14 || r.cqZone < 1 || r.cqZone > 40)
      throw std::runtime_error(where + ": value out of range");
    if (r.areas.empty()) throw std::runtime_error(where + ": no call area");
    bool keyListed = false;
    // An element need only begin with the key, as the lookup matches the same way: key W1 is found
    // in "W1,K1,N1" and would be in "W1A". Elements are not trimmed, so a blank after a comma
    // prevents the match.
    for (size_t p = 0; p <= r.prefixes.size();) {
      size_t comma = r.prefixes.find(',', p);
      std::string e = r.prefixes.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
      if (e.rfind(r.key, 0) == 0) keyListed = true;
      if (comma == std::string::npos) break;
      p = comma + 1;
    }
    if (!keyListed) throw std::runtime_error(where + ": the prefixes must list the key " + r.key);
    t.records.push_back(std::move(r));
  }
  if (t.entityPrimary.empty()) throw std::runtime_error(source + ": no \"entity\" line");
  return t;
}

}  // namespace hz::atlasgen
