/*
 * Runs the home editor from start to exit: the home record is loaded, turned into working values,
 * edited on one form and, if the form was finished, written back before the main program starts.
 * HomeEditor carries the state between these steps: the form's hooks copy its values into the
 * field texts and back, and the record as read is kept for the rewrite. The values, options and
 * clock must be set before the form runs, because the form uses all three.
 */
#include "editors/home/hzntedhm.h"

#include "core/angles.h"
#include "core/clock_text.h"
#include "common/files.h"
#include "core/number_text.h"
#include "editors/home/home_fields.h"
#include "forms/editor_error.h"
#include "forms/form_screen.h"
#include "forms/run_form.h"

namespace hz {

namespace {

// Field numbers start at 1, so kHomeCallSign is fieldText[0]. The index is not checked: the text
// must already exist.
std::string& Field(FormEngine& e, int n) { return e.fieldText[static_cast<size_t>(n - 1)]; }

std::string LetterText(char c) { return std::string(1, c); }

// An empty letter field gives a blank rather than a zero character.
char FirstOf(const std::string& text) { return text.empty() ? ' ' : text[0]; }

// Clears the screen and starts the main program in place of this one.
[[noreturn]] void StartMain(Pc& pc) {
  pc.Color(colour::kWhite, colour::kBlack);
  pc.Cls();
  pc.StartProgram(kHomeEditorMain);
}

}  // namespace

HomeWorkingValues HomeValuesOf(const HomeRecord& asRead) {
  HomeWorkingValues v;
  v.callSign = asRead.editorCallSign;
  v.placeName = asRead.editorQth;
  const DegreesMinutes lat = LatitudeDisplay(asRead.latitude);
  v.latDegrees = static_cast<float>(lat.degrees);
  v.latMinutes = static_cast<float>(lat.minutes);
  v.latLetter = LetterText(lat.hemisphere);
  const DegreesMinutes lon = LongitudeDisplay(asRead.longitude);
  v.lonDegrees = static_cast<float>(lon.degrees);
  v.lonMinutes = static_cast<float>(lon.minutes);
  v.lonLetter = LetterText(lon.hemisphere);
  v.utcHours = asRead.utcHours;
  v.utcMinutes = asRead.utcMinutes;
  v.utcLetter = asRead.utcLetter;
  return v;
}

// Reverses HomeValuesOf: degrees, minutes and the first character of the letter become one
// coordinate again, while the UTC letter is passed on whole.
HomeEdit HomeEditOfValues(const HomeWorkingValues& v) {
  HomeEdit e;
  e.callSign = v.callSign;
  e.qth = v.placeName;
  e.latitude = LatitudeFromEntry(v.latDegrees, v.latMinutes, FirstOf(v.latLetter));
  e.longitude = LongitudeFromEntry(v.lonDegrees, v.lonMinutes, FirstOf(v.lonLetter));
  e.utcHours = v.utcHours;
  e.utcMinutes = v.utcMinutes;
  e.utcLetter = v.utcLetter;
  return e;
}

// The hooks hold pc and ed by reference, so both must outlive the returned form.
FormSpec HomeEditorForm(Pc& pc, HomeEditor& ed) {
  FormSpec form = HomeForm();
  form.fill = [&ed](FormEngine& e) {
    const HomeWorkingValues& v = ed.values;
    Field(e, kHomeCallSign) = v.callSign;
    Field(e, kHomePlaceName) = v.placeName;
    Field(e, kHomeLatDegrees) = NumberText(v.latDegrees);
    Field(e, kHomeLatMinutes) = NumberText(v.latMinutes);
    Field(e, kHomeLatLetter) = v.latLetter;
    Field(e, kHomeLonDegrees) = NumberText(v.lonDegrees);
    Field(e, kHomeLonMinutes) = NumberText(v.lonMinutes);
    Field(e, kHomeLonLetter) = v.lonLetter;
    Field(e, kHomeUtcHours) = NumberText(v.utcHours);
    Field(e, kHomeUtcMinutes) = NumberText(v.utcMinutes);
    Field(e, kHomeUtcLetter) = v.utcLetter;
  };
  // Only the call sign and place name lose their trailing blanks; the letter fields are taken as
  // they stand.
  form.takeBack = [&ed](FormEngine& e) {
    HomeWorkingValues& v = ed.values;
    v.callSign = TrimRight(Field(e, kHomeCallSign));
    v.placeName = TrimRight(Field(e, kHomePlaceName));
    v.latDegrees = NumberValue(Field(e, kHomeLatDegrees));
    v.latMinutes = NumberValue(Field(e, kHomeLatMinutes));
    v.latLetter = Field(e, kHomeLatLetter);
    v.lonDegrees = NumberValue(Field(e, kHomeLonDegrees));
    v.lonMinutes = NumberValue(Field(e, kHomeLonMinutes));
    v.lonLetter = Field(e, kHomeLonLetter);
    v.utcHours = NumberValue(Field(e, kHomeUtcHours));
    v.utcMinutes = NumberValue(Field(e, kHomeUtcMinutes));
    v.utcLetter = Field(e, kHomeUtcLetter);
  };
  form.afterDraw = [&pc, &ed](FormEngine&) {
    pc.Color(colour::kWhite, colour::kMagenta);
    pc.PrintAt(kComputerZoneRow, kComputerZoneColumn,
               ComputerZoneText(ed.clock.zoneMinutes, ed.clock.summerTime));
  };
  // Index 3 is F4. It leaves the form without finishing it, so RunHomeEditor skips the rewrite and
  // the edits are dropped.
  form.functionKeys[3] = [](FormEngine&) { return KeyOutcome::kLeaveForm; };
  return form;
}

int RunHomeEditor(Pc& pc, HomeEditor& ed) {
  // The function keys arrive as extended keys on this PC; there is no label
  // line to turn off.
  pc.Color(colour::kWhite, colour::kBlack);
  pc.Cls();
  ed.videoSegment = VideoSegment(pc);
  try {
    ed.asRead = LoadHomeRecord(kHomeLinesEditor);
    ed.values = HomeValuesOf(ed.asRead);
    // The monochrome value counts as 1 on a CGA (adapter value 0).
    const float monochrome = ed.asRead.adapter == 0.0f ? 1.0f : ed.asRead.monochrome;
    // Any nonzero value counts as monochrome: adapter 0 with a stored 0 becomes 1 and gives true.
    ed.monochrome = monochrome != 0.0f;
    ed.engine.options = HomeFormOptions(ed.monochrome);
    ed.clock = pc.Clock();
    const FormResult result = RunForm(pc, ed.engine, HomeEditorForm(pc, ed));
    if (result.finished) {
      // The edit holds only what the form shows, so the record as read is passed along with it.
      const HomeRecord written = HomeRecordForRewrite(ed.asRead, HomeEditOfValues(ed.values));
      RewriteFile(kHomeFile, HomeRecordText(written));
    }
    // Reached after a save and after F4 alike. StartMain does not return, so the rewrite has to
    // come first.
    StartMain(pc);
  } catch (const FileError& e) {
    EditorErrorHandler(pc, e);
  }
}

int RunHomeEditor(Pc& pc) {
  HomeEditor editor;
  return RunHomeEditor(pc, editor);
}

}  // namespace hz
