#include "common/home.h"

#include <gtest/gtest.h>

#include "common/pc/errors.h"
#include "common/files.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

// A delivered-style record of 22 lines.
std::string SampleHome() {
  std::string t;
  AppendLine(t, " 40.28333 ,-75.05 , 0 , 1 ");
  for (int k = 0; k < 16; ++k) AppendLine(t, " 10 ,H, 6.5 ");
  AppendLine(t, " 100 , 3 ,X");
  AppendLine(t, "W3XYZ,PHILADELPHIA, 1 , 0 , 0 ");
  AppendLine(t, "W3XYZ,PHILADELPHIA, 39.95 ,-75.16667 ");
  AppendLine(t, " 5 , 0 ,W, 4 , 0 ,W,T7,T8");
  AppendLine(t, "LAST,x");
  return t;
}

TEST(HomeRecord, MainProgramReadsTwentyOneLines) {
  ItemReader in(SampleHome(), kHomeFile);
  const HomeRecord r = ReadHomeRecord(in, kHomeLinesMain);
  EXPECT_FLOAT_EQ(r.latitude, 40.28333f);
  EXPECT_FLOAT_EQ(r.homeLatitude, 39.95f);  // line 20 gives the position used
  EXPECT_FLOAT_EQ(r.homeLongitude, -75.16667f);
  EXPECT_EQ(r.callSign, "W3XYZ");
  EXPECT_EQ(r.qth, "PHILADELPHIA");
  EXPECT_EQ(r.minElevation, 3.0f);
  EXPECT_EQ(r.localHours, 4.0f);
  EXPECT_EQ(r.localLetter, "W");
  EXPECT_EQ(r.utcLetter, "W");
  EXPECT_EQ(r.line22Text, "");  // not read
}

TEST(HomeRecord, RoundTripIsByteForByte) {
  ItemReader in(SampleHome(), kHomeFile);
  const HomeRecord r = ReadHomeRecord(in, kHomeLinesEditor);
  EXPECT_EQ(HomeRecordText(r), SampleHome());
}

TEST(HomeRecord, ShortFileIsError62) {
  const std::string full = SampleHome();
  // Cut before the last item needed by each reader: 62, whichever line is short.
  struct Case {
    std::string text;
    int lines;
  } cases[] = {
      {full.substr(0, full.find("W3XYZ,PHILADELPHIA, 39")), kHomeLinesMain},  // 19 lines only
      {full.substr(0, full.rfind(",T8")), kHomeLinesMain},                       // line 21 one item short
      {full.substr(0, full.find("LAST")), kHomeLinesEditor},
      {"", kHomeLinesAtlasSide},
      {" 1 , 2 \r\n", kHomeLinesAtlasSide},
  };
  for (const Case& c : cases) {
    ItemReader in(c.text, kHomeFile);
    try {
      ReadHomeRecord(in, c.lines);
      ADD_FAILURE() << "no error for " << c.lines;
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, kInputPastEnd);
      EXPECT_EQ(e.file, kHomeFile);
    }
  }
}

// The sample with line n (from 1) replaced.
std::string WithLine(int n, const std::string& line) {
  std::string t = SampleHome();
  size_t at = 0;
  for (int k = 1; k < n; ++k) at = t.find("\r\n", at) + 2;
  return t.replace(at, t.find("\r\n", at) - at, line);
}

TEST(HomeRecord, LineShortOfItsItemsIsError62NamingTheLine) {
  // Each line is read on its own: a missing item is not taken from the next
  // line (line 20 without its longitude used to give a home at 5 E).
  const struct {
    int line;
    std::string text;
    int lines;
    const char* detail;
  } cases[] = {
      {20, "W3XYZ,PHILADELPHIA, 39.95 ", kHomeLinesMain, "line 20 has 3 items of 4"},
      {1, " 40.28333 ,-75.05 , 0 ", kHomeLinesAtlasSide, "line 1 has 3 items of 4"},
      {5, " 10 ,H", kHomeLinesAtlasSide, "line 5 has 2 items of 3"},
      {18, " 100 , 3 ", kHomeLinesAtlasSide, "line 18 has 2 items of 3"},
      {19, "W3XYZ,PHILADELPHIA, 1 , 0 ", kHomeLinesAtlasSide, "line 19 has 4 items of 5"},
      {21, " 5 , 0 ,W, 4 , 0 ,W,T7", kHomeLinesMain, "line 21 has 7 items of 8"},
      {22, "LAST", kHomeLinesEditor, "line 22 has 1 item of 2"},
  };
  for (const auto& c : cases) {
    ItemReader in(WithLine(c.line, c.text), kHomeFile);
    try {
      ReadHomeRecord(in, c.lines);
      ADD_FAILURE() << "no error for line " << c.line;
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, kInputPastEnd) << c.line;
      EXPECT_EQ(e.file, kHomeFile);
      EXPECT_EQ(e.detail, c.detail);
    }
  }
  // A file that stops before a line the reader needs names that line.
  const std::string full = SampleHome();
  ItemReader in(full.substr(0, full.find("W3XYZ,PHILADELPHIA, 39")), kHomeFile);
  try {
    ReadHomeRecord(in, kHomeLinesMain);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kInputPastEnd);
    EXPECT_EQ(e.detail, "line 20 is missing");
  }
  // An empty text item, a quoted comma and a trailing comma still count.
  ItemReader ok(WithLine(18, " 100 , 3 ,") , kHomeFile);
  EXPECT_EQ(ReadHomeRecord(ok, kHomeLinesEditor).line18Text, "");
  ItemReader quoted(WithLine(21, " 5 , 0 ,W, 4 , 0 ,W,\"a,b\",T8"), kHomeFile);
  EXPECT_EQ(ReadHomeRecord(quoted, kHomeLinesEditor).line21Text7, "a,b");
  // Lines of blanks only are passed over, as items pass over empty lines; the
  // line named is the line of the file.
  std::string spaced = SampleHome();
  spaced.insert(spaced.find("W3XYZ,PHILADELPHIA, 39"), "\r\n   \r\n");
  ItemReader blank(spaced, kHomeFile);
  EXPECT_FLOAT_EQ(ReadHomeRecord(blank, kHomeLinesEditor).homeLongitude, -75.16667f);
  spaced.replace(spaced.find(",-75.16667 "), 11, "");
  ItemReader blankShort(spaced, kHomeFile);
  try {
    ReadHomeRecord(blankShort, kHomeLinesMain);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.detail, "line 22 has 3 items of 4");
  }
}

