#!/usr/bin/env bash
# The main program's window at its edges, driven with xdotool:
#   - with openbox, in ROAM mode: the pointer moved over the title bar stays
#     there and the target lines hold; moved back onto the map's edge it is
#     wrapped round as the loop wraps it;
#   - a dialog's line entry stops at the box's inner edge;
#   - no sound library lines on the terminal, beeps or not (no sound card
#     here, and the sound library left to find what there is); the sound
#     library is not mapped until the first beep (the full entry beeps);
#   - without a display, a clear message and status 1;
#   - the window destroyed from outside: status 0, no index.ovf;
#   - without a window manager on a 16:9 screen, Alt+Enter covers the screen
#     with the 4:3 picture between black bars, and Alt+Enter gives the window
#     back;
#   - on an X server without the RENDER extension the device scales the
#     frame itself, and the picture is the same.
# What the window shows is compared with what hzplay renders for the same
# keys and mouse moves.
#   tests/e2e/window_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"

e2e_workspace

mkdir "$tmp/work" "$tmp/ref"
cp "$data"/* "$tmp/work/"
cp "$data"/* "$tmp/ref/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"

# hzplay's frame after the keys, in $tmp/$1/screen.png.
reference() {
  mkdir -p "$tmp/$1"
  (cd "$tmp/ref" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}
long=AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDD   # 40 characters
reference roam "{Mouse 320 101 0}"
reference edge "{Mouse 5 101 0}"
reference entry "mpt$long"
targets=640x28+0+308   # rows 23 and 24
dialog=480x154+72+126  # rows 10 to 20, columns 10 to 69

# Window point of a frame pixel (the 4:3 picture fills the window).
window_point() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}
pointer() { xdotool getmouselocation --shell | sed -n "s/^$1=//p"; }

start_hznt() {
  cd "$tmp/work"
  "$bin/hznt" >"$tmp/out.txt" 2>&1 &
  pid=$!
  win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
  e2e_focus "$win"
}

# Without a display: said, status 1, no window anywhere.
status=0
(cd "$tmp/work" && env -u DISPLAY "$bin/hznt" >"$tmp/nodisplay.txt" 2>&1) || status=$?
[ "$status" = 1 ] || e2e_fail "hznt without a display ended with status $status"
grep -q "^hznt: cannot open a window: no display" "$tmp/nodisplay.txt" ||
  e2e_fail "hznt without a display said: $(cat "$tmp/nodisplay.txt")"
echo "no display: said, status 1"

e2e_start_x
e2e_start_wm
unset SDL_AUDIODRIVER
start_hznt
sound_mapped() { grep -q "libSDL2" "/proc/$pid/maps"; }
sound_mapped && e2e_fail "the sound library is mapped before any beep"

# ROAM mode: the lines follow the pointer over the map.
xdotool mousemove --window "$win" $(window_point 320 101)
e2e_wait_region "$win" "$tmp/roam/screen.png" "$targets" || e2e_fail "the target lines do not follow the pointer"

# Over the title bar the pointer stays and the target holds.
top=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left Y: *//p')
left=$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left X: *//p')
bar_x=$((left + 400)) bar_y=$((top - 8))
xdotool mousemove "$bar_x" "$bar_y"
sleep 0.5
[ "$(pointer X),$(pointer Y)" = "$bar_x,$bar_y" ] ||
  e2e_fail "the pointer over the title bar was moved to $(pointer X),$(pointer Y)"
e2e_wait_region "$win" "$tmp/roam/screen.png" "$targets" 2 || e2e_fail "the target moved with the pointer outside"
# Far off the window as well.
xdotool mousemove 5 5
sleep 0.3
[ "$(pointer X),$(pointer Y)" = "5,5" ] || e2e_fail "the pointer at 5,5 was moved to $(pointer X),$(pointer Y)"
e2e_wait_region "$win" "$tmp/roam/screen.png" "$targets" 2 || e2e_fail "the target moved with the pointer far off"
echo "outside: the pointer stays where it was put, the target holds"

# Back onto the map's left edge: wrapped round to the right edge, x 629.
e2e_focus "$win"
xdotool mousemove --window "$win" $(window_point 5 101)
e2e_wait_region "$win" "$tmp/edge/screen.png" "$targets" || e2e_fail "the edge was not wrapped"
read -r want_x _ < <(window_point 629 101)
got_x=$(( $(pointer X) - left ))
[ $(( got_x - want_x )) -ge -2 ] && [ $(( got_x - want_x )) -le 2 ] ||
  e2e_fail "the pointer was not wrapped to x 629 (window x $got_x, not $want_x)"
echo "inside: the pointer at the map's edge is wrapped to the other edge"

