# Turns the Natural Earth files that the atlas's cities come from (the
# populated places naturalearth_cities.shp and .dbf, the country outlines
# naturalearth_lowres.shp) into a C++ source holding each file's name and
# bytes, so that `hzcalc update-atlas` makes the delivered atlas, cities and
# all, without the source tree.
#   cmake -DDIR=tools/map/naturalearth -DOUT=cities.cpp -P embed_cities.cmake
set(names naturalearth_cities.shp naturalearth_cities.dbf naturalearth_lowres.shp)
set(arrays "")
set(table "")
set(n 0)
foreach(name ${names})
  file(READ ${DIR}/${name} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  string(APPEND arrays "const unsigned char kFile${n}[] = {${body}0};\n")
  string(APPEND table "    {\"${name}\", kFile${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUT} "// Generated from tools/map/naturalearth/; do not edit.
#include \"atlasgen/embedded_regions.h\"
namespace hz::atlasgen {
namespace {
${arrays}}  // namespace
extern const EmbeddedRegionFile kEmbeddedCityFiles[] = {
${table}};
extern const std::size_t kEmbeddedCityFileCount = ${n};
}  // namespace hz::atlasgen
")
