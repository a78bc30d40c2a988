// make-fonts: rasterises the IBM EGA 8x14 and CGA 8x8 pixel fonts (Debian's
// fonts-pc, TrueType outlines of the original ROM fonts) into the raw font
// files the build embeds: 256 glyphs in code page 437 order, one byte per
// glyph row, bit 7 the leftmost pixel.
//   make-fonts TTF_8x14 TTF_8x8 OUT_8x14 OUT_8x8
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "common/pc/cp437.h"

namespace {

bool Render(const char* ttf, int rows, const char* out) {
  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib) || FT_New_Face(lib, ttf, 0, &face)) {
    std::fprintf(stderr, "make-fonts: cannot open %s\n", ttf);
    return false;
  }
  // The outlines draw each font pixel as a square of 100 font units: at that
  // scale they rasterise exactly, and the ascender gives the baseline row.
  FT_Set_Pixel_Sizes(face, 0, face->units_per_EM / 100);
  int ascender = face->ascender / 100;
  if ((face->ascender - face->descender) / 100 != rows) {
    std::fprintf(stderr, "make-fonts: %s is not a font of %d rows\n", ttf, rows);
    return false;
  }
  std::vector<std::uint8_t> glyphs(256 * rows, 0);
  for (int code = 1; code < 256; ++code) {
    char32_t cp = hz::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    if (gi == 0) {
      if (cp == 0x0020 || cp == 0x00A0) continue;
      std::fprintf(stderr, "make-fonts: %s has no glyph for code %d (U+%04X)\n", ttf, code,
                   static_cast<unsigned>(cp));
      return false;
    }
    if (FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
      std::fprintf(stderr, "make-fonts: cannot render code %d\n", code);
      return false;
    }
    FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r) {
      int y = ascender - g->bitmap_top + static_cast<int>(r);
      if (y < 0 || y >= rows) continue;
      for (unsigned c = 0; c < bm.width; ++c) {
        int x = g->bitmap_left + static_cast<int>(c);
        if (x < 0 || x >= 8) continue;
        const unsigned char* line = bm.buffer + r * bm.pitch;
        if (line[c >> 3] & (0x80 >> (c & 7))) glyphs[code * rows + y] |= 0x80 >> x;
      }
    }
  }
  std::ofstream f(out, std::ios::binary);
  f.write(reinterpret_cast<const char*>(glyphs.data()), static_cast<std::streamsize>(glyphs.size()));
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: make-fonts TTF_8x14 TTF_8x8 OUT_8x14 OUT_8x8\n");
    return 2;
  }
  return Render(argv[1], 14, argv[3]) && Render(argv[2], 8, argv[4]) ? 0 : 1;
}
