// The printer selection program on the headless device: paging, the page
// before, refused entries, a choice copying its block, leaving without a
// change, and the faults of the definition file.
#include "printsel/hzntslpr.h"

#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/screen_image.h"
#include "printsel/entry.h"
#include "tests/support/headless_run.h"

namespace hz {
namespace {

using test::HeadlessRun;
using test::RunOptions;
using test::WorkDir;

// Its first line is the name of no test printer, so it marks nothing in the list. Tests of a run
// that must change nothing compare the file with this text.
const char* const kOldConfig = "old choice\r\n\"\"\r\n";

// A test screen: every cell a blank in grey on blue, so that what the program
// writes (yellow on magenta) stands out from it.
std::string TestScreenImage(int segment = 0xB800, int offset = 0, size_t length = 4000) {
  // The segment and offset go into the header of the image and say where it is to be loaded. The
  // default length of 4000 bytes is 80 columns by 25 rows by 2 bytes a cell.
  ScreenImage image;
  image.segment = segment;
  image.offset = offset;
  // Text memory alternates character and attribute, so even offsets hold the blank and odd ones
  // the colour.
  for (size_t i = 0; i < length; ++i) image.data.push_back(i % 2 == 0 ? ' ' : 0x17);
  std::vector<std::uint8_t> bytes = EncodeScreenImage(image);
  return std::string(bytes.begin(), bytes.end());
}

// The nine lines of printer n's block; its lines hold blanks and commas that
// must be copied as they are.
std::vector<std::string> BlockLines(int n) {
  std::string name = "Printer " + std::to_string(100 + n).substr(1);
  std::vector<std::string> lines = {name};
  for (int k = 2; k <= 9; ++k) {
    std::string line = "p";
    line += std::to_string(n);
    line += "-";
    line += std::to_string(k);
    lines.push_back(line);
  }
  lines[3] = "  \\027@, x" + std::to_string(n) + "  ";
  // Two quote characters, not an empty line: the copy must keep them as they stand.
  lines[5] = "\"\"";
  return lines;
}

std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

std::string Definitions(int count) {
  std::string out;
  for (int n = 1; n <= count; ++n) out += Lines(BlockLines(n));
  return out;
}

// A working directory with the screen image, a printer configuration to be
// kept or replaced, and an executable "hznt" for the program to start.
struct Slpr {
  WorkDir dir;
  HeadlessRun run;

