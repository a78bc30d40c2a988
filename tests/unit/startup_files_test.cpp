#include "main/startup_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "tests/support/file_errors.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ErrorCodeOf;

using test::ReadTestFile;
using test::WorkDir;
using test::TestFileExists;
using test::WriteTestFile;

std::string IndexOf(int entries, bool sentinels = true) {
  std::string t;
  for (int i = 1; i <= entries; ++i)
    AppendLine(t, " K" + std::to_string(i % 10) + ",K" + std::to_string(i) + ",PLACE^ " + std::to_string(i) +
                      ", " + std::to_string(i) + " ");
  if (sentinels)
    for (const std::string& s : IndexSentinelLines()) AppendLine(t, s);
  return t;
}

std::string XrefOf(int lines) {
  std::string t;
  for (int k = 1; k <= lines; ++k) AppendLine(t, k == 3 ? "DLOE" : "!");
  return t;
}

std::vector<int> Records(const AtlasLookup& atlas, const std::string& prefix, const std::string& place) {
  SelectionList l;
  FindTargets(prefix, place, atlas, l);
  std::vector<int> out;
  for (const SelectionEntry& e : l.entries) out.push_back(e.recordNumber);
  return out;
}

TEST(LoadIndex, ThousandInMemoryTheRestToOverflow) {
  struct Case {
    int entries;
    size_t inMemory;
    int overflow;
  } cases[] = {{0, 0, 0}, {5, 5, 0}, {1000, 1000, 0}, {1001, 1000, 1}, {2500, 1000, 1500}};
  for (const Case& c : cases) {
    WorkDir dir;
    WriteTestFile("HZNTATL.IDX", IndexOf(c.entries));
    WriteTestFile("index.ovf", "left from an earlier run\r\n");
    StartupFiles s;
    LoadIndex(s);
    EXPECT_EQ(s.atlas.indexTable.entries.size(), c.inMemory) << c.entries;
    EXPECT_EQ(s.atlas.overflowCount, c.overflow) << c.entries;
    const std::string ovf = ReadTestFile("index.ovf");
    EXPECT_EQ(static_cast<int>(std::count(ovf.begin(), ovf.end(), '\n')), c.overflow);
    if (c.entries == 1001) {
      EXPECT_EQ(ovf, "K1~K1001~PLACE, 1001~ 1001\r\n");
    }
    if (c.entries >= 5) {
      EXPECT_EQ(s.atlas.indexTable.entries[4], "K5~K5~PLACE, 5~ 5");
    }
  }
}

TEST(LoadIndex, EndMarkerAndMissingSentinels) {
  WorkDir dir;
  WriteTestFile("hzntatl.idx", " VE,VE^VA,CANADA, 1 \r\nX,%%%,Y, 2 \r\n W,W,USA, 3 \r\n");
  StartupFiles s;
  LoadIndex(s);
  ASSERT_EQ(s.atlas.indexTable.entries.size(), 1u);
  EXPECT_EQ(s.atlas.indexTable.entries[0], "VE~VE,VA~CANADA~ 1");

  WriteTestFile("hzntatl.idx", IndexOf(3, false) + "\r\n\r\n");
  LoadIndex(s);
  EXPECT_EQ(s.atlas.indexTable.entries.size(), 3u);
}

TEST(LoadIndex, BadInputGivesStandardErrorsOrReadsOn) {
  WorkDir dir;
  StartupFiles s;
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), kFileNotFound);
  // A last line with missing items: input past end.
  WriteTestFile("hzntatl.idx", " VE,VE,CANADA, 1 \r\n W,W\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), kInputPastEnd);
  // A line of 100 000 characters and bytes 128 to 255.
  std::string high;
  for (int b = 128; b < 256; ++b)
    if (b != ',') high += static_cast<char>(b);
  WriteTestFile("hzntatl.idx", std::string(100000, 'Q') + "," + high + "," + high + ",\xff\xfe\r\n");
  EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), 0);
  ASSERT_EQ(s.atlas.indexTable.entries.size(), 1u);
  EXPECT_EQ(s.atlas.indexTable.entries[0].size(), 100000u + 1 + 2 * high.size() + 1 + 2 + 1);
}

