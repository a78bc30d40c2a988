// hzntedxr: the prefix cross-reference editor in a window.
#include "common/pc/window/window_device.h"
#include "editors/xref/hzntedxr.h"

int main() { return hz::RunOnWindow("hzntedxr", "cross-reference editor", hz::RunXrefEditor); }
