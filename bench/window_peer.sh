#!/usr/bin/env bash
# The window figures of the main program side by side with a peer, sunclock
# -map (Debian package sunclock; install it for this measurement only), in one
# private X server with a window manager (openbox), as ratios from one run:
#   - window: from the start of the program until its window is mapped;
#   - first screen: until the first complete main screen (hznt: the command
#     line of row 3; the peer: its first picture);
#   - settled: until the picture stops changing (the clock lines left out);
#   - wrong target frames: frames before the settled one whose target lines
#     (rows 23 and 24) are neither empty nor the settled ones;
#   - idle processor use in every waiting state: ROAM mode with the mouse
#     still, PROMPT mode, the exit dialog, a form of an editor (when one is
#     built) and the printer chooser's prompt, against the peer's idle, each
#     over IDLE_SECONDS (at least 20: a program that wakes now and then
#     shows it only over a long stretch);
#   - resident memory once settled;
#   - processor use while the mouse moves over the map 50 times a second for
#     5 s, and the X server's meanwhile.
# Each run starts both programs afresh, the order swapped from run to run;
# the table shows the medians. The picture times come from the X server's
# report of every drawing (bench/window_frames), so they are good to a
# millisecond; this is the one window bench (screenshots take tens of
# milliseconds each and would bound the figures).
# With HZ_BENCH_EVERY_STATE=1 the idle use of every other waiting state
# (each menu, dialog, entry line, estimate and graph screen, each editor
# form) follows, once each, over IDLE_SECONDS.
#   bench/window_peer.sh BIN_DIR [RUNS] [IDLE_SECONDS]   (RUNS default 6,
#   IDLE_SECONDS default and least 20)
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-6}
secs=${3:-20}
[ "$secs" -ge 20 ] 2>/dev/null || { echo "window_peer: idle figures are taken over at least 20 s" >&2; exit 2; }
motion_secs=5
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/lib.sh"
for t in sunclock openbox; do
  command -v "$t" >/dev/null || e2e_fail "$t is missing: apt-get install $t"
done
[ -x "$bin/window_frames" ] || e2e_fail "$bin/window_frames is missing (it needs libx11-dev, libxext-dev)"

