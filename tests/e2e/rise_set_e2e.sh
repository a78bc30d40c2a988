#!/usr/bin/env bash
# The rise-and-set screen of the main program in a real window, driven with
# xdotool under a window manager, in the zone America/New_York:
#   - PROMPT mode, a target in Japan looked up; "U" "R": the sun at both ends;
#   - "D" twice: the day shown two days on;
#   - a key: the map again.
# Each screen below the clock header is compared with what the scripted
# runner hzplay shows for the same keys at the same minute; the sun's lines
# are printed. HZ_E2E_KEEP keeps the screenshots (rise-set-window.png as the window shows it).
#   tests/e2e/rise_set_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
# The program and its reference read the zone as a real desk does.
export TZ=America/New_York

e2e_workspace

e2e_fresh_workdir "$tmp/work"

# What hzplay shows after the keys, now: $tmp/$1/screen.png and screen.txt.
reference() {
  e2e_fresh_workdir "$tmp/$1-dir"
  mkdir -p "$tmp/$1"
  (cd "$tmp/$1-dir" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}



# Waits (up to 10 s) until the region of the window is what hzplay shows for
# the keys; the reference is made again after each shot, for the same minute.
wait_screen() {
  local name=$1 keys=$2 region=$3 i n=
  for i in $(seq 50); do
    if e2e_window_shot now; then
      reference "$name" "$keys"
      n=$(e2e_region_differs now "$name" "$region" || true)
      if [ "$n" = 0 ]; then
        cp "$tmp/now.png" "$tmp/$name-window-frame.png"
        cp "$tmp/now-window.png" "$tmp/$name-window.png"
        return 0
      fi
    fi
    sleep 0.2
  done
  echo "the window differs from hzplay's $name in $n pixels" >&2
  return 1
}

below_header=640x308+0+42  # rows 4 to 25 (the header's clock has seconds)
sun_screen=640x322+0+28    # rows 3 to 25: the whole screen under the header
target="mptJA1{Enter}{Enter}1{Enter} "

e2e_start_x
e2e_start_wm
e2e_start_hznt
sleep 0.5

# PROMPT mode and the target.
e2e_type "mp"
sleep 0.3
e2e_type "t"
sleep 0.3
e2e_type "JA1"
e2e_key Return Return
e2e_type "1"
e2e_key Return
sleep 0.3
e2e_key space

e2e_type "u"
sleep 0.3
start=$(date +%s%N)
e2e_type "r"
wait_screen rise-set "${target}ur" "$sun_screen" || { cat "$tmp/out.txt" >&2; e2e_fail "the rise-and-set screen is not hzplay's"; }
echo "rise and set: shown within $(( ($(date +%s%N) - start) / 1000000 )) ms of the key (screenshot polling included)"
sed -n '3,12p' "$tmp/rise-set/screen.txt" | sed 's/^[║ ]*//; s/[║ ]*$//'
e2e_type "dd"
wait_screen two-days "${target}urdd" "$sun_screen" || e2e_fail "\"D\" did not step the day shown"
echo "    D D: $(sed -n 3p "$tmp/two-days/screen.txt" | sed 's/[═╔╗ ]*$//; s/^[═╔ ]*//')"
e2e_key space
wait_screen back "${target}urdd " "$below_header" || e2e_fail "a key did not bring the map back"

# Leaving.
e2e_quit_hznt "$pid"
pid=
echo "rise and set e2e: U R, D D and a key in a real window"
