#!/usr/bin/env bash
# Remakes every text screen image from its design: tools/screens/NAME.txt
# becomes OUTDIR/NAME.ov1 (or the name given by the design's first comment
# line "# output: FILE").
#   tools/regen-screens.sh BIN_DIR OUTDIR
set -euo pipefail
bin=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
for design in "$here"/screens/*.txt; do
  name=$(basename "$design" .txt)
  target=$(sed -n '1s/^# output: *//p' "$design")
  [ -n "$target" ] || target="$name.ov1"
  "$bin/make-screen" "$design" "$out/$target"
done
