// The cross-reference editor on the headless device: where each entry goes,
// the whole file F1 writes (byte for byte), F4, refused entries, the accept
// keys, files shorter and longer than 45 lines, the field colours, the error
// handler, a failed write, random keys, and the main program looking a call
// up through a new translation.
#include "editors/xref/hzntedxr.h"

#include <sys/stat.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "main/hznt.h"
#include "tests/support/golden.h"
#include "tests/support/editor_session.h"
#include "tests/support/hznt_fixture.h"

namespace hz {
namespace {

using test::EditorSession;
using test::HeadlessRun;

std::string HomeFile(const char* line19 = "W3XYZ,PHILADELPHIA, 1 , 0 , 0 ") {
  std::string t = " 40 ,-75 , 0 , 0 \r\n";
  for (int k = 2; k <= 17; ++k) t += " 10 ,H, 0 \r\n";
  t += " 100 , 3 ,X\r\n";
  t += std::string(line19) + "\r\n";
  t += "W3XYZ,PHILADELPHIA, 40 ,-75 \r\n";
  t += " 5 , 0 ,W, 5 , 0 ,W,N,N\r\nN,N\r\n";
  return t;
}

// Lines 1 to 45: a few delivered codes, every user line without codes.
std::vector<std::string> XrefLines() {
  std::vector<std::string> lines(45, "!");
  lines[0] = "4U";
  lines[1] = "HB";
  lines[2] = "DLJA";
  lines[4] = "VE3";
  lines[8] = "VP2E";
  return lines;
}

std::string FileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The length of the pair must divide 120, as two characters do (60 codes). A length that does not
// would overshoot, and an empty string would loop for ever.
std::string Full(const char* pair) {  // a line of 120 characters
  std::string line;
  while (line.size() < 120) line += pair;
  return line;
}

// The constructor writes all the files the editor reads, so a test may still overwrite or remove
// one of them between building the session and calling Run.
struct XrefSession : EditorSession {
  explicit XrefSession(const std::vector<std::string>& lines = XrefLines()) {
    dir.Write("hzntHOME.DAT", HomeFile());
    dir.Write("hzntATL.XRF", FileOf(lines));
    dir.CopyFromSource("data/hzntedxr.ov1");
  }
  // This hides the Run of the base class. A test that needs its own editor object, to look at its
  // state afterwards, has to call EditorSession::Run by its qualified name.
  HeadlessRun& Run(const std::string& keys) {
    return EditorSession::Run([](Pc& pc) { return RunXrefEditor(pc); }, keys);
  }
  std::string Xref() const { return dir.Read("hzntATL.XRF"); }
};

// Entries typed on a file of XrefLines() with some lines replaced, then F1:
// the file is XrefLines() with the replaced lines and the changes.
struct EntryCase {
  const char* what;
  std::vector<std::pair<int, std::string>> start;  // line, content
  const char* keys;
  // Empty means that the file must come out exactly as it was set up, which is how the dropped and
  // ignored entries are stated.
  std::vector<std::pair<int, std::string>> changes;  // line, content after F1
};

// GoogleTest finds this by argument-dependent lookup and prints the description with a failure;
// without it a case would be shown as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class XrefEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(XrefEntry, GoesWhereItBelongs) {
  const EntryCase& c = GetParam();
  std::vector<std::string> lines = XrefLines();
  // The cases number lines from 1, hence k - 1. The replacing must come before the session is
  // built, since its constructor writes the file.
  for (const auto& [k, text] : c.start) lines[static_cast<size_t>(k - 1)] = text;
  XrefSession s(lines);
  // F1 is added to each case, so a case whose keys lack an accept key ("VE" alone) shows that text
  // still in the fields is not saved.
  s.Run(std::string(c.keys) + "{F1}");
  ASSERT_TRUE(s.StartedMain()) << s.run->Screen();
  for (const auto& [k, text] : c.changes) lines[static_cast<size_t>(k - 1)] = text;
  EXPECT_EQ(s.Xref(), FileOf(lines));
}

INSTANTIATE_TEST_SUITE_P(
    HzntEdXr, XrefEntry,
    ::testing::Values(
        EntryCase{"VE, no target: the first plain 2-character line", {}, "VE{Esc}", {{18, "VE"}}},
        EntryCase{"VE when line 18 is full", {{18, Full("AB")}}, "VE{Esc}", {{19, "VE"}}},
        EntryCase{"a line of 118 takes one more code", {{18, std::string(118, 'Q')}}, "VE{Esc}",
                  {{18, std::string(118, 'Q') + "VE"}}},
        EntryCase{"4X to 4Z: lines 10 and 11", {}, "4X{Enter}4Z{Esc}", {{10, "4X"}, {11, "4Z"}}},
        EntryCase{"4X to 4Z when line 10 is full: the next pair",
                  {{10, Full("AB")}, {11, Full("CD")}}, "4X{Enter}4Z{Esc}", {{12, "4X"}, {13, "4Z"}}},
        EntryCase{"K: K and a blank, its own target", {}, "K{Esc}", {{18, "K "}}},
        EntryCase{"KH6 to KH: the target padded, lines 26 and 27", {}, "KH6{Enter}KH{Esc}",
                  {{26, "KH6"}, {27, "KH "}}},
        EntryCase{"KG4X with a target: a plain 4-character code", {}, "KG4XW{Esc}", {{34, "KG4X"}}},
        EntryCase{"VE3: a plain 3-character code", {}, "VE3{Esc}", {{22, "VE3"}}},
        EntryCase{"a line beginning with ! is replaced", {{18, "!OLD"}}, "VE{Esc}", {{18, "VE"}}},
        EntryCase{"a pair beginning with ! is emptied, both lines", {{10, "!X"}, {11, "!Y"}},
                  "4X{Enter}4Z{Esc}", {{10, "4X"}, {11, "4Z"}}},
        EntryCase{"a full group drops the entry",
                  {{18, Full("AB")}, {19, Full("AB")}, {20, Full("AB")}, {21, Full("AB")}}, "VE{Esc}", {}},
        EntryCase{"entries follow each other; the same code twice", {}, "VE{Esc}VA{Esc}VE{Esc}",
                  {{18, "VEVAVE"}}},
        EntryCase{"the target lands under its code", {{10, "4XZZ"}, {11, "4ZW"}}, "9A{Enter}9B{Esc}",
                  {{10, "4XZZ9A"}, {11, "4ZW 9B"}}},
        EntryCase{"one character and another target: a 2-character pair", {}, "G{Enter}M{Esc}",
                  {{10, "G "}, {11, "M "}}},
        EntryCase{"a target equal to the code is plain", {}, "VE{Enter}VE{Esc}", {{18, "VE"}}},
        EntryCase{"a target longer than the code is cut", {}, "ZZ{Enter}WAB{Esc}", {{10, "ZZ"}, {11, "WA"}}},
        EntryCase{"lower case is raised", {}, "ve{Esc}", {{18, "VE"}}},
        EntryCase{"typed over, a code keeps its old tail", {}, "KH6{Home}VE{Esc}", {{22, "VE6"}}},
        EntryCase{"Ctrl+End clears the tail", {}, "KH6{Home}VE{CtrlEnd}{Esc}", {{18, "VE"}}},
        EntryCase{"Enter in the target adds the entry", {}, "VE{Enter}{Enter}", {{18, "VE"}}},
        EntryCase{"the character DEL adds the entry", {}, "VE\x7f", {{18, "VE"}}},
        EntryCase{"an empty code is ignored", {}, "{Esc}{Enter}W{Esc}", {}},
        EntryCase{"a code beginning with a blank is ignored", {}, " VE{Esc}", {}},
        EntryCase{"F1 drops what was typed", {}, "VE", {}}),
    [](const ::testing::TestParamInfo<EntryCase>& test) { return "Case" + std::to_string(test.index); });

TEST(HzntEdXr, TheFormStartsEmptyInTheRowColoursAndAgainAfterAnEntry) {
  XrefSession s;
  // No accept key is sent, so the typed text must still stand in both fields.
  s.Run("VE{Enter}XY");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hzntedxr_form"));
  EXPECT_NE(s.run->pc.RowText(23).find("Ctrl+End = clear to end"), std::string::npos);
  EXPECT_EQ(s.Text(9, 42, 4), "VE  ");
  EXPECT_EQ(s.Text(12, 42, 4), "XY  ");
  // Yellow on blue, the colour of the fields when the home record asks for no monochrome; row 25
  // below is plain grey on black.
  EXPECT_EQ(s.Attr(9, 42), 0x1E);
  EXPECT_EQ(s.Attr(25, 1), 0x07);
  // The same keys with Escape added, run again in the same directory: both fields come back blank
  // and the cursor returns to the first cell of the code field.
  s.Run("VE{Enter}XY{Esc}");
  EXPECT_EQ(s.Text(9, 42, 4), "    ");
  EXPECT_EQ(s.Text(12, 42, 4), "    ");
  EXPECT_EQ(s.run->pc.CursorRow(), 9);
  EXPECT_EQ(s.run->pc.CursorCol(), 42);
  EXPECT_EQ(s.Xref(), FileOf(XrefLines())) << "nothing written before F1";
}

// Row 14 of the form says what became of the last entry and how many entries
// F1 will save, since the fields come back empty after every entry.
TEST(HzntEdXr, TheFormSaysWhatTheLastEntryDid) {
  const struct {
    const char* keys;
    std::vector<std::pair<int, std::string>> start;  // line, content
    // Written without its trailing blanks; it must not exceed 74 characters, because the padding
    // below is computed as 74 minus its size in an unsigned type.
    std::string row14;
  } cases[] = {
      {"", {}, ""},
      {"VE{Esc}", {}, "Added: VE (plain code)   Entries added: 1"},
      {"4X{Enter}4Z{Esc}", {}, "Added: 4X -> 4Z (translation)   Entries added: 1"},
      {"K{Esc}", {}, "Added: K (plain code)   Entries added: 1"},
      {"KG4XW{Esc}", {}, "Added: KG4X (plain code)   Entries added: 1"},
      {"VE{Esc}KH6{Enter}KH{Esc}", {}, "Added: KH6 -> KH (translation)   Entries added: 2"},
      {"VE{Esc}{Esc}", {}, "Added: VE (plain code)   Entries added: 1"},  // an empty entry changes nothing
      {"VA{Esc}VE{Esc}", {{18, Full("AB")}, {19, Full("AB")}, {20, Full("AB")}, {21, std::string(118, 'Q')}},
       "Not added, its lines are full: VE (plain code)   Entries added: 1"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = XrefLines();
    for (const auto& [k, text] : c.start) lines[static_cast<size_t>(k - 1)] = text;
    XrefSession s(lines);
    s.Run(c.keys);
    SCOPED_TRACE(c.keys);
    // The keys must have run out with the editor still waiting; otherwise the screen read below
    // would not be the form.
    ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
    // Comparing all 74 cells, columns 5 to 78, also catches the tail of a longer message left
    // behind by an earlier entry.
    EXPECT_EQ(s.Text(14, 5, 74), c.row14 + std::string(74 - c.row14.size(), ' '));
    EXPECT_EQ(s.Attr(14, 5), 0x5F);
    EXPECT_EQ(s.Text(14, 1, 1), "\xBA") << "the frame stays";
    EXPECT_EQ(s.Text(14, 80, 1), "\xBA");
  }
}

TEST(HzntEdXr, MonochromeFieldsAreBlackOnWhite) {
  XrefSession s;
  // Replaces the home record written by the constructor; this must happen before Run, when the
  // editor reads it.
  s.dir.Write("hzntHOME.DAT", HomeFile("W3XYZ,PHILADELPHIA, 1 , 1 , 0 "));
  s.Run("");
  EXPECT_EQ(s.Attr(9, 42), 0x70);
  // Column 45 is the last of the four cells, so the colour is checked at the far end of the target
  // field as well.
  EXPECT_EQ(s.Attr(12, 45), 0x70);
}

TEST(HzntEdXr, AMonochromeAdapterGetsTheMonochromePageAndTheSameForm) {
  // Bits 4 and 5 of the BIOS equipment byte give the display: 0x30 is a monochrome adapter, with
  // its page at B000, and 0x20 is 80-column colour at B800.
  for (const int equipment : {0x20, 0x30}) {
    XrefSession s;
    s.options.before = [equipment](Pc& pc) { pc.SetEquipmentByte(equipment); };
    // The editor is made here and passed in by reference, so that its videoSegment can still be
    // read when the run is over.
    XrefEditor editor;
    s.EditorSession::Run([&editor](Pc& pc) { return RunXrefEditor(pc, editor); }, "VE");
    EXPECT_EQ(editor.videoSegment, equipment == 0x30 ? 0xB000 : 0xB800);
    EXPECT_EQ(s.Text(9, 42, 4), "VE  ");
    EXPECT_NE(s.Row(9).find("Prefix code"), std::string::npos);
  }
}

TEST(HzntEdXr, F4LeavesTheFileAsItWas) {
  XrefSession s;
  // A snapshot of the whole directory, so that a stray new file would fail the test as well as a
  // changed cross-reference file.
  const auto before = s.Files();
  s.Run("VE{Esc}4X{Enter}4Z{Esc}{F4}");
  EXPECT_TRUE(s.StartedMain());
  EXPECT_EQ(s.Files(), before);
}

TEST(HzntEdXr, F1AfterA37LineFileWrites45LinesTheLastEightEmpty) {
  std::vector<std::string> lines = XrefLines();
  lines.resize(37);
  XrefSession s(lines);
  s.Run("{F1}");
  EXPECT_TRUE(s.StartedMain());
  std::string want = FileOf(lines);
  // These lines are written empty rather than as "!", unlike missing lines up to 37.
  for (int k = 38; k <= 45; ++k) want += "\r\n";
  EXPECT_EQ(s.Xref(), want);
}

TEST(HzntEdXr, AShortFileIsWrittenWithTheLinesTheMainProgramNeeds) {
  std::vector<std::string> lines = XrefLines();
  lines.resize(20);
  XrefSession s(lines);
  s.Run("KH6{Enter}KH{Esc}{F1}");
  std::vector<std::string> want = lines;
  for (int k = 21; k <= 25; ++k) want.push_back("!");  // an empty line would be passed over
  want.push_back("KH6");
  want.push_back("KH ");
  for (int k = 28; k <= 37; ++k) want.push_back("!");  // the main program reads 37 lines
  for (int k = 38; k <= 45; ++k) want.push_back("");
  EXPECT_EQ(s.Xref(), FileOf(want));

  // Without an entry the lines up to 37 are filled in the same way.
  XrefSession plain(lines);
  plain.Run("{F1}");
  want = lines;
  for (int k = 21; k <= 37; ++k) want.push_back("!");
  for (int k = 38; k <= 45; ++k) want.push_back("");
  EXPECT_EQ(plain.Xref(), FileOf(want));
}

TEST(HzntEdXr, ALongFileIsReadWholeAndItsFirst45LinesWritten) {
  std::vector<std::string> lines = XrefLines();
  // With 130 lines the file is far longer than the 45 that are saved; the added lines must neither
  // disturb the entry nor reach the output.
  for (int k = 46; k <= 130; ++k) lines.push_back("X" + std::to_string(k));
  XrefSession s(lines);
  s.Run("VE{Esc}{F1}");
  ASSERT_TRUE(s.StartedMain());
  std::vector<std::string> want = XrefLines();
  want[17] = "VE";
  EXPECT_EQ(s.Xref(), FileOf(want));
}

TEST(HzntEdXr, LinesAsReadAreWrittenSoThatTheyReadBackTheSame) {
  std::vector<std::string> lines = XrefLines();
  lines[39] = "\"A,B\"";  // one item holding a comma
  lines[40] = "\"\"";     // an empty item
  lines[41] = "  ZZ";     // leading blanks are passed over
  XrefSession s(lines);
  s.Run("{F1}");
  // Of the three lines only this one changes, by losing its blanks. The other two must come out in
  // their quotes again, or the comma would split one item into two.
  lines[41] = "ZZ";
  EXPECT_EQ(s.Xref(), FileOf(lines));
}

TEST(HzntEdXr, CodesThatWouldBreakTheFileAreRefused) {
  const std::string comma = " A code cannot hold a comma or a double quote. Please re-enter. ";
  const std::string bang = " A code cannot begin with '!'. Please re-enter. ";
  // Centred: (81 - 64) / 2 and (81 - 48) / 2, halves to the even column.
  const struct {
    const char* keys;
    // A reference to one of the two strings above, which outlive the table.
    const std::string& message;
    int column;
    // Row 9 is the code and row 12 the target. An empty code does not spare the target:
    // "{Enter}W,{Esc}" is refused here, while the same keys without the comma are ignored in
    // XrefEntry.
    int row;  // of the field the user is sent back to
  } cases[] = {
      {"A,{Esc}", comma, 8, 9},          {"{Enter}W,{Esc}", comma, 8, 12}, {"\"A{Esc}", comma, 8, 9},
      {"VE{Enter}\"{Esc}", comma, 8, 12}, {"!A{Esc}", bang, 16, 9},         {"VE{Enter}!{Esc}", bang, 16, 12},
  };
  for (const auto& c : cases) {
    XrefSession s;
    s.Run(c.keys);
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
    EXPECT_EQ(s.Text(25, c.column, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(s.run->pc.CursorRow(), c.row);
    EXPECT_EQ(s.run->pc.CursorCol(), 42);
    EXPECT_EQ(s.run->device.Beeps(), 1);
  }
  // Nothing was added; the corrected entry is.
  XrefSession s;
  s.Run("A,{Esc}{Home}AB{Esc}{F1}");
  std::vector<std::string> want = XrefLines();
  want[17] = "AB";
  EXPECT_EQ(s.Xref(), FileOf(want));
}

TEST(HzntEdXr, OtherFunctionKeysDoNothing) {
  XrefSession s;
  // F1 and F4 are left out because they end the editor.
  s.Run("VE{F2}{F3}{F5}{F6}{F7}{F8}{F9}{F10}");
  EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(s.Text(9, 42, 4), "VE  ");
}

TEST(HzntEdXr, FaultsGoToTheErrorHandler) {
  const struct {
    const char* what;
    // Each case uses either this or homeText and leaves the other null.
    const char* remove;        // a file taken away
    const char* homeText;      // or the home record replaced
    int code;
    bool diskMessage;
  } cases[] = {
      {"no home record", "hzntHOME.DAT", nullptr, kFileNotFound, true},
      {"no cross-reference file", "hzntATL.XRF", nullptr, kFileNotFound, true},
      {"no form image", "hzntedxr.ov1", nullptr, kFileNotFound, true},
      {"a home record of 18 lines", nullptr, " 1 , 2 , 3 , 4 \r\n", kInputPastEnd, false},
  };
  for (const auto& c : cases) {
    XrefSession s;
    if (c.remove) std::remove((s.dir.Path() + "/" + c.remove).c_str());
    if (c.homeText) s.dir.Write("hzntHOME.DAT", c.homeText);
    // Taken after the file was removed or replaced, so the comparison at the end is with the
    // damaged directory, not with the complete one.
    const auto before = s.Files();
    // The keys would add and save an entry if the editor carried on in spite of the error, and the
    // comparison of the files would then show it.
    s.Run("VE{Esc}{F1}");
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(s.EndedWithError(c.code));
    if (c.diskMessage) {
      EXPECT_EQ(s.run->RowUtf8(10), "There is a problem finding a file on the disk.   Error code= 53");
      EXPECT_EQ(s.run->RowUtf8(11), "(HINT:Check disk for .SCR file)");
      EXPECT_EQ(s.run->RowUtf8(13), "File not found");
    } else {
      EXPECT_EQ(s.run->RowUtf8(1), "Input past end of file");
      EXPECT_EQ(s.run->RowUtf8(10), "");
    }
    EXPECT_EQ(s.Files(), before);
  }
}

TEST(HzntEdXr, AFailedWriteKeepsTheOldFileWholeAndReportsIt) {
  XrefSession s;
  const auto before = s.Files();
  {
    // The file to be saved has 146 bytes: 40 lines of "!" or VE and five longer ones, each with
    // its line end. The write thus breaks off part way. The inner block lifts the limit again
    // before the checks.
    test::FileSizeLimit full(100);  // the file is longer
    s.Run("VE{Esc}{F1}");
  }
  EXPECT_TRUE(s.EndedWithError(kDiskFull));
  EXPECT_EQ(s.run->RowUtf8(1), "Disk full");
  EXPECT_EQ(s.Files(), before) << "the old file whole, no temporary file left";
}

// Random keys of every kind but F1 and F4 (Escape, Enter and DEL add entries
// to the table): no fault, no field wider than its width, nothing written.
TEST(HzntEdXr, RandomKeysWriteNothing) {
  const char* const keys[] = {"0", "4", "9", "a", "K", "v", "E", "x", "+", "-", ".", " ", ",", "\"",
                              "!", "\x7f", "{Esc}", "{Enter}", "{Left}", "{Right}", "{Up}", "{Down}",
                              "{Home}", "{End}", "{Ins}", "{Del}", "{Bksp}", "{Tab}", "{F2}", "{F3}",
                              "{F5}", "{F10}"};
  // The seed is fixed and the remainder is taken directly, since the output of std::mt19937 is
  // laid down by the standard while that of the distributions is not. The same scripts of 50 to
  // 449 keys come up on every platform.
  std::mt19937 random(9402);
  for (int round = 0; round < 30; ++round) {
    XrefSession s;
    const auto before = s.Files();
    std::string script;
    const int count = 50 + static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) script += keys[random() % std::size(keys)];
    XrefEditor editor;
    s.EditorSession::Run([&editor](Pc& pc) { return RunXrefEditor(pc, editor); }, script);
    SCOPED_TRACE(script);
    ASSERT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
    // An assertion that stops the test, so that the loop below cannot pass merely because there
    // are no fields to look at.
    ASSERT_EQ(editor.engine.fieldText.size(), 2u);
    for (const std::string& text : editor.engine.fieldText) EXPECT_EQ(text.size(), 4u);
    // The bound is 123 because 119 characters and one more code of four would make that many.
    for (int k = 10; k <= 37; ++k) EXPECT_LE(editor.table.lines[static_cast<size_t>(k - 1)].size(), 123u);
    EXPECT_EQ(s.Files(), before);
  }
}

// The main program looks a call up through the code just added, whichever
// group of user lines the editor put it in.
TEST(HzntEdXr, TheMainProgramUsesTheNewCode) {
  struct Case {
    const char* entry;  // the editor's keys
    const char* call;
  } cases[] = {
      {"ZZ{Enter}W{Esc}{F1}", "ZZ1ABC"},     // a 2-character pair
      {"ZZ9{Enter}W{Esc}{F1}", "ZZ9ABC"},    // a 3-character pair
  };
  for (const Case& c : cases) {
    test::HzntSession s;
    s.dir.CopyFromSource("data/hzntedxr.ov1");
    s.dir.Write("hznt", "#!/bin/sh\n");
    ::chmod((s.dir.Path() + "/hznt").c_str(), 0755);
    const std::string lookup = std::string("mpt") + c.call + "{Enter}{Enter}";
    // The lookup is run once before the entry is made. Finding nothing then proves that the later
    // hit comes from the new code and not from the delivered list.
    s.Run(lookup);
    const bool before = s.run->Screen().find("W1 MASSACHUSETTS") != std::string::npos;
    // The editor works in the same directory as the main program, so the next lookup reads the
    // file that F1 has just written.
    s.RunProgramWith([](Pc& pc) { return RunXrefEditor(pc); }, c.entry);
    ASSERT_EQ(s.run->result.end, RunEnd::kStart);
    s.Run(lookup);
    const bool after = s.run->Screen().find("W1 MASSACHUSETTS") != std::string::npos;
    EXPECT_FALSE(before) << c.entry;
    EXPECT_TRUE(after) << c.entry << "\n" << s.run->Screen();
  }
}

}  // namespace
}  // namespace hz
