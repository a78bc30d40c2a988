#pragma once
// Running the form engine on the headless device: a form's image written into
// the test's working directory, RunForm called with scripted keys, and the
// engine's state and the screen read back afterwards (also when the keys ran
// out while the engine waited, which is how a test looks at a form mid-edit).
// Header only, so that it links with the test that names hzforms.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen_image.h"
#include "editors/home/home_fields.h"
#include "forms/form_fault.h"
#include "forms/form_def.h"
#include "forms/run_form.h"
#include "tests/support/headless_run.h"

namespace hz::test {

// The bytes of a text ScreenImage file of the whole screen: the rows given
// (cut or padded to 80 characters), blank rows after them, every cell in attr.
inline std::string TextImageFile(const std::vector<std::string>& rows, std::uint8_t attr = 0x17);

// A fill hook that puts these texts into fields 1, 2, ...
inline FormHook FillFields(std::vector<std::string> texts);

// Writes the images of the editors' forms (hzntedhm.ov1, hzntedxr.ov1,
// hzntedtg.ov1 to .ov3) and "test.ov1" into the working directory: row 1 reads
// "FORM " and the file name, row 25 "IMAGE ROW 25", every cell 7 on 1.
inline void WriteFormImages(const WorkDir& dir);

// A made-up form on "test.ov1" with these field rows and starting texts.
inline FormSpec MadeUpForm(std::vector<std::string> rows, std::vector<std::string> texts,
                           std::vector<int> exitKeys = {kKeyEscape});

struct FormHarness {
  HeadlessRun run;
  FormEngine engine;
  std::vector<FormResult> results;  // one per RunForm call that returned
  std::string fault;                // the FormFault message when the form stopped
  int takeBacks = 0;                // how often the take-back hook ran

  // Calls RunForm `times` times in one program run with the keys (hzplay key
  // syntax). The form's takeBack is counted (and still called).
  void Run(const FormSpec& form, std::string_view keys, int times = 1);

  std::string Field(int n) const { return engine.fieldText.at(static_cast<size_t>(n - 1)); }
  std::string Text(int row, int col, int n) const { return run.Text(row, col, n); }
  int Attr(int row, int col) const { return run.pc.AttrAt(row, col); }
  int CursorRow() const { return run.pc.CursorRow(); }
  int CursorCol() const { return run.pc.CursorCol(); }
  bool CursorVisible() const { return run.pc.CursorVisible(); }
  int Beeps() const { return run.device.Beeps(); }
};

inline std::string TextImageFile(const std::vector<std::string>& rows, std::uint8_t attr) {
  ScreenImage image;
  image.segment = 0xB800;
  image.offset = 0;
  image.data.assign(Pc::kTextBytes, 0);
  for (int r = 0; r < Pc::kTextRows; ++r) {
    std::string row = r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : std::string();
    row.resize(Pc::kTextCols, ' ');
    for (int c = 0; c < Pc::kTextCols; ++c) {
      const size_t cell = static_cast<size_t>(r * Pc::kTextCols + c) * 2;
      image.data[cell] = static_cast<std::uint8_t>(row[static_cast<size_t>(c)]);
      image.data[cell + 1] = attr;
    }
  }
  const std::vector<std::uint8_t> bytes = EncodeScreenImage(image);
  return std::string(bytes.begin(), bytes.end());
}

inline FormHook FillFields(std::vector<std::string> texts) {
  return [texts = std::move(texts)](FormEngine& e) {
    for (size_t i = 0; i < texts.size() && i < e.fieldText.size(); ++i) e.fieldText[i] = texts[i];
  };
}

inline void WriteFormImages(const WorkDir& dir) {
  for (const char* name : {"hzntedhm.ov1", "hzntedxr.ov1", "hzntedtg.ov1", "hzntedtg.ov2", "hzntedtg.ov3",
                           "test.ov1"}) {
    std::vector<std::string> rows(25);
    rows[0] = std::string("FORM ") + name;
    rows[24] = "IMAGE ROW 25";
    dir.Write(name, TextImageFile(rows, 0x17));
  }
}

inline FormSpec MadeUpForm(std::vector<std::string> rows, std::vector<std::string> texts,
                           std::vector<int> exitKeys) {
  FormSpec form;
  form.imageFile = "test.ov1";
  form.fieldRows = std::move(rows);
  form.exitKeys = std::move(exitKeys);
  form.fill = FillFields(std::move(texts));
  return form;
}

inline void FormHarness::Run(const FormSpec& form, std::string_view keys, int times) {
  FormSpec counted = form;
  counted.takeBack = [this, inner = form.takeBack](FormEngine& e) {
    ++takeBacks;
    if (inner) inner(e);
  };
  RunOptions options;
  options.keys = std::string(keys);
  hz::test::Run(run, [&](Pc& pc) {
    try {
      for (int i = 0; i < times; ++i) results.push_back(RunForm(pc, engine, counted));
    } catch (const FormFault& f) {
      fault = f.message;
      return 1;
    }
    return 0;
  }, options);
}

// The home form filled with a plausible station.
inline const std::vector<std::string> kHomeTexts = {"W1AW", "NEWINGTON", " 41", " 43", "N", " 72",
                                                    " 43",  "W",         " 5",  " 0",  "W"};

inline FormSpec HomeWith(std::vector<std::string> texts = kHomeTexts) {
  FormSpec form = HomeForm();
  form.fill = FillFields(std::move(texts));
  return form;
}

}  // namespace hz::test
