// The atlas editor on the headless device, on a working directory with a
// 10-record atlas: searching, stepping, saving and searching on, adding, the
// function keys of each form, the resort question on leaving, the limits of
// the record number, bad data files and a write that fails. After every flow
// the whole data file is compared byte for byte with what it must hold.
#include "editors/atlas/hzntedtg.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/atlas.h"
#include "common/screen_image.h"
#include "core/number_text.h"
#include "editors/atlas/atlas_fields.h"
#include "forms/field_row.h"
#include "forms/field_text.h"
#include "forms/form_messages.h"
#include "tests/support/golden.h"
#include "tests/support/headless_run.h"

namespace hz {
namespace {

using test::HeadlessRun;
using test::RunOptions;
using test::WorkDir;

// One record from its stored texts, each padded to its width.
std::string Rec(const std::string& prefixes, const std::string& name, const std::string& lon,
                const std::string& lat, const std::string& zone2, char mark, const std::string& sortKey,
                const std::string& cq, const std::string& utc, char offsetFlag, char spare,
                const std::string& continent, const std::string& number) {
  auto pad = [](std::string s, size_t w) {
    s.resize(w, ' ');
    return s;
  };
  std::string r = pad(prefixes, 12) + pad(name, 25) + pad(lon, 8) + pad(lat, 8) + pad(zone2, 2) +
                  std::string(1, mark) + pad(sortKey, 4) + pad(cq, 2) + pad(utc, 5) +
                  std::string(1, offsetFlag) + std::string(1, spare) + pad(continent, 2) +
                  pad(number, 4) + " ";
  EXPECT_EQ(r.size(), 76u);
  return r;
}

// The fixture: every record as the editor itself writes it (so that saving it
// unchanged writes the same bytes), except record 8, whose spare flag is "X".
std::vector<std::string> Fixture() {
  return {
      Rec("DL", "GERMANY", "-10", " 51", "00", ' ', " DL ", "14", "+01.0", 'N', 'N', "EU", "0001"),
      Rec("VE,VA,VO", "CANADA", " 73.5833", " 45.5", "00", ' ', " VE,", "05", "-05.0", 'N', 'N', "NA", "0002"),
      Rec("W,K,N", "USA", " 100", " 40", "00", ' ', " W,K", "04", "-06.0", 'N', 'N', "NA", "0003"),
      Rec("3D2", "FIJI", "-178.416", "-18.1333", "00", ' ', "\xfd" "3D2", "32", "+12.0", 'N', 'N', "OC", "0004"),
      Rec("VU", "INDIA", "-77.2", " 28.6", "00", ' ', " VU ", "22", "+05.5", 'N', 'N', "AS", "0005"),
      Rec("VE8", "NW TERRITORIES", " 114.4", " 62.45", "00", ' ', " VE8", "01", "-07.0", 'N', 'N', "NA", "0006"),
      Rec("(EUROPE", "HEADING", " 0", " 0", "00", ' ', " (EU", "00", "+00.0", 'N', 'N', "", "0007"),
      Rec("ZL", "NEW ZEALAND", "-174.783", "-41.2833", "00", ' ', " ZL ", "32", "+12.0", 'N', 'X', "OC", "0008"),
      Rec("VO1", "NEWFOUNDLAND", " 52.7166", " 47.5666", "00", ' ', " VO1", "05", "-03.5", 'N', 'N', "NA", "0009"),
      Rec("JA", "JAPAN", "-139.75", " 35.6833", "25", '@', " JA ", "25", "+09.0", 'N', 'N', "AS", "0010"),
  };
}

std::string Join(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records) out += r;
  return out;
}

// Record 8 as every save writes it: spare flag "N".
std::string Record8Saved() {
  std::string r = Fixture()[7];
  r[68] = 'N';
  return r;
}

// hzplay key syntax for the fields of the edit or add form, from field 1 on:
// each text typed, then Enter when it does not fill its field (a full field
// moves on by itself); an empty text just moves on.
std::string FieldKeys(const std::vector<std::string>& texts) {
  static const int widths[] = {12, 2, 25, 4, 3, 1, 4, 3, 1, 2, 1};
  std::string keys;
  for (size_t i = 0; i < texts.size(); ++i) {
    keys += texts[i];
    if (static_cast<int>(texts[i].size()) < widths[i]) keys += "{Enter}";
  }
  return keys;
}

// A working directory with the forms, the home record, the atlas and an
// executable "hznt" for the editor to start when it ends.
struct Editor {
  WorkDir dir;
  std::unique_ptr<HeadlessRun> run;

  explicit Editor(const std::string& atlas, bool withAtlas = true) {
    for (const char* f : {"hzntedtg.ov1", "hzntedtg.ov2", "hzntedtg.ov3", "hzntHOME.DAT"})
      dir.CopyFromSource(std::string("data/") + f);
    if (withAtlas) dir.Write("hzntATL.DAT", atlas);
    dir.Write("hznt", "#!/bin/sh\n");
    ::chmod((dir.Path() + "/hznt").c_str(), 0755);
  }
  Editor() : Editor(Join(Fixture())) {}

