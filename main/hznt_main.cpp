// hznt: the main program in a window.
#include "common/pc/sdl/sdl_device.h"
#include "main/hznt.h"

int main() { return hz::RunOnWindow("hznt", hz::RunMain); }
