// The PC's keyboard, mouse, clock, printer port, program start and screen
// images, on the headless device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/pc/errors.h"
#include "common/pc/headless/headless.h"
#include "common/pc/pc.h"
#include "common/program.h"
#include "common/screen_image.h"
#include "tests/support/headless_run.h"

namespace hz {
namespace {

// An extended key is two bytes, NUL and then the scan code: F1 is 0, 59. The NUL is built by count
// because the literal "\0" would convert to an empty string.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// "{{}" is how a script types an opening brace, while a closing brace on its own stands for
// itself.
TEST(KeyScript, ParsesEveryKind) {
  struct Case {
    const char* script;
    std::vector<std::string> keys;
  } cases[] = {
      {"ab", {"a", "b"}},
      {"{Enter}{Esc}{Bksp}{Tab}", {"\r", "\x1b", "\b", "\t"}},
      {"{F1}{F10}", {Ext(59), Ext(68)}},
      {"{Up}{Down}{Left}{Right}", {Ext(72), Ext(80), Ext(75), Ext(77)}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {Ext(71), Ext(79), Ext(73), Ext(81), Ext(82), Ext(83)}},
      {"{{}x", {"{", "x"}},
      {"}", {"}"}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto items = ParseKeyScript(c.script, &error);
    // Must be an ASSERT: the loop below dereferences items, which is empty when parsing fails.
    ASSERT_TRUE(items) << c.script << ": " << error;
    std::vector<std::string> keys;
    for (const ScriptItem& i : *items) keys.push_back(i.key);
    EXPECT_EQ(keys, c.keys) << c.script;
  }
  // A caller that does not want the error text may pass a null pointer.
  auto m = ParseKeyScript("{Mouse 320 175 1}{Wait 300000}", nullptr);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->size(), 2u);
  EXPECT_EQ((*m)[0].kind, ScriptItem::kMouse);
  EXPECT_EQ((*m)[0].x, 320);
  EXPECT_EQ((*m)[0].buttons, 1);
  EXPECT_EQ((*m)[1].ms, 300000);
}

// Mouse needs three numbers and Wait exactly one that is not negative. Each refusal must also
// leave an error text.
TEST(KeyScript, RefusesWhatItCannotRead) {
  for (const char* bad : {"{Enter", "{F11}", "{Mouse 1 2}", "{Mouse a b c}", "{Wait}", "{Wait -5}",
                          "{Wait 1 2}", "{Bogus}", "{}"}) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Keyboard, ScriptFeedsOneItemPerEmptyPollAndEndsWhenUsedUp) {
  HeadlessDevice d;
  d.SetKeys("a{Mouse 10 20 1}b");
  Pc pc(d);
  EXPECT_EQ(pc.MouseReset(), 2);
  EXPECT_EQ(pc.Inkey(), "a");
  // The mouse item uses up this poll and yields no key; its position shows only in the MouseRead
  // that follows.
  EXPECT_EQ(pc.Inkey(), "");  // the mouse move
  MouseState m = pc.MouseRead();
  EXPECT_EQ(m.x, 10);
  EXPECT_EQ(m.y, 20);
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(pc.Inkey(), "b");
  // After the last item two polls still come back empty, and the third throws InputClosed, which
  // ends a program that would otherwise poll forever.
  EXPECT_EQ(pc.Inkey(), "");
  EXPECT_EQ(pc.Inkey(), "");
  EXPECT_THROW(pc.Inkey(), InputClosed);
}

TEST(Keyboard, WaitMovesAFixedClock) {
  HeadlessDevice d;
  d.FixClock({2026, 12, 31, 23, 59, 58, 0});
  d.SetKeys("{Wait 3000}x");
  Pc pc(d);
  EXPECT_EQ(pc.TimeText(), "23:59:58");
  int idle = 0;
  // The idle callback must run at least once before the key arrives. The wait takes the clock from
  // 23:59:58 over midnight to 00:00:01, and so into the next year.
  EXPECT_EQ(pc.WaitKey([&] { ++idle; }), "x");
  EXPECT_GT(idle, 0);
  EXPECT_EQ(pc.TimeText(), "00:00:01");
  EXPECT_EQ(pc.DateText(), "01-01-2027");
}

TEST(Keyboard, LineEntryEchoesAndTakesBackspace) {
  HeadlessDevice d;
  // Two backspaces remove "W1" and the third finds an empty line and does nothing. {Left} neither
  // moves nor deletes, otherwise "K1" would not stay whole before "AW".
  d.SetKeys("W1{Bksp}{Bksp}{Bksp}K1{Left}AW{Enter}");
  Pc pc(d);
  pc.Locate(5, 10);
  EXPECT_EQ(pc.LineInput(), "K1AW");
  EXPECT_EQ(pc.RowText(5).substr(9, 6), "K1AW  ");
}

TEST(Keyboard, LineEntryOnAGraphicsScreenShowsItsInsertionPoint) {
  HeadlessDevice d;
  d.SetKeys("ab{Wait 100}{Enter}");
  Pc pc(d);
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(14, 5);
  pc.Locate(15, 35);
  std::vector<std::uint32_t> during;
  std::string text = pc.LineInput([&] {
    // Keeps only the first frame drawn after both letters are in: entry starts at column 35, so
    // the cursor then stands at 37.
    if (during.empty() && pc.CursorCol() == 37) pc.Render(during, true);
  });
  EXPECT_EQ(text, "ab");
  ASSERT_FALSE(during.empty());
  // The two lowest lines of the cell after "ab" (row 15, column 37) in yellow,
  // over the frame only: the picture itself keeps its pixels.
  EXPECT_EQ(during[static_cast<std::size_t>(15 * 14 - 1) * 640 + 36 * 8], 0xFFFF55u);
  EXPECT_EQ(pc.Pixels()[static_cast<std::size_t>(15 * 14 - 1) * 640 + 36 * 8], 0);
  std::vector<std::uint32_t> after;
  pc.Render(after, true);
  EXPECT_EQ(after[static_cast<std::size_t>(15 * 14 - 1) * 640 + 36 * 8], 0xAA00AAu);
}

TEST(Keyboard, LineEntryStopsAtItsLength) {
  HeadlessDevice d;
  d.SetKeys("abcdef{Enter}");
  Pc pc(d);
  pc.Locate(1, 78);
  // Columns 78 to 80 take "abc" and the rest is dropped; the row end is the limit here, not the
  // 255.
  EXPECT_EQ(pc.LineInput({}, 255), "abc");  // never past column 80
}

TEST(Mouse, AbsentMouseReportsNothing) {
  HeadlessDevice d;
  d.SetMousePresent(false);
  d.SetKeys("{Mouse 100 100 3}");
  Pc pc(d);
  EXPECT_EQ(pc.MouseReset(), 0);
  // This poll consumes the mouse item, so the check below proves that its buttons are ignored.
  pc.Inkey();
  EXPECT_EQ(pc.MouseRead().buttons, 0);
  pc.MouseShow();
  EXPECT_FALSE(pc.MouseCursorShown());
}

TEST(Mouse, SetPositionIsReadBackAndShowHideIsAFlag) {
  HeadlessDevice d;
  Pc pc(d);
  pc.SetMode(ScreenMode::kEga350);
  pc.MouseReset();
  // 400 lies below the 350-line screen, so y is held at 349, while x is in range and stays.
  pc.MouseSetPosition(629, 400);
  MouseState m = pc.MouseRead();
  EXPECT_EQ(m.x, 629);
  EXPECT_EQ(m.y, 349);
  pc.MouseShow();
  pc.MouseShow();
  // One hide undoes two shows; a counter would still leave the cursor visible.
  pc.MouseHide();
  EXPECT_FALSE(d.CursorShown());
}

TEST(Printer, BytesArriveUnchangedAndWidthBreaksLines) {
  HeadlessDevice d;
  Pc pc(d);
  pc.PrinterOpen();
  pc.PrinterWidth(255);
  std::string all;
  // Every byte value once, so the LF at 10 and the CR at 13 must each pass without gaining a
  // partner.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  pc.PrinterWrite(all);
  pc.PrinterClose();
  EXPECT_EQ(d.PrintJobs().at(0), all);
  pc.PrinterOpen();
  pc.PrinterWidth(4);
  // The break comes before the fifth character, not after the fourth: "efgh" fills its line
  // exactly and is followed only by its own CR LF.
  pc.PrinterWrite("abcdefgh\r\nij");
  pc.PrinterClose();
  EXPECT_EQ(d.PrintJobs().at(1), "abcd\r\nefgh\r\nij");
  // Control strings take no columns.
  pc.PrinterOpen();
  // The width of 4 still holds from the job before. The control string after "abcd" goes out at
  // once, and the pending break follows only when "ef" needs a column.
  pc.PrinterWriteControl("\x1b@");
  pc.PrinterWrite("abcd");
  // The literal is split because E is a hex digit and would otherwise be read as part of the
  // escape.
  pc.PrinterWriteControl("\x1b" "E");
  pc.PrinterWrite("ef");
  pc.PrinterClose();
  EXPECT_EQ(d.PrintJobs().at(2), "\x1b@abcd\x1b" "E\r\nef");
}

TEST(ProgramStart, OnlyTheProgramDirectoryCaseIgnoredExeDropped) {
  test::WorkDir dir;
  std::filesystem::create_directory("bin");
  {
    std::ofstream f("bin/hznt");
    f << "#!/bin/sh\n";
  }
  chmod("bin/hznt", 0755);
  {
    std::ofstream f("hzntedhm");  // in the working directory: never used
    f << "#!/bin/sh\n";
  }
  chmod("hzntedhm", 0755);
  HeadlessDevice d;
  d.SetProgramDirectory(dir.Path() + "/bin");
  Pc pc(d);
  // A successful start does not return; it leaves through ProgramStarted.
  EXPECT_THROW(pc.StartProgram("HZNT.EXE"), ProgramStarted);
  EXPECT_EQ(d.StartedProgram(), "hznt");
  // Seen from bin, "../hzntedhm" names a file that exists, so names with a path are refused even
  // when they would lead somewhere.
  for (const char* missing : {"hzntedhm.exe", "../hzntedhm", "bin/hznt", ""}) {
    try {
      pc.StartProgram(missing);
      ADD_FAILURE() << missing;
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, kFileNotFound) << missing;
    }
  }
}

TEST(ScreenImages, ErrorsOfLoading) {
  test::WorkDir dir;
  // Gives the error code of a failed load, or 0 when the image loads.
  auto code = [](const char* name) {
    try {
      LoadScreenImage(name);
    } catch (const FileError& e) {
      return e.code;
    }
    return 0;
  };
  EXPECT_EQ(code("missing.ov1"), kFileNotFound);
  // The length is passed because the header contains NUL bytes. After the first byte come segment,
  // offset and data length, low byte first.
  dir.Write("bad.ov1", std::string("\xFC\0\xB8\0\0\x02\0ab", 9));
  EXPECT_EQ(code("bad.ov1"), kBadFileMode);
  // The header promises 16 data bytes and only 2 follow.
  dir.Write("short.ov1", std::string("\xFD\0\xB8\0\0\x10\0ab", 9));
  EXPECT_EQ(code("short.ov1"), kInputPastEnd);
  dir.Write("Good.OV1", std::string("\xFD\0\xB8\0\0\x02\0abEXTRA", 14));
  EXPECT_EQ(code("good.ov1"), 0);  // any letter case; bytes after L are ignored
  ScreenImage img = LoadScreenImage("GOOD.ov1");
  EXPECT_EQ(img.segment, 0xB800);
  EXPECT_EQ(img.data, (std::vector<std::uint8_t>{'a', 'b'}));
}

TEST(ScreenImages, ImageBlocksRoundTripAtOddWidths) {
  for (int w : {1, 7, 8, 9, 620}) {
    Picture p;
    p.width = w;
    p.height = 3;
    for (int i = 0; i < w * 3; ++i) p.pixels.push_back(static_cast<std::uint8_t>((i * 7) % 16));
    std::vector<std::uint8_t> block = EncodeImageBlock(p);
    // Four header bytes, then four planes for each of the 3 rows, each padded to whole bytes:
    // width 9 takes 2 bytes per plane, so 4 + 3 * 4 * 2 = 28.
    EXPECT_EQ(block.size(), 4u + 3u * 4u * static_cast<std::size_t>((w + 7) / 8));
    Picture back = DecodeImageBlock(block, "x");
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.pixels, p.pixels);
    // One byte short must be refused, not decoded with a gap.
    block.pop_back();
    EXPECT_THROW(DecodeImageBlock(block, "x"), FileError);
  }
  // Plane order: colour 1 is plane 0 (blue), 8 plane 3 (intensity).
  Picture one{8, 1, {1, 0, 0, 0, 0, 0, 0, 8}};
  std::vector<std::uint8_t> b = EncodeImageBlock(one);
  // Width 8 and height 1, low byte first, then one byte per plane. The leftmost pixel is the top
  // bit, 0x80 in plane 0, and the rightmost the lowest bit, 0x01 in plane 3.
  EXPECT_EQ(b, (std::vector<std::uint8_t>{8, 0, 1, 0, 0x80, 0, 0, 0x01}));
}