  HeadlessRun& Run(const std::string& keys) {
    run = std::make_unique<HeadlessRun>();
    RunOptions options;
    options.keys = keys;
    options.programDirectory = dir.Path();
    test::Run(*run, RunAtlasEditor, options);
    return *run;
  }
  std::string Data() const { return dir.Read("hzntATL.DAT"); }
  std::string Text(int row, int col, int n) const { return run->Text(row, col, n); }
  int Attr(int row, int col) const { return run->pc.AttrAt(row, col); }
  // The form on screen, by the title of its image.
  std::string Form() const { return run->Text(3, 26, 30); }
  std::string Rrn() const { return run->Text(kRrnRow, kRrnColumn, 20); }
  bool WaitsForKeys() const { return run->result.end == RunEnd::kKeysUsedUp; }
  bool StartedMain() const { return run->result.end == RunEnd::kStart && run->result.program == "hznt"; }
  // The edit and add forms' fields as shown.
  std::string Prefixes() const { return Text(6, 37, 12); }
  std::string Name() const { return Text(7, 37, 25); }
  std::string Lon() const { return Text(8, 37, 4) + "|" + Text(8, 44, 3) + "|" + Text(8, 51, 1); }
  std::string Lat() const { return Text(9, 37, 4) + "|" + Text(9, 44, 3) + "|" + Text(9, 51, 1); }
  std::string SearchField() const { return Text(8, 37, 12); }
};

const char* const kSearchTitle = "Atlas editor  -  find a record";
const char* const kEditTitle = "Atlas editor  -  edit a record";
const char* const kAddTitle = "Atlas editor  -  add a record ";

std::string Rrn(int n) {
  std::string t = "(RRN - " + std::to_string(n) + " )";
  t.resize(20, ' ');
  return t;
}

// ---- Search, next and previous -------------------------------------------------

// An empty key finds record 1; each save (Esc) shows the next record by
// number, so repeated accepts walk the whole file and then bring back the
// search form. Only record 8 changes (its spare flag "X" is written as "N").
TEST(AtlasEditor, AnEmptyKeyWalksTheWholeFile) {
  Editor t;
  std::string keys = "{Enter}";
  t.Run("");
  EXPECT_TRUE(test::MatchesScreenText(*t.run, "hzntedtg_search_form"));
  for (int shown = 1; shown <= 10; ++shown) {
    t.Run(keys);
    ASSERT_TRUE(t.WaitsForKeys());
    if (shown == 1) {
      EXPECT_TRUE(test::MatchesScreenText(*t.run, "hzntedtg_edit_form"));
    }
    EXPECT_EQ(t.Form(), kEditTitle) << shown;
    EXPECT_EQ(t.Rrn(), Rrn(shown));
    EXPECT_EQ(t.Attr(kRrnRow, kRrnColumn), 0x1F);  // 15 on 1
    EXPECT_EQ(t.Prefixes(), Fixture()[static_cast<size_t>(shown - 1)].substr(0, 12));
    keys += "{Esc}";
  }
  t.Run(keys);
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.SearchField(), std::string(12, ' '));
  std::vector<std::string> expected = Fixture();
  expected[7] = Record8Saved();
  EXPECT_EQ(t.Data(), Join(expected));
}

