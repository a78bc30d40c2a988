// The form engine's text rules: field rows, formatting, key checks, Insert and
// Delete, the leaving checks and the message column.
#include <gtest/gtest.h>

#include "editors/atlas/atlas_fields.h"
#include "editors/home/home_fields.h"
#include "editors/xref/xref_fields.h"
#include "forms/field_row.h"
#include "forms/field_text.h"
#include "forms/form_fault.h"
#include "forms/form_messages.h"

namespace hz {
namespace {

// The items come in a fixed order: column, row, width, type letter, picture, lowest value, highest
// value, foreground, background and literal count. An item left empty, as the two bounds are here,
// still needs its comma, because the reader counts items.
TEST(FieldRow, ReadsTheTenItemsWithEmptyItemsAsZero) {
  const FieldSpec f = ParseFieldRow(R"( 32,6,12,"C","UUUUUUUUUUUU",,,14,1,0)");
  EXPECT_EQ(f.column, 32);
  EXPECT_EQ(f.row, 6);
  EXPECT_EQ(f.width, 12);
  EXPECT_EQ(f.fieldType, 'C');
  EXPECT_EQ(f.picture, "UUUUUUUUUUUU");
  EXPECT_EQ(f.minValue, 0);
  EXPECT_EQ(f.maxValue, 0);
  EXPECT_EQ(f.foreColour, 14);
  EXPECT_EQ(f.backColour, 1);
  EXPECT_EQ(f.literalCount, 0);

  // Date bounds are plain numbers in year-month-day order with a two-digit year: 900101 is
  // 01/01/90 and 101231 is 12/31/10. The lowest value may therefore be the larger number, and the
  // row must still read without a fault.
  const FieldSpec d = ParseFieldRow(R"( 10,5,8,"D","99/99/99",900101,101231,7,0,2)");
  EXPECT_EQ(d.fieldType, 'D');
  EXPECT_EQ(d.minValue, 900101);
  EXPECT_EQ(d.maxValue, 101231);
  EXPECT_EQ(d.literalCount, 2);
  // Positions count from 1. A picture without a point gives the width plus one, here 8 + 1 = 9, so
  // the whole field lies left of the point; in "###.##" the point is character 4.
  EXPECT_EQ(DecimalPosition(d), 9);  // no "."
  EXPECT_EQ(DecimalPosition(ParseFieldRow(R"(1,1,6,"N","###.##",0,999,7,0,0)")), 4);
}

TEST(FieldRow, FaultyRowsAreFormFaults) {
  // Each row breaks a single rule, so a row that stops throwing names the check that was lost. The
  // width counts towards the right edge: column 79 with width 3 would end in column 81.
  for (const char* row : {
           R"(1,1,2,"C","UU",,,7,0)",          // nine items
           R"(1,1,2,"C","UU",,,7,0,0,5)",      // eleven
           R"(1,1,3,"C","UU",,,7,0,0)",        // picture shorter than the width
           R"(79,1,3,"C","UUU",,,7,0,0)",      // past column 80
           R"(1,26,1,"C","U",,,7,0,0)",        // row 26
           R"(1,1,0,"C","",,,7,0,0)",          // no width
           R"(1,1,1,"CC","U",,,7,0,0)",        // type of two letters
           R"(1.5,1,1,"C","U",,,7,0,0)",       // column not whole
       }) {
    EXPECT_THROW(ParseFieldRow(row), FormFault) << row;
  }
}

TEST(FieldRow, EveryEditorTableReadsWithinItsFieldLimit) {
  // The expected count is exact, while the limit is the most fields that editor may hold; a field
  // added to a table has to be added to the count here as well.
  struct Table { FormSpec form; size_t fields; int limit; };
  for (const Table& t : {Table{HomeForm(), 11, kHomeFieldLimit}, Table{XrefForm(), 2, kXrefFieldLimit},
                         Table{AtlasSearchForm(), 1, kAtlasFieldLimit},
                         Table{AtlasEditForm(), 11, kAtlasFieldLimit},
                         Table{AtlasAddForm(), 11, kAtlasFieldLimit}}) {
    const auto fields = ParseFieldRows(t.form.fieldRows);
    EXPECT_EQ(fields.size(), t.fields) << t.form.imageFile;
    EXPECT_LE(static_cast<int>(fields.size()), t.limit) << t.form.imageFile;
  }
  // A few values the editors rely on.
  const auto home = ParseFieldRows(HomeForm().fieldRows);
  // The editors number their fields from 1 and the vector starts at 0, hence the "- 1" on every
  // lookup. Moving a row within a table shifts these numbers.
  EXPECT_EQ(home[kHomeLatDegrees - 1].maxValue, 90);
  EXPECT_EQ(home[kHomeLonDegrees - 1].picture, "###");
  EXPECT_EQ(home[kHomeUtcHours - 1].maxValue, 24);
  EXPECT_EQ(home[kHomeLatLetter - 1].fieldType, 'Y');
  const auto atlas = ParseFieldRows(AtlasEditForm().fieldRows);
  EXPECT_EQ(atlas[kAtlasLonDegrees - 1].picture, "####");
  EXPECT_EQ(atlas[kAtlasCqZone - 1].maxValue, 99);
  // The same type letter means different things in different programs. The typed-key cases below
  // show "Y" taking S under the home rules, where it guards the latitude letter, but only E or W
  // under the atlas rules, where it guards the longitude letter.
  EXPECT_EQ(atlas[kAtlasLonLetter - 1].fieldType, 'Y');
}

// One formatting case: the field row, the raw text, and the text expected on the screen, which is
// always exactly as long as the field is wide.
struct FormatCase {
  const char* row;
  const char* text;
  const char* shown;
};

class FormatField : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatField, LaysTheTextOnThePicture) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFieldText(ParseFieldRow(c.row), c.text), c.shown) << c.row << " [" << c.text << "]";
}

// Numbers lose their leading blank, are set to the right and cut at the width, so " 123" in two
// places gives "12". Decimals are cut, not rounded: .01666667 shows as .01. Other text is set to
// the left. A literal overwrites the character beneath it instead of pushing it along, so "ABCDE"
// on "UU-UU" gives "AB-DE" and the C is lost. The literal count says how many literals, from the
// left, are laid down.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatField,
    ::testing::Values(
        FormatCase{R"(1,1,2,"N","##",0,90,7,0,0)", " 45", "45"},
        FormatCase{R"(1,1,2,"N","##",0,90,7,0,0)", " 7", " 7"},
        FormatCase{R"(1,1,2,"N","##",0,90,7,0,0)", " 0", " 0"},
        FormatCase{R"(1,1,2,"N","##",0,90,7,0,0)", "", " 0"},
        FormatCase{R"(1,1,2,"N","##",-9,9,7,0,0)", "-5", "-5"},
        FormatCase{R"(1,1,2,"N","##",0,999,7,0,0)", " 123", "12"},  // cut at the width
        FormatCase{R"(1,1,4,"N","####",0,180,7,0,0)", " 151", " 151"},
        FormatCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", " 12.5", " 12.50"},
        FormatCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", " 5", "  5.00"},
        FormatCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", " 0", "  0.00"},
        FormatCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", " .01666667", "   .01"},  // no zero before the point
        FormatCase{R"(1,1,4,"C","UUUU",,,7,0,0)", "ABCDEF", "ABCD"},
        FormatCase{R"(1,1,4,"C","UUUU",,,7,0,0)", "AB", "AB  "},
        FormatCase{R"(1,1,1,"Y","U",,,7,0,0)", "", " "},
        FormatCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", "", "  /  /  "},
        FormatCase{R"(1,1,8,"D","99/99/99",,,7,0,1)", "12252026", "12/52026"},  // one literal only
        FormatCase{R"(1,1,8,"D","99/99/99",,,7,0,0)", "122599", "122599  "},  // no literals carried
        FormatCase{R"(1,1,5,"C","UU-UU",,,7,0,1)", "ABCDE", "AB-DE"}));

struct KeyCase {
  const char* row;
  char options;  // 'h' home rules, 'a' atlas rules, 'x' cross-reference rules
  const char* text;
  // The cursor's place in the field, counted from 1; it also picks the picture character that
  // judges the key.
  int p;
  char key;
  bool signSeen;  // before the key (atlas rules)
  KeyVerdict::Kind kind;
  // Compared only when the key is accepted. It can differ from the key, since a "U" place turns q
  // into Q and an "L" place turns Q into q.
  char stored;
  // Compared only when the key is refused. An empty text is a real expectation: the atlas rules
  // refuse a second sign without a message.
  std::string_view message;
};

// Any letter other than 'a' or 'x' gives the home rules, so a mistyped letter in a case would
// quietly test those.
FormOptions OptionsFor(char which) {
  if (which == 'a') return AtlasFormOptions();
  if (which == 'x') return XrefFormOptions(false);
  return HomeFormOptions(false);
}

class TypedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypedKey, IsCheckedByTypeLetterOrPicture) {
  const KeyCase& c = GetParam();
  // The parameters are const, so the flag goes in as a local copy. Its value after the call is not
  // checked.
  bool signSeen = c.signSeen;
  const KeyVerdict v = CheckTypedKey(OptionsFor(c.options), ParseFieldRow(c.row), c.text, c.p, c.key, signSeen);
  EXPECT_EQ(v.kind, c.kind) << c.row << " key " << c.key;
  if (c.kind == KeyVerdict::kAccepted) {
    EXPECT_EQ(v.stored, c.stored) << c.row << " key " << c.key;
  }
  if (c.kind == KeyVerdict::kRefused) {
    EXPECT_EQ(v.message, c.message) << c.row << " key " << c.key;
  }
}

constexpr auto A = KeyVerdict::kAccepted;
constexpr auto R = KeyVerdict::kRefused;
// The verdict for a place whose picture character takes no typed key, such as the "-" in the
// middle of "U-U". It is neither an acceptance nor a refusal, so the test compares only the kind.
constexpr auto F = KeyVerdict::kPictureFault;

// The type letter is asked first: a date refuses 'a' even where its picture says "U". Only letters
// without a rule of their own fall through to the picture. There "8" takes digits, "9" digits or a
// blank, and "U" changes letters only, leaving % as it is. Under the home rules a sign in a
// numeric field needs blanks to its left: '-' at place 2 is taken in " 0" but refused in "45",
// where the 4 stands before it. The atlas rules go by the sign flag instead, so '-' is taken at
// place 4 of "  45".
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedKey,
    ::testing::Values(
        // Pictures of a "C" field.
        KeyCase{R"(1,1,3,"C","ULX",,,7,0,0)", 'h', "   ", 1, 'q', false, A, 'Q', {}},
        KeyCase{R"(1,1,3,"C","ULX",,,7,0,0)", 'h', "   ", 2, 'Q', false, A, 'q', {}},
        KeyCase{R"(1,1,3,"C","ULX",,,7,0,0)", 'h', "   ", 3, 'q', false, A, 'q', {}},
        KeyCase{R"(1,1,3,"C","ULX",,,7,0,0)", 'h', "   ", 1, '%', false, A, '%', {}},
        KeyCase{R"(1,1,2,"C","89",,,7,0,0)", 'h', "  ", 1, '7', false, A, '7', {}},
        KeyCase{R"(1,1,2,"C","89",,,7,0,0)", 'h', "  ", 1, ' ', false, R, 0, kMsgNumericOnly},
        KeyCase{R"(1,1,2,"C","89",,,7,0,0)", 'h', "  ", 2, ' ', false, A, ' ', {}},
        KeyCase{R"(1,1,2,"C","89",,,7,0,0)", 'h', "  ", 2, 'a', false, R, 0, kMsgNumericOrBlank},
        KeyCase{R"(1,1,3,"C","U-U",,,7,0,0)", 'h', "   ", 2, 'a', false, F, 0, {}},
        // "#" in a "C" field takes a sign anywhere (home and cross-reference rules) ...
        KeyCase{R"(1,1,4,"C","####",,,7,0,0)", 'h', "12  ", 3, '-', false, A, '-', {}},
        KeyCase{R"(1,1,4,"C","####",,,7,0,0)", 'x', "12  ", 3, '+', false, A, '+', {}},
        // ... in a field of another letter only with blanks to the left.
        KeyCase{R"(1,1,4,"Q","####",,,7,0,0)", 'h', "12  ", 3, '-', false, R, 0, kMsgNumericOnly},
        KeyCase{R"(1,1,4,"Q","####",,,7,0,0)", 'h', "    ", 3, '-', false, A, '-', {}},
        KeyCase{R"(1,1,4,"C","####",,,7,0,0)", 'h', "    ", 1, '.', false, R, 0, kMsgNumericOnly},
        // Numeric fields, home rules.
        KeyCase{R"(1,1,2,"N","##",0,90,7,0,0)", 'h', " 0", 2, '-', false, A, '-', {}},
        KeyCase{R"(1,1,2,"N","##",0,90,7,0,0)", 'h', "45", 2, '-', false, R, 0, kMsgNumericOnly},
        KeyCase{R"(1,1,2,"N","##",0,90,7,0,0)", 'h', "45", 1, '+', false, A, '+', {}},
        KeyCase{R"(1,1,2,"N","##",0,90,7,0,0)", 'h', "45", 2, ' ', false, R, 0, kMsgNumericOnly},
        KeyCase{R"(1,1,2,"N","##",0,90,7,0,0)", 'h', "45", 2, 'x', false, R, 0, kMsgNumericOnly},
        // Numeric fields, atlas rules: one sign, only before any digit or blank.
        KeyCase{R"(1,1,4,"N","####",0,180,7,0,0)", 'a', "  45", 4, '-', false, A, '-', {}},
        KeyCase{R"(1,1,4,"N","####",0,180,7,0,0)", 'a', "   -", 4, '-', true, R, 0, ""},
        KeyCase{R"(1,1,4,"N","####",0,180,7,0,0)", 'a', "  45", 4, ' ', false, A, ' ', {}},
        KeyCase{R"(1,1,4,"N","####",0,180,7,0,0)", 'a', "  45", 4, 'x', false, R, 0, kMsgNumericOnly},
        // Dates: digits or blanks, whatever the picture.
        KeyCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", 'h', "  /  /  ", 1, '1', false, A, '1', {}},
        KeyCase{R"(1,1,8,"D","UU/99/99",,,7,0,2)", 'h', "  /  /  ", 1, 'a', false, R, 0, kMsgNumericOrBlank},
        // Letter pairs: each program's own table.
        KeyCase{R"(1,1,1,"M","U",,,7,0,0)", 'h', " ", 1, 'w', false, A, 'W', {}},
        KeyCase{R"(1,1,1,"M","U",,,7,0,0)", 'h', " ", 1, 'n', false, R, 0, kMsgOnlyEW},
        KeyCase{R"(1,1,1,"M","U",,,7,0,0)", 'x', " ", 1, 'f', false, A, 'F', {}},
        KeyCase{R"(1,1,1,"M","U",,,7,0,0)", 'a', " ", 1, 's', false, A, 'S', {}},
        KeyCase{R"(1,1,1,"Y","U",,,7,0,0)", 'h', " ", 1, 's', false, A, 'S', {}},
        KeyCase{R"(1,1,1,"Y","U",,,7,0,0)", 'x', " ", 1, 'S', false, R, 0, kMsgOnlyYN},
        KeyCase{R"(1,1,1,"Y","U",,,7,0,0)", 'a', " ", 1, 'N', false, R, 0, kMsgOnlyEW},
        KeyCase{R"(1,1,1,"Z","U",,,7,0,0)", 'h', " ", 1, 'x', false, R, 0, kMsgOnlyYNSecond},
        KeyCase{R"(1,1,1,"Z","U",,,7,0,0)", 'a', " ", 1, 'x', false, R, 0, kMsgOnlyYN},
        KeyCase{R"(1,1,1,"R","U",,,7,0,0)", 'a', " ", 1, '-', false, A, '-', {}},
        KeyCase{R"(1,1,1,"R","U",,,7,0,0)", 'a', " ", 1, '*', false, R, 0, kMsgOnlyPlusMinus},
        // A letter the program's table does not hold leaves it to the picture.
        KeyCase{R"(1,1,1,"R","U",,,7,0,0)", 'h', " ", 1, 'q', false, A, 'Q', {}},
        KeyCase{R"(1,1,1,"V","L",,,7,0,0)", 'x', " ", 1, 'Q', false, A, 'q', {}}));

struct EditCase {
  const char* row;
  // Copied into dotPlacesCursor: true makes "." an ordinary character that shifts with the rest,
  // false makes it a fixed literal.
  bool dotPlaces;
  const char* text;
  int p;
  bool insert;
  const char* after;
};

class InsertDelete : public ::testing::TestWithParam<EditCase> {};

TEST_P(InsertDelete, KeepsTheWidth) {
  const EditCase& c = GetParam();
  FormOptions o = HomeFormOptions(false);
  // The home options serve as a base and only this switch varies, so both settings can be tried on
  // the same row.
  o.dotPlacesCursor = c.dotPlaces;
  // Insert and Delete change the text in place, so each case works on its own copy.
  std::string text = c.text;
  // In a date the two are not mirror images. Insert pushes digits across the slashes, so
  // "12/25/99" at place 1 becomes " 1/22/59" and the last 9 drops off. Delete closes up only as
  // far as the next slash, so place 1 gives "2 /25/99" and the day and year stay put.
  if (c.insert)
    InsertAt(o, ParseFieldRow(c.row), text, c.p);
  else
    DeleteAt(o, ParseFieldRow(c.row), text, c.p);
  EXPECT_EQ(text, c.after) << c.row << (c.insert ? " Insert at " : " Delete at ") << c.p;
}

// In a number each side of the point moves away from or towards it. Insert at place 3 of " 12.50"
// moves 12 left over the blank and puts in a 0, giving "120.50"; at place 5 the 5 moves right and
// the last 0 drops off, giving " 12.05". Delete at place 3 moves the 1 right and brings in a blank
// at the left, giving "  1.50"; at place 5 a 0 comes in at the right. The point itself never
// moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertDelete,
    ::testing::Values(
        EditCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", false, " 12.50", 3, true, "120.50"},
        EditCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", false, " 12.50", 5, true, " 12.05"},
        EditCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", false, " 12.50", 3, false, "  1.50"},
        EditCase{R"(1,1,6,"N","###.##",0,999,7,0,0)", false, " 12.50", 5, false, " 12.00"},
        EditCase{R"(1,1,2,"N","##",0,99,7,0,0)", false, "45", 1, false, " 5"},
        EditCase{R"(1,1,4,"C","UUUU",,,7,0,0)", false, "ABCD", 2, true, "A BC"},
        EditCase{R"(1,1,4,"C","UUUU",,,7,0,0)", false, "ABCD", 2, false, "ACD "},
        EditCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", false, "12/25/99", 1, true, " 1/22/59"},
        EditCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", false, "12/25/99", 4, true, "12/ 2/59"},
        EditCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", false, "12/25/99", 1, false, "2 /25/99"},
        EditCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", false, "12/25/99", 5, false, "12/2 /99"},
        EditCase{R"(1,1,8,"D","99/99/99",,,7,0,2)", false, "12/25/99", 8, false, "12/25/9 "},
        // "." counts in the runs only where the options say so.
        EditCase{R"(1,1,5,"C","UU.UU",,,7,0,1)", false, "AB.CD", 1, false, "B .CD"},
        EditCase{R"(1,1,5,"C","UU.UU",,,7,0,1)", true, "AB.CD", 1, false, "B.CD "},
        EditCase{R"(1,1,5,"C","UU.UU",,,7,0,1)", false, "AB.CD", 1, true, " A.BC"},
        EditCase{R"(1,1,5,"C","UU.UU",,,7,0,1)", true, "AB.CD", 1, true, " AB.C"}));

struct LeaveCase {
  const char* row;
  const char* text;
  const char* message;  // nullptr: passes
};

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, ChecksRangesAndDates) {
  const LeaveCase& c = GetParam();
  const auto message = LeavingCheck(ParseFieldRow(c.row), c.text);
  // When a message is expected but the check passes, "(passes)" stands in for it, so the test
  // fails with readable text instead of reading an empty optional. In the other branch *message is
  // read only once the expectation has failed, and then it holds a value.
  if (c.message)
    EXPECT_EQ(message.value_or("(passes)"), c.message) << c.row << " [" << c.text << "]";
  else
    EXPECT_FALSE(message) << c.row << " [" << c.text << "] " << *message;
}

// Bounds in rising order: the date, turned into a year-month-day number, must lie between them.
// 06/15/05 becomes 50615, below 900101, and is refused.
constexpr const char* kKind1 = R"(1,1,8,"D","99/99/99",900101,991231,7,0,2)";
// Here the highest value is the smaller number, so the range runs over the turn of the century: 90
// to 99, then 00 to 10. A date passes when it is at least 900101 or at most 101231. 950615 and
// 50615 pass; 500615 lies in the gap, and the message names the two edges of that gap.
constexpr const char* kKind2 = R"(1,1,8,"D","99/99/99",900101,101231,7,0,2)";
// With both bounds empty no range applies. 02/31/77 passes because the day is not measured against
// the length of its month, and a blank year passes too.
constexpr const char* kNoRange = R"(1,1,8,"D","99/99/99",,,7,0,2)";

// Month and day need two digits each, so " 1" is refused as firmly as "13", yet a wholly blank
// date passes even with a range. Bounds in the messages keep a place for the sign, hence two
// blanks before 90 and one before -10. Where the bounds are -5 and -10, the value -7 breaks both,
// and the maximum is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Leaving,
    ::testing::Values(
        LeaveCase{R"(1,1,2,"N","##",0,90,7,0,0)", "90", nullptr},
        LeaveCase{R"(1,1,2,"N","##",0,90,7,0,0)", "95", " The maximum value allowed in this field is  90"},
        LeaveCase{R"(1,1,2,"N","##",10,90,7,0,0)", " 5", " The minimum value allowed in this field is  10"},
        LeaveCase{R"(1,1,4,"N","####",0,180,7,0,0)", "  -5", " The minimum value allowed in this field is  0"},
        LeaveCase{R"(1,1,4,"N","####",-5,-10,7,0,0)", "  -7", " The maximum value allowed in this field is -10"},
        LeaveCase{R"(1,1,6,"N","###.##",0,1.5,7,0,0)", "  1.50", nullptr},
        LeaveCase{R"(1,1,6,"N","###.##",0,1.5,7,0,0)", "  1.51", " The maximum value allowed in this field is  1.5"},
        LeaveCase{R"(1,1,4,"C","UUUU",5,9,7,0,0)", "  99", nullptr},  // only "N" and "D" are checked
        LeaveCase{kKind1, "  /  /  ", nullptr},
        LeaveCase{kKind1, "13/01/95", "Invalid MONTH in date entered. Please re-enter."},
        LeaveCase{kKind1, " 1/01/95", "Invalid MONTH in date entered. Please re-enter."},
        LeaveCase{kKind1, "00/01/95", "Invalid MONTH in date entered. Please re-enter."},
        LeaveCase{kKind1, "01/32/95", "Invalid DAY in date entered.  Please re-enter."},
        LeaveCase{kKind1, "01/ 5/95", "Invalid DAY in date entered.  Please re-enter."},
        LeaveCase{kKind1, "01/00/95", "Invalid DAY in date entered.  Please re-enter."},
        LeaveCase{kKind1, "01/01/90", nullptr},
        LeaveCase{kKind1, "12/31/99", nullptr},
        LeaveCase{kKind1, "12/31/89", "The date should be between 01/01/90 and 12/31/99"},
        LeaveCase{kKind1, "06/15/05", "The date should be between 01/01/90 and 12/31/99"},
        LeaveCase{kKind2, "06/15/95", nullptr},
        LeaveCase{kKind2, "06/15/05", nullptr},
        LeaveCase{kKind2, "12/31/10", nullptr},
        LeaveCase{kKind2, "01/01/90", nullptr},
        LeaveCase{kKind2, "06/15/50", "The date should be between 12/31/10 and 01/01/90"},
        LeaveCase{kNoRange, "02/31/77", nullptr},
        LeaveCase{kNoRange, "02/31/  ", nullptr}));

// The number is split into pairs from the right: 900115 is year 90, month 01, day 15.
TEST(DateBound, IsWrittenAsMonthDayYear) {
  EXPECT_EQ(DateBoundText(900115), "01/15/90");
  EXPECT_EQ(DateBoundText(991231), "12/31/99");
  // Years 00 to 09 keep their place.
  EXPECT_EQ(DateBoundText(50101), "01/01/05");
  // Leading zeros vanish in a number, so 101 has to be read as 000101: year 00, month 01, day 01.
  EXPECT_EQ(DateBoundText(101), "01/01/00");
}

// The column is (81 - length) / 2 on a screen of 80 columns. Length 46 gives 17.5 and goes up to
// 18, length 48 gives 16.5 and goes down to 16; rounding halves always upwards would break the
// second.
TEST(MessageLine, IsCentredWithHalvesToEven) {
  EXPECT_EQ(MessageColumn(47), 17);
  EXPECT_EQ(MessageColumn(46), 18);  // 17.5
  EXPECT_EQ(MessageColumn(48), 16);  // 16.5
  EXPECT_EQ(MessageColumn(59), 11);
  EXPECT_EQ(MessageColumn(55), 13);
  EXPECT_EQ(MessageColumn(53), 14);
  EXPECT_EQ(MessageColumn(0), 40);  // 40.5
  // The half goes to the even 0, which is no column, so the result is raised to 1.
  EXPECT_EQ(MessageColumn(80), 1);  // 0.5
  // A text longer than the screen gives a negative value, here -19.5, and also starts in column 1.
  EXPECT_EQ(MessageColumn(120), 1);
}

}  // namespace
}  // namespace hz
