// The printer configuration: the escape form of the control strings, reading
// the nine items, and the delivered printer definitions.
#include "print/printer_config.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "print/printer_list.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

// Each int becomes one char, so 248 gives the byte F8 and a 0 stays inside the string, where a
// plain C string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(DecodeEscapes, Cases) {
  // The expected side is a std::string because some results hold a zero byte, as "\\\\12" does.
  struct Case {
    const char* text;
    std::string bytes;
  };
  // A backslash takes the next three characters as one number, and text goes on after them. So
  // "\\027E" is 27 and then E, while "\\27E" uses the E up in the number and yields 27 alone.
  // Fractions round to the nearest whole number, a half to the even one: 2.5 gives 2 and 3.5 gives
  // 4.
  const Case cases[] = {
      {"", ""},
      {"ab", "ab"},
      {"\\027E", Bytes({27, 'E'})},
      {"\\015", Bytes({15})},
      {"\\027@", Bytes({27, 64})},
      {"\\0270", Bytes({27, '0'})},
      {"\\027x\\001", Bytes({27, 'x', 1})},
      {"\\248", Bytes({248})},
      {"\\255", Bytes({255})},
      // The three characters are read as a number whatever they are.
      {"\\\\12", Bytes({0})},
      {"\\abc", Bytes({0})},
      {"\\ 27", Bytes({27})},
      {"\\+27", Bytes({27})},
      {"\\27E", Bytes({27})},
      {"\\2.5", Bytes({2})},
      {"\\3.5", Bytes({4})},
      {"\\2.6", Bytes({3})},
      {"\\-.4", Bytes({0})},
      // Fewer than three characters left: those that remain.
      {"x\\12", Bytes({'x', 12})},
      {"x\\7", Bytes({'x', 7})},
      {"x\\", Bytes({'x', 0})},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = DecodeEscapes(c.text);
    // A refused text yields an empty optional, so the test must stop here before the value is
    // dereferenced.
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.bytes) << c.text;
  }
}

// The limit applies to the number after it is read, so "\\-1" at the end of the text is refused as
// minus one. One bad escape refuses the whole string: in "\\027\\300" the good first escape does
// not save it.
TEST(DecodeEscapes, ValuesOutsideAByteAreRefused) {
  for (const char* text : {"\\256", "\\999", "a\\-01", "\\-1", "\\027\\300"})
    EXPECT_FALSE(DecodeEscapes(text).has_value()) << text;
  EXPECT_TRUE(DecodeEscapes("\\255.4").has_value());  // 255, then ".4"
}

TEST(PrinterConfig, ReadsNineItems) {
  // Eight lines give nine items, because "D,Q" counts as two. Blanks before an opening quote are
  // skipped, and a quoted pair with nothing in it is an empty item.
  ItemReader reader(
      "My printer\r\n\\027@\r\n\"\"\r\n\\015\r\n  \"\"\r\nD,Q\r\n\" \"\r\n'\r\n");
  PrinterConfig c = ReadPrinterConfigItems(reader);
  EXPECT_EQ(c.printerName, "My printer");
  // Reading leaves the escapes as text: this item is still five characters, and only
  // DecodePrinterConfig turns it into two bytes.
  EXPECT_EQ(c.endOfJob, "\\027@");
  EXPECT_EQ(c.startOfJob, "");
  EXPECT_EQ(c.chartMode, "\\015");
  EXPECT_EQ(c.setupExtra, "");
  // A comma leaves the rest of its line as the next item.
  EXPECT_EQ(c.draftMode, "D");
  EXPECT_EQ(c.qualityMode, "Q");
  EXPECT_EQ(c.degreeMark, " ");
  EXPECT_EQ(c.minuteMark, "'");
}

TEST(PrinterConfig, AnEmptyLineLeavesTheFileShortOfItsNinthItem) {
  // There are nine lines, but the empty third one is passed over and not taken as an empty item.
  // Eight items are left, and the read for the ninth runs into the end. This is why an empty
  // control string has to be written as two double quotes.
  ItemReader reader("P\r\n\"\"\r\n\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  try {
    ReadPrinterConfigItems(reader);
    FAIL() << "read nine items";
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kInputPastEnd);
  }
}