// VE finds VE,VA,VO (record 2), the save searches on with VE from record 3
// and finds VE8 (record 6); after that nothing matches and the search form
// comes back empty. VA is not the beginning of any prefix list.
TEST(AtlasEditor, OnlyTheBeginningOfThePrefixListIsCompared) {
  Editor t;
  t.Run("VE{Enter}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Rrn(), Rrn(2));
  EXPECT_EQ(t.Prefixes(), "VE,VA,VO    ");
  EXPECT_EQ(t.Name(), "CANADA                   ");
  EXPECT_EQ(t.Lon(), "  73| 35|W");
  EXPECT_EQ(t.Lat(), "  45| 30|N");
  EXPECT_EQ(t.Text(10, 37, 2), " 5");
  EXPECT_EQ(t.Text(6, 63, 2), "NA");
  t.Run("VE{Enter}{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(6));
  EXPECT_EQ(t.Prefixes(), "VE8         ");
  t.Run("VE{Enter}{Esc}{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.SearchField(), std::string(12, ' '));
  EXPECT_EQ(t.Data(), Join(Fixture()));

  t.Run("VA{Enter}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.SearchField(), std::string(12, ' '));
  // The searching text is gone from the message line: 19 blanks in 15 on 1
  // from column 2, then the message line cleared from column 4 in 14 on 1.
  EXPECT_EQ(t.Text(23, 2, 20), std::string(20, ' '));
  EXPECT_EQ(t.Attr(23, 2), 0x1F);
  EXPECT_EQ(t.Attr(23, 3), 0x1F);
  EXPECT_EQ(t.Attr(23, 4), 0x1E);
  EXPECT_EQ(t.Attr(23, 75), 0x1E);
  // Enter on the key finishes the search form; so do Esc, the character 127
  // (DEL, Ctrl+Backspace) and typing past the end of the field.
  t.Run("VO1{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(9));
  t.Run("VU\x7f");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Rrn(), Rrn(5));
  t.Run("(EUROPEXXXXX");
  EXPECT_EQ(t.Form(), kSearchTitle);
  t.Run("(EUROPE{Enter}");
  EXPECT_EQ(t.Rrn(), Rrn(7));
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// F1 from the last record shows number 11, past the end: a blank record with
// 0 degrees W and N. Saving it writes nothing, and the search goes on from
// 12, where nothing is left.
TEST(AtlasEditor, NextGoesPastTheEndAndThatRecordIsNotWritten) {
  Editor t;
  t.Run("JA{Enter}{F1}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Rrn(), Rrn(11));
  EXPECT_EQ(t.Prefixes(), std::string(12, ' '));
  EXPECT_EQ(t.Name(), std::string(25, ' '));
  EXPECT_EQ(t.Lon(), "   0|  0|W");
  EXPECT_EQ(t.Lat(), "   0|  0|N");
  t.Run("JA{Enter}{F1}{F1}");
  EXPECT_EQ(t.Rrn(), Rrn(12));
  t.Run("JA{Enter}{F1}{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// F2 at record 1 shows record 1 again; F2 steps back by one otherwise.
TEST(AtlasEditor, PreviousStopsAtRecordOne) {
  Editor t;
  t.Run("{Enter}{F2}");
  EXPECT_EQ(t.Rrn(), Rrn(1));
  EXPECT_EQ(t.Prefixes(), "DL          ");
  t.Run("VU{Enter}{F2}{F2}");
  EXPECT_EQ(t.Rrn(), Rrn(3));
  EXPECT_EQ(t.Prefixes(), "W,K,N       ");
  t.Run("VU{Enter}{F1}{F2}");
  EXPECT_EQ(t.Rrn(), Rrn(5));
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// Next and previous also set the search start to the shown record + 1: after
// VE finds record 2, F1 shows 3 and a save searches for VE from 4 (record 6);
// after F1 from record 6 the save searches from 8 and finds nothing.
TEST(AtlasEditor, SteppingMovesTheSearchStart) {
  Editor t;
  t.Run("VE{Enter}{F1}");
  EXPECT_EQ(t.Rrn(), Rrn(3));
  t.Run("VE{Enter}{F1}{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(6));
  t.Run("VE{Enter}{F1}{Esc}{F1}{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  // F2 from 6 shows 5: the save searches from 6 and finds VE8 again.
  t.Run("VE{Enter}{F1}{F1}{F1}{F1}{F2}{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(6));
  t.Run("VE{Enter}{F1}{F1}{F1}{F1}{F2}{Esc}{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// ---- Saving from the edit form ------------------------------------------------------

// A corrected record is written at its own number, and only there.
TEST(AtlasEditor, AnEditedRecordIsWrittenInPlace) {
  Editor t;
  // Record 3: the name USA becomes UNITED STATES, the CQ zone 4 becomes 5,
  // the listing mark "*".
  t.Run("W,{Enter}{Enter}{Enter}UNITED STATES{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}5{Enter}*{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  std::vector<std::string> expected = Fixture();
  expected[2] = Rec("W,K,N", "UNITED STATES", " 100", " 40", "00", '*', " W,K", "05", "-06.0", 'N', 'N',
                    "NA", "0003");
  EXPECT_EQ(t.Data(), Join(expected));
}

TEST(AtlasEditor, CtrlEndClearsTheRestOfAName) {
  // Record 3's place name USA typed over with US: the described overwrite
  // keeps the A, Ctrl+End clears it.
  for (const bool clear : {false, true}) {
    Editor t;
    t.Run(std::string("W,{Enter}{Enter}{Enter}US") + (clear ? "{CtrlEnd}" : "") + "{Esc}");
    std::vector<std::string> expected = Fixture();
    const size_t name = expected[2].find("USA");
    ASSERT_NE(name, std::string::npos);
    if (clear) expected[2].replace(name, 3, "US ");
    EXPECT_EQ(t.Data(), Join(expected)) << clear;
  }
}

// A record whose offset is -03.5 keeps it; a spare flag "X" is written as "N";
// the second zone 25 and the listing mark "@" are carried through.
TEST(AtlasEditor, CarriedFieldsAreWrittenBack) {
  struct Case {
    const char* key;
    size_t record;
    std::string expected;
  };
  for (const Case& c : {Case{"VO1", 8, Fixture()[8]}, Case{"ZL", 7, Record8Saved()},
                        Case{"JA", 9, Fixture()[9]}, Case{"VU", 4, Fixture()[4]}}) {
    Editor t;
    t.Run(std::string(c.key) + "{Enter}{Esc}");
    std::vector<std::string> expected = Fixture();
    expected[c.record] = c.expected;
    EXPECT_EQ(t.Data(), Join(expected)) << c.key;
  }
  EXPECT_EQ(Fixture()[8].substr(62, 5), "-03.5");
}

// The letter fields take e, w, n and s and show them in upper case; any
// other key is refused with the pair's message on row 23, which the next key
// clears.
TEST(AtlasEditor, LetterFieldsRaiseAndRefuse) {
  Editor t;
  const std::string toLonLetter = "VE{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
  t.Run(toLonLetter + "Q");
  EXPECT_EQ(t.Text(23, MessageColumn(55), 55), kMsgOnlyEW);
  EXPECT_EQ(t.Attr(23, MessageColumn(55)), 0x70);
  EXPECT_EQ(t.Text(8, 51, 1), "W");
  EXPECT_EQ(t.run->device.Beeps(), 1);
  t.Run(toLonLetter + "Qe");
  EXPECT_EQ(t.Text(23, 3, 71), std::string(71, ' '));
  EXPECT_EQ(t.Text(8, 51, 1), "E");
  t.Run(toLonLetter + "e{Enter}{Enter}s");
  EXPECT_EQ(t.Lon(), "  73| 35|E");
  EXPECT_EQ(t.Lat(), "  45| 30|S");
  t.Run(toLonLetter + "x");
  EXPECT_EQ(t.Text(23, MessageColumn(55), 55), kMsgOnlyEW);
  t.Run(toLonLetter + "{Enter}{Enter}{Enter}q");
  EXPECT_EQ(t.Text(23, MessageColumn(55), 55), kMsgOnlyNS);
  // Saved: east and south are stored with their signs.
  t.Run(toLonLetter + "e{Enter}{Enter}s{Esc}");
  std::vector<std::string> expected = Fixture();
  expected[1] = Rec("VE,VA,VO", "CANADA", "-73.5833", "-45.5", "00", ' ', " VE,", "05", "-05.0", 'N', 'N',
                    "NA", "0002");
  EXPECT_EQ(t.Data(), Join(expected));
  t.Run(toLonLetter + "w{Enter}{Enter}n{Esc}");
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// A value out of its field's range keeps the user in the form with its
// message; nothing is saved.
TEST(AtlasEditor, AnOutOfRangeFieldIsNotSaved) {
  Editor t;
  t.Run("VE{Enter}{Enter}{Enter}{Enter}181{Esc}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Text(23, MessageColumn(48), 48), " The maximum value allowed in this field is  180");
  EXPECT_EQ(t.Data(), Join(Fixture()));
  t.Run("VE{Enter}{Enter}{Enter}{Enter}181{Esc}{F4}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.Data(), Join(Fixture()));
}

// ---- Adding ---------------------------------------------------------------------------

// F2 on the search form opens the add form at the record count + 1. 151 12 E
// and 33 52 S are written as -151.2 and -33.8666 and show again as typed.
TEST(AtlasEditor, AnAddedRecordIsWrittenAtTheNextNumber) {
  Editor t;
  const std::string sydney =
      FieldKeys({"VK2", "OC", "SYDNEY", "151", "12", "E", "33", "52", "S", "30", ""}) + "{Esc}";
  t.Run("{F2}");
  EXPECT_EQ(t.Form(), kAddTitle);
  EXPECT_TRUE(test::MatchesScreenText(*t.run, "hzntedtg_add_form"));
  EXPECT_EQ(t.Rrn(), Rrn(11));
  EXPECT_EQ(t.Lon(), "   0|  0|W");
  EXPECT_EQ(t.Lat(), "   0|  0|N");
  t.Run("{F2}" + sydney);
  EXPECT_EQ(t.Form(), kAddTitle);
  EXPECT_EQ(t.Rrn(), Rrn(12));
  EXPECT_EQ(t.Prefixes(), std::string(12, ' '));
  const std::string added =
      Rec("VK2", "SYDNEY", "-151.2", "-33.8666", "00", ' ', " VK2", "30", "+00.0", 'N', 'N', "OC", "0011");
  EXPECT_EQ(t.Data(), Join(Fixture()) + added);
  t.Run("{F2}{F2}VK2{Enter}");
  EXPECT_EQ(t.Rrn(), Rrn(11));
  EXPECT_EQ(t.Lon(), " 151| 12|E");
  EXPECT_EQ(t.Lat(), "  33| 52|S");
  EXPECT_EQ(t.Text(6, 63, 2), "OC");
  EXPECT_EQ(t.Text(10, 37, 2), "30");
}

// An add with an empty prefix list writes nothing but uses its number up: the
// next add form shows 12, and a record written there leaves record 11 a gap.
TEST(AtlasEditor, AnEmptyAddUsesItsNumberUp) {
  Editor t;
  t.Run("{F2}{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(12));
  EXPECT_EQ(t.Data(), Join(Fixture()));
  t.Run("{F2}" + FieldKeys({"", "", "NOWHERE", "10"}) + "{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(12));
  EXPECT_EQ(t.Data(), Join(Fixture()));
  t.Run("{F2}{Esc}" + FieldKeys({"T8", "oc", "palau", "134", "30", "e", "7", "30", "n", "27", ""}) + "{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(13));
  const std::string palau =
      Rec("T8", "PALAU", "-134.5", " 7.5", "00", ' ', " T8 ", "27", "+00.0", 'N', 'N', "OC", "0012");
  EXPECT_EQ(t.Data(), Join(Fixture()) + std::string(76, '\0') + palau);
}

// From the edit form F3 opens the add form at the record count + 1 too; F2 on
// the add form goes back to the search form with nothing saved.
TEST(AtlasEditor, AddFormFunctionKeys) {
  Editor t;
  t.Run("VU{Enter}{F3}");
  EXPECT_EQ(t.Form(), kAddTitle);
  EXPECT_EQ(t.Rrn(), Rrn(11));
  t.Run("VU{Enter}{F3}ZZ{F2}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.SearchField(), std::string(12, ' '));
  EXPECT_EQ(t.Data(), Join(Fixture()));
  // F1, F3 and F5 on the add form do nothing: the typing goes on.
  t.Run("{F2}ZZ{F1}{F3}{F5}9{Enter}");
  EXPECT_EQ(t.Form(), kAddTitle);
  EXPECT_EQ(t.Prefixes(), "ZZ9         ");
}

// The function keys a form has no action for do nothing there: the typing
// goes on in the same field, and nothing is written.
TEST(AtlasEditor, FunctionKeysWithoutAnActionDoNothing) {
  struct Case {
    const char* form;
    const char* title;
    const char* reach;
    std::set<int> acting;
    std::string typed;  // field 1 after "Z", the key and "Y"
  };
  for (const Case& c : {Case{"search", kSearchTitle, "", {2, 7}, "ZY          "},
                        Case{"edit", kEditTitle, "VE{Enter}", {1, 2, 3, 4}, "ZY,VA,VO    "},
                        Case{"add", kAddTitle, "{F2}", {2, 4, 7}, "ZY          "}}) {
    for (int k = 1; k <= 10; ++k) {
      if (c.acting.count(k) != 0) continue;
      Editor t;
      t.Run(std::string(c.reach) + "Z{F" + std::to_string(k) + "}Y");
      ASSERT_TRUE(t.WaitsForKeys()) << c.form << " F" << k;
      EXPECT_EQ(t.Form(), c.title) << c.form << " F" << k;
      EXPECT_EQ(t.Text(c.form == std::string("search") ? 8 : 6, 37, 12), c.typed) << c.form << " F" << k;
      EXPECT_EQ(t.Data(), Join(Fixture())) << c.form << " F" << k;
    }
  }
}

// F4 on the add form shows the edit form with the starting values at the new
// number; what was typed is dropped. Its save writes there and then searches
// on with the key and start as they stand (an empty key from record 1).
TEST(AtlasEditor, F4OnTheAddFormOpensTheEditFormForTheNewNumber) {
  Editor t;
  t.Run("{F2}XX{Enter}{F4}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Rrn(), Rrn(11));
  EXPECT_EQ(t.Prefixes(), std::string(12, ' '));
  EXPECT_EQ(t.Lon(), "   0|  0|W");
  // F2 there does nothing until a record was shown.
  t.Run("{F2}{F4}{F2}A{Enter}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Prefixes(), "A           ");
  t.Run("{F2}{F4}" + FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""}) + "{Esc}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Rrn(), Rrn(1));
  const std::string added =
      Rec("ZZ9", "TEST ISLAND", "-10", " 10", "00", ' ', " ZZ9", "35", "+00.0", 'N', 'N', "AF", "0011");
  EXPECT_EQ(t.Data(), Join(Fixture()) + added);
}

// ---- The three form images ----------------------------------------------------------

// Each form's image fits the field table and the keys of its form: the cells
// of every field are blank in the image, with a label or a unit mark at most
// four columns to its left; text fields stand in brackets; the message line
// (row 23) and, on the edit and add forms, the place of the record number
// (row 18 from column 22) are empty; and the key legend (rows 20 and 21)
// names exactly the function keys the form acts on.
TEST(AtlasEditor, EachFormImageFitsItsFieldsAndKeys) {
  WorkDir dir;
  for (const char* f : {"hzntedtg.ov1", "hzntedtg.ov2", "hzntedtg.ov3"}) dir.CopyFromSource(std::string("data/") + f);
  HeadlessDevice device;
  Pc pc{device};
  AtlasEditor ed;
  struct Case {
    FormSpec form;
    bool showsNumber;
  };
  for (const Case& c : {Case{SearchFormOf(pc, ed), false}, Case{EditFormOf(pc, ed), true},
                        Case{AddFormOf(pc, ed), true}}) {
    const std::string& image = c.form.imageFile;
    LoadTextImage(pc, image);
    auto cell = [&](int row, int column) { return pc.RowText(row)[static_cast<size_t>(column - 1)]; };
    for (const FieldSpec& f : ParseFieldRows(c.form.fieldRows)) {
      const std::string at = image + " field at row " + std::to_string(f.row) + " column " + std::to_string(f.column);
      EXPECT_EQ(pc.RowText(f.row).substr(static_cast<size_t>(f.column - 1), static_cast<size_t>(f.width)),
                std::string(static_cast<size_t>(f.width), ' '))
          << at;
      int left = f.column - 1;
      while (left > 1 && cell(f.row, left) == ' ') --left;
      EXPECT_GE(left, f.column - 4) << at;
      if (f.fieldType == 'C') {
        EXPECT_EQ(cell(f.row, f.column - 1), '[') << at;
        EXPECT_EQ(cell(f.row, f.column + f.width), ']') << at;
      }
    }
    EXPECT_EQ(pc.RowText(kAtlasMessageRow).substr(1, 78), std::string(78, ' ')) << image;
    if (c.showsNumber) {
      EXPECT_EQ(pc.RowText(kRrnRow).substr(kRrnColumn - 1, 20), std::string(20, ' ')) << image;
    }
    std::set<int> acting;
    for (int k = 1; k <= 10; ++k)
      if (c.form.functionKeys[static_cast<size_t>(k - 1)]) acting.insert(k);
    std::set<int> legend;
    const std::string keys = pc.RowText(20) + pc.RowText(21);
    for (size_t at = keys.find('F'); at != std::string::npos; at = keys.find('F', at + 1)) {
      size_t end = at + 1;
      while (end < keys.size() && IsDigit(keys[end])) ++end;
      if (end > at + 1 && keys.compare(end, 3, " = ") == 0) legend.insert(std::stoi(keys.substr(at + 1, end - at - 1)));
    }
    EXPECT_EQ(legend, acting) << image;
    EXPECT_NE(keys.find("Esc = "), std::string::npos) << image;
    EXPECT_NE(keys.find("Ctrl+End = clear to end"), std::string::npos) << image;
  }
}

// ---- Leaving: the resort question ---------------------------------------------------

// Any answer but Y or y leaves hzntATL.DAT and hzntATL.IDX as they were and
// starts the main program.
TEST(AtlasEditor, AnyAnswerButYesChangesNothing) {
  for (const char* answer : {"n", "N", "{Esc}", "{F1}", "{Enter}", "{Up}", " "}) {
    for (const char* leave : {"{F7}", "{F2}{F7}"}) {
      Editor t;
      t.dir.Write("hzntATL.IDX", "old index\r\n");
      t.Run(std::string(leave) + answer);
      EXPECT_TRUE(t.StartedMain()) << leave << answer;
      EXPECT_EQ(t.Data(), Join(Fixture())) << leave << answer;
      EXPECT_EQ(t.dir.Read("hzntATL.IDX"), "old index\r\n") << leave << answer;
      EXPECT_FALSE(t.dir.Exists("hzntATL.SRT"));
    }
  }
}

TEST(AtlasEditor, TheQuestionOnRow23) {
  Editor t;
  t.Run("{F7}");
  EXPECT_TRUE(t.WaitsForKeys());
  EXPECT_EQ(t.Text(23, 5, 56), "Do you want to resort the Index?  Y/'N'" + std::string(17, ' '));
  EXPECT_EQ(t.Attr(23, 5), 0x1E);  // 14 on 1
  EXPECT_FALSE(t.run->pc.CursorVisible());
  // F7 on the edit form does nothing.
  t.Run("VE{Enter}{F7}");
  EXPECT_EQ(t.Form(), kEditTitle);
  EXPECT_EQ(t.Text(23, 5, 10), std::string(10, ' '));
}

// Yes: the data file in sort order, renumbered, and the index of the indexed
// records (not the heading "(EUROPE", not JAPAN with "@") and the four
// sentinel lines; then the main program.
TEST(AtlasEditor, YesResortsAndRebuildsTheIndex) {
  for (const char* yes : {"y", "Y"}) {
    Editor t;
    t.Run(std::string("{F7}") + yes);
    ASSERT_TRUE(t.StartedMain()) << yes;
    EXPECT_EQ(t.Text(23, 5, 20), "SORTING INDEX - WAIT");
    EXPECT_EQ(t.Attr(23, 5), 0x9F);  // 31 on 1: blinking bright white on blue
    const std::vector<std::string> f = Fixture();
    std::vector<std::string> sorted;
    int n = 0;
    for (size_t k : {6, 0, 9, 1, 5, 8, 4, 2, 7, 3}) {
      std::string r = f[k];
      const std::string number = "000" + std::to_string(++n);
      r.replace(71, 4, number.substr(number.size() - 4));
      sorted.push_back(r);
    }
    EXPECT_EQ(t.Data(), Join(sorted)) << yes;
    EXPECT_EQ(t.dir.Read("hzntATL.IDX"),
              " DL ,DL,GERMANY, 2 \r\n"
              " VE,VE^VA^VO,CANADA, 4 \r\n"
              " VE8,VE8,NW TERRITORIES, 5 \r\n"
              " VO1,VO1,NEWFOUNDLAND, 6 \r\n"
              " VU ,VU,INDIA, 7 \r\n"
              " W,W^K^N,USA, 8 \r\n"
              " ZL ,ZL,NEW ZEALAND, 9 \r\n"
              "\xfd" "3D2,3D2,FIJI, 10 \r\n"
              "\xff\xff\xff\xff,%%%,%%%, 9999 \r\n"
              "\xff\xff\xff\xff,%%%,%%%, 10000 \r\n"
              "\xff\xff\xff\xff,%%%,%%%, 10001 \r\n"
              "\xff\xff\xff\xff,%%%,%%%, 10002 \r\n")
        << yes;
    EXPECT_FALSE(t.dir.Exists("hzntATL.SRT"));
  }
}

// A record added and one corrected in the same run reach the index: the
// resort puts ZZ9 last among the letters and the corrected name in place.
TEST(AtlasEditor, AddedAndChangedRecordsReachTheIndex) {
  Editor t;
  t.Run("DL{Enter}{Enter}{Enter}DEUTSCHLAND{Esc}{F2}" +
        FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""}) + "{Esc}{F7}y");
  ASSERT_TRUE(t.StartedMain());
  const std::string index = t.dir.Read("hzntATL.IDX");
  EXPECT_EQ(index.substr(0, 25), " DL ,DL,DEUTSCHLAND, 2 \r\n");
  EXPECT_NE(index.find(" ZL ,ZL,NEW ZEALAND, 9 \r\n ZZ9,ZZ9,TEST ISLAND, 10 \r\n\xfd" "3D2,3D2,FIJI, 11 \r\n"),
            std::string::npos)
      << index;
  EXPECT_EQ(t.Data().size(), 11u * 76);
  EXPECT_EQ(t.Data().substr(9 * 76, 76),
            Rec("ZZ9", "TEST ISLAND", "-10", " 10", "00", ' ', " ZZ9", "35", "+00.0", 'N', 'N', "AF", "0010"));
}

// ---- Record numbers the field cannot hold ---------------------------------------------

std::string Atlas9999() {
  std::string out;
  for (int n = 1; n <= 9999; ++n) {
    const std::string number = "000" + std::to_string(n);
    out += Rec(n == 9999 ? "ZZ" : "DL", "GERMANY", "-10", " 51", "00", ' ', n == 9999 ? " ZZ " : " DL ", "14",
               "+01.0", 'N', 'N', "EU", number.substr(number.size() - 4));
  }
  return out;
}

// With 9999 records the add form shows 10000; accepting a record there writes
// nothing and says so on row 23 (cleared at the next key); the next add form
// shows 10001.
TEST(AtlasEditor, Record10000IsRefusedWithAMessage) {
  Editor t(Atlas9999());
  const std::string record = FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""});
  t.Run("{F2}");
  EXPECT_EQ(t.Rrn(), Rrn(10000));
  t.Run("{F2}" + record + "{Esc}");
  EXPECT_EQ(t.Form(), kAddTitle);
  EXPECT_EQ(t.Rrn(), Rrn(10001));
  const std::string message = " Record 10000 is not saved: record numbers end at 9999. ";
  EXPECT_EQ(t.Text(23, MessageColumn(static_cast<int>(message.size())), static_cast<int>(message.size())), message);
  EXPECT_EQ(t.run->device.Beeps(), 1);
  EXPECT_EQ(t.Data(), Atlas9999());
  t.Run("{F2}" + record + "{Esc}Z");
  EXPECT_EQ(t.Text(23, 3, 71), std::string(71, ' '));
  EXPECT_EQ(t.Prefixes(), "Z           ");

  // The edit form at 10000 (F1 from the last record) refuses as well; F2 then
  // shows 9999 again, its number written over the longer one.
  t.Run("ZZ{Enter}{F1}");
  EXPECT_EQ(t.Rrn(), Rrn(10000));
  t.Run("ZZ{Enter}{F1}{F2}");
  EXPECT_EQ(t.Rrn(), Rrn(9999));
  t.Run("ZZ{Enter}{F1}" + record + "{Esc}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_EQ(t.Text(23, MessageColumn(static_cast<int>(message.size())), static_cast<int>(message.size())), message);
  EXPECT_EQ(t.Data(), Atlas9999());
  // Record 9999 itself is written.
  t.Run("ZZ{Enter}{Enter}{Enter}LAST ONE{Esc}");
  EXPECT_EQ(t.Data().substr(9998 * 76, 37), "ZZ          LAST ONE                 ");
  EXPECT_EQ(t.Data().substr(0, 9998 * 76), Atlas9999().substr(0, 9998 * 76));
}

// ---- Start-up and bad data files --------------------------------------------------------

TEST(AtlasEditor, AMissingDataFileIsCreatedEmpty) {
  Editor t("", false);
  t.Run("{Enter}");
  EXPECT_EQ(t.Form(), kSearchTitle);
  EXPECT_TRUE(t.dir.Exists("hzntATL.DAT"));
  EXPECT_EQ(t.Data(), "");
  t.Run("{F2}" + FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""}) + "{Esc}");
  EXPECT_EQ(t.Rrn(), Rrn(2));
  EXPECT_EQ(t.Data(),
            Rec("ZZ9", "TEST ISLAND", "-10", " 10", "00", ' ', " ZZ9", "35", "+00.0", 'N', 'N', "AF", "0001"));
}

TEST(AtlasEditor, AMissingHomeRecordOrFormEndsWithTheErrorReport) {
  for (const char* missing : {"hzntHOME.DAT", "hzntedtg.ov1"}) {
    Editor t;
    ASSERT_EQ(::unlink((t.dir.Path() + "/" + missing).c_str()), 0);
    t.Run("x");
    EXPECT_EQ(t.run->result.end, RunEnd::kError) << missing;
    EXPECT_EQ(t.run->result.errorCode, 53) << missing;
    EXPECT_EQ(t.run->Text(1, 1, 14), "File not found") << missing;
    EXPECT_EQ(t.run->device.StartedProgram(), "") << missing;
    EXPECT_EQ(t.Data(), Join(Fixture()));
  }
}

// Deterministic junk bytes.
std::string Junk(size_t n, unsigned seed) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    out += static_cast<char>(seed >> 16);
  }
  return out;
}

// A data file of 0 bytes, of a length that is no multiple of 76, of binary
// junk, of zero bytes: the editor searches, steps and adds; the added record
// lands at the record count + 1 and nothing else changes.
TEST(AtlasEditor, BadDataFilesOpenSearchStepAndAdd) {
  const std::string add =
      "{F2}" + FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""}) + "{Esc}";
  struct Case {
    const char* what;
    std::string atlas;
    int count;  // records
  };
  for (const Case& c : {Case{"empty", "", 0}, Case{"partial", Join(Fixture()) + "VK9 PARTIAL RECORD", 10},
                        Case{"junk", Junk(760, 7), 10}, Case{"junk and partial", Junk(800, 11), 10},
                        Case{"zero bytes", std::string(760, '\0'), 10},
                        Case{"line ends", std::string(380, '\r') + std::string(380, '\n'), 10}}) {
    Editor t(c.atlas);
    // Shown, stepped over and back, then the search form again.
    t.Run("{Enter}" + std::string(c.count > 0 ? "{F1}{F1}{F2}{F1}{F4}" : "") + add);
    ASSERT_TRUE(t.WaitsForKeys()) << c.what;
    EXPECT_EQ(t.Form(), kAddTitle) << c.what;
    EXPECT_EQ(t.Rrn(), Rrn(c.count + 2)) << c.what;
    const std::string number = "000" + std::to_string(c.count + 1);
    const std::string expected =
        c.atlas.substr(0, static_cast<size_t>(c.count) * 76) +
        Rec("ZZ9", "TEST ISLAND", "-10", " 10", "00", ' ', " ZZ9", "35", "+00.0", 'N', 'N', "AF",
            number.substr(number.size() - 4));
    EXPECT_EQ(t.Data(), expected) << c.what;
  }
}

// Junk shown on the edit form is saved like any record when its fields pass
// (only that record changes), or kept from saving by the range checks.
TEST(AtlasEditor, AJunkRecordChangesOnlyItself) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const std::string atlas = Junk(760, seed);
    Editor t(atlas);
    t.Run("{F1}{F1}{F1}{F1}{Esc}");  // nothing: the search form has no F1
    t.Run("{Enter}{F1}{F1}{Esc}{F4}");
    ASSERT_TRUE(t.WaitsForKeys()) << seed;
    const std::string data = t.Data();
    ASSERT_EQ(data.size(), 760u) << seed;
    EXPECT_EQ(data.substr(0, 2 * 76), atlas.substr(0, 2 * 76)) << seed;
    EXPECT_EQ(data.substr(3 * 76), atlas.substr(3 * 76)) << seed;
  }
}

// ---- A write that fails ---------------------------------------------------------------

// A file-size limit makes writes past it fail with EFBIG (what a full disk
// gives): the record corrected before is on the disk, the add ends the editor
// with "Disk full" and the return to the system, not to the main program. At
// 760 bytes the added record is refused at its first byte; at 800 its write is
// cut short after 40 bytes, as on a disk that fills in the middle of a record:
// that partial last record is no record (it reads as blanks), and the next
// add, once there is room, writes record 11 whole in its place.
TEST(AtlasEditor, AFailedWriteEndsWithTheErrorReportAndKeepsWhatWasWritten) {
  const std::string add = "{F2}" + FieldKeys({"ZZ9", "AF", "TEST ISLAND", "10", "", "E", "10", "", "N", "35", ""}) + "{Esc}";
  std::vector<std::string> expected = Fixture();
  expected[0] = Rec("DL", "DEUTSCHLAND", "-10", " 51", "00", ' ', " DL ", "14", "+01.0", 'N', 'N', "EU", "0001");
  for (rlim_t size : {760, 800}) {
    Editor t;
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limit = old;
    limit.rlim_cur = size;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    t.Run("DL{Enter}{Enter}{Enter}DEUTSCHLAND{Esc}" + add + "x");
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(t.run->result.end, RunEnd::kError) << size;
    EXPECT_EQ(t.run->result.errorCode, 61) << size;
    EXPECT_EQ(t.Text(1, 1, 9), "Disk full") << size;
    EXPECT_EQ(t.Text(4, 1, 31), "Hit any key to return to system") << size;
    EXPECT_EQ(t.run->device.StartedProgram(), "") << size;
    const std::string data = t.Data();
    ASSERT_EQ(data.size(), static_cast<size_t>(size));
    EXPECT_EQ(data.substr(0, 760), Join(expected)) << size;

    t.Run(add);
    ASSERT_TRUE(t.WaitsForKeys()) << size;
    EXPECT_EQ(t.Data(), Join(expected) + Rec("ZZ9", "TEST ISLAND", "-10", " 10", "00", ' ', " ZZ9", "35", "+00.0",
                                             'N', 'N', "AF", "0011"))
        << size;
  }
}

}  // namespace
}  // namespace hz
