#pragma once
// Letter case as the system changes it: the ASCII letters only. Every other
// byte (code page 437's accented letters, box drawing, digits) stays as it
// is, whatever the C library's locale.
#include <string>

namespace hz {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text with its ASCII letters raised, in place.
inline void UpperCase(std::string& text) {
  for (char& c : text) c = AsciiUpper(c);
}

// The text with its ASCII letters lowered.
inline std::string LowerCase(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

}  // namespace hz
