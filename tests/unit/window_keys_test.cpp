// The window's key presses as the PC reads them: keys with codes, and the
// text other keys type. Keysyms are the X protocol's numbers.
#include "common/pc/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "common/pc/keys.h"

namespace hz {
namespace {

std::string Ext(int scan) { return key::Extended(scan); }
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

struct KeyRow {
  const char* what;
  unsigned long keysym;
  bool ctrl, alt;
  std::string code;
};

TEST(WindowKeys, CodesOfKeysThatTypeNoText) {
  const KeyRow rows[] = {
      {"Return", 0xff0d, false, false, Byte(13)},
      {"keypad Enter", 0xff8d, false, false, Byte(13)},
      {"Escape", 0xff1b, false, false, Byte(27)},
      {"BackSpace", 0xff08, false, false, Byte(8)},
      {"Ctrl+BackSpace", 0xff08, true, false, Byte(127)},
      {"Tab", 0xff09, false, false, Byte(9)},
      {"Shift+Tab (ISO_Left_Tab)", 0xfe20, false, false, Byte(9)},
      {"Up", 0xff52, false, false, Ext(key::kUp)},
      {"Down", 0xff54, false, false, Ext(key::kDown)},
      {"Left", 0xff51, false, false, Ext(key::kLeft)},
      {"Right", 0xff53, false, false, Ext(key::kRight)},
      {"Home", 0xff50, false, false, Ext(key::kHome)},
      {"End", 0xff57, false, false, Ext(key::kEnd)},
      {"Ctrl+End", 0xff57, true, false, Ext(key::kCtrlEnd)},
      {"Prior", 0xff55, false, false, Ext(key::kPageUp)},
      {"Next", 0xff56, false, false, Ext(key::kPageDown)},
      {"Insert", 0xff63, false, false, Ext(key::kInsert)},
      {"Delete", 0xffff, false, false, Ext(key::kDelete)},
      {"F1", 0xffbe, false, false, Ext(59)},
      {"F10", 0xffc7, false, false, Ext(68)},
      {"F11 has no PC code here", 0xffc8, false, false, ""},
      // The keypad without NumLock: the layout gives the cursor keysyms.
      {"KP_Up", 0xff97, false, false, Ext(key::kUp)},
      {"KP_End", 0xff9c, false, false, Ext(key::kEnd)},
      {"Ctrl+KP_End", 0xff9c, true, false, Ext(key::kCtrlEnd)},
      {"KP_Prior", 0xff9a, false, false, Ext(key::kPageUp)},
      {"KP_Insert", 0xff9e, false, false, Ext(key::kInsert)},
      {"KP_Delete", 0xff9f, false, false, Ext(key::kDelete)},
      // With NumLock the keypad types its digits: text, no code.
      {"KP_8", 0xffb8, false, false, ""},
      {"KP_Decimal", 0xffae, false, false, ""},
      {"Ctrl+a", 'a', true, false, Byte(1)},
      {"Ctrl+Shift+Z", 'Z', true, false, Byte(26)},
      {"Ctrl+Alt+a types no control code", 'a', true, true, ""},
      {"a types text", 'a', false, false, ""},
      {"Ctrl+1 has no code", '1', true, false, ""},
  };
  for (const KeyRow& r : rows) EXPECT_EQ(PcKeyCode(r.keysym, r.ctrl, r.alt), r.code) << r.what;
}

TEST(WindowKeys, TextTypedAsCodePageBytes) {
  struct Row {
    const char* utf8;
    std::string bytes;
  } rows[] = {
      {"a", "a"},
      {"Z", "Z"},
      {"?", "?"},
      {"\xc3\xa9", Byte(0x82)},          // é
      {"\xc2\xb0", Byte(0xf8)},          // the degree sign
      {"\xe2\x82\xac", ""},              // the euro sign: no such character
      {"\xe2\x82\xac?", "?"},            // ... but a typed '?' is kept
      {"\r", ""},                        // control characters have codes
      {"\x1b", ""},
      {"\x7f", ""},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(TypedBytes(r.utf8), r.bytes) << r.utf8;
}

}  // namespace
}  // namespace hz