TEST(PrinterConfig, DecodesItemsTwoToNine) {
  // The fields are filled in file order, name first and minute mark last, so moving a field in the
  // struct would shift these values.
  PrinterConfig raw{"\\027 name", "\\027@", "\\0276", "\\015", "", "\\027x\\000",
                    "\\027x\\001", "\\248", "'"};
  int bad = 0;
  std::optional<PrinterConfig> c = DecodePrinterConfig(raw, &bad);
  ASSERT_TRUE(c.has_value());
  // The name is plain text and goes through undecoded, even where it looks like an escape.
  EXPECT_EQ(c->printerName, "\\027 name");
  EXPECT_EQ(c->endOfJob, Bytes({27, '@'}));
  EXPECT_EQ(c->startOfJob, Bytes({27, '6'}));
  EXPECT_EQ(c->chartMode, Bytes({15}));
  EXPECT_EQ(c->draftMode, Bytes({27, 'x', 0}));
  EXPECT_EQ(c->qualityMode, Bytes({27, 'x', 1}));
  EXPECT_EQ(c->degreeMark, Bytes({248}));

  // 400 is above 255, so the decoding fails as a whole. The item number reported counts from 1
  // with the name as item 1, which makes the degree mark item 8.
  raw.degreeMark = "\\400";
  EXPECT_FALSE(DecodePrinterConfig(raw, &bad).has_value());
  EXPECT_EQ(bad, 8);
}

// The trailing blanks go before decoding, so an unquoted control string cannot end in a blank; one
// that needs it must be quoted, as the third item is.
TEST(PrinterConfig, BlanksEndingAnUnquotedItemAreNotPartOfIt) {
  ItemReader reader("Laser   \r\n\\027E  \r\n\" \"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\nx \r\n' \r\n");
  PrinterConfig c = ReadPrinterConfigItems(reader);
  EXPECT_EQ(c.printerName, "Laser");
  EXPECT_EQ(c.endOfJob, "\\027E");
  EXPECT_EQ(c.startOfJob, " ");  // in double quotes: kept
  EXPECT_EQ(c.degreeMark, "x");
  EXPECT_EQ(c.minuteMark, "'");
}

// LoadPrinterConfig reports a bad file through the problem text and not by an exception, so each
// case checks both that no configuration came back and the exact wording shown to the user.
TEST(PrinterConfig, TheMainProgramsReadingNamesWhatIsWrong) {
  // The configuration is opened by a relative name, so the work directory has to be in place
  // before the first file is removed or written.
  test::WorkDir dir;
  const std::string nine = "P\r\n\\027@\r\n\\027@\r\n\\015\r\n\"\"\r\n\"\"\r\n\"\"\r\n\\248\r\n'\r\n";
  const struct {
    const char* file;  // nullptr: no hzntprtr.cfg
    const char* problem;
  } cases[] = {
      {nullptr, "There is no printer configuration (hzntprtr.cfg). Choose a printer with (C)onfigure printer."},
      {"P\r\n\"\"\r\n\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n",
       "hzntprtr.cfg holds 8 of its nine items. Choose the printer again with (C)onfigure printer."},
      {"", "hzntprtr.cfg holds 0 of its nine items. Choose the printer again with (C)onfigure printer."},
      {"P\r\n\"\"\r\n\\027\\300\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n",
       "Item 3 of hzntprtr.cfg holds the escape \\300, which is not a byte (0 to 255)."},
  };
  for (const auto& c : cases) {
    // The file of the previous case must go first, as the case with nullptr writes none and needs
    // it absent. A missing file and an empty one give different messages.
    std::remove("hzntprtr.cfg");
    if (c.file) test::WriteTestFile("hzntprtr.cfg", c.file);
    const PrinterConfigRead read = LoadPrinterConfig();
    EXPECT_FALSE(read.config.has_value());
    EXPECT_EQ(read.problem, c.problem);
  }
  // A good file after the faulty ones loads normally, and the result is already decoded: the text
  // \\248 has become a single byte.
  test::WriteTestFile("hzntprtr.cfg", nine);
  const PrinterConfigRead read = LoadPrinterConfig();
  ASSERT_TRUE(read.config.has_value()) << read.problem;
  EXPECT_EQ(read.config->chartMode, Bytes({15}));
  EXPECT_EQ(read.config->degreeMark, Bytes({248}));
}

