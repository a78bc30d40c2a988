#pragma once
// `hzcalc --json`: each result of a subcommand as one JSON object on a line of
// its own, for scripts and loggers. The dispatcher marks the output stream;
// a subcommand asks JsonWanted(out) and, when it is set, builds each result as
// a JsonObject and prints it with PrintJson instead of its plain line:
//
//   if (JsonWanted(out))
//     PrintJson(out, JsonObject().Number("km", d.km, 1).Text("grid", locator));
//   else
//     out << ... << '\n';
//
// Texts are the system's CP437 bytes and come out as UTF-8 (the degree sign
// 248 as U+00B0), escaped as JSON requires. Numbers keep the decimals of the
// plain line; a value that is not finite is null.
#include <iosfwd>
#include <string>
#include <string_view>
#include <span>

namespace hz {

// Whether the dispatcher asked for JSON on this stream (hzcalc --json).
bool JsonWanted(std::ostream& out);
void SetJsonWanted(std::ostream& out, bool wanted);

// A number with a fixed count of decimals, as printf's %.*f; a value that
// rounds to zero has no minus sign. The plain lines and the JSON share it.
std::string Fixed(double v, int decimals);

// A CP437 text as a quoted JSON string: '"', '\\' and the control characters
// escaped, the bytes from 128 up as the characters they show, in UTF-8.
std::string JsonQuoted(std::string_view cp437);

// One JSON object, its members in the order they are added. Each adder takes
// the member's name (plain ASCII, as the manual page names it).
class JsonObject {
 public:
  JsonObject& Text(std::string_view name, std::string_view cp437);
  JsonObject& Number(std::string_view name, double v, int decimals);
  JsonObject& Integer(std::string_view name, long long v);
  JsonObject& Bool(std::string_view name, bool v);
  JsonObject& Null(std::string_view name);
  JsonObject& Texts(std::string_view name, std::span<const std::string> cp437);
  JsonObject& Numbers(std::string_view name, std::span<const double> values, int decimals);
  JsonObject& Object(std::string_view name, const JsonObject& member);
  JsonObject& Objects(std::string_view name, std::span<const JsonObject> members);

  // The object as one line of JSON, without a line end.
  std::string Str() const;

 private:
  JsonObject& Member(std::string_view name, std::string_view json);
  std::string body_;
};

// The object and a line end.
void PrintJson(std::ostream& out, const JsonObject& object);

}  // namespace hz
