// The calculator's JSON lines: escaping of the system's CP437 texts and the
// objects the subcommands build.
#include "tools/hzcalc/json.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hz {
namespace {

// Compares exact strings with what JsonQuoted, a JsonObject chain and PrintJson produce, then
// checks the JSON mark that SetJsonWanted puts on a stream and JsonWanted reads back. Texts go in
// as CP437 bytes and are expected as escaped UTF-8. The tests share no state and can run in any
// order.
TEST(HzcalcJson, QuotesCp437TextsAsEscapedUtf8) {
  struct Case {
    // A std::string rather than a C string, because the length must travel with the bytes: the
    // rows built with a count of 3 or 1 hold control characters, and one is a lone NUL.
    std::string cp437;
    const char* json;
  };
  // The split literals such as "24\xf8" "0'E" are needed: a hex escape takes in every hex digit
  // that follows, so \xf80 would be read as one number.
  const Case cases[] = {
      {"", R"("")"},
      {"KOREA, SOUTH", R"("KOREA, SOUTH")"},
      {"A \"B\" C", R"("A \"B\" C")"},
      {"C:\\HZNT", R"("C:\\HZNT")"},
      {"a/b", R"("a/b")"},                                    // no escape needed
      {"1\t2\r\n", R"("1\t2\r\n")"},
      {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {std::string("\0", 1), R"("\u0000")"},                  // a NUL stays one, not the end
      {"24\xf8" "0'E", "\"24\xc2\xb0" "0'E\""},               // the degree sign 248 is U+00B0
      {"\x81\x9b\xe1\xdb", "\"\xc3\xbc\xc2\xa2\xc3\x9f\xe2\x96\x88\""},  // u-umlaut, cent, sharp s, block
  };
  for (const Case& c : cases) EXPECT_EQ(JsonQuoted(c.cp437), c.json) << c.cp437;
}

TEST(HzcalcJson, ObjectsKeepTheOrderAndTheDecimalsOfThePlainLine) {
  const std::vector<std::string> labels = {"00", "02"};
  // With one decimal 1.005 becomes 1.0, -0.001 becomes 0.0 without its sign, and 2 gains its
  // decimal as 2.0.
  const std::vector<double> values = {1.005, -0.001, 2};
  const std::vector<JsonObject> inner = {JsonObject().Integer("k", 1), JsonObject()};
  // A value that is not a number must come out as null, since JSON has no NaN. Keys are escaped
  // like values, as the key with the quotes shows.
  const JsonObject o = JsonObject()
                           .Number("km", 5688.04, 1)
                           .Number("zero", -0.004, 2)  // rounds to 0.00: no minus sign
                           .Number("none", 0.0 / 0.0, 2)
                           .Integer("hops", -2)
                           .Bool("yes", true)
                           .Null("grid")
                           .Text("name \"x\"", "\xf8")
                           .Texts("labels", labels)
                           .Numbers("v", values, 1)
                           .Object("o", JsonObject().Text("a", "b"))
                           .Objects("list", inner);
  EXPECT_EQ(o.Str(),
            R"({"km":5688.0,"zero":0.00,"none":null,"hops":-2,"yes":true,"grid":null,)"
            "\"name \\\"x\\\"\":\"\xc2\xb0\","
            R"("labels":["00","02"],"v":[1.0,0.0,2.0],"o":{"a":"b"},"list":[{"k":1},{}]})");
  EXPECT_EQ(JsonObject().Str(), "{}");
  std::ostringstream out;
  PrintJson(out, JsonObject().Integer("a", 1));
  EXPECT_EQ(out.str(), "{\"a\":1}\n");
}

TEST(HzcalcJson, TheMarkBelongsToItsStream) {
  std::ostringstream a, b;
  EXPECT_FALSE(JsonWanted(a));
  SetJsonWanted(a, true);
  EXPECT_TRUE(JsonWanted(a));
  // Both streams live at once, so a mark kept in one global flag would fail here.
  EXPECT_FALSE(JsonWanted(b));
  SetJsonWanted(a, false);
  EXPECT_FALSE(JsonWanted(a));
}

}  // namespace
}  // namespace hz
