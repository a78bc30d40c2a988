// hzcalc-pdf FILE.prn OUT.pdf: the renderer behind `hzcalc pdf`. Reads the
// printer stream as a printer does and writes the PDF as the "pdf"
// destination draws and writes it (under a temporary name of the whole-file
// rewrite, flushed, renamed when complete); prints
// "N pages". 1 when the stream holds nothing to print or a file cannot be
// read or written, 2 on a misuse.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/files.h"
#include "common/pc/printer_port.h"
#include "print/destination.h"
#include "print/pdf.h"
#include "print/printer_stream.h"

int main(int argc, char** argv) {
  // A write beyond a file-size limit fails and is reported as a full disk.
  hz::IgnoreFileSizeLimitSignal();
  if (argc != 3) {
    std::cerr << "usage: hzcalc pdf FILE.prn OUT.pdf\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "hzcalc pdf: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const hz::PrintedDocument doc = hz::ReadPrinterStream(bytes.str());
  if (doc.pages.empty()) {
    std::cerr << "hzcalc pdf: " << argv[1] << " holds nothing to print\n";
    return 1;
  }
  try {
    hz::WriteWholePdf(argv[2], hz::RenderPdf(doc), argv[2]);
  } catch (const hz::PrinterFault& fault) {
    std::cerr << "hzcalc pdf: " << fault.message << '\n';
    return 1;
  }
  std::cout << doc.pages.size() << " pages\n";
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "hzcalc pdf: cannot write the page count to standard output\n";
    return 1;
  }
  return 0;
}