// Index texts of every form the item rules allow, larger than the blocks the
// index is read in: most lines in the usual form, and among them quoted
// items, entries over several lines, lone CRs and LFs, blank lines, long
// lines, "~" and "^", numbers that are not plain digits.
std::string MixedIndex(unsigned seed, int entries) {
  std::mt19937 g(seed);
  auto pick = [&](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  const char* numbers[] = {" 12 ", "0012", "12.5", "-3", "   ", "1234567", "12345678", "7x", ".5", "5."};
  std::string t;
  for (int i = 1; i <= entries; ++i) {
    const std::string n = " " + std::to_string(i) + " ";
    switch (pick(40)) {
      case 0: t += "\"A,B\",K" + std::to_string(i) + ",N\"Q\"," + n; break;
      case 1: t += " K,P" + std::to_string(i) + "\r\nN^M," + n; break;
      case 2: t += "K~1,P~" + std::to_string(i) + ",A~B^C," + n; break;
      case 3: t += "K,P,N," + std::string(numbers[pick(10)]); break;
      case 4: t += std::string(70000 + pick(1000), 'L') + ",P,N," + n; break;
      case 5: t += "\r\n  \r\n K,P,N," + n; break;
      case 6: t += "K,P,N," + n + ",K2,P2,N2," + n; break;  // two entries on one line
      default:
        t += " K" + std::to_string(i % 7) + ",K" + std::to_string(i % 97) + "^Q,PLACE " + std::to_string(i) + "," + n;
    }
    t += ends[pick(5)];
  }
  return t;
}

// The entries as the item reader gives them, each in overflow form; the code
// of the error that ended the reading, if any.
std::vector<std::string> ReferenceEntries(const std::string& text, int& error) {
  std::vector<std::string> out;
  error = 0;
  ItemReader in(text, "hzntatl.IDX");
  IndexEntry e;
  try {
    while (ReadIndexEntry(in, e)) out.push_back(OverflowLineOf(e));
  } catch (const FileError& f) {
    error = f.code;
  }
  return out;
}

// FindTargets over entries all held in memory, a thousand at a time, the
// matches put together up to 250.
std::vector<int> ReferenceSearch(const std::vector<std::string>& lines, const std::string& prefix,
                                 const std::string& place) {
  std::vector<int> out;
  for (size_t at = 0; at < lines.size() && out.size() < 250; at += 1000) {
    AtlasLookup a;
    a.indexTable.entries.assign(lines.begin() + static_cast<long>(at),
                                lines.begin() + static_cast<long>(std::min(lines.size(), at + 1000)));
    SelectionList l;
    FindTargets(prefix, place, a, l);
    for (const SelectionEntry& e : l.entries)
      if (out.size() < 250) out.push_back(e.recordNumber);
  }
  return out;
}

// Lines of `line(i)` and `end` until the next line end would begin at byte
// `at` (the blocks are read 65536 bytes at a time); that line then ends with
// `boundaryEnd`, and one more line follows.
std::string EndAt(size_t at, const std::function<std::string(int)>& line, const std::string& end,
                  const std::string& boundaryEnd) {
  std::string t;
  int i = 0;
  while (t.size() + 2 * (line(i + 1).size() + end.size()) < at) t += line(++i) + end;
  std::string last = line(++i);
  last += std::string(at - t.size() - last.size(), 'Z');
  t += last + boundaryEnd + line(i + 1) + end;
  return t;
}

std::vector<std::string> BoundaryCases(const std::function<std::string(int)>& line) {
  std::vector<std::string> out;
  for (size_t at : {65534u, 65535u, 65536u, 65537u})
    for (const char* end : {"\r\n", "\r", "\n", "\r\r\n"}) out.push_back(EndAt(at, line, "\r\n", end));
  return out;
}

TEST(LoadIndex, AgreesWithTheItemReaderOnEveryForm) {
  WorkDir dir;
  std::vector<std::string> texts = BoundaryCases([](int i) {
    return " K" + std::to_string(i % 7) + ",K" + std::to_string(i) + ",PLACE " + std::to_string(i) + ", " +
           std::to_string(i) + " ";
  });
  for (unsigned seed = 1; seed <= 12; ++seed)
    texts.push_back(MixedIndex(seed, seed % 3 == 0 ? 40 : 3000) + (seed % 4 == 0 ? "K,P" : ""));
  for (size_t seed = 0; seed < texts.size(); ++seed) {
    const std::string& text = texts[seed];
    WriteTestFile("hzntatl.idx", text);
    int error = 0;
    const std::vector<std::string> want = ReferenceEntries(text, error);
    StartupFiles s;
    EXPECT_EQ(ErrorCodeOf([&] { LoadIndex(s); }), error) << seed;
    if (error != 0) continue;
    const size_t held = std::min<size_t>(want.size(), 1000);
    ASSERT_EQ(s.atlas.indexTable.entries.size(), held) << seed;
    for (size_t k = 0; k < held; ++k) ASSERT_EQ(s.atlas.indexTable.entries[k], want[k]) << seed << " entry " << k;
    std::string overflow;
    for (size_t k = held; k < want.size(); ++k) AppendLine(overflow, want[k]);
    EXPECT_EQ(ReadTestFile("index.ovf"), overflow) << seed;
    EXPECT_EQ(s.atlas.overflowCount, static_cast<int>(want.size() - held));
    for (const auto& [prefix, place] : std::vector<std::pair<std::string, std::string>>{
             {"K1", ""}, {"", "PLACE 2"}, {" ", ""}, {"P", "N"}, {"Q", ""}})
      EXPECT_EQ(Records(s.atlas, prefix, place), ReferenceSearch(want, prefix, place)) << seed << " " << prefix;
  }
}

TEST(FindTargets, OverflowFileOfAnyLineEndsAndLength) {
  // index.ovf as LoadIndex never writes it (edited, cut, lines over the
  // block size): read line by line as the item reader reads lines.
  WorkDir dir;
  std::mt19937 g(5);
  // Long lines, so that every line of a text is listed and a line read
  // wrongly at a block's end shows.
  std::vector<std::string> texts = BoundaryCases([](int i) {
    return "K~K" + std::to_string(i % 50) + "~PLACE " + std::to_string(i) + "~ " + std::to_string(i) +
           std::string(1500, ' ');
  });
  for (int round = 0; round < 8; ++round) {
    std::string text;
    const char* ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\n"};
    int lines = 0;
    while (text.size() < 200000) {
      const int i = ++lines;
      if (g() % 500 == 0) text += std::string(70000, 'X') + "~K~LONG~ 9";
      else text += "K~K" + std::to_string(i % 50) + "~PLACE " + std::to_string(i) + "~ " + std::to_string(i);
      text += ends[g() % 5];
    }
    if (round % 2) text.resize(text.size() - 1 - g() % 40);  // cut inside a line
    texts.push_back(text);
  }
  for (size_t round = 0; round < texts.size(); ++round) {
    const std::string& text = texts[round];
    WriteTestFile("index.ovf", text);
    ItemReader in(text, "index.ovf");
    std::vector<std::string> all;
    while (!in.AtEndOfFile()) all.push_back(in.ReadLine());
    // The count of lines held, one fewer, and one more than the file has.
    for (int more = -1; more <= 1; ++more) {
      const int count = static_cast<int>(all.size()) + more;
      std::vector<std::string> want(all.begin(), all.begin() + std::min<long>(count, static_cast<long>(all.size())));
      AtlasLookup a;
      a.overflowCount = count;
      for (const auto& [prefix, place] : std::vector<std::pair<std::string, std::string>>{
               {"K3", ""}, {"", "PLACE 7"}, {"K", "LONG"}, {"", "1"}, {" ", ""}})
        EXPECT_EQ(Records(a, prefix, place), ReferenceSearch(want, prefix, place)) << round << " " << prefix;
    }
  }
}

TEST(LoadCrossRef, ThirtySevenLinesOrError62) {
  WorkDir dir;
  StartupFiles s;
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), kFileNotFound);
  WriteTestFile("HZNTATL.XRF", XrefOf(45));
  LoadCrossRef(s);
  ASSERT_EQ(s.atlas.crossRef.lines.size(), 37u);
  EXPECT_EQ(s.atlas.crossRef.Line(3), "DLOE");
  WriteTestFile("HZNTATL.XRF", XrefOf(36));
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), kInputPastEnd);
  WriteTestFile("HZNTATL.XRF", XrefOf(37));
  EXPECT_EQ(ErrorCodeOf([&] { LoadCrossRef(s); }), 0);
}

