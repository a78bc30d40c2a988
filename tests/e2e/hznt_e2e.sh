#!/usr/bin/env bash
# The main program in a real window, driven with xdotool:
#   - the first run shows the introduction and a key goes on (the flag file
#     then holds "Y");
#   - "M" "P" (PROMPT mode), "T", a real call sign, Enter, Enter and entry 1:
#     the target lines show its bearing and distance and the map its line;
#   - a key, "M" "R" (ROAM mode) and mouse moves: the "To:" line follows the
#     pointer;
#   - "X" "Y": the program ends and index.ovf is gone.
# What the window shows is compared with what the scripted runner hzplay
# renders for the same keys (rows 23 and 24, the target lines).
#   tests/e2e/hznt_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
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
printf 'N\r\n' >"$tmp/work/hzntmain.cfg"  # a first run
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"

# What hzplay shows after the keys: its screen.png and screen.txt in $tmp/$1.
reference() {
  mkdir -p "$tmp/$1"
  (cd "$tmp/ref" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}

# The window's picture as the 640 by 350 frame (one sample per frame pixel).
shot() {
  import -window "$win" "$tmp/$1-window.png" 2>/dev/null || return 1
  convert "$tmp/$1-window.png" -sample '640x350!' "$tmp/$1.png" 2>/dev/null
}

# Differing pixels of the target lines (rows 23 and 24) between two frames.
rows_differ() {
  convert "$tmp/$1.png" -crop 640x28+0+308 +repage "$tmp/$1-rows.png"
  convert "$tmp/$2/screen.png" -crop 640x28+0+308 +repage "$tmp/$2-rows.png"
  compare -metric AE -fuzz 10% "$tmp/$1-rows.png" "$tmp/$2-rows.png" null: 2>&1 | cut -d' ' -f1
}

# Waits (up to 10 s) until the window's target lines are those of reference $1.
wait_rows() {
  local i n=
  for i in $(seq 100); do
    if shot "now"; then
      n=$(rows_differ now "$1" || true)
      if [ "$n" = 0 ]; then
        cp "$tmp/now.png" "$tmp/$1-window-frame.png"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "rows 23 and 24 differ from hzplay's in $n pixels" >&2
  return 1
}

row_text() { sed -n "${2}p" "$tmp/$1/screen.txt"; }

# Window point of a frame pixel (the 4:3 picture fills the window here).
to_window() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}

reference target "mptG4ABC{Enter}{Enter}1{Enter}"
reference roam1 "{Mouse 320 101 0}"
reference roam2 "{Mouse 480 200 0}"
grep -q "Bearing=" "$tmp/target/screen.txt" || e2e_fail "hzplay found no target for G4ABC"

e2e_start_x
cd "$tmp/work"
"$bin/hznt" >"$tmp/out.txt" 2>&1 &
pid=$!
win=$(e2e_wait_window hznt 20) || e2e_fail "no hznt window"
e2e_focus "$win"

# The introduction waits for a key; the flag is written after it.
sleep 0.5
shot intro || e2e_fail "no screenshot"
[ "$(cat hzntmain.cfg)" = "$(printf 'N\r')" ] || e2e_fail "hzntmain.cfg written before a key"
e2e_key space
e2e_wait_file hzntmain.cfg Y 10 || e2e_fail "the introduction did not go on after a key"

# PROMPT mode, a call sign, the first entry of its list.
sleep 0.5
e2e_type "mpt"
e2e_type "G4ABC"
e2e_key Return Return
e2e_type "1"
e2e_key Return
wait_rows target || { cat "$tmp/out.txt" >&2; e2e_fail "the target lines are not hzplay's"; }
white=$(convert "$tmp/target-window-frame.png" -crop 620x264+10+42 +repage -fill black +opaque white \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt 50 ] || e2e_fail "no line from home to the target on the map ($white white pixels)"
echo "target: $(row_text target 23 | sed 's/ *$//')"
echo "        $(row_text target 24 | sed 's/ *$//')"

# ROAM mode: the lines follow the pointer.
e2e_key space
sleep 0.3
e2e_type "mr"
sleep 0.3
xdotool mousemove --window "$win" $(to_window 320 101)
wait_rows roam1 || e2e_fail "the \"To:\" line does not follow the pointer to 320,101"
echo "roam:   $(row_text roam1 23 | sed 's/ *$//')"
xdotool mousemove --window "$win" $(to_window 480 200)
wait_rows roam2 || e2e_fail "the \"To:\" line does not follow the pointer to 480,200"
echo "roam:   $(row_text roam2 23 | sed 's/ *$//')"

# Leaving.
e2e_type "x"
sleep 0.3
e2e_type "y"
for i in $(seq 500); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && e2e_fail "hznt did not end after X Y"
wait "$pid" || e2e_fail "hznt ended with status $?"
pid=
[ -e index.ovf ] && e2e_fail "index.ovf is left behind"
echo "hznt e2e: introduction, lookup, ROAM mode and exit in a real window"