  // No hzntprtr.def is written here. Each test supplies its own before Run, and the test of the
  // missing file relies on its absence.
  Slpr() {
    dir.Write("hzntslpr.ov1", TestScreenImage());
    dir.Write("hzntprtr.cfg", kOldConfig);
    dir.Write("hznt", "#!/bin/sh\n");
    ::chmod((dir.Path() + "/hznt").c_str(), 0755);
  }
  void Run(const std::string& keys) {
    RunOptions options;
    options.keys = keys;
    options.programDirectory = dir.Path();
    test::Run(run, RunPrinterSelect, options);
  }
  bool StartedMain() const {
    return run.result.end == RunEnd::kStart && run.result.program == "hznt";
  }
  // Running out of keys is not enough by itself, since the error messages also wait for a key; the
  // text of the prompt tells the two apart.
  bool WaitsAtPrompt() const {
    return run.result.end == RunEnd::kKeysUsedUp &&
           run.Text(kPromptRow, kPromptCol, 20) == "Select printer #: ? ";
  }
  // The printer numbers on the list rows, top down, up to the first empty row.
  std::vector<int> Shown() const {
    std::vector<int> numbers;
    for (int row = kFirstListRow; row < kFirstListRow + kPageRows; ++row) {
      // A list row is 48 cells: three for the number, one blank and 44 for the name.
      const std::string cells = run.Text(row, kListCol, 48);
      // Rows after the first blank one are not looked at, so a test that cares about leftovers
      // must check them itself, as ShowsThePage does.
      if (cells == std::string(48, ' ')) break;
      numbers.push_back(std::stoi(cells.substr(0, 3)));
    }
    return numbers;
  }
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  // Both ends are included, and a start above the end gives an empty list.
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The delivered screen and printer list: the list and the prompt fit the frame.
TEST(PrinterSelect, DeliveredScreen) {
  WorkDir dir;
  dir.CopyDelivered();
  HeadlessRun run;
  RunOptions options;
  // The delivered list of eight fits one page, so Enter comes round to that page again. The comma
  // then brings up the refusal, which puts the longest part of the prompt area on the screen to be
  // compared.
  options.keys = "{Enter}1,2{Enter}";
  test::Run(run, RunPrinterSelect, options);
  ASSERT_EQ(run.result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(run.Screen(),
      "╔══════════════════════════════════════════════════════════════════════════════╗\n"
      "║                              H O R I Z O N E T                               ║\n"
      "║                              Printer selection                               ║\n"
      "╟──────────────────────────────────────────────────────────────────────────────╢\n"
      "║                   # Printer                                                  ║\n"
      "║                   1 Plain text with the degree sign (for PDF)    <- in use   ║\n"
      "║                   2 Plain text (no control codes)                            ║\n"
      "║                   3 Epson 9-pin draft only (FX-80 RX-80 MX-80)               ║\n"
      "║                   4 Epson 9-pin ESC/P with NLQ (FX-850 LX-800)               ║\n"
      "║                   5 Epson 24-pin ESC/P2 (LQ series)                          ║\n"
      "║                   6 IBM Proprinter II / XL / X24                             ║\n"
      "║                   7 HP LaserJet PCL 5 (chart in landscape)                   ║\n"
      "║                   8 HP LaserJet PCL 5 (chart condensed)                      ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "║                                                                              ║\n"
      "╟──────────────────────────────────────────────────────────────────────────────╢\n"
      "║    Select printer #: ?                                                       ║\n"
      "║    Redo from start                                                           ║\n"
      "║ Number + Enter: choose    Enter: next page    P: page before    X: no change ║\n"
      "╚══════════════════════════════════════════════════════════════════════════════╝\n");
}

TEST(PrinterSelect, ListRowsAndPrompt) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(20));
  t.Run("");
  ASSERT_TRUE(t.WaitsAtPrompt()) << t.run.Screen();
  // Fourteen characters and 34 blanks make the full 48 cells, so the name field is seen to be
  // cleared to its end.
  EXPECT_EQ(t.run.Text(6, 19, 48), "  1 Printer 01" + std::string(34, ' '));
  EXPECT_EQ(t.run.Text(20, 19, 14), " 15 Printer 15");
  // Written in yellow on magenta over the loaded screen, which shows around it.
  EXPECT_EQ(t.run.pc.AttrAt(6, 19), 0x5E);
  // Columns 18 and 67 lie just outside the 48 list cells and row 21 just below the fifteenth, so
  // these three checks pin the edges of the area the program writes.
  EXPECT_EQ(t.run.pc.AttrAt(6, 18), 0x17);
  EXPECT_EQ(t.run.pc.AttrAt(21, 19), 0x17);
  EXPECT_EQ(t.run.pc.AttrAt(6, 67), 0x17);
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
}

TEST(PrinterSelect, ANumberThatNamesNoPrinterIsSaidSo) {
  const struct {
    // The count decides the wording: with printers the notice gives the range, with none it says
    // that the list is empty. The refused text is quoted up to 12 characters and then cut with
    // "...".
    int printers;
    const char* keys;
    const char* notice;
  } cases[] = {
      {20, "0{Enter}", "No printer 0: type a number from 1 to 20, or X."},
      {20, "21{Enter}", "No printer 21: type a number from 1 to 20, or X."},
      {20, "abc{Enter}", "No printer abc: type a number from 1 to 20, or X."},
      {20, "1234567890123456{Enter}", "No printer 123456789012...: type a number from 1 to 20, or X."},
      {0, "1{Enter}", "No printer 1: the list is empty; X returns."},
  };
  for (const auto& c : cases) {
    Slpr t;
    t.dir.Write("hzntprtr.def", Definitions(c.printers));
    t.Run(c.keys);
    ASSERT_TRUE(t.WaitsAtPrompt()) << c.keys;
    const std::string notice = c.notice;
    const int length = static_cast<int>(notice.size());
    // One cell more than the notice is read, to see that nothing follows directly after it.
    EXPECT_EQ(t.run.Text(kPromptRow + 1, kPromptCol, length + 1), notice + " ") << c.keys;
    // Column 80 belongs to the frame, so the last character may stand in column 79 at most.
    EXPECT_LE(kPromptCol + length - 1, 79) << c.keys;  // inside the frame
    EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig) << c.keys;
  }
  // The word goes with the next entry; a refused comma covers it whole.
  Slpr next;
  next.dir.Write("hzntprtr.def", Definitions(20));
  next.Run("0{Enter}{Enter}");
  EXPECT_EQ(next.run.Text(kPromptRow + 1, kPromptCol, 20), std::string(20, ' '));
  Slpr redo;
  redo.dir.Write("hzntprtr.def", Definitions(20));
  redo.Run("0{Enter}1,2{Enter}");
  // "Redo from start" has 15 characters and the notice before it was longer; the 59 blanks show
  // that its end was wiped.
  EXPECT_EQ(redo.run.Text(kPromptRow + 1, kPromptCol, 74), "Redo from start" + std::string(59, ' '));
}

TEST(PrinterSelect, ThePrinterChosenNowIsMarked) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(20));
  // The configuration holds no printer number. The program has to recognise the choice by
  // comparing its text with the blocks, so the file is made from block 3.
  t.dir.Write("hzntprtr.cfg", Lines(BlockLines(3)));
  t.Run("");
  // Printer 3 is on row 8, as the list begins on row 6. The mark starts one blank after the 48
  // list cells, in column 68.
  EXPECT_EQ(t.run.Text(8, 19, 58), "  3 Printer 03" + std::string(35, ' ') + "<- in use");
  EXPECT_EQ(t.run.Text(7, kChosenMarkCol, 9), std::string(9, ' '));
  // On a later page, under the same block with bare line feeds.
  Slpr later;
  later.dir.Write("hzntprtr.def", Definitions(20));
  later.dir.Write("hzntprtr.cfg", Lines(BlockLines(17), "\n"));
  later.Run("{Enter}");
  // Page two begins with printer 16, which puts 17 on its second row, row 7. The line ends of the
  // two files differ here and must not count in the comparison.
  EXPECT_EQ(later.run.Text(7, kChosenMarkCol, 9), "<- in use");
  EXPECT_EQ(later.run.Text(6, kChosenMarkCol, 9), std::string(9, ' '));
  // A configuration that is no printer of the list marks none.
  Slpr none;
  none.dir.Write("hzntprtr.def", Definitions(20));
  none.Run("");
  for (int row = kFirstListRow; row < kFirstListRow + kPageRows; ++row)
    EXPECT_EQ(none.run.Text(row, kChosenMarkCol, 9), std::string(9, ' ')) << row;
}

