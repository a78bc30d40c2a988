#!/usr/bin/env bash
# The 24-hour prediction in a real window under Xvfb: the time from the "P"
# of the MUF/LUF menu to the finished graph on the screen. Screenshots are
# taken one after the other from the key on, each with the time it ended; the
# first that shows what the scripted runner draws for the same keys gives the
# figure, to within the time one screenshot takes (also printed).
#   bench/prediction_graph.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/bench/lib.sh"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  e2e_stop_x
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$tmp/work" "$tmp/ref" "$tmp/ref-dir"
cp "$data"/* "$tmp/work/"
cp "$data"/* "$tmp/ref-dir/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
printf 'Y\r\n' >"$tmp/ref-dir/hzntmain.cfg"

e2e_start_x
e2e_start_wm
cd "$tmp/work"
"$bin/hznt" >/dev/null 2>&1 &
pid=$!
win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
e2e_focus "$win"
sleep 0.5
# PROMPT mode and a target (the graph needs one).
e2e_type "mp"
sleep 0.3
e2e_type "t"
sleep 0.3
e2e_type "G4ABC"
e2e_key Return Return
e2e_type "1"
e2e_key Return
sleep 0.3
e2e_key space
sleep 0.3
e2e_type "u"
sleep 0.5
t0=$(date +%s%N)
xdotool key p
n=0
while [ $n -lt 20 ]; do
  import -window "$win" "$tmp/shot-$n.png" 2>/dev/null || true
  date +%s%N >"$tmp/time-$n"
  n=$((n + 1))
done
(cd "$tmp/ref-dir" && "$bin/hzplay" --keys "mptG4ABC{Enter}{Enter}1{Enter} up" --dump "$tmp/ref" hznt >/dev/null 2>&1) || true
for i in $(seq 0 $((n - 1))); do
  convert "$tmp/shot-$i.png" -sample '640x200!' "$tmp/frame.png" 2>/dev/null || continue
  d=$(compare -metric AE -fuzz 10% "$tmp/frame.png" "$tmp/ref/screen.png" null: 2>&1 | cut -d' ' -f1)
  if [ "$d" = 0 ]; then
    t=$(cat "$tmp/time-$i")
    shot_ms=$(( ($(cat "$tmp/time-$((n - 1))") - t0) / n / 1000000 ))
    since=0
    [ "$i" -gt 0 ] && since=$(( ($(cat "$tmp/time-$((i - 1))") - t0) / 1000000 ))
    echo "graph on the screen at most $(( (t - t0) / 1000000 )) ms after the key, not before $since ms" \
      "(screenshot $((i + 1)); one screenshot takes about $shot_ms ms)"
    exit 0
  fi
done
e2e_fail "no screenshot showed the graph"
