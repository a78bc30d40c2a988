// hzcalc-pdf FILE.prn OUT.pdf: the renderer behind `hzcalc pdf`. Reads the
// printer stream as a printer does and writes the PDF as the "pdf"
// destination draws it, under a temporary name renamed when complete; prints
// "N pages". 1 when the stream holds nothing to print or a file cannot be
// read or written, 2 on a misuse.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/pc/printer_port.h"
#include "print/pdf.h"
#include "print/printer_stream.h"

int main(int argc, char** argv) {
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
    const std::string pdf = hz::RenderPdf(doc);
    const std::string temp = std::string(argv[2]) + ".part";
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    f.close();
    if (!f || std::rename(temp.c_str(), argv[2]) != 0) {
      std::remove(temp.c_str());
      std::cerr << "hzcalc pdf: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const hz::PrinterFault& fault) {
    std::cerr << "hzcalc pdf: " << fault.message << '\n';
    return 1;
  }
  std::cout << doc.pages.size() << " pages\n";
  return 0;
}