TEST(PrinterSelect, LongNamesAreCutToTheirField) {
  Slpr t;
  std::vector<std::string> block = BlockLines(1);
  block[0] = std::string(50, 'N');
  t.dir.Write("hzntprtr.def", Lines(block));
  t.Run("");
  ASSERT_TRUE(t.WaitsAtPrompt());
  // Of the 50 letters 44 remain, and the 49th cell, just past the field, must still be blank.
  EXPECT_EQ(t.run.Text(6, 19, 49), "  1 " + std::string(44, 'N') + " ");
}

struct PagingCase {
  int printers;
  const char* keys;
  // Empty stands for a page that shows the prompt but no printers.
  std::vector<int> shown;
};
void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.printers << " printers, keys \"" << c.keys << "\"";
}

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, ShowsThePage) {
  const PagingCase& c = GetParam();
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(c.printers));
  t.Run(c.keys);
  // Checked first, because a run that ended in an error message would also have no list and could
  // pass for an empty page.
  ASSERT_TRUE(t.WaitsAtPrompt()) << t.run.Screen();
  EXPECT_EQ(t.Shown(), c.shown) << t.run.Screen();
  // Every new page starts from a freshly loaded screen: no row of an earlier
  // page is left below the last one shown.
  for (int row = kFirstListRow + static_cast<int>(c.shown.size());
       row < kFirstListRow + kPageRows; ++row)
    EXPECT_EQ(t.run.Text(row, kListCol, 48), std::string(48, ' ')) << "row " << row;
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
}

