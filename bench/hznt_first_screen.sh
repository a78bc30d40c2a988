#!/usr/bin/env bash
# Time from starting hznt in a real window (Xvfb) until its first complete
# main screen: the command line of row 3 is printed by the first pass of the
# loop, after the map, the home marker and the grey line. The window is
# sampled with ImageMagick's import every few milliseconds, so the figure is
# good to about the time one screenshot takes (printed too).
#   bench/hznt_first_screen.sh BIN_DIR [DATA_DIR] [RUNS]   (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
runs=${3:-5}
source "$here/bench/lib.sh"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  e2e_stop_x
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$tmp/work" "$tmp/ref"
cp "$data"/* "$tmp/work/"
cp "$data"/* "$tmp/ref/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"
(cd "$tmp/ref" && "$bin/hzplay" --dump "$tmp/ref" hznt >/dev/null 2>&1) || true
convert "$tmp/ref/screen.png" -crop 640x14+0+28 +repage "$tmp/row3.png"

e2e_start_x
cd "$tmp/work"
for run in $(seq "$runs"); do
  t0=$(date +%s%N)
  "$bin/hznt" >/dev/null 2>&1 &
  pid=$!
  win=$(e2e_wait_window hznt 20) || e2e_fail "no window"
  t1=$(date +%s%N)
  shots=0
  while :; do
    if import -window "$win" "$tmp/w.png" 2>/dev/null; then
      shots=$((shots + 1))
      convert "$tmp/w.png" -sample '640x350!' -crop 640x14+0+28 +repage "$tmp/now.png" || continue
      n=$(compare -metric AE -fuzz 10% "$tmp/now.png" "$tmp/row3.png" null: 2>&1 | cut -d' ' -f1 || true)
      if [ "$n" = 0 ]; then break; fi
    fi
    if [ $(( ($(date +%s%N) - t0) / 1000000 )) -gt 20000 ]; then e2e_fail "no main screen after 20 s"; fi
  done
  t2=$(date +%s%N)
  echo "run $run: window $(( (t1 - t0) / 1000000 )) ms, main screen $(( (t2 - t0) / 1000000 )) ms" \
       "($shots screenshots, about $(( (t2 - t1) / 1000000 / (shots > 0 ? shots : 1) )) ms each)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  e2e_wait_gone hznt 5 || e2e_fail "the window stayed after the program ended"
done
exit 0
