#!/usr/bin/env bash
# The system at a desk, side by side with a peer measured in the same run:
# `sunclock -map` (Debian sunclock), another X program that shows a world map
# with the day and night sides.
#
#   bench/desk_bench.sh BIN_DIR [SECONDS] [RUNS]     (defaults 10 and 5)
#
# Idle: the processor time a program uses over SECONDS while it waits, in
# every waiting state a user leaves it in (the main screen in PROMPT and ROAM
# mode, each dialog, each screen of the propagation and print menus, each
# editor form, the printer chooser's prompt; "-" for a state the build does
# not have), and the peer's over the same time at the start and at the end of
# the run.
#
# Start-up: from exec to the window, and to the first complete picture (the
# first screenshot that already equals the picture the program settles on;
# ImageMagick's import takes a few tens of milliseconds, which bounds the
# resolution), then the resident memory; RUNS runs of each, the two programs
# in turn, medians.
#
# Everything runs in one private X server (Xvfb) with a window manager
# (openbox) when there is one. It measures and never fails on a figure.
set -euo pipefail
bin=$(cd "$1" && pwd)
secs=${2:-10}
runs=${3:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/lib.sh"
[ -x "$bin/hznt" ] || e2e_fail "$bin/hznt is missing"
# The peer is installed for the bench only.
if ! command -v sunclock >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sunclock >/dev/null ||
      e2e_fail "cannot install sunclock"
  else
    e2e_fail "sunclock is not installed: sudo apt-get install sunclock"
  fi
fi
command -v import >/dev/null || e2e_fail "ImageMagick is not installed"

tmp=$(mktemp -d)
cleanup() {
  e2e_stop_x
  rm -rf "$tmp"
}
trap cleanup EXIT

e2e_start_x
command -v openbox >/dev/null && e2e_start_wm
ticks=$(getconf CLK_TCK)
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# A fresh working directory: the delivered files, the introduction seen.
fresh_work() {
  rm -rf "$tmp/work"
  mkdir "$tmp/work"
  cp "$here"/data/* "$tmp/work/"
  printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
}

# The visible window of process $1 (polled every 10 ms, up to 20 s). The peer
# does not name its process on its window; it is found by its class.
window_of() {
  local i id selector=(--pid "$1")
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = sunclock ] && selector=(--class Sunclock)
  for i in $(seq 2000); do
    id=$(xdotool search --onlyvisible "${selector[@]}" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.01
  done
  return 1
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

# Processor use of process $1 over $secs seconds, in percent of one core.
idle_percent() {
  local a b
  a=$(cpu_ticks "$1")
  sleep "$secs"
  b=$(cpu_ticks "$1")
  awk -v d=$((b - a)) -v t="$ticks" -v s="$secs" 'BEGIN { printf "%.2f", 100 * d / t / s }'
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Start-up of a command run in the working directory: prints
# "WINDOW_MS COMPLETE_MS RSS_KB SHOT_MS".
startup() {
  local t0 pid id t1 n=0 last shots=() times=() i first=
  t0=$(now_ms)
  (cd "$tmp/work" && exec "$@" >/dev/null 2>&1) &
  pid=$!
  id=$(window_of "$pid") || { stop "$pid"; echo "no window for $*" >&2; return 1; }
  t1=$(now_ms)
  # Screenshots for three seconds; the last is the settled picture.
  while [ $(( $(now_ms) - t1 )) -lt 3000 ]; do
    if import -window "$id" "$tmp/s$n.png" 2>/dev/null; then
      shots+=("$tmp/s$n.png")
      times+=($(( $(now_ms) - t0 )))
      n=$((n + 1))
    fi
  done
  last=${shots[$((n - 1))]}
  local size total
  size=$(identify -format '%w %h' "$last")
  total=$(( ${size% *} * ${size#* } ))
  # The first screenshot from which on every one equals the settled picture
  # (fewer than 1% of the pixels differ: a clock may tick meanwhile).
  for ((i = n - 1; i >= 0; i--)); do
    local d
    d=$(compare -metric AE -fuzz 10% "${shots[$i]}" "$last" null: 2>&1 | cut -d' ' -f1 || true)
    case $d in '' | *[!0-9]*) break ;; esac
    [ "$d" -lt $((total / 100)) ] || break
    first=${times[$i]}
  done
  echo "$((t1 - t0)) ${first:-?} $(rss_kb "$pid") $(( (${times[$((n - 1))]} - ${times[0]}) / (n > 1 ? n - 1 : 1) ))"
  stop "$pid"
  rm -f "$tmp"/s*.png
}

median() { bench_median | sed 's|^n/a$|?|'; }

# ---- Start-up -------------------------------------------------------------------
echo "start-up, $runs runs each, in turn (medians):"
: >"$tmp/hznt.times"
: >"$tmp/sunclock.times"
fresh_work
for run in $(seq "$runs"); do
  if [ $((run % 2)) -eq 1 ]; then order="hznt sunclock"; else order="sunclock hznt"; fi
  for who in $order; do
    if [ "$who" = hznt ]; then startup "$bin/hznt" >>"$tmp/hznt.times"; else startup sunclock -map >>"$tmp/sunclock.times"; fi
  done
done
printf '  %-18s %10s %12s %12s %10s\n' program "window ms" "complete ms" "memory kB" "shot ms"
for who in hznt sunclock; do
  f=$tmp/$who.times
  label=$who
  [ "$who" = sunclock ] && label="sunclock -map"
  printf '  %-18s %10s %12s %12s %10s\n' "$label" "$(cut -d' ' -f1 "$f" | median)" \
    "$(cut -d' ' -f2 "$f" | grep -v '?' | median)" "$(cut -d' ' -f3 "$f" | median)" "$(cut -d' ' -f4 "$f" | median)"
done

# ---- Idle -----------------------------------------------------------------------
# Each state: a name, the program, the xdotool commands (";" between them)
# that lead there from its first screen, the same keys for hzplay, and a text
# that the screen shows in that state. A state whose program the build lacks,
# or whose text hzplay does not find after those keys (a command not built
# yet), is skipped.
states=(
  "main screen, PROMPT mode|hznt|type mp|mp|(T)arget"
  "main screen, ROAM mode, mouse still|hznt|type mr;mousemove --window WIN 300 300|mr|e(X)it"
  "mode menu|hznt|type m|m|Mode select"
  "exit dialog|hznt|type x|x|Exit to DOS"
  "master-file menu|hznt|type f|f|Master file edits"
  "target entry (line entry)|hznt|type mpt|mpt|Enter target QTH"
  "selection list prompt|hznt|type mpt;type G;key Return Return|mptG{Enter}{Enter}|records selected"
  "target shown, PROMPT mode|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return|mptG4ABC{Enter}{Enter}1{Enter}|Bearing="
  "MUF/LUF menu|hznt|type mpu|mpu|MUF/LUF Calculate"
  "estimate from a button in ROAM mode|hznt|type mr;mousemove --window WIN 300 300;click 1|mr{Mouse 300 150 0}{Mouse 300 150 1}|Maximum usable freq."
  "current estimate|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return;key space;type u;type c|mptG4ABC{Enter}{Enter}1{Enter} uc|Maximum usable freq."
  "24-hour prediction graph|hznt|type mpt;type G4ABC;key Return Return;type 1;key Return;key space;type u;type p|mptG4ABC{Enter}{Enter}1{Enter} up|24 hour MUF prediction"
  "sunspot entry|hznt|type mpu;type s|mpus|Change Sunspot #"
  "print menu|hznt|type mpp|mpp|Print select"
  "home editor form|hzntedhm|||"
  "atlas editor, search form|hzntedtg|||"
  "atlas editor, edit form|hzntedtg|key Escape|{Esc}|"
  "atlas editor, add form|hzntedtg|key F2|{F2}|"
  "cross-reference editor form|hzntedxr|||"
  "printer chooser prompt|hzntslpr|||Select printer #"
)

# True when hzplay, given the keys, shows the text (or no text is asked for).
reached() {
  local program=$1 keys=$2 text=$3
  [ -n "$text" ] || return 0
  fresh_work
  mkdir -p "$tmp/play"
  (cd "$tmp/work" && "$bin/hzplay" --keys "$keys" --dump "$tmp/play" "$program" >/dev/null 2>&1) || true
  grep -qF -- "$text" "$tmp/play/screen.txt" 2>/dev/null
}

peer_idle() {
  local pid id p
  fresh_work
  (cd "$tmp/work" && exec sunclock -map >/dev/null 2>&1) &
  pid=$!
  id=$(window_of "$pid") || { stop "$pid"; echo "?"; return; }
  sleep 2
  p=$(idle_percent "$pid")
  stop "$pid"
  echo "$p"
}

echo
echo "idle, processor use over $secs s, percent of one core:"
peer_first=$(peer_idle)
printf '  %-40s %8s\n' "sunclock -map (peer, at the start)" "$peer_first"
for s in "${states[@]}"; do
  IFS='|' read -r name program commands keys text <<<"$s"
  if [ ! -x "$bin/$program" ] || ! reached "$program" "$keys" "$text"; then
    printf '  %-40s %8s\n' "$name" "-"
    continue
  fi
  fresh_work
  (cd "$tmp/work" && exec "$bin/$program" >/dev/null 2>&1) &
  pid=$!
  id=$(window_of "$pid") || { stop "$pid"; printf '  %-40s %8s\n' "$name" "?"; continue; }
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 1.5
  IFS=';' read -r -a steps <<<"$commands"
  for step in "${steps[@]}"; do
    [ -n "$step" ] || continue
    # shellcheck disable=SC2086
    xdotool ${step//WIN/$id} || true
    sleep 0.3
  done
  sleep 1.5
  if kill -0 "$pid" 2>/dev/null; then
    printf '  %-40s %8s\n' "$name" "$(idle_percent "$pid")"
  else
    printf '  %-40s %8s\n' "$name" "ended"
  fi
  stop "$pid"
done
printf '  %-40s %8s\n' "sunclock -map (peer, at the end)" "$(peer_idle)"
