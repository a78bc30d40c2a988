#pragma once
// The bodies of the fuzz targets of tests/fuzz/, shared with the unit test
// that replays the inputs kept in tests/fuzz/regressions/. Each body feeds one
// reader arbitrary bytes and checks what must hold for any input; a failed
// check aborts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hz::fuzz {

void IndexBody(const uint8_t* data, size_t size);     // index lines and overflow lines
void OverflowBody(const uint8_t* data, size_t size);  // the search over overflow lines
void CrossRefBody(const uint8_t* data, size_t size);  // cross-reference lines and ReducePrefix
void RecordBody(const uint8_t* data, size_t size);    // atlas records, sort entries, index lines
void HomeBody(const uint8_t* data, size_t size);      // the home record and its rewrite
void NumbersBody(const uint8_t* data, size_t size);   // number texts and format templates

struct FuzzTarget {
  const char* name;
  void (*body)(const uint8_t*, size_t);
};
// Every target by the name of its corpus folder.
std::vector<FuzzTarget> FuzzTargets();

}  // namespace hz::fuzz
