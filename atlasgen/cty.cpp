/*
 * Turns the text of the country file into entities plus two maps that give the owner of a listed
 * prefix or whole call. ParseCty walks the text once, cutting it at ";" into records, and each
 * record into eight header fields and a comma-separated list; Trim, Number and Zone read the
 * single fields. The maps hold indexes into the entity vector, so its order must not change after
 * parsing. A fault throws, and no partial result is returned.
 */
#include "atlasgen/cty.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hz::atlasgen {

// The mark goes first, then everything from the first "/" on: "*IT9" gives "IT9" and "3D2/c" gives
// "3D2".
std::string CleanPrimary(std::string_view primary) {
  std::string p(primary);
  if (!p.empty() && p[0] == '*') p.erase(0, 1);
  size_t slash = p.find('/');
  if (slash != std::string::npos) p.resize(slash);
  return p;
}

bool IsCallText(std::string_view s) {
  // An empty text must fail: ParseCty relies on it to refuse a token such as "=" or "(5)", whose
  // base is empty.
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '/'))
      return false;
  return true;
}

namespace {

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

double Number(const std::string& text, const std::string& what, int record) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12x" leaves end short of the
  // terminator; "nan" and "inf" do parse and need the finite test.
  if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(v))
    throw std::runtime_error("cty.dat record " + std::to_string(record) + ": bad " + what + " \"" + text + "\"");
  return v;
}

// A zone number, 0 to 99.
int Zone(const std::string& text, const std::string& what, int record) {
  double v = Number(text, what, record);
  if (v < 0 || v > 99) throw std::runtime_error("cty.dat record " + std::to_string(record) + ": " + what + " out of range");
  // A fraction is cut off: 14.5 becomes 14.
  return static_cast<int>(v);
}

}  // namespace

CtyFile ParseCty(std::string_view text) {
  CtyFile f;
  int record = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t semi = text.find(';', at);
    std::string_view chunk = text.substr(at, semi == std::string_view::npos ? std::string_view::npos : semi - at);
    at = semi == std::string_view::npos ? text.size() : semi + 1;
    if (Trim(chunk).empty()) continue;
    ++record;
    // Tested after the blank check, so white space behind the last ";" passes but an unfinished
    // record does not.
    if (semi == std::string_view::npos)
      throw std::runtime_error("cty.dat record " + std::to_string(record) + ": no closing \";\"");
    // The header: eight fields, each ended by ":".
    std::vector<std::string> fields;
    size_t pos = 0;
    while (fields.size() < 8) {
      size_t colon = chunk.find(':', pos);
      if (colon == std::string_view::npos)
        throw std::runtime_error("cty.dat record " + std::to_string(record) + ": header has fewer than 8 fields");
      fields.push_back(Trim(chunk.substr(pos, colon - pos)));
      pos = colon + 1;
    }
    CtyEntity e;
    e.name = fields[0];
    if (e.name.empty()) throw std::runtime_error("cty.dat record " + std::to_string(record) + ": empty name");
    e.cqZone = Zone(fields[1], "CQ zone", record);
    e.ituZone = Zone(fields[2], "ITU zone", record);
    e.continent = fields[3];
    e.lat = Number(fields[4], "latitude", record);
    e.lonWest = Number(fields[5], "longitude", record);
    e.utcWest = Number(fields[6], "UTC offset", record);
    e.primary = fields[7];
    if (std::fabs(e.lat) > 90 || std::fabs(e.lonWest) > 180 || std::fabs(e.utcWest) > 15)
      throw std::runtime_error("cty.dat record " + std::to_string(record) + " (" + e.name + "): value out of range");
    // The prefix list.
    std::string_view body = chunk.substr(pos);
    size_t tokenAt = 0;
    while (tokenAt <= body.size()) {
      size_t comma = body.find(',', tokenAt);
      std::string token = Trim(body.substr(tokenAt, comma == std::string_view::npos ? std::string_view::npos : comma - tokenAt));
      tokenAt = comma == std::string_view::npos ? body.size() + 1 : comma + 1;
      if (token.empty()) continue;
      bool exact = token[0] == '=';
      if (exact) token.erase(0, 1);
      size_t cut = token.find_first_of("([<{~");
      std::string base = token.substr(0, cut);
      if (!IsCallText(base))
        throw std::runtime_error("cty.dat record " + std::to_string(record) + " (" + e.name + "): bad prefix \"" + token + "\"");
      size_t bracket = token.find('[');
      if (!exact && bracket != std::string::npos) {
        size_t close = token.find(']', bracket);
        long zone = close == std::string::npos ? -1 : std::strtol(token.c_str() + bracket + 1, nullptr, 10);
        // An override that is unclosed or outside 0 to 99 is dropped without an error; the prefix
        // itself is still listed.
        if (zone >= 0 && zone <= 99) e.prefixItu[base] = static_cast<int>(zone);
      }
      if (exact) {
        e.exact.push_back(base);
        // The entity is pushed only after its list is read, so the current size is the index it
        // will get. emplace leaves the earlier owner in place when a later record repeats the
        // call.
        f.exactOwner.emplace(base, static_cast<int>(f.entities.size()));
      } else {
        e.prefixes.push_back(base);
        f.prefixOwner.emplace(base, static_cast<int>(f.entities.size()));
      }
    }
    f.entities.push_back(std::move(e));
  }
  if (f.entities.empty()) throw std::runtime_error("cty.dat: no entity");
  return f;
}

}  // namespace hz::atlasgen
