#!/bin/sh
# Regenerates the data files that the generators of tools/ make:
#   hzntATL.DAT, hzntATL.IDX, hzntATL.XRF   make-atlas (cty.dat + tools/atlas/regions-*.txt
#                                           + the Natural Earth populated places)
#   hzntm.ov1, hzntm.ov2                    make-map (Natural Earth 1:110m countries)
#   hzntland.dat                            make-land (the same countries, as outlines)
#   hzntHOME.DAT, hzntss#.DAT, hzntmain.cfg,
#   hzntrot.cfg                             make-home
#
#   tools/regen-data.sh BINDIR OUTDIR
#
# BINDIR holds the built tools (for example build/bin); OUTDIR receives the
# files (data/ to refresh the committed ones). The sources can be moved with
# CTY_DAT and NATURAL_EARTH (the directory of naturalearth_lowres.shp and
# naturalearth_cities.shp).
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 BINDIR OUTDIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cty=${CTY_DAT:-/usr/share/hamradio-files/cty.dat}
ne=${NATURAL_EARTH:-$here/map/naturalearth}

"$bin/make-atlas" "$cty" "$here/atlas" "$out" "$ne"
"$bin/make-map" "$ne/naturalearth_lowres.shp" "$out"
"$bin/make-land" "$ne/naturalearth_lowres.shp" "$out"
"$bin/make-home" "$out"
