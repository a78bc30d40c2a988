// The form engine on the headless device: every message with its column, the
// date checks, finishing a form (Escape, the last field with and without the
// finishing marker), a key while a message shows, function keys, and the
// options that differ between the editors (image reload, message clearing,
// status line).
#include <gtest/gtest.h>

#include "common/pc/headless/headless.h"
#include "common/program.h"
#include "common/screen_image.h"
#include "editors/atlas/atlas_fields.h"
#include "editors/home/home_fields.h"
#include "editors/xref/xref_fields.h"
#include "forms/form_messages.h"
#include "forms/run_form.h"
#include "tests/support/form_harness.h"

namespace hz {
namespace {

using test::FillFields;
using test::FormHarness;
using test::MadeUpForm;

using test::HomeWith;
using test::kHomeTexts;

// Field numbers count from 1 and editing starts at field 1, so Enters(k - 1) brings the cursor to
// field k, provided each field on the way passes its own check. For k = 1 the count is 0 and the
// result is an empty string.
std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}

// The letters 'a' and 'x' are tested for; anything else, 'h' included, gets the home options. The
// false picks the colour variant of the home and cross-reference options; the atlas options have
// no such choice.
FormOptions OptionsFor(char which) {
  if (which == 'a') return AtlasFormOptions();
  if (which == 'x') return XrefFormOptions(false);
  return HomeFormOptions(false);
}

// The directory and the harness are members, so both exist before the constructor body writes the
// form images, and the images are in place before a test shows a form. Tests that need a second,
// untouched engine create further FormHarness objects and share the same images.
class Flow : public ::testing::Test {
 protected:
  Flow() { test::WriteFormImages(dir); }
  test::WorkDir dir;
  FormHarness h;
};

// ---- Messages ---------------------------------------------------------------

struct MessageCase {
  // The letter decides more than the wording of the refusal: the row checked for the message
  // depends on it too.
  char options;  // 'h' home, 'x' cross-reference, 'a' atlas
  const char* row;
  const char* start;
  const char* keys;
  const char* message;
  // Counted from 1. Nearly all cases fit (80 - length) / 2 rounded down, plus 1: 47 characters
  // give 16 + 1 = 17, and 46 give 17 + 1 = 18. The two date range messages do not: they are 48
  // characters long, which would give 17, yet they start at 16. That is why the column is listed
  // per case and not computed in the test.
  int column;
};

// Flow already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time.
class Messages : public Flow, public ::testing::WithParamInterface<MessageCase> {};

// Row 25 in the home and cross-reference editors, row 23 (the line its form
// clears) in the atlas editor.
TEST_P(Messages, AreCentredOnTheMessageLineInBlackOnWhiteWithABeep) {
  const MessageCase& c = GetParam();
  h.engine.options = OptionsFor(c.options);
  // The form has a single field at row 5, column 10, which is the field the cursor must return to
  // after the refusal.
  h.Run(MadeUpForm({c.row}, {c.start}), c.keys);
  // The blanks at either end of a message belong to its text; they count in the length and are
  // painted like the rest.
  const int len = static_cast<int>(std::string_view(c.message).size());
  const int row = c.options == 'a' ? 23 : 25;
  EXPECT_EQ(h.Text(row, c.column, len), c.message) << c.row << " " << c.keys;
  // The first and last cell of the message must be black on white and the cells just outside must
  // not be, which pins down both the start and the length of the painted run.
  EXPECT_EQ(h.Attr(row, c.column), 0x70);
  EXPECT_EQ(h.Attr(row, c.column + len - 1), 0x70);
  EXPECT_NE(h.Attr(row, c.column - 1), 0x70);
  EXPECT_NE(h.Attr(row, c.column + len), 0x70);
  // One refusal gives one beep. A second would mean that the message was raised twice or that
  // another key of the script was refused.
  EXPECT_EQ(h.Beeps(), 1);
  EXPECT_TRUE(h.engine.messagePending);
  // The cursor is back at the field.
  EXPECT_TRUE(h.CursorVisible());
  EXPECT_EQ(h.CursorRow(), 5);
}

// A row gives column, row, width, field letter, picture, lowest and highest value, then the two
// colours. This one is two digits wide at column 10 of row 5 and accepts 0 to 90.
constexpr const char* kDegrees = R"(10,5,2,"N","##",0,90,7,0,0)";
// Both limits are left empty, so the month and the day are still checked but no range applies.
constexpr const char* kDate = R"(10,5,8,"D","99/99/99",,,7,0,2)";
// Date limits are written year, month, day: 900101 is 01/01/90 and 991231 is 12/31/99, although
// the user types month, day, year.
constexpr const char* kDate1 = R"(10,5,8,"D","99/99/99",900101,991231,7,0,2)";
// The low limit is greater than the high one, which makes the range run over the turn of the
// century: from 01/01/90 through 99 and on to 12/31/10. So 06/30/95 and 06/30/05 pass while
// 06/15/50 is refused, and the message names 12/31/10 first.
constexpr const char* kDate2 = R"(10,5,8,"D","99/99/99",900101,101231,7,0,2)";

// A field is checked when it is left, and a full field is left by itself: "95" fills two digits
// and is refused without Enter, while a lone "5" needs Enter before the minimum of 10 is applied.
// Dates are typed without their slashes, so "013295" is 01/32/95; in "01 595" the day is a blank
// and a 5, which is refused as well. The same field letter accepts different pairs by editor: "M"
// means E or W under the home options, M or F under the cross-reference options and N or S under
// the atlas options.
INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(
        MessageCase{'h', kDegrees, " 45", "-", " Only numeric values can be entered here. Please re-enter. ", 11},
        MessageCase{'h', kDegrees, " 45", "x", " Only numeric values can be entered here. Please re-enter. ", 11},
        MessageCase{'h', R"(10,5,2,"C","88",,,7,0,0)", "", " ",
                    " Only numeric values can be entered here. Please re-enter. ", 11},
        MessageCase{'h', R"(10,5,2,"C","99",,,7,0,0)", "", "x",
                    " Only numeric values or blanks can be entered here. Please re-enter. ", 6},
        MessageCase{'h', kDate, "", "x", " Only numeric values or blanks can be entered here. Please re-enter. ", 6},
        MessageCase{'h', kDegrees, " 45", "95", " The maximum value allowed in this field is  90", 17},
        MessageCase{'h', R"(10,5,2,"N","##",10,90,7,0,0)", " 45", "5{Enter}",
                    " The minimum value allowed in this field is  10", 17},
        MessageCase{'a', R"(10,5,4,"N","####",0,180,7,0,0)", " 45", "-5{Enter}",
                    " The minimum value allowed in this field is  0", 18},
        MessageCase{'h', kDate, "", "130195", "Invalid MONTH in date entered. Please re-enter.", 17},
        MessageCase{'h', kDate, "", "013295", "Invalid DAY in date entered.  Please re-enter.", 18},
        MessageCase{'h', kDate, "", "01 595", "Invalid DAY in date entered.  Please re-enter.", 18},
        MessageCase{'h', kDate1, "", "123189", "The date should be between 01/01/90 and 12/31/99", 16},
        MessageCase{'h', kDate2, "", "061550", "The date should be between 12/31/10 and 01/01/90", 16},
        MessageCase{'h', R"(10,5,1,"M","U",,,7,0,0)", "", "x", " Only 'E' or 'W' can be entered here. Please re-enter. ", 13},
        MessageCase{'h', R"(10,5,1,"Y","U",,,7,0,0)", "", "x", " Only 'N' or 'S' can be entered here. Please re-enter. ", 13},
        MessageCase{'h', R"(10,5,1,"V","U",,,7,0,0)", "", "x", " Only 'H' or 'V' can be entered here. Please re-enter. ", 13},
        MessageCase{'h', R"(10,5,1,"X","U",,,7,0,0)", "", "x", " Only 'Y' or 'N' can be entered here. Please re-enter. ", 13},
        MessageCase{'h', R"(10,5,1,"Z","U",,,7,0,0)", "", "x", "Only 'Y'or 'N' can be entered here. Please re-enter. ", 14},
        MessageCase{'x', R"(10,5,1,"M","U",,,7,0,0)", "", "x", " Only 'M' or 'F' can be entered here. Please re-enter. ", 13},
        MessageCase{'x', R"(10,5,1,"Y","U",,,7,0,0)", "", "x", " Only 'Y' or 'N' can be entered here. Please re-enter. ", 13},
        MessageCase{'a', R"(10,5,1,"M","U",,,7,0,0)", "", "x", " Only 'N' or 'S' can be entered here. Please re-enter. ", 13},
        MessageCase{'a', R"(10,5,1,"Y","U",,,7,0,0)", "", "x", " Only 'E' or 'W' can be entered here. Please re-enter. ", 13},
        MessageCase{'a', R"(10,5,1,"Z","U",,,7,0,0)", "", "x", " Only 'Y' or 'N' can be entered here. Please re-enter. ", 13},
        MessageCase{'a', R"(10,5,1,"R","U",,,7,0,0)", "", "x", " Only '+' or '-' can be entered here. Please re-enter. ", 13}));

