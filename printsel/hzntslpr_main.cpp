// hzntslpr: the printer selection program in a window.
#include "common/pc/window/window_device.h"
#include "printsel/hzntslpr.h"

int main() { return hz::RunOnWindow("hzntslpr", "printer chooser", hz::RunPrinterSelect); }
