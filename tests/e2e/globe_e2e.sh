#!/usr/bin/env bash
# The azimuthal map and the wall map in a real window under the window
# manager, driven with xdotool:
#   - "M" "P", a target (VK2), "G": the window shows the map centred on the
#     home as the scripted runner hzplay draws it for the same keys and the
#     same minute (the circle, land, night side, rings, paths and panels);
#   - a key returns to the flat map;
#   - "M" "R" (ROAM mode), "G" and a pointer over the map: the "To:" line
#     names the point under it as hzplay does;
#   - "P" "W" "L" "Y": the wall map is a one-page Letter PDF in the user's
#     documents folder with the station in its title.
# The frames are kept as globe-window.png and the PDF's first page as
# wall-map.png when HZ_E2E_KEEP is set, to look at.
#   tests/e2e/globe_e2e.sh BIN_DIR [DATA_DIR]     (DATA_DIR default: data/)
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
data=$(cd "${2:-$here/data}" && pwd)
source "$here/tests/e2e/lib.sh"
for p in hznt hzplay; do [ -x "$bin/$p" ] || e2e_fail "$bin/$p is missing"; done
command -v import >/dev/null || e2e_fail "ImageMagick (import) is not installed"
command -v pdfinfo >/dev/null || e2e_fail "poppler-utils (pdfinfo) is not installed"

e2e_workspace
mkdir "$tmp/work" "$tmp/ref"
cp "$data"/* "$tmp/work/"
cp "$data"/* "$tmp/ref/"
printf 'Y\r\n' >"$tmp/work/hzntmain.cfg"
printf 'Y\r\n' >"$tmp/ref/hzntmain.cfg"
printf 'pdf\r\n' >"$tmp/work/hzntlpt.cfg"
# The user's documents folder, ~/Documents, is where the PDFs go.
export HOME=$tmp/home
unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME
mkdir -p "$HOME/Documents"

# What hzplay shows after the keys, at the present minute: $tmp/$1/screen.png.
reference() {
  rm -rf "${tmp:?}/$1"
  mkdir -p "$tmp/$1"
  (cd "$tmp/ref" && "$bin/hzplay" --keys "$2" --dump "$tmp/$1" hznt >/dev/null 2>&1) || true
  [ -s "$tmp/$1/screen.png" ] || e2e_fail "hzplay made no screen for $2"
}

# Waits until the window's region $2 is hzplay's for the keys $3 (made again
# when the minute turns, since the night side follows it).
wait_like() {
  local tries
  for tries in 1 2; do
    reference "$1" "$3"
    e2e_wait_region "$win" "$tmp/$1/screen.png" "$2" 10 && return 0
  done
  return 1
}

to_window() {
  local geo w h
  geo=$(xdotool getwindowgeometry --shell "$win")
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  echo $(( (2 * $1 + 1) * w / 1280 )) $(( (2 * $2 + 1) * h / 700 ))
}

e2e_start_x
e2e_start_wm
e2e_start_hznt
sleep 0.5

# PROMPT mode, the first VK2 entry, then G: the map area as hzplay draws it.
keys="mptVK2{Enter}{Enter}1{Enter} G"
e2e_type "mp"
e2e_type "t"
e2e_type "VK2"
e2e_key Return Return
e2e_type "1"
e2e_key Return
sleep 0.3
e2e_key space
sleep 0.3
e2e_type "G"
wait_like globe 620x264+10+42 "$keys" || { cat "$tmp/out.txt" >&2; e2e_fail "the globe is not hzplay's"; }
cp "$tmp/globe/screen.png.last.png" "$tmp/globe-window.png"
grep -q "Short path" "$tmp/globe/screen.txt" || e2e_fail "no short path in the panel"
grep -q "Long path" "$tmp/globe/screen.txt" || e2e_fail "no long path in the panel"
echo "globe:  short path $(sed -n 6p "$tmp/globe/screen.txt" | cut -c64-78), long path $(sed -n 10p "$tmp/globe/screen.txt" | cut -c64-78)"

# Any key returns to the flat map.
e2e_key Escape
wait_like back 620x264+10+42 "${keys}{Esc}" || e2e_fail "Esc did not return to the map"

# ROAM mode: the pointer over the globe names the point under it.
e2e_type "mr"
sleep 0.3
e2e_type "G"
sleep 0.5
xdotool mousemove --window "$win" $(to_window 396 174)
reference roam "mptVK2{Enter}{Enter}1{Enter} {Esc}mrG{Mouse 396 174 0}{Wait 200}"
e2e_wait_region "$win" "$tmp/roam/screen.png" 640x28+0+308 10 || e2e_fail "the target lines do not follow the pointer on the globe"
echo "roam:   $(sed -n 23p "$tmp/roam/screen.txt" | sed 's/ *$//')"
echo "        $(sed -n 24p "$tmp/roam/screen.txt" | sed 's/ *$//')"
e2e_key Escape
sleep 0.5

# The wall map: print menu W, Letter, with the grey line.
e2e_type "p"
sleep 0.3
e2e_type "w"
sleep 0.3
e2e_type "L"
sleep 0.3
e2e_type "y"
pdf=
for i in $(seq 200); do
  pdf=$(ls "$HOME"/Documents/wall-map-*.pdf 2>/dev/null | head -n 1 || true)
  [ -n "$pdf" ] && break
  sleep 0.05
done
[ -n "$pdf" ] || e2e_fail "no wall map PDF in ~/Documents"
info=$(pdfinfo "$pdf")
echo "$info" | grep -q "^Pages: *1$" || e2e_fail "the wall map is not one page: $info"
echo "$info" | grep -q "612 x 792 pts (letter)" || e2e_fail "the wall map is not on Letter: $info"
echo "$info" | grep -q "The world from N0CALL" || e2e_fail "the wall map's title names no station: $info"
pdftotext "$pdf" - | grep -q "grey line at" || e2e_fail "the wall map has no grey line"
command -v pdftoppm >/dev/null && pdftoppm -r 72 -png -singlefile "$pdf" "$tmp/wall-map" 2>/dev/null || true
e2e_key space
sleep 0.3

e2e_quit_hznt "$pid"
pid=
echo "globe e2e: the azimuthal map in a real window as hzplay draws it, ROAM lines over it, the wall map PDF"
