// hzntedhm: the home station editor in a window.
#include "common/pc/window/window_device.h"
#include "editors/home/hzntedhm.h"

int main() { return hz::RunOnWindow("hzntedhm", "home editor", hz::RunHomeEditor); }