// ---- The delivered definitions --------------------------------------------

std::string ReadSource(const std::string& path) {
  // Binary mode keeps the CR LF pairs as they are on disk, which the tests below compare byte for
  // byte. The path starts at the source tree, so the working directory does not matter. A file
  // that cannot be opened gives an empty string.
  std::ifstream f(std::string(HZ_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The configuration as the main program reads it from a block's lines.
PrinterConfig ConfigOf(const PrinterEntry& printer) {
  ItemReader reader(PrinterConfigText(printer));
  std::optional<PrinterConfig> c = DecodePrinterConfig(ReadPrinterConfigItems(reader));
  // An ASSERT cannot be used in a function that returns a value, so a failed decode is recorded
  // here and an empty configuration is returned for the caller's own checks to go on with.
  EXPECT_TRUE(c.has_value()) << printer.name;
  return c.value_or(PrinterConfig{});
}

TEST(DeliveredPrinters, EveryBlockIsWhole) {
  const std::string def = ReadSource("data/hzntprtr.def");
  // The next check takes size() - 2, which would wrap round on an empty string and make substr
  // throw.
  ASSERT_FALSE(def.empty());
  // CR LF after every line, and nothing but CR LF.
  EXPECT_EQ(def.substr(def.size() - 2), "\r\n");
  // Both directions are needed: the first test finds an LF without its CR, the second a CR without
  // its LF.
  for (size_t i = 0; i < def.size(); ++i) {
    if (def[i] == '\n') {
      EXPECT_TRUE(i > 0 && def[i - 1] == '\r') << "at " << i;
    }
    if (def[i] == '\r') {
      EXPECT_TRUE(i + 1 < def.size() && def[i + 1] == '\n') << "at " << i;
    }
  }
  ItemReader reader(def);
  std::vector<PrinterEntry> list;
  ASSERT_EQ(ReadPrinterList(reader, list), PrinterListRead::kOk);
  EXPECT_GE(list.size(), 5u);
  for (const PrinterEntry& p : list) {
    // The name counts as one of the nine lines, matching the nine items that
    // ReadPrinterConfigItems takes.
    EXPECT_EQ(p.lines.size(), 9u) << p.name;
    EXPECT_LE(p.name.size(), 44u) << p.name;
    // The main program reads the name as an item: no comma, no leading blank
    // or quote, so it reads back whole.
    EXPECT_EQ(ConfigOf(p).printerName, p.name);
    // Empty control strings are written as two double quotes.
    for (const std::string& line : p.lines) EXPECT_FALSE(line.empty()) << p.name;
    // One character each, so the chart's columns line up.
    EXPECT_EQ(ConfigOf(p).degreeMark.size(), 1u) << p.name;
    EXPECT_EQ(ConfigOf(p).minuteMark.size(), 1u) << p.name;
  }
}

// Building the escape byte apart from the text matters for strings such as Esc("E"): in one
// literal, "\\x1bE" would take the E as a further hex digit. The text ends at its first zero, so
// zero parameters are added with Bytes({0}).
std::string Esc(std::string_view rest) {
  std::string s(1, '\x1b');
  s.append(rest);
  return s;
}

TEST(DeliveredPrinters, ControlStrings) {
  // The minute mark is left out because it is the same for all the printers and is checked on its
  // own below.
  struct Expected {
    std::string endOfJob, startOfJob, chartMode, setupExtra, draftMode, qualityMode, degreeMark;
  };
  const std::string deg = Bytes({248});
  // The definitions are looked up by name, so their order in the file is free here. Example:
  // Esc("@") + Esc("t") + Bytes({1}) stands for the five bytes 27, 64, 27, 116, 1.
  const std::map<std::string, Expected> expected = {
      {"Plain text with the degree sign (for PDF)", {"", "", "", "", "", "", deg}},
      {"Plain text (no control codes)", {"", "", "", "", "", "", " "}},
      {"Epson 9-pin draft only (FX-80 RX-80 MX-80)",
       {Esc("@"), Esc("@"), "\x0f", "", "", "", " "}},
      {"Epson 9-pin ESC/P with NLQ (FX-850 LX-800)",
       {Esc("@"), Esc("@") + Esc("t") + Bytes({1}), "\x0f", "", Esc("x") + Bytes({0}),
        Esc("x") + Bytes({1}), deg}},
      {"Epson 24-pin ESC/P2 (LQ series)",
       {Esc("@"), Esc("@") + Esc("t") + Bytes({1}), "\x0f", Esc("k") + Bytes({0}),
        Esc("x") + Bytes({0}), Esc("x") + Bytes({1}), deg}},
      {"IBM Proprinter II / XL / X24",
       {"\x12", Esc("6") + "\x12", "\x0f", "", Esc("I") + Bytes({0}), Esc("I") + Bytes({2}), deg}},
      {"HP LaserJet PCL 5 (chart in landscape)",
       {Esc("E"), Esc("E") + Esc("(10U"),
        Esc("&l1O") + Esc("(s0p12h10v0s0b3T") + Esc("&l8D") + Esc("&l1E") + Esc("&l62F"), "", "",
        "", deg}},
      {"HP LaserJet PCL 5 (chart condensed)",
       {Esc("E"), Esc("E") + Esc("(10U"), Esc("(s0p16.67h8.5v0s0b0T") + Esc("&l2E") + Esc("&l62F"),
        "", "", "", deg}},
  };
  ItemReader reader(ReadSource("data/hzntprtr.def"));
  std::vector<PrinterEntry> list;
  ReadPrinterList(reader, list);
  // With equal counts and each name looked up below, a printer added to the file or renamed there
  // fails until this table follows.
  ASSERT_EQ(list.size(), expected.size());
  for (const PrinterEntry& p : list) {
    auto it = expected.find(p.name);
    // The iterator is dereferenced on the next line, which is not allowed at end().
    ASSERT_NE(it, expected.end()) << p.name;
    const Expected& e = it->second;
    const PrinterConfig c = ConfigOf(p);
    EXPECT_EQ(c.endOfJob, e.endOfJob) << p.name;
    EXPECT_EQ(c.startOfJob, e.startOfJob) << p.name;
    EXPECT_EQ(c.chartMode, e.chartMode) << p.name;
    EXPECT_EQ(c.setupExtra, e.setupExtra) << p.name;
    EXPECT_EQ(c.draftMode, e.draftMode) << p.name;
    EXPECT_EQ(c.qualityMode, e.qualityMode) << p.name;
    EXPECT_EQ(c.degreeMark, e.degreeMark) << p.name;
    EXPECT_EQ(c.minuteMark, "'") << p.name;
  }
}

// The delivered set-up is the first definition: plain text whose degree mark
// is the code page's degree sign, which the PDF shows (a printer without
// control codes that lacks the sign has the second).
TEST(DeliveredPrinters, ConfigurationIsThePlainPrinterWithTheDegreeSign) {
  ItemReader reader(ReadSource("data/hzntprtr.def"));
  std::vector<PrinterEntry> list;
  ReadPrinterList(reader, list);
  // Both of the first two entries are indexed below, so a shorter list must stop the test.
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Plain text with the degree sign (for PDF)");
  EXPECT_EQ(list[1].name, "Plain text (no control codes)");
  // The delivered configuration must equal the text generated from the first block byte for byte,
  // so a change to that block has to be carried over to hzntprtr.cfg as well.
  EXPECT_EQ(ReadSource("data/hzntprtr.cfg"), PrinterConfigText(list[0]));
  ItemReader config(ReadSource("data/hzntprtr.cfg"));
  const std::optional<PrinterConfig> c = DecodePrinterConfig(ReadPrinterConfigItems(config));
  ASSERT_TRUE(c.has_value());
  // F8 is 248, the byte that the escape \\248 decodes to.
  EXPECT_EQ(c->degreeMark, "\xF8");
  EXPECT_EQ(c->minuteMark, "'");
}

}  // namespace
}  // namespace hz