// A page holds 15, so 40 printers make the pages 1-15, 16-30 and 31-40, and two Enters followed by
// P land on 16. P on the first page stays there, and Enter after the last page returns to the
// first. The range is tested before rounding: 0.9 and 20.4 are refused although they would round
// to 1 and 20.
INSTANTIATE_TEST_SUITE_P(
    PrinterSelect, Paging,
    ::testing::Values(
        PagingCase{20, "", Range(1, 15)},
        PagingCase{20, "{Enter}", Range(16, 20)},
        PagingCase{20, "{Enter}{Enter}", Range(1, 15)},
        PagingCase{20, "{Enter}{Enter}{Enter}", Range(16, 20)},
        // The page before.
        PagingCase{20, "{Enter}P{Enter}", Range(1, 15)},
        PagingCase{20, "P{Enter}", Range(1, 15)},
        PagingCase{20, "p{Enter}", Range(1, 15)},
        PagingCase{40, "{Enter}{Enter}P{Enter}", Range(16, 30)},
        PagingCase{40, "{Enter}P{Enter}", Range(1, 15)},
        PagingCase{40, "{Enter}{Enter}P{Enter}P{Enter}", Range(1, 15)},
        // Entries that name no printer show the next page and write nothing.
        PagingCase{20, "0{Enter}", Range(16, 20)},
        PagingCase{20, "21{Enter}", Range(16, 20)},
        PagingCase{20, "abc{Enter}", Range(16, 20)},
        PagingCase{20, "-3{Enter}", Range(16, 20)},
        PagingCase{20, "0.9{Enter}", Range(16, 20)},
        PagingCase{20, "20.4{Enter}", Range(16, 20)},  // above the count before rounding
        PagingCase{20, "PP{Enter}", Range(16, 20)},
        PagingCase{20, "{Enter}0{Enter}", Range(1, 15)},
        // A list that fills its last page exactly gets an empty page after it.
        PagingCase{15, "", Range(1, 15)},
        PagingCase{15, "{Enter}", {}},
        PagingCase{15, "{Enter}{Enter}", Range(1, 15)},
        PagingCase{15, "{Enter}P{Enter}", Range(1, 15)},
        // An empty list: only the prompt, and every number is refused.
        PagingCase{0, "", {}},
        PagingCase{0, "1{Enter}", {}},
        PagingCase{0, "P{Enter}", {}}));

struct ChoiceCase {
  const char* entry;
  // Given as the number in the list, counted from 1, which is also the argument for BlockLines.
  int printer;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "entry \"" << c.entry << "\""; }

class Choice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, CopiesTheBlockAndStartsTheMainProgram) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(20));
  t.Run(std::string(GetParam().entry) + "{Enter}");
  ASSERT_TRUE(t.StartedMain()) << t.run.Screen();
  // The file must equal the nine lines exactly, so anything left of the old configuration or taken
  // from a neighbouring block would show.
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), Lines(BlockLines(GetParam().printer)));
}

// Fractions round to the nearest number and halves to the even one: 2.5 gives 2, but 3.5 gives 4.
// Number reading stops at the first character that does not fit, so 8abc is 8 and the quoted 6,7
// is 6; without the quotes that comma would be refused. Printer 20 is chosen here from page one,
// where it is not shown.
INSTANTIATE_TEST_SUITE_P(PrinterSelect, Choice,
                         ::testing::Values(ChoiceCase{"3", 3}, ChoiceCase{"1", 1},
                                           ChoiceCase{"20", 20}, ChoiceCase{"2.6", 3},
                                           ChoiceCase{"2.5", 2}, ChoiceCase{"3.5", 4},
                                           ChoiceCase{"19.6", 20}, ChoiceCase{"   7  ", 7},
                                           ChoiceCase{"\"4\"", 4}, ChoiceCase{"\" 5 \"", 5},
                                           ChoiceCase{"\"6,7\"", 6}, ChoiceCase{"8abc", 8},
                                           ChoiceCase{"+9", 9}));

TEST(PrinterSelect, ChoosesOnALaterPage) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(20));
  // The number counts through the whole list and does not start again on each page: 17 is the
  // second row of page two.
  t.Run("{Enter}17{Enter}");
  ASSERT_TRUE(t.StartedMain());
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), Lines(BlockLines(17)));
}

