#!/usr/bin/env bash
# What the main program carries once its window is up: the shared libraries
# mapped (/proc/PID/maps), the resident memory (VmRSS), the proportional set
# size (Pss of /proc/PID/smaps_rollup; it depends on what else runs on the
# machine and shares the libraries), and the time from its start until its
# window is mapped; medians of RUNS starts in one private X server. With a
# second build's BIN_DIR (another commit) both are started in turn, the
# order swapped from run to run, and both are reported.
#   bench/start_weight.sh BIN_DIR [RUNS] [OTHER_BIN_DIR]   (RUNS default 7)
set -euo pipefail
bins=("$(cd "$1" && pwd)")
runs=${2:-7}
[ -n "${3:-}" ] && bins+=("$(cd "$3" && pwd)")
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/lib.sh"
tmp=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  e2e_stop_x
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$tmp/work"
cp "$here"/data/* "$tmp/work/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
e2e_start_x
cd "$tmp/work"

# One start of $1/hznt; appends its figures to the files $tmp/$2.*.
measure() {
  local bin=$1 tag=$2 t0 t1
  t0=$(date +%s%N)
  "$bin/hznt" >/dev/null 2>&1 &
  pid=$!
  e2e_wait_window hznt 20 >/dev/null || e2e_fail "no window"
  t1=$(date +%s%N)
  # Once the first screens are drawn and the program waits.
  sleep 1
  awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u >"$tmp/$tag.names"
  wc -l <"$tmp/$tag.names" >>"$tmp/$tag.libs"
  awk '/VmRSS/ { printf "%.2f\n", $2 / 1024 }' "/proc/$pid/status" >>"$tmp/$tag.rss"
  awk '/^Pss:/ { printf "%.2f\n", $2 / 1024 }' "/proc/$pid/smaps_rollup" >>"$tmp/$tag.pss"
  echo $(( (t1 - t0) / 1000 )) >>"$tmp/$tag.win"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  e2e_wait_gone hznt 5 || e2e_fail "the window stayed after the program ended"
}

for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ] || [ ${#bins[@]} -eq 1 ]; then order=(0 1); else order=(1 0); fi
  for i in "${order[@]}"; do
    [ "$i" -lt ${#bins[@]} ] && measure "${bins[$i]}" "b$i"
  done
done
for i in "${!bins[@]}"; do
  printf '%s/hznt, %s runs: %s shared libraries, RSS %s MB, PSS %s MB, window %s ms\n' "${bins[$i]}" "$runs" \
    "$(bench_median <"$tmp/b$i.libs")" "$(bench_median <"$tmp/b$i.rss")" "$(bench_median <"$tmp/b$i.pss")" \
    "$(bench_median <"$tmp/b$i.win" | awk '{ printf "%.1f", $1 / 1000 }')"
done
if [ -n "${HZ_BENCH_LIBS:-}" ]; then
  for i in "${!bins[@]}"; do echo "${bins[$i]}/hznt:"; sed 's/^/  /' "$tmp/b$i.names"; done
fi
exit 0