TEST(FatalReport, ShowsTheMessageAndWaitsForAKey) {
  test::WorkDir dir;
  test::HeadlessRun run;
  test::RunOptions options;
  options.keys = "x";
  options.clock = "";
  // The error thrown by the program body does not escape Run; it comes back as the result and as
  // text on the screen.
  test::Run(run, [](Pc&) -> int { throw FileError{kFileNotFound, "hzntprtr.def"}; }, options);
  EXPECT_EQ(run.result.end, RunEnd::kError);
  EXPECT_EQ(run.result.errorCode, 53);
  EXPECT_EQ(run.RowUtf8(1), "File not found");
  EXPECT_EQ(run.RowUtf8(2), "File: hzntprtr.def");
  EXPECT_EQ(run.RowUtf8(4), "Hit any key to return to system");
  // The only key in the script was read, so the report did wait for it.
  EXPECT_TRUE(run.device.ScriptUsedUp());
}

TEST(ProgramStop, ShowsItsMessageAndWaitsForAKey) {
  test::WorkDir dir;
  test::HeadlessRun run;
  test::RunOptions options;
  options.keys = "x";
  test::Run(run, [](Pc&) -> int { throw ProgramStop{"Form hzntedhm.ov1 has 99 fields"}; }, options);
  // A ProgramStop ends as kStopped, apart from kError, and its message stands on rows 24 and 25
  // instead of at the top.
  EXPECT_EQ(run.result.end, RunEnd::kStopped);
  EXPECT_EQ(run.RowUtf8(24), "Form hzntedhm.ov1 has 99 fields");
  EXPECT_EQ(run.RowUtf8(25), "Hit any key to return to system");
  EXPECT_TRUE(run.device.ScriptUsedUp());
}

}  // namespace
}  // namespace hz
