/*
 * Runs an entry loop over a single form. The form's hooks copy the field texts into the editor
 * state, and the loop turns them into an entry and puts it into the table held in memory. The file
 * is touched twice at most: read once before the loop and written when F1 ends it, so F4 drops
 * every entry added since the start. A FileError anywhere on the way, the start of the main
 * program included, ends in the error handler.
 */
#include "editors/xref/hzntedxr.h"

#include <string>

#include "common/atlas.h"
#include "common/files.h"
#include "common/home.h"
#include "core/number_text.h"
#include "editors/xref/xref_fields.h"
#include "forms/editor_error.h"
#include "forms/form_screen.h"
#include "forms/run_form.h"

namespace hz {

namespace {

std::string& Field(FormEngine& e, int n) { return e.fieldText[static_cast<size_t>(n - 1)]; }
const std::string& Field(const FormEngine& e, int n) { return e.fieldText[static_cast<size_t>(n - 1)]; }

KeyOutcome LeaveForm(FormEngine&) { return KeyOutcome::kLeaveForm; }

// Row 14 of the form, inside its frame: the report of the last entry.
constexpr int kReportRow = 14;
constexpr int kReportColumn = 5;
constexpr int kReportWidth = 74;

std::string EntryText(const XrefEntry& entry) {
  const std::string code = TrimRight(entry.code);
  if (entry.code == entry.target) return code + " (plain code)";
  return code + " -> " + TrimRight(entry.target) + " (translation)";
}

void DrawReport(Pc& pc, const XrefEditor& ed) {
  std::string text;
  if (!ed.lastEntryReport.empty())
    text = ed.lastEntryReport + "   Entries added: " + std::to_string(ed.entriesAdded);
  // Pads or cuts to the full 74 columns (5 to 78), so a short report wipes out a longer one drawn
  // before it.
  text.resize(kReportWidth, ' ');
  pc.Color(colour::kBrightWhite, colour::kMagenta);
  pc.PrintAt(kReportRow, kReportColumn, text);
}

[[noreturn]] void StartMain(Pc& pc) {
  pc.Color(colour::kWhite, colour::kBlack);
  pc.Cls();
  pc.StartProgram(kXrefEditorMain);
}

}  // namespace

FormSpec XrefEditorForm(Pc& pc, XrefEditor& ed) {
  FormSpec form = XrefForm();
  form.prepare = [](FormEngine& e) {
    for (std::string& text : e.fieldText) text.clear();
  };
  // This hook and the take-back hold references, so pc and ed must outlive the form.
  form.afterDraw = [&pc, &ed](FormEngine&) { DrawReport(pc, ed); };
  form.acceptCheck = [](const FormEngine& e) -> std::optional<FormRefusal> {
    const auto refusal = EntryRefusal(Field(e, kXrefCode), Field(e, kXrefTarget));
    if (!refusal) return std::nullopt;
    return FormRefusal{refusal->field, refusal->message};
  };
  form.takeBack = [&ed](FormEngine& e) {
    ed.code = Field(e, kXrefCode);
    ed.target = Field(e, kXrefTarget);
  };
  // Index 0 is F1 and index 3 is F4. Both merely leave the form; the loop in RunXrefEditor tells
  // them apart by result.functionKey.
  form.functionKeys[0] = LeaveForm;
  form.functionKeys[3] = LeaveForm;
  return form;
}

int RunXrefEditor(Pc& pc, XrefEditor& ed) {
  pc.Color(colour::kWhite, colour::kBlack);
  pc.Cls();
  ed.videoSegment = VideoSegment(pc);
  try {
    // The home record is read through for its display settings only.
    const HomeRecord home = LoadHomeRecord(kHomeLinesAtlasSide);
    ed.monochrome = home.monochrome != 0.0f;
    {
      // The inner block ends the reader's life before the loop, where F1 rewrites the same file.
      auto in = OpenItems(kCrossRefFile);
      ed.table = ReadXrefTable(*in);
    }
    ed.engine.options = XrefFormOptions(ed.monochrome);
    const FormSpec form = XrefEditorForm(pc, ed);
    for (;;) {
      const FormResult result = RunForm(pc, ed.engine, form);
      if (result.functionKey == 1) {
        RewriteFile(kCrossRefFile, XrefFileText(ed.table));
        break;
      }
      if (result.functionKey == 4) break;
      // An entry that EntryOf ignores changes neither the table nor the report, so the previous
      // report stays on the form.
      if (const auto entry = EntryOf(ed.code, ed.target)) {
        if (AddEntry(ed.table, *entry)) {
          ++ed.entriesAdded;
          ed.lastEntryReport = "Added: " + EntryText(*entry);
        } else {
          ed.lastEntryReport = "Not added, its lines are full: " + EntryText(*entry);
        }
      }
    }
    StartMain(pc);
  } catch (const FileError& e) {
    EditorErrorHandler(pc, e);
  }
}

int RunXrefEditor(Pc& pc) {
  XrefEditor editor;
  return RunXrefEditor(pc, editor);
}

}  // namespace hz
