#pragma once
// The form engine on the text screen: loading a form's image, drawing fields,
// the message line, the status line and the editing cursor.
#include <string_view>

#include "common/pc/pc.h"
#include "forms/form_def.h"

namespace hz {

// The CGA mode-control port and the values written around a form load: 0x01
// (80 by 25 text, picture off) before, 0x29 (picture on, blinking) after.
inline constexpr int kModeControlPort = 0x3D8;
inline constexpr int kModePictureOff = 0x01;
inline constexpr int kModePictureOn = 0x29;

// The text page a form is loaded into, from the BIOS equipment byte: 0xB000
// when bits 4 and 5 are both set (initial video mode 80 by 25 monochrome),
// else 0xB800. Both pages are the same cells here; the editors keep the value.
int VideoSegment(const Pc& pc);

// Turns the picture off and loads the form's text ScreenImage into text
// screen memory from offset 0 (FileError 53 or 54 from the load).
void LoadFormImage(Pc& pc, std::string_view imageFile);

void PaintBlankRun(Pc& pc, const BlankRun& run);

// Field n (1-based) in its colours (or the options' field colours), the cursor
// hidden while it is printed.
void DrawField(Pc& pc, const FormEngine& engine, int n);

// The block cursor (scan lines 0 to 13) at the editing position, visible; and
// hidden.
void ShowEditCursor(Pc& pc, const FormEngine& engine);
void HideFormCursor(Pc& pc);

// A message on the options' message row (25, or 23 in the atlas editor),
// centred, black on white, with the beep; the keys already waiting are thrown
// away. Sets the message-pending flag.
void ShowFormMessage(Pc& pc, FormEngine& engine, std::string_view message);
// Paints the options' message-clearing run and clears the flag.
void ClearFormMessage(Pc& pc, FormEngine& engine);

}  // namespace hz
