// make-screen: turns a screen design (tools/screens/README.md) into a text
// ScreenImage file.
//   make-screen DESIGN OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/pc/cp437.h"
#include "common/screen_image.h"

namespace {

// Parses a sectioned design into rows of text, rows of colour keys and a legend from key to
// colours, then merges them into 80 by 25 character and attribute pairs and writes those as a
// screen image. The legend is looked up only after the whole input is read, so sections may come
// in any order. Faults gather in one flag, and the output file is opened only when none was found.
// The defaults here, 7 on 0, colour every cell of a design without legend or colour keys.
struct Cell {
  int fg = 7, bg = 0;
  bool blink = false;
};

// The result is constantly false, so a caller can record the fault with "ok = Fail(...)" and read
// on, reporting several faults in one run.
bool Fail(const std::string& design, int line, const std::string& why) {
  std::cerr << design << ":" << line << ": " << why << "\n";
  return false;
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Base 0 takes the radix from the prefix: "0xB800" is hexadecimal, "010" is octal 8. Comparing the
// used length rejects trailing characters such as "12x"; stoi throws for empty or out-of-range
// text, which ends as false.
bool ParseInt(const std::string& s, int& v) {
  try {
    std::size_t used = 0;
    v = std::stoi(s, &used, 0);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-screen DESIGN OUTPUT\n";
    return 2;
  }
  std::string design = argv[1];
  std::ifstream in(design, std::ios::binary);
  if (!in) {
    std::cerr << "make-screen: cannot read " << design << "\n";
    return 1;
  }
  std::vector<std::string> text, colours;
  std::map<char, Cell> legend;
  char defaultKey = 0;
  int segment = 0xB800, offset = 0, length = 4000;
  std::string section, line;
  int lineNo = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "[text]" || line == "[colours]" || line == "[legend]" || line == "[image]") {
      section = line;
      continue;
    }
    if (section == "[text]") {
      // Kept untrimmed, blank lines included: each line is a screen row and its leading spaces are
      // columns.
      text.push_back(line);
    } else if (section == "[colours]") {
      colours.push_back(line);
    } else if (section == "[legend]" || section == "[image]") {
      std::string t = Trim(line);
      // Since "#" opens a comment here, it cannot serve as a legend key.
      if (t.empty() || t[0] == '#') continue;
      std::size_t eq = t.find('=');
      if (eq == std::string::npos) {
        ok = Fail(design, lineNo, "expected KEY = VALUE");
        continue;
      }
      std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
      if (section == "[image]") {
        int v = 0;
        if (!ParseInt(value, v) || v < 0 || v > 0xFFFF) {
          ok = Fail(design, lineNo, "not a 16-bit number: " + value);
          continue;
        }
        if (key == "segment") segment = v;
        else if (key == "offset") offset = v;
        else if (key == "length") length = v;
        else ok = Fail(design, lineNo, "unknown setting " + key);
        continue;
      }
      if (key == "default") {
        if (value.size() != 1) ok = Fail(design, lineNo, "default names one key");
        else defaultKey = value[0];
        continue;
      }
      if (key.size() != 1) {
        ok = Fail(design, lineNo, "a legend key is one character");
        continue;
      }
      std::istringstream v(value);
      Cell c;
      std::string on, blink;
      if (!(v >> c.fg >> on >> c.bg) || on != "on" || c.fg < 0 || c.fg > 15 || c.bg < 0 || c.bg > 7) {
        ok = Fail(design, lineNo, "expected FG on BG [blink] (0-15 on 0-7)");
        continue;
      }
      if (v >> blink) {
        if (blink != "blink") ok = Fail(design, lineNo, "unknown word " + blink);
        c.blink = true;
      }
      legend[key[0]] = c;
    }
  }
  if (text.size() > 25) ok = Fail(design, lineNo, "more than 25 text rows");
  if (colours.size() > 25) ok = Fail(design, lineNo, "more than 25 colour rows");
  // The map is ordered by character, so without a "default" line the lowest key is taken, not the
  // first one written.
  if (!defaultKey && !legend.empty()) defaultKey = legend.begin()->first;
  std::vector<std::uint8_t> memory(4000);
  // Any earlier fault skips this loop, and a faulty row ends it.
  for (int r = 0; r < 25 && ok; ++r) {
    std::string bytes;
    if (r < static_cast<int>(text.size())) {
      bool good = true;
      bytes = hz::Utf8ToCp437(text[static_cast<std::size_t>(r)], &good);
      if (!good) ok = Fail(design, 0, "text row " + std::to_string(r + 1) + " has a character code page 437 lacks");
      if (bytes.size() > 80) ok = Fail(design, 0, "text row " + std::to_string(r + 1) + " is longer than 80");
    }
    std::string keys = r < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(r)] : "";
    if (keys.size() > 80) ok = Fail(design, 0, "colour row " + std::to_string(r + 1) + " is longer than 80");
    for (int c = 0; c < 80; ++c) {
      std::uint8_t ch = c < static_cast<int>(bytes.size()) ? static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(c)]) : ' ';
      // A space or a missing position takes the default key, so short colour rows need no padding.
      char key = c < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(c)] != ' '
                     ? keys[static_cast<std::size_t>(c)]
                     : defaultKey;
      Cell cell;
      if (key) {
        auto it = legend.find(key);
        if (it == legend.end()) {
          ok = Fail(design, 0, std::string("colour key '") + key + "' is not in the legend");
          break;
        }
        cell = it->second;
      }
      memory[static_cast<std::size_t>((r * 80 + c) * 2)] = ch;
      // Foreground in bits 0 to 3, background in 4 to 6, blink in 7, which is why backgrounds stop
      // at 7. Blinking 14 on 1 gives 14 + 16 + 128 = 158.
      memory[static_cast<std::size_t>((r * 80 + c) * 2 + 1)] =
          static_cast<std::uint8_t>(cell.fg | (cell.bg << 4) | (cell.blink ? 0x80 : 0));
    }
  }
  // Must precede the copy below, which would otherwise read past the buffer. A shorter length
  // keeps only the top: 160 is one row.
  if (length > 4000) ok = Fail(design, 0, "length beyond the 4000 bytes of the screen");
  if (!ok) return 1;
  hz::ScreenImage image;
  image.segment = segment;
  image.offset = offset;
  image.data.assign(memory.begin(), memory.begin() + length);
  std::vector<std::uint8_t> bytes = hz::EncodeScreenImage(image);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "make-screen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
