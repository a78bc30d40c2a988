/*
 * Builds JSON objects as text, one member at a time, and keeps on the stream itself a mark for
 * whether JSON is wanted there. A JsonObject holds its members already joined by commas: the
 * public adders turn their value into finished JSON and hand it to Member, and Str puts the braces
 * round the result. Texts go through JsonQuoted and doubles through NumberJson, so the escaping
 * and the rule for values that are not finite each sit in one place.
 */
#include "tools/hzcalc/json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "common/pc/cp437.h"

namespace hz {

namespace {

// The slot of the stream's word array that holds the JSON mark.
int JsonWordIndex() {
  // xalloc hands out a new index at each call; the static keeps the first, so that setter and
  // getter use the same slot.
  static const int index = std::ios_base::xalloc();
  return index;
}

std::string NumberJson(double v, int decimals) {
  // JSON has no word for infinity or NaN, and printf's "inf" or "nan" would make the line
  // unreadable to a parser.
  if (!std::isfinite(v)) return "null";
  return Fixed(v, decimals);
}

}  // namespace

// A stream never marked reads 0 here, so plain lines are the default.
bool JsonWanted(std::ostream& out) { return out.iword(JsonWordIndex()) != 0; }

void SetJsonWanted(std::ostream& out, bool wanted) { out.iword(JsonWordIndex()) = wanted ? 1 : 0; }

std::string Fixed(double v, int decimals) {
  // The largest double has 309 digits before the point: with sign, point and end mark that leaves
  // room for 88 decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string text = buf;
  // With one decimal -0.04 prints as "-0.0" and becomes "0.0"; "-0.5" has another digit and keeps
  // its sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string JsonQuoted(std::string_view cp437) {
  std::string json = "\"";
  for (const char c : cp437) {
    // Where char is signed, a byte from 128 up would be negative and pass the test for controls
    // below.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': json += "\\\""; continue;
      case '\\': json += "\\\\"; continue;
      case '\n': json += "\\n"; continue;
      case '\r': json += "\\r"; continue;
      case '\t': json += "\\t"; continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      // The screen shows glyphs for these bytes, but in a text they are
      // controls: kept as what they are, in the escape JSON has for them.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", byte);
      json += buf;
    } else if (byte < 0x80) {
      json += c;
    } else {
      json += Cp437ToUtf8(std::string_view(&c, 1));
    }
  }
  return json + '"';
}

// The value goes in unchanged, so it must be complete JSON; only the name is quoted here. A name
// added twice appears twice.
JsonObject& JsonObject::Member(std::string_view name, std::string_view json) {
  if (!body_.empty()) body_ += ',';
  body_ += JsonQuoted(name);
  body_ += ':';
  body_ += json;
  return *this;
}

JsonObject& JsonObject::Text(std::string_view name, std::string_view cp437) {
  return Member(name, JsonQuoted(cp437));
}

JsonObject& JsonObject::Number(std::string_view name, double v, int decimals) {
  return Member(name, NumberJson(v, decimals));
}

JsonObject& JsonObject::Integer(std::string_view name, long long v) { return Member(name, std::to_string(v)); }

JsonObject& JsonObject::Bool(std::string_view name, bool v) { return Member(name, v ? "true" : "false"); }

JsonObject& JsonObject::Null(std::string_view name) { return Member(name, "null"); }

JsonObject& JsonObject::Texts(std::string_view name, std::span<const std::string> cp437) {
  std::string json = "[";
  for (const std::string& text : cp437) {
    // A size of 1 is the bare bracket, so the first element gets no comma and an empty span gives
    // "[]".
    if (json.size() > 1) json += ',';
    json += JsonQuoted(text);
  }
  return Member(name, json + ']');
}

JsonObject& JsonObject::Numbers(std::string_view name, std::span<const double> values, int decimals) {
  std::string json = "[";
  for (const double v : values) {
    if (json.size() > 1) json += ',';
    json += NumberJson(v, decimals);
  }
  return Member(name, json + ']');
}

// Takes the member's text as it is now; what is added to it later does not show here.
JsonObject& JsonObject::Object(std::string_view name, const JsonObject& member) {
  return Member(name, member.Str());
}

JsonObject& JsonObject::Objects(std::string_view name, std::span<const JsonObject> members) {
  std::string json = "[";
  for (const JsonObject& member : members) {
    if (json.size() > 1) json += ',';
    json += member.Str();
  }
  return Member(name, json + ']');
}

std::string JsonObject::Str() const { return '{' + body_ + '}'; }

void PrintJson(std::ostream& out, const JsonObject& object) { out << object.Str() << '\n'; }

}  // namespace hz