// A single-letter field is full after one key, so an accepted letter moves on to the next field by
// itself, while a refused one leaves the field current. The key scripts count on this.
TEST_F(Flow, TheLetterFieldsOfTheRealFormsTakeTheirPairs) {
  // Home latitude letter: "s" stored as "S", "x" refused.
  h.engine.options = HomeFormOptions(false);
  // The accepted "s" already moves one field on, so the way to the longitude letter takes one
  // Enter less than the distance between the two field numbers.
  h.Run(HomeWith(), Enters(kHomeLatLetter - 1) + "s" + Enters(kHomeLonLetter - kHomeLatLetter - 1) + "x");
  EXPECT_EQ(h.Field(kHomeLatLetter), "S");
  EXPECT_EQ(h.Text(8, 57, 1), "S");
  EXPECT_EQ(h.engine.currentField, kHomeLonLetter);
  EXPECT_EQ(h.Text(25, 13, 55), kMsgOnlyEW);

  // Atlas longitude letter: "e" raised, "Q" refused.
  FormHarness atlas;
  atlas.engine.options = AtlasFormOptions();
  FormSpec form = AtlasEditForm();
  // One empty text for each of the edit form's 11 fields.
  form.fill = FillFields(std::vector<std::string>(11));
  atlas.Run(form, Enters(kAtlasLonLetter - 1) + "Q");
  EXPECT_EQ(atlas.Text(23, 13, 55), kMsgOnlyEW);
  // The refused letter is not stored; the field keeps the blank that its empty starting text was
  // padded to.
  EXPECT_EQ(atlas.Field(kAtlasLonLetter), " ");
  FormHarness atlas2;
  atlas2.engine.options = AtlasFormOptions();
  // "e" moves on by itself and two Enters follow, so "n" lands three fields after the longitude
  // letter, in the latitude letter.
  atlas2.Run(form, Enters(kAtlasLonLetter - 1) + "e" + Enters(2) + "n");
  EXPECT_EQ(atlas2.Field(kAtlasLonLetter), "E");
  EXPECT_EQ(atlas2.Field(kAtlasLatLetter), "N");
}

