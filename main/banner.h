#pragma once
// The title banner: the program's name in block letters at the top right of
// the main screen.
#include "common/pc/pc.h"

namespace hz {

// The banner's box on the 640 by 350 screen.
constexpr int kBannerLeft = 410;
constexpr int kBannerTop = 5;
constexpr int kBannerRight = 639;
constexpr int kBannerBottom = 40;
// The top of the letters: the pixel row under the frame line. Row 3 of the
// text (from y 28) then covers at most the letters' last pixel row.
constexpr int kBannerLettersTop = 1;

// The name in block letters with its top left corner at (left, top), each
// letter 20 by 28 pixels and 6 apart, all times `scale`; a diagonal stroke is
// 3 x scale one-pixel lines side by side. Drawn in the current viewport.
inline constexpr int kBlockNameWidth = 9 * 20 + 8 * 6;
inline constexpr int kBlockNameHeight = 28;
void DrawBlockName(Pc& pc, int left, int top, int scale, int colour);

// Draws HORIZONET in colour 15 inside the banner box: block letters of
// filled bars and of thick diagonal strokes (three one-pixel lines side by
// side). Leaves foreground 14 on background 5 and no viewport or window set.
void TitleBanner(Pc& pc);

}  // namespace hz
