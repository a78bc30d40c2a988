// libFuzzer target: see tests/fuzz/fuzz_bodies.h.
#include "tests/fuzz/fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hz::fuzz::RotatorSettingBody(data, size);
  return 0;
}
