#pragma once
// `hzcalc chart [D|Q]` and `hzcalc pdf FILE.prn OUT.pdf`: the bearing chart's
// printer bytes as the main program sends them, and any printer stream as a
// PDF, for scripts and tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace hz {

// chart [D|Q]: in the working directory (hzntHOME.DAT, hzntATL.DAT,
// hzntprtr.cfg), the whole chart job on standard output: the set-up strings
// (D or Q answers the mode question of a printer with a quality mode; draft
// when omitted), the chart, endOfJob. 1 when a file cannot be used.
int CalcChart(int argc, char** argv, std::ostream& out, std::ostream& err);

// pdf FILE.prn OUT.pdf: the stream rendered as the "pdf" destination does.
int CalcPdf(int argc, char** argv, std::ostream& out, std::ostream& err);

// Replaces hzcalc by its PDF renderer hzcalc-pdf with the arguments; returns
// (1, with a message naming `command`) only when it cannot be started.
int RunPdfRenderer(std::vector<std::string> args, const char* command, std::ostream& out, std::ostream& err);

}  // namespace hz