tmp=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  e2e_stop_x
  [ -n "${HZ_BENCH_KEEP:-}" ] && echo "kept $tmp" >&2 || rm -rf "$tmp"
}
trap cleanup EXIT
mkdir "$tmp/work"
cp "$here"/data/* "$tmp/work/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
cd "$tmp/work"

e2e_start_x
unset SDL_AUDIODRIVER   # as on a desk: the sound library finds what there is
e2e_start_wm

# Processor time of a process in nanoseconds, all its threads.
cpu_ns() {
  local sum=0 t v
  for t in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$t" 2>/dev/null || continue
    sum=$((sum + v))
  done
  echo "$sum"
}
# Percent of one core the process uses over $2 seconds.
idle_pct() {
  local a b
  a=$(cpu_ns "$1")
  sleep "$2"
  b=$(cpu_ns "$1")
  awk -v d=$((b - a)) -v s="$2" 'BEGIN { printf "%.3f", 100 * d / (s * 1e9) }'
}
rss_mb() { awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# The mouse moving 50 times a second for $motion_secs seconds over the map part of
# window $1 (x0 y0 x1 y1 in thousandths of its size); prints the processor use of
# $2, the moves made per second and the processor use of the X server
# meanwhile (it draws for both, and here it also scales hznt's frame).
motion() {
  local win=$1 pid=$2 x0=$3 y0=$4 x1=$5 y1=$6 geo w h n=$((motion_secs * 50)) args=() i a b xa xb t0 t1
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  for i in $(seq 0 $((n - 1))); do
    # Back and forth across the map, slowly downwards.
    local fx fy
    fx=$(awk -v i="$i" -v a="$x0" -v b="$x1" 'BEGIN { p = (i % 100) / 50; if (p > 1) p = 2 - p; print int(a + (b - a) * p) }')
    fy=$(awk -v i="$i" -v n="$n" -v a="$y0" -v b="$y1" 'BEGIN { print int(a + (b - a) * i / n) }')
    args+=(mousemove --window "$win" $((fx * w / 1000)) $((fy * h / 1000)) sleep 0.02)
  done
  a=$(cpu_ns "$pid")
  xa=$(cpu_ns "$E2E_XVFB")
  t0=$(date +%s%N)
  xdotool "${args[@]}"
  t1=$(date +%s%N)
  b=$(cpu_ns "$pid")
  xb=$(cpu_ns "$E2E_XVFB")
  awk -v d=$((b - a)) -v x=$((xb - xa)) -v t=$((t1 - t0)) -v n="$n" \
    'BEGIN { printf "%.3f %.1f %.3f\n", 100 * d / t, n / (t / 1e9), 100 * x / t }'
}

# Places the pointer at $2 $3 thousandths of the size of window $1.
point_at() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$1")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$1" $((w * $2 / 1000)) $((h * $3 / 1000))
}

declare -A fig
add() { fig[$1]="${fig[$1]:-} $2"; }

run_hznt() {
  local t0 pid out win
  # The pointer rests over the middle of the screen, where the window opens.
  xdotool mousemove 800 600
  t0=$(date +%s%N)
  "$bin/hznt" >/dev/null 2>"$tmp/hznt.err" &
  pid=$!
  pids+=("$pid")
  # Rows 1-2 (the clock) left out; row 3 is the command line; rows 23-24 the
  # target lines (fractions of the 350 frame lines).
  out=$("$bin/window_frames" "$(e2e_title hznt)" "$t0" --ignore-band 0 0.08 --first-band 0.08 0.12 \
        --check-box 0.01 0.88 0.99 0.96) || { echo "$out" >&2; e2e_fail "hznt did not settle"; }
  add hznt.window "$(echo "$out" | awk '$1 == "window" { print $2 }')"
  add hznt.first "$(echo "$out" | awk '$1 == "first" { print $2 }')"
  add hznt.settled "$(echo "$out" | awk '$1 == "settled" { print $2 }')"
  add hznt.wrong "$(echo "$out" | awk '$1 == "wrong" { print $2 }')"
  win=$(e2e_wait_window hznt 5)
  add hznt.rss "$(rss_mb "$pid")"
  point_at "$win" 500 500
  sleep 1
  add hznt.idle_roam "$(idle_pct "$pid" "$secs")"
  read -r c m x < <(motion "$win" "$pid" 100 200 900 800)
  add hznt.motion "$c"
  add hznt.moves "$m"
  add hznt.xmotion "$x"
  point_at "$win" 500 500
  e2e_focus "$win"
  xdotool key --delay 50 m p
  sleep 0.3
  add hznt.idle_prompt "$(idle_pct "$pid" "$secs")"
  xdotool key x
  sleep 0.3
  add hznt.idle_dialog "$(idle_pct "$pid" "$secs")"
  xdotool key y
  for i in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  e2e_wait_gone hznt 5 || true
}

# A waiting program other than hznt: its idle use at its first screen.
run_other() {
  local prog=$1 key=$2 pid
  [ -x "$bin/$prog" ] || { add "$key" "n/a"; return; }
  "$bin/$prog" >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  e2e_wait_window "$prog" 20 >/dev/null || e2e_fail "no $prog window"
  sleep 0.5
  add "$key" "$(idle_pct "$pid" "$secs")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  e2e_wait_gone "$prog" 5 || true
}

run_peer() {
  local t0 pid out win
  xdotool mousemove 800 600
  t0=$(date +%s%N)
  sunclock -map >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  # Its bottom line holds the ticking clocks.
  out=$("$bin/window_frames" "sunclock / map" "$t0" --ignore-band 0.94 1) ||
    { echo "$out" >&2; e2e_fail "sunclock did not settle"; }
  add peer.window "$(echo "$out" | awk '$1 == "window" { print $2 }')"
  add peer.first "$(echo "$out" | awk '$1 == "first" { print $2 }')"
  add peer.settled "$(echo "$out" | awk '$1 == "settled" { print $2 }')"
  win=$(e2e_wait_window "sunclock / map" 5)
  add peer.rss "$(rss_mb "$pid")"
  point_at "$win" 500 500
  sleep 1
  add peer.idle "$(idle_pct "$pid" "$secs")"
  read -r c m x < <(motion "$win" "$pid" 100 150 900 850)
  add peer.motion "$c"
  add peer.moves "$m"
  add peer.xmotion "$x"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  e2e_wait_gone "sunclock / map" 5 || true
}

for r in $(seq "$runs"); do
  if [ $((r % 2)) -eq 1 ]; then run_hznt; run_peer; else run_peer; run_hznt; fi
  run_other hzntslpr hznt.idle_slpr
  run_other hzntedhm hznt.idle_form
  echo "run $r done" >&2
done

median() { echo "$1" | tr ' ' '\n' | bench_median; }
row() {  # label, hznt key, peer key, unit
  local a b
  a=$(median "${fig[$2]:-}")
  b=$([ -n "$3" ] && median "${fig[$3]:-}" || echo "-")
  awk -v l="$1" -v a="$a" -v b="$b" -v u="$4" 'BEGIN {
    r = (a == "n/a" || b == "-" || b == "n/a" || b + 0 == 0) ? "-" : sprintf("%.2f", a / b)
    printf "%-34s %10s %10s %7s  %s\n", l, a, b, r, u }'
}
echo
echo "medians of $runs runs, $secs s per idle measurement, $motion_secs s of mouse motion"
printf "%-34s %10s %10s %7s\n" "figure" "hznt" "sunclock" "ratio"
row "window" hznt.window peer.window ms
row "first main screen" hznt.first peer.first ms
row "settled picture" hznt.settled peer.settled ms
row "wrong target frames" hznt.wrong "" frames
row "idle, ROAM mode, mouse still" hznt.idle_roam peer.idle "% of a core"
row "idle, PROMPT mode" hznt.idle_prompt peer.idle "% of a core"
row "idle, a dialog" hznt.idle_dialog peer.idle "% of a core"
row "idle, a form (hzntedhm)" hznt.idle_form peer.idle "% of a core"
row "idle, hzntslpr's prompt" hznt.idle_slpr peer.idle "% of a core"
row "resident memory" hznt.rss peer.rss MB
row "mouse over the map, 50 moves/s" hznt.motion peer.motion "% of a core"
row "moves made per second" hznt.moves peer.moves "/s"
row "the X server meanwhile" hznt.xmotion peer.xmotion "% of a core"

[ -n "${HZ_BENCH_EVERY_STATE:-}" ] || exit 0
# ---- Idle in every other waiting state ------------------------------------------
# Each state: a name, the program, the xdotool commands (";" between them)
# that lead there from its first screen, the same keys for hzplay, and a text
# that the screen shows in that state. A state whose program the build lacks,
# or whose text hzplay does not find after those keys, is shown as "-".
states=(
  "mode menu|hznt|type m|m|Mode select"
  "master-file menu|hznt|type f|f|Master file edits"
  "target entry (line entry)|hznt|type mpt|mpt|Enter target QTH"
  "selection list prompt|hznt|type mpt;type G;key Return Return|mptG{Enter}{Enter}|records selected"
  "target shown, PROMPT mode|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return|mptG4ABC{Enter}{Enter}1{Enter}|Bearing="
  "MUF/LUF menu|hznt|type mpu|mpu|MUF/LUF Calculate"
  "current estimate|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return;key space;type u;type c|mptG4ABC{Enter}{Enter}1{Enter} uc|Maximum usable freq."
  "24-hour prediction graph|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return;key space;type u;type p|mptG4ABC{Enter}{Enter}1{Enter} up|24 hour MUF prediction"
  "sunspot entry|hznt|type mpu;type s|mpus|Change Sunspot #"
  "print menu|hznt|type mpp|mpp|Print select"
  "atlas editor, search form|hzntedtg|||"
  "atlas editor, edit form|hzntedtg|key Escape|{Esc}|"
  "atlas editor, add form|hzntedtg|key F2|{F2}|"
  "cross-reference editor form|hzntedxr|||"
)
# A fresh working directory for each state: the delivered files, the
# introduction seen.
fresh_state() {
  cd "$tmp"
  rm -rf "$tmp/state"
  mkdir "$tmp/state"
  cp "$here"/data/* "$tmp/state/"
  printf 'Y\r\n' >"$tmp/state/hzntmain.cfg"
  cd "$tmp/state"
}
reached() {
  local program=$1 keys=$2 text=$3
  [ -n "$text" ] || return 0
  fresh_state
  rm -rf "$tmp/play" && mkdir "$tmp/play"
  "$bin/hzplay" --keys "$keys" --dump "$tmp/play" "$program" >/dev/null 2>&1 || true
  grep -qF -- "$text" "$tmp/play/screen.txt" 2>/dev/null
}
echo
echo "idle in the other waiting states, $secs s each, percent of one core:"
for st in "${states[@]}"; do
  IFS='|' read -r name program commands keys text <<<"$st"
  if [ ! -x "$bin/$program" ] || ! reached "$program" "$keys" "$text"; then
    printf '  %-40s %8s\n' "$name" "-"
    continue
  fi
  fresh_state
  "$bin/$program" >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  win=$(e2e_wait_window "$program" 20) || e2e_fail "no $program window"
  e2e_focus "$win"
  sleep 1
  IFS=';' read -r -a steps <<<"$commands"
  for step in "${steps[@]}"; do
    [ -n "$step" ] || continue
    # shellcheck disable=SC2086
    xdotool $step || true
    sleep 0.3
  done
  sleep 1
  printf '  %-40s %8s\n' "$name" "$(idle_pct "$pid" "$secs")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  e2e_wait_gone "$program" 5 || true
done