TEST(HomeRecord, ValuesOutsideTheirDomainAreRefusedByName) {
  const struct {
    int line;
    std::string text;
    int lines;
    const char* detail;  // empty: accepted
  } cases[] = {
      {20, "W3XYZ,PHILADELPHIA, 90.5 ,-75 ", kHomeLinesMain, "line 20: latitude 90.5 is beyond 90"},
      {20, "W3XYZ,PHILADELPHIA,-91 ,-75 ", kHomeLinesMain, "line 20: latitude -91 is beyond 90"},
      {20, "W3XYZ,PHILADELPHIA, 40 , 180.5 ", kHomeLinesMain, "line 20: longitude 180.5 is beyond 180"},
      {20, "W3XYZ,PHILADELPHIA, 90 ,-180 ", kHomeLinesMain, ""},
      {21, " 88 , 39 ,W, 88 , 39 ,W,T7,T8", kHomeLinesMain, "line 21: hours 88 are not 0 to 24"},
      {21, " 5 , 0 ,W, 25 , 0 ,W,T7,T8", kHomeLinesMain, "line 21: hours 25 are not 0 to 24"},
      {21, "-3 , 0 ,W, 5 , 0 ,W,T7,T8", kHomeLinesMain, "line 21: hours -3 are not 0 to 24"},
      {21, " 5 , 0 ,W, 5 ,-1 ,W,T7,T8", kHomeLinesMain, "line 21: minutes -1 are not 0 to 59"},
      {21, " 5 , 60 ,W, 5 , 0 ,W,T7,T8", kHomeLinesMain, "line 21: minutes 60 are not 0 to 59"},
      {21, " 5 , 0 ,X, 5 , 0 ,W,T7,T8", kHomeLinesMain, "line 21: letter X is not E or W"},
      {21, " 5 , 0 ,W, 5 , 0 ,e,T7,T8", kHomeLinesMain, "line 21: letter e is not E or W"},
      {21, " 24 , 59 ,E, 0 , 0 ,W,T7,T8", kHomeLinesMain, ""},
      {1, " 95 ,-75.05 , 0 , 1 ", kHomeLinesEditor, "line 1: latitude 95 is beyond 90"},
      // Values a reader does not use do not stop it.
      {1, " 95 ,-75.05 , 0 , 1 ", kHomeLinesMain, ""},
      {20, "W3XYZ,PHILADELPHIA, 99 , 0 ", kHomeLinesAtlasSide, ""},
  };
  for (const auto& c : cases) {
    ItemReader in(WithLine(c.line, c.text), kHomeFile);
    try {
      ReadHomeRecord(in, c.lines);
      EXPECT_STREQ(c.detail, "") << c.text;
    } catch (const FileError& e) {
      EXPECT_EQ(e.code, kValueOutOfRange) << c.text;
      EXPECT_EQ(e.file, kHomeFile);
      EXPECT_EQ(e.detail, c.detail);
    }
  }
}

TEST(HomeRecord, MissingFileIs53AndCaseIsIgnored) {
  test::WorkDir dir;
  try {
    LoadHomeRecord(kHomeLinesMain);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kFileNotFound);
  }
  test::WriteTestFile("HZNTHOME.DAT", SampleHome());
  EXPECT_EQ(LoadHomeRecord(kHomeLinesEditor).line22Flag, "x");
}

