#pragma once
// RunForm: shows a form and lets the user move through its fields and type
// into them until an exit key finishes the form and every field passes its
// checks, or a function-key action leaves it.
//
// Keys: printable keys are checked against the field's type letter or picture
// as they are typed; Left/Backspace, Right, Up, Down/Enter, Home, End, Insert
// and Delete move and edit; F1 to F10 run the form's actions; the exit keys
// (Escape) finish the form. Ranges and dates are checked when a field is left
// with Up, Down or Enter, and for every field when the form is finished; then
// the form's own accept check, if it has one, may still send the user back.
// Refusals appear on the message line with a beep and stay until the next key.
//
// Throws FormFault for a fault of the form definition (after printing "EDIT
// PICTURE TYPE x NOT FOUND" at the cursor for a picture character outside the
// list), and passes on the FileError of a failing image load and whatever the
// program's hooks and actions throw (a started program, input closed).
#include "common/pc/pc.h"
#include "forms/form_def.h"

namespace hz {

FormResult RunForm(Pc& pc, FormEngine& engine, const FormSpec& form);

}  // namespace hz
