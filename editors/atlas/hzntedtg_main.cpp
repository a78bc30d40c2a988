// hzntedtg: the atlas editor in a window.
#include "common/pc/window/window_device.h"
#include "editors/atlas/hzntedtg.h"

int main() { return hz::RunOnWindow("hzntedtg", "atlas editor", hz::RunAtlasEditor); }
