/*
 * Turns one key press into the bytes a PC program reads, in two independent steps that keep no
 * state. The first looks up the keysym and gives an empty string when it has no code for it; the
 * second converts the typed UTF-8 text character by character and drops what cannot be shown in
 * the code page.
 */
#include "common/pc/window/window_keys.h"

#include <X11/keysym.h>

#include <algorithm>

#include "common/pc/cp437.h"
#include "common/pc/keys.h"

namespace hz {

std::string PcKeyCode(unsigned long keysym, bool ctrl, bool alt) {
  // Ctrl matters here for Backspace and End alone, so Ctrl+Left gives the same code as Left.
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter: return std::string(1, key::kEnter);
    case XK_Escape: return std::string(1, key::kEscape);
    case XK_BackSpace: return std::string(1, ctrl ? key::kCtrlBackspace : key::kBackspace);
    case XK_Tab:
    case XK_ISO_Left_Tab:  // Shift+Tab is Tab on the PC's keyboard
    case XK_KP_Tab: return std::string(1, key::kTab);
    case XK_Up:
    case XK_KP_Up: return key::Extended(key::kUp);
    case XK_Down:
    case XK_KP_Down: return key::Extended(key::kDown);
    case XK_Left:
    case XK_KP_Left: return key::Extended(key::kLeft);
    case XK_Right:
    case XK_KP_Right: return key::Extended(key::kRight);
    case XK_Home:
    case XK_KP_Home: return key::Extended(key::kHome);
    case XK_End:
    case XK_KP_End: return key::Extended(ctrl ? key::kCtrlEnd : key::kEnd);
    case XK_Prior:
    case XK_KP_Prior: return key::Extended(key::kPageUp);
    case XK_Next:
    case XK_KP_Next: return key::Extended(key::kPageDown);
    case XK_Insert:
    case XK_KP_Insert: return key::Extended(key::kInsert);
    case XK_Delete:
    case XK_KP_Delete: return key::Extended(key::kDelete);
    default: break;
  }
  // The F1 to F10 keysyms are consecutive, so F3 gives kF1 + 2; F11 and above fall through to the
  // empty result.
  if (keysym >= XK_F1 && keysym <= XK_F10) return key::Extended(key::kF1 + static_cast<int>(keysym - XK_F1));
  // Ctrl with a letter gives the control code, as on the PC.
  if (ctrl && !alt) {
    // Ctrl+C gives 'c' - 'a' + 1 = 3; the capitals below give the same codes under Shift or Caps
    // Lock.
    if (keysym >= XK_a && keysym <= XK_z) return std::string(1, static_cast<char>(keysym - XK_a + 1));
    if (keysym >= XK_A && keysym <= XK_Z) return std::string(1, static_cast<char>(keysym - XK_A + 1));
  }
  return "";
}

std::string TypedBytes(std::string_view utf8) {
  if (utf8.empty()) return "";
  const auto first = static_cast<unsigned char>(utf8[0]);
  if (first < 0x20 || first == 0x7F) return "";
  // One character at a time: one the code page lacks is left out, a typed
  // '?' is kept.
  std::string bytes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the sequence length: 0xC3 starts two bytes. A stray continuation byte
    // (0x80 to 0xBF) counts as one, so the loop still advances.
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, utf8.size() - i);
    bool ok = true;
    const std::string one = Utf8ToCp437(utf8.substr(i, n), &ok);
    if (ok) bytes += one;
    i += n;
  }
  return bytes;
}

}  // namespace hz
