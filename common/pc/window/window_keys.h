#pragma once
// What a key press in the window gives the PC: the key code of a key that
// types no text (Enter, the cursor and function keys, Ctrl with a letter),
// or the code page 437 bytes of the text it typed. Pure, so that a test can
// go through the keys without a window.
#include <string>
#include <string_view>

namespace hz {

// The PC key code of a key press, or "" for a key whose meaning is the text
// it types. `keysym` is the X keysym the keyboard's layout gives the press
// with its modifiers (NumLock included: the keypad gives KP_Up without it,
// KP_8 with it).
std::string PcKeyCode(unsigned long keysym, bool ctrl, bool alt);

// The PC bytes of the text a key press typed (UTF-8). Control characters
// type nothing (their keys have codes); characters that code page 437 lacks
// are left out.
std::string TypedBytes(std::string_view utf8);

}  // namespace hz
