// Target lookup and selection lists on the headless device: from a typed call
// sign or place to the two target lines, "Not Found", the 250 limit, paging
// with "P", the answers a page prompt and the end prompt take, and a choice at
// the home location itself.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/atlas.h"
#include "tests/support/golden.h"
#include "tests/support/hznt_fixture.h"
#include "tests/support/screen_text.h"

namespace hz {
namespace {

using test::FixturePlace;
using test::HzntFixture;
using test::HzntSession;
using test::At;
using test::MatchesGolden;
using test::kDeg;
using test::Pad;
using test::RowOf;

// ENGLAND (51.5 N, 0 E, CQ zone 14) from home at 40 N 75 W: 5688.0 km,
// 3535.1 statute and 3074.6 nautical miles, bearing 50.48 degrees.
const std::string kEnglandTo = "To: " + Pad("G", 9) + " " + Pad("ENGLAND (EU)", 30) + " " + "  0" +
                               kDeg + " 0'E " + " " + " 51" + kDeg + "30'N " + " G.S. " + "JO01  ";
const std::string kEnglandRange = "CQ Zone 14   Range  3535mi  5688km  3075nm  Bearing=  50" + kDeg;

HzntSession& Prompt(HzntSession& s) {
  s.options.mouse = false;
  return s;
}

TEST(HzntLookup, TargetDialogTexts) {
  HzntSession s;
  Prompt(s).Run("t");
  EXPECT_EQ(At(s, 12, 20, 26), "***  Enter target QTH  ***");
  EXPECT_EQ(At(s, 15, 22, 15), "Locate PREFIX: ");
  EXPECT_EQ(At(s, 17, 22, 12), "       QTH: ");
  EXPECT_TRUE(test::MatchesScreenText(*s.run, "hznt_target_dialog"));
}

// Pixels of the map in colour 15: the line from home to the target.
int WhiteMapPixels(const HzntSession& s) {
  const auto& px = s.run->pc.Pixels();
  int white = 0;
  for (int y = 42; y <= 305; ++y)
    for (int x = 10; x <= 629; ++x) white += px[static_cast<std::size_t>(y) * Pc::kWidth + x] == 15;
  return white;
}

TEST(HzntLookup, CallSignToTheTargetLines) {
  for (const char* keys : {"tG4ABC{Enter}{Enter}1{Enter}", "Tg4abc{Enter}{Enter}1{Enter}",
                           "t{Enter}ENG{Enter}1{Enter}", "tG{Enter}land{Enter}1{Enter}"}) {
    HzntSession s;
    Prompt(s).Run(keys);
    EXPECT_EQ(s.Row(23), RowOf(kEnglandTo)) << keys;
    EXPECT_EQ(s.Row(24), RowOf(kEnglandRange)) << keys;
    // The whole screen, with the line from home (75 W 40 N) to the target on
    // the map, is the same whichever way the target was asked for.
    EXPECT_TRUE(MatchesGolden(s.run->pc, "hznt_after_lookup")) << keys;
  }
}

TEST(HzntLookup, ChosenResultWaitsForAKeyThenTheMainScreen) {
  HzntSession s;
  Prompt(s).Run("tG4ABC{Enter}{Enter}1{Enter}");
  EXPECT_EQ(s.run->result.end, RunEnd::kKeysUsedUp);
  // Still waiting after the choice: the lines are shown, the map redrawn.
  EXPECT_EQ(s.Row(23), RowOf(kEnglandTo));
  HzntSession t;
  Prompt(t).Run("tG4ABC{Enter}{Enter}1{Enter} x");
  EXPECT_EQ(At(t, 12, 20, 21), "***  Exit to DOS  ***");
  EXPECT_EQ(t.Row(24), RowOf(kEnglandRange));
}

TEST(HzntLookup, EscapeLeavesTheTargetAsItWas) {
  // Escape in the prefix or the place entry: no search, the target chosen
  // before stays, and the main screen is back (X opens the exit dialog).
  for (const char* escape : {"tF{Esc}", "tF{Enter}PARIS{Esc}", "t{Esc}"}) {
    HzntSession s;
    Prompt(s).Run(std::string("tG4ABC{Enter}{Enter}1{Enter} ") + escape + "x");
    EXPECT_EQ(At(s, 12, 20, 21), "***  Exit to DOS  ***") << escape;
    EXPECT_EQ(s.Row(23), RowOf(kEnglandTo)) << escape;
    EXPECT_EQ(s.Row(24), RowOf(kEnglandRange)) << escape;
  }
}

TEST(HzntLookup, CallSignsReducedByTheRulesAndTheCrossReference) {
  const struct {
    const char* call;
    const char* entry;
  } cases[] = {
      {"K1ABC", "W1 MASSACHUSETTS"},                                 // K becomes W
      {"W2XYZ", "W2 NEW YORK"},      {"VE3ABC", "VE3,VA3 ONTARIO"},  // a 3-character code of line 5
      {"KH6XX", "KH6 HAWAII"},       {"JA1XYZ", "JA JAPAN"},         // a 2-character code of line 3
      {"DL1ABC", "DL GERMANY"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    Prompt(s).Run(std::string("t") + c.call + "{Enter}{Enter}");
    EXPECT_EQ(At(s, 12, 15, 21), "   1 records selected") << c.call;
    EXPECT_EQ(At(s, 13, 15, 39), Pad(std::string("   1 ") + c.entry, 39)) << c.call;
  }
  // VE on its own finds both Canadian entries.
  HzntSession s;
  Prompt(s).Run("tVE{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 21), "   2 records selected");
  EXPECT_EQ(At(s, 13, 15, 39), Pad("   1 VE,VA CANADA", 39));
  EXPECT_EQ(At(s, 14, 15, 39), Pad("   2 VE3,VA3 ONTARIO", 39));
  EXPECT_EQ(At(s, 18, 15, 49), "Enter selection to retrieve - <enter> to continue");
  EXPECT_EQ(At(s, 19, 15, 13), "'X' to exit  ");
}

// A portable call typed in the target entry: the prefix before or after the
// call names the country, an addition does not, a lone digit is the area.
TEST(HzntLookup, PortableCallsLookUpTheCountryWorkedFrom) {
  const struct {
    const char* call;
    const char* entry;
  } cases[] = {
      {"DL1ABC/KH6", "KH6 HAWAII"},  {"KH6/DL1ABC", "KH6 HAWAII"}, {"w2xyz/ve3", "VE3,VA3 ONTARIO"},
      {"KH6XX/P", "KH6 HAWAII"},     {"DL1ABC/MM", "DL GERMANY"},  {"KH6XX/1", "W1 MASSACHUSETTS"},
  };
  for (const auto& c : cases) {
    HzntSession s;
    Prompt(s).Run(std::string("t") + c.call + "{Enter}{Enter}");
    EXPECT_EQ(At(s, 12, 15, 21), "   1 records selected") << c.call;
    EXPECT_EQ(At(s, 13, 15, 39), Pad(std::string("   1 ") + c.entry, 39)) << c.call;
  }
}

TEST(HzntLookup, NotFound) {
  HzntSession s;
  Prompt(s).Run("tZZ9ZZ{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 15), "Z9 Not Found   ");
  EXPECT_EQ(At(s, 14, 15, 23), "hit any key to continue");
  HzntSession p;
  Prompt(p).Run("t{Enter}NOWHERE{Enter}");
  EXPECT_EQ(At(p, 12, 15, 13), " Not Found   ");
  // A key returns to the main screen without a target.
  HzntSession k;
  Prompt(k).Run("tZZ9ZZ{Enter}{Enter} ");
  EXPECT_EQ(k.Row(23), std::string(80, ' '));
  EXPECT_EQ(At(k, 12, 15, 15), std::string(15, ' '));
}

TEST(HzntLookup, NothingTypedMakesNoSearch) {
  HzntSession s;
  Prompt(s).Run("t{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 40), std::string(40, ' '));
  EXPECT_EQ(s.Row(23), std::string(80, ' '));
}

TEST(HzntLookup, NamesBeginningWithAParenthesisAreNeverFound) {
  HzntSession s;
  Prompt(s).Run("tW3{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 21), "   1 records selected");
  EXPECT_EQ(At(s, 13, 15, 39), Pad("   1 W3 PHILADELPHIA", 39));
}

TEST(HzntLookup, TargetAtTheHomeLocationIsNotTaken) {
  HzntSession s;
  Prompt(s).Run("tW3{Enter}{Enter}1{Enter}");
  EXPECT_EQ(At(s, 12, 15, 40), "That is the home QTH: no bearing to show");
  EXPECT_EQ(At(s, 14, 15, 23), "hit any key to continue");
  // After a key the earlier target (none here) stays.
  HzntSession k;
  Prompt(k).Run("tW3{Enter}{Enter}1{Enter} ");
  EXPECT_EQ(k.Row(23), std::string(80, ' '));
  EXPECT_EQ(k.Row(24), std::string(80, ' '));
  HzntSession e;
  Prompt(e).Run("tG{Enter}{Enter}1{Enter} tW3{Enter}{Enter}1{Enter} ");
  EXPECT_EQ(e.Row(23), RowOf(kEnglandTo));
  EXPECT_EQ(e.Row(24), RowOf(kEnglandRange));
}

// A city, a place only: its prefix field begins with the place-only byte.
// Found by its name, the target under its country's prefix; a call of that
// country does not list it.
TEST(HzntLookup, ACityIsFoundByNameAndTakenUnderItsCountrysPrefix) {
  HzntFixture f;
  f.places.push_back({std::string(1, kPlaceOnly) + "G", "LONDON", 51.5f, -0.12f, 14, "EU"});
  HzntSession s(f);
  Prompt(s).Run("t{Enter}LONDON{Enter}");
  EXPECT_EQ(At(s, 12, 15, 21), "   1 records selected");
  EXPECT_EQ(At(s, 13, 15, 14), std::string("   1 ") + kPlaceOnly + "G LONDON");
  s.Run("t{Enter}LONDON{Enter}1{Enter}");
  EXPECT_EQ(At(s, 23, 2, 40), Pad("To: G         LONDON (EU)", 40));
  EXPECT_EQ(At(s, 24, 2, 12), "CQ Zone 14  ");
  HzntSession g(f);
  Prompt(g).Run("tG4ABC{Enter}{Enter}");
  EXPECT_EQ(At(g, 12, 15, 21), "   1 records selected");
}

TEST(HzntLookup, IndexEntryWithoutItsAtlasRecordIsNotTaken) {
  // KH6 HAWAII is record 14 of the fixture; ENGLAND, record 7, is chosen first.
  const struct {
    const char* what;
    std::size_t keep;      // bytes of hzntATL.DAT kept
    bool blankRecord14;    // record 14 overwritten with blanks
  } cases[] = {
      {"record past the end of the data file", 10 * 76, false},
      {"blank record", std::string::npos, true},
  };
  for (const auto& c : cases) {
    HzntSession s;
    std::string data = s.dir.Read("hzntATL.DAT").substr(0, c.keep);
    if (c.blankRecord14) data.replace(13 * 76, 76, std::string(76, ' '));
    s.dir.Write("hzntATL.DAT", data);
    Prompt(s).Run("tG{Enter}{Enter}1{Enter} tKH6{Enter}{Enter}1{Enter}");
    EXPECT_EQ(At(s, 12, 15, 38), "Not in the atlas data file: record 14 ") << c.what;
    EXPECT_EQ(At(s, 14, 15, 23), "hit any key to continue") << c.what;
    // After a key the earlier target stays.
    s.Run("tG{Enter}{Enter}1{Enter} tKH6{Enter}{Enter}1{Enter} ");
    EXPECT_EQ(s.Row(23), RowOf(kEnglandTo)) << c.what;
    EXPECT_EQ(s.Row(24), RowOf(kEnglandRange)) << c.what;
    EXPECT_GT(WhiteMapPixels(s), 100) << c.what;  // the line from home to it
  }
}

TEST(HzntLookup, IndexEntryNamingAnotherRecordIsNotTaken) {
  // The data file was sorted anew but the index is the old one (a resort
  // stopped between its two renames, by an older version): record 7 no longer
  // holds ENGLAND, so no wrong position, bearing and distance are shown.
  std::vector<FixturePlace> places = test::SmallAtlas();
  HzntSession s;
  s.dir.Write("hzntATL.DAT", test::FixtureAtlasData({places.rbegin(), places.rend()}));
  Prompt(s).Run("tG{Enter}{Enter}1{Enter}");
  EXPECT_EQ(At(s, 12, 15, 38), "Index and atlas disagree at record 7  ");
  EXPECT_EQ(At(s, 13, 15, 42), "(a resort in the target editor mends it)  ");
  EXPECT_EQ(At(s, 14, 15, 23), "hit any key to continue");
  s.Run("tG{Enter}{Enter}1{Enter} ");
  EXPECT_EQ(s.Row(23), std::string(80, ' '));
  EXPECT_EQ(s.Row(24), std::string(80, ' '));
  // A record changed in place but still the one its entry names is taken with
  // what it holds now (the atlas editor leaves the index until a resort).
  HzntSession moved;
  places[6].lat = 52.5f;
  moved.dir.Write("hzntATL.DAT", test::FixtureAtlasData(places));
  Prompt(moved).Run("tG{Enter}{Enter}1{Enter}");
  EXPECT_EQ(At(moved, 23, 57, 8), " 52" + kDeg + "30'N") << moved.Row(23);
}

std::vector<FixturePlace> Numbered(const std::string& prefix, int count) {
  std::vector<FixturePlace> places = test::SmallAtlas();
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "PLACE %02d", i);
    places.push_back({prefix, name, 10, static_cast<float>(i), 35, "AF"});
  }
  return places;
}

std::string EntryRow(int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%4d QB PLACE %02d", n, n);
  return Pad(text, 39);
}

// The entries shown in rows 13 to 17 (0 where the row is blank).
std::vector<int> Shown(const HzntSession& s) {
  std::vector<int> out;
  for (int row = 13; row <= 17; ++row) {
    const std::string cell = At(s, row, 15, 39);
    int n = 0;
    if (std::sscanf(cell.c_str(), "%d", &n) != 1) n = 0;
    if (n != 0) {
      EXPECT_EQ(cell, EntryRow(n)) << row;
    }
    out.push_back(n);
  }
  return out;
}

const char* kPagePrompt = "Enter selection # - <enter> more  'P' Prev Page";
const char* kEndPrompt = "Enter selection to retrieve - <enter> to continue";

TEST(HzntSelection, TwelveEntriesPageByPage) {
  HzntFixture f;
  f.places = Numbered("QB", 12);
  const struct {
    const char* answers;  // after "tQB{Enter}{Enter}"
    std::vector<int> rows;
    const char* prompt;
  } cases[] = {
      {"", {1, 2, 3, 4, 5}, kPagePrompt},
      {"{Enter}", {6, 7, 8, 9, 10}, kPagePrompt},
      {"P{Enter}", {1, 2, 3, 4, 5}, kPagePrompt},  // "P" on the first page
      {"p{Enter}", {1, 2, 3, 4, 5}, kPagePrompt},
      {"{Enter}P{Enter}", {1, 2, 3, 4, 5}, kPagePrompt},
      {"{Enter}{Enter}", {11, 12, 0, 0, 0}, kEndPrompt},
      {"{Enter}{Enter}P{Enter}", {4, 5, 6, 7, 8}, kPagePrompt},  // back ten from 13
      {"0{Enter}", {6, 7, 8, 9, 10}, kPagePrompt},
      {"-3{Enter}", {6, 7, 8, 9, 10}, kPagePrompt},
      {"abc{Enter}", {6, 7, 8, 9, 10}, kPagePrompt},
      {"13{Enter}", {6, 7, 8, 9, 10}, kPagePrompt},
  };
  for (const auto& c : cases) {
    HzntSession s(f);
    Prompt(s).Run(std::string("tQB{Enter}{Enter}") + c.answers);
    EXPECT_EQ(At(s, 12, 15, 21), "  12 records selected") << c.answers;
    EXPECT_EQ(Shown(s), c.rows) << c.answers;
    EXPECT_EQ(At(s, 18, 15, std::string(c.prompt).size()), c.prompt) << c.answers;
  }
}

TEST(HzntSelection, AnswersThatChooseOrLeave) {
  HzntFixture f;
  f.places = Numbered("QB", 12);
  const struct {
    const char* answers;
    const char* chosen;  // the name in the "To:" line, or "" for none
  } cases[] = {
      {"2{Enter}", "PLACE 02 (AF)"},
      {"2.5{Enter}", "PLACE 02 (AF)"},  // rounded half to even
      {"3.5{Enter}", "PLACE 04 (AF)"},
      {"12{Enter}", "PLACE 12 (AF)"},                // a number beyond the page shown
      {"{Enter}{Enter}11{Enter}", "PLACE 11 (AF)"},  // at the end prompt
      {"X{Enter}", ""},
      {"x{Enter}", ""},
      {"{Enter}{Enter}x{Enter}", ""},
  };
  for (const auto& c : cases) {
    HzntSession s(f);
    Prompt(s).Run(std::string("tQB{Enter}{Enter}") + c.answers + " ");
    if (*c.chosen) {
      EXPECT_EQ(At(s, 23, 2, 44), "To: QB        " + Pad(c.chosen, 30)) << c.answers;
    } else {
      EXPECT_EQ(s.Row(23), std::string(80, ' ')) << c.answers;
    }
  }
}

TEST(HzntSelection, EndPromptWithNoChoiceSaysEndOfSelections) {
  HzntFixture f;
  f.places = Numbered("QB", 12);
  for (const char* answer : {"{Enter}", "0{Enter}", "13{Enter}", "word{Enter}"}) {
    HzntSession s(f);
    Prompt(s).Run(std::string("tQB{Enter}{Enter}{Enter}{Enter}") + answer);
    EXPECT_EQ(At(s, 12, 15, 17), "End of selections") << answer;
    EXPECT_EQ(At(s, 14, 15, 23), "hit any key to continue") << answer;
  }
}

TEST(HzntSelection, ExactlyFiveEntries) {
  HzntFixture f;
  f.places = Numbered("QB", 5);
  HzntSession s(f);
  Prompt(s).Run("tQB{Enter}{Enter}");
  EXPECT_EQ(Shown(s), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(At(s, 18, 15, 47), kPagePrompt);
  EXPECT_EQ(At(s, 19, 15, 12), "'X' to exit ");
  HzntSession e(f);
  Prompt(e).Run("tQB{Enter}{Enter}{Enter}");
  EXPECT_EQ(Shown(e), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(At(e, 18, 15, 49), kEndPrompt);
}

TEST(HzntSelection, OneEntry) {
  HzntFixture f;
  f.places = Numbered("QB", 1);
  HzntSession s(f);
  Prompt(s).Run("tQB{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 21), "   1 records selected");
  EXPECT_EQ(Shown(s), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(At(s, 18, 15, 49), kEndPrompt);
}

TEST(HzntSelection, SecondSearchStartsAtTheTopRow) {
  HzntFixture f;
  f.places = Numbered("QB", 8);
  HzntSession s(f);
  // The first list ends on a page of three and is left with "X".
  Prompt(s).Run("tQB{Enter}{Enter}{Enter}X{Enter}tQB{Enter}{Enter}");
  EXPECT_EQ(Shown(s), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(HzntSelection, TwoHundredFiftyAtMost) {
  HzntFixture f;
  f.places = Numbered("QC", 260);
  HzntSession s(f);
  Prompt(s).Run("tQC{Enter}{Enter}");
  EXPECT_EQ(At(s, 12, 15, 34), "System MAX of 250 records selected");
  HzntSession last(f);
  Prompt(last).Run("tQC{Enter}{Enter}250{Enter}");
  EXPECT_EQ(At(last, 23, 2, 44), "To: QC        " + Pad("PLACE 250 (AF)", 30));
  HzntSession beyond(f);
  Prompt(beyond).Run("tQC{Enter}{Enter}251{Enter}");
  EXPECT_EQ(At(beyond, 13, 15, 14), "   6 QC PLACE ");
}

}  // namespace
}  // namespace hz
