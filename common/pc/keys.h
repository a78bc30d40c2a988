#pragma once
// The PC's key codes, as a read of the keyboard returns them: a character
// key is its one byte; an extended key (function keys, cursor keys) is a
// zero byte followed by its scan code. Both devices produce these, and the
// programs test for them by these names.
#include <string>
#include <string_view>

namespace hz::key {

// Character keys.
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
inline constexpr char kCtrlBackspace = 127;  // DEL, as Ctrl+Backspace gives it

// Scan codes of the extended keys.
inline constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlEnd = 117;  // Ctrl+End

// Function key n (1 to 10).
constexpr int FunctionKey(int n) { return kF1 + n - 1; }

// The two-byte code of an extended key.
inline std::string Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The scan code of an extended key's code, or -1 for any other code.
inline int ScanCodeOf(std::string_view code) {
  if (code.size() == 2 && code[0] == '\0') return static_cast<unsigned char>(code[1]);
  return -1;
}

}  // namespace hz::key