// "023177" passes although February has no 31st: the day is not checked against the length of its
// month. An empty date left with Enter passes as well, even where the field has a range.
TEST_F(Flow, DatesInsideEitherKindOfRangePass) {
  for (const auto& [row, keys] : {std::pair{kDate1, "063095"}, std::pair{kDate2, "063095"},
                                  std::pair{kDate2, "063005"}, std::pair{kDate, "023177"},
                                  std::pair{kDate1, "{Enter}"}}) {
    FormHarness run;
    run.engine.options = HomeFormOptions(false);
    // The second field makes success visible: an accepted date moves to field 2. With one field
    // alone the cursor would wrap round to field 1, which looks the same as a refusal.
    run.Run(MadeUpForm({row, R"(10,6,1,"C","U",,,7,0,0)"}, {""}), keys);
    EXPECT_EQ(run.engine.currentField, 2) << row << " " << keys;
    EXPECT_EQ(run.Beeps(), 0) << row << " " << keys;
  }
}

// ---- A key while a message shows ------------------------------------------------

TEST_F(Flow, AKeyWhileAMessageShowsClearsItAndCounts) {
  h.engine.options = HomeFormOptions(false);
  // "x" is refused and shows the message; "s" then clears it and is also taken as input, so it is
  // stored as "S" and moves on to the longitude degrees. The single beep belongs to "x".
  h.Run(HomeWith(), Enters(kHomeLatLetter - 1) + "xs");
  EXPECT_EQ(h.Beeps(), 1);
  EXPECT_FALSE(h.engine.messagePending);
  // The home editor clears 79 cells of row 25 in 7 on 0.
  EXPECT_EQ(h.Text(25, 1, 79), std::string(79, ' '));
  EXPECT_EQ(h.Attr(25, 1), 0x07);
  EXPECT_EQ(h.Attr(25, 79), 0x07);
  // Column 80 lies outside the cleared run and keeps the colour of the image.
  EXPECT_EQ(h.Attr(25, 80), 0x17);
  EXPECT_EQ(h.Field(kHomeLatLetter), "S");
  EXPECT_EQ(h.engine.currentField, kHomeLonDegrees);

  FormHarness up;
  up.engine.options = HomeFormOptions(false);
  // A movement key both clears the message and moves: Up goes from the latitude letter to the
  // field before it, the minutes.
  up.Run(HomeWith(), Enters(kHomeLatLetter - 1) + "x{Up}");
  EXPECT_FALSE(up.engine.messagePending);
  EXPECT_EQ(up.engine.currentField, kHomeLatMinutes);
}

