#!/usr/bin/env bash
# Measures a program in a real window under Xvfb: the time from start until
# its window is there, and the processor time it uses while it waits.
#   bench/idle_cpu.sh BIN_DIR WORKDIR PROGRAM [SECONDS] [XDOTOOL ARGS...]
# The optional xdotool arguments are sent once the window is there (for
# example "type M R" to reach a mode) before the measurement starts.
set -euo pipefail
# Absolute: the program is started after the cd into WORKDIR.
bin=$(cd "$1" && pwd)
work=$2
program=$3
secs=${4:-10}
shift $(( $# >= 4 ? 4 : 3 ))
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/lib.sh"
e2e_start_x
trap e2e_stop_x EXIT
cd "$work"
t0=$(date +%s%N)
"$bin/$program" >/dev/null 2>&1 &
pid=$!
win=$(e2e_wait_window "$program" 20) || e2e_fail "no window"
t1=$(date +%s%N)
echo "window after $(( (t1 - t0) / 1000000 )) ms"
e2e_focus "$win"
if [ $# -gt 0 ]; then xdotool "$@"; fi
sleep 1
ticks=$(getconf CLK_TCK)
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
sleep "$secs"
read -r u2 s2 < <(awk '{print $14, $15}' "/proc/$pid/stat")
used=$(( (u2 - u1) + (s2 - s1) ))
awk -v u="$used" -v t="$ticks" -v s="$secs" \
  'BEGIN { printf "cpu %.2f s over %d s = %.2f%% of one core\n", u / t, s, 100 * u / t / s }'
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
echo "resident memory ${rss} kB"
kill "$pid" 2>/dev/null || true
