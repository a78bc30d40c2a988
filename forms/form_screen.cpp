/*
 * Puts the engine's state on the text screen. DrawField prints a field's text as it stands, so it
 * must already be laid out to its width. ShowFormMessage and ClearFormMessage form a pair around
 * messagePending, and both hide the cursor while printing and then let ShowEditCursor restore it.
 */
#include "forms/form_screen.h"

#include <string>

#include "common/screen_image.h"
#include "forms/field_text.h"

namespace hz {

namespace {
constexpr int kMessageFore = 0;
constexpr int kMessageBack = 7;
}  // namespace

int VideoSegment(const Pc& pc) { return (pc.EquipmentByte() & 0x30) == 0x30 ? 0xB000 : 0xB800; }

void LoadFormImage(Pc& pc, std::string_view imageFile) {
  // The picture is still off on return; turning it on is left to the caller.
  pc.OutPort(kModeControlPort, kModePictureOff);
  LoadTextImage(pc, imageFile);
}

void PaintBlankRun(Pc& pc, const BlankRun& run) {
  if (run.count <= 0) return;
  pc.Color(run.fore, run.back);
  pc.PrintAt(run.row, run.column, std::string(static_cast<size_t>(run.count), ' '));
}

void DrawField(Pc& pc, const FormEngine& engine, int n) {
  const FieldSpec& field = engine.fields[static_cast<size_t>(n - 1)];
  if (engine.options.fieldColours)
    pc.Color(engine.options.fieldColours->fore, engine.options.fieldColours->back);
  else
    pc.Color(field.foreColour, field.backColour);
  HideFormCursor(pc);
  pc.PrintAt(field.row, field.column, engine.fieldText[static_cast<size_t>(n - 1)]);
}

void ShowEditCursor(Pc& pc, const FormEngine& engine) {
  // While no field is being edited editedField is 0, and the cursor stays hidden.
  if (engine.editedField < 1 || engine.editedField > static_cast<int>(engine.fields.size())) return;
  const FieldSpec& field = engine.fields[static_cast<size_t>(engine.editedField - 1)];
  pc.Locate(field.row, engine.screenColumn);
  pc.SetCursor(true, 0, 13);
}

void HideFormCursor(Pc& pc) { pc.SetCursor(false, 0, 13); }

void ShowFormMessage(Pc& pc, FormEngine& engine, std::string_view message) {
  engine.messagePending = true;
  pc.Beep();
  HideFormCursor(pc);
  pc.Color(kMessageFore, kMessageBack);
  pc.PrintAt(engine.options.messageRow, MessageColumn(static_cast<int>(message.size())), message);
  ShowEditCursor(pc, engine);
  // Keys typed ahead would otherwise count as the first key after the message and could clear it
  // unread.
  pc.FlushKeys();
}

void ClearFormMessage(Pc& pc, FormEngine& engine) {
  HideFormCursor(pc);
  PaintBlankRun(pc, engine.options.messageClear);
  engine.messagePending = false;
  ShowEditCursor(pc, engine);
}

}  // namespace hz
