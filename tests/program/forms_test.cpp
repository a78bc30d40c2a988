// The form engine on the headless device: showing a form, calculator-style
// numeric entry, signs under each program's options, moving with Left, Insert
// and Delete, and the picture fault. The editors' real field tables are used
// where they have the field in question; made-up forms elsewhere.
#include <gtest/gtest.h>

#include "editors/atlas/atlas_fields.h"
#include "editors/home/home_fields.h"
#include "editors/xref/xref_fields.h"
#include "forms/field_text.h"
#include "forms/form_messages.h"
#include "forms/form_screen.h"
#include "tests/support/form_harness.h"

namespace hz {
namespace {

using test::FillFields;
using test::FormHarness;
using test::MadeUpForm;

using test::HomeWith;
using test::kHomeTexts;

FormSpec AtlasEditWith(std::vector<std::string> texts) {
  FormSpec form = AtlasEditForm();
  form.fill = FillFields(std::move(texts));
  return form;
}

class Forms : public ::testing::Test {
 protected:
  Forms() { test::WriteFormImages(dir); }
  test::WorkDir dir;
  FormHarness h;
};

// ---- Showing a form -------------------------------------------------------

TEST_F(Forms, HomeFormShowsImageFieldsStatusLineAndCursor) {
  h.engine.options = HomeFormOptions(false);
  FormSpec form = HomeWith();
  int portAtPrepare = -1, portAfterDraw = -1;
  form.prepare = [&](FormEngine&) { portAtPrepare = h.run.pc.LastPortValue(0x3D8); };
  form.afterDraw = [&](FormEngine&) { portAfterDraw = h.run.pc.LastPortValue(0x3D8); };
  h.Run(form, "");

  EXPECT_EQ(h.run.result.end, RunEnd::kKeysUsedUp);
  EXPECT_EQ(h.Text(1, 1, 17), "FORM hzntedhm.ov1");
  // Fields formatted and drawn in the colour-mode colours, 14 on 1.
  EXPECT_EQ(h.Text(6, 32, 12), "W1AW        ");
  EXPECT_EQ(h.Text(6, 50, 25), "NEWINGTON                ");
  EXPECT_EQ(h.Text(8, 36, 2), "41");
  EXPECT_EQ(h.Text(10, 36, 3), " 72");
  EXPECT_EQ(h.Text(14, 26, 2), " 5");
  EXPECT_EQ(h.Text(14, 40, 1), "W");
  EXPECT_EQ(h.Attr(6, 32), 0x1E);
  EXPECT_EQ(h.Attr(6, 43), 0x1E);
  EXPECT_EQ(h.Attr(6, 44), 0x17);  // the image around it
  EXPECT_EQ(h.Field(kHomeLatDegrees), "41");
  // The status line: 78 blanks in 15 on 1.
  EXPECT_EQ(h.Text(25, 1, 78), std::string(78, ' '));
  EXPECT_EQ(h.Attr(25, 1), 0x1F);
  EXPECT_EQ(h.Attr(25, 78), 0x1F);
  EXPECT_EQ(h.Attr(25, 79), 0x17);
  // Picture off for the load, on after the fields and after the program's drawing.
  EXPECT_EQ(portAtPrepare, 0x01);
  EXPECT_EQ(portAfterDraw, 0x29);
  EXPECT_EQ(h.run.pc.LastPortValue(0x3D8), 0x29);
  // The cursor waits at the first field, a full block (scan lines 0 to 13).
  EXPECT_TRUE(h.CursorVisible());
  EXPECT_EQ(h.run.pc.CursorStartLine(), 0);
  EXPECT_EQ(h.run.pc.CursorEndLine(), 13);
  EXPECT_EQ(h.CursorRow(), 6);
  EXPECT_EQ(h.CursorCol(), 32);
  EXPECT_EQ(h.engine.currentField, 1);
}

TEST_F(Forms, TheCursorIsHiddenWhileTheFieldsAreDrawn) {
  // Shown a second time (its image kept), the form draws its fields while the
  // cursor of the first run is still on; it is hidden until editing resumes.
  FormSpec form = XrefForm();
  form.fill = FillFields({"VE", ""});
  std::vector<bool> visibleAfterDraw;
  form.afterDraw = [&](FormEngine&) { visibleAfterDraw.push_back(h.run.pc.CursorVisible()); };
  h.engine.options = XrefFormOptions(false);
  h.Run(form, "{Esc}", 2);
  ASSERT_EQ(h.results.size(), 1u);
  EXPECT_EQ(visibleAfterDraw, (std::vector<bool>{false, false}));
  EXPECT_TRUE(h.CursorVisible());
  EXPECT_EQ(h.run.pc.CursorStartLine(), 0);
  EXPECT_EQ(h.run.pc.CursorEndLine(), 13);
  EXPECT_EQ(h.CursorRow(), 9);
  EXPECT_EQ(h.CursorCol(), 42);
}

TEST_F(Forms, FieldColoursFollowEachProgramsOptions) {
  struct Case { FormOptions options; int attr; const char* what; };
  for (const Case& c : {Case{HomeFormOptions(false), 0x1E, "home, colour"},
                        Case{HomeFormOptions(true), 0x0F, "home, monochrome"},
                        Case{XrefFormOptions(false), 0x32, "cross-reference, colour: the row's"},
                        Case{XrefFormOptions(true), 0x70, "cross-reference, monochrome: 0 on 15"},
                        Case{AtlasFormOptions(), 0x32, "atlas: the row's"}}) {
    FormHarness run;
    run.engine.options = c.options;
    run.Run(MadeUpForm({R"(10,5,4,"C","UUUU",,,2,3,0)"}, {"AB"}), "");
    EXPECT_EQ(run.Text(5, 10, 4), "AB  ") << c.what;
    EXPECT_EQ(run.Attr(5, 10), c.attr) << c.what;
  }
}

TEST_F(Forms, MonochromeHomeFieldsAreBrightWhiteOnBlack) {
  h.engine.options = HomeFormOptions(true);
  h.Run(HomeWith(), "");
  EXPECT_EQ(h.Attr(8, 36), 0x0F);
  EXPECT_EQ(h.Attr(14, 40), 0x0F);
}

TEST_F(Forms, TheTextPageFollowsTheEquipmentByte) {
  for (const auto& [equipment, segment] : {std::pair{0x30, 0xB000}, std::pair{0x20, 0xB800},
                                           std::pair{0x10, 0xB800}, std::pair{0x7D, 0xB000}}) {
    h.run.pc.SetEquipmentByte(equipment);
    EXPECT_EQ(VideoSegment(h.run.pc), segment) << equipment;
  }
}

// ---- Calculator-style entry -------------------------------------------------

struct EntryCase {
  char form;          // 'h' home latitude degrees ("##", 0-90); 'd' "###.##" at row 5, column 10
  const char* start;  // starting text of that field
  const char* keys;
  const char* text;   // the field afterwards
  int field;          // current field afterwards
  int row, col;       // cursor afterwards
  const char* message;  // on row 25, or "" for none
  int beeps = 0;
};

class Entry : public Forms, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, TypesFromTheRight) {
  const EntryCase& c = GetParam();
  int n;
  if (c.form == 'h') {
    h.engine.options = HomeFormOptions(false);
    std::vector<std::string> texts = kHomeTexts;
    texts[kHomeLatDegrees - 1] = c.start;
    h.Run(HomeWith(texts), std::string("{Enter}{Enter}") + c.keys);
    n = kHomeLatDegrees;
  } else {
    h.engine.options = HomeFormOptions(false);
    h.Run(MadeUpForm({R"(10,5,6,"N","###.##",0,999,7,0,0)"}, {c.start}), c.keys);
    n = 1;
  }
  const FieldSpec& f = h.engine.fields[static_cast<size_t>(n - 1)];
  EXPECT_EQ(h.Field(n), c.text) << c.keys;
  EXPECT_EQ(h.Text(f.row, f.column, f.width), c.text) << c.keys;
  EXPECT_EQ(h.engine.currentField, c.field) << c.keys;
  EXPECT_EQ(h.CursorRow(), c.row) << c.keys;
  EXPECT_EQ(h.CursorCol(), c.col) << c.keys;
  EXPECT_TRUE(h.CursorVisible());
  if (*c.message) {
    const int len = static_cast<int>(std::string_view(c.message).size());
    const int col = (81 - len) / 2;  // the cases here have even 81 - length
    EXPECT_EQ(h.Text(25, col, len), c.message) << c.keys;
  }
  EXPECT_EQ(h.Beeps(), *c.message ? 1 : c.beeps) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Entry,
    ::testing::Values(
        // "45" moves on to the minutes by itself.
        EntryCase{'h', " 41", "45", "45", kHomeLatMinutes, 8, 45, ""},
        EntryCase{'h', " 41", "7{Enter}", " 7", kHomeLatMinutes, 8, 45, ""},
        EntryCase{'h', " 41", "7", " 7", kHomeLatDegrees, 8, 37, ""},
        // Out of range when it moves on: the message, and the field starts again.
        EntryCase{'h', " 41", "95", "95", kHomeLatDegrees, 8, 37,
                  " The maximum value allowed in this field is  90"},
        EntryCase{'h', " 41", "953", " 3", kHomeLatDegrees, 8, 37, "", 1},
        // Left switches to overwriting; the key lands under the cursor.
        EntryCase{'h', " 41", "4{Left}5", "54", kHomeLatDegrees, 8, 37, ""},
        EntryCase{'h', " 41", "4{Right}", " 4", kHomeLatMinutes, 8, 45, ""},
        // Home and End do nothing in a numeric field.
        EntryCase{'h', " 41", "{Home}{End}", "41", kHomeLatDegrees, 8, 37, ""},
        // A stored 0 shows as two blanks and 0.00.
        EntryCase{'d', " 0", "", "  0.00", 1, 5, 12, ""},
        EntryCase{'d', " 0", "12.5", " 12.50", 1, 5, 15, ""},
        EntryCase{'d', " 0", "5", "  5.00", 1, 5, 12, ""},
        EntryCase{'d', " 0", "12.56", " 12.56", 1, 5, 12, ""},  // past the end: on to field 1 again
        EntryCase{'d', " 7.25", "", "  7.25", 1, 5, 12, ""},
        EntryCase{'d', " 7.25", "{Right}9", "  7.95", 1, 5, 15, ""},
        EntryCase{'d', " 7.25", "1", "  1.00", 1, 5, 12, ""}));

// ---- Signs ------------------------------------------------------------------

struct SignCase {
  char options;       // 'h' home latitude degrees; 'x' made-up "###" with the
                      // cross-reference options; 'a' atlas longitude degrees ("####")
  const char* start;
  const char* keys;
  const char* text;
  int beeps;
  const char* message;  // nullptr: row 25 as before
};

class Signs : public Forms, public ::testing::WithParamInterface<SignCase> {};

TEST_P(Signs, FollowTheProgramsRule) {
  const SignCase& c = GetParam();
  int n = 1;
  std::string before25;
  if (c.options == 'h') {
    h.engine.options = HomeFormOptions(false);
    std::vector<std::string> texts = kHomeTexts;
    texts[kHomeLatDegrees - 1] = c.start;
    h.Run(HomeWith(texts), std::string("{Enter}{Enter}") + c.keys);
    n = kHomeLatDegrees;
    before25 = std::string(78, ' ');
  } else if (c.options == 'x') {
    h.engine.options = XrefFormOptions(false);
    h.Run(MadeUpForm({R"(10,5,3,"N","###",-99,99,7,0,0)"}, {c.start}), c.keys);
    before25 = std::string(78, ' ');
  } else {
    h.engine.options = AtlasFormOptions();
    std::vector<std::string> texts(11);
    texts[kAtlasLonDegrees - 1] = c.start;
    h.Run(AtlasEditWith(texts), std::string("{Enter}{Enter}{Enter}") + c.keys);
    n = kAtlasLonDegrees;
    before25 = "IMAGE ROW 25";  // the atlas editor paints no status line
  }
  EXPECT_EQ(h.Field(n), c.text) << c.options << " " << c.keys;
  EXPECT_EQ(h.Beeps(), c.beeps) << c.options << " " << c.keys;
  if (c.message) {
    // The atlas editor shows its refusals on row 23.
    const int row = c.options == 'a' ? 23 : 25;
    const int len = static_cast<int>(std::string_view(c.message).size());
    EXPECT_EQ(h.Text(row, MessageColumn(len), len), c.message) << c.options << " " << c.keys;
    EXPECT_EQ(h.Attr(row, MessageColumn(len)), 0x70);
  } else {
    EXPECT_EQ(h.Text(25, 1, static_cast<int>(before25.size())), before25) << c.options << " " << c.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Signs,
    ::testing::Values(
        // Home and cross-reference editors: only with blanks left of the cursor.
        SignCase{'h', " 0", "-", " -", 0, nullptr},
        SignCase{'h', " 45", "-", "45", 1, " Only numeric values can be entered here. Please re-enter. "},
        SignCase{'h', " 0", "-5", "-5", 1, " The minimum value allowed in this field is  0"},
        SignCase{'x', " 0", "-5", " -5", 0, nullptr},
        SignCase{'x', " 0", "-5{Enter}", " -5", 0, nullptr},
        SignCase{'x', " 12", "-", " 12", 1, " Only numeric values can be entered here. Please re-enter. "},
        // Typed from the right, "1" leaves blanks left of the cursor: the sign
        // goes in after it; after "12" it does not.
        SignCase{'x', " 0", "1-", " 1-", 0, nullptr},
        SignCase{'x', " 0", "12-", " 12", 1, " Only numeric values can be entered here. Please re-enter. "},
        // Atlas editor: a sign only as the first key of the visit.
        SignCase{'a', " 0", "-", "   -", 0, nullptr},
        SignCase{'a', " 0", "-5", "  -5", 0, nullptr},
        SignCase{'a', " 0", "5-", "   5", 1, nullptr},  // refused with the beep alone
        SignCase{'a', " 0", "--", "   -", 1, nullptr},
        SignCase{'a', " 0", " -", "    ", 1, nullptr},
        SignCase{'a', " 0", "-5{Enter}", "  -5", 1, " The minimum value allowed in this field is  0"}));

TEST_F(Forms, SignsInCharacterFieldsWithNumericPictures) {
  // Home rules: in a "C" field "#" takes a sign anywhere; in a field of
  // another letter only with blanks to its left.
  h.engine.options = HomeFormOptions(false);
  h.Run(MadeUpForm({R"(10,5,4,"C","####",,,7,0,0)", R"(10,6,4,"Q","####",,,7,0,0)"}, {"", ""}),
        "1-{Down}1-");
  EXPECT_EQ(h.Field(1), "1-  ");
  EXPECT_EQ(h.Field(2), "1   ");
  EXPECT_EQ(h.Text(25, 11, 59), kMsgNumericOnly);
  EXPECT_EQ(h.Beeps(), 1);
}

// ---- Left -------------------------------------------------------------------

TEST_F(Forms, LeftOnTheFirstColumnActsAsUp) {
  h.engine.options = HomeFormOptions(false);
  h.Run(HomeWith(), "{Enter}{Left}");
  EXPECT_EQ(h.engine.currentField, kHomeCallSign);
  EXPECT_EQ(h.CursorRow(), 6);
  EXPECT_EQ(h.CursorCol(), 32);
}

TEST_F(Forms, LeftOutOfANumericFieldChecksItFirst) {
  h.engine.options = HomeFormOptions(false);
  // Latitude minutes "43": Left, Left reaches its first column, the third goes up.
  h.Run(HomeWith(), "{Enter}{Enter}{Enter}{Left}{Left}");
  EXPECT_EQ(h.engine.currentField, kHomeLatDegrees);
  EXPECT_EQ(h.CursorCol(), 37);

  // UTC hours 30 (above 24): Left to the first column, then Up is refused.
  FormHarness over;
  over.engine.options = HomeFormOptions(false);
  std::vector<std::string> texts = kHomeTexts;
  texts[kHomeUtcHours - 1] = " 30";
  std::string keys;
  for (int i = 1; i < kHomeUtcHours; ++i) keys += "{Enter}";
  over.Run(HomeWith(texts), keys + "{Left}{Left}");
  EXPECT_EQ(over.engine.currentField, kHomeUtcHours);
  EXPECT_EQ(over.Text(25, 17, 47), " The maximum value allowed in this field is  24");
  EXPECT_EQ(over.CursorRow(), 14);
  EXPECT_EQ(over.CursorCol(), 27);  // back at the field's start
  EXPECT_TRUE(over.engine.freshEntry);
}

TEST_F(Forms, LeftInANumericFieldStopsWhereTheProgramSays) {
  // "  5.00" at column 10; Right goes to the first decimal (column 14).
  const FormSpec form = MadeUpForm({R"(10,5,6,"N","###.##",0,999,7,0,0)"}, {" 5"});
  struct Case { FormOptions options; const char* keys; int col; };
  for (const Case& c : {
           // Home rule: stops on a blank under the cursor.
           Case{HomeFormOptions(false), "{Right}{Left}", 12},
           Case{HomeFormOptions(false), "{Right}{Left}{Left}", 11},
           Case{HomeFormOptions(false), "{Right}{Left}{Left}{Left}{Left}", 11},
           // Atlas rule: stops when the character left of the cursor is a blank.
           Case{AtlasFormOptions(), "{Right}{Left}", 12},
           Case{AtlasFormOptions(), "{Right}{Left}{Left}{Left}", 12},
       }) {
    FormHarness run;
    run.engine.options = c.options;
    run.Run(form, c.keys);
    EXPECT_EQ(run.CursorCol(), c.col) << c.keys;
    EXPECT_EQ(run.engine.currentField, 1) << c.keys;
    EXPECT_EQ(run.Field(1), "  5.00") << c.keys;
  }
}

// ---- Insert and Delete ----------------------------------------------------------

struct EditKeysCase {
  const char* row;
  const char* start;
  const char* keys;
  const char* text;
  int col;  // cursor column afterwards (row 5)
};

class EditKeys : public Forms, public ::testing::WithParamInterface<EditKeysCase> {};

TEST_P(EditKeys, ChangeTheTextAndKeepTheCursor) {
  const EditKeysCase& c = GetParam();
  h.engine.options = HomeFormOptions(false);
  h.Run(MadeUpForm({c.row}, {c.start}), c.keys);
  EXPECT_EQ(h.Field(1), c.text) << c.row << " " << c.keys;
  EXPECT_EQ(h.Text(5, 10, static_cast<int>(std::string_view(c.text).size())), c.text) << c.keys;
  EXPECT_EQ(h.CursorRow(), 5);
  EXPECT_EQ(h.CursorCol(), c.col) << c.row << " " << c.keys;
}

constexpr const char* kDecimal = R"(10,5,6,"N","###.##",0,999,7,0,0)";
constexpr const char* kDate = R"(10,5,8,"D","99/99/99",,,7,0,2)";
constexpr const char* kChars = R"(10,5,4,"C","UUUU",,,7,0,0)";

INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeys,
    ::testing::Values(
        // Numeric, integer part: Insert pushes left, Delete pulls right.
        EditKeysCase{kDecimal, " 12.5", "{Ins}", "120.50", 12},
        EditKeysCase{kDecimal, " 12.5", "{Del}", "  1.50", 12},
        EditKeysCase{kDecimal, " 123.5", "{Del}", " 12.50", 12},
        // After Left (overwriting) Delete leaves the cursor where it is.
        EditKeysCase{kDecimal, " 12.5", "{Ins}{Left}{Del}", " 10.50", 11},
        // Numeric, decimals: Insert pushes right, Delete pulls left.
        EditKeysCase{kDecimal, " 12.5", "{Right}{Ins}", " 12.05", 14},
        EditKeysCase{kDecimal, " 12.5", "{Right}{Del}", " 12.00", 14},
        // A date with its two literals: they keep their places.
        EditKeysCase{kDate, "12/25/99", "{Ins}", " 1/22/59", 10},
        EditKeysCase{kDate, "12/25/99", "{Right}{Right}{Ins}", "12/ 2/59", 13},
        EditKeysCase{kDate, "12/25/99", "{Del}", "2 /25/99", 10},
        EditKeysCase{kDate, "12/25/99", "{Right}{Right}{Del}", "12/5 /99", 13},
        EditKeysCase{kDate, "12/25/99", "{End}{Del}", "12/25/9 ", 17},
        // Plain characters.
        EditKeysCase{kChars, "ABCD", "{Right}{Ins}", "A BC", 11},
        EditKeysCase{kChars, "ABCD", "{Right}{Del}", "ACD ", 11},
        EditKeysCase{kChars, "ABCD", "{End}{Ins}", "ABC ", 13},
        // Ctrl+End clears from the cursor to the end; the cursor stays.
        EditKeysCase{kChars, "ABCD", "{Right}{CtrlEnd}", "A   ", 11},
        EditKeysCase{kChars, "ABCD", "{CtrlEnd}", "    ", 10},
        EditKeysCase{kChars, "ABCD", "{End}{CtrlEnd}", "ABC ", 13},
        EditKeysCase{kChars, "ABCD", "XY{CtrlEnd}", "XY  ", 12},
        // A date's literals stay where they are.
        EditKeysCase{kDate, "12/25/99", "{Right}{CtrlEnd}", "1 /  /  ", 11},
        // A number is not cleared (a fresh entry replaces it whole).
        EditKeysCase{kDecimal, " 12.5", "{CtrlEnd}", " 12.50", 12},
        EditKeysCase{kDecimal, " 12.5", "{Right}{CtrlEnd}", " 12.50", 14}));

TEST_F(Forms, HomeAndEndSkipLiterals) {
  h.engine.options = HomeFormOptions(false);
  h.Run(MadeUpForm({R"(10,5,6,"C","-UU-U-",,,7,0,0)"}, {""}), "{End}");
  EXPECT_EQ(h.CursorCol(), 14);
  FormHarness home;
  home.engine.options = HomeFormOptions(false);
  home.Run(MadeUpForm({R"(10,5,6,"C","-UU-U-",,,7,0,0)"}, {""}), "{End}{Home}");
  EXPECT_EQ(home.CursorCol(), 11);
}

// ---- Pictures ----------------------------------------------------------------

TEST_F(Forms, PictureCharactersStoreTheirCase) {
  h.engine.options = HomeFormOptions(false);
  // The literal "-" is carried and skipped; "d" is refused by the "8".
  h.Run(MadeUpForm({R"(10,5,6,"C","ULX-89",,,7,0,1)"}, {""}), "aBcd7");
  EXPECT_EQ(h.Field(1), "Abc-7 ");
  EXPECT_EQ(h.Beeps(), 1);
  EXPECT_EQ(h.CursorCol(), 15);
}

TEST_F(Forms, APictureCharacterOutsideTheListStopsTheProgram) {
  // No editable position: the cursor ends on the last "Z", and a key there
  // finds no picture rule.
  h.engine.options = HomeFormOptions(false);
  h.Run(MadeUpForm({R"(10,5,3,"C","ZZZ",,,7,0,0)"}, {""}), "a");
  EXPECT_EQ(h.run.result.end, RunEnd::kExit);
  EXPECT_EQ(h.run.result.exitCode, 1);
  EXPECT_EQ(h.fault, "EDIT PICTURE TYPE Z NOT FOUND");
  EXPECT_EQ(h.Text(5, 12, 29), "EDIT PICTURE TYPE Z NOT FOUND");
}

TEST_F(Forms, TheAtlasEditorsDotPlacesTheCursorOnAPictureFault) {
  // "." counts for placing the cursor in the atlas editor only; typing on it
  // is the picture fault.
  const FormSpec form = MadeUpForm({R"(10,5,3,"C",".UU",,,7,0,0)"}, {""});
  h.engine.options = AtlasFormOptions();
  h.Run(form, "a");
  EXPECT_EQ(h.fault, "EDIT PICTURE TYPE . NOT FOUND");
  EXPECT_EQ(h.Text(5, 10, 29), "EDIT PICTURE TYPE . NOT FOUND");

  FormHarness home;
  home.engine.options = HomeFormOptions(false);
  home.Run(form, "a");
  EXPECT_EQ(home.fault, "");
  EXPECT_EQ(home.Field(1), " A ");
  EXPECT_EQ(home.CursorCol(), 12);
}

}  // namespace
}  // namespace hz