// A device on which the keys of the script are typed ahead: every key still
// to come is already waiting when the program polls.
class TypeAheadDevice : public HeadlessDevice {
 public:
  // One wait pulls in the whole rest of the script, so keys after a refused one are already queued
  // when the message appears. The loop tests at its end, so a wait with an empty script still
  // reaches the base device once.
  void WaitInput(InputQueue& queue, int timeoutMs) override {
    do HeadlessDevice::WaitInput(queue, timeoutMs);
    while (!ScriptUsedUp());
  }
};

TEST_F(Flow, AMessageThrowsAwayTheKeysTypedAhead) {
  // Latitude letter: "x" is refused; the "s" typed after it is thrown away
  // with the message, while the Enters typed before it were taken.
  TypeAheadDevice device;
  // The harness has its own device, so this test sets up device, machine and engine by hand. The
  // keys must be set before RunProgram starts.
  device.SetKeys(Enters(kHomeLatLetter - 1) + "xs");
  Pc pc{device};
  FormEngine engine;
  engine.options = HomeFormOptions(false);
  const FormSpec form = HomeWith();
  const RunResult result = RunProgram(pc, [&](Pc& p) {
    RunForm(p, engine, form);
    return 0;
  });
  // The run ends inside RunForm, still waiting at the refused field, because the script has no
  // keys left; the lambda's return is not reached.
  EXPECT_EQ(result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(engine.currentField, kHomeLatLetter);
  // fieldText counts from 0 while the field constants count from 1, hence the - 1. The starting
  // "N" is still there, which shows that the "s" was discarded and not stored.
  EXPECT_EQ(engine.fieldText.at(kHomeLatLetter - 1), "N");
  EXPECT_TRUE(engine.messagePending);
  EXPECT_EQ(device.Beeps(), 1);
  // substr counts from 0, so 12 is screen column 13, where a message of 55 characters starts.
  EXPECT_EQ(pc.RowText(25).substr(12, 55), kMsgOnlyNS);
  EXPECT_EQ(pc.CursorRow(), 8);
  EXPECT_EQ(pc.CursorCol(), 57);
}

// The atlas editor's refusal appears on row 23 and is gone at the next key:
// the clearing run covers it; row 25 keeps what the image has there.
TEST_F(Flow, TheAtlasEditorShowsAndClearsItsRefusalsOnRow23) {
  h.engine.options = AtlasFormOptions();
  FormSpec form = AtlasEditForm();
  form.fill = FillFields(std::vector<std::string>(11));
  h.Run(form, Enters(kAtlasLonLetter - 1) + "q");
  EXPECT_TRUE(h.engine.messagePending);
  EXPECT_EQ(h.Text(23, 13, 55), kMsgOnlyEW);
  EXPECT_EQ(h.Text(25, 1, 12), "IMAGE ROW 25");

  FormHarness again;
  again.engine.options = AtlasFormOptions();
  // "q" raises the refusal and "e" clears it and is stored. The checks that follow bound the
  // cleared run: columns 3 to 73 are painted, columns 2 and 74 keep the image's colour.
  again.Run(form, Enters(kAtlasLonLetter - 1) + "qe");
  EXPECT_FALSE(again.engine.messagePending);
  EXPECT_EQ(again.Text(23, 3, 71), std::string(71, ' '));
  EXPECT_EQ(again.Attr(23, 3), 0x9F);  // 31 on 1: blinking bright white on blue
  EXPECT_EQ(again.Attr(23, 73), 0x9F);
  EXPECT_EQ(again.Attr(23, 2), 0x17);
  EXPECT_EQ(again.Attr(23, 74), 0x17);
  EXPECT_EQ(again.Text(25, 1, 80), "IMAGE ROW 25" + std::string(68, ' '));
  EXPECT_EQ(again.Field(kAtlasLonLetter), "E");
}

// ---- Finishing a form ---------------------------------------------------------------

TEST_F(Flow, EscapeWithAFieldOutOfRangeSendsTheUserBackToIt) {
  std::vector<std::string> texts = kHomeTexts;
  // The UTC hours accept at most 24. The value comes from the fill and not from typing, so nothing
  // has checked it before Escape does.
  texts[kHomeUtcHours - 1] = " 30";
  h.engine.options = HomeFormOptions(false);
  // Escape is pressed on the first field, yet the refusal concerns another one: finishing checks
  // the other fields too, moves to the offending one and skips the take-back.
  h.Run(HomeWith(texts), "{Esc}");
  EXPECT_TRUE(h.results.empty());
  EXPECT_EQ(h.takeBacks, 0);
  EXPECT_EQ(h.engine.currentField, kHomeUtcHours);
  EXPECT_EQ(h.Text(25, 17, 47), " The maximum value allowed in this field is  24");
  EXPECT_EQ(h.CursorRow(), 14);
  EXPECT_EQ(h.CursorCol(), 27);

  FormHarness fixed;
  fixed.engine.options = HomeFormOptions(false);
  // After the refusal the field starts a fresh entry, so "2" replaces the whole 30 and gives " 2",
  // not "32" or "02". The second Escape then finds every field in range.
  fixed.Run(HomeWith(texts), "{Esc}2{Esc}");
  ASSERT_EQ(fixed.results.size(), 1u);
  EXPECT_TRUE(fixed.results[0].finished);
  EXPECT_EQ(fixed.takeBacks, 1);
  EXPECT_EQ(fixed.Field(kHomeUtcHours), " 2");
  EXPECT_EQ(fixed.engine.currentField, kHomeUtcHours);  // the field edited when it finished
  // The status line in 7 on 0 once the form is finished.
  EXPECT_EQ(fixed.Attr(25, 1), 0x07);
  EXPECT_EQ(fixed.Attr(25, 78), 0x07);
}

TEST_F(Flow, EnterOnTheLastHomeFieldGoesBackToTheFirst) {
  h.engine.options = HomeFormOptions(false);
  // The form has 11 fields, so the eleventh Enter is pressed on the last one. The home form holds
  // no finishing marker and editing wraps round to field 1.
  h.Run(HomeWith(), Enters(11));
  EXPECT_TRUE(h.results.empty());
  EXPECT_EQ(h.takeBacks, 0);
  EXPECT_EQ(h.engine.currentField, 1);
  EXPECT_EQ(h.CursorRow(), 6);
  EXPECT_EQ(h.CursorCol(), 32);
}

TEST_F(Flow, EnterOnTheLastCrossReferenceFieldFinishesTheForm) {
  FormSpec form = XrefForm();
  form.fill = FillFields({"", ""});
  h.engine.options = XrefFormOptions(false);
  // Both fields are four wide and "4x" does not fill one, so each needs its Enter. The letters are
  // raised and the texts padded with blanks to the field width.
  h.Run(form, "4x{Enter}4z{Enter}");
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_TRUE(h.results[0].finished);
  EXPECT_EQ(h.takeBacks, 1);
  EXPECT_EQ(h.Field(kXrefCode), "4X  ");
  EXPECT_EQ(h.Field(kXrefTarget), "4Z  ");
  EXPECT_EQ(h.engine.currentField, kXrefTarget);

  // Typing past the end of the last field finishes it too.
  FormHarness typed;
  typed.engine.options = XrefFormOptions(false);
  // No Enter is needed: "d" fills the first field and moves on, and "z" fills the last one, which
  // counts as leaving it and so finishes the form.
  typed.Run(form, "abcdwxyz");
  ASSERT_EQ(typed.results.size(), 1u);
  EXPECT_EQ(typed.Field(kXrefCode), "ABCD");
  EXPECT_EQ(typed.Field(kXrefTarget), "WXYZ");
}

TEST_F(Flow, TheAtlasSearchFormFinishesAfterItsFieldTheEditFormDoesNot) {
  FormSpec search = AtlasSearchForm();
  search.fill = FillFields({""});
  h.engine.options = AtlasFormOptions();
  h.Run(search, "ve{Enter}");
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_EQ(h.Field(kAtlasSearchKey), "VE          ");

  FormHarness edit;
  edit.engine.options = AtlasFormOptions();
  FormSpec form = AtlasEditForm();
  form.fill = FillFields(std::vector<std::string>(11));
  // Eleven Enters pass the last of the 11 fields and come round to field 1, with no result
  // recorded.
  edit.Run(form, Enters(11));
  EXPECT_TRUE(edit.results.empty());
  EXPECT_EQ(edit.engine.currentField, 1);
}

TEST_F(Flow, TheCharacterDelFinishesTheFormsWithTheMarkerWhereTheProgramSaysSo) {
  FormSpec xref = XrefForm();
  xref.fill = FillFields({"", ""});
  h.engine.options = XrefFormOptions(false);
  // The character 127 comes while the first field is still being edited. It finishes the form from
  // there and is not stored in the field, which holds just "VE" and its padding.
  h.Run(xref, "ve\x7f");
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_TRUE(h.results[0].finished);
  EXPECT_EQ(h.Field(kXrefCode), "VE  ");

  // The atlas search form holds the same finishing marker and its accept keys
  // are Esc and the character 127; the atlas edit form holds no marker, the
  // home form none either: there the character is ignored.
  FormHarness atlas;
  atlas.engine.options = AtlasFormOptions();
  FormSpec search = AtlasSearchForm();
  search.fill = FillFields({""});
  atlas.Run(search, "ve\x7f");
  ASSERT_EQ(atlas.results.size(), 1u);
  EXPECT_TRUE(atlas.results[0].finished);
  EXPECT_EQ(atlas.Field(kAtlasSearchKey), "VE          ");
  FormHarness atlasEdit;
  atlasEdit.engine.options = AtlasFormOptions();
  FormSpec edit = AtlasEditForm();
  edit.fill = FillFields(std::vector<std::string>(11));
  // Without the marker the character neither finishes the form nor lands in the text, and the
  // letters typed before it stay.
  atlasEdit.Run(edit, "ve\x7f");
  EXPECT_TRUE(atlasEdit.results.empty());
  EXPECT_EQ(atlasEdit.Field(kAtlasPrefixes), "VE          ");
  FormHarness home;
  home.engine.options = HomeFormOptions(false);
  home.Run(HomeWith(), "\x7f");
  EXPECT_TRUE(home.results.empty());
}

TEST_F(Flow, AProgramsAcceptCheckSendsTheUserBackWithItsMessage) {
  FormSpec form = XrefForm();
  form.fill = FillFields({"", ""});
  int checks = 0;
  // The check sees the engine with the texts as edited and returns nothing to accept, or the
  // number of a field with a message to refuse. It captures the local counter by reference, so it
  // must not outlive this test.
  form.acceptCheck = [&](const FormEngine& e) -> std::optional<FormRefusal> {
    ++checks;
    // Index 1 is field 2, the target; the refusal below names the same field by its number,
    // counted from 1.
    if (e.fieldText[1].find('X') == std::string::npos) return std::nullopt;
    return FormRefusal{2, "No X here."};
  };
  h.engine.options = XrefFormOptions(false);
  h.Run(form, "AB{Enter}XY{Esc}");
  EXPECT_TRUE(h.results.empty());
  // Enter on the first field does not run the check; it runs once, when Escape tries to finish the
  // form.
  EXPECT_EQ(checks, 1);
  // A program's own message is centred like the built-in ones: 10 characters give (80 - 10) / 2 +
  // 1 = 36.
  EXPECT_EQ(h.Text(25, 36, 10), "No X here.");
  EXPECT_EQ(h.Beeps(), 1);
  EXPECT_EQ(h.CursorRow(), 12);
  EXPECT_EQ(h.CursorCol(), 42);
  EXPECT_EQ(h.takeBacks, 0);

  // Corrected, the form finishes.
  FormHarness again;
  again.engine.options = XrefFormOptions(false);
  // The refusal puts the cursor back at the start of the target field, so "ZZ" overwrites "XY" and
  // the second check finds no X.
  again.Run(form, "AB{Enter}XY{Esc}ZZ{Esc}");
  ASSERT_EQ(again.results.size(), 1u);
  EXPECT_EQ(again.takeBacks, 1);
  EXPECT_EQ(again.Field(kXrefTarget), "ZZ  ");
}

// ---- Function keys ---------------------------------------------------------------

TEST_F(Flow, AFunctionKeyActionCanLeaveTheFormAtOnce) {
  FormSpec form = HomeWith();
  int stays = 0;
  // The actions are indexed from 0, so entry 1 belongs to F2 and entry 3 to F4, whereas the result
  // reports the key by its own number, 4.
  form.functionKeys[1] = [&](FormEngine&) { ++stays; return KeyOutcome::kStay; };
  form.functionKeys[3] = [](FormEngine&) { return KeyOutcome::kLeaveForm; };
  h.engine.options = HomeFormOptions(false);
  // F1 has no action and changes nothing. "K1" overwrites the first two characters of the call
  // sign, and the F2 presses around it leave the text and the form as they are.
  h.Run(form, "{F1}{F2}K1{F2}{F4}");
  EXPECT_EQ(stays, 2);
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_FALSE(h.results[0].finished);
  EXPECT_EQ(h.results[0].functionKey, 4);
  // Leaving by a function key skips the take-back, although the engine still holds the edited
  // text, as the next line shows.
  EXPECT_EQ(h.takeBacks, 0);
  EXPECT_EQ(h.Field(kHomeCallSign), "K1AW        ");
}

TEST_F(Flow, AFunctionKeyLeavesEvenWithAFieldOutOfRange) {
  std::vector<std::string> texts = kHomeTexts;
  texts[kHomeUtcHours - 1] = " 30";
  FormSpec form = HomeWith(texts);
  form.functionKeys[3] = [](FormEngine&) { return KeyOutcome::kLeaveForm; };
  h.engine.options = HomeFormOptions(false);
  // Escape is refused first because of the hours, so F4 arrives while the message shows. It leaves
  // all the same: the range check guards finishing, not leaving by a function key.
  h.Run(form, "{Esc}{F4}");
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_EQ(h.results[0].functionKey, 4);
}

// ---- Showing a form again ------------------------------------------------------

TEST_F(Flow, OnlyTheHomeEditorLoadsTheImageOfAFormShownAgain) {
  struct Case { char options; FormSpec form; bool reloaded; };
  FormSpec xref = XrefForm();
  xref.fill = FillFields({"", ""});
  FormSpec search = AtlasSearchForm();
  search.fill = FillFields({""});
  // Each case is copied, because the loop body adds hooks to its form that refer to the locals of
  // that round.
  for (Case c : {Case{'h', HomeWith(), true}, Case{'x', xref, false}, Case{'a', search, false}}) {
    FormHarness run;
    run.engine.options = OptionsFor(c.options);
    std::vector<int> ports;
    // The value last sent to the display mode port tells whether a load is under way: 0x01 is
    // picture off, 0x29 picture on. On a second showing without a load it is still 0x29.
    c.form.prepare = [&](FormEngine&) { ports.push_back(run.run.pc.LastPortValue(0x3D8)); };
    // A mark on the image after the first run only.
    c.form.takeBack = [&](FormEngine&) {
      // One recorded port value means that only the first showing has begun, so the mark is made
      // once. A reload paints the image's "F" over it; without a reload the "Q" is still there.
      if (ports.size() == 1) run.run.pc.PrintAt(1, 1, "Q");
    };
    run.Run(c.form, "{Esc}{Esc}", 2);
    ASSERT_EQ(run.results.size(), 2u) << c.options;
    EXPECT_EQ(run.Text(1, 1, 1), c.reloaded ? "F" : "Q") << c.options;
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[1], c.reloaded ? 0x01 : 0x29) << c.options;
  }
}