TEST(PrinterSelect, NewConfigurationWithCrLfFromBareLineFeeds) {
  Slpr t;
  // Both blocks end their lines with a bare line feed, while the expected copy has CR LF. The line
  // ends are therefore written anew and not copied with the text.
  t.dir.Write("hzntprtr.def", Lines(BlockLines(1), "\n") + Lines(BlockLines(2), "\n"));
  t.dir.Write("hzntprtr.cfg", "");
  t.Run("2{Enter}");
  ASSERT_TRUE(t.StartedMain());
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), Lines(BlockLines(2)));
}

TEST(PrinterSelect, ExistingConfigurationKeepsItsSpelling) {
  // The constructor has already made the lower-case file. It must go first, or two files differing
  // in case alone would lie side by side.
  Slpr t;
  ::unlink((t.dir.Path() + "/hzntprtr.cfg").c_str());
  t.dir.Write("HZNTPRTR.CFG", kOldConfig);
  t.dir.Write("HzntPrtr.Def", Definitions(2));
  t.Run("2{Enter}");
  ASSERT_TRUE(t.StartedMain());
  EXPECT_EQ(t.dir.Read("HZNTPRTR.CFG"), Lines(BlockLines(2)));
  // On a file system that tells case apart, a second file under the lower-case name would mean
  // that the existing one had been missed.
  EXPECT_FALSE(t.dir.Exists("hzntprtr.cfg"));
}

TEST(PrinterSelect, BlockWithAnEmptyNameIsNotListed) {
  Slpr t;
  std::vector<std::string> hidden = BlockLines(9);
  hidden[0] = "";
  // The unnamed block stands between the two others. It takes no number, so the third block in the
  // file is printer 2.
  t.dir.Write("hzntprtr.def", Lines(BlockLines(1)) + Lines(hidden) + Lines(BlockLines(2)));
  t.Run("");
  ASSERT_TRUE(t.WaitsAtPrompt());
  EXPECT_EQ(t.Shown(), Range(1, 2));
  EXPECT_EQ(t.run.Text(7, 19, 14), "  2 Printer 02");

  Slpr choose;
  choose.dir.Write("hzntprtr.def", Lines(BlockLines(1)) + Lines(hidden) + Lines(BlockLines(2)));
  // Choosing must follow the same numbering as the list: taking the second block of the file by
  // its position would copy the hidden one.
  choose.Run("2{Enter}");
  ASSERT_TRUE(choose.StartedMain());
  EXPECT_EQ(choose.dir.Read("hzntprtr.cfg"), Lines(BlockLines(2)));
}

TEST(PrinterSelect, LeavingWithXOrEscapeKeepsTheConfiguration) {
  // Any entry that begins with x in either case leaves, after blanks around it are dropped. Escape
  // leaves at once and discards a number already typed, as in "2{Esc}".
  for (const char* keys : {"X{Enter}", "x1{Enter}", "{Enter}xyz{Enter}", "  x {Enter}", "{Esc}",
                           "2{Esc}", "{Enter}1,2{Enter}3{Esc}"}) {
    Slpr t;
    t.dir.Write("hzntprtr.def", Definitions(20));
    t.Run(keys);
    EXPECT_TRUE(t.StartedMain()) << keys;
    EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig) << keys;
    EXPECT_EQ(t.run.Row(1), std::string(80, ' ')) << "screen cleared first";
  }
}

TEST(PrinterSelect, EmptyDefinitionFileOffersOnlyTheWayBack) {
  Slpr t;
  t.dir.Write("hzntprtr.def", "");
  // With no printers the number is refused and Enter only shows the empty page again, so the run
  // gets as far as X.
  t.Run("1{Enter}{Enter}X{Enter}");
  EXPECT_TRUE(t.StartedMain());
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
}

TEST(PrinterSelect, CommaOutsideQuotesAsksAgain) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(20));
  t.Run("1,2{Enter}");
  ASSERT_TRUE(t.WaitsAtPrompt());
  EXPECT_EQ(t.run.Text(kPromptRow + 1, kPromptCol, 15), "Redo from start");
  // The refused text is gone from the entry, the page is still the first.
  EXPECT_EQ(t.run.Text(kPromptRow, 26, 53), std::string(53, ' '));
  EXPECT_EQ(t.Shown(), Range(1, 15));
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);

  Slpr again;
  again.dir.Write("hzntprtr.def", Definitions(20));
  // Text after a closing quote is refused like the comma. Block 5 in the file proves that neither
  // refused line was taken as a choice of 1 or 3.
  again.Run("1,2{Enter}\"3\"x{Enter}5{Enter}");
  ASSERT_TRUE(again.StartedMain());
  EXPECT_EQ(again.dir.Read("hzntprtr.cfg"), Lines(BlockLines(5)));
}