TEST(HomeRecord, GarbageReadsWithoutFault) {
  std::string junk;
  for (int i = 0; i < 200; ++i) junk += static_cast<char>(128 + (i % 128)), junk += (i % 7 == 0 ? ',' : 'a');
  // In place of line 1: its first four items read as numbers (0 for junk).
  ItemReader in(WithLine(1, junk), kHomeFile);
  EXPECT_EQ(ReadHomeRecord(in, kHomeLinesEditor).latitude, 0.0f);
  // Before line 1: every line moves down by one, and the first line too
  // short for its new place is named.
  ItemReader shifted(junk + "\r\n" + SampleHome(), kHomeFile);
  try {
    ReadHomeRecord(shifted, kHomeLinesEditor);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.code, kInputPastEnd);
    EXPECT_EQ(e.detail, "line 19 has 3 items of 5");
  }
}

TEST(HomeRewrite, ValuesThatChangeOnEveryRewrite) {
  ItemReader in(SampleHome(), kHomeFile);
  const HomeRecord asRead = ReadHomeRecord(in, kHomeLinesEditor);
  HomeEdit e = HomeEditOf(asRead);
  EXPECT_EQ(e.callSign, "W3XYZ");
  EXPECT_FLOAT_EQ(e.latitude, 40.28333f);
  const HomeRecord w = HomeRecordForRewrite(asRead, e);
  const std::string text = HomeRecordText(w);
  ItemReader back(text, kHomeFile);
  const HomeRecord again = ReadHomeRecord(back, kHomeLinesEditor);
  // 10 m held as 33 ft, written as 33 / 3.28.
  EXPECT_NE(text.find(" 10.06098 ,H, 6.5 \r\n"), std::string::npos) << text;
  EXPECT_FLOAT_EQ(again.antennas[5].height, 10.06098f);
  // Lines 1 and 20 both hold the edited position; line 21 the offset twice.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), " 40.28333 ,-75.05 , 0 , 1 ");
  EXPECT_NE(text.find("W3XYZ,PHILADELPHIA, 40.28333 ,-75.05 \r\n"), std::string::npos);
  EXPECT_NE(text.find(" 5 , 0 ,W, 5 , 0 ,W,T7,T7\r\n"), std::string::npos);
  EXPECT_NE(text.find("LAST,Y\r\n"), std::string::npos);  // x becomes Y
  EXPECT_EQ(w.homeChanged, 0.0f);  // nothing changed, adapter 1
  // A second rewrite changes nothing further.
  EXPECT_EQ(HomeRecordText(HomeRecordForRewrite(again, HomeEditOf(again))), text);
}

TEST(HomeRewrite, FlagsCommasAndMonochrome) {
  ItemReader in(SampleHome(), kHomeFile);
  HomeRecord asRead = ReadHomeRecord(in, kHomeLinesEditor);
  asRead.adapter = 0;
  asRead.monochrome = 0;
  asRead.line22Flag.assign(1, 'N');
  HomeEdit e = HomeEditOf(asRead);
  e.callSign = "W3,XYZ";
  e.qth = "A,B";
  HomeRecord w = HomeRecordForRewrite(asRead, e);
  EXPECT_EQ(w.monochrome, 1.0f);
  EXPECT_EQ(w.homeChanged, -1.0f);
  EXPECT_EQ(w.editorCallSign, "W3 XYZ");
  EXPECT_EQ(w.callSign, "W3 XYZ");
  EXPECT_EQ(w.qth, "A B");
  EXPECT_EQ(w.line22Flag, "N");

  asRead.adapter = 1;
  asRead.monochrome = 0;
  e = HomeEditOf(asRead);
  e.longitude = asRead.longitude + 1.5f;
  EXPECT_EQ(HomeRecordForRewrite(asRead, e).homeChanged, -1.0f);
  e.longitude = asRead.longitude + 0.5f;
  EXPECT_EQ(HomeRecordForRewrite(asRead, e).homeChanged, asRead.homeChanged);
}

TEST(HomeRewrite, ItemsThatWouldNotReadBackAreQuoted) {
  ItemReader in(SampleHome(), kHomeFile);
  HomeRecord r = ReadHomeRecord(in, kHomeLinesEditor);
  r.line18Text = "";          // an empty last item would take the next line's first
  r.line21Text8 = "a,b";      // a comma would add an item
  r.line22Flag = "";
  const std::string text = HomeRecordText(r);
  EXPECT_NE(text.find(" 100 , 3 ,\"\"\r\n"), std::string::npos);
  ItemReader back(text, kHomeFile);
  const HomeRecord again = ReadHomeRecord(back, kHomeLinesEditor);
  EXPECT_EQ(again.line18Text, "");
  EXPECT_EQ(again.editorCallSign, "W3XYZ");
  EXPECT_EQ(again.line21Text8, "a,b");
  EXPECT_EQ(again.line22Flag, "");
  EXPECT_TRUE(back.NoMoreItems());
}

TEST(HomeRewrite, HeightsInWholeFeet) {
  EXPECT_EQ(HeightInFeet(10), 33.0f);
  EXPECT_EQ(HeightInFeet(0), 0.0f);
  EXPECT_EQ(HeightInFeet(2e38f), 3.4028235e38f);  // stays finite
  EXPECT_EQ(HeightInFeet(-2e38f), -3.4028235e38f);
  EXPECT_EQ(HeightInFeet(1.6f), 5.0f);             // 5.248 ft
}

}  // namespace
}  // namespace hz