TEST(LoadStartupFiles, AllFourSteps) {
  WorkDir dir;
  std::string home;
  AppendLine(home, " 40.5 ,-75.5 , 0 , 0 ");
  for (int k = 0; k < 16; ++k) AppendLine(home, " 10 ,H, 6 ");
  AppendLine(home, " 100 , 3 ,X");
  AppendLine(home, "W3XYZ,OLD, 1 , 0 , 0 ");
  AppendLine(home, "W3XYZ,PHILADELPHIA, 39.95 ,-75.16667 ");
  AppendLine(home, " 5 , 0 ,W, 5 , 0 ,W,A,B");
  WriteTestFile("hzntHOME.DAT", home);  // 21 lines are enough for the main program
  WriteTestFile("hzntATL.IDX", IndexOf(2));
  WriteTestFile("hzntATL.XRF", XrefOf(45));
  StartupFiles s;
  LoadStartupFiles(s);
  EXPECT_EQ(s.home.qth, "PHILADELPHIA");
  EXPECT_EQ(s.storedHome.callSign, "W3XYZ");
  EXPECT_EQ(s.homeMapLat, 39);
  EXPECT_EQ(s.homeMapLon, -76);  // rounded down
  EXPECT_EQ(s.atlas.indexTable.entries.size(), 2u);
  ASSERT_TRUE(s.atlasData);
  EXPECT_EQ(s.atlasData->Count(), 0);
  EXPECT_TRUE(TestFileExists("hzntATL.DAT"));  // created empty

  WriteTestFile("hzntHOME.DAT", home.substr(0, home.size() - 6));
  StartupFiles t;
  EXPECT_EQ(ErrorCodeOf([&] { LoadHome(t); }), kInputPastEnd);
}

}  // namespace
}  // namespace hz
