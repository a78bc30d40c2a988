// Random keys on every editor form and on a form of every field kind: the
// engine never fails, every field keeps its width and the cursor stays inside
// the field being edited.
#include <gtest/gtest.h>

#include <random>

#include "editors/atlas/atlas_fields.h"
#include "editors/home/home_fields.h"
#include "editors/xref/xref_fields.h"
#include "tests/support/form_harness.h"

namespace hz {
namespace {

const char* const kKeys[] = {"0", "1", "5", "9", "a", "N", "s", "e", "W", "y", "+", "-", ".", " ", "/",
                             "{Enter}", "{Esc}", "{Left}", "{Right}", "{Up}", "{Down}", "{Home}",
                             "{End}", "{Ins}", "{Del}", "{Bksp}", "{F1}", "{Tab}"};

struct Subject {
  const char* what;
  FormSpec form;
  FormOptions options;
};

std::vector<Subject> Subjects() {
  // Each row opens with column, row and width, and the width equals the picture's length, literals
  // included: "99/99/99" takes 8.
  const std::vector<std::string> mixed = {
      R"(10,5,6,"N","###.##",-50,500,7,0,0)", R"(10,6,8,"D","99/99/99",900101,101231,7,0,2)",
      R"(10,7,5,"C","UU-UU",,,7,0,1)",        R"(10,8,4,"C","L#X9",,,7,0,0)",
      R"(10,9,1,"R","U",,,7,0,0)",            R"(10,10,2,"N","##",0,0,7,0,0)"};
  const std::vector<std::string> texts = {" 1.5", "", "AB-CD", "", "+", ""};
  // The first three entries supply only a name and options; the test puts their real forms in by
  // index, so their order must stay.
  return {
      {"home", test::MadeUpForm({}, {}), HomeFormOptions(false)},
      {"xref", test::MadeUpForm({}, {}), XrefFormOptions(true)},
      {"atlas", test::MadeUpForm({}, {}), AtlasFormOptions()},
      {"mixed, home rules", test::MadeUpForm(mixed, texts, {kKeyEscape, kFinishAfterLastField}),
       HomeFormOptions(false)},
      {"mixed, atlas rules", test::MadeUpForm(mixed, texts), AtlasFormOptions()},
  };
}

TEST(FormsRandom, KeepWidthsAndCursor) {
  auto subjects = Subjects();
  subjects[0].form = HomeForm();
  subjects[0].form.fill = test::FillFields({"W1AW", "X", " 41", " 43", "N", " 72", " 43", "W", " 5", " 0", "W"});
  subjects[1].form = XrefForm();
  subjects[2].form = AtlasEditForm();
  // One fixed-seed generator serves the subjects in turn, so a failure repeats on the next run,
  // but changing the key list, subjects or rounds shifts the keys drawn afterwards.
  std::mt19937 random(20260621);
  for (const Subject& s : subjects) {
    for (int round = 0; round < 20; ++round) {
      test::WorkDir dir;
      test::WriteFormImages(dir);
      std::string keys;
      const int count = 10 + static_cast<int>(random() % 50);
      for (int i = 0; i < count; ++i) keys += kKeys[random() % std::size(kKeys)];
      test::FormHarness h;
      h.engine.options = s.options;
      // The limit of 1000 is far above the 10 to 59 keys drawn, so a form closed by a key such as
      // {Esc} can be shown again until the keys run out.
      h.Run(s.form, keys, 1000);
      SCOPED_TRACE(std::string(s.what) + ": " + keys);
      // A picture fault would end the run with kExit instead, and the cursor checks below need a
      // form still being edited.
      ASSERT_EQ(h.run.result.end, RunEnd::kKeysUsedUp);
      EXPECT_EQ(h.fault, "");
      // Stops on a mismatch, because the loop uses one index for both vectors.
      ASSERT_EQ(h.engine.fieldText.size(), h.engine.fields.size());
      for (size_t i = 0; i < h.engine.fields.size(); ++i)
        EXPECT_EQ(static_cast<int>(h.engine.fieldText[i].size()), h.engine.fields[i].width) << "field " << i + 1;
      const FieldSpec& f = h.engine.fields[static_cast<size_t>(h.engine.currentField - 1)];
      EXPECT_GE(h.engine.p, 1);
      EXPECT_LE(h.engine.p, f.width);
      EXPECT_EQ(h.CursorRow(), f.row);
      // For a field at column 10 with width 6, the bounds above allow columns 10 to 15.
      EXPECT_EQ(h.CursorCol(), f.column + h.engine.p - 1);
      EXPECT_TRUE(h.CursorVisible());
    }
  }
}

}  // namespace
}  // namespace hz
