#pragma once
// The PDF of a job drawn in a process of its own: the renderer program
// hzcalc-pdf (print/pdf/), which links cairo and FreeType, reads the printer
// stream (or the wall map's description) on its standard input and writes
// the PDF's bytes on its standard output. A program that prints thus loads cairo and its fonts only when it
// makes a PDF, not at its start.
#include <string>
#include <string_view>

#include "print/wall_map.h"

namespace hz {

constexpr const char* kPdfRendererName = "hzcalc-pdf";

// The renderer beside the running executable: the programs, hzplay and the
// renderer stay together in the build (bin/) and when installed
// (lib/horizonet/).
std::string PdfRendererPath();

// The PDF of a printer stream that holds at least one page, on the paper of
// the user's locale. Throws PrinterFault with the renderer's own message
// (a missing font, a cairo fault), or when the renderer cannot be run.
std::string RenderPdfApart(std::string_view stream, const std::string& renderer = PdfRendererPath());
// The wall map's PDF (print/pdf/wall_map_pdf.h), as RenderPdfApart.
std::string RenderWallMapApart(const WallMapRequest& request, const std::string& renderer = PdfRendererPath());

}  // namespace hz
