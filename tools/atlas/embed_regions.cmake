# Turns the region tables tools/atlas/regions-*.txt into a C++ source that
# holds each file's name and bytes, so that `hzcalc update-atlas` makes the
# delivered atlas without the source tree.
#   cmake -DDIR=tools/atlas -DOUT=regions.cpp -P embed_regions.cmake
file(GLOB files ${DIR}/regions-*.txt)
list(SORT files)
set(arrays "")
set(table "")
set(n 0)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  file(READ ${f} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  string(APPEND arrays "const unsigned char kFile${n}[] = {${body}0};\n")
  string(APPEND table "    {\"${name}\", kFile${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
if(n EQUAL 0)
  message(FATAL_ERROR "no region tables in ${DIR}")
endif()
file(WRITE ${OUT} "// Generated from tools/atlas/regions-*.txt; do not edit.
#include \"atlasgen/embedded_regions.h\"
namespace hz::atlasgen {
namespace {
${arrays}}  // namespace
extern const EmbeddedRegionFile kEmbeddedRegionFiles[] = {
${table}};
extern const std::size_t kEmbeddedRegionFileCount = ${n};
}  // namespace hz::atlasgen
")
