#include "main/banner.h"

#include <string_view>

namespace hz {
namespace {

constexpr int kLetterWidth = 20;
constexpr int kLetterHeight = 28;
constexpr int kLetterGap = 6;
constexpr int kBannerColour = 15;

// A part of a letter in cell coordinates (0..19 across, 0..27 down):
// a filled bar, or a diagonal stroke from (x1, y1) to (x2, y2).
struct Part {
  bool stroke;
  int x1, y1, x2, y2;
};

constexpr Part Bar(int x1, int y1, int x2, int y2) { return {false, x1, y1, x2, y2}; }
constexpr Part Stroke(int x1, int y1, int x2, int y2) { return {true, x1, y1, x2, y2}; }

// The three stems and bars every letter is made of.
constexpr Part kLeft = Bar(0, 0, 3, 27);
constexpr Part kRight = Bar(16, 0, 19, 27);
constexpr Part kTop = Bar(0, 0, 19, 3);
constexpr Part kBottom = Bar(0, 24, 19, 27);

// Only the first count parts are drawn. The unused ones are zero, which would draw as a one-cell
// bar in the top left corner if count were too high.
struct Letter {
  char name;
  int count;
  Part parts[5];
};

constexpr Letter kLetters[] = {
    {'H', 3, {kLeft, kRight, Bar(4, 12, 15, 15)}},
    {'O', 4, {kLeft, kRight, kTop, kBottom}},
    {'R', 5, {kLeft, kTop, Bar(16, 4, 19, 13), Bar(4, 12, 15, 15), Stroke(7, 16, 17, 27)}},
    {'I', 3, {Bar(8, 0, 11, 27), Bar(3, 0, 16, 3), Bar(3, 24, 16, 27)}},
    {'Z', 3, {kTop, kBottom, Stroke(17, 4, 0, 23)}},
    {'N', 3, {kLeft, kRight, Stroke(4, 0, 14, 27)}},
    {'E', 4, {kLeft, kTop, Bar(4, 12, 14, 15), kBottom}},
    {'T', 2, {kTop, Bar(8, 4, 11, 27)}},
};

const Letter* FindLetter(char c) {
  for (const Letter& l : kLetters) {
    if (l.name == c) return &l;
  }
  return nullptr;
}

void DrawLetter(Pc& pc, const Letter& letter, int left, int top, int scale, int colour) {
  for (int i = 0; i < letter.count; ++i) {
    const Part& p = letter.parts[i];
    if (p.stroke) {
      // The lines are shifted sideways, so a stroke reaches 2 cells right of its end points: the
      // Z's stroke starts at 17 and just fills the grid to 19.
      for (int k = 0; k < 3 * scale; ++k) {
        pc.Line(left + p.x1 * scale + k, top + p.y1 * scale, left + p.x2 * scale + k,
                top + p.y2 * scale + scale - 1, colour);
      }
    } else {
      // Both end cells belong to the bar: at scale 2, cells 0 to 3 cover pixels 0 to 7.
      pc.FillBox(left + p.x1 * scale, top + p.y1 * scale, left + p.x2 * scale + scale - 1,
                 top + p.y2 * scale + scale - 1, colour);
    }
  }
}

}  // namespace

void DrawBlockName(Pc& pc, int left, int top, int scale, int colour) {
  constexpr std::string_view kName = "HORIZONET";
  for (char c : kName) {
    if (const Letter* letter = FindLetter(c)) DrawLetter(pc, *letter, left, top, scale, colour);
    // Moves on even when the character has no shape, which leaves a gap.
    left += (kLetterWidth + kLetterGap) * scale;
  }
}

void TitleBanner(Pc& pc) {
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.ResetWindow();
  pc.ResetViewport();
  const int left = kBannerLeft + (kBannerRight - kBannerLeft + 1 - kBlockNameWidth) / 2;
  // The letters stand in rows 1 and 2, just under the frame line, so that
  // the keys and the mode marker at the right of row 3 leave them whole.
  const int top = kBannerLettersTop;
  DrawBlockName(pc, left, top, 1, kBannerColour);
}

}  // namespace hz
