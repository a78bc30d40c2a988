#!/usr/bin/env bash
# The antenna box of the main program in a real window under a window
# manager, with Hamlib's rotctld and its Dummy rotor on a free loopback port:
#   - PROMPT mode, JA1ABC looked up; "A" "S": the short path (332 degrees);
#     the box, once the daemon reports the heading settled, is what hzplay
#     shows for the same keys, "Antenna at 332ø";
#   - Esc: the map with the heading's ray, as hzplay draws it;
#   - "A" "L", a few seconds, "H": the rotor stops short of the long path;
#   - "P": it parks at 0, the box telling of it.
# Screenshots of the box and of the map stay in the run's directory with
# HZ_E2E_KEEP set.
#   tests/e2e/antenna_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
command -v rotctld >/dev/null && command -v rotctl >/dev/null || e2e_fail "rotctld is not installed (libhamlib-utils)"

e2e_workspace
daemon=
cleanup_all() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null || true
  e2e_cleanup
}
trap cleanup_all EXIT

# rotctld on a free port of 127.0.0.1 (a port taken in between: another try).
for attempt in 1 2 3; do
  port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  rotctld -m 1 -T 127.0.0.1 -t "$port" >"$tmp/rotctld.log" 2>&1 &
  daemon=$!
  for i in $(seq 200); do
    rotctl -m 2 -r "127.0.0.1:$port" p >/dev/null 2>&1 && break 2
    kill -0 "$daemon" 2>/dev/null || break
    sleep 0.05
  done
  kill "$daemon" 2>/dev/null || true
  daemon=
done
[ -n "$daemon" ] || e2e_fail "rotctld did not start"

azimuth() { rotctl -m 2 -r "127.0.0.1:$port" p 2>/dev/null | head -n 1; }
# Waits (up to $2 s) until the reported azimuth shows the bearing $1 within 1 degree.
wait_bearing() {
  local want=$1 secs=$2 t0 az
  t0=$(date +%s)
  while [ $(( $(date +%s) - t0 )) -lt "$secs" ]; do
    az=$(azimuth)
    if [ -n "$az" ] && awk -v a="$az" -v w="$want" 'BEGIN { d = (a - w) % 360; if (d < 0) d += 360; if (d > 180) d = 360 - d; exit !(d < 1) }'; then
      return 0
    fi
    sleep 0.25
  done
  echo "the rotor is at ${az:-?}, not $want" >&2
  return 1
}
# Waits (up to 10 s) until two readings a second apart agree; prints the azimuth.
wait_still() {
  local a b i
  a=$(azimuth)
  for i in $(seq 10); do
    sleep 1
    b=$(azimuth)
    if [ -n "$a" ] && awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; exit !(d < 0.1 && d > -0.1) }'; then
      echo "$b"
      return 0
    fi
    a=$b
  done
  return 1
}

fresh() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$data"/* "$1/"
  printf 'Y\r\n' >"$1/hzntmain.cfg"  # no introduction
  printf 'rotctld 127.0.0.1 %s\r\n' "$port" >"$1/hzntrot.cfg"
}
fresh "$tmp/work"

# What hzplay shows after the keys, now: $tmp/$1/screen.png and screen.txt.
reference() {
  fresh "$tmp/$1-dir"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}
# Waits (up to 10 s) until the region of the window is what hzplay shows.
wait_screen() {
  local name=$1 keys=$2 region=$3 i n=
  for i in $(seq 40); do
    if e2e_window_shot now; then
      reference "$name" "$keys"
      n=$(e2e_region_differs now "$name" "$region" || true)
      if [ "$n" = 0 ]; then
        cp "$tmp/now.png" "$tmp/$name-window-frame.png"
        return 0
      fi
    fi
    sleep 0.25
  done
  cp "$tmp/now.png" "$tmp/$name-window-frame.png" 2>/dev/null || true
  echo "the window differs from hzplay's $name in $n pixels" >&2
  return 1
}
box_row() { sed -n "$2p" "$tmp/$1/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//'; }

dialog=480x154+80+126   # the dialog box, rows 10 to 20
map=620x264+10+42       # the map view
target="mptJA1ABC{Enter}{Enter}1{Enter} "

e2e_start_x
e2e_start_wm
e2e_start_hznt
sleep 0.5

e2e_type "mp"
sleep 0.3
e2e_type "t"
sleep 0.3
e2e_type "JA1ABC"
e2e_key Return Return
e2e_type "1"
e2e_key Return
sleep 0.3
e2e_key space

# The short path, until the daemon reports it reached.
e2e_type "a"
sleep 0.3
e2e_type "s"
wait_bearing 332 30 || e2e_fail "the short path was not turned to"
wait_screen box "${target}a" "$dialog" || e2e_fail "the box is not hzplay's"
echo "box: $(box_row box 13)   $(box_row box 14)"
echo "     $(box_row box 18)"
grep -q "Antenna at 332°" "$tmp/box/screen.txt" || e2e_fail "the box does not tell the heading 332°"

# The map with the heading's ray.
e2e_key Escape
wait_screen ray "${target}{Wait 1500}" "$map" || e2e_fail "the map with the ray is not hzplay's"
rays=$(convert "$tmp/ray-window-frame.png" -crop "$map" +repage -fill black +opaque '#FF55FF' -fill white -opaque '#FF55FF' \
       -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$rays" -gt 60 ] || e2e_fail "no ray on the map ($rays pixels of its colour)"
echo "map: the ray from home, $rays pixels"

# The long path, halted on the way.
e2e_type "a"
sleep 0.3
e2e_type "l"
sleep 3
e2e_type "h"
stopped=$(wait_still) || e2e_fail "the rotor did not stop after H"
awk -v a="$stopped" 'BEGIN { exit !(a > -20 && a < 140) }' || e2e_fail "the rotor stopped at $stopped, not on the way"
e2e_window_shot halted
echo "halt: the rotor stands at $stopped"

# Park: the Dummy parks at 0.
e2e_type "p"
wait_bearing 0 40 || e2e_fail "the rotor did not park"
wait_screen parked "${target}a" "$dialog" || e2e_fail "the box after parking is not hzplay's"
echo "park: $(box_row parked 18)"
e2e_key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || e2e_fail "hznt ended"
echo "antenna e2e: OK"
