/*
 * Builds the description of the home form that the form engine works from: image, field rows, exit
 * key, type letters and display options. The quoted letter in a field row names its entry in the
 * type-letter table, which HomeFormOptions puts into the options.
 */
#include "editors/home/home_fields.h"

#include "forms/form_messages.h"

namespace hz {

FormSpec HomeForm() {
  FormSpec form;
  form.imageFile = "hzntedhm.ov1";
  // The order of the rows gives the numbers of HomeField: the fifth row is kHomeLatLetter. A row
  // moved or added here needs the same change in the enum.
  form.fieldRows = {
      R"( 32,6,12,"C","UUUUUUUUUUUU",,,14,1,0)",
      R"( 50,6,25,"C","UUUUUUUUUUUUUUUUUUUUUUUUU",,,14,1,0)",
      R"( 36,8,2,"N","##",0,90,14,1,0)",
      R"( 44,8,2,"N","##",0,59,14,1,0)",
      R"( 57,8,1,"Y","U",,,14,1,0)",
      R"( 36,10,3,"N","###",0,180,14,1,0)",
      R"( 44,10,2,"N","##",0,59,14,1,0)",
      R"( 57,10,1,"M","U",,,14,1,0)",
      R"( 26,14,2,"N","##",0,24,14,1,0)",
      R"( 33,14,2,"N","##",0,59,14,1,0)",
      R"( 40,14,1,"M","U",,,14,1,0)",
  };
  form.exitKeys = {kKeyEscape};
  return form;
}

// "Y" stands for N or S here but for Y or N in the cross-reference editor, so the two tables
// cannot be shared.
TypeLetterTable HomeTypeLetters() {
  return {
      {'M', 'E', 'W', std::string(kMsgOnlyEW)},
      {'Y', 'N', 'S', std::string(kMsgOnlyNS)},
      {'V', 'H', 'V', std::string(kMsgOnlyHV)},
      {'X', 'Y', 'N', std::string(kMsgOnlyYN)},
      {'Z', 'Y', 'N', std::string(kMsgOnlyYNSecond)},
  };
}

FormOptions HomeFormOptions(bool monochrome) {
  FormOptions o;
  o.signRule = SignRule::kBlanksToTheLeft;
  o.leftStop = LeftArrowStop::kBlankOrSignUnderCursor;
  o.dotPlacesCursor = false;
  o.messageClear = {25, 1, 79, 7, 0};
  o.statusShown = BlankRun{25, 1, 78, 15, 1};
  o.statusFinished = BlankRun{25, 1, 78, 7, 0};
  o.fieldColours = monochrome ? FieldColours{15, 0} : FieldColours{14, 1};
  o.reloadSameForm = true;
  o.fieldLimit = kHomeFieldLimit;
  o.typeLetters = HomeTypeLetters();
  return o;
}

}  // namespace hz
