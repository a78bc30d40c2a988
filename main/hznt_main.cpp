// hznt: the main program in a window; its print jobs go where hzntlpt.cfg says.
#include "common/pc/window/window_device.h"
#include "main/hznt.h"
#include "print/destination.h"

int main() {
  hz::ConfiguredPrinter printer;
  return hz::RunOnWindow("hznt", "", hz::RunMain, &printer);
}