struct EntryCase {
  const char* typed;
  bool refused;
  // Compared only if the entry is accepted; for a refused one the value is a filler.
  const char* text;
};

// Blanks around an unquoted entry are dropped, those inside quotes are kept. A quote counts as an
// opening one only at the start, so a"b is plain text, and a quote left open runs to the end.
// After a closing quote nothing but blanks may follow.
TEST(PrinterSelect, EntryRules) {
  const EntryCase cases[] = {
      {"", false, ""},          {"   ", false, ""},          {"  12 ", false, "12"},
      {"a b", false, "a b"},    {"\"a, b\"", false, "a, b"}, {"\" x \"", false, " x "},
      {"\"open", false, "open"}, {"\"\"", false, ""},         {"1,2", true, ""},
      {",", true, ""},          {"\"1\",2", true, ""},       {"\"1\"2", true, ""},
      {"\"1\"  ", false, "1"},  {"a\"b", false, "a\"b"},
  };
  for (const EntryCase& c : cases) {
    const InputEntry e = ParseInputEntry(c.typed);
    EXPECT_EQ(e.refused, c.refused) << c.typed;
    if (!c.refused) {
      EXPECT_EQ(e.text, c.text) << c.typed;
    }
  }
}

// ---- Faults of the definition file: a message, a key, and back to the main
// program with the configuration as it was.

TEST(PrinterSelect, MissingDefinitionFile) {
  Slpr t;
  t.Run("");
  // Without a key the program stays at its message; the second half of the test sends one and
  // expects the main program.
  EXPECT_EQ(t.run.result.end, RunEnd::kKeysUsedUp);
  EXPECT_NE(t.run.Row(kPromptRow).find("no printer list (hzntprtr.def)"), std::string::npos)
      << t.run.Screen();
  EXPECT_NE(t.run.Row(kPromptRow + 2).find("Hit any key"), std::string::npos);

  Slpr key;
  key.Run("q");
  EXPECT_TRUE(key.StartedMain());
  EXPECT_EQ(key.dir.Read("hzntprtr.cfg"), kOldConfig);
}

TEST(PrinterSelect, UnreadableDefinitionFile) {
  // A directory under the name of the list: the name is found but its contents cannot be read as a
  // file, which must give a different message from a missing list.
  Slpr t;
  ::mkdir((t.dir.Path() + "/hzntprtr.def").c_str(), 0755);
  t.Run("");
  EXPECT_EQ(t.run.result.end, RunEnd::kKeysUsedUp);
  EXPECT_NE(t.run.Row(kPromptRow).find("cannot be read"), std::string::npos) << t.run.Screen();
}

TEST(PrinterSelect, MoreThan120Printers) {
  Slpr t;
  t.dir.Write("hzntprtr.def", Definitions(121));
  t.Run("");
  EXPECT_EQ(t.run.result.end, RunEnd::kKeysUsedUp);
  EXPECT_NE(t.run.Row(kPromptRow).find("more than 120 printers"), std::string::npos)
      << t.run.Screen();

  Slpr key;
  key.dir.Write("hzntprtr.def", Definitions(121));
  // At this message Enter is simply the key that returns to the main program; it does not turn a
  // page.
  key.Run("{Enter}");
  EXPECT_TRUE(key.StartedMain());
  EXPECT_EQ(key.dir.Read("hzntprtr.cfg"), kOldConfig);
}

TEST(PrinterSelect, OneHundredTwentyPrintersAreAllChoosable) {
  Slpr t;
  // An unnamed block after 120 named ones: the file then has 121 blocks and must still be
  // accepted, because the limit counts listed printers.
  std::vector<std::string> hidden = BlockLines(200);
  hidden[0] = "";
  t.dir.Write("hzntprtr.def", Definitions(120) + Lines(hidden));
  t.Run("120{Enter}");
  ASSERT_TRUE(t.StartedMain());
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), Lines(BlockLines(120)));
}

