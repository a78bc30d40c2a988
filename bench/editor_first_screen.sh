#!/usr/bin/env bash
# Time from starting an editor (hzntedhm or hzntedxr) in a real window (Xvfb)
# until its form is drawn with its fields: the rows below the cursor's row are
# compared with the frame hzplay renders, sampling the window with
# ImageMagick's import every few milliseconds, so the figure is good to about
# the time one screenshot takes (printed too). Compare with
# bench/hznt_first_screen.sh.
#   bench/editor_first_screen.sh BIN_DIR PROGRAM [DATA_DIR] [RUNS]   (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
program=$2
here=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "${3:-$here/data}" && pwd)
runs=${4:-5}
case "$program" in
  hzntedhm) region="640x252+0+84" ;;   # rows 7 to 24: the position and offset fields
  hzntedxr) region="640x210+0+126" ;;  # rows 10 to 24: the target field
  *) echo "usage: bench/editor_first_screen.sh BIN_DIR hzntedhm|hzntedxr [DATA_DIR] [RUNS]" >&2; exit 2 ;;
esac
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
(cd "$tmp/ref" && "$bin/hzplay" --dump "$tmp/ref" "$program" >/dev/null 2>&1) || true
convert "$tmp/ref/screen.png" -crop "$region" +repage "$tmp/form.png"

e2e_start_x
cd "$tmp/work"
for run in $(seq "$runs"); do
  t0=$(date +%s%N)
  "$bin/$program" >/dev/null 2>&1 &
  pid=$!
  win=$(e2e_wait_window "$program" 20) || e2e_fail "no window"
  t1=$(date +%s%N)
  shots=0
  while :; do
    if import -window "$win" "$tmp/w.png" 2>/dev/null; then
      shots=$((shots + 1))
      convert "$tmp/w.png" -sample '640x350!' -crop "$region" +repage "$tmp/now.png" || continue
      n=$(compare -metric AE -fuzz 10% "$tmp/now.png" "$tmp/form.png" null: 2>&1 | cut -d' ' -f1 || true)
      if [ "$n" = 0 ]; then break; fi
    fi
    if [ $(( ($(date +%s%N) - t0) / 1000000 )) -gt 20000 ]; then e2e_fail "no form after 20 s"; fi
  done
  t2=$(date +%s%N)
  echo "run $run: window $(( (t1 - t0) / 1000000 )) ms, form drawn $(( (t2 - t0) / 1000000 )) ms" \
       "($shots screenshots, about $(( (t2 - t1) / 1000000 / (shots > 0 ? shots : 1) )) ms each)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  e2e_wait_gone "$program" 5 || e2e_fail "the window stayed after the program ended"
done
exit 0
