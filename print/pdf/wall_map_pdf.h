#pragma once
// The wall map drawn as a PDF with cairo (print/wall_map.h).
#include <string>

#include "print/wall_map.h"

namespace hz {

// The PDF's bytes (one page of the paper, upright). Throws PrinterFault
// when a font is missing or cairo fails.
std::string RenderWallMap(const WallMapRequest& request, WallMapReport* report = nullptr);

}  // namespace hz
