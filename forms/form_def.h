#pragma once
// A form, the per-program options of the form engine, and the engine's state.
//
// A form is a text ScreenImage carrying the labels with input fields placed
// over it. Each program hands the engine its own forms, its TypeLetterTable and
// its options (FormOptions); the engine tests no program names.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/pc/keys.h"
#include "forms/field_row.h"

namespace hz {

// Key codes as the engine uses them: printable keys are their character; an
// extended key ("\0" + scan code) and Backspace, Enter and Escape are reduced
// to their last character.
enum FormKey : int {
  kKeyBackspace = key::kBackspace,
  kKeyEnter = key::kEnter,
  kKeyEscape = key::kEscape,
  kKeyF1 = key::kF1,  // F1 to F10 follow each other
  kKeyF10 = key::kF10,
  kKeyHome = key::kHome,
  kKeyUp = key::kUp,
  kKeyLeft = key::kLeft,
  kKeyRight = key::kRight,
  kKeyEnd = key::kEnd,
  kKeyDown = key::kDown,
  kKeyInsert = key::kInsert,
  kKeyDelete = key::kDelete,
  kKeyCtrlEnd = key::kCtrlEnd,
  // In a form's exitKeys: no key but the marker "finish also when the last
  // field is left forwards".
  kFinishAfterLastField = 127,
};

// One entry of a program's TypeLetterTable: a field of this type letter takes
// either letter (lower case raised to upper case) and refuses any other key
// with the message.
struct TypeLetter {
  char letter = 0;
  char first = 0;
  char second = 0;
  std::string message;
};
using TypeLetterTable = std::vector<TypeLetter>;

// Where a sign may be typed in a numeric field (the numeric check).
enum class SignRule {
  // Accepted while every position left of the cursor is blank (or at position
  // 1); in a "C" field with "#" anywhere.
  kBlanksToTheLeft,
  // Accepted only as the first key typed in the field during this visit; a
  // second sign is refused with an empty message.
  kFirstKeyOfVisit,
};

// Where Left stops in a numeric field.
enum class LeftArrowStop {
  kBlankOrSignUnderCursor,  // the character under the cursor is " ", "+" or "-"
  kBlankLeftOfCursor,       // the character left of the cursor is a blank
};

// A run of blanks painted on the screen.
struct BlankRun {
  int row = 25;
  int column = 1;
  int count = 0;
  int fore = 7;
  int back = 0;
};

struct FieldColours {
  int fore = 7;
  int back = 0;
};

struct FormOptions {
  SignRule signRule = SignRule::kBlanksToTheLeft;
  LeftArrowStop leftStop = LeftArrowStop::kBlankOrSignUnderCursor;
  // "." counts as an editable position when the cursor is placed (field entry,
  // Home, End, the runs of Insert and Delete in fields with literals).
  bool dotPlacesCursor = false;
  // The row refusals are shown on (centred, black on white), and the run
  // painted over them at the first key after a message.
  int messageRow = 25;
  BlankRun messageClear{25, 1, 79, 7, 0};
  // The status line when a form is shown and when it is finished; none: not
  // painted.
  std::optional<BlankRun> statusShown;
  std::optional<BlankRun> statusFinished;
  // Colours every field is printed in, whatever its row says; none: the row's.
  std::optional<FieldColours> fieldColours;
  // Whether the image of a form shown again right after itself is loaded again.
  bool reloadSameForm = true;
  // Whether the character 127 (DEL, Ctrl+Backspace on the PC keyboard) typed in
  // a form whose exitKeys hold 127 finishes the form like Escape.
  bool delCharacterFinishes = false;
  // The number of fields the program's tables hold.
  int fieldLimit = 93;
  TypeLetterTable typeLetters;
};

struct FormEngine;

// Program hooks (they read and set the program's state they capture, and the
// engine's field texts).
using FormHook = std::function<void(FormEngine&)>;
// What a function-key action wants: stay in the form, or leave it at once
// (nothing checked, nothing taken back).
enum class KeyOutcome { kStay, kLeaveForm };
using FunctionKeyAction = std::function<KeyOutcome(FormEngine&)>;
// A program's own check of a finished form, after every field passed the
// leaving checks: nothing, or the field to send the user back to with the
// message to show (the form is then not finished).
struct FormRefusal {
  int field = 1;
  std::string message;
};
using AcceptCheck = std::function<std::optional<FormRefusal>(const FormEngine&)>;

struct FormSpec {
  std::string imageFile;               // the ScreenImage with the labels
  std::vector<std::string> fieldRows;  // one FieldSpec row per field, in field order
  std::vector<int> exitKeys{kKeyEscape};
  std::array<FunctionKeyAction, 10> functionKeys;  // F1 to F10; empty: nothing
  FormHook prepare;    // each time the form is shown: clear what the form collects
  FormHook fill;       // then: fill every field text from the program's data
  FormHook afterDraw;  // after the fields are drawn: further drawing
  AcceptCheck acceptCheck;  // the form finished and every field passed: may refuse it
  FormHook takeBack;   // the form finished and every check passed: take the texts back
};

// How a form run ended.
struct FormResult {
  bool finished = false;  // an exit key and every field passed; takeBack has run
  int functionKey = 0;    // 1-10: that key's action left the form
};

// The engine's state, one per program (it remembers the form shown last).
struct FormEngine {
  FormOptions options;
  std::vector<FieldSpec> fields;       // of the form shown last
  std::vector<std::string> fieldText;  // fieldText[i] belongs to field i + 1
  std::string formShownLast;           // its image file; empty before the first
  int currentField = 1;   // 1 to the field count
  int editedField = 0;    // the field being edited
  int finishedField = 0;  // the field being edited when the form was finished
  bool finished = false;
  bool messagePending = false;
  // Editing of the current field.
  int p = 1;             // edit position, 1 to width
  int screenColumn = 1;  // column + p - 1
  int dp = 1;            // decimal position
  bool freshEntry = false;
  bool overwrite = false;
  bool signSeen = false;
  // What the key being handled did.
  bool fieldEnded = false;
  bool leavingCheckFailed = false;
};

}  // namespace hz
