#!/usr/bin/env bash
# The propagation screens of the main program in a real window, driven with
# xdotool under a window manager:
#   - PROMPT mode, a target looked up; "U" "C": the current estimate; "H": an
#     hour on; "D": a day on; Esc: the map again;
#   - "U" "P": the 24-hour prediction graph on the 640 by 200 screen; a key:
#     the main screen again;
#   - ROAM mode, a button on the map: the estimate for the point under the
#     pointer, staying up after the opening press is released; a second press:
#     the map again while it is held, and after its release;
#   - "U" "M": the MUF map; "H": an hour on; a key: the map again;
#   - "U" "S" "105" Enter: hzntss#.DAT holds " 105 " CR LF.
# Each screen is compared with what the scripted runner hzplay shows for the
# same keys at the same minute. The time from the "P" to the finished graph is
# printed.
#   tests/e2e/propagation_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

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
# the keys. The reference is made again after each shot, so that both show
# the same minute of the clock. $4: the frame height (350 or 200).
wait_screen() {
  local name=$1 keys=$2 region=$3 height=${4:-350} i n=
  for i in $(seq 50); do
    if e2e_frame_shot now "$height"; then
      reference "$name" "$keys"
      n=$(e2e_region_differs now "$name" "$region" || true)
      if [ "$n" = 0 ]; then
        cp "$tmp/now.png" "$tmp/$name-window-frame.png"
        return 0
      fi
    fi
    sleep 0.2
  done
  echo "the window differs from hzplay's $name in $n pixels" >&2
  return 1
}

dialog=480x154+80+126  # the dialog box, rows 10 to 20
below_header=640x308+0+42  # everything but the header (its clock has seconds)
target="mptG4ABC{Enter}{Enter}1{Enter} "

e2e_start_x
e2e_start_wm
cd "$tmp/work"
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
e2e_focus "$win"
sleep 0.5

# PROMPT mode and a target.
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

# The current estimate, an hour on, and back to the map.
e2e_type "u"
wait_screen menu "${target}u" "$dialog" || e2e_fail "no MUF/LUF menu"
e2e_type "c"
wait_screen estimate "${target}uc" "$dialog" || { cat "$tmp/out.txt" >&2; e2e_fail "the estimate is not hzplay's"; }
echo "estimate: $(sed -n 12p "$tmp/estimate/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//')"
echo "          $(sed -n 14p "$tmp/estimate/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//')"
e2e_type "h"
wait_screen hour "${target}uch" "$dialog" || e2e_fail "\"H\" did not step the estimate an hour on"
echo "     +1h: $(sed -n 12p "$tmp/hour/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//')"
e2e_type "d"
wait_screen day "${target}uchd" "$dialog" || e2e_fail "\"D\" did not step the estimate a day on"
echo "     +1d: $(sed -n 12p "$tmp/day/screen.txt" | sed 's/[║ ]*$//; s/^ *║ *//')"
e2e_key Escape
wait_screen map "${target}uchd{Esc}" "$below_header" || e2e_fail "Esc did not bring the map back"

# The 24-hour prediction, and a key back to the main screen.
e2e_type "u"
sleep 0.3
start=$(date +%s%N)
e2e_type "p"
wait_screen graph "${target}up" 640x200+0+0 200 || e2e_fail "the graph is not hzplay's"
echo "graph: shown within $(( ($(date +%s%N) - start) / 1000000 )) ms of the key (screenshot polling included)"
e2e_key space
wait_screen back "${target}up " "$below_header" || e2e_fail "a key did not bring the main screen back"

# The MUF map (its title row included), an hour on, and a key back.
title_down=640x322+0+28
e2e_type "u"
wait_screen mufmenu "${target}up u" "$dialog" || e2e_fail "no MUF/LUF menu for the MUF map"
start=$(date +%s%N)
e2e_type "m"
wait_screen mufmap "${target}up um" "$title_down" || e2e_fail "the MUF map is not hzplay's"
echo "MUF map: shown within $(( ($(date +%s%N) - start) / 1000000 )) ms of the key (screenshot polling included)"
echo "         $(sed -n 3p "$tmp/mufmap/screen.txt" | sed 's/ *$//')"
e2e_type "h"
wait_screen mufhour "${target}up umh" "$title_down" || e2e_fail "\"H\" did not step the MUF map an hour on"
echo "     +1h:$(sed -n 3p "$tmp/mufhour/screen.txt" | sed 's/ *$//')"
e2e_key space
wait_screen mufback "${target}up umh " "$below_header" || e2e_fail "a key did not bring the map back from the MUF map"

# ROAM mode: a button on the map opens the estimate for the point.
e2e_type "m"
sleep 0.3
e2e_type "r"
sleep 0.3
roam="{Mouse 320 101 0}{Mouse 320 101 1}"
xdotool mousemove --window "$win" $(e2e_to_window 320 101)
sleep 0.3
xdotool mousedown 1
wait_screen roam "${target}mr$roam" "$dialog" || e2e_fail "a button in ROAM mode did not show the estimate"
xdotool mouseup 1
sleep 0.5
e2e_frame_shot released
[ "$(e2e_region_differs released roam "$dialog")" = 0 ] || e2e_fail "the estimate closed on the opening press's release"
xdotool mousedown 1
wait_screen closed "${target}mr{Mouse 320 101 0}" "$dialog" || e2e_fail "a second press did not close the estimate"
sleep 0.5
e2e_frame_shot held
[ "$(e2e_region_differs held closed "$dialog")" = 0 ] || e2e_fail "the closing press, held, opened the estimate again"
xdotool mouseup 1
sleep 0.5
e2e_frame_shot still
[ "$(e2e_region_differs still closed "$dialog")" = 0 ] || e2e_fail "the estimate came back after the closing press"

# The sunspot number.
e2e_type "u"
sleep 0.3
e2e_type "s"
wait_screen sunspot "${target}mr{Mouse 320 101 0}us" "$dialog" || e2e_fail "no sunspot screen"
e2e_type "105"
e2e_key Return
bytes() { od -An -tx1 hzntss#.DAT | tr -d ' \n'; }
for i in $(seq 500); do
  [ "$(bytes)" = 20313035200d0a ] && break
  sleep 0.01
done
[ "$(bytes)" = 20313035200d0a ] || e2e_fail "hzntss#.DAT holds $(od -An -c hzntss#.DAT), not \" 105 \" CR LF"
# The box shows the number taken until a key closes it.
sleep 0.3
e2e_type " "

# Leaving.
sleep 0.3
e2e_type "x"
sleep 0.3
e2e_type "y"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "hznt ended with status $?"
pid=
echo "propagation e2e: U C H D Esc, U P and a key, the ROAM button, U S 105 Enter in a real window"