# A dialog's entry stops at the box's inner edge.
e2e_type "mpt$long"
e2e_wait_region "$win" "$tmp/entry/screen.png" "$dialog" || e2e_fail "the entry ran past the dialog box"
echo "entry: 40 characters typed, 32 shown inside the box"
sound_mapped || e2e_fail "the refused characters did not load the sound library for their beeps"
echo "sound: the library is mapped at the first beep, not before"
grep -q "ALSA\|X Error" "$tmp/out.txt" && { cat "$tmp/out.txt" >&2; e2e_fail "noise on the terminal"; }

# Destroyed from outside: ends as closing the window does.
xdotool windowclose "$win"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end when its window was destroyed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || { cat "$tmp/out.txt" >&2; e2e_fail "hznt ended with status $status"; }
[ -e index.ovf ] && e2e_fail "index.ovf is left behind"
[ -s "$tmp/out.txt" ] && { cat "$tmp/out.txt" >&2; e2e_fail "hznt printed on the terminal"; }
echo "destroyed window: status 0, index.ovf removed, nothing on the terminal"
e2e_stop_x
E2E_WM= E2E_XVFB=

# No window manager, a 16:9 screen: full screen keeps the 4:3 picture.
E2E_SCREEN=1920x1080x24 e2e_start_x
start_hznt
xdotool mousemove 1900 10   # off the window: the target lines are those of the middle
sleep 0.5
before=$(xwininfo -id "$win" | sed -n 's/.*Width: *//p')x$(xwininfo -id "$win" | sed -n 's/.*Height: *//p')
e2e_key alt+Return
for i in $(seq 200); do
  [ "$(xwininfo -id "$win" | sed -n 's/.*Width: *//p')" = 1920 ] && break
  sleep 0.02
done
geometry=$(xwininfo -id "$win" | sed -n 's/.*Width: *//p')x$(xwininfo -id "$win" | sed -n 's/.*Height: *//p')
[ "$geometry" = 1920x1080 ] || e2e_fail "full screen without a window manager is $geometry, not 1920x1080"
# Rows 1 and 3 (the station and the command line; row 2 holds the clock).
reference middle "{Wait 10}"
convert "$tmp/middle/screen.png" \( +clone -crop 640x14+0+0 \) \( -clone 0 -crop 640x14+0+28 \) -delete 0 \
  -append +repage "$tmp/middle-top.png"
ok=
for i in $(seq 100); do
  import -window root "$tmp/full.png" 2>/dev/null || continue
  # Bars of 240 pixels on each side, the picture 1440 by 1080 between them.
  bars=$(convert "$tmp/full.png" \( +clone -crop 240x1080+0+0 \) \( -clone 0 -crop 240x1080+1680+0 \) \
    -delete 0 -append -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
  convert "$tmp/full.png" -crop 1440x1080+240+0 +repage -sample '640x350!' \( +clone -crop 640x14+0+0 \) \
    \( -clone 0 -crop 640x14+0+28 \) -delete 0 -append +repage "$tmp/full-top.png"
  n=$(compare -metric AE -fuzz 10% "$tmp/full-top.png" "$tmp/middle-top.png" null: 2>&1 | cut -d' ' -f1 || true)
  if [ "$bars" = 0 ] && [ "$n" = 0 ]; then ok=1; break; fi
  sleep 0.05
done
[ -n "$ok" ] || e2e_fail "full screen is not the 4:3 picture between black bars (bars $bars, rows 1 and 3 differ in $n pixels)"
e2e_key alt+Return
for i in $(seq 200); do
  now=$(xwininfo -id "$win" | sed -n 's/.*Width: *//p')x$(xwininfo -id "$win" | sed -n 's/.*Height: *//p')
  [ "$now" = "$before" ] && break
  sleep 0.02
done
[ "$now" = "$before" ] || e2e_fail "after full screen the window is $now, not $before"
echo "full screen without a window manager: 1440x1080 between black bars, and back to $before"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
e2e_stop_x
E2E_WM= E2E_XVFB=

# A server without RENDER: the frame scaled by the device itself.
E2E_XVFB_ARGS="-extension RENDER" e2e_start_x
xdpyinfo -queryExtensions | grep -q "RENDER" && e2e_fail "this Xvfb still has RENDER"
start_hznt
e2e_type "mpt$long"
e2e_wait_region "$win" "$tmp/entry/screen.png" "$dialog" || e2e_fail "without RENDER the dialog is not hzplay's"
e2e_wait_region "$win" "$tmp/middle/screen.png" 640x14+0+0 || e2e_fail "without RENDER row 1 is not hzplay's"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "without RENDER: the picture scaled in the device is hzplay's"
echo "window e2e: pointer outside and at the edge, dialog entry, destroyed window, full screen, no RENDER"
