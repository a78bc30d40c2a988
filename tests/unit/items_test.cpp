/*
 * Pins the rules by which text is split into items and lines, and by which items are written so
 * that they read back. One ItemReader holds the text and a position that each read moves forward,
 * so the order of calls within a test matters. Reading past the end throws FileError, which
 * carries the name given to the constructor. ItemText and AppendLine are the writing side, and
 * ItemText is checked by feeding its result to a reader.
 */
#include "common/items.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/pc/errors.h"

namespace hz {
namespace {

// Asks NoMoreItems before each read, because ReadItem throws at the end instead of returning an
// empty item.
std::vector<std::string> AllItems(std::string text) {
  ItemReader r(std::move(text), "t");
  std::vector<std::string> out;
  while (!r.NoMoreItems()) out.push_back(r.ReadItem());
  return out;
}

TEST(ItemReader, Rules) {
  using V = std::vector<std::string>;
  struct Case {
    // A std::string, not a char pointer: the row with a zero byte gives its length, 5, and would
    // otherwise be cut to nothing.
    std::string text;
    V items;
  } cases[] = {
      {"a,b,c\r\n", V{"a", "b", "c"}},
      {"  a,  b  ,c", V{"a", "b  ", "c"}},                        // leading blanks dropped, trailing kept
      {"a\r\n\r\n\r\n  b\r\n", V{"a", "b"}},                       // empty lines passed over
      {"a,,b", V{"a", "", "b"}},                                   // an empty item between commas
      {"\"x,y\",z", V{"x,y", "z"}},                                // a quote runs to the next quote
      {"\"x\"junk,z", V{"x", "z"}},                                // after the closing quote: passed over
      {"\"a\r\nb\",c", V{"a\r\nb", "c"}},                          // even across a line end
      {"\"open", V{"open"}},                                      // an unclosed quote runs to the end
      {"a\nb\rc", V{"a", "b", "c"}},                               // lone LF and lone CR end lines
      {"a,\r\nb", V{"a", "b"}},                                    // a comma at the line end
      {std::string("\x00\xff\x80,\xfa", 5), V{std::string("\x00\xff\x80", 3), "\xfa"}},
      {"", V{}},
      {"   \r\n  \r\n", V{}},
      {"ab\"c,d", V{"ab\"c", "d"}},                                // a quote inside an item is data
  };
  for (const Case& c : cases) EXPECT_EQ(AllItems(c.text), c.items) << c.text;
}

// The second line holds only blanks, so the second read passes over it, meets the end and throws.
TEST(ItemReader, PastEndIsError62) {
  ItemReader r("a\r\n  \r\n", "hzntATL.XRF");
  EXPECT_EQ(r.ReadItem(), "a");
  try {
    r.ReadItem();
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kInputPastEnd);
    EXPECT_EQ(e.file, "hzntATL.XRF");
    EXPECT_EQ(e.Message(), "Input past end of file");
  }
}

// Unlike ReadItem, ReadLine keeps leading blanks, commas and empty lines.
TEST(ItemReader, Lines) {
  ItemReader r("  one, two\r\n\r\nthree\nfour", "t");
  EXPECT_EQ(r.ReadLine(), "  one, two");
  EXPECT_EQ(r.ReadLine(), "");
  EXPECT_EQ(r.ReadLine(), "three");
  EXPECT_FALSE(r.AtEndOfFile());
  EXPECT_EQ(r.ReadLine(), "four");
  EXPECT_TRUE(r.AtEndOfFile());
  EXPECT_THROW(r.ReadLine(), FileError);
}

TEST(ItemReader, NumbersAndLongLines) {
  ItemReader r(" 45 ,-75.05 ,x\r\n" + std::string(100000, 'Q') + "\r\n", "t");
  EXPECT_FLOAT_EQ(r.ReadNumber(), 45.0f);
  EXPECT_FLOAT_EQ(r.ReadNumber(), -75.05f);
  // Text that is no number reads as 0 and does not throw.
  EXPECT_EQ(r.ReadNumber(), 0.0f);
  EXPECT_EQ(r.ReadItem().size(), 100000u);
  EXPECT_TRUE(r.NoMoreItems());
}

TEST(ItemText, WrittenItemsReadBack) {
  struct Case {
    std::string item;
    std::string written;
  } cases[] = {
      {"W3XYZ", "W3XYZ"},          {"two words", "two words"}, {"trailing  ", "trailing  "},
      {"", "\"\""},                {"a,b", "\"a,b\""},          {" lead", "\" lead\""},
      {"x\r\ny", "\"x\r\ny\""},    {"\"q", "\"q\""},            {"a\"b", "a\"b"},
      {"\xff\x80", "\xff\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemText(c.item), c.written) << c.item;
    ItemReader r(ItemText(c.item) + ",next\r\n", "t");
    const std::string back = r.ReadItem();
    // The item "q is written as "q", whose first quote opens a quoted item, so it comes back as q
    // without the quote.
    if (c.item != "\"q") {
      EXPECT_EQ(back, c.item);
    }
    // Shows that the written form ends where it should and does not swallow the comma after it.
    EXPECT_EQ(r.ReadItem(), "next") << c.item;
  }
}

TEST(AppendLine, EndsWithCrLf) {
  std::string out;
  AppendLine(out, "a,b");
  AppendLine(out, "");
  EXPECT_EQ(out, "a,b\r\n\r\n");
}

}  // namespace
}  // namespace hz
