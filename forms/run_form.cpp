/*
 * Shows a form, then reads keys for one field at a time until the form is finished or a function
 * key's action leaves it. RunForm draws through ShowForm and calls EditCurrentField; HandleKey
 * passes each key to a movement or typing function, which reports back through FormEngine:
 * currentField says where to go next, and fieldEnded, leavingCheckFailed and finished say how the
 * key ended. Finishing is provisional: RunForm checks the fields again and asks acceptCheck, and a
 * refusal resumes editing before takeBack can run.
 */
#include "forms/run_form.h"

#include <algorithm>
#include <string>

#include "forms/field_text.h"
#include "forms/form_fault.h"
#include "forms/form_messages.h"
#include "forms/form_screen.h"

namespace hz {

namespace {

int FieldCount(const FormEngine& e) { return static_cast<int>(e.fields.size()); }
const FieldSpec& Field(const FormEngine& e, int n) { return e.fields[static_cast<size_t>(n - 1)]; }
std::string& Text(FormEngine& e, int n) { return e.fieldText[static_cast<size_t>(n - 1)]; }
const FieldSpec& Current(const FormEngine& e) { return Field(e, e.currentField); }

char TextAt(FormEngine& e, int p) {
  const std::string& t = Text(e, e.currentField);
  return p >= 1 && p <= static_cast<int>(t.size()) ? t[static_cast<size_t>(p - 1)] : ' ';
}

// p and screenColumn change together, since Left finds the start of a field by comparing
// screenColumn with its column. In a field at column 10, position 3 gives 12. ShowEditCursor moves
// the visible cursor.
void SetPosition(FormEngine& e, int p) {
  e.p = p;
  e.screenColumn = Current(e).column + p - 1;
}

bool HasFinishMarker(const FormSpec& form) {
  return std::find(form.exitKeys.begin(), form.exitKeys.end(), kFinishAfterLastField) !=
         form.exitKeys.end();
}

bool IsExitKey(const FormSpec& form, int code) {
  return code != kFinishAfterLastField &&
         std::find(form.exitKeys.begin(), form.exitKeys.end(), code) != form.exitKeys.end();
}

// G, with the message shown when the field fails.
bool PassesLeavingCheck(Pc& pc, FormEngine& e, int n) {
  const auto message = LeavingCheck(Field(e, n), Text(e, n));
  if (!message) return true;
  ShowFormMessage(pc, e, *message);
  return false;
}

void Finish(FormEngine& e) {
  e.finished = true;
  // Taken from editedField, as Down moves currentField on to 1 right after this; RunForm puts it
  // back before takeBack.
  e.finishedField = e.editedField;
  e.fieldEnded = true;
}

// The start of editing the current field.
void StartField(Pc& pc, FormEngine& e) {
  const FieldSpec& f = Current(e);
  e.editedField = e.currentField;
  e.dp = DecimalPosition(f);
  e.freshEntry = IsNumericField(f);
  e.overwrite = false;
  e.signSeen = false;
  // A number starts just left of its decimal position: dp 4 gives 3, and dp 1 still gives 1. The
  // loop then passes literals to the right but stops at the width even if that is one.
  int p = IsNumericField(f) ? std::max(e.dp - 1, 1) : 1;
  while (p < f.width && !PlacesCursor(e.options, PictureAt(f, p))) ++p;
  SetPosition(e, p);
  ShowEditCursor(pc, e);
}

// Up: to the field before, once the field passes its leaving check.
void Up(Pc& pc, FormEngine& e) {
  if (!PassesLeavingCheck(pc, e, e.currentField)) {
    e.leavingCheckFailed = true;
    return;
  }
  e.fieldEnded = true;
  e.currentField = e.currentField == 1 ? FieldCount(e) : e.currentField - 1;
}

// Down or Enter: to the next field, once the field passes its leaving check.
void Down(Pc& pc, FormEngine& e, const FormSpec& form) {
  if (!PassesLeavingCheck(pc, e, e.currentField)) {
    e.leavingCheckFailed = true;
    return;
  }
  e.fieldEnded = true;
  const bool last = e.currentField == FieldCount(e);
  if (last && HasFinishMarker(form)) Finish(e);
  e.currentField = last ? 1 : e.currentField + 1;
}

// F: advancing the cursor.
void Advance(Pc& pc, FormEngine& e, const FormSpec& form) {
  const FieldSpec& f = Current(e);
  // While a number is entered from the right, the cursor stays left of the decimal position as
  // long as position 1 is blank. With dp 4 in a "###.##" field, "  5.00" keeps it at 3; once
  // "125.00" fills the integer part, overwrite is set and the search below passes the point to 5.
  if (IsNumericField(f) && !e.overwrite) {
    if (TextAt(e, 1) == ' ') {
      SetPosition(e, std::max(e.dp - 1, 1));
      ShowEditCursor(pc, e);
      return;
    }
    e.overwrite = true;
  }
  for (int q = e.p + 1; q <= f.width; ++q) {
    if (IsEditablePicture(PictureAt(f, q))) {
      SetPosition(e, q);
      ShowEditCursor(pc, e);
      return;
    }
  }
  // At the last position (or no editable one after it): on to the next field.
  Down(pc, e, form);
}

// Left (and Backspace): one editing position back.
void Left(Pc& pc, FormEngine& e) {
  const FieldSpec& f = Current(e);
  const int start = e.p;
  for (;;) {
    if (e.screenColumn == f.column) {
      Up(pc, e);
      return;
    }
    if (IsNumericField(f)) {
      bool stop;
      if (e.options.leftStop == LeftArrowStop::kBlankOrSignUnderCursor) {
        const char c = TextAt(e, e.p);
        stop = c == ' ' || c == '+' || c == '-';
      } else {
        stop = TextAt(e, e.p - 1) == ' ';
      }
      // A stop returns without ShowEditCursor, as the position is then the one Left began with.
      if (stop) {
        // Never leave the cursor on a literal it passed over.
        if (!IsEditablePicture(PictureAt(f, e.p))) SetPosition(e, start);
        return;
      }
    }
    SetPosition(e, e.p - 1);
    if (!IsEditablePicture(PictureAt(f, e.p))) continue;
    ShowEditCursor(pc, e);
    return;
  }
}

// Home and End: the first and the last editing position of the field.
void Home(Pc& pc, FormEngine& e) {
  const FieldSpec& f = Current(e);
  int p = 1;
  while (p < f.width && !PlacesCursor(e.options, PictureAt(f, p))) ++p;
  SetPosition(e, p);
  ShowEditCursor(pc, e);
}

void End(Pc& pc, FormEngine& e) {
  const FieldSpec& f = Current(e);
  int p = f.width;
  while (p > 1 && !PlacesCursor(e.options, PictureAt(f, p))) --p;
  SetPosition(e, p);
  ShowEditCursor(pc, e);
}

// Insert and Delete: the text changes, then the cursor steps back and
// advances again.
void InsertOrDelete(Pc& pc, FormEngine& e, const FormSpec& form, bool insert) {
  const FieldSpec& f = Current(e);
  std::string& text = Text(e, e.currentField);
  if (insert)
    InsertAt(e.options, f, text, e.p);
  else
    DeleteAt(e.options, f, text, e.p);
  // One step back makes the search in Advance begin at the old position, so the cursor lands there
  // again if it is editable. At position 1 this gives 0 for a moment, so Advance must follow.
  SetPosition(e, e.p - 1);
  DrawField(pc, e, e.currentField);
  Advance(pc, e, form);
}

[[noreturn]] void PictureFault(Pc& pc, FormEngine& e, char picture) {
  std::string text(kMsgPictureFault1);
  text += picture;
  text += kMsgPictureFault2;
  pc.Locate(Current(e).row, e.screenColumn);
  pc.Print(text);
  throw FormFault{text, true};
}

void TypedKey(Pc& pc, FormEngine& e, const FormSpec& form, char key) {
  const FieldSpec& f = Current(e);
  // The point is not stored: it ends entry from the right and moves to the next editable position,
  // which from 3 in "###.##" is 5.
  if (IsNumericField(f) && key == '.') {
    e.overwrite = true;
    e.freshEntry = false;
    Advance(pc, e, form);
    return;
  }
  const auto code = static_cast<unsigned char>(key);
  if (code < 32 || code > 126) return;
  std::string& text = Text(e, e.currentField);
  const KeyVerdict verdict = CheckTypedKey(e.options, f, text, e.p, key, e.signSeen);
  switch (verdict.kind) {
    case KeyVerdict::kRefused:
      ShowFormMessage(pc, e, verdict.message);
      return;
    case KeyVerdict::kPictureFault:
      PictureFault(pc, e, verdict.picture);
    case KeyVerdict::kAccepted:
      break;
  }
  // StoreKey may change overwrite, which Advance reads to place the cursor, so the order matters.
  // The verdict's character is stored, not the key, because a type letter raises lower case.
  StoreKey(f, text, e.p, verdict.stored, e.freshEntry, e.overwrite);
  DrawField(pc, e, e.currentField);
  Advance(pc, e, form);
}

// One key on the current field: a typed character or an editing key. Returns the number of the function
// key whose action leaves the form, else 0.
int HandleKey(Pc& pc, FormEngine& e, const FormSpec& form, const std::string& key) {
  e.fieldEnded = false;
  e.leavingCheckFailed = false;
  if (key.empty()) return 0;
  // An extended key ends in its scan code, which may equal a letter: Up ends in 72, the code of
  // "H". Without this test it would be typed into the field.
  const bool extended = key::ScanCodeOf(key) >= 0;
  const auto last = static_cast<unsigned char>(key.back());
  const bool control =
      extended || (key.size() == 1 && (last == kKeyBackspace || last == kKeyEnter || last == kKeyEscape));
  if (!control) {
    if (key.size() == 1 && last == kFinishAfterLastField && e.options.delCharacterFinishes &&
        HasFinishMarker(form)) {
      Finish(e);
      return 0;
    }
    if (key.size() == 1) TypedKey(pc, e, form, key[0]);
    return 0;
  }
  const int code = last;
  // F3 gives n = 3 and uses functionKeys[2]. These codes return here, so one of them listed in
  // exitKeys does not finish the form.
  if (code >= kKeyF1 && code <= kKeyF10) {
    const int n = code - kKeyF1 + 1;
    const FunctionKeyAction& action = form.functionKeys[static_cast<size_t>(n - 1)];
    if (action && action(e) == KeyOutcome::kLeaveForm) return n;
    return 0;
  }
  if (code == kKeyCtrlEnd && extended) {
    // The old tail of a text typed over goes; the cursor stays.
    ClearToEnd(Current(e), Text(e, e.currentField), e.p);
    DrawField(pc, e, e.currentField);
    ShowEditCursor(pc, e);
    return 0;
  }
  // In a number Home and End do nothing. A move or Insert keeps the digits already there: with
  // freshEntry off the next key does not replace the whole number, and with overwrite on Advance
  // steps through it instead of returning to dp - 1.
  if (IsNumericField(Current(e))) {
    if (code == kKeyHome || code == kKeyEnd) return 0;
    if (code == kKeyInsert || code == kKeyLeft || code == kKeyRight || code == kKeyBackspace) {
      e.overwrite = true;
      e.freshEntry = false;
    }
  }
  // Tested before the switch, so a movement key listed in exitKeys finishes the form instead of
  // moving. The field is not checked yet; RunForm does that.
  if (IsExitKey(form, code)) {
    Finish(e);
    return 0;
  }
  switch (code) {
    case kKeyRight: Advance(pc, e, form); break;
    case kKeyLeft:
    case kKeyBackspace: Left(pc, e); break;
    case kKeyUp: Up(pc, e); break;
    case kKeyDown:
    case kKeyEnter: Down(pc, e, form); break;
    case kKeyHome: Home(pc, e); break;
    case kKeyEnd: End(pc, e); break;
    case kKeyInsert: InsertOrDelete(pc, e, form, true); break;
    case kKeyDelete: InsertOrDelete(pc, e, form, false); break;
    default: break;
  }
  return 0;
}

// C: edits the current field until another field becomes current, the form is
// finished, or a function key leaves the form (its number is returned).
int EditCurrentField(Pc& pc, FormEngine& e, const FormSpec& form) {
  StartField(pc, e);
  for (;;) {
    const std::string key = pc.WaitKey();
    if (e.messagePending) ClearFormMessage(pc, e);
    if (const int n = HandleKey(pc, e, form, key)) return n;
    // The field begins again after a failed check, so a number is back in fresh entry and the next
    // digit replaces it.
    if (e.leavingCheckFailed) {
      StartField(pc, e);
      continue;
    }
    if (e.fieldEnded) return 0;
  }
}

void ShowForm(Pc& pc, FormEngine& e, const FormSpec& form) {
  // Keeping the image also keeps the parsed fields, so changed fieldRows under the same image file
  // are not read.
  const bool keepImage = !e.options.reloadSameForm && !e.formShownLast.empty() &&
                         e.formShownLast == form.imageFile;
  if (!keepImage) {
    std::vector<FieldSpec> fields = ParseFieldRows(form.fieldRows);
    if (static_cast<int>(fields.size()) > e.options.fieldLimit)
      throw FormFault{"Form " + form.imageFile + " has " + std::to_string(fields.size()) +
                      " fields; the program's tables hold " + std::to_string(e.options.fieldLimit)};
    e.fields = std::move(fields);
    // Cleared until the form is drawn, as the load or a hook may throw; a stale name could make
    // the next call keep an image that is not on the screen.
    e.formShownLast.clear();
    LoadFormImage(pc, form.imageFile);
  }
  e.fieldText.resize(e.fields.size());
  if (form.prepare) form.prepare(e);
  if (form.fill) form.fill(e);
  e.fieldText.resize(e.fields.size());  // one text per field, whatever the hooks did
  pc.OutPort(kModeControlPort, kModePictureOn);
  for (int n = 1; n <= FieldCount(e); ++n) {
    Text(e, n) = FormatFieldText(Field(e, n), Text(e, n));
    DrawField(pc, e, n);
  }
  if (form.afterDraw) form.afterDraw(e);
  pc.OutPort(kModeControlPort, kModePictureOn);
  e.currentField = 1;
  e.formShownLast = form.imageFile;
  if (e.options.statusShown) PaintBlankRun(pc, *e.options.statusShown);
}

}  // namespace

FormResult RunForm(Pc& pc, FormEngine& e, const FormSpec& form) {
  ShowForm(pc, e, form);
  if (e.fields.empty()) return {true, 0};
  HideFormCursor(pc);  // block shape, shown only at the editing position
  e.finished = false;
  for (;;) {
    while (!e.finished) {
      if (const int n = EditCurrentField(pc, e, form)) return {false, n};
    }
    if (e.options.statusFinished) PaintBlankRun(pc, *e.options.statusFinished);
    bool allPass = true;
    for (int n = 1; n <= FieldCount(e) && allPass; ++n) {
      e.currentField = n;
      if (!PassesLeavingCheck(pc, e, n)) {
        e.finished = false;
        allPass = false;
      }
    }
    if (allPass && form.acceptCheck) {
      if (const auto refusal = form.acceptCheck(e)) {
        // A field number out of range is brought into it, so 0 becomes 1; the field accessors do
        // not check their index.
        e.currentField = std::clamp(refusal->field, 1, FieldCount(e));
        e.editedField = e.currentField;
        SetPosition(e, 1);
        ShowFormMessage(pc, e, refusal->message);
        e.finished = false;
        allPass = false;
      }
    }
    if (allPass) break;
  }
  // The checks left currentField on the last field; takeBack gets the field the user finished in.
  e.currentField = e.finishedField;
  if (form.takeBack) form.takeBack(e);
  return {true, 0};
}

}  // namespace hz