TEST(PrinterSelect, ChosenBlockShorterThanNineLines) {
  const std::vector<std::string> full = BlockLines(2);
  // Five of the nine lines. The braces build a vector from the two iterators as a range, since an
  // iterator does not convert to a string.
  const std::string shortBlock = Lines({full.begin(), full.begin() + 5});
  {
    Slpr t;
    t.dir.Write("hzntprtr.def", Definitions(1) + shortBlock);
    // The short block is listed like the others; its length matters only when it is chosen, and by
    // then the old configuration must not have been touched.
    t.Run("2{Enter}");
    EXPECT_EQ(t.run.result.end, RunEnd::kKeysUsedUp);
    EXPECT_NE(t.run.Row(kPromptRow).find("printer 2 in hzntprtr.def ends before its ninth line"),
              std::string::npos)
        << t.run.Screen();
    EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
  }
  {
    Slpr t;
    t.dir.Write("hzntprtr.def", Definitions(1) + shortBlock);
    t.Run("2{Enter}{Esc}");
    EXPECT_TRUE(t.StartedMain());
    EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
  }
  {
    // The whole blocks before it are still choosable, and a last line without
    // its line end still counts.
    Slpr t;
    std::string def = Definitions(2);
    // Cuts the final CR LF, leaving the text of the ninth line complete. The expected copy below
    // has its line end again.
    def.resize(def.size() - 2);
    t.dir.Write("hzntprtr.def", def);
    t.Run("2{Enter}");
    ASSERT_TRUE(t.StartedMain());
    EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), Lines(BlockLines(2)));
  }
}

TEST(PrinterSelect, MissingScreenImageIsAFatalError) {
  Slpr t;
  ::unlink((t.dir.Path() + "/hzntslpr.ov1").c_str());
  t.dir.Write("hzntprtr.def", Definitions(2));
  // Unlike a bad printer list, which brings a message and a way back, a missing screen image ends
  // the run with error 53, and the main program is not started.
  t.Run("{Enter}");
  EXPECT_EQ(t.run.result.end, RunEnd::kError);
  EXPECT_EQ(t.run.result.errorCode, 53);
  EXPECT_EQ(t.dir.Read("hzntprtr.cfg"), kOldConfig);
}

TEST(PrinterSelect, ScreenImageGoesWhereItsHeaderSays) {
  {
    // Saved from row 2 on: row 1 keeps the cleared screen.
    Slpr t;
    // A row takes 160 bytes, so offset 160 is the first cell of row 2 and a length of 160 covers
    // that row alone. Rows 1 and 3 must keep the grey on black of the cleared screen.
    t.dir.Write("hzntslpr.ov1", TestScreenImage(0xB800, 160, 160));
    t.dir.Write("hzntprtr.def", Definitions(1));
    t.Run("");
    ASSERT_TRUE(t.WaitsAtPrompt());
    EXPECT_EQ(t.run.pc.AttrAt(1, 1), 0x07);
    EXPECT_EQ(t.run.pc.AttrAt(2, 1), 0x17);
    EXPECT_EQ(t.run.pc.AttrAt(3, 1), 0x07);
  }
  {
    // The monochrome page is the same screen.
    Slpr t;
    // Offset 0 of segment B000 must land on row 1 just as it does for B800. The last cell of that
    // row and the first of the next mark where the 160 bytes end.
    t.dir.Write("hzntslpr.ov1", TestScreenImage(0xB000, 0, 160));
    t.dir.Write("hzntprtr.def", Definitions(1));
    t.Run("");
    ASSERT_TRUE(t.WaitsAtPrompt());
    EXPECT_EQ(t.run.pc.AttrAt(1, 80), 0x17);
    EXPECT_EQ(t.run.pc.AttrAt(2, 1), 0x07);
  }
  {
    // An image saved from outside the text screen is not this program's.
    Slpr t;
    // A000 is neither of the two text pages, so the image is refused with error 54 although its
    // length would fit the screen.
    t.dir.Write("hzntslpr.ov1", TestScreenImage(0xA000, 0, 4000));
    t.dir.Write("hzntprtr.def", Definitions(1));
    t.Run("");
    EXPECT_EQ(t.run.result.end, RunEnd::kError);
    EXPECT_EQ(t.run.result.errorCode, 54);
  }
}

}  // namespace
}  // namespace hz