TEST_F(Flow, TheAtlasEditorLoadsEachOfItsFormsWhenItChanges) {
  h.engine.options = AtlasFormOptions();
  FormSpec search = AtlasSearchForm();
  search.fill = FillFields({""});
  FormSpec edit = AtlasEditForm();
  edit.fill = FillFields(std::vector<std::string>(11));
  test::RunOptions options;
  options.keys = "{Esc}{Esc}";
  std::vector<std::string> seen;
  // Both forms run in one program on one engine, since the engine has to remember which image is
  // on the screen for the change to matter.
  test::Run(h.run, [&](Pc& pc) {
    RunForm(pc, h.engine, search);
    // The first row of each test image names its file, so this text shows which image was loaded
    // last.
    seen.push_back(h.Text(1, 1, 17));
    RunForm(pc, h.engine, edit);
    seen.push_back(h.Text(1, 1, 17));
    return 0;
  }, options);
  EXPECT_EQ(seen, (std::vector<std::string>{"FORM hzntedtg.ov1", "FORM hzntedtg.ov2"}));
  // The engine now holds the edit form's table; nothing of the search form's single field is left
  // in it.
  EXPECT_EQ(h.engine.fields.size(), 11u);
}

TEST_F(Flow, StatusLineByProgram) {
  // Cross-reference editor: 7 on 0 while the form is shown; atlas editor: row 25
  // left as the image has it.
  FormSpec xref = XrefForm();
  xref.fill = FillFields({"", ""});
  h.engine.options = XrefFormOptions(false);
  // With no keys the run ends while the form is still waiting, so the checks see the status line
  // as it looks during editing.
  h.Run(xref, "");
  EXPECT_EQ(h.Text(25, 1, 78), std::string(78, ' '));
  EXPECT_EQ(h.Attr(25, 1), 0x07);
  // The status line is 78 cells long; column 79 still has the image's colour.
  EXPECT_EQ(h.Attr(25, 79), 0x17);

  FormHarness atlas;
  FormSpec search = AtlasSearchForm();
  search.fill = FillFields({""});
  atlas.engine.options = AtlasFormOptions();
  atlas.Run(search, "{Esc}");
  EXPECT_EQ(atlas.Text(25, 1, 12), "IMAGE ROW 25");
  EXPECT_EQ(atlas.Attr(25, 1), 0x17);
}

