#pragma once
// The paper sizes of the PDFs, in points, upright.

namespace hz {

struct PaperSize {
  double width = 595.28;   // points, upright
  double height = 841.89;
};
inline constexpr PaperSize kA4{595.28, 841.89};
inline constexpr PaperSize kLetter{612, 792};
inline constexpr PaperSize kA3{841.89, 1190.55};

}  // namespace hz
