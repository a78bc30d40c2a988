/*
 * Describes the atlas editor's forms to the form engine as data: image, field rows, exit keys,
 * type letters and options. The edit and add forms share one set of rows and differ only in their
 * image. Each call builds a new object, which the caller can extend before running the form.
 */
#include "editors/atlas/atlas_fields.h"

#include "forms/form_messages.h"

namespace hz {

namespace {

// The order must follow AtlasFormField, because the field texts are filled and read by those
// numbers: the fourth row is kAtlasLonDegrees. The third value of a row equals the length of its
// picture.
std::vector<std::string> RecordRows() {
  return {
      R"( 37,6,12,"C","UUUUUUUUUUUU",,,14,1,0)",
      R"( 63,6,2,"C","UU",,,14,1,0)",
      R"( 37,7,25,"C","UUUUUUUUUUUUUUUUUUUUUUUUU",,,14,1,0)",
      R"( 37,8,4,"N","####",0,180,14,1,0)",
      R"( 44,8,3,"N","###",0,59,14,1,0)",
      R"( 51,8,1,"Y","U",,,14,1,0)",
      R"( 37,9,4,"N","####",0,90,14,1,0)",
      R"( 44,9,3,"N","###",0,59,14,1,0)",
      R"( 51,9,1,"M","U",,,14,1,0)",
      R"( 37,10,2,"N","##",0,99,14,1,0)",
      R"( 37,11,1,"C","U",,,14,1,0)",
  };
}

}  // namespace

FormSpec AtlasSearchForm() {
  FormSpec form;
  form.imageFile = "hzntedtg.ov1";
  form.fieldRows = {R"( 37,8,12,"C","UUUUUUUUUUUU",,,14,1,0)"};
  form.exitKeys = {kKeyEscape, kFinishAfterLastField};
  return form;
}

FormSpec AtlasEditForm() {
  FormSpec form;
  form.imageFile = "hzntedtg.ov2";
  form.fieldRows = RecordRows();
  form.exitKeys = {kKeyEscape};
  return form;
}

FormSpec AtlasAddForm() {
  FormSpec form;
  form.imageFile = "hzntedtg.ov3";
  form.fieldRows = RecordRows();
  form.exitKeys = {kKeyEscape};
  return form;
}

TypeLetterTable AtlasTypeLetters() {
  return {
      {'M', 'N', 'S', std::string(kMsgOnlyNS)},
      {'Y', 'E', 'W', std::string(kMsgOnlyEW)},
      {'Z', 'Y', 'N', std::string(kMsgOnlyYN)},
      {'R', '+', '-', std::string(kMsgOnlyPlusMinus)},
  };
}

FormOptions AtlasFormOptions() {
  FormOptions o;
  o.signRule = SignRule::kFirstKeyOfVisit;
  o.leftStop = LeftArrowStop::kBlankLeftOfCursor;
  o.dotPlacesCursor = true;
  // The same row as kAtlasMessageRow, where the editor writes its own messages; the two must
  // agree.
  o.messageRow = 23;
  o.messageClear = {23, 3, 71, 31, 1};
  o.statusShown.reset();
  o.statusFinished.reset();
  o.fieldColours.reset();
  // With the image left in place, old text has to be painted over: AfterDraw pads the record
  // number and SearchAtlas blanks its searching text.
  o.reloadSameForm = false;
  // The search form's accept keys are Esc and the character 127 (DEL).
  o.delCharacterFinishes = true;
  o.fieldLimit = kAtlasFieldLimit;
  o.typeLetters = AtlasTypeLetters();
  return o;
}

}  // namespace hz
