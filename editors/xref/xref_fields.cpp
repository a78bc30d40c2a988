/*
 * Describes the two-field cross-reference form to the form engine. Both fields are 4 characters
 * wide, which sets the longest code that GroupOf has to place.
 */
#include "editors/xref/xref_fields.h"

#include "forms/form_messages.h"

namespace hz {

FormSpec XrefForm() {
  FormSpec form;
  form.imageFile = "hzntedxr.ov1";
  form.fieldRows = {
      R"( 42,9,4,"C","UUUU",,,14,1,0)",
      R"( 42,12,4,"C","UUUU",,,14,1,0)",
  };
  // Finishing after the last field is allowed here, so Enter in the target completes an entry.
  form.exitKeys = {kKeyEscape, kFinishAfterLastField};
  return form;
}

TypeLetterTable XrefTypeLetters() {
  return {
      {'M', 'M', 'F', std::string(kMsgOnlyMF)},
      {'Y', 'Y', 'N', std::string(kMsgOnlyYN)},
  };
}

FormOptions XrefFormOptions(bool monochrome) {
  FormOptions o;
  o.signRule = SignRule::kBlanksToTheLeft;
  o.leftStop = LeftArrowStop::kBlankOrSignUnderCursor;
  o.dotPlacesCursor = false;
  o.messageClear = {25, 1, 79, 7, 0};
  o.statusShown = BlankRun{25, 1, 78, 7, 0};
  o.statusFinished = BlankRun{25, 1, 78, 7, 0};
  // Without monochrome, the colours FormOptions starts with are kept.
  if (monochrome) o.fieldColours = FieldColours{0, 15};
  // The editor shows this one form again after each entry, so the image need not be loaded every
  // time.
  o.reloadSameForm = false;
  o.delCharacterFinishes = true;
  o.fieldLimit = kXrefFieldLimit;
  o.typeLetters = XrefTypeLetters();
  return o;
}

}  // namespace hz