TEST_F(Flow, AnImageThatCannotBeLoadedStopsTheForm) {
  // Missing: "File not found"; a first byte other than 0xFD: "Bad file mode".
  dir.Write("nomark.ov1", std::string("\xFC\0\xB8\0\0\x02\0ab", 9));
  for (const auto& [image, code] : {std::pair{"missing.ov1", 53}, std::pair{"nomark.ov1", 54}}) {
    FormHarness run;
    FormSpec form = MadeUpForm({kDegrees}, {""});
    form.imageFile = image;
    run.Run(form, "");
    // A failed load ends the run as a runtime error with its code in the result, unlike a program
    // fault, which the harness reports as text.
    EXPECT_EQ(run.run.result.end, RunEnd::kError) << image;
    EXPECT_EQ(run.run.result.errorCode, code) << image;
  }
}

TEST_F(Flow, AFormImageReplacesOnlyTheCellsItHolds) {
  // An image of 2000 bytes fills rows 1 to 12 and half of row 13; the cells
  // after it keep what the screen showed before.
  ScreenImage half;
  half.data.assign(2000, 0);
  // Each cell takes two bytes, first the character and then its colour, so the 2000 bytes cover
  // 1000 cells: 12 rows of 80 and 40 cells more.
  for (size_t i = 0; i < half.data.size(); i += 2) {
    half.data[i] = 'H';
    half.data[i + 1] = 0x4E;
  }
  const std::vector<std::uint8_t> bytes = EncodeScreenImage(half);
  dir.Write("half.ov1", std::string(bytes.begin(), bytes.end()));
  dir.Write("full.ov1", test::TextImageFile(std::vector<std::string>(25, std::string(80, 'F')), 0x17));
  // The field sits on row 20, clear of all the rows compared below.
  FormSpec full = MadeUpForm({R"(10,20,2,"C","UU",,,2,3,0)"}, {""});
  full.imageFile = "full.ov1";
  FormSpec second = full;
  second.imageFile = "half.ov1";
  // These options load the image at each showing, so the second form's image is painted straight
  // over what the first one left.
  h.engine.options = HomeFormOptions(false);
  test::RunOptions options;
  options.keys = "{Esc}{Esc}";
  test::Run(h.run, [&](Pc& pc) {
    RunForm(pc, h.engine, full);
    RunForm(pc, h.engine, second);
    return 0;
  }, options);
  EXPECT_EQ(h.Text(1, 1, 80), std::string(80, 'H'));
  // Column 40 is the last cell of the half image and column 41 the first one kept, in text as well
  // as in colour.
  EXPECT_EQ(h.Text(13, 1, 41), std::string(40, 'H') + "F");
  EXPECT_EQ(h.Attr(13, 40), 0x4E);
  EXPECT_EQ(h.Attr(13, 41), 0x17);
  EXPECT_EQ(h.Text(14, 1, 80), std::string(80, 'F'));
  // The comparison stops at row 24, because the home editor paints its status line over row 25.
  EXPECT_EQ(h.Text(24, 1, 80), std::string(80, 'F'));
}

TEST_F(Flow, AFormWithMoreFieldsThanTheProgramHoldsIsAFault) {
  h.engine.options = XrefFormOptions(false);
  // The cross-reference program's own form has two fields, and a third is more than its options
  // allow. The form stops with a fault whose text gives the number of fields asked for.
  h.Run(MadeUpForm({kDegrees, kDegrees, kDegrees}, {}), "");
  EXPECT_NE(h.fault.find("3 fields"), std::string::npos) << h.fault;
}

}  // namespace
}  // namespace hz
